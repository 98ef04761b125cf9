#!/usr/bin/env python3
"""Build a lab file natively around a given state, run one call, report.

    harness.py FILE.cpp --call EXPR [--list-file F] [--memo1-file F]
               [--edit1 TEXT] [--edit2 TEXT] [--mode asan|valgrind]
    harness.py FILE.cpp --syntax-only

Prints one JSON object on stdout:
    {"list": [...], "memo1": [...], "memo2": [...], "return": R}
    {"fault": {"kind": K, "line": N}}        N: line in FILE, or null
    {"fault": {"kind": "other", "line": N, "report": "first line"}}
    {"fault": {"kind": "endless"}}           the run timed out
    {"fault": {"kind": "cycle"}}             the list left behind loops
    {"compiles": true|false}
Exit status 0 whenever such an object was printed, 2 when the harness itself
could not do its job (bad arguments, EXPR does not compile).

The globals start as: list from --list-file, E = Edit2's text (the value to
look for), E1 = Edit1's text (the value to insert), cursor, probe and newNode
null, lineNo 0, searching false. Memo2 starts empty.
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
PRELUDE = HERE / "prelude.h"

# -fno-exceptions: the lab has none, and without it g++ 12 puts every call
# inside a `new zveno{...}` initializer (the cleanup that would free the node
# on a throw) on the line of the function's closing brace.
BASE_FLAGS = ["-std=c++20", "-g", "-O0", "-fno-exceptions"]
ASAN_FLAGS = ["-fsanitize=address,undefined", "-fno-sanitize-recover=all",
              "-fno-omit-frame-pointer"]
TIMEOUT = {"asan": 2.0, "valgrind": 10.0}

# handle_abort: the prelude's range check aborts, and the abort's stack is
# where the caller's line comes from. malloc_fill_byte is ASan's default,
# pinned because an uninitialised `next` is recognised by it.
ASAN_OPTIONS = ("detect_leaks=0:handle_abort=1:malloc_fill_byte=190:"
                "max_malloc_fill_size=4096:hard_rss_limit_mb=2048:"
                "symbolize=1:print_summary=0")
UBSAN_OPTIONS = "print_stacktrace=1:halt_on_error=1:symbolize=1"
FILL_POINTER = "0xbebebebebebebebe"


class HarnessError(Exception):
    pass


# ---------------------------------------------------------------- state

def file_lines(path):
    """Lines of a file as bytes: split on LF, a final empty piece dropped."""
    if path is None:
        return []
    data = Path(path).read_bytes()
    if not data:
        return []
    pieces = data.split(b"\n")
    if pieces[-1] == b"":
        pieces.pop()
    return pieces


_PLAIN = set(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
             b"0123456789 !#$%&'()*+,-./:;<=>@[]^_`{|}~")


def cxx_text(data: bytes) -> str:
    """A C++ expression making a std::string of exactly these bytes."""
    # Three-digit octal escapes never swallow the character after them.
    body = "".join(chr(b) if b in _PLAIN else "\\%03o" % b for b in data)
    return 'std::string("%s", %d)' % (body, len(data))


def cxx_call(expr: str) -> str:
    if re.fullmatch(r"Button\d+Click", expr.strip()):
        return "Form1->%s(nullptr)" % expr.strip()
    return expr


MAIN_TEMPLATE = r"""#include "@PRELUDE@"
#include "@STUDENT@"

zveno *head = nullptr, *cursor = nullptr, *probe = nullptr, *newNode = nullptr;
Text E, E1;
int lineNo = 0;
bool searching = false;
TForm1 *Form1 = nullptr;

// Calls below are qualified so that no function of the student's file
// joins in by argument-dependent lookup.
// Included only now so that the student's file sees nothing of them.
#include <cstdio>
#include <type_traits>

namespace lab_harness {

void put(const char *s) { std::fputs(s, stdout); }

void text(const std::string &s)
{
    std::fputc('"', stdout);
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            std::fputc('\\', stdout);
            std::fputc(c, stdout);
        } else if (c < 0x20) {
            std::fprintf(stdout, "\\u%04x", c);
        } else {
            std::fputc(c, stdout);
        }
    }
    std::fputc('"', stdout);
}

void lines(const TStrings &l)
{
    lab_harness::put("[");
    for (int i = 0; i < l.Count(); ++i) {
        if (i)
            lab_harness::put(", ");
        lab_harness::text(l[i]);
    }
    lab_harness::put("]");
}

bool loops(zveno *p)
{
    zveno *fast = p;
    while (fast && fast->next) {
        p = p->next;
        fast = fast->next->next;
        if (p == fast)
            return true;
    }
    return false;
}

template <class T> struct never : std::false_type {};

template <class T> void value(const T &r)
{
    if constexpr (std::is_same_v<T, bool>) {
        lab_harness::put(r ? "true" : "false");
    } else if constexpr (std::is_integral_v<T>) {
        std::fprintf(stdout, "%lld", static_cast<long long>(r));
    } else if constexpr (std::is_same_v<T, std::string>) {
        lab_harness::text(r);
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, zveno>) {
        if (r == nullptr) {
            lab_harness::put("null");
        } else {
            lab_harness::put("{\"value\": ");
            lab_harness::text(r->value);
            lab_harness::put("}");
        }
    } else {
        static_assert(never<T>::value, "the call returns a type the lab does not have");
    }
}

template <class F> void finish(F call)
{
    auto state = [] {
        if (lab_harness::loops(head)) {
            lab_harness::put("{\"fault\": {\"kind\": \"cycle\"}}\n");
            std::exit(0);
        }
        lab_harness::put("{\"list\": [");
        for (zveno *p = head; p; p = p->next) {
            if (p != head)
                lab_harness::put(", ");
            lab_harness::text(p->value);
        }
        lab_harness::put("], \"memo1\": ");
        lab_harness::lines(Form1->Memo1->Lines);
        lab_harness::put(", \"memo2\": ");
        lab_harness::lines(Form1->Memo2->Lines);
        lab_harness::put(", \"return\": ");
    };
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        state();
        lab_harness::put("null");
    } else {
        auto r = call();
        state();
        lab_harness::value(r);
    }
    lab_harness::put("}\n");
}

} // namespace lab_harness

int main()
{
    Form1 = new TForm1{};
    Form1->Memo1 = new TMemo;
    Form1->Memo2 = new TMemo;
    Form1->Edit1 = new TEdit(@EDIT1@);
    Form1->Edit2 = new TEdit(@EDIT2@);
    E = Form1->Edit2->Text();
    E1 = Form1->Edit1->Text();
    {
        zveno *tail = nullptr;
        auto link = [&tail](const std::string &v) {
            zveno *n = new zveno{v, nullptr};
            if (tail)
                tail->next = n;
            else
                head = n;
            tail = n;
        };
@LIST@    }
@MEMO1@
    lab_harness::finish([]() -> decltype(auto) {
#line 1 "<call>"
        return @CALL@;
    });
    return 0;
}
"""


def main_source(student, prelude, expr, list_values, memo1_values, edit1, edit2):
    src = MAIN_TEMPLATE
    for key, val in (
        ("@PRELUDE@", str(prelude)),
        ("@STUDENT@", str(student)),
        ("@EDIT1@", cxx_text(edit1)),
        ("@EDIT2@", cxx_text(edit2)),
        ("@LIST@", "".join("        link(%s);\n" % cxx_text(v) for v in list_values)),
        ("@MEMO1@", "".join("    Form1->Memo1->Lines.Add(%s);\n" % cxx_text(v)
                            for v in memo1_values)),
        ("@CALL@", cxx_call(expr)),
    ):
        src = src.replace(key, val)
    return src


# ---------------------------------------------------------------- reports

# "    #3 0x55cc4863a46a in rec(zveno*) /tmp/x/student.cpp:6:9"
ASAN_FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (.*) (\S+?):(\d+)(?::\d+)?\s*$")
ASAN_ANY_FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ ")
# "==447==    at 0x10A313: un(int) (/tmp/x/student.cpp:15)"
VG_FRAME = re.compile(r"^\s+(?:at|by) 0x[0-9A-F]+: (.*) \((\S+?):(\d+)\)\s*$")
VG_ANY_FRAME = re.compile(r"^\s+(?:at|by) 0x[0-9A-F]+: ")
UBSAN_HEAD = re.compile(r"^(\S+?):(\d+):\d+: runtime error: (.*)$")
ASAN_HEAD = re.compile(r"^==\d+==ERROR: AddressSanitizer: (.*)$")


def frames_after(lines, start, frame_re, any_frame_re):
    """(function, file, line) of the first run of stack frames after start."""
    out, seen = [], False
    for line in lines[start + 1:]:
        if any_frame_re.match(line):
            seen = True
            m = frame_re.match(line)
            if m:
                out.append((m.group(1), m.group(2), int(m.group(3))))
        elif seen:
            break
    return out


class Student:
    """Recognises locations in the student's file, however a tool spells them."""

    def __init__(self, path, cwd):
        self.path = os.path.realpath(path)
        self.cwd = cwd

    def owns(self, file):
        return os.path.realpath(os.path.join(self.cwd, file)) == self.path

    def first_line(self, frames):
        for _, file, line in frames:
            if self.owns(file):
                return line
        return None

    def busiest_line(self, frames):
        # Runaway recursion: the innermost frame stops anywhere in the body
        # (a string constructor, the prologue); the line the frames pile up
        # on is the recursive call. Valgrind shows only the innermost frame
        # of an exhausted stack: no pile, no line.
        counts = Counter(line for _, file, line in frames if self.owns(file))
        if not counts or counts.most_common(1)[0][1] < 2:
            return None
        return counts.most_common(1)[0][0]


def in_destructor(frames):
    return any("zveno::~zveno" in fn for fn, _, _ in frames)


def fault(kind, line, report=None):
    f = {"kind": kind, "line": line}
    if report is not None:
        f["report"] = report
    return {"fault": f}


def ubsan_kind(message):
    if "null pointer" in message:
        return "null"
    if "division by zero" in message:
        return "division"
    if ("signed integer overflow" in message or "cannot be represented" in message
            or message.startswith("negation of")):
        return "overflow"
    if FILL_POINTER in message:
        # ASan fills fresh heap memory with 0xbe: this pointer came from a
        # `new zveno` whose next was never set.
        return "uninitialised"
    return None


def asan_kind(message, frames, report_text):
    if message.startswith("heap-use-after-free"):
        # Deleting a node twice runs ~zveno on freed memory before
        # operator delete can say "double-free".
        return "double-delete" if in_destructor(frames) else "freed"
    if message.startswith("attempting double-free"):
        return "double-delete"
    if (message.startswith("attempting free on address which was not malloc")
            or message.startswith("alloc-dealloc-mismatch")
            or message.startswith("bad-free")):
        return "bad-delete"
    if message.startswith("stack-overflow"):
        return "depth"
    if message.startswith("FPE"):
        return "division"
    if message.startswith("SEGV"):
        m = re.search(r"address 0x([0-9a-f]+)", message)
        if m and int(m.group(1), 16) < 0x1000 and "high value address" not in report_text:
            return "null"
    return None


def classify_asan(stderr, student):
    lines = stderr.splitlines()
    for i, line in enumerate(lines):
        if line.strip() == "lab-fault: range":
            for j in range(i + 1, len(lines)):
                if ASAN_HEAD.match(lines[j]):
                    frames = frames_after(lines, j, ASAN_FRAME, ASAN_ANY_FRAME)
                    return fault("range", student.first_line(frames))
            return fault("range", None)
        m = UBSAN_HEAD.match(line)
        if m:
            file, lineno, message = m.group(1), int(m.group(2)), m.group(3)
            frames = frames_after(lines, i, ASAN_FRAME, ASAN_ANY_FRAME)
            where = lineno if student.owns(file) else student.first_line(frames)
            kind = ubsan_kind(message)
            if kind is None:
                return fault("other", where, line.split("runtime error: ", 1)[1])
            return fault(kind, where)
        m = ASAN_HEAD.match(line)
        if m:
            message = m.group(1)
            if "rss limit exhausted" in message or "out of memory" in message:
                # Only a loop that never ends gets a lab program there.
                return {"fault": {"kind": "endless"}}
            frames = frames_after(lines, i, ASAN_FRAME, ASAN_ANY_FRAME)
            kind = asan_kind(message, frames, stderr)
            if kind == "depth":
                return fault(kind, student.busiest_line(frames))
            if kind is None:
                # Registers differ run to run; keep what the two runs share.
                message = re.sub(r"\s*\(pc 0x[0-9a-f]+ .*$", "", message)
                return fault("other", student.first_line(frames),
                             "AddressSanitizer: " + message)
            return fault(kind, student.first_line(frames))
    return None


VG_PREFIX = re.compile(r"^==\d+== ?(.*)$")


def classify_valgrind(stderr, student):
    own, tool = [], []      # the program's stderr lines, valgrind's lines
    for line in stderr.splitlines():
        m = VG_PREFIX.match(line)
        (tool if m else own).append(m.group(1) if m else line)
    frames_of = lambda i: frames_after(tool, i, VG_FRAME, VG_ANY_FRAME)

    if any(l.strip() == "lab-fault: range" for l in own):
        for i, line in enumerate(tool):
            if line.startswith("Process terminating with default action of signal 6"):
                return fault("range", student.first_line(frames_of(i)))
        return fault("range", None)

    for i, line in enumerate(tool):
        if "uninitialised" in line and not line.startswith(" "):
            return fault("uninitialised", student.first_line(frames_of(i)))
        if line.startswith("Stack overflow in thread"):
            for j in range(i, len(tool)):
                if VG_ANY_FRAME.match(tool[j]):
                    return fault("depth", student.busiest_line(frames_of(j - 1)))
            return fault("depth", None)
        if line.startswith(("Invalid read", "Invalid write")):
            frames = frames_of(i)
            detail = next((l for l in tool[i + 1:] if l.lstrip().startswith("Address 0x")), "")
            # "is not stack'd, malloc'd or (recently) free'd" is no free.
            m = re.search(r"Address 0x([0-9a-fA-F]+) is not stack'd", detail)
            if m:
                if int(m.group(1), 16) < 0x1000:
                    return fault("null", student.first_line(frames))
            elif "free'd" in detail:
                kind = "double-delete" if in_destructor(frames) else "freed"
                return fault(kind, student.first_line(frames))
            return fault("other", student.first_line(frames), line)
        if line.startswith("Invalid free()"):
            frames = frames_of(i)
            detail = next((l for l in tool[i + 1:] if l.lstrip().startswith("Address 0x")), "")
            kind = "double-delete" if "free'd" in detail else "bad-delete"
            return fault(kind, student.first_line(frames))
        if line.startswith("Mismatched free()"):
            return fault("bad-delete", student.first_line(frames_of(i)))
        if line.startswith("Process terminating with default action of signal 8"):
            return fault("division", student.first_line(frames_of(i)))
        if line.startswith("Process terminating with default action of signal"):
            return fault("other", student.first_line(frames_of(i)), line)
    return None


# ---------------------------------------------------------------- running

def syntax_ok(file):
    r = subprocess.run(["g++", "-std=c++20", "-fsyntax-only", "-include", str(PRELUDE),
                        str(file)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    sys.stderr.buffer.write(r.stderr)
    return r.returncode == 0


def run_limited(cmd, timeout, env, cwd):
    """(returncode or None on timeout, stdout bytes, stderr bytes)."""
    p = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, env=env, cwd=cwd, start_new_session=True)
    try:
        out, err = p.communicate(timeout=timeout)
        return p.returncode, out, err
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, err = p.communicate()
        return None, out, err


def run(file, expr, list_values, memo1_values, edit1, edit2, mode):
    with tempfile.TemporaryDirectory(prefix="lab-harness-") as tmp:
        tmp = os.path.realpath(tmp)
        student = Path(tmp) / "student.cpp"
        shutil.copyfile(file, student)
        main_cpp = Path(tmp) / "main.cpp"
        main_cpp.write_text(main_source(student, PRELUDE, expr, list_values,
                                        memo1_values, edit1, edit2))
        exe = Path(tmp) / "lab"
        flags = BASE_FLAGS + (ASAN_FLAGS if mode == "asan" else [])
        build = subprocess.run(["g++", *flags, str(main_cpp), "-o", str(exe)],
                               cwd=tmp, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if build.returncode != 0:
            if not syntax_ok(file):
                return {"compiles": False}
            raise HarnessError("the generated program does not build:\n"
                               + build.stderr.decode(errors="replace"))

        env = dict(os.environ)
        for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            env.pop(k, None)
        if mode == "asan":
            env["ASAN_OPTIONS"] = ASAN_OPTIONS
            env["UBSAN_OPTIONS"] = UBSAN_OPTIONS
            cmd = [str(exe)]
        else:
            cmd = ["valgrind", "--error-exitcode=99", "--track-origins=yes",
                   "--fullpath-after=", "--num-callers=64", str(exe)]
        rc, out, err = run_limited(cmd, TIMEOUT[mode], env, tmp)
        if rc is None:
            return {"fault": {"kind": "endless"}}

        stderr = err.decode("utf-8", errors="replace")
        who = Student(student, tmp)
        found = (classify_asan if mode == "asan" else classify_valgrind)(stderr, who)
        if found:
            return found
        if rc != 0:
            first = next((l for l in stderr.splitlines() if l.strip()), None)
            if first is None:
                first = ("signal %d" % -rc) if rc < 0 else ("exit status %d" % rc)
            return fault("other", None, first)
        try:
            return json.loads(out.decode("utf-8", errors="surrogateescape"))
        except json.JSONDecodeError:
            raise HarnessError("the program's output is not JSON:\n"
                               + out.decode(errors="replace"))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("file")
    ap.add_argument("--call")
    ap.add_argument("--list-file")
    ap.add_argument("--memo1-file")
    ap.add_argument("--edit1", default="")
    ap.add_argument("--edit2", default="")
    ap.add_argument("--mode", choices=("asan", "valgrind"), default="asan")
    ap.add_argument("--syntax-only", action="store_true")
    a = ap.parse_args(argv)

    try:
        if not os.path.isfile(a.file):
            raise HarnessError("no such file: %s" % a.file)
        if a.syntax_only:
            result = {"compiles": syntax_ok(a.file)}
        else:
            if not a.call:
                ap.error("--call is needed unless --syntax-only")
            result = run(a.file, a.call, file_lines(a.list_file), file_lines(a.memo1_file),
                         os.fsencode(a.edit1), os.fsencode(a.edit2), a.mode)
    except (HarnessError, OSError) as e:
        print("harness: %s" % e, file=sys.stderr)
        return 2
    sys.stdout.buffer.write(json.dumps(result, ensure_ascii=False)
                            .encode("utf-8", errors="surrogateescape") + b"\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
