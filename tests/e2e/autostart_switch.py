#!/usr/bin/python3
"""The switch "Remind me when Kestova is closed" on the real app, clicked by pointer,
where the login entry's place, ~/.config/autostart/org.kestova.Kestova.Reminders.desktop,
is a link to a file of the user's (~/notes.txt):
  - turned on, the entry is a plain file of its own (0644) in the link's place, and the
    notes are byte for byte as they were; its Exec line, read back the way GLib's
    desktop files read it, runs the reminder service beside this very executable by its
    absolute path; the window starts that service, which waits while the window runs;
  - the place made a link again and the switch turned off, the link goes and the notes
    stay; once the window has closed, the service finds the switch off and leaves.
Usage (inside desktop_session): autostart_switch.py KESTOVA"""
import os
import stat
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kestova_desktop as kd  # noqa: E402

from gi.repository import GLib  # noqa: E402

NOTES = b"Buy a cake for Sara.\nCall Omar on Saturday.\n"


def services(program):
    """The ids of the processes of `program` running for this home folder."""
    found = []
    home = f"HOME={os.environ['HOME']}".encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.readlink(f"/proc/{pid}/exe") != program:
                continue
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if home in environ.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return found


def flip(app, report, name, what, before=lambda: None):
    """Brings the switch into view with Tab, as the page scrolls to the focused control,
    runs `before` and clicks it with the pointer."""
    kd.xdotool("windowactivate", "--sync", app.window)
    focused = None
    for _ in range(30):
        kd.xdotool("key", "Tab")
        focused = kd.wait_for(lambda nodes: next((
            n for n in nodes if "focused" in n.states and n.name == name), None), 0.6)
        if focused:
            break
    if not report.check(focused is not None, f"Tab reaches {what}"):
        return False
    kd.settle(0.5)
    before()
    return kd.click(app, report, name, what=what) is not None


def main():
    binary = sys.argv[1]
    service = os.path.join(os.path.dirname(os.path.realpath(binary)), "kestova-reminders")
    report = kd.Report()
    texts = kd.strings("en")
    home = os.environ["HOME"]
    notes = os.path.join(home, "notes.txt")
    with open(notes, "wb") as file:
        file.write(NOTES)
    folder = os.path.join(home, ".config", "autostart")
    os.makedirs(folder)
    entry = os.path.join(folder, "org.kestova.Kestova.Reminders.desktop")

    def notes_untouched():
        info = os.lstat(notes)
        return stat.S_ISREG(info.st_mode) and open(notes, "rb").read() == NOTES

    def entry_is_a_file():
        try:
            return stat.S_ISREG(os.lstat(entry).st_mode)
        except FileNotFoundError:
            return False

    app = kd.App(binary, settings=['languageCode="en"']).start()
    try:
        if not kd.click(app, report, texts["settingsTooltip"], "push button", "Settings"):
            return report.finish()
        switch = texts["remindWhenClosedTitle"]
        # The link made while the app runs: at its start the app takes away whatever is
        # at the entry's place while the switch is off.
        if not flip(app, report, switch, "the when-closed switch",
                    lambda: os.symlink(notes, entry)):
            return report.finish()
        if report.check(kd.until(entry_is_a_file), "the entry is a plain file in the link's place"):
            report.check(stat.S_IMODE(os.lstat(entry).st_mode) == 0o644, "the entry is 0644",
                         oct(os.lstat(entry).st_mode))
            keys = GLib.KeyFile()
            keys.load_from_file(entry, GLib.KeyFileFlags.NONE)
            command = keys.get_string("Desktop Entry", "Exec").replace("%%", "%")
            argv = GLib.shell_parse_argv(command)[1]
            report.check(argv == [service],
                         "Exec runs the service beside this executable by its absolute path",
                         repr(argv))
        report.check(notes_untouched(), "the notes are as they were, byte for byte")
        report.check(kd.until(lambda: len(services(service)) == 1),
                     "the window starts one reminder service", repr(services(service)))

        if not flip(app, report, switch, "the when-closed switch, again",
                    lambda: (os.remove(entry), os.symlink(notes, entry))):
            return report.finish()
        report.check(kd.until(lambda: not os.path.lexists(entry)), "turned off, the link is gone")
        report.check(notes_untouched(), "the notes are still as they were")
        report.check(app.close() == 0, "the window closed, status 0")
        report.check(kd.until(lambda: not services(service)),
                     "the service finds the switch off once the window has closed, and leaves",
                     repr(services(service)))
    finally:
        app.stop()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
