#!/usr/bin/env python3
"""Runs the real listlab binary on a private Xvfb display and drives it with real
key and mouse events (xdotool) and the real clipboard (xclip).

usage: drive.py LISTLAB XCLOSE SCREENSHOT.png
       drive.py --wine LISTLAB.exe XCLOSE SCREENSHOT.png   (the Windows program under Wine)

Every wait is bounded and polls; every process started here is ended here.
"""

import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

WINE = sys.argv[1:2] == ["--wine"]
LISTLAB, XCLOSE, SCREENSHOT = sys.argv[1 + WINE:4 + WINE]
DIAGRAM_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "diagram.png")
MENU_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "menu-ru.png")
REPLAY_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "replay.png")
CREATE_REPLAY_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "replay-create.png")
FREE_REPLAY_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "replay-free.png")
LINK_REPLAY_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "replay-link-1366x768.png")
SMALL_SCREEN_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "diagram-1366x768.png")
SCALED_SCREEN_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "diagram-1920x1080-1.5.png")
DARK_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "diagram-dark.png")
LAB_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "lab.png")
LAB_ERROR_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "lab-error.png")
LAB_REPLAY_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "lab-replay.png")
LAB_FAULT_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "lab-fault.png")
LAB_DARK_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "lab-dark.png")
LAB_TASK_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "lab-task.png")
TASK_FILE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                         "data", "tasks", "insert-before.task")
WINDOWS_LAB_SCREENSHOT = os.path.join(os.path.dirname(SCREENSHOT), "windows-lab.png")
WAIT = 15  # seconds, for anything we wait for
START_WAIT = 90  # seconds for the window to appear: a sanitized build starts slowly when cold

# The controls' client-area rectangles, as the window's layout gives them.
CONTROLS = {
    "Edit1": (224, 176, 121, 21),
    "Edit2": (224, 248, 121, 21),
    "Button1": (224, 24, 137, 25),
    "Memo1": (24, 24, 121, 145),
    "Memo2": (472, 56, 137, 161),
    "Button2": (224, 72, 153, 25),
}


def wait_for(what, probe, timeout=WAIT):
    """Polls probe() until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def changes_within(probe, before, timeout=WAIT):
    """Whether `probe` gives something other than `before` within the time."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if probe() != before:
            return True
        time.sleep(0.1)
    return False


def steady(what, probe, timeout=WAIT):
    """Polls probe() until it gives the same value twice in a row; returns that."""
    last = [None]

    def same():
        value = probe()
        if value is not None and value == last[0]:
            return (value,)
        last[0] = value
        return None
    return wait_for(what, same, timeout)[0]


class Display:
    """A private Xvfb server, numbered by the server itself, that answers as ours.

    Where other X servers run (another user's, or one in another sandbox that
    shares the abstract socket names), a number Xvfb takes can still reach a
    server that is not ours: the display is asked for its screen first, and a
    server that does not answer so is replaced by one on a number of our own."""

    def __init__(self, size=(1280, 1024)):
        self.size = size
        tried = []
        for attempt in range(5):
            number, self.server = self._start(None if attempt == 0 else str(random.randrange(100, 30000)))
            if number and self._answers(number):
                break
            tried.append(number or "none")
            self._stop()
        else:
            raise AssertionError(f"no X display of our own answers (tried Xvfb on :{', :'.join(tried)})")
        # The program keeps the lab's code in its data folder: one of the display's own.
        self.data = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, DISPLAY=":" + number, XDG_DATA_HOME=self.data.name)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def _start(self, number):
        read_end, write_end = os.pipe()
        where = [":" + number] if number else []
        # What the server says goes into a log of its own, for when a client cannot reach it.
        # Without -noreset the server resets when its last client leaves (the
        # check below is its first) and refuses clients meanwhile: openbox or
        # the program, started then, found no display (1 start in 7).
        self.log = open(SCREENSHOT + ".xvfb.log", "w+")
        server = subprocess.Popen(
            ["Xvfb", *where, "-displayfd", str(write_end), "-screen", "0", f"{self.size[0]}x{self.size[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stderr=self.log)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            return numbers.readline().strip(), server

    def _answers(self, number):
        """True when the display is this Xvfb: it answers, with this screen's size."""
        try:
            said = subprocess.run(["xdpyinfo", "-display", ":" + number], capture_output=True,
                                  timeout=WAIT).stdout.decode()
        except subprocess.TimeoutExpired:
            return False
        return f"dimensions:    {self.size[0]}x{self.size[1]} pixels" in said and self.server.poll() is None

    def _stop(self):
        self.server.terminate()
        try:
            self.server.wait(WAIT)
        except subprocess.TimeoutExpired:
            self.server.kill()
        self.log.close()

    def state(self):
        """Whether the display answers now and what its server said: for a
        client that could not reach it."""
        said = subprocess.run(["xdpyinfo"], capture_output=True, env=self.env, timeout=WAIT)
        self.log.seek(0)
        return (f"{self.env['DISPLAY']} {'answers' if said.returncode == 0 else 'does not answer'} now; "
                f"its server {'runs' if self.server.poll() is None else 'has ended'}, "
                f"and said: {self.log.read()[-1000:]!r}")

    def run(self, *args, data=None):
        result = subprocess.run(args, input=data, capture_output=True, env=self.env,
                                timeout=WAIT, check=True)
        return result.stdout.decode()

    def screenshot(self, path, crop=None):
        """Saves the screen, or `crop` (x, y, width, height) of it, once what it
        shows has stopped changing (windows placed, painted)."""
        where = ["-crop", "{2}x{3}+{0}+{1}".format(*crop), "+repage"] if crop else []
        steady(f"the picture for {os.path.basename(path)} to settle",
               lambda: subprocess.run(["import", "-window", "root", *where, "rgb:-"], capture_output=True,
                                      env=self.env, timeout=WAIT, check=True).stdout)
        self.run("import", "-window", "root", *where, path)

    def close(self):
        self._stop()
        self.data.cleanup()


class App:
    """The program in its window, with the user's means of input."""

    def __init__(self, display, env=None, args=()):
        self.x = display
        self.scale = float(dict(display.env, **(env or {})).get("QT_SCALE_FACTOR", "1"))
        self.log = open(SCREENSHOT + ".log", "w+")
        command = (["wine", LISTLAB] if WINE else [LISTLAB]) + list(args)
        self.process = subprocess.Popen(command, env=dict(display.env, **(env or {})),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        started = time.monotonic()
        self.window = wait_for("the window", self.find_window, timeout=START_WAIT)
        print(f"the window appeared after {time.monotonic() - started:.1f} s")
        wait_for("the window to be mapped", lambda: "IsViewable" in self.x.run(
            "xwininfo", "-id", self.window))
        self.x.run("xdotool", "windowfocus", "--sync", self.window)

    def find_window(self, title="Form1"):
        if self.process.poll() is not None:
            self.log.seek(0)
            raise AssertionError(f"the program ended with {self.process.returncode}: {self.log.read()[-2000:]}"
                                 f" ({self.x.state()})")
        # Wine's windows belong to its server's processes, not to the one started here.
        by_process = [] if WINE else ["--pid", str(self.process.pid)]
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", *by_process, "--name", f"^{title}$"],
                               capture_output=True, env=self.x.env, timeout=WAIT)
        ids = found.stdout.decode().split()
        return ids[-1] if ids else None

    # Input, through the X server.
    def key(self, *keys):
        self.x.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        # xdotool drops a typed "\n": lines are ended with the Return key.
        for i, line in enumerate(text.split("\n")):
            if i:
                self.key("Return")
            if line:
                self.x.run("xdotool", "type", "--delay", "15", line)

    def click_at(self, x, y, button=1):
        self.x.run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", str(button))

    def click(self, control, button=1):
        # The layout's places are in the program's pixels; the screen's are
        # larger by the scale factor.
        left, top, width, height = CONTROLS[control]
        self.click_at(round((left + width / 2) * self.scale), round((top + height / 2) * self.scale), button)

    # The clipboard.
    def set_clipboard(self, text):
        # xclip stays behind to serve the selection: its output is not waited for.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=self.x.env, timeout=WAIT, check=True)

    def clipboard(self, selection="clipboard"):
        return subprocess.run(["xclip", "-selection", selection, "-o"], capture_output=True,
                              env=self.x.env, timeout=WAIT).stdout.decode()

    def paste_into(self, control, text):
        self.set_clipboard(text)
        self.click(control)
        self.key("ctrl+a")
        self.key("ctrl+v")

    def read(self, control):
        """The control's whole text, copied out the way a user would."""
        sentinel = "\u2400nothing copied yet"
        self.set_clipboard(sentinel)
        wait_for("the clipboard to take the sentinel", lambda: self.clipboard() == sentinel)
        self.click(control)
        self.key("ctrl+a")
        self.key("ctrl+c")
        # An empty control copies nothing, and the sentinel stays.
        try:
            return wait_for(f"{control}'s text on the clipboard",
                            lambda: (lambda t: None if t == sentinel else [t])(self.clipboard()),
                            timeout=1.5)[0]
        except AssertionError:
            return ""

    def clear(self, control):
        self.click(control)
        self.key("ctrl+a")
        self.key("Delete")

    def read_until(self, control, expected, timeout=WAIT):
        """Reads the control until it shows `expected` (the program may still be working)."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.read(control)
            if text == expected or time.monotonic() > deadline:
                return text
            time.sleep(0.1)

    def windows(self):
        """The program's visible windows, menus included. Wine's windows
        belong to its server's processes: under Wine they are told by the
        class Wine gives them, the program's file name (the window manager's
        frames have none)."""
        which = ["--class", "^listlab"] if WINE else ["--pid", str(self.process.pid), "--name", ""]
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", *which],
                               capture_output=True, env=self.x.env, timeout=WAIT)
        return set(found.stdout.decode().split())

    def other_window(self):
        """A visible window of the program's other than the main one: the
        diagram. (Found by process, since titles outside Latin-1 reach X
        encoded by the program's locale.)"""
        by_process = [] if WINE else ["--pid", str(self.process.pid)]
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", *by_process, "--name", "."],
                               capture_output=True, env=self.x.env, timeout=WAIT)
        ids = [w for w in found.stdout.decode().split() if w != self.window]
        return ids[-1] if ids else None

    def right_click(self, control):
        left, top, width, height = CONTROLS[control]
        self.x.run("xdotool", "mousemove", "--window", self.window, str(left + width // 2),
                   str(top + height // 2), "click", "3")

    def geometry(self, window=None):
        info = self.x.run("xwininfo", "-id", window or self.window)
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                "Width", "Height"))

    def close(self):
        """Closes the window as a window manager's close button does; returns the exit code."""
        self.x.run(XCLOSE, self.window)
        try:
            return self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            return None

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(WAIT)
        if WINE:
            subprocess.run(["wineserver", "-k"], env=self.x.env, timeout=WAIT)
        self.log.close()


results = []


def check(name, actual, expected):
    ok = actual == expected
    results.append(ok)
    shown = lambda v: repr(v) if len(repr(v)) < 200 else repr(v)[:200] + "..."
    print(("PASS " if ok else "FAIL ") + name + ("" if ok else f": got {shown(actual)}, expected {shown(expected)}"))
    sys.stdout.flush()


def scenario(app):
    check("window frame at 192,152, 696x375 (no window manager: no frame)", app.geometry(), (192, 152, 696, 375))
    check("the window has an icon", "Icon (" in app.x.run("xprop", "-id", app.window, "_NET_WM_ICON"), True)

    # Focus starts in Edit1; Tab walks Edit1, Edit2, Button1, Memo1, Memo2, Button2.
    app.type("X")                      # Edit1
    app.key("Tab"); app.type("b")      # Edit2
    app.key("Tab"); app.key("Tab")     # Button1, then Memo1
    app.type("a\nb\nc")
    app.key("shift+Tab"); app.key("space")   # back to Button1: "создание списка"
    app.key("Tab"); app.key("Tab"); app.key("Tab"); app.key("space")  # Memo1, Memo2, Button2
    app.key("Tab"); app.type("Y")      # round to Edit1
    check("typed lines come back reversed in Memo1", app.read_until("Memo1", "c\nb\na\n"), "c\nb\na\n")
    check("Memo2 shows the list with X after b", app.read_until("Memo2", "c\nb\nX\na\n"), "c\nb\nX\na\n")
    # Tab into an edit selects its text, so the typed Y replaced the X.
    check("focus came round to Edit1", app.read("Edit1"), "Y")
    check("Edit2 got the second control's text", app.read("Edit2"), "b")

    # A click at each control's described position reaches that control.
    for name in ("Edit1", "Edit2", "Memo1", "Memo2"):
        app.click(name)
        app.key("ctrl+a")
        app.type(name.lower())
        check(f"a click reaches {name}", app.read(name), name.lower())

    # Pasted Cyrillic goes through both commands.
    app.paste_into("Memo1", "один\nдва\nтри")
    app.click("Button1")
    check("pasted Cyrillic comes back reversed", app.read_until("Memo1", "три\nдва\nодин\n"), "три\nдва\nодин\n")
    app.paste_into("Edit1", "ёж")
    app.paste_into("Edit2", "два")
    app.clear("Memo2")
    app.click("Button2")
    check("Cyrillic E and E1 find and link", app.read_until("Memo2", "три\nдва\nёж\nодин\n"), "три\nдва\nёж\nодин\n")

    # Return presses the focused button.
    app.paste_into("Memo1", "p\nq")
    app.key("shift+Tab")  # Button1
    app.key("Return")
    check("Return on a focused button presses it", app.read_until("Memo1", "q\np\n"), "q\np\n")

    # Once Memo2 is full, the newest listing starts at its top: its second
    # line, the newest node, is the box's second line.
    app.paste_into("Memo1", "\n".join(f"l{i}" for i in range(1, 13)))
    app.click("Button1")
    app.read_until("Memo1", "\n".join(f"l{i}" for i in range(12, 0, -1)) + "\n")
    app.clear("Memo2")
    app.paste_into("Edit2", "l12")
    for press in (1, 2):
        app.paste_into("Edit1", f"x{press}")
        app.click("Button2")
    left, top, width, height = CONTROLS["Memo2"]

    def second_line():
        # Copies the box's second visible line; selecting within a visible line
        # scrolls nothing, unlike reading the whole text.
        app.click_at(left + 20, top + 19)  # lines are 11 px apart, from 5 px down
        app.key("Home")
        app.key("shift+End")
        app.key("ctrl+c")
        time.sleep(0.1)
        return app.clipboard()

    try:  # the second press may still be running
        wait_for("x2 on the box's second line", lambda: second_line() == "x2", timeout=5)
    except AssertionError:
        pass  # the check below says what it is
    check("Memo2 shows the newest listing from its top", second_line(), "x2")
    check("Memo2 holds both listings", app.read("Memo2"),
          "".join("l12\n" + "".join(f"x{k}\n" for k in range(n, 0, -1)) +
                  "".join(f"l{i}\n" for i in range(11, 0, -1)) for n in (1, 2)))

    for name in ("Memo1", "Memo2", "Edit1"):  # no selection left from reading
        app.click(name)
        app.key("ctrl+End")
    app.x.run("import", "-window", app.window, SCREENSHOT)

    # An edit takes far more than 32767 characters.
    long_text = "x" * 40000
    app.paste_into("Edit2", long_text)
    check("an edit holds 40000 characters", len(app.read("Edit2")), len(long_text))

    # Resizing moves nothing: the controls are still where the layout puts them.
    for size in (("420", "300"), ("1100", "800")):
        app.x.run("xdotool", "windowsize", app.window, *size)
        wait_for("the new size", lambda: app.geometry()[2:] == (int(size[0]), int(size[1])))
        app.click("Memo1")
        app.key("ctrl+a")
        app.type("p\nq")
        app.click("Button1")
        check(f"controls in place at {size[0]}x{size[1]}", app.read_until("Memo1", "q\np\n"), "q\np\n")

    bad_clipboard(app)
    check("closing the window ends the program", app.close(), 0)


def bad_clipboard(app):
    """Lists a student pastes, and a clipboard whose owner never answers."""
    numbers = "".join(f"{i}\n" for i in range(1, 20001))
    app.paste_into("Memo1", numbers)
    check("20,000 numbers a line are pasted whole", app.read_until("Memo1", numbers), numbers)
    names = "".join(f"w{i:06}\n" for i in range(100000))
    app.paste_into("Memo1", names)
    check("100,000 lines without a blank are pasted whole", app.read_until("Memo1", names), names)

    # The program offering the clipboard, or the selection the middle button
    # pastes, stops (kill -STOP): Qt waits for its answer and gives up;
    # nothing is pasted and the program goes on.
    for control, selection in (("Memo1", "clipboard"), ("Edit1", "clipboard"),
                               ("Memo1", "primary"), ("Edit1", "primary")):
        app.paste_into(control, "kept")
        owner = subprocess.Popen(["xclip", "-selection", selection, "-i", "-quiet"], stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=app.x.env)
        owner.stdin.write(b"never comes")
        owner.stdin.close()
        try:
            wait_for(f"the silent owner to take the {selection} selection",
                     lambda: app.clipboard(selection) == "never comes")
            owner.send_signal(signal.SIGSTOP)
            if selection == "clipboard":
                app.click(control)
                app.key("ctrl+v")
            else:
                app.click(control, button=2)
            # Qt asks the owner at most a few times, 5 s each.
            check(f"{control}, {selection}: a paste from an owner that never answers pastes nothing",
                  app.read_until(control, "kept", timeout=40), "kept")
            check(f"{control}, {selection}: the program goes on after it", app.process.poll(), None)
        finally:
            owner.kill()
            owner.wait(WAIT)
    # And one that answers: the middle button pastes the selection where it
    # is pressed, past the end of the text.
    for control in ("Memo1", "Edit1"):
        app.paste_into(control, "kept")
        subprocess.run(["xclip", "-selection", "primary", "-i"], input=b" and selected", env=app.x.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT, check=True)
        wait_for("the selection to be taken", lambda: app.clipboard("primary") == " and selected")
        app.click(control, button=2)
        check(f"{control}: the middle button pastes the selection",
              app.read_until(control, "kept and selected"), "kept and selected")


def frame_extents(app, window=None):
    """(left, right, top, bottom) of the window manager's frame, once it has framed the window."""
    said = app.x.run("xprop", "-id", window or app.window, "_NET_FRAME_EXTENTS")
    if "=" not in said:
        return None
    return tuple(int(v) for v in said.split("=")[1].split(","))


def framed_scenario(app):
    # Under a window manager the outer size, frame included, is the layout's.
    left, right, top, bottom = wait_for("the window manager's frame", lambda: frame_extents(app))
    def outer():
        x, y, width, height = app.geometry()
        return (x - left, y - top, width + left + right, height + top + bottom)
    try:  # the program fits its size once it knows the frame
        wait_for("the outer size", lambda: outer()[2:] == (696, 375))
    except AssertionError:
        pass  # the check below says what it is
    check("framed window: frame at 192,152, outer size 696x375", outer(), (192, 152, 696, 375))
    diagram_scenario(app, left, right, top, bottom)
    check("framed window: closing ends the program", app.close(), 0)


def diagram_scenario(app, left, right, top, bottom):
    """Opens the diagram both ways, beside the main window, and takes its picture."""
    app.click("Memo1")
    app.type("a\nb\nc")
    app.click("Button1")
    app.click("Edit1")
    app.type("x")
    app.click("Edit2")
    app.type("b")
    app.click("Button2")
    app.read_until("Memo2", "c\nb\nx\na\n")
    app.click("Memo2")
    app.key("ctrl+End")  # no selection left from reading

    def framed(window):
        x, y, width, height = app.geometry(window)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def overlap(a, b):
        return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]

    app.click("Edit2")
    app.key("F2")
    diagram = wait_for("the diagram window after F2", app.other_window)
    wait_for("the diagram to be mapped", lambda: "IsViewable" in app.x.run("xwininfo", "-id", diagram))
    diagram_frame = steady("the window manager to place the diagram", lambda: framed(diagram))
    main_frame = framed(app.window)
    check("F2 opens the diagram beside the main window, not over it",
          overlap(main_frame, diagram_frame), False)
    x = min(main_frame[0], diagram_frame[0])
    y = min(main_frame[1], diagram_frame[1])
    width = max(main_frame[0] + main_frame[2], diagram_frame[0] + diagram_frame[2]) - x
    height = max(main_frame[1] + main_frame[3], diagram_frame[1] + diagram_frame[3]) - y
    app.x.screenshot(DIAGRAM_SCREENSHOT, (x, y, width, height))

    app.x.run(XCLOSE, diagram)
    wait_for("the diagram to close", lambda: not app.other_window())
    check("closing the diagram leaves the main window open", app.process.poll(), None)
    # The context menu's last entry: Up from no entry chooses the last one.
    shown = app.windows()
    app.right_click("Memo1")
    wait_for("the context menu", lambda: app.windows() - shown)
    app.x.screenshot(MENU_SCREENSHOT, (200, 150, 400, 320))
    app.key("Up")
    app.key("Return")
    diagram = wait_for("the diagram after the context menu", app.other_window)
    check("the memo's context menu opens the diagram", bool(diagram), True)

    # A press is recorded; step through it with the keys.
    def step_to(k, picture):
        app.x.run("xdotool", "windowactivate", "--sync", diagram)
        height = steady("the diagram's size", lambda: app.geometry(diagram))[3]
        # The diagram's empty lower left takes the focus.
        app.x.run("xdotool", "mousemove", "--window", diagram, "20", str(height - 80), "click", "1")
        app.key("Tab")   # from the diagram to the step bar's slider
        app.key("Home")  # before the first step
        for _ in range(k):
            app.key("Right")
        check("stepping through the replay leaves the program running", app.process.poll(), None)
        app.x.screenshot(picture, framed(diagram))

    # The transformation: probe compared at c, moved on, compared at b.
    app.x.run("xdotool", "windowactivate", "--sync", app.window)
    app.click("Button2")
    app.read_until("Memo2", "c\nb\nx\na\nc\nb\nx\nx\na\n")
    step_to(9, REPLAY_SCREENSHOT)
    # The creation: the old list of five nodes let go of (two stores, three
    # steps a node, cursor = nullptr), lineNo set; c's node made and made the
    # list's first, lineNo set, b's node made and linked to head's node.
    app.x.run("xdotool", "windowactivate", "--sync", app.window)
    app.click("Button1")
    app.read_until("Memo1", "a\nb\nc\n")
    step_to(25, CREATE_REPLAY_SCREENSHOT)
    # The first node of the old list, freed: cursor still holds it.
    step_to(5, FREE_REPLAY_SCREENSHOT)


def scaled_scenario(app):
    # At twice the size the window does not fit a 1280x1024 screen: it starts
    # at the screen's corner, cut to it.
    left, right, top, bottom = wait_for("the window manager's frame", lambda: frame_extents(app))

    def on_screen():
        x, y, width, height = app.geometry()
        return x - left >= 0 and y - top >= 0 and x + width + right <= 1280 and y + height + bottom <= 1024

    try:
        wait_for("the window to move onto the screen", on_screen)
    except AssertionError:
        print(f"the window's client area: {app.geometry()}, frame {(left, right, top, bottom)}")
    check("at scale 2 the framed window stays on the 1280x1024 screen", on_screen(), True)
    check("scale 2: closing ends the program", app.close(), 0)


def diagram_on_screen(picture, with_code=False):
    """A scenario for a screen of its own: the diagram, opened by F2 after a
    press of «создание списка», has its frame on the screen; its picture, with
    the main window's, is the whole screen's; `with_code`, and the code is in
    sight (code_in_sight)."""
    def body(app):
        width, height = app.x.size
        app.key("Tab"); app.key("Tab"); app.key("Tab")  # Edit1 to Memo1
        app.type("a\nb\nc")
        app.key("shift+Tab"); app.key("space")  # Button1: «создание списка»
        check(f"{width}x{height}: the list is made", app.read_until("Memo1", "c\nb\na\n"), "c\nb\na\n")
        app.key("F2")
        diagram = wait_for("the diagram window after F2", app.other_window)
        wait_for("the diagram to be mapped", lambda: "IsViewable" in app.x.run("xwininfo", "-id", diagram))
        left, right, top, bottom = wait_for("the diagram's frame", lambda: frame_extents(app, diagram))

        def frame(window, extents):
            x, y, w, h = app.geometry(window)
            return (x - extents[0], y - extents[2], w + extents[0] + extents[1], h + extents[2] + extents[3])

        def on_screen():
            x, y, w, h = frame(diagram, (left, right, top, bottom))
            return x >= 0 and y >= 0 and x + w <= width and y + h <= height
        try:  # the window manager places it a moment after it maps, and the program keeps it on the screen
            wait_for("the diagram on the screen", on_screen)
        except AssertionError:
            pass  # the check below says what it is
        print(f"{width}x{height}: main window's frame {frame(app.window, frame_extents(app))}, "
              f"the diagram's {frame(diagram, (left, right, top, bottom))}")
        check(f"{width}x{height}: the diagram's frame lies on the screen", on_screen(), True)
        app.x.screenshot(picture)
        if with_code:
            code_in_sight(app, diagram, picture)
        check(f"{width}x{height}: closing ends the program", app.close(), 0)
    return body


def linking_on_small_screen(app):
    """On 1366x768, the step that links the new node in, on a list that runs
    down the narrow diagram a node a row: the new node beside cursor's."""
    app.click("Edit1"); app.type("x")
    app.click("Edit2"); app.type("f")
    app.click("Memo1"); app.type("a\nb\nc\nd\ne\nf\ng\nh")
    app.click("Button1")
    app.read_until("Memo1", "h\ng\nf\ne\nd\nc\nb\na\n")
    app.click("Button2")
    check("1366x768: the node is linked in after f", app.read_until("Memo2", "h\ng\nf\nx\ne\nd\nc\nb\na\n"),
          "h\ng\nf\nx\ne\nd\nc\nb\na\n")
    app.key("F2")
    diagram = wait_for("the diagram window after F2", app.other_window)
    wait_for("the diagram to be mapped", lambda: "IsViewable" in app.x.run("xwininfo", "-id", diagram))
    steady("the diagram's place and size", lambda: app.geometry(diagram))
    app.x.run("xdotool", "windowactivate", "--sync", diagram)
    # The drawing's left margin takes the focus; Tab goes on to the step bar's slider.
    app.x.run("xdotool", "mousemove", "--window", diagram, "4", "120", "click", "1")
    app.key("Tab")
    app.key("Home")
    # Five steps setting up, three a node passed (h, g), f found, searching
    # set, the node made: then `newNode->next = cursor->next;`.
    for _ in range(5 + 3 * 2 + 4):
        app.key("Right")
    check("1366x768: stepping to the link leaves the program running", app.process.poll(), None)
    app.x.screenshot(LINK_REPLAY_SCREENSHOT)
    check("1366x768: closing ends the program", app.close(), 0)


def statement_mark(r, g, b):
    """The code's highlight of the step's statement: amber, on a light desktop."""
    return r > 230 and 200 <= g <= 235 and 100 <= b <= 160


def code_in_sight(app, diagram, picture):
    """On a screen too narrow for the code beside the diagram, the code is
    under it: the step's statement is highlighted in sight as the diagram
    opens, and still when zoomed in three times over (Ctrl++ five times),
    the window grown as far as the screen lets it."""
    area = steady("the diagram's place and size", lambda: app.geometry(diagram))
    width, height, data = pixels(app, area)
    marked = sum(statement_mark(*data[i:i + 3]) for i in range(0, len(data), 3))
    print(f"1366x768: the diagram at {area}, {marked} pixels of the statement's highlight")
    check("1366x768: the code is in sight, its statement highlighted", marked > 500, True)
    app.x.run("xdotool", "windowactivate", "--sync", diagram)
    for _ in range(5):
        app.key("ctrl+equal")
    grown = steady("the zoomed diagram's place and size", lambda: app.geometry(diagram))
    x, y, w, h = grown
    check("1366x768: zoomed in, the window grows", w * h > area[2] * area[3], True)
    check("1366x768: zoomed in, the window stays on the screen", x >= 0 and y >= 0 and x + w <= 1366 and y + h <= 768, True)
    width, height, data = pixels(app, grown)
    zoomed = sum(statement_mark(*data[i:i + 3]) for i in range(0, len(data), 3))
    check("1366x768: zoomed in, the statement's highlight is larger", zoomed > 2 * marked, True)
    app.x.screenshot(picture.replace(".png", "-zoomed.png"))


def window_manager_on(display):
    """Starts openbox on `display` and waits until it manages it; returns its process."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=display.env,
                               stdout=subprocess.DEVNULL, stderr=display.log)
    # On a loaded machine openbox has taken over 15 s to start.
    try:
        wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in display.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), timeout=60)
    except AssertionError as error:
        raise AssertionError(f"{error} (openbox {'runs' if manager.poll() is None else f'has ended with {manager.returncode}'}; "
                             f"{display.state()})") from None
    return manager


def end_all(app, manager, display):
    """Ends what a scenario started, the program first."""
    if app:
        app.end()
    if manager:
        manager.terminate()
        manager.wait(WAIT)
    display.close()


def run(name, body, window_manager=False, env=None, screen=(1280, 1024), args=()):
    display = Display(screen)
    manager = app = None
    try:
        if window_manager:
            manager = window_manager_on(display)
        app = App(display, env, args)
        body(app)
    except Exception as error:  # a failed wait or command is a failed test, not a crash
        results.append(False)
        print(f"FAIL {name} stopped: {error}")
    finally:
        end_all(app, manager, display)


def wine_scenario(app):
    """The Windows program under Wine, framed by a window manager: its place and
    size, both commands driven by keys, the boxes read back, and its picture."""
    left, right, top, bottom = wait_for("the window manager's frame", lambda: frame_extents(app))
    x, y, width, height = app.geometry()
    frame = (x - left, y - top, width + left + right, height + top + bottom)
    # The program places its frame as Windows reports it; Wine reports the
    # frame of its own Windows theme while openbox draws one of another size,
    # 1 to 3 px apart (seen: 191,155 698x377). The exact place and size are
    # checked by tst_window in the Windows build; here, within Wine's difference.
    print(f"Windows program: frame under Wine and openbox {frame}")
    check("Windows program: frame at 192,152, outer size 696x375, within Wine's 4 px",
          all(abs(a - b) <= 4 for a, b in zip(frame, (192, 152, 696, 375))), True)
    app.x.run("xdotool", "windowactivate", "--sync", app.window)
    # Focus starts in Edit1; Tab walks Edit1, Edit2, Button1, Memo1, Memo2, Button2.
    app.type("X")
    app.key("Tab"); app.type("b")
    app.key("Tab"); app.key("Tab")
    app.type("a\nb\nc")
    app.key("shift+Tab"); app.key("space")
    app.key("Tab"); app.key("Tab"); app.key("Tab"); app.key("space")
    check("Windows program: lines come back reversed in Memo1", app.read_until("Memo1", "c\nb\na\n"), "c\nb\na\n")
    check("Windows program: Memo2 shows the list with X after b", app.read_until("Memo2", "c\nb\nX\na\n"),
          "c\nb\nX\na\n")
    app.paste_into("Memo1", "один\nдва\nтри")
    app.click("Button1")
    check("Windows program: Cyrillic comes back reversed", app.read_until("Memo1", "три\nдва\nодин\n"),
          "три\nдва\nодин\n")
    for name in ("Memo1", "Memo2", "Edit1"):  # no selection left from reading
        app.click(name)
        app.key("ctrl+End")
    app.x.screenshot(SCREENSHOT, (x - left, y - top, width + left + right, height + top + bottom))
    shown = app.windows()
    app.key("F2")
    diagram = wait_for("the diagram window after F2", lambda: first(app.windows() - shown))
    check("Windows program: F2 opens the diagram", bool(diagram), True)
    wine_replay(app, diagram)


def lab_output(app, lab):
    """The lab's output, copied out as a user would. It is in the lab's lower
    part, above the step's line and the status line (some 50 px in all; the
    line over the output is a label, which a click gives no keys); the lab is
    raised over the diagram a run opens."""
    width, height = app.geometry(lab)[2:]
    sentinel = "\u2400nothing copied yet"
    app.set_clipboard(sentinel)
    wait_for("the clipboard to take the sentinel", lambda: app.clipboard() == sentinel)
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    app.x.run("xdotool", "mousemove", "--window", lab, str(width // 4), str(height - 80), "click", "1")
    app.key("ctrl+a")
    app.key("ctrl+c")
    try:
        return wait_for("the output on the clipboard",
                        lambda: (lambda t: None if t == sentinel else [t])(app.clipboard()), timeout=1.5)[0]
    except AssertionError:
        return ""


def lab_window(app, opened):
    """The lab window, once it is mapped, active."""
    lab = wait_for(f"the lab window {opened}", app.other_window)
    wait_for("the lab to be mapped", lambda: "IsViewable" in app.x.run("xwininfo", "-id", lab))
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    return lab


def lab_scenario(app):
    """F4 opens the lab on the program's own code; F5 runs it on a copy of the
    list, which the main window keeps as it was; an error is marked, not run."""
    app.click("Memo1")
    app.type("a\nb\nc")
    app.click("Button1")
    app.click("Edit1")
    app.type("x")
    app.click("Edit2")
    app.type("b")
    app.key("F4")
    lab = lab_window(app, "after F4")
    app.key("F5")
    width, height = steady("the lab's size", lambda: app.geometry(lab))[2:]

    def output():
        return lab_output(app, lab)

    said = wait_for("the run's output", lambda: (lambda t: [t] if "→" in t else None)(output()))[0]
    check("F5 runs the program's own Button2Click on a copy of the list", "«c» → «b» → «x» → «a»" in said, True)
    check("the code is kept in the program's data folder",
          os.path.isfile(os.path.join(app.x.data.name, "listlab", "lab.cpp")), True)
    # A click away from the last (no double click) leaves no selection from reading in the picture.
    app.x.run("xdotool", "mousemove", "--window", lab, str(3 * width // 4), str(height - 120), "click", "1")
    app.x.screenshot(LAB_SCREENSHOT, app.geometry(lab))
    app.x.run("xdotool", "windowactivate", "--sync", app.window)
    check("the main window's boxes stay as they were", (app.read("Memo1"), app.read("Memo2")), ("c\nb\na\n", ""))
    # An error: marked, listed, and nothing run.
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    app.x.run("xdotool", "mousemove", "--window", lab, str(width // 2), "150", "click", "1")
    app.key("ctrl+End")
    app.type("\nint f() { return hed; }")
    app.key("F5")
    check("a compile error runs nothing", wait_for("the output to clear", lambda: [output()] if not output() else None)[0], "")
    app.x.screenshot(LAB_ERROR_SCREENSHOT, app.geometry(lab))

    # A student's own insert-before, from the Examples menu (its third entry),
    # replayed to the step that links the new node in before «b».
    app.key("alt+x")
    app.key("Down")
    app.key("Down")
    app.key("Return")
    app.key("F5")
    wait_for("the example's output", lambda: (lambda t: [t] if "«c» → «x» → «b» → «a»" in t else None)(lab_output(app, lab)))
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    app.x.run("xdotool", "mousemove", "--window", lab, str(3 * width // 4), str(height - 120), "click", "1")
    app.key("F5")
    check("a run's diagram opens without taking the keyboard", app.x.run("xdotool", "getactivewindow").strip(),
          str(int(lab)))
    # Alt+S: the diagram's step bar takes the keys, and steps the run there.
    app.key("alt+s")
    wait_for("the diagram to take the keyboard",
             lambda: app.x.run("xdotool", "getactivewindow").strip() != str(int(lab)) or None)
    app.key("Home")
    for _ in range(24):  # step 24 links the new node in: prev->next = q
        app.key("Right")
    app.x.screenshot(LAB_REPLAY_SCREENSHOT)
    # A null pointer followed: the run stops at its line, and says so.
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    app.x.run("xdotool", "mousemove", "--window", lab, str(width // 2), "150", "click", "1")
    app.key("ctrl+a")
    app.type("void TForm1::Button2Click(TObject *Sender)\n{\nzveno *p = head;\nwhile (p->value != \"zz\")\n"
             "p = p->next;\n}")
    app.key("F5")
    said = wait_for("the fault said", lambda: (lambda t: [t] if "line 4" in t else None)(lab_output(app, lab)))[0]
    check("a null pointer followed stops the run at its line", "Stopped at line 4" in said, True)
    app.x.run("xdotool", "mousemove", "--window", lab, str(3 * width // 4), str(height - 120), "click", "1")
    app.x.screenshot(LAB_FAULT_SCREENSHOT)
    check("the lab leaves the program running", app.process.poll(), None)


def lab_on_dark_desktop(app):
    """On a dark desktop, the lab's code and the diagram's replay of a run are
    dark too: the editor's own colours (its margin, the current line, the
    step's mark) follow the palette."""
    app.click("Memo1")
    app.type("a\nb\nc")
    app.click("Button1")
    app.key("F4")
    lab = lab_window(app, "after F4")
    app.key("F5")
    wait_for("the run's output", lambda: (lambda t: [t] if "→" in t else None)(lab_output(app, lab)))
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    width, height = app.geometry(lab)[2:]
    # A click away from the output's last line leaves nothing selected in the picture.
    app.x.run("xdotool", "mousemove", "--window", lab, str(3 * width // 4), str(height - 120), "click", "1")
    app.key("alt+s")
    wait_for("the diagram to take the keyboard",
             lambda: app.x.run("xdotool", "getactivewindow").strip() != str(int(lab)) or None)
    app.key("Home")
    for _ in range(12):
        app.key("Right")
    x, y, width, height = app.geometry(lab)
    # The editor: the lab's upper part, under its menu and tool bars.
    image = pixels(app, (x, y + 80, width, height // 3))
    w, h, data = image
    light = sum(1 for i in range(0, len(data), 3) if sum(data[i:i + 3]) > 3 * 200)
    print(f"dark desktop: {light} of {w * h} of the lab editor's pixels are light")
    check("dark desktop: the lab's editor is dark, its margin and marks too", light < w * h // 20, True)
    app.x.screenshot(LAB_DARK_SCREENSHOT)
    check("dark desktop: the lab leaves the program running", app.process.poll(), None)


# A student's insertion with one mistake: it goes on past the first node
# equal to E, and inserts before the last one.
BEFORE_THE_LAST = """void TForm1::Button2Click(TObject *Sender)
{
    E = Edit2->Text();
    E1 = Edit1->Text();
    zveno *prev = nullptr;
    zveno *found = nullptr;
    zveno *beforeFound = nullptr;
    for (zveno *p = head; p != nullptr; p = p->next) {
        if (p->value == E) {
            found = p;
            beforeFound = prev;
        }
        prev = p;
    }
    if (found != nullptr) {
        zveno *q = new zveno{E1, found};
        if (beforeFound == nullptr)
            head = q;
        else
            beforeFound->next = q;
    }
    for (zveno *r = head; r != nullptr; r = r->next)
        Memo2->Lines.Add(r->value);
}
"""


def task_checked(app, lab, passed):
    """F6, and what the check said at its end, copied from the output. The
    check runs off the window's thread; F6 again, the code unchanged, goes to
    its results, at the first that failed."""
    app.key("F6")
    summary = wait_for("the check's end", lambda: (lambda t: [t] if "tests passed" in t else None)(lab_output(app, lab)))[0]
    print(f"task: the check says {summary!r}")
    check(f"F6 says {passed} of the task's tests passed", summary.startswith(f"{passed} of 7 tests passed"), True)
    app.key("F6")


def task_from_command_line(app):
    """A task file given on the command line opens the lab on it; F6 checks the
    code on every test and lists each; Return on a failed one replays its run
    in the diagram, with the list the task expects said in the output."""
    lab = lab_window(app, "opened on the task")
    task_checked(app, lab, 2)
    app.key("Return")
    said = wait_for("the test's run", lambda: (lambda t: [t] if "expects" in t else None)(lab_output(app, lab)))[0]
    print(f"task: the replayed test says {said[:400]!r}")
    check("F6 checks the start code; Return replays the first test that failed, with the list the task expects",
          "The list the task expects: «x» → «b» → «a» → «c»" in said
          and "✗ E at the head: at the head, «x» was expected, got «b»" in said, True)
    # A solution pasted into the code that fails one test, which is replayed.
    width, height = app.geometry(lab)[2:]
    app.set_clipboard(BEFORE_THE_LAST)
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    app.x.run("xdotool", "mousemove", "--window", lab, str(width // 2), str(height // 2), "click", "1")
    app.key("ctrl+a")
    app.key("ctrl+v")
    task_checked(app, lab, 6)
    app.key("Return")
    said = wait_for("the test's run", lambda: (lambda t: [t] if "expects" in t else None)(lab_output(app, lab)))[0]
    check("the one test failed is replayed, with its reason",
          "The list the task expects: «a» → «x» → «b» → «c» → «b»" in said
          and "✗ E in several nodes: after «a», «x» was expected, got «b»" in said, True)
    app.x.run("xdotool", "mousemove", "--window", lab, str(3 * width // 4), str(height - 120), "click", "1")
    app.x.screenshot(LAB_TASK_SCREENSHOT)
    check("the task leaves the program running", app.process.poll(), None)


def first(windows):
    return sorted(windows)[0] if windows else None


def pixels(app, crop):
    """(width, height, RGB bytes) of a part of the screen, once it has settled."""
    grab = lambda: subprocess.run(["import", "-window", "root", "-crop", "{2}x{3}+{0}+{1}".format(*crop), "+repage",
                                   "-depth", "8", "rgb:-"], capture_output=True, env=app.x.env, timeout=WAIT, check=True).stdout
    return crop[2], crop[3], steady("the picture to settle", grab)


def tag_ink(image, is_fill):
    """The leftmost tag of a fill (the diagram's, not the variables' beside
    it): its body's height, and the tops of its text's ink in the text's
    first, middle and last quarters, in pixels from the tag's top."""
    width, height, data = image
    at = lambda x, y: data[3 * (y * width + x):3 * (y * width + x) + 3]
    fill = {(x, y) for y in range(height) for x in range(width) if is_fill(*at(x, y))}
    tags = []
    while fill:
        part, todo = set(), [fill.pop()]
        while todo:
            x, y = todo.pop()
            part.add((x, y))
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if near in fill:
                    fill.remove(near)
                    todo.append(near)
        if len(part) >= 50:
            tags.append(part)
    if not tags:
        return None
    tag = min(tags, key=lambda part: min(x for x, _ in part))
    # The tag's body: the rows the fill spans at least half across (not its
    # pointer); its text: light pixels with the fill either side in the row.
    rows = {}
    for x, y in tag:
        rows.setdefault(y, []).append(x)
    widest = max(max(xs) - min(xs) + 1 for xs in rows.values())
    body = sorted(y for y in rows if max(rows[y]) - min(rows[y]) + 1 >= widest / 2)
    ink = [(x, y) for y in body for x in range(min(rows[y]), max(rows[y]) + 1)
           if (x, y) not in tag and min(at(x, y)) > 170]
    if not ink:
        return None
    left, right = min(x for x, _ in ink), max(x for x, _ in ink)
    quarter = (right - left + 1) / 4
    top = lambda first, last: min((y for x, y in ink if first <= (x - left) / quarter < last), default=None)
    return {"height": body[-1] - body[0] + 1, "first": top(0, 1) - body[0], "middle": top(1, 3) - body[0],
            "last": top(3, 4) - body[0]}


def ascenders_whole(ink):
    """head's h and d rise above its e and a, as they do in every face; cut
    at their tops, the four letters end at one line."""
    return bool(ink) and max(ink["first"], ink["last"]) <= ink["middle"] - 2


def head_tag(r, g, b):
    """The dark green of head's tag (the list's lighter greens are not it)."""
    return g > r + 40 and g > b + 40 and r < 120


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def wine_replay(app, diagram):
    """What a student does in the diagram of the Windows program: steps
    through the replay by keys, answers a predict question, opens and closes
    the help, zooms in, saves a PNG and a PDF; and the tags' small letters
    are whole."""
    wait_for("the diagram to be mapped", lambda: "IsViewable" in app.x.run("xwininfo", "-id", diagram))
    app.x.run("xdotool", "windowactivate", "--sync", diagram)
    area = steady("the diagram's place and size", lambda: app.geometry(diagram))
    # The diagram's empty lower left takes the focus; Tab goes on to the slider.
    app.x.run("xdotool", "mousemove", "--window", diagram, "20", str(area[3] - 80), "click", "1")
    app.key("Tab")
    app.key("Home")
    before = pixels(app, area)
    for _ in range(3):
        app.key("Right")
    check("Windows program: Right steps through the replay", pixels(app, area) != before, True)

    # Predict: P; the press's first step, `newNode = nullptr`
    # in emptying the old list, is asked rather than shown, and N answers
    # null. A picture saved now carries the step and the verdict.
    app.key("p")
    app.key("Home")
    app.key("Right")
    app.key("n")
    check("Windows program: the replay leaves the program running", app.process.poll(), None)
    saved = wine_save(app, diagram)
    # The dialog closed, the keys reach the diagram again without a click:
    # the X focus comes back to it, and Right steps the replay.
    focused = lambda: subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, env=app.x.env,
                                     timeout=WAIT).stdout.decode().strip()
    try:
        wait_for("the X focus back on the diagram", lambda: focused() == str(int(diagram)))
    except AssertionError:
        pass
    check("Windows program: after the save dialog, the diagram has the X focus", focused(), str(int(diagram)))
    before = pixels(app, area)
    app.key("Right")
    check("Windows program: after the save dialog, Right steps the replay",
          changes_within(lambda: pixels(app, area), before), True)
    if saved:
        text = subprocess.run(["pdftotext", saved, "-"], capture_output=True, timeout=WAIT).stdout.decode()
        said = "".join(text.split())
        print(f"Windows program: the saved PDF says {' '.join(text.split())[:400]!r}")
        check("Windows program: a predict question answered by N, and the PDF says so",
              "Step1of" in said and ":Right:newNodepointstonull.newNode=null." in said
              or "Шаг1из" in said and ":Верно:newNodeуказываетнаnull.newNode=null." in said, True)
        # Words whole, as a search finds them: letters spaced by rounded
        # advances come apart ("h ead", "nul l").
        words = set(re.findall(r"\w+", text))
        check("Windows program: the PDF's words are whole (head, null, the step)",
              {"head", "null"} <= words and bool(re.search(r"\b(Step 1 of|Шаг 1 из)\b", text)), True)

    # The whole list at the last step: head's tag, small, whole; then twice
    # zoomed in. Letters cut at their tops lose the ascenders of h and d.
    app.x.run("xdotool", "windowactivate", "--sync", diagram)
    app.x.run("xdotool", "mousemove", "--window", diagram, "20", str(area[3] - 80), "click", "1")
    app.key("Tab")
    app.key("End")
    small = tag_ink(pixels(app, area), head_tag)
    app.x.screenshot(DIAGRAM_SCREENSHOT, area)
    app.key("ctrl+equal")
    app.key("ctrl+equal")
    # Zoomed in, the window grows as far as the screen lets it.
    large = tag_ink(pixels(app, steady("the zoomed diagram's place and size", lambda: app.geometry(diagram))), head_tag)
    print(f"Windows program: head's tag and its letters' tops, small {small}, zoomed in twice {large}")
    check("Windows program: zoomed in, head's tag is taller", bool(small and large and large["height"] > small["height"]),
          True)
    check("Windows program: the small tags' letters are whole (h and d rise above e and a)", ascenders_whole(small),
          True)
    check("Windows program: zoomed in, the tags' letters are whole", ascenders_whole(large), True)

    # F1: the help opens, and closes as a window does.
    shown = app.windows()
    app.key("F1")
    help_window = wait_for("the help after F1", lambda: first(app.windows() - shown))
    app.x.run(XCLOSE, help_window)
    wait_for("the help to close", lambda: help_window not in app.windows())
    check("Windows program: F1 opens the help and it closes", app.process.poll(), None)

    # F4: the lab on the program's own Button2Click; F5 runs it on a copy of
    # the list (три, два, один; E = b is in none of them).
    shown = app.windows()
    app.x.run("xdotool", "windowactivate", "--sync", app.window)
    app.key("F4")
    lab = wait_for("the lab after F4", lambda: first(app.windows() - shown))
    wait_for("the lab to be mapped", lambda: "IsViewable" in app.x.run("xwininfo", "-id", lab))
    app.x.run("xdotool", "windowactivate", "--sync", lab)
    app.key("F5")
    said = wait_for("the lab's output", lambda: (lambda t: [t] if "→" in t else None)(lab_output(app, lab)))[0]
    check("Windows program: F5 in the lab runs Button2Click on a copy of the list", "«три» → «два» → «один»" in said,
          True)
    app.x.screenshot(WINDOWS_LAB_SCREENSHOT, app.geometry(lab))
    # The run's steps in the diagram, which Home steps back to the start. (Reached
    # as the press's replay was: Wine here passes xdotool's Alt+letter to no
    # program, menus' mnemonics included.)
    diagram = first({w for w in app.windows() if int(w) not in (int(app.window), int(lab))}) or diagram
    app.x.run("xdotool", "windowactivate", "--sync", diagram)
    area = app.geometry(diagram)
    app.x.run("xdotool", "mousemove", "--window", diagram, "20", str(area[3] - 80), "click", "1")
    app.key("Tab")
    last = pixels(app, area)
    app.key("Home")
    check("Windows program: the lab run's replay steps in the diagram", pixels(app, area) != last, True)

    check("Windows program: closing the diagram and the window ends the program", app.close(), 0)


def wine_save(app, diagram):
    """Saves the diagram as a PNG and as a PDF through Wine's save dialog (a
    name typed with its folder, Return) and checks the files; returns the
    PDF's path when it was written."""
    folder = os.path.dirname(os.path.abspath(SCREENSHOT))
    written = None
    for name in ("wine-saved.png", "wine-saved.pdf"):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            os.remove(path)
        app.x.run("xdotool", "windowactivate", "--sync", diagram)
        shown = app.windows()
        app.key("ctrl+s")
        dialog = wait_for("the save dialog", lambda: first(app.windows() - shown))
        app.x.run("xdotool", "windowactivate", "--sync", dialog)
        if name.endswith(".pdf"):
            # The type as a user chooses it: the list after the name, PDF
            # its last entry. (Wine's dialog adds the chosen type's extension
            # to a name typed with another: "x.pdf" as a PNG is "x.pdf.png".)
            app.key("Tab")
            app.key("End")
            app.key("shift+Tab")
        # The name field has the focus; its edit control takes no Ctrl+A.
        app.key("End")
        app.key("shift+Home")
        app.x.run("xdotool", "type", "--delay", "15", "Z:" + path.replace("/", "\\"))
        app.key("Return")
        wait_for(f"{name} to be written", lambda: os.path.exists(path) and os.path.getsize(path) > 0)
        wait_for("the save dialog to close", lambda: dialog not in app.windows())
        steady(f"{name} to be whole", lambda: os.path.getsize(path))
        if name.endswith(".png"):
            size = png_size(path)
            print(f"Windows program: saved {name}, {os.path.getsize(path)} bytes, {size}")
            check("Windows program: a PNG is saved, with its picture", bool(size and size[0] > 100 and size[1] > 50),
                  True)
        else:
            with open(path, "rb") as file:
                pdf = file.read()
            print(f"Windows program: saved {name}, {len(pdf)} bytes")
            check("Windows program: a PDF is saved, with a page", pdf.startswith(b"%PDF") and b"/Type /Page" in pdf,
                  True)
            written = path
    return written


def main():
    started = time.monotonic()
    if WINE:
        run("Windows program", wine_scenario, window_manager=True)
        run("a task under Wine", task_from_command_line, window_manager=True, screen=(1366, 768), args=[TASK_FILE])
        passed = sum(results)
        print(f"{passed} passed, {len(results) - passed} failed")
        return 0 if results and all(results) else 1
    run("scenario", scenario)
    russian = {"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8", "LANGUAGE": "ru"}
    run("framed scenario", framed_scenario, window_manager=True, env=russian)
    run("scaled scenario", scaled_scenario, window_manager=True, env={"QT_SCALE_FACTOR": "2"})
    run("diagram on 1366x768", diagram_on_screen(SMALL_SCREEN_SCREENSHOT, with_code=True), window_manager=True,
        screen=(1366, 768))
    run("linking on 1366x768", linking_on_small_screen, window_manager=True, screen=(1366, 768))
    run("diagram on 1920x1080 at scale 1.5", diagram_on_screen(SCALED_SCREEN_SCREENSHOT), window_manager=True,
        env={"QT_SCALE_FACTOR": "1.5"}, screen=(1920, 1080))
    # A dark desktop: GTK's dark theme, which Qt's GTK platform theme turns into its palette.
    run("diagram on a dark desktop", diagram_on_screen(DARK_SCREENSHOT), window_manager=True,
        env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}, screen=(1366, 768))
    run("lab on 1366x768", lab_scenario, window_manager=True, screen=(1366, 768))
    run("a task from the command line", task_from_command_line, window_manager=True, screen=(1366, 768),
        args=[TASK_FILE])
    run("lab on a dark desktop", lab_on_dark_desktop, window_manager=True,
        env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}, screen=(1366, 768))
    passed = sum(results)
    print(f"real-window tier took {time.monotonic() - started:.1f} s")
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if results and all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
