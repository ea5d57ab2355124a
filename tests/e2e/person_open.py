#!/usr/bin/env python3
""""Open" on a reminder and `kestova --person`, the real binary in a desktop session of its
own, against the stand-in notification service on the session's bus, the wall clock
pinned by faketime, the window read through its accessibility tree:
  - the session's reminder service (`kestova --remind`, as an entry of an earlier
    version starts it) sends two reminders; one dismissed, "Open" on the other starts
    the app, which shows that person's birth date on the home page; the service stays
    beside the window, sends nothing while it runs nor after it has closed, and leaves
    with status 0 on SIGTERM;
  - with the app running, `kestova --person <id>` has its window show that person and
    exits 0; a malformed id is one line on standard error and only raises the window;
  - a fresh start for an id nobody has shows the plain home page.
Usage: desktop_session 1024x900 python3 person_open.py KESTOVA NOTIFICATION_STANDIN
With SHOT=path.png the window after the "Open" is written there."""
import glob
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kestova_desktop as kd  # noqa: E402

SARA = "11111111-1111-4111-8111-111111111111"
OMAR = "22222222-2222-4222-8222-222222222222"
NOBODY = "33333333-3333-4333-8333-333333333333"
# Generous for a loaded two-core machine, but bounded.
WAIT = 30


def until(condition, timeout=WAIT):
    return kd.until(condition, timeout)


def control(method, notification):
    subprocess.run(["dbus-send", "--session", "--print-reply",
                    "--dest=org.freedesktop.Notifications", "/control",
                    f"org.kestova.NotificationStandIn.{method}", f"uint32:{notification}"],
                   check=True, capture_output=True)


def date_field(day, year):
    """A predicate for kd.wait_for: the home page's birth-date field showing that date."""
    return lambda nodes: next((n for n in nodes if n.shown and n.role == "push button"
                               and str(day) in kd.numbers(n.name)
                               and str(year) in kd.numbers(n.name)), None)


def windows():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kestova$"],
                          capture_output=True, text=True).stdout.split()


def close_window(report, what, process=None):
    """Closes the one Kestova window as a user does and waits for its process to end
    (`process`: ours, to be reaped; else the one the window names)."""
    found = windows()
    if not report.check(len(found) == 1, f"one window before closing {what}", repr(found)):
        return
    pid = int(kd.xdotool("getwindowpid", found[0]).strip())
    kd.xdotool("windowactivate", "--sync", found[0], "key", "--clearmodifiers", "alt+F4")
    if process is not None:
        gone = until(lambda: process.poll() is not None, WAIT)
    else:
        gone = until(lambda: not os.path.exists(f"/proc/{pid}"), WAIT)
    if not report.check(gone, f"{what} quits when its window is closed"):
        os.kill(pid, 9)


def main():
    binary, standin = sys.argv[1], sys.argv[2]
    report = kd.Report()
    home = os.environ["HOME"]
    texts = kd.strings("en")
    kd.write_store("general_settings", 'languageCode="en"')
    kd.write_store("people", f'{SARA}="{{"birth":"1995-06-10","name":"Sara"}}"',
                   f'{OMAR}="{{"birth":"2000-06-13","name":"Omar"}}"')
    kd.write_store("reminders", "leadDays=3", "whenClosed=true")
    env = dict(os.environ, TZ="UTC", LANG="en_US.UTF-8")
    # The library faketime preloads, set directly: the faketime program would wait for
    # the app the service starts as well. Only the wall clock is pinned; the app it starts
    # inherits it.
    pinned = dict(env, FAKETIME="@2026-06-10 10:00:00", FAKETIME_DONT_FAKE_MONOTONIC="1",
                  LD_PRELOAD=glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1")[0])

    record = os.path.join(home, "notifications.txt")
    ready = os.path.join(home, "standin.ready")
    service = subprocess.Popen([standin, record, ready])
    run = None
    try:
        if not report.check(until(lambda: os.path.exists(ready)), "the stand-in service starts"):
            return report.finish()
        # Sara's birthday is today, Omar's in three days: two reminders.
        # Into files: the app the service starts keeps its standard channels open.
        run_out = os.path.join(home, "run.log")
        run_err = os.path.join(home, "run-error.log")
        with open(run_out, "w") as out, open(run_err, "w") as err:
            run = subprocess.Popen([binary, "--remind"], env=pinned, stdout=out, stderr=err)
        sent = until(lambda: os.path.exists(record)
                     and len(open(record).read().splitlines()) == 2)
        report.check(sent, "the service sends two reminders")
        lines = open(record).read().splitlines() if os.path.exists(record) else []
        report.check(all("\tdefault|Open\t" in line for line in lines),
                     "each reminder offers Open", repr(lines))
        # The stand-in numbers its notifications from 1, in the order of the record.
        omar_id = next((i + 1 for i, line in enumerate(lines) if "\tOmar’s birthday" in line), 0)
        report.check(omar_id != 0, "one reminder is Omar's", repr(lines))
        control("Close", 3 - omar_id)
        time.sleep(1.5)
        report.check(run.poll() is None, "the service stays once a reminder is dismissed")
        control("Invoke", omar_id)
        report.check(until(windows, WAIT), "Open starts the app")
        omar = kd.wait_for(date_field(13, 2000), WAIT)
        report.check(omar is not None and kd.wait_for(kd.named(texts["homeTitle"]), 5),
                     "the app shows Omar's birth date on the home page")
        if not omar:
            kd.dump(kd.tree())
        if os.environ.get("SHOT"):
            kd.settle(0.5)
            subprocess.run(["import", "-window", "root", os.environ["SHOT"]], check=False)

        # The app runs: a later start hands Sara over to it and leaves.
        later = subprocess.run([binary, "--person", SARA], env=env, capture_output=True,
                               text=True, timeout=WAIT)
        report.check(later.returncode == 0 and "already running" in later.stdout,
                     "a start with the app running hands the person over and exits 0",
                     f"status {later.returncode}, {later.stdout!r} {later.stderr!r}")
        sara = kd.wait_for(date_field(10, 1995), WAIT)
        report.check(sara is not None, "the running window shows Sara's birth date")
        report.check(len(windows()) == 1, "still one window")

        malformed = subprocess.run([binary, "--person", "Sara"], env=env, capture_output=True,
                                   text=True, timeout=WAIT)
        report.check(malformed.returncode == 0 and "already running" in malformed.stdout
                     and len(malformed.stderr.splitlines()) == 1
                     and "--person" in malformed.stderr,
                     "a malformed id is one line on standard error, and the window is raised",
                     f"status {malformed.returncode}, {malformed.stderr!r}")
        kd.settle(1.0)
        report.check(kd.wait_for(date_field(10, 1995), 2) is not None,
                     "the window still shows Sara after the malformed id")
        close_window(report, "the app Open started")
        # The window sent nothing new and neither does the service, which read the
        # settings again once the window had closed.
        kd.settle(2.0)
        report.check(len(open(record).read().splitlines()) == 2,
                     "nothing more was sent, by the window or the service",
                     open(record).read())
        report.check(run.poll() is None, "the service stays once the window has closed")
        run.terminate()
        try:
            run.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            run.kill()
            run.wait()
        err = open(run_err).read()
        report.check(run.returncode == 0 and err == "",
                     "the service leaves with status 0 on SIGTERM, nothing on standard error",
                     f"status {run.returncode}, {err!r}")

        # Nobody has that id: the plain home page, no date shown, nothing else open.
        with open(os.path.join(home, "nobody.log"), "w") as log:
            nobody = subprocess.Popen([binary, "--person", NOBODY], env=env, stdout=log,
                                      stderr=log)
        try:
            shown = kd.wait_for(kd.named(texts["homeTitle"]), WAIT)
            report.check(shown is not None, "an unknown person starts the app on its home page")
            kd.settle(2.0)
            nodes = kd.tree()
            report.check(date_field(10, 1995)(nodes) is None
                         and date_field(13, 2000)(nodes) is None
                         and not any(n.shown and n.role in ("dialog", "alert") for n in nodes),
                         "and shows no one's date and no dialog")
            close_window(report, "the app started for nobody", nobody)
        finally:
            if nobody.poll() is None:
                nobody.kill()
            nobody.wait()
        report.check(open(os.path.join(home, "nobody.log")).read() == "",
                     "the start for nobody writes nothing")
    finally:
        if run is not None and run.poll() is None:
            run.kill()
            run.wait()
        service.kill()
        service.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
