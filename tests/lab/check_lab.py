#!/usr/bin/env python3
"""Run every corpus program in the lab's interpreter and natively, and check
that the two agree: a program the interpreter refuses does not compile, one it
runs compiles and comes to the same list, memo lines and return value, and a
fault is of the kind the header says, at the line the header marks.

    check_lab.py LISTLAB [--emulator CMD] [--jobs N] [PROGRAM.cpp ...]
    check_lab.py LISTLAB --examples DIR [--emulator CMD] [--jobs N]

(--emulator wine: the Windows program, under Wine.) With --examples, each
.cpp under DIR (the lab window's examples, which have no header) is checked
as its Button2Click on each of STATES: each must run to the same end both ways.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import check_native as native

KEYS = ("list", "memo1", "memo2", "return")

# The states an example is run on: E twice and not at the head; E the only
# node; an empty list; E in no node.
STATES = {
    "twice": {"list": "a b c b", "edit1": "x", "edit2": "b"},
    "head": {"list": "b", "edit1": "x", "edit2": "b"},
    "empty": {"list": "", "edit1": "x", "edit2": "b"},
    "absent": {"list": "a c", "edit1": "x", "edit2": "b"},
}


def with_header(example, state, folder):
    """The example as a corpus program run on `state`, written into `folder`."""
    header = "// call: Button2Click\n" + "".join("// %s: %s\n" % kv for kv in state.items()) + "// expect: ok\n"
    name = "%s-%s-%s.cpp" % (example.parent.name, example.stem, next(k for k, v in STATES.items() if v is state))
    path = Path(folder) / name
    path.write_text(header + example.read_text(encoding="utf-8"), encoding="utf-8")
    return path


def interpreted(listlab, path, d):
    """(exit status, JSON) of `listlab --run` on the program's state; `listlab`
    a command, the program last."""
    with tempfile.TemporaryDirectory(prefix="lab-run-") as tmp:
        args = [*listlab, "--run", str(path), "--json", "--edit1", d["edit1"], "--edit2", d["edit2"]]
        if d.get("call"):
            args += ["--call", d["call"]]
        for key, option in (("list", "--list-file"), ("memo1", "--memo1-file")):
            f = Path(tmp) / (key + ".txt")
            f.write_text("".join(v + "\n" for v in d[key]), encoding="utf-8", errors="surrogateescape")
            args += [option, str(f)]
        r = subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
                           env=dict(os.environ, LANG="C.UTF-8", LANGUAGE="C"))
    out = r.stdout.decode("utf-8", errors="surrogateescape")
    if not out.strip():
        # No answer at all: what the program (or the emulator running it) said instead.
        said = r.stderr.decode("utf-8", errors="replace").strip()
        return r.returncode, {"stderr": said[-2000:]} if said else {}
    return r.returncode, json.loads(out)


def agree(listlab, path):
    """None when both runs agree with each other and with the header, else why not."""
    d = native.directives(path)
    mine = native.native_outcome(path)
    why = native.judge(path, mine)
    if why:
        return "natively: " + why
    status, ran = interpreted(listlab, path, d)
    shown = native.dump(ran)
    expect = d["expect"]
    if expect == ["refused"]:
        return None if status == 2 and ran.get("errors") else "the interpreter did not refuse it: %d %s" % (status, shown)
    if status == 2:
        return "the interpreter refused what compiles: %s" % shown
    if expect == ["ok"]:
        if status != 0 or ran.get("fault"):
            return "the interpreter faulted: %s" % shown
        differ = [k for k in KEYS if ran.get(k) != mine.get(k)]
        if differ:
            return "they differ in %s: natively %s, interpreted %s" % (
                ", ".join(differ), native.dump({k: mine.get(k) for k in differ}), native.dump({k: ran.get(k) for k in differ}))
        return None
    fault = ran.get("fault") or {}
    if status != 1 or fault.get("kind") != expect[1]:
        return "the interpreter did not fault with %s: %d %s" % (expect[1], status, shown)
    marked = native.fault_line(path)
    if marked is not None and fault.get("line") != marked:
        return "the interpreter's %s is at line %s, // FAULT is on line %s" % (expect[1], fault.get("line"), marked)
    return None


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("listlab")
    ap.add_argument("programs", nargs="*", type=Path)
    ap.add_argument("--emulator")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--examples", type=Path)
    a = ap.parse_args(argv)
    programs = a.programs or sorted(native.CORPUS.glob("*.cpp"))
    written = tempfile.TemporaryDirectory(prefix="lab-examples-")
    if a.examples:
        examples = sorted(a.examples.rglob("*.cpp"))
        if not examples:
            print("no examples under %s" % a.examples)
            return 1
        programs = [with_header(e, state, written.name) for e in examples for state in STATES.values()]

    listlab = ([a.emulator] if a.emulator else []) + [a.listlab]

    def one(path):
        try:
            return path, agree(listlab, path)
        except (native.CorpusError, subprocess.TimeoutExpired, json.JSONDecodeError) as e:
            return path, str(e)

    failed = 0
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for path, why in pool.map(one, programs):
            if why is None:
                print("PASS %s" % path.stem)
            else:
                failed += 1
                print("FAIL %s: %s" % (path.stem, why))
            sys.stdout.flush()
    print("%d passed, %d failed" % (len(programs) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
