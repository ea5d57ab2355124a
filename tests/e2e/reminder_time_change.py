#!/usr/bin/python3
"""The reminder time changed in the real window by pointer, then kept by the session
reminder service once the window is closed, in a desktop session of its own: the
stand-in notification service on the session's bus, a private bus as the system bus
with a stand-in logind on it, and a wall clock that runs at an offset from the real one
(libfaketime reading the offset from a file on every call), moved as a resume moves it.
  - the window, with the reminders and the closed-app reminders on, starts the service;
  - "Earlier" pressed three times on the settings page's reminders card with the
    pointer: the time shown beside it goes from 9:00 AM to 7:30 AM, and 450 minutes are
    saved;
  - the night passes with the window open, and it is closed at 07:29:50 on a birthday:
    the service, which waited while the window held the settings, sends the birthday at
    07:30, not before and within seconds after;
  - the machine resumes from a suspend at 08:59:55: nothing more at 09:00, and the
    occasion is recorded once;
  - SIGTERM ends the service.
Usage (inside desktop_session): reminder_time_change.py SERVICE KESTOVA
NOTIFICATION_STANDIN LOGIND_STANDIN"""
import calendar
import datetime
import glob
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kestova_desktop as kd  # noqa: E402

SARA = "11111111-1111-4111-8111-111111111111"
ZONE = "Asia/Riyadh"  # UTC+3 all year
UTC_OFFSET = datetime.timedelta(hours=3)
BUS_CONFIG = os.path.join(kd.HERE, "..", "qml", "platform", "private_bus.conf")
WAIT = 30


class FakeClock:
    """The programs' wall clock: the real one plus a whole number of seconds, read from a
    file that is replaced whole on every move."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def set(self, local):
        """From now on the clock reads `local` (a naive datetime in ZONE), within the
        second, and runs on."""
        target = calendar.timegm((local - UTC_OFFSET).timetuple())
        self.offset = target - int(time.time())
        with open(self.path + ".new", "w") as out:
            out.write(f"{self.offset:+d}\n")
        os.replace(self.path + ".new", self.path)

    def moment(self, local):
        """The real time (seconds since the epoch) at which the clock reads `local`."""
        return calendar.timegm((local - UTC_OFFSET).timetuple()) - self.offset

    def env(self, base):
        return dict(base, FAKETIME_TIMESTAMP_FILE=self.path, FAKETIME_NO_CACHE="1",
                    FAKETIME_DONT_FAKE_MONOTONIC="1",
                    LD_PRELOAD=glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1")[0])


def normal(text):
    """A time text with ICU's narrow and plain no-break spaces read as spaces."""
    return text.replace("\u202f", " ").replace("\u00a0", " ")


def shows_time(text):
    """A predicate for kd.wait_for: a showing node whose name or text holds that time."""
    return lambda nodes: next((n for n in nodes if n.shown and text in normal(n.label())), None)


def services(service, binary, home):
    """The ids of the reminder services running for this home folder: `service`, or
    `binary` started with --remind, which runs the same service."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            exe = os.path.realpath(f"/proc/{entry}/exe")
            argv = open(f"/proc/{entry}/cmdline", "rb").read().split(b"\0")
            environ = open(f"/proc/{entry}/environ", "rb").read().split(b"\0")
        except OSError:
            continue
        if exe != os.path.realpath(service) \
                and not (exe == os.path.realpath(binary) and b"--remind" in argv):
            continue
        if f"HOME={home}".encode() in environ:
            found.append(int(entry))
    return found


def lines(record):
    return open(record, encoding="utf-8").read().splitlines() if os.path.exists(record) else []


def sent_records(settings):
    out = subprocess.run([sys.executable, kd.SETTINGS_WRITER, "--read",
                          os.path.join(settings, "reminders.kvlog")],
                         capture_output=True, text=True, check=True).stdout
    return sorted(line.split("=", 1)[0] for line in out.splitlines() if line.startswith("sent/"))


def stored_time(settings):
    """The last "time" written to the reminders box, or None."""
    out = subprocess.run([sys.executable, kd.SETTINGS_WRITER, "--read",
                          os.path.join(settings, "reminders.kvlog")],
                         capture_output=True, text=True, check=True).stdout
    values = [line.split("=", 1)[1] for line in out.splitlines() if line.startswith("time=")]
    return int(values[-1]) if values else None


def start_and_wait(argv, ready, log, env=None):
    process = subprocess.Popen(argv, env=env, stdout=log, stderr=log)
    if kd.until(lambda: os.path.exists(ready), 10):
        return process
    process.kill()
    raise RuntimeError(f"{argv[0]} did not start")


def logind_says(env, sleeping):
    subprocess.run(["dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.login1",
                    "/control", "org.kestova.LogindStandIn.PrepareForSleep",
                    f"boolean:{'true' if sleeping else 'false'}"], env=env, check=True,
                   capture_output=True)


def resume_at(clock, env, local):
    logind_says(env, True)
    time.sleep(0.2)
    clock.set(local)
    logind_says(env, False)


def await_reminder(report, record, before, at, what):
    """Waits for one more line in the record until `at` + 5 s (real seconds); checks it
    came at `at` or after and that no second one followed within half a second."""
    first = None
    while time.time() < at + 5:
        if len(lines(record)) > before:
            first = time.time()
            break
        time.sleep(0.05)
    if not report.check(first is not None, f"{what} comes within 5 s", repr(lines(record))):
        return False
    report.check(first >= at, f"{what} comes at its time, not before",
                 f"{(at - first) * 1000:.0f} ms early")
    print(f"{what}: {(first - at) * 1000:.0f} ms after its time", flush=True)
    time.sleep(0.5)
    return report.check(len(lines(record)) == before + 1, f"{what} comes once",
                        repr(lines(record)))


def main():
    service_binary, binary, standin, logind = sys.argv[1:5]
    report = kd.Report()
    home = os.environ["HOME"]
    settings = os.path.join(home, "Documents", "Kestova")
    texts = kd.strings("en")
    for key in ("reminderTimeEarlier", "reminderTimeTitle"):
        if not report.check(key in texts, f"the English table has {key}"):
            return report.finish()
    kd.write_store("general_settings", 'languageCode="en"')
    kd.write_store("people", f'{SARA}="{{"birth":"1995-06-10","name":"Sara"}}"')
    kd.write_store("reminders", "enabled=true", "whenClosed=true")
    record = os.path.join(home, "notifications.txt")
    clock = FakeClock(os.path.join(home, "clock"))
    clock.set(datetime.datetime(2026, 6, 9, 12, 0, 0))

    children = []
    logs = open(os.path.join(home, "helpers.log"), "w")
    try:
        bus = subprocess.Popen(["dbus-daemon", f"--config-file={BUS_CONFIG}", "--nofork",
                                "--print-address=1"], stdout=subprocess.PIPE, stderr=logs,
                               text=True)
        children.append(bus)
        system_env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=bus.stdout.readline().strip())
        children.append(start_and_wait([standin, record, os.path.join(home, "standin.ready")],
                                       os.path.join(home, "standin.ready"), logs))
        children.append(start_and_wait([logind, os.path.join(home, "logind.ready")],
                                       os.path.join(home, "logind.ready"), logs, system_env))
        env = clock.env(dict(system_env, TZ=ZONE, LANG="en_US.UTF-8"))

        with open(os.path.join(home, "app.log"), "w") as log:
            process = subprocess.Popen([binary], env=env, stdout=log, stderr=log)
        window = kd.until(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name",
             "^Kestova$"], capture_output=True, text=True).stdout.split(), WAIT)
        if not report.check(bool(window), "the window comes up"):
            return report.finish()
        app = kd.App(binary)
        app.process, app.window = process, window[0]
        children.append(process)
        if not report.check(kd.wait_for(kd.named(texts["settingsTooltip"], "push button"), WAIT)
                            is not None, "the window is in the accessibility tree"):
            return report.finish()
        running = kd.until(lambda: services(service_binary, binary, home), WAIT)
        if not report.check(len(running) == 1, "the window starts the reminder service",
                            repr(running)):
            return report.finish()
        service = running[0]

        if not kd.click(app, report, texts["settingsTooltip"], "push button", "Settings"):
            return report.finish()
        earlier = texts["reminderTimeEarlier"]
        # Tab brings the button into view, as the page scrolls to the focused control.
        kd.xdotool("windowactivate", "--sync", app.window)
        focused = None
        for _ in range(30):
            kd.xdotool("key", "Tab")
            focused = kd.wait_for(lambda nodes: next((
                n for n in nodes if "focused" in n.states and n.name == earlier), None), 0.6)
            if focused:
                break
        if not report.check(focused is not None, "Tab reaches Earlier"):
            kd.dump(kd.tree())
            return report.finish()
        kd.settle(0.5)
        report.check(kd.wait_for(shows_time("9:00 AM"), 5) is not None,
                     "the time shown is 9:00 AM")
        for press in range(3):
            if not kd.click(app, report, earlier, what=f"Earlier, press {press + 1}"):
                return report.finish()
            kd.settle(0.4)
        if not report.check(kd.wait_for(shows_time("7:30 AM"), 5) is not None,
                            "three presses of Earlier show 7:30 AM"):
            kd.dump(kd.tree())
        report.check(kd.until(lambda: stored_time(settings) == 450, 10),
                     "450 minutes after midnight are saved", repr(stored_time(settings)))
        report.check(len(lines(record)) == 0, "nothing was sent the day before",
                     repr(lines(record)))
        # The night passes while the window is open, and it is closed ten seconds before
        # 07:30: only the service can send then, and only once it has seen the window go
        # and read the time it saved.
        clock.set(datetime.datetime(2026, 6, 10, 7, 29, 50))
        due = clock.moment(datetime.datetime(2026, 6, 10, 7, 30, 0))
        report.check(app.close() == 0, "the window closes with status 0")
        children.remove(process)
        if not report.check(time.time() < due - 2, "the window closed before 07:30"):
            return report.finish()
        report.check(services(service_binary, binary, home) == [service],
                     "the service stays once the window is closed")
        await_reminder(report, record, 0, due, "the birthday at 07:30")
        report.check("\tSara’s birthday is today\t" in "\n".join(lines(record)),
                     "the reminder is Sara's birthday", repr(lines(record)))

        resume_at(clock, env, datetime.datetime(2026, 6, 10, 8, 59, 55))
        nine = clock.moment(datetime.datetime(2026, 6, 10, 9, 0, 0))
        while time.time() < nine + 4:
            time.sleep(0.1)
        report.check(len(lines(record)) == 1, "nothing more comes at 09:00",
                     repr(lines(record)))
        report.check(sent_records(settings) == [f"sent/birthday/2026/day/{SARA}"],
                     "the occasion is recorded once", repr(sent_records(settings)))

        os.kill(service, signal.SIGTERM)
        report.check(kd.until(lambda: not services(service_binary, binary, home), 10),
                     "SIGTERM ends the service")
    finally:
        for pid in services(service_binary, binary, home):
            os.kill(pid, signal.SIGKILL)
        for child in reversed(children):
            if child.poll() is None:
                child.kill()
            child.wait()
        logs.close()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
