#!/usr/bin/env python3
"""Run every corpus program natively and check it comes to what it says.

    check_native.py [--expected-dir D] [--jobs N] [PROGRAM.cpp ...]

A program's header is its leading `//` lines; each `// KEY: VALUE` there with
KEY one of call, list, memo1, edit1, edit2, mode, expect is a directive
(others are plain comments). `expect:` is `ok`, `fault KIND` or `refused`.
A faulting line ends in `// FAULT`.

With --expected-dir, the native JSON of each ok program goes to D/NAME.json,
for comparing another runner against.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
HARNESS = HERE / "harness.py"
CORPUS = HERE / "corpus"
KEYS = ("call", "list", "memo1", "edit1", "edit2", "mode", "expect")
DIRECTIVE = re.compile(r"^//\s*([a-z][a-z0-9]*):(.*)$")
FAULT_MARK = re.compile(r"//\s*FAULT\s*$")


class CorpusError(Exception):
    pass


def directives(path):
    """The header's directives as {key: text}; list and memo1 as lists."""
    found = {}
    for raw in Path(path).read_text(encoding="utf-8", errors="surrogateescape").split("\n"):
        if not raw.startswith("//"):
            break
        m = DIRECTIVE.match(raw)
        if not m:
            continue
        key, value = m.group(1), m.group(2)
        if key not in KEYS:
            raise CorpusError("unknown directive %r" % key)
        if key in found:
            raise CorpusError("directive %r given twice" % key)
        # One space after the colon belongs to the syntax; an edit's text may
        # itself start with spaces.
        if value.startswith(" "):
            value = value[1:]
        found[key] = value
    for key in ("list", "memo1"):
        found[key] = found[key].split(" ") if found.get(key) else []
    found.setdefault("edit1", "")
    found.setdefault("edit2", "")
    found["mode"] = found.get("mode") or "asan"
    if found["mode"] not in ("asan", "valgrind"):
        raise CorpusError("mode must be asan or valgrind")
    expect = found.get("expect", "").split()
    if not (expect in (["ok"], ["refused"]) or (len(expect) == 2 and expect[0] == "fault")):
        raise CorpusError("expect must be ok, fault KIND or refused")
    found["expect"] = expect
    if expect != ["refused"] and not found.get("call"):
        raise CorpusError("no call directive")
    return found


def fault_line(path):
    """1-based line of the `// FAULT` marker, or None."""
    lines = Path(path).read_text(encoding="utf-8", errors="surrogateescape").split("\n")
    marked = [i + 1 for i, l in enumerate(lines) if FAULT_MARK.search(l)]
    if len(marked) > 1:
        raise CorpusError("more than one // FAULT line")
    return marked[0] if marked else None


def harness_args(path, d, tmp):
    """harness.py's arguments for the program's state; files written to tmp."""
    if not d.get("call"):
        return [str(path), "--syntax-only"]
    args = [str(path), "--call", d["call"], "--mode", d["mode"],
            "--edit1", d["edit1"], "--edit2", d["edit2"]]
    for key in ("list", "memo1"):
        f = Path(tmp) / (key + ".txt")
        f.write_bytes(b"".join(os.fsencode(v) + b"\n" for v in d[key]))
        args += ["--%s-file" % key, str(f)]
    return args


def native_outcome(path):
    """What the program comes to natively: harness.py's JSON as a dict.

    {"compiles": bool} when there is no call or the file does not compile,
    {"fault": {...}} or {"list": ..., "memo1": ..., "memo2": ..., "return": ...}.
    """
    d = directives(path)
    with tempfile.TemporaryDirectory(prefix="lab-check-") as tmp:
        r = subprocess.run([sys.executable, str(HARNESS), *harness_args(path, d, tmp)],
                           stdin=subprocess.DEVNULL, capture_output=True)
    if r.returncode != 0:
        raise CorpusError("harness failed:\n" + r.stderr.decode(errors="replace"))
    return json.loads(r.stdout.decode("utf-8", errors="surrogateescape"))


def judge(path, outcome):
    """None when the outcome is what the header expects, else why not."""
    d = directives(path)
    expect = d["expect"]
    if expect == ["refused"]:
        return None if outcome == {"compiles": False} else "compiles, got %s" % dump(outcome)
    if expect == ["ok"]:
        if set(outcome) == {"list", "memo1", "memo2", "return"}:
            return None
        return "expected ok, got %s" % dump(outcome)
    kind = expect[1]
    f = outcome.get("fault")
    if f is None:
        return "expected fault %s, got %s" % (kind, dump(outcome))
    if f.get("kind") != kind:
        return "expected fault %s, got %s" % (kind, dump(outcome))
    if "line" in f:
        marked = fault_line(path)
        if f["line"] != marked:
            return "fault %s at line %s, // FAULT is on line %s" % (kind, f["line"], marked)
    return None


def dump(obj):
    return json.dumps(obj, ensure_ascii=False)


def check(path, outcome_of=native_outcome):
    """(path, outcome or None, None if it passed else the reason)."""
    try:
        outcome = outcome_of(path)
        return path, outcome, judge(path, outcome)
    except CorpusError as e:
        return path, None, str(e)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("programs", nargs="*", type=Path)
    ap.add_argument("--expected-dir", type=Path)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args(argv)

    programs = a.programs or sorted(CORPUS.glob("*.cpp"))
    if a.expected_dir:
        a.expected_dir.mkdir(parents=True, exist_ok=True)
    failed = 0
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for path, outcome, why in pool.map(check, programs):
            name = path.stem
            if why is None:
                print("PASS %s" % name)
                if a.expected_dir and directives(path)["expect"] == ["ok"]:
                    (a.expected_dir / (name + ".json")).write_bytes(
                        dump(outcome).encode("utf-8", errors="surrogateescape") + b"\n")
            else:
                failed += 1
                print("FAIL %s: %s" % (name, why))
            sys.stdout.flush()
    print("%d passed, %d failed" % (len(programs) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
