"""Drives the built program from outside, as a user and a screen reader do.

Everything a scenario touches is what the desktop offers: names, roles and states on the
accessibility bus (AT-SPI, through pyatspi), keys and pointer clicks (xdotool), the clipboard
(xclip), files, and the notification daemon (dunst). Nothing reaches into the program.

A scenario is a plain script:

    with Scenario("signin") as s:
        service = s.panel_service()
        app = s.start_program()
        ...
        s.check(condition, "what a user would see")

A failed check saves a screenshot of the whole screen beside the program's output and stops the
scenario with exit status 1.
"""

import contextlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

PROGRAM = os.environ.get("KOVENA_BIN", "")
PANEL_SERVER = os.environ.get("KOVENA_PANEL_SERVER", "")
PANEL_API = os.environ.get("KOVENA_PANEL_API", "http://127.0.0.1:8787")
SHOTS = os.environ.get("KOVENA_DESKTOP_SHOTS") or os.path.join(tempfile.gettempdir(), "kovena-desktop-shots")

# Long enough for a software-rendered window on a busy two-core machine; a wait ends as soon as
# its condition holds, so the figure only matters when something is wrong.
WAIT = float(os.environ.get("KOVENA_DESKTOP_WAIT", "20"))
# KOVENA_DESKTOP_TRACE=1 prints every accessibility event as it arrives.
TRACE = bool(os.environ.get("KOVENA_DESKTOP_TRACE"))


LISTENED = ("object:property-change:accessible-name", "object:state-changed", "object:children-changed",
            "focus:", "window:")


class CheckFailed(AssertionError):
    pass


def drain():
    """Handles the accessibility events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def pump(seconds=0.0):
    """Lets accessibility events arrive while waiting."""
    end = time.monotonic() + seconds
    while True:
        drain()
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def states_of(node):
    try:
        return node.getState()
    except Exception:  # noqa: BLE001 - a node that went away has no states
        return None


def has_state(node, state):
    s = states_of(node)
    return bool(s) and s.contains(state)


def showing(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def safe_name(node):
    try:
        return node.name or ""
    except Exception:  # noqa: BLE001
        return ""


def safe_role(node):
    try:
        return node.getRole()
    except Exception:  # noqa: BLE001
        return None


def walk(node, only_showing=True, depth=0, limit=60):
    """Every descendant, depth first; hidden subtrees are skipped unless asked for."""
    if depth > limit:
        return
    try:
        count = node.childCount
    except Exception:  # noqa: BLE001
        return
    for i in range(count):
        drain()
        try:
            child = node.getChildAtIndex(i)
        except Exception:  # noqa: BLE001
            continue
        if child is None:
            continue
        if only_showing and not showing(child):
            continue
        yield child
        yield from walk(child, only_showing, depth + 1, limit)


def describe(node):
    s = states_of(node)
    names = []
    if s:
        for st in s.getStates():
            names.append(str(st).replace("STATE_", "").lower())
    return "%s %r [%s]" % (safe_role(node), safe_name(node), " ".join(names))


class PanelService:
    """The local panel service on the address the program was built against."""

    def __init__(self, folder, extra=(), port=None):
        url = urllib.parse.urlsplit(PANEL_API)
        self.host = url.hostname
        self.port = (url.port or 80) if port is None else port
        self.codes = {}
        self._lines = []
        self._cond = threading.Condition()
        self.process = subprocess.Popen(
            [PANEL_SERVER, "--host", self.host, "--port", str(self.port), "--data", folder, "--quiet", *extra],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        with self._cond:
            if not self._cond.wait_for(lambda: self._lines, timeout=WAIT) or "listening" not in self._lines[0]:
                raise RuntimeError("the panel service did not start on %s:%s" % (self.host, self.port))
            self.port = int(self._lines[0].rsplit(":", 1)[1])

    def _read(self):
        for line in self.process.stdout:
            with self._cond:
                self._lines.append(line.strip())
                m = re.match(r"code for (\d+): (\d{6})", line.strip())
                if m:
                    self.codes[m.group(1)] = m.group(2)
                self._cond.notify_all()

    def code_for(self, telegram_id, previous=None):
        """The code the bot would send: the newest one printed for the number."""
        with self._cond:
            self._cond.wait_for(lambda: self.codes.get(telegram_id) not in (None, previous), timeout=WAIT)
            return self.codes.get(telegram_id)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Program:
    """The built program, started as a user starts it, seen through the accessibility bus."""

    def __init__(self, scenario, home, env_extra=None):
        self.scenario = scenario
        self.home = home
        env = dict(os.environ)
        env.update({
            "HOME": home,
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            # What a screen reader's presence does: Qt's bridge to the accessibility bus talks.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        if os.geteuid() == 0:
            env["QTWEBENGINE_CHROMIUM_FLAGS"] = "--no-sandbox"
        env.update(env_extra or {})
        for key in ("KOVENA_BIN", "KOVENA_PANEL_SERVER", "KOVENA_PANEL_API", "QT_QPA_PLATFORM"):
            env.pop(key, None)
        self.log_path = os.path.join(scenario.folder, "program-%d.log" % len(scenario.programs))
        self._log = open(self.log_path, "w")
        self.process = subprocess.Popen([PROGRAM], env=env, stdout=self._log, stderr=subprocess.STDOUT,
                                        cwd=home)
        self.closed = False
        self.scenario.wait(self._apps, "the program appears on the accessibility bus")
        self.window = self.scenario.wait(
            lambda: next((w for w in self.windows() if safe_role(w) == pyatspi.ROLE_FRAME and safe_name(w) == "Kovena"),
                         None),
            "the main window «Kovena» is shown")

    @staticmethod
    def _children(node):
        try:
            return [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:  # noqa: BLE001
            return []

    def _pids(self):
        """The started process and its descendants: KOVENA_BIN may be a wrapper (a debugger, say)."""
        pids, todo = set(), [self.process.pid]
        while todo:
            pid = todo.pop()
            pids.add(pid)
            try:
                for task in os.listdir("/proc/%d/task" % pid):
                    with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                        todo.extend(int(c) for c in f.read().split())
            except OSError:
                pass
        return pids

    def _apps(self):
        """The program's applications on the bus: Qt's, and GTK's where a GTK dialog was shown."""
        if self.process.poll() is not None:
            self.scenario.fail("the program is running", program=self)
        desktop = pyatspi.Registry.getDesktop(0)
        pids = self._pids()
        apps = []
        for app in self._children(desktop):
            try:
                if app is not None and app.get_process_id() in pids:
                    apps.append(app)
            except Exception:  # noqa: BLE001
                continue
        return apps

    # --- finding ---------------------------------------------------------------------------

    def windows(self):
        return [w for app in self._apps() for w in self._children(app) if showing(w)]

    def nodes(self, root=None, only_showing=True):
        roots = [root] if root is not None else self.windows()
        for r in roots:
            yield r
            yield from walk(r, only_showing)

    def query(self, name=None, role=None, root=None, where=None, only_showing=True):
        found = []
        for node in self.nodes(root, only_showing):
            if role is not None and safe_role(node) != role:
                continue
            if name is not None:
                n = safe_name(node)
                if not (name.match(n) if isinstance(name, re.Pattern) else n == name):
                    continue
            if where is not None and not where(node):
                continue
            found.append(node)
        return found

    def find(self, name=None, role=None, root=None, where=None, what=None, timeout=None):
        """The one shown node of that name and role, waited for."""
        label = what or "%s %r is shown" % (role if role is not None else "a node", name)
        return self.scenario.wait(
            lambda: next(iter(self.query(name, role, root, where)), None), label, timeout=timeout, program=self)

    def absent(self, name=None, role=None, root=None):
        return not self.query(name, role, root)

    def focused(self):
        """The object with the focus, as the focus events told; hidden or out of view alike."""
        pump(0.05)
        node = self.scenario.focus
        return node if node is not None and has_state(node, pyatspi.STATE_FOCUSED) else None

    def tab_to(self, name, limit=40):
        """Tab until the named control has the focus, as a keyboard user reaches one out of view."""
        for _ in range(limit):
            node = self.focused()
            if node is not None and safe_name(node) == name:
                return node
            self.key("Tab")
            pump(0.1)
        self.scenario.fail("Tab reaches «%s»" % name, self)

    def dump(self, root=None):
        """The shown tree, one line a node: for writing a scenario and for a failed check."""
        lines = []
        roots = [root] if root is not None else self.windows()
        for r in roots:
            lines.append(describe(r))
            for node in walk(r):
                depth = 0
                lines.append("  " + describe(node))
        return "\n".join(lines)

    # --- acting -----------------------------------------------------------------------------

    def press(self, node):
        """What a screen reader does: the node's first action ("Press")."""
        action = node.queryAction()
        if action.nActions == 0:
            self.scenario.fail("%s can be pressed" % describe(node), program=self)
        action.doAction(0)
        pump(0.05)

    def centre(self, node):
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return x + w // 2, y + h // 2

    def click(self, node, button=1):
        """What a user does: the pointer on the node's middle and a click there."""
        x, y = self.centre(node)
        xdotool("mousemove", "--sync", x, y)
        pump(0.15)
        xdotool("click", button)
        pump(0.05)

    def key(self, *keys, delay=0.08):
        for k in keys:
            xdotool("key", "--clearmodifiers", k)
            pump(delay)

    def type_latin(self, text):
        """Digits and Latin letters: xdotool keeps up with these."""
        xdotool("type", "--delay", "60", text)
        pump(0.05)

    def type_slowly(self, text):
        """Any text, one key at a time slowly enough for xdotool's keymap changes."""
        for ch in text:
            xdotool("type", "--delay", "0", ch)
            time.sleep(0.25)
        pump(0.05)

    def paste(self, text):
        """Puts the text on the clipboard and presses Ctrl+V, as a user pasting it."""
        self.scenario.set_clipboard(text.encode("utf-8"), "text/plain;charset=utf-8")
        self.key("ctrl+v")

    def text_of(self, node):
        try:
            t = node.queryText()
            # Qt's text documents end paragraphs with U+2029; a user typed a line break.
            return t.getText(0, t.characterCount).replace("\u2029", "\n")
        except Exception:  # noqa: BLE001
            return None

    def window_id(self, title="Kovena"):
        """The X window of the program's top-level window with that title."""
        for pid in self._pids():
            # --all: several conditions otherwise match any one of them.
            out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                                  "^%s$" % re.escape(title)],
                                 capture_output=True, text=True, timeout=WAIT).stdout.split()
            if out:
                return out[0]
        return None

    def activate(self, title="Kovena"):
        """Brings the window forward as a click on it in the task bar would."""
        wid = self.window_id(title)
        if wid:
            subprocess.run(["xdotool", "windowactivate", "--sync", wid], check=False, timeout=WAIT)
            pump(0.1)

    def close(self):
        """Closes the program's windows as a user does (the window manager's close button), the main
        one last, and waits for the program to end; None when it did not end by itself."""
        self.closed = True
        if self.process.poll() is None:
            main = self.window_id()
            for window in self.windows():
                title = safe_name(window)
                wid = self.window_id(title) if title != "Kovena" else None
                if TRACE:
                    print("closing", repr(title), wid)
                if wid:
                    subprocess.run(["wmctrl", "-i", "-c", wid], check=False)
            if main:
                subprocess.run(["wmctrl", "-i", "-c", main], check=False)
            else:
                self.process.terminate()
        try:
            code = self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            # Where it stands, for the report: the stacks of the program's threads.
            with open(self.log_path, "a") as log:
                log.write("--- the program did not end; its windows:\n")
                log.flush()
                subprocess.run(["wmctrl", "-lp"], stdout=log, stderr=subprocess.DEVNULL, check=False)
                log.write("--- its threads:\n")
                log.flush()
                subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-ex", "thread apply all bt 12"],
                               stdout=log, stderr=subprocess.DEVNULL, timeout=120, check=False)
            self.process.kill()
            self.process.wait()
            code = None
        self._log.close()
        return code

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()


class Scenario:
    """One user journey: its own folder, services and programs, and the checks that judge it."""

    def __init__(self, name):
        self.name = name
        self.folder = tempfile.mkdtemp(prefix="kovena-desktop-%s-" % name)
        self.programs = []
        self.services = []
        self.shots = 0
        self._clipboard = None
        self.events = []
        # What a screen reader follows: the last object that said it took the focus.
        self.focus = None

    def __enter__(self):
        for tool, what in ((PROGRAM, "KOVENA_BIN"), (PANEL_SERVER, "KOVENA_PANEL_SERVER")):
            if not tool or not os.access(tool, os.X_OK):
                print("%s is not an executable: %r" % (what, tool), file=sys.stderr)
                sys.exit(2)
        # The scenarios take the address the program was built against; a remote one is not ours.
        host = urllib.parse.urlsplit(PANEL_API).hostname or ""
        if not (host.startswith("127.") or host == "localhost"):
            print("skipped: the program is built against %s, not a local service" % PANEL_API)
            sys.exit(77)
        # What a screen reader listens to; the program's bridge sends only events someone asked for.
        pyatspi.Registry.registerEventListener(self._on_event, *LISTENED)
        return self

    def __exit__(self, kind, value, trace):
        ok = kind is None
        try:
            for program in self.programs:
                if program.closed:
                    continue
                if program.process.poll() is None:
                    code = program.close()
                    if ok and code != 0:
                        ok = False
                        print("FAIL: the program %s when its window closed"
                              % ("did not end" if code is None else "ended with status %s" % code))
                        self._print_log(program)
                elif ok:
                    ok = False
                    print("FAIL: the program had ended before the scenario did (status %s)"
                          % program.process.returncode)
                    self._print_log(program)
        finally:
            pyatspi.Registry.deregisterEventListener(self._on_event, *LISTENED)
            for service in self.services:
                service.stop()
            if self._clipboard and self._clipboard.poll() is None:
                self._clipboard.kill()
        if isinstance(value, CheckFailed):
            print("FAIL:", value)
            sys.exit(1)
        if kind is not None:
            return False
        if not ok:
            sys.exit(1)
        shutil.rmtree(self.folder, ignore_errors=True)
        print("PASS:", self.name)
        return False

    # --- what the scenario starts ----------------------------------------------------------

    def panel_service(self, *extra, port=None):
        """The local panel service, on the program's address unless another port is asked for."""
        service = PanelService(os.path.join(self.folder, "panel-%d" % len(self.services)), extra, port)
        self.services.append(service)
        return service

    def new_home(self):
        home = os.path.join(self.folder, "home-%d" % len(self.programs))
        os.makedirs(home, exist_ok=True)
        return home

    def start_program(self, home=None, env=None):
        program = Program(self, home or self.new_home(), env)
        self.programs.append(program)
        program.activate()
        return program

    def restart(self, program):
        """Closes the program as a user does, checks it ended cleanly, starts it again on the same home."""
        code = program.close()
        if code != 0:
            self.fail("the program ends cleanly when its window closes (%s)"
                      % ("it did not end" if code is None else "status %s" % code), program)
        return self.start_program(home=program.home)

    def set_clipboard(self, data, mime):
        if self._clipboard and self._clipboard.poll() is None:
            self._clipboard.kill()
            self._clipboard.wait()
        # xclip stays to serve the selection, as the program that copied would.
        self._clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t", mime, "-i"],
                                           stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
        self._clipboard.stdin.write(data)
        self._clipboard.stdin.close()
        time.sleep(0.2)

    def clipboard_text(self):
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
        return out.stdout.decode("utf-8", "replace")

    # --- events ----------------------------------------------------------------------------

    def _on_event(self, event):
        try:
            # Qt's bridge sends the object with a name change, not the name: it is read now, which
            # the walks keep close to when it was sent (they let events in between their calls).
            name = safe_name(event.source)
            if TRACE:
                print("event", event.type, safe_role(event.source), repr(name), event.detail1)
            self.events.append((event.type, safe_role(event.source), name or "", event.detail1))
            if event.type.startswith("object:state-changed:focused") and event.detail1:
                self.focus = event.source
        except Exception:  # noqa: BLE001
            pass

    # --- judging ---------------------------------------------------------------------------

    def screenshot(self, why):
        os.makedirs(SHOTS, exist_ok=True)
        self.shots += 1
        slug = re.sub(r"[^\w]+", "-", why, flags=re.UNICODE).strip("-")[:60]
        path = os.path.join(SHOTS, "%s-%02d-%s.png" % (self.name, self.shots, slug))
        subprocess.run(["import", "-window", "root", path], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def _print_log(self, program):
        text = program.log().strip()
        if text:
            print("--- the program's output (%s) ---" % program.log_path)
            print("\n".join(text.splitlines()[-40:]))

    def fail(self, what, program=None, detail=None):
        shot = self.screenshot(what)
        print("screenshot: %s" % shot)
        if detail:
            print(detail)
        for p in ([program] if program else self.programs):
            if p is not None:
                if p.process.poll() is not None:
                    print("the program has ended: status %s" % p.process.returncode)
                self._print_log(p)
        raise CheckFailed(what)

    def check(self, condition, what, program=None, detail=None):
        if not condition:
            self.fail(what, program, detail)
        print("ok:", what)

    def wait(self, probe, what, timeout=None, program=None):
        """Asks `probe` until it gives something true; the check fails after the wait."""
        end = time.monotonic() + (timeout if timeout is not None else WAIT)
        while True:
            value = probe()
            if value:
                return value
            for p in self.programs + ([program] if program else []):
                if p is not None and not p.closed and p.process.poll() is not None:
                    self.fail("%s (the program ended with status %s)" % (what, p.process.returncode), p)
            if time.monotonic() > end:
                self.fail(what, program)
            pump(0.15)


def notifications():
    """What the notification daemon received and has not closed: (app, summary, body) each."""
    subprocess.run(["dunstctl", "close-all"], check=False)
    time.sleep(0.2)
    out = subprocess.run(["dunstctl", "history"], capture_output=True, text=True).stdout
    try:
        data = json.loads(out)["data"][0]
    except (ValueError, KeyError, IndexError):
        return []
    return [(n["appname"]["data"], n["summary"]["data"], n["body"]["data"]) for n in data]


def editable(node):
    return has_state(node, pyatspi.STATE_EDITABLE)


def focused(node):
    return has_state(node, pyatspi.STATE_FOCUSED)


def enabled(node):
    return has_state(node, pyatspi.STATE_ENABLED) and has_state(node, pyatspi.STATE_SENSITIVE)


def checked(node):
    return has_state(node, pyatspi.STATE_CHECKED)


def request_code(s, app, service, telegram_id):
    """The welcome screen's first step, typed as a user types; gives the code the bot sent."""
    field = app.find("Telegram ID", where=editable)
    app.click(field)
    app.key("ctrl+a", "BackSpace")
    app.type_latin(telegram_id)
    previous = service.codes.get(telegram_id)
    app.key("Return")
    app.find("Код из бота", where=editable, what="the code step is shown")
    return service.code_for(telegram_id, previous)


def sign_in(s, app, service, telegram_id="700100200"):
    """Signs in through the welcome screen with the code the bot sent; waits for the column."""
    code = request_code(s, app, service, telegram_id)
    app.type_latin(code)
    app.key("Return")
    app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="the navigation column is shown after sign-in")


def open_entry(s, app, label):
    """Chooses a screen in the navigation column, as a screen reader user does."""
    entry = app.find(label, pyatspi.ROLE_PUSH_BUTTON)
    app.press(entry)
    s.wait(lambda: checked(entry), "«%s» is the chosen entry" % label)
    return entry


def announcements(s, since=0):
    """What the live region said since the event index @p since, in order. The region empties
    itself before each text, and both changes are read as the text: runs of one text are one."""
    said = []
    for kind, role, name, _detail in s.events[since:]:
        if kind.startswith("object:property-change:accessible-name") and role == pyatspi.ROLE_STATUS_BAR and name:
            if not said or said[-1] != name:
                said.append(name)
    return said


def send_when_ready(s, app):
    """Enter in the composer once sending is possible: not while the buyer's lines are revealed."""
    send = app.find("Отправить", pyatspi.ROLE_PUSH_BUTTON)
    s.wait(lambda: enabled(send), "the answer can be sent")
    app.key("Return")


def new_client(s, app):
    """A new client in the room on view: the chat opens, its composer with the focus; returns the composer."""
    app.press(app.find(re.compile(r"^(Новый клиент|Ещё клиент)$"), pyatspi.ROLE_PUSH_BUTTON))
    composer = app.find("Ваш ответ клиенту…", where=editable)
    s.wait(lambda: focused(composer), "the composer takes the focus")
    return composer


def train_once(s, app, answer="Здравствуйте! Давайте разберёмся."):
    """One short training in the room: a new client, one answer, the finish; waits for the debrief."""
    open_entry(s, app, "Тренировочная комната")
    new_client(s, app)
    app.paste(answer)
    send_when_ready(s, app)
    app.find("Я: " + answer, pyatspi.ROLE_LABEL, what="the answer is sent")
    finish = app.find("завершить и разобрать →", pyatspi.ROLE_PUSH_BUTTON)
    s.wait(lambda: enabled(finish), "the conversation can be finished once the reply is shown")
    app.press(finish)
    app.find("Разбор", what="the debrief is shown")
