#!/usr/bin/env python3
"""Heard, not only seen: the real listlab on a private Xvfb display, with a
session bus and an AT-SPI bus of its own, driven by real keys (xdotool) while
pyatspi listens to the focus as a screen reader does.

usage: /usr/bin/python3 heard.py LISTLAB XCLOSE
       (Debian's python3, which has pyatspi; HEARD_VERBOSE=1 prints all that is heard)

Every wait is bounded and polls; every process started here is ended here.
"""

import ctypes
import os
import re
import subprocess
import sys
import tempfile
import time
from collections import namedtuple

pyatspi = None  # imported once the buses are up

if len(sys.argv) != 3:
    sys.exit(__doc__)
HERE = os.path.dirname(os.path.abspath(__file__))
LISTLAB, XCLOSE = sys.argv[1:3]
LOGS = tempfile.TemporaryDirectory(prefix="heard-")
# drive.py reads its arguments when imported; its logs go beside the screenshot.
sys.argv = [os.path.join(HERE, "drive.py"), LISTLAB, XCLOSE, os.path.join(LOGS.name, "heard.png")]
sys.path.insert(0, HERE)
import drive  # noqa: E402
from drive import WAIT, wait_for  # noqa: E402

VERBOSE = bool(os.environ.get("HEARD_VERBOSE"))
FOCUSED = "object:state-changed:focused"
STEP = re.compile(r"Step (\d+) of (\d+)")


def check(what, ok, shown):
    """PASS or FAIL; on a failure, what was shown instead."""
    drive.results.append(bool(ok))
    print(("PASS " if ok else "FAIL ") + what + ("" if ok else f": {shown}"), flush=True)


def settles(probe, expected, timeout=WAIT):
    """probe()'s value once it is `expected`, or its last one when the time is up."""
    deadline = time.monotonic() + timeout
    while (value := probe()) != expected and time.monotonic() < deadline:
        time.sleep(0.05)
    return value


def reaped():
    """Whether no child is left, each one that has ended reaped."""
    try:
        while os.waitpid(-1, os.WNOHANG)[0]:
            pass
    except ChildProcessError:
        return True
    return False


def children():
    """The processes whose parent is this one: with this process their
    subreaper, the buses' helpers that outlive their parents come here."""
    with open(f"/proc/self/task/{os.getpid()}/children") as listed:
        return [int(pid) for pid in listed.read().split()]


class Buses:
    """A session bus of our own and, through it, the AT-SPI bus: the launcher
    starts the accessibility bus, which starts the registry when asked."""

    def __init__(self, env):
        self.log = open(os.path.join(LOGS.name, "buses.log"), "w")
        read, write = os.pipe()
        self.session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--print-address={write}"],
                                        pass_fds=(write,), stderr=self.log)
        os.close(write)
        with os.fdopen(read) as printed:
            env["DBUS_SESSION_BUS_ADDRESS"] = printed.readline().strip()
        self.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                                         stdout=self.log, stderr=self.log)
        wait_for("the AT-SPI bus", lambda: "boolean true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            capture_output=True, text=True, env=env, timeout=WAIT).stdout)

    def close(self):
        for process in (self.launcher, self.session):
            process.terminate()
            try:
                process.wait(WAIT)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(WAIT)
        self.log.close()


Heard = namedtuple("Heard", "kind detail name role description source")


def said(event):
    return f"{event.kind}={event.detail} on {event.role} «{event.name}» ({event.description[:90]!r})"


class Ear:
    """What a screen reader hears: each focus and caret event, with its
    source's name, role and what is read after the name, as the event arrives."""

    def __init__(self):
        from gi.repository import GLib
        self.context, self.heard = GLib.MainContext.default(), []
        # Qt says each focus twice, as a state change and as focus:; both are
        # heard (HEARD_VERBOSE shows them), the state change is the one checked.
        pyatspi.Registry.registerEventListener(self._hear, FOCUSED, "focus:", "object:text-caret-moved",
                                               "object:state-changed:showing")

    def _hear(self, event):
        source = event.source
        try:
            heard = Heard(event.type, event.detail1, source.name, source.getRoleName(), source.description, source)
        except Exception as error:  # an object gone before it was asked: heard as such
            heard = Heard(event.type, event.detail1, f"<{error}>", "", "", source)
        self.heard.append(heard)
        if VERBOSE:
            print("  heard", said(heard), flush=True)

    def listen(self):
        # pyatspi's events come through GLib's main loop, which runs here only when asked.
        while self.context.pending():
            self.context.iteration(False)

    def focus_since(self, mark, accept=lambda e: True, timeout=WAIT):
        """The first focus gained since `mark` that `accept` takes, or None."""
        def found():
            self.listen()
            return next((e for e in self.heard[mark:] if e.kind == FOCUSED and e.detail == 1 and accept(e)), None)
        try:
            return wait_for("a focus event", found, timeout)
        except AssertionError:
            return None

    def since(self, mark):
        """The focus gained since `mark`, in words, for a failure."""
        self.listen()
        gained = [said(e) for e in self.heard[mark:] if e.kind == FOCUSED and e.detail == 1]
        return "heard " + ("; ".join(gained) or "no focus gained")


def press(app, ear, keys, accept=lambda e: True):
    """Presses the keys; returns the first focus gained after them that
    `accept` takes (or None), and the mark before them."""
    mark = len(ear.heard)
    app.key(*keys.split())
    return ear.focus_since(mark, accept), mark


def tab_to(app, ear, accept, key="Tab", most=10):
    """Presses Tab until the focus lands where `accept` says; returns that event or None."""
    for _ in range(most):
        event, mark = press(app, ear, key)
        if event is None:
            return None
        event = ear.focus_since(mark, accept, timeout=0)
        if event:
            return event
    return None


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRoleName() == role and a.name == name)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


EDIT1, EDIT2 = "Новый элемент E1", "проверяемый элемент E"
BUTTON1, BUTTON2 = "создание списка", "Преобразование списка"
MEMO1, MEMO2 = "исходный список", "список после преобразования"
NODES = {"Home": "«a», node 1 of 4, next → «b», node 2", "Right": "«b», node 2 of 4, next → «x», node 3",
         "End": "«c», node 4 of 4, next → null"}


def main_window(app, ear, program):
    form = next((w for w in program if w.name == "Form1"), None)
    check("the main window «Form1» is a frame", form is not None and form.getRoleName() == "frame",
          f"AT-SPI shows {[(w.getRoleName(), w.name) for w in program]}")
    check("the main window says what the program is, after its name",
          form is not None and form.description.startswith("Teaches singly linked lists."),
          f"AT-SPI shows {form and form.description!r}")

    first = ear.focus_since(0)
    check("the focus starts in Edit1", first is not None and (first.name, first.role) == (EDIT1, "text"),
          ear.since(0))
    mark = len(ear.heard)
    walked = [getattr(press(app, ear, "Tab")[0], "name", None) for _ in range(6)]
    check("Tab walks Edit2, Button1, Memo1, Memo2, Button2 and back to Edit1",
          walked == [EDIT2, BUTTON1, MEMO1, MEMO2, BUTTON2, EDIT1], ear.since(mark))

    # The list a, b, x, c: c, b, a put each at the front; then x after b.
    memo1 = tab_to(app, ear, lambda e: e.name == MEMO1)
    app.type("c\nb\na")
    tab_to(app, ear, lambda e: e.name == BUTTON1, key="shift+Tab")
    app.key("space")
    made = settles(lambda: text_of(memo1.source), "a\nb\nc\n")
    check("Button1 makes the list: Memo1 reads a, b, c", made == "a\nb\nc\n", f"its AT-SPI text is {made!r}")
    tab_to(app, ear, lambda e: e.name == EDIT1, key="shift+Tab")
    app.type("x")  # Tab into an edit selects its text: x replaces it
    tab_to(app, ear, lambda e: e.name == EDIT2)
    app.type("b")
    memo2 = tab_to(app, ear, lambda e: e.name == BUTTON2) and find(form, "text", MEMO2)
    app.key("space")
    shown = memo2 and settles(lambda: text_of(memo2), "a\nb\nx\nc\n")
    check("Button2 links x in after b: Memo2 reads a, b, x, c", shown == "a\nb\nx\nc\n",
          f"its AT-SPI text is {shown!r}")


def diagram(app, ear):
    is_node = lambda e: e.role == "list item"
    node, mark = press(app, ear, "F2", is_node)
    if node is None:  # the window opened with the focus elsewhere: a node is a Tab or so away
        node = tab_to(app, ear, lambda e: e.role in ("list", "list item")) and ear.focus_since(mark, is_node)
    check("F2 opens the diagram with the focus on a node", node is not None, ear.since(mark))
    for key, name in NODES.items():
        node, mark = press(app, ear, key, is_node)
        check(f"{key} in the diagram says «{name}», with its address",
              node is not None and node.name == name and "Address 0x" in node.description, ear.since(mark))


def find_nothing(app, ear):
    """Ctrl+F, a value no node has, Return: the status line's news shows as a
    notification, which Orca reads as it shows; Escape closes the bar."""
    mark = len(ear.heard)
    app.key("ctrl+f")
    app.type("zz")
    app.key("Return")
    expected = "No node equals «zz»."
    def told():
        ear.listen()
        return next((e for e in ear.heard[mark:] if e.kind == "object:state-changed:showing" and e.detail == 1
                     and e.role == "notification" and e.name == expected), None)
    try:
        heard = wait_for("the notification", told)
    except AssertionError:
        heard = None
    shown = [said(e) for e in ear.heard[mark:] if e.kind == "object:state-changed:showing" and e.detail == 1]
    check(f"a search that finds nothing is told as a notification: «{expected}»", heard is not None,
          f"shown: {shown}")
    press(app, ear, "Escape", lambda e: e.role == "list item")


def step_bar(app, ear):
    """Returns the step count, N in «Step k of N»."""
    mark = len(ear.heard)
    slider = tab_to(app, ear, lambda e: e.role == "slider")
    step = slider and ear.focus_since(mark, lambda e: STEP.match(e.name))
    check("Tab reaches the step slider, which says its step", bool(step), ear.since(mark))
    steps = int(STEP.match(step.name).group(2)) if step else 0
    for key, expected in (("Home", f"Step 0 of {steps}: Before the first step."), ("Right", f"Step 1 of {steps}: ")):
        step, mark = press(app, ear, key)
        check(f"{key} on the slider says «{expected}…»", step is not None and step.name.startswith(expected),
              ear.since(mark))
    # The item the focus left still says its own step: Orca takes two items
    # of one role and name for the same one, and says nothing.
    lost = [e.name for e in ear.heard[mark:] if e.kind == FOCUSED and e.detail == 0 and STEP.match(e.name)]
    check("the step left behind keeps its own words", lost[:1] == [f"Step 0 of {steps}: Before the first step."],
          f"the focus left {lost}")
    return steps


def predict(app, ear, window, steps):
    box = find(window, "check box", "Predict")
    app.key("p")
    on = box and settles(lambda: box.getState().contains(pyatspi.STATE_CHECKED), True)
    check("P turns predict on: the Predict box is checked", bool(on),
          f"the box is {box and [pyatspi.stateToString(s) for s in box.getState().getStates()]}")
    # The question is asked on the way to the step it is about: from step 0,
    # Right asks where `probe = head;` will take probe.
    press(app, ear, "Home", lambda e: e.name.startswith(f"Step 0 of {steps}"))
    asked, mark = press(app, ear, "Right")
    question = "Predict: where will probe point after «probe = head;»?"
    check(f"Right asks, on the diagram: «{question}»",
          asked is not None and asked.role == "list" and asked.name.startswith(question), ear.since(mark))
    # Home picks node «a»; Return answers, and the slider says the verdict.
    app.key("Home")
    answered, mark = press(app, ear, "Return", lambda e: STEP.match(e.name))
    verdict = f"Step 1 of {steps}: Right: probe points to node 1, «a»."
    check(f"Home, Return answers «a»: «{verdict}…»", answered is not None and answered.name.startswith(verdict),
          ear.since(mark))


def help_window(app, ear):
    guide, mark = press(app, ear, "F1")
    check("F1 puts the focus on the help's text, a text or document",
          guide is not None and guide.role in ("text", "document frame", "document text", "document web"),
          ear.since(mark))
    if guide is None:
        return
    states = guide.source.getState()
    check("the help's text is focusable and read-only",
          states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_READ_ONLY)
          and not states.contains(pyatspi.STATE_EDITABLE),
          f"its states are {[pyatspi.stateToString(s) for s in states.getStates()]}")
    caret = lambda: guide.source.queryText().caretOffset
    before, mark = caret(), len(ear.heard)
    app.key("Down")
    moved = drive.changes_within(caret, before) and caret() > before
    ear.listen()
    told = [e.detail for e in ear.heard[mark:] if e.kind == "object:text-caret-moved" and e.source == guide.source]
    check("Down moves the help's caret", moved or told,
          f"its caretOffset went {before} → {caret()}; text-caret-moved heard at {told}")


def scenario(app, ear):
    # The program, as the registry lists it: the application of our process.
    desktop = pyatspi.Registry.getDesktop(0)
    program = wait_for("the program on the AT-SPI bus", lambda: next(
        (a for a in desktop if a is not None and a.get_process_id() == app.process.pid), None))
    main_window(app, ear, program)
    diagram(app, ear)
    find_nothing(app, ear)
    window = next((w for w in program if w.name == "List diagram"), None)
    steps = step_bar(app, ear)
    if window is not None and steps:
        predict(app, ear, window, steps)
    help_window(app, ear)
    code = app.close()
    check("closing the window ends the program", code == 0, f"it {'runs on' if code is None else f'ended with {code}'}")


def main():
    global pyatspi
    started = time.monotonic()
    # The buses' helpers outlive their parents (the accessibility bus outlives
    # its launcher a moment): as their subreaper, this process ends them.
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    display = drive.Display()
    runtime = tempfile.TemporaryDirectory(prefix="heard-runtime-")
    env = display.env
    # The accessibility bus's socket goes in a runtime folder of our own; no dconf is started.
    env.update(XDG_RUNTIME_DIR=runtime.name, GSETTINGS_BACKEND="memory")
    buses = manager = app = None
    try:
        buses = Buses(env)
        os.environ.update(DISPLAY=env["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=env["DBUS_SESSION_BUS_ADDRESS"],
                          XDG_RUNTIME_DIR=runtime.name)
        import pyatspi  # only now: it finds the AT-SPI bus through the session bus as it loads
        ear = Ear()
        manager = drive.window_manager_on(display)
        english = {"LANGUAGE": "en", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        app = drive.App(display, english)
        scenario(app, ear)
    except Exception as error:  # a failed wait or command is a failed test, not a crash
        check("the scenario runs to its end", False, f"it stopped: {error!r}")
    finally:
        # The buses go once nothing uses them.
        drive.end_all(app, manager, display)
        if buses:
            buses.close()
        # What the buses started ends with them; what does not is ended by its id.
        try:
            wait_for("the buses' helpers to end", reaped)
        except AssertionError:
            for pid in children():
                print(f"ending process {pid}, left by the buses")
                os.kill(pid, 9)
            reaped()
        runtime.cleanup()
        LOGS.cleanup()
    passed = sum(drive.results)
    print(f"heard.py took {time.monotonic() - started:.1f} s")
    print(f"{passed} passed, {len(drive.results) - passed} failed")
    return 0 if drive.results and all(drive.results) else 1


if __name__ == "__main__":
    sys.exit(main())
