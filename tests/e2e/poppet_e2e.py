"""Playthroughs of the real game in a real window: a private Xvfb, the real binary, real X input (xdotool),
and the game's UI probe (--probe) to know where things are. Standard library only.

    from poppet_e2e import Journey

    with Journey("first_start") as j:
        j.start()
        with j.step("accept the policy"):
            j.tap(text="I AGREE")
            j.wait_for(screen="Showroom", top=True)
        j.restart()
        ...

See tests/e2e/README.md for the whole API. Coordinates are window points (what the probe reports and what
xdotool's --window mousemove takes): top-left origin, y down.
"""
import argparse
import contextlib
import ctypes
import ctypes.util
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_BINARY = os.path.join(ROOT, "build", "dev", "poppet")

# Generous: on a 2-core machine Mesa's llvmpipe takes 40-50 ms a frame, and the dev build runs under ASan.
DEFAULT_TIMEOUT = 45.0
START_TIMEOUT = 90.0
QUIT_TIMEOUT = 60.0
TOOL_TIMEOUT = 30.0   # one xdotool or import call
POLL = 0.05
TRACE = bool(os.environ.get("POPPET_E2E_TRACE"))   # log every wait with its duration

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "ThreadSanitizer",
                   "UndefinedBehaviorSanitizer")
RICH_TAG = re.compile(r"</?(?:color|b|i)(?:=[^>]*)?>")


class E2EError(Exception):
    """A journey could not go on: a wait timed out, the game exited, a stored value is wrong."""


class StepFailed(E2EError):
    """A step failed; the message names the step and where its artefacts are."""


def plain(text):
    """A label's text without its rich-text tags."""
    return RICH_TAG.sub("", text or "")


def slug(name):
    s = re.sub(r"[^A-Za-z0-9]+", "-", name.strip().lower()).strip("-")
    return s[:60] or "step"


class Element:
    """One entry of the probe's "ui" or "world" list. Attribute access reads the entry (e.name, e.text,
    e.rect, e.path, e.kind, e.label, e.interactable, e.reachable, e.value, e.scene); center is (x, y) in
    window points."""

    def __init__(self, data, world=False):
        self.data = data
        self.world = world

    def __getattr__(self, key):
        try:
            return self.data[key]
        except KeyError:
            return None

    @property
    def text(self):
        return plain(self.data.get("text", ""))

    @property
    def center(self):
        if self.world and "center" in self.data:
            return (self.data["center"]["x"], self.data["center"]["y"])
        r = self.data["rect"]
        return (r["x"] + r["w"] / 2.0, r["y"] + r["h"] / 2.0)

    def point(self, fx, fy):
        """A point inside the rectangle at fractions fx, fy (0, 0 top-left; 1, 1 bottom-right)."""
        r = self.data["rect"]
        return (r["x"] + r["w"] * fx, r["y"] + r["h"] * fy)

    def __repr__(self):
        t = f" text={self.text!r}" if self.data.get("text") else ""
        lab = f" label={self.label!r}" if self.data.get("label") else ""
        return f"<{self.kind or 'world'} {self.path}{t}{lab} rect={self.rect}>"


def _matches(e, name, text, text_contains, path, label, label_contains, kind, scene, where):
    if name is not None and e.get("name") != name:
        return False
    if text is not None and plain(e.get("text", "")) != text:
        return False
    if text_contains is not None and text_contains.lower() not in plain(e.get("text", "")).lower():
        return False
    if path is not None:
        p = e.get("path", "")
        if not (p == path or p.endswith("/" + path)):
            return False
    if label is not None and e.get("label") != label:
        return False
    if label_contains is not None and label_contains.lower() not in (e.get("label") or "").lower():
        return False
    if kind is not None and e.get("kind") != kind:
        return False
    if scene is not None and e.get("scene") != scene:
        return False
    if where is not None and not where(Element(e)):
        return False
    return True


def _on_screen(e, doc):
    r, v = e["rect"], doc.get("view") or {"x": 0, "y": 0, "w": doc["window"]["w"], "h": doc["window"]["h"]}
    cx, cy = r["x"] + r["w"] / 2.0, r["y"] + r["h"] / 2.0
    return r["w"] > 0 and r["h"] > 0 and v["x"] <= cx < v["x"] + v["w"] and v["y"] <= cy < v["y"] + v["h"]


class _X11:
    """Just enough of libX11 (through ctypes) to ask a window to close the way a window manager does:
    a WM_DELETE_WINDOW client message, which SDL turns into SDL_QUIT. xdotool's windowclose destroys the
    window instead, which the game sees as an X error, not a quit."""

    class ClientMessage(ctypes.Structure):
        # XClientMessageEvent, padded to the size of an XEvent (24 longs) that XSendEvent reads.
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    @staticmethod
    def lib():
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
        x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                             ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        return x

    @staticmethod
    def keysym(ch):
        code = ord(ch)
        return code if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF else 0x01000000 + code

    @staticmethod
    def map_characters(display, text):
        """Binds every character of `text` that the keyboard map lacks to a spare key code, for good. xdotool
        would otherwise remap a key code for each such character and put it back at once, and the game may
        read the key after it was put back (the character is lost)."""
        x = _X11.lib()
        dpy = x.XOpenDisplay(display.encode())
        if not dpy:
            raise E2EError(f"cannot open the X display {display}")
        try:
            lo, hi = ctypes.c_int(), ctypes.c_int()
            x.XDisplayKeycodes(dpy, ctypes.byref(lo), ctypes.byref(hi))
            count = hi.value - lo.value + 1
            per = ctypes.c_int()
            table = x.XGetKeyboardMapping(dpy, lo.value, count, ctypes.byref(per))
            present, spare = set(), []
            for i in range(count):
                syms = [table[i * per.value + k] for k in range(per.value)]
                present.update(syms)
                if not any(syms):
                    spare.append(lo.value + i)
            x.XFree(table)
            # Control characters are typed as keys; a private-use one is not "printable" to Python but needs a
            # key code all the same.
            missing = sorted({_X11.keysym(c) for c in text if ord(c) >= 0x20 and c != "\x7f"} - present)
            if len(missing) > len(spare):
                raise E2EError(f"not enough spare key codes for {len(missing)} characters")
            for sym, code in zip(missing, reversed(spare)):
                pair = (ctypes.c_ulong * 2)(sym, sym)
                x.XChangeKeyboardMapping(dpy, code, 2, pair, 1)
            x.XSync(dpy, 0)
            return len(missing)
        finally:
            x.XCloseDisplay(dpy)

    @staticmethod
    def close_window(display, window_id):
        x = _X11.lib()
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        dpy = x.XOpenDisplay(display.encode())
        if not dpy:
            raise E2EError(f"cannot open the X display {display}")
        try:
            ev = _X11.ClientMessage()
            ev.type = 33  # ClientMessage
            ev.send_event = 1
            ev.display = dpy
            ev.window = window_id
            ev.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            ev.format = 32
            ev.l[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            ev.l[1] = 0  # CurrentTime
            if not x.XSendEvent(dpy, window_id, 0, 0, ctypes.byref(ev)):
                raise E2EError("XSendEvent refused the close message")
            x.XFlush(dpy)
        finally:
            x.XCloseDisplay(dpy)


class Journey:
    """One playthrough: its own Xvfb, data folder and artefact folder, and the game started in it.

    Journey(name, binary=None, out_dir=None, args=(), size="540x960")
      name       artefacts go to build/dev/e2e/<name>/ unless out_dir (or POPPET_E2E_OUT) says otherwise
      binary     the game (default build/dev/poppet, or POPPET_E2E_BINARY)
      args       extra command-line options for every start (e.g. ["--offline"]); start() adds more
    Use it as a context manager: the game and Xvfb are stopped (by their own PIDs) on the way out.
    """

    def __init__(self, name, binary=None, out_dir=None, args=(), size="540x960"):
        self.name = name
        self.binary = os.path.abspath(binary or os.environ.get("POPPET_E2E_BINARY") or DEFAULT_BINARY)
        base = os.environ.get("POPPET_E2E_OUT")
        self.out = os.path.abspath(out_dir or (os.path.join(base, name) if base else
                                               os.path.join(os.path.dirname(self.binary), "e2e", name)))
        self.args = list(args)
        self.size = size
        self.work = tempfile.mkdtemp(prefix=f"poppet-e2e-{name}-")
        self.data_dir = os.path.join(self.work, "data")
        self.probe_file = os.path.join(self.work, "probe.json")
        self.xvfb = None
        self.display = None
        self.proc = None
        self.window = None
        self.runs = 0
        self.shots = 0
        self.step_name = None
        self._stderr_path = None
        self._last_doc = None
        self.screens_seen = set()   # every screen any probe file of the current run listed
        self.started_at = time.monotonic()
        if os.path.isdir(self.out):
            shutil.rmtree(self.out)
        os.makedirs(self.out)

    # ---- lifetime ----
    def __enter__(self):
        self.start_display()
        return self

    def __exit__(self, exc_type, exc, tb):
        try:
            if self.proc and self.proc.poll() is None:
                self.proc.kill()
                self.proc.wait(10)
        finally:
            self.stop_display()
            if exc_type is None and not os.environ.get("POPPET_E2E_KEEP"):
                shutil.rmtree(self.work, ignore_errors=True)
            else:
                self.log(f"kept the data folder {self.work}")
        return False

    def log(self, message):
        print(f"[{self.name} {time.monotonic() - self.started_at:6.1f}s] {message}", flush=True)

    def start_display(self):
        """Starts a private Xvfb on a free display number (Xvfb picks it: -displayfd)."""
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise E2EError("Xvfb did not start")
            chunk = os.read(r, 16)
            if not chunk:
                raise E2EError("Xvfb did not say its display number")
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()
        self.log(f"Xvfb {self.display} (pid {self.xvfb.pid})")

    def stop_display(self):
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait(10)
        self.xvfb = None

    def env(self):
        e = dict(os.environ)
        e.update({"DISPLAY": self.display, "SDL_AUDIODRIVER": "dummy",
                  # Mesa and libdbus leak under an X window; the leak check is for the headless runs.
                  "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=0",
                  "UBSAN_OPTIONS": "print_stacktrace=1"})
        e.pop("SDL_VIDEODRIVER", None)
        e.pop("WAYLAND_DISPLAY", None)
        return e

    def start(self, extra_args=(), fresh=False):
        """Starts the game (the data folder kept from earlier runs unless fresh) and waits for its window
        and its first probe file."""
        if self.proc and self.proc.poll() is None:
            raise E2EError("the game is already running")
        if not os.path.exists(self.binary):
            raise E2EError(f"no game binary at {self.binary}")
        if fresh and os.path.isdir(self.data_dir):
            shutil.rmtree(self.data_dir)
        with contextlib.suppress(FileNotFoundError):
            os.remove(self.probe_file)
        self.runs += 1
        self._stderr_path = os.path.join(self.out, f"run{self.runs}-stderr.log")
        cmd = [self.binary, "--size", self.size, "--data-dir", self.data_dir, "--probe", self.probe_file,
               "--no-open-urls", *self.args, *extra_args]
        self.log("start: " + " ".join(cmd[1:]))
        self._stderr = open(self._stderr_path, "wb")
        self.proc = subprocess.Popen(cmd, env=self.env(), stdout=self._stderr, stderr=subprocess.STDOUT,
                                     cwd=self.work)
        self.window = None
        self.screens_seen = set()
        deadline = time.monotonic() + START_TIMEOUT
        while self.window is None:
            self._check_alive()
            if time.monotonic() > deadline:
                raise E2EError("the game's window did not appear")
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)], env=self.env(),
                                 capture_output=True, text=True, timeout=TOOL_TIMEOUT).stdout.split()
            if out:
                self.window = int(out[-1])
            else:
                time.sleep(0.1)
        self._xdo("windowfocus", "--sync", str(self.window), check=False)
        self.probe(wait=True, timeout=START_TIMEOUT)
        # SDL replaces its first window when the renderer needs another kind (OpenGL on a window made without
        # it), so the id found above may be gone: the window up once a frame has been drawn is the one to drive.
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)], env=self.env(),
                             capture_output=True, text=True, timeout=TOOL_TIMEOUT).stdout.split()
        if out and int(out[-1]) != self.window:
            self.log(f"  the window {self.window:#x} was replaced by {int(out[-1]):#x}")
            self.window = int(out[-1])
            self._xdo("windowfocus", "--sync", str(self.window), check=False)
        return self

    def restart(self, extra_args=()):
        """Quits cleanly (checked) and starts again on the same data folder."""
        self.quit()
        return self.start(extra_args)

    def quit(self, timeout=QUIT_TIMEOUT):
        """Closes the window as a window manager would and waits for the exit. Fails unless the exit status
        is 0 and no sanitizer reported anything."""
        if not self.proc:
            return
        if self.proc.poll() is None:
            try:
                _X11.close_window(self.display, self.window)
            except (OSError, E2EError) as e:
                self.log(f"close message not sent ({e}); asking with SIGTERM")
                self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(10)
                raise E2EError(f"the game did not exit within {timeout:.0f} s of the close")
        self._stderr.close()
        status = self.proc.returncode
        text = self.stderr_text()
        self.proc = None
        marks = [m for m in SANITIZER_MARKS if m in text]
        if marks:
            raise E2EError(f"sanitizer report in the game's output ({self._stderr_path}): {marks}")
        if status != 0:
            raise E2EError(f"the game exited with status {status} ({self._stderr_path})")
        self.log(f"run {self.runs}: clean exit")

    def _check_alive(self):
        if self.proc is None:
            raise E2EError("the game is not running")
        rc = self.proc.poll()
        if rc is not None:
            tail = "\n".join(self.stderr_text().splitlines()[-15:])
            raise E2EError(f"the game exited with status {rc}:\n{tail}")

    def stderr_text(self):
        with contextlib.suppress(OSError):
            with open(self._stderr_path, "r", errors="replace") as f:
                return f.read()
        return ""

    # ---- the probe ----
    def probe(self, wait=False, timeout=DEFAULT_TIMEOUT):
        """The latest probe document (the game rewrites it every few frames)."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                with open(self.probe_file, "rb") as f:
                    self._last_doc = json.loads(f.read())
                self.screens_seen.update(self._last_doc.get("screens", []))
                return self._last_doc
            except FileNotFoundError:
                if not wait:
                    raise E2EError("no probe file yet")
            except json.JSONDecodeError as e:   # never expected: the game writes by rename
                raise E2EError(f"the probe file is torn: {e}")
            self._check_alive()
            if time.monotonic() > deadline:
                raise E2EError("the game wrote no probe file")
            time.sleep(POLL)

    def find_all(self, name=None, text=None, text_contains=None, path=None, label=None, label_contains=None,
                 kind=None, scene=None, where=None, on_screen=True, reachable=None, world=False, doc=None):
        """Elements of the latest probe that match every given test (exact name; text after its tags
        are stripped; path equal to or ending with "/path"; label; kind; scene; a predicate on the
        Element). on_screen: the centre lies inside the game view. reachable: a tap at the centre reaches
        it (controls and world objects). world: search the touchable world objects instead of the UI."""
        doc = doc or self.probe(wait=True)
        out = []
        for e in doc.get("world" if world else "ui", []):
            if on_screen and not _on_screen(e, doc):
                continue
            if reachable is not None and bool(e.get("reachable")) != reachable:
                continue
            if _matches(e, name, text, text_contains, path, label, label_contains, kind, scene, where):
                out.append(Element(e, world))
        return out

    def find(self, **spec):
        """The first match of find_all, or None."""
        found = self.find_all(**spec)
        return found[0] if found else None

    def wait_for(self, timeout=DEFAULT_TIMEOUT, stable=False, screen=None, top=False, state=None, **spec):
        started = time.monotonic()
        try:
            return self._wait_for(timeout, stable, screen, top, state, **spec)
        finally:
            if TRACE:
                shown = {k: v for k, v in spec.items() if v is not None and k != "where"}
                self.log(f"    wait {time.monotonic() - started:5.2f}s {shown} screen={screen} stable={stable}")

    def _wait_for(self, timeout, stable, screen, top, state, **spec):
        """Waits until an element matches `spec` (see find_all) and returns it; or, with no element test,
        until the game state holds: screen NAME on the stack (the top one with top=True), `state` a
        predicate on the whole probe document. stable: the element's rectangle is the same in two
        probe files in a row (not moving in an animation)."""
        deadline = time.monotonic() + timeout
        previous = None
        has_element_test = any(v is not None for k, v in spec.items() if k not in ("on_screen", "world"))
        while True:
            doc = self.probe(wait=True)
            ok = True
            if screen is not None:
                ok = doc.get("topScreen") == screen if top else screen in doc.get("screens", [])
            if ok and state is not None:
                ok = bool(state(doc))
            if ok and not has_element_test:
                return doc
            if ok:
                found = self.find_all(doc=doc, **spec)
                if found:
                    e = found[0]
                    if not stable:
                        return e
                    key = (doc.get("frame"), json.dumps(e.rect, sort_keys=True))
                    if previous and previous[0] != key[0] and previous[1] == key[1]:
                        return e
                    if previous is None or previous[0] != key[0]:
                        previous = key
                else:
                    previous = None
            self._check_alive()
            if time.monotonic() > deadline:
                what = ", ".join(f"{k}={v!r}" for k, v in spec.items() if v is not None)
                if screen:
                    what += f" screen={screen!r}{' on top' if top else ''}"
                raise E2EError(f"timed out after {timeout:.0f} s waiting for {what or 'the state'} "
                               f"(screens {doc.get('screens')}, top {doc.get('topScreen')!r})")
            time.sleep(POLL)

    def wait_gone(self, timeout=DEFAULT_TIMEOUT, **spec):
        """Waits until nothing matches `spec`."""
        deadline = time.monotonic() + timeout
        while self.find_all(**spec):
            self._check_alive()
            if time.monotonic() > deadline:
                raise E2EError(f"timed out after {timeout:.0f} s waiting for {spec} to go")
            time.sleep(POLL)

    def wait_frames(self, snapshots=2, timeout=DEFAULT_TIMEOUT):
        """Waits until the game has written `snapshots` more probe files (each comes at least every quarter second):
        the screen has caught up with what was just done."""
        first = self.probe(wait=True).get("frame", 0)
        seen, last = 0, first
        deadline = time.monotonic() + timeout
        while seen < snapshots:
            frame = self.probe(wait=True).get("frame", 0)
            if frame != last:
                seen, last = seen + 1, frame
                continue
            self._check_alive()
            if time.monotonic() > deadline:
                raise E2EError("the game stopped writing its probe file")
            time.sleep(POLL)

    # ---- input ----
    def _xdo(self, *args, check=True):
        try:
            r = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True, timeout=TOOL_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise E2EError(f"xdotool {' '.join(args)} did not finish within {TOOL_TIMEOUT:.0f} s")
        if check and r.returncode != 0:
            raise E2EError(f"xdotool {' '.join(args)} failed: {r.stderr.strip()}")
        return r.stdout

    def _point(self, target, spec):
        """(x, y) of a target: a pair, an Element, or the element `spec` waits for (reachable, not moving)."""
        if target is None:
            spec.setdefault("reachable", True)
            target = self.wait_for(stable=True, **spec)
        if isinstance(target, Element):
            return target.center
        x, y = target
        return (float(x), float(y))

    def move(self, x, y):
        self._xdo("mousemove", "--window", str(self.window), str(int(round(x))), str(int(round(y))))

    def tap(self, target=None, **spec):
        """A click at a point, an Element's centre, or the centre of what `spec` finds (waiting until it is
        reachable and still). Returns the point."""
        self._check_alive()
        x, y = self._point(target, spec)
        self.move(x, y)
        self._xdo("click", "1")
        return (x, y)

    def drag(self, start, end, duration=0.6, steps=12, button=1, modifiers=(), hold=0.1):
        """Presses at `start`, moves to `end` in `steps` moves over `duration` seconds, releases. start/end:
        points or Elements. modifiers: keys held down meanwhile ("shift", "ctrl")."""
        self._check_alive()
        x0, y0 = self._point(start, {}) if start is not None else (0, 0)
        x1, y1 = self._point(end, {}) if end is not None else (0, 0)
        for m in modifiers:
            self._xdo("keydown", m)
        try:
            self.move(x0, y0)
            self._xdo("mousedown", str(button))
            time.sleep(hold)   # a real finger rests before it moves; the game sees the press on its own frame
            for i in range(1, steps + 1):
                t = i / steps
                self.move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
                time.sleep(duration / steps)
            time.sleep(hold)
            self._xdo("mouseup", str(button))
        finally:
            for m in reversed(modifiers):
                self._xdo("keyup", m, check=False)

    def shift_drag(self, start, end, **kw):
        return self.drag(start, end, modifiers=("shift",), **kw)

    def ctrl_drag(self, start, end, **kw):
        return self.drag(start, end, modifiers=("ctrl",), **kw)

    def key(self, name):
        """A key press and release (xdotool names: "Escape", "XF86Back", "Return", "BackSpace", "ctrl+z")."""
        self._check_alive()
        self._xdo("windowfocus", "--sync", str(self.window), check=False)
        self._xdo("key", "--clearmodifiers", name)

    def back(self):
        """The back button (SDL's AC_BACK, as on a phone)."""
        self.key("XF86Back")

    def type(self, text, delay_ms=40):
        """Types text, non-ASCII included (xdotool maps spare key codes for characters without a key)."""
        self._check_alive()
        if _X11.map_characters(self.display, text):
            self.wait_frames(1)   # the game has read the new keyboard map
        self._xdo("windowfocus", "--sync", str(self.window), check=False)
        self._xdo("type", "--delay", str(delay_ms), "--", text)

    def wheel(self, at, notches):
        """Mouse-wheel notches at a point or Element: positive scrolls up (button 4), negative down (5)."""
        self._check_alive()
        x, y = self._point(at, {})
        self.move(x, y)
        button = "4" if notches > 0 else "5"
        for _ in range(abs(int(notches))):
            self._xdo("click", button)
            time.sleep(0.05)

    # ---- artefacts and steps ----
    def screenshot(self, label):
        """The window as it is now, into the artefact folder as NN-<label>.png. Returns the path."""
        self.shots += 1
        path = os.path.join(self.out, f"{self.shots:02d}-{slug(label)}.png")
        try:
            r = subprocess.run(["import", "-window", str(self.window), path], env=self.env(), capture_output=True,
                               text=True, timeout=TOOL_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise E2EError(f"screenshot {path} did not finish within {TOOL_TIMEOUT:.0f} s")
        if r.returncode != 0:
            raise E2EError(f"screenshot {path} failed: {r.stderr.strip()}")
        return path

    def capture_while(self, label, timeout=DEFAULT_TIMEOUT, required=True, **wait):
        """A screenshot proven to show a state: the probe matches `wait` (wait_for's arguments) before the
        shot and again in a newer probe file after it. Retries while the state lasts; when it never holds
        around a shot: E2EError if required, else None (logged). Returns the picture's path."""
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            try:
                found = self.wait_for(timeout=max(remaining, 0.1), **wait)
            except E2EError:
                if required:
                    raise
                self.log(f"  {label}: the state did not last through a screenshot; none kept")
                return None
            before = self.probe().get("frame")
            path = self.screenshot(label)
            # The next probe file: written after the shot was taken.
            while self.probe(wait=True).get("frame") == before and time.monotonic() < deadline:
                self._check_alive()
                time.sleep(POLL)
            try:
                still = self.wait_for(timeout=0.01, **wait)
            except E2EError:
                still = None
            if still is not None:
                return path
            os.remove(path)
            self.shots -= 1
            if time.monotonic() > deadline:
                if required:
                    raise E2EError(f"{label}: the state changed during every screenshot ({found!r})")
                self.log(f"  {label}: the state changed during the screenshot; none kept")
                return None

    def ads(self):
        """The probe's ads part: {"fullScreen": null or {kind, state, status, close, ...}, "banners": [...]}."""
        return self.probe(wait=True).get("ads", {})

    def close_full_screen_ad(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the full-screen ad's close button, taps it, waits for the ad to go."""
        doc = self.wait_for(timeout=timeout, state=lambda d: (d.get("ads", {}).get("fullScreen") or {}).get("close"))
        r = doc["ads"]["fullScreen"]["close"]
        self.tap((r["x"] + r["w"] / 2, r["y"] + r["h"] / 2))
        self.wait_for(timeout=timeout, state=lambda d: not d.get("ads", {}).get("fullScreen"))

    @contextlib.contextmanager
    def step(self, name):
        """A named step: on success a screenshot NN-<step>.png; on failure NN-<step>-FAILED.png, the probe
        file and the game's log beside it, and StepFailed naming the step."""
        self.step_name = name
        started = time.monotonic()
        self.log(f"step: {name}")
        try:
            yield self
        except Exception as e:
            self._keep_failure(name)
            raise StepFailed(f"step '{name}' of journey {self.name} failed: {e}\n  artefacts: {self.out}") from e
        else:
            if self.proc and self.proc.poll() is None:
                self.screenshot(name)
            self.log(f"  done in {time.monotonic() - started:.1f}s")
        finally:
            self.step_name = None

    def _keep_failure(self, name):
        base = f"{self.shots + 1:02d}-{slug(name)}"
        self.shots += 1
        if self.proc and self.proc.poll() is None and self.window:
            with contextlib.suppress(subprocess.TimeoutExpired):
                subprocess.run(["import", "-window", str(self.window), os.path.join(self.out, base + "-FAILED.png")],
                               env=self.env(), capture_output=True, timeout=TOOL_TIMEOUT)
        with contextlib.suppress(OSError):
            shutil.copy(self.probe_file, os.path.join(self.out, base + "-probe.json"))
        with contextlib.suppress(OSError):
            shutil.copy(os.path.join(self.private_dir, "poppet.log"), os.path.join(self.out, base + "-poppet.log"))

    # ---- stored state ----
    @property
    def private_dir(self):
        return os.path.join(self.data_dir, "private")

    @property
    def gallery_dir(self):
        return os.path.join(self.data_dir, "gallery")

    def prefs(self):
        """The preference file ({"version": 1, "ints": {}, "floats": {}, "strings": {}}) as stored now."""
        path = os.path.join(self.private_dir, "prefs.json")
        try:
            with open(path, "rb") as f:
                doc = json.loads(f.read())
        except FileNotFoundError:
            raise E2EError(f"no preference file at {path}")
        if doc.get("version") != 1:
            raise E2EError("the preference file is not of version 1")
        return doc

    def pref(self, key, default=None):
        """A stored preference by key, from whichever table holds it."""
        p = self.prefs()
        for table in ("ints", "floats", "strings"):
            if key in p.get(table, {}):
                return p[table][key]
        return default

    def user_data(self):
        """The save document (the "USER_DATA" preference) parsed."""
        text = self.pref("USER_DATA")
        if text is None:
            raise E2EError("no save document (USER_DATA) in the preference file")
        return json.loads(text)

    def gallery_pictures(self, album="PhotoAlbum"):
        """Paths of the pictures in a gallery album, oldest first."""
        folder = os.path.join(self.gallery_dir, album)
        if not os.path.isdir(folder):
            return []
        files = [os.path.join(folder, n) for n in os.listdir(folder) if not n.startswith(".")]
        return sorted(files, key=lambda p: (os.path.getmtime(p), p))

    def analytics_events(self):
        """The analytics file's events (one JSON object a line), oldest first."""
        out = []
        for name in ("analytics.1.jsonl", "analytics.jsonl"):
            path = os.path.join(self.private_dir, name)
            if os.path.exists(path):
                with open(path, "r") as f:
                    out += [json.loads(line) for line in f if line.strip()]
        return out

    def catalogue(self, sql, args=()):
        """Rows of a query on the game's catalogue copy in the private folder (read-only)."""
        path = os.path.join(self.private_dir, "database.db")
        con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        try:
            return con.execute(sql, args).fetchall()
        finally:
            con.close()

    def catalogue_categories(self):
        """Category names in the order the inventory's tab strip shows them (the catalogue's priority)."""
        rows = self.catalogue("SELECT display_name FROM CosmeticCategoryData ORDER BY show_priority, id")
        return [r[0] for r in rows]

    def catalogue_item(self, category, item):
        """(category id, item id) of an item by the names a player sees (a tab's and an item's), from the
        game's catalogue copy in the private folder; E2EError when it has no such item."""
        rows = self.catalogue("SELECT i.category_id, i.id FROM CosmeticItemData i JOIN CosmeticCategoryData c "
                              "ON c.id = i.category_id WHERE c.display_name = ? AND i.display_name = ?",
                              (category, item))
        if not rows:
            raise E2EError(f"the catalogue has no item {item!r} in {category!r}")
        return rows[0][0], rows[0][1]

    def ads_config(self, config, name="ads.json"):
        """Writes an ads stand-in configuration (a dict) into the journey's work folder; returns the
        launcher arguments that use it."""
        path = os.path.join(self.work, name)
        with open(path, "w") as f:
            json.dump(config, f)
        return ["--ads-config", path]

    def game_log(self):
        """The game's own log file ("poppet.log" in the private folder)."""
        with contextlib.suppress(OSError):
            with open(os.path.join(self.private_dir, "poppet.log"), "r", errors="replace") as f:
                return f.read()
        return ""


def png_size(path):
    """(width, height) of a PNG file; E2EError when it is not one."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise E2EError(f"{path} is not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def pixel_difference(a, b, rect, fuzz="8%"):
    """Share (0..1) of the pixels inside rect ({x, y, w, h}, window points) that differ by more than fuzz
    between two screenshots (ImageMagick compare)."""
    crop = f"{int(rect['w'])}x{int(rect['h'])}+{int(max(rect['x'], 0))}+{int(max(rect['y'], 0))}"
    r = subprocess.run(["compare", "-metric", "AE", "-fuzz", fuzz, f"{a}[{crop}]", f"{b}[{crop}]", "null:"],
                       capture_output=True, text=True)
    if r.returncode not in (0, 1):
        raise E2EError(f"compare failed: {r.stderr.strip()}")
    differing = float(r.stderr.split()[0])
    return differing / max(1.0, int(rect["w"]) * int(rect["h"]))


ITEM_CELL = "Viewport/Content/InventoryItem"   # an inventory cell's path under its page


def dress_room_cell(j, name, **spec):
    """The dress room's inventory cell of an item (its label is the name, or starts with it and a comma),
    dragged into view when it lies below the page's visible rows."""
    def mine(e):
        # Whole on screen: a cell whose lower part is still under the window's edge is scrolled up first.
        whole = e.rect["y"] + e.rect["h"] <= j.probe()["window"]["h"] - 8
        return whole and (e.label == name or (e.label or "").startswith(name + ","))
    # Down the page first; at its end (the cells no longer move) back up, since the page may already have been
    # scrolled past the cell (a newly owned item moves up among the owned ones).
    step, turned, last = -150, False, None
    for _ in range(24):
        if j.find(path=ITEM_CELL, scene="DressRoom", kind="button", reachable=True, where=mine, **spec):
            return j.wait_for(path=ITEM_CELL, scene="DressRoom", kind="button", reachable=True, stable=True,
                              where=mine, **spec)
        page = j.find_all(path=ITEM_CELL, scene="DressRoom", kind="button", reachable=True)
        expect(page, "the inventory page shows no cells")
        seen = sorted((e.label, round(e.rect["y"])) for e in page)
        if seen == last:
            if turned:
                break
            step, turned = 150, True
        last = seen
        grab = max(page, key=lambda e: e.rect["y"]) if step < 0 else min(page, key=lambda e: e.rect["y"])
        x, y = page[0].center[0], grab.point(0.5, 0.3 if step < 0 else 0.7)[1]
        j.drag((x, y), (x, y + step), duration=0.5, steps=10)
        j.wait_for(path=ITEM_CELL, scene="DressRoom", kind="button", reachable=True, stable=True)
    raise E2EError(f"no cell {name!r} on the page")


REWARD_COLLECTION_ID = 2   # the catalogue's collection of items given for one video each


def reward_item(j):
    """(category name, item name, item id) of the reward item with the earliest place on its page, among the
    first tabs of the dress room (those in view without dragging the tab strip)."""
    rows = j.catalogue("SELECT c.display_name, i.display_name, i.id FROM CosmeticItemData i "
                       "JOIN CosmeticCategoryData c ON c.id = i.category_id WHERE i.collection_id = ? "
                       "ORDER BY c.show_priority, i.show_priority", (REWARD_COLLECTION_ID,))
    expect(rows, "the catalogue has no reward item")
    return tuple(rows[0])


def reach_showroom(j, extra_args=(), fresh=True):
    """A first start up to the showroom: the policy accepted. Returns the probe document."""
    j.start(extra_args, fresh=fresh)
    j.wait_for(screen="PolicyAgreement", top=True)
    j.tap(text="I AGREE")
    doc = j.wait_for(screen="Showroom", top=True, state=lambda d: "PolicyAgreement" not in d.get("screens", []))
    j.wait_for(name="NewCharacterButton", reachable=True, stable=True)
    return doc


def save_first_doll(j):
    """From the showroom of a first start: a new doll saved as it comes, the rating question over the first
    picture screen closed unanswered, and home to the showroom with the doll's card."""
    j.tap(name="NewCharacterButton")
    j.wait_for(screen="DressRoom", top=True)
    j.tap(name="SaveButton", scene="DressRoom")
    home_from_first_picture(j)
    j.wait_for(path="SaveCard/PlaceButton", reachable=True, stable=True)


def home_from_first_picture(j):
    """After the first save of a run's first start: the rating question over the picture screen closed
    unanswered, then home to the showroom alone."""
    j.wait_for(screen="RatePopup", top=True, timeout=60)
    j.tap(name="CloseButton", scene="RatePopup")
    j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "RatePopup" not in d.get("screens", []))
    j.tap(name="HomeButton", scene="ShareScreenshot")
    j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])


def saved_after_restart(j, args):
    """The save document as a new run of the game reads it: started again, on the showroom, then quit so
    that nothing it writes afterwards is missed."""
    j.restart(args)
    j.wait_for(screen="Showroom", top=True)
    j.quit()
    return j.user_data()


def expect(condition, message):
    """Raises E2EError(message) unless condition holds."""
    if not condition:
        raise E2EError(message)


def main(journey_name, body, args=()):
    """Runs a journey's body(j) as a program: --binary PATH and --out DIR on the command line. Exit status 0
    when it passed, 1 when it failed (the reason printed)."""
    parser = argparse.ArgumentParser(description=f"the {journey_name} playthrough")
    parser.add_argument("--binary", default=None)
    parser.add_argument("--out", default=None)
    opts = parser.parse_args()

    def stop(signum, _frame):   # a runner's timeout: leave through the clean-up (game, Xvfb) below
        raise E2EError(f"stopped by signal {signum}")
    signal.signal(signal.SIGTERM, stop)
    started = time.monotonic()
    try:
        with Journey(journey_name, binary=opts.binary, out_dir=opts.out, args=args) as j:
            body(j)
            if j.proc:
                j.quit()
    except E2EError as e:
        print(f"FAILED {journey_name}: {e}", file=sys.stderr, flush=True)
        return 1
    print(f"passed {journey_name} in {time.monotonic() - started:.1f}s", flush=True)
    return 0
