#!/usr/bin/python3
"""The window beside a notification service that owns its name and never answers (the
stand-in with --silent), in a desktop session of its own, with a saved person whose
birthday is today (the wall clock pinned by faketime):
  - right after the first frame the app asks the service for its capabilities; while
    that call waits, every call of the accessibility interface to the window is answered
    within a second, and the Settings button's Press action opens the settings page;
  - a person added by pointer sends the reminder again, and again the window answers,
    the Back button's Press action within a second;
  - nothing is recorded as sent, and the log says once that no service answers.
Each delay is printed. The bound is what a user feels as a frozen window, not a
measure of speed: a call that waits for the service would take seconds.
Usage (inside desktop_session): silent_notifications.py KESTOVA NOTIFICATION_STANDIN"""
import datetime
import glob
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kestova_desktop as kd  # noqa: E402
from people_journey import Journey  # noqa: E402

from gi.repository import GLib  # noqa: E402

SARA = "11111111-1111-4111-8111-111111111111"
TODAY = datetime.date(2026, 6, 10)
# The longest a call to the window may take: longer, and the window is frozen.
BOUND = 1.0
WAIT = 30


def until(condition, timeout=WAIT):
    return kd.until(condition, timeout, 0.05)


def asked(record):
    """How often the app has asked the service for its capabilities."""
    if not os.path.exists(record):
        return 0
    return open(record).read().splitlines().count("GetCapabilities")


class Answers:
    """Calls to the window through the accessibility interface, each timed; a call left
    unanswered for BOUND is a frozen window. Qt answers them on its D-Bus thread, so
    that only what the window's own thread does, a page pushed by a press, shows
    whether that thread is free."""

    def __init__(self):
        self.slowest = 0.0
        self.unanswered = None

    def call(self, what, *args):
        start = time.monotonic()
        try:
            return what(*args)
        except GLib.Error as error:
            self.unanswered = self.unanswered or f"{what.__name__}: {error.message}"
            return None
        finally:
            self.slowest = max(self.slowest, time.monotonic() - start)

    def find(self, name, role=None):
        """The showing node of that name (and role), read from the tree breadth first
        without going below what is not showing."""
        app = kd.application()
        queue = [app] if app is not None else []
        while queue and self.unanswered is None:
            node = queue.pop(0)
            states = self.call(node.get_state_set)
            if states is None or (node is not app
                                  and not states.contains(kd.Atspi.StateType.SHOWING)):
                continue
            if self.call(node.get_name) == name and (
                    role is None or kd.ROLE_NAMES.get(self.call(node.get_role)) == role):
                return node
            for i in range(self.call(node.get_child_count) or 0):
                child = self.call(node.get_child_at_index, i)
                if child is not None:
                    queue.append(child)
        return None

    def press(self, node):
        """Runs the node's Press action; False when it has none."""
        count = self.call(kd.Atspi.Action.get_n_actions, node) or 0
        names = [self.call(kd.Atspi.Action.get_action_name, node, i) for i in range(count)]
        if "Press" not in names:
            return False
        self.call(kd.Atspi.Action.do_action, node, names.index("Press"))
        return True


def answers_while_waiting(report, what, name, shows):
    """While the app waits for the service: presses the button `name` and times until
    the node `shows` is in the tree, which the window's thread must have put there."""
    answers = Answers()
    kd.Atspi.set_timeout(int(BOUND * 1000), -1)
    delay = None
    try:
        # The window's controls come into the tree from its own thread too.
        start = time.monotonic()
        node = None
        while node is None and answers.unanswered is None and time.monotonic() - start < 10:
            node = answers.find(name, "push button")
        found = time.monotonic() - start
        pressed = node is not None and answers.press(node)
        start = time.monotonic()
        while pressed and answers.unanswered is None and time.monotonic() - start < 10:
            if answers.find(shows) is not None:
                delay = time.monotonic() - start
                break
    finally:
        kd.Atspi.set_timeout(800, 15000)
    print(f"{what}: the {name!r} button was in the tree after {found * 1000:.0f} ms, the "
          f"press took effect in {'-' if delay is None else f'{delay * 1000:.0f} ms'}; the "
          f"slowest call to the window took {answers.slowest * 1000:.0f} ms", flush=True)
    report.check(answers.unanswered is None,
                 f"{what}: every call to the window is answered within {BOUND:.0f} s",
                 answers.unanswered or "")
    if not report.check(node is not None and pressed and found <= BOUND,
                        f"{what}: the {name!r} button is there to press within {BOUND:.0f} s",
                        f"after {found:.1f} s"):
        return False
    return report.check(delay is not None and delay <= BOUND,
                        f"{what}: the press takes effect within {BOUND:.0f} s",
                        "never" if delay is None else f"after {delay:.1f} s")


def main():
    binary, standin = sys.argv[1], sys.argv[2]
    report = kd.Report()
    home = os.environ["HOME"]
    texts = kd.strings("en")
    settings = os.path.join(home, "Documents", "Kestova")
    kd.write_store("general_settings", 'languageCode="en"')
    kd.write_store("people", f'{SARA}="{{"birth":"1995-06-10","name":"Sara"}}"')
    # Only the wall clock is pinned: the timers run as usual.
    env = dict(os.environ, TZ="UTC", LANG="en_US.UTF-8",
               FAKETIME=f"@{TODAY.isoformat()} 10:00:00", FAKETIME_DONT_FAKE_MONOTONIC="1",
               LD_PRELOAD=glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1")[0])

    record = os.path.join(home, "notifications.txt")
    ready = os.path.join(home, "standin.ready")
    service = subprocess.Popen([standin, record, ready, "--silent"])
    log_path = os.path.join(home, "app.log")
    process = None
    try:
        if not report.check(until(lambda: os.path.exists(ready)), "the silent service starts"):
            return report.finish()
        with open(log_path, "w") as log:
            process = subprocess.Popen([binary], env=env, stdout=log, stderr=log)
        started = time.monotonic()
        window = until(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name",
             "^Kestova$"], capture_output=True, text=True).stdout.split(), 20)
        if not report.check(bool(window), "the window comes up"):
            return report.finish()
        shown = time.monotonic()
        app = kd.App(binary)
        app.process, app.window = process, window[0]
        # Sara's birthday is today: once the first frame is up, the reminder is due.
        if not report.check(until(lambda: asked(record) >= 1), "the app asks the service"):
            return report.finish()
        print(f"the window showed {(shown - started) * 1000:.0f} ms after the start, the "
              f"service was asked {(time.monotonic() - shown) * 1000:.0f} ms after that",
              flush=True)
        if not answers_while_waiting(report, "after the first frame", texts["settingsTooltip"],
                                     texts["generalSettingsTitle"]):
            return report.finish()
        kd.settle(0.5)
        kd.key(app, "Escape")
        if not report.check(kd.wait_for(kd.named(texts["settingsTooltip"], "push button"), 10)
                            is not None, "Escape goes back to the home page"):
            return report.finish()

        # A person added: the reminders run again and the service is asked again.
        journey = Journey(binary, "en")
        journey.app, journey.report = app, report
        if not journey.open_people() or not journey.add("Omar", TODAY.replace(day=1), 0):
            return report.finish()
        if not report.check(until(lambda: asked(record) >= 2), "the app asks the service again"):
            return report.finish()
        answers_while_waiting(report, "after an add", texts["backButtonTooltip"],
                              texts["settingsTooltip"])

        out = subprocess.run([sys.executable, kd.SETTINGS_WRITER, "--read",
                              os.path.join(settings, "reminders.kvlog")],
                             capture_output=True, text=True).stdout \
            if os.path.exists(os.path.join(settings, "reminders.kvlog")) else ""
        report.check("sent/" not in out, "nothing is recorded as sent", out)
        report.check(app.close() == 0, "the window closes, status 0")
        process = None
        said = open(log_path).read()
        report.check(said.count("no notification service answers") == 1,
                     "the log says once that no service answers", said)
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        service.kill()
        service.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
