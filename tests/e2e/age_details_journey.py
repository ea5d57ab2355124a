#!/usr/bin/python3
""""More about this date" on the real app, in one language, with its wall clock pinned by
faketime to 10 June 2026, 10:00 in New York: a birth date picked in the field's dialog
(the calendar button and a day cell by pointer, the years back by the dialog's keys),
then every line of the card read through the accessibility tree and held against the
lines the core computes for the same moment (age_details_lines); "Age on a date…" by
pointer, a later day of the month picked by pointer and OK, its two lines read back,
the focus back on the button; "Back to today" by pointer, its lines gone and the focus
on "Age on a date…" again. Each control is found by its accessible name and clicked at
the centre of the extents the tree reports.
Usage (inside desktop_session): age_details_journey.py KESTOVA AGE_DETAILS_LINES en|ar"""
import datetime
import glob
import subprocess
import sys
import time

import kestova_desktop as kd

ZONE = "America/New_York"
PINNED = datetime.datetime(2026, 6, 10, 10, 0, 0)
BORN = datetime.date(1990, 3, 5)
# Picked for "Age on a date": later in the month the dialog opens on.
LATER = datetime.date(2026, 6, 24)


class Journey:
    def __init__(self, binary, lines_tool, language):
        self.binary = binary
        self.lines_tool = lines_tool
        self.language = language
        self.texts = kd.strings(language)
        self.report = kd.Report()
        self.launched = None

    def start(self):
        # Arabic comes from the system's language: no stored choice. Only the wall clock
        # is pinned, from the start of the process on; it runs on from there.
        env = {"TZ": ZONE, "FAKETIME": "@" + PINNED.strftime("%Y-%m-%d %H:%M:%S"),
               "FAKETIME_DONT_FAKE_MONOTONIC": "1",
               "LD_PRELOAD": glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1")[0]}
        language_env = "ar_SA.UTF-8" if self.language == "ar" else "en_US.UTF-8"
        self.launched = time.monotonic()
        return kd.App(self.binary, language_env=language_env, settings=[], env=env).start()

    def moment(self):
        """What the app's clock reads now, to the second."""
        return PINNED + datetime.timedelta(seconds=int(time.monotonic() - self.launched))

    def expected(self, day=None):
        """The core's lines for the birth and the app's clock now: {name: [texts]}."""
        args = [self.lines_tool, self.language, BORN.isoformat(),
                self.moment().strftime("%Y-%m-%dT%H:%M:%S")]
        if day is not None:
            args.append(day.isoformat())
        out = subprocess.run(args, check=True, capture_output=True, text=True,
                             env={"TZ": ZONE, "PATH": "/usr/bin:/bin"}).stdout
        lines = {}
        for line in out.splitlines():
            name, _, text = line.partition("\t")
            lines.setdefault(name, []).append(text)
        return lines

    # ------------------------------------------------------------ the birth date

    def pick_birth_date(self, app):
        report = self.report
        today = PINNED.date()
        if not kd.click(app, report, self.texts["pickADateTooltip"], "push button",
                        "the calendar button"):
            return False
        opened = kd.wait_for(lambda nodes: kd.day_cell(nodes, today, self.language))
        if not report.check(opened is not None, "the dialog opened on today's month"):
            kd.dump(kd.tree())
            return False
        kd.settle()
        # Back 36 years and 3 months to March 1990, by the day grid's keys.
        kd.xdotool("key", "--delay", "40", *["shift+Prior"] * (today.year - BORN.year))
        kd.xdotool("key", "--delay", "60", *["Prior"] * (today.month - BORN.month))
        cell = kd.wait_for(lambda nodes: kd.day_cell(nodes, BORN, self.language))
        if not report.check(cell is not None, f"the day grid shows {BORN}"):
            kd.dump(kd.tree())
            return False
        kd.settle()
        if not kd.click(app, report, cell.name, "push button", f"the day {BORN}"):
            return False
        kd.settle(0.2)
        if not kd.click(app, report, self.texts["okButtonLabel"], "push button", "OK"):
            return False
        closed = kd.wait_for(lambda nodes: kd.day_cell(nodes, BORN, self.language) is None)
        return report.check(closed is not None, "OK closed the dialog")

    # ------------------------------------------------------------ the card

    def read_lines(self, how, expected_texts):
        """Each expected text is a showing text of the tree, in this order down the
        card; returns whether all are."""
        report = self.report
        found = kd.wait_for(lambda nodes: all(any(
            n.shown and n.role in kd.TEXT_ROLES and n.label() == text for n in nodes)
            for text in expected_texts) and nodes, 5)
        nodes = found or kd.tree()
        ys = []
        ok = True
        for text in expected_texts:
            node = next((n for n in nodes if n.shown and n.role in kd.TEXT_ROLES
                         and n.label() == text), None)
            ok &= report.check(node is not None, f"{how}: the card reads {text!r}")
            if node is not None:
                ys.append(node.box[1])
        if not ok:
            kd.dump([n for n in nodes if n.shown and n.role in kd.TEXT_ROLES])
        elif len(ys) == len(expected_texts):
            ok &= report.check(ys == sorted(ys), f"{how}: the lines come in order down the card",
                               repr(ys))
        return ok

    def focused(self, name):
        return kd.wait_for(lambda nodes: next((n for n in nodes if n.shown and n.name == name
                                               and "focused" in n.states), None), 3)

    def check_card(self, app):
        report = self.report
        texts = self.texts
        opener = texts["ageOnDateButton"]
        if not report.check(kd.wheel_into_view(app, opener, "push button") is not None,
                            "the wheel brought \"Age on a date…\" into the window"):
            kd.dump(kd.tree())
            return
        kd.settle()
        lines = self.expected()
        hijri = [text for text in lines.get("hijri", []) if text]
        report.check(len(lines.get("total", [])) == 4 and len(lines.get("milestone", [])) == 3
                     and len(hijri) == 1, "the core gives the Hijri age, four totals and three "
                     "milestones", repr(lines))
        headings = [texts["moreAboutTitle"], texts["hijriAgeLabel"]]
        self.read_lines("today", headings + hijri + [texts["totalsLabel"]] + lines["total"]
                        + [texts["milestonesLabel"]] + lines["milestone"])
        report.check(kd.named(texts["ageTodayButton"])(kd.tree()) is None,
                     "no \"Back to today\" before a day is picked")

        # Age on a date: the dialog opens on today's month, from the birth date on.
        if not kd.click(app, report, opener, "push button", "\"Age on a date…\""):
            return
        cell = kd.wait_for(lambda nodes: kd.day_cell(nodes, LATER, self.language))
        if not report.check(cell is not None, f"the dialog offers {LATER}, after today"):
            kd.dump(kd.tree())
            return
        kd.settle()
        if not kd.click(app, report, cell.name, "push button", f"the day {LATER}"):
            return
        kd.settle(0.2)
        if not kd.click(app, report, texts["okButtonLabel"], "push button", "OK"):
            return
        closed = kd.wait_for(lambda nodes: kd.day_cell(nodes, LATER, self.language) is None)
        report.check(closed is not None, "OK closed the dialog")
        on_day = self.expected(LATER)
        picked = on_day["ageOnDay"] + on_day["days"]
        self.read_lines(f"on {LATER}", lines["milestone"][-1:] + picked)
        report.check(self.focused(opener) is not None, "the focus is back on \"Age on a date…\"",
                     "focused: " + repr([n for n in kd.tree() if "focused" in n.states]))

        # Back to today: the day's lines go, the focus stays on "Age on a date…".
        if not kd.click(app, report, texts["ageTodayButton"], "push button", "\"Back to today\""):
            return
        gone = kd.wait_for(lambda nodes: not any(n.shown and n.label() in picked
                                                 for n in nodes), 5)
        report.check(gone is not None, "\"Back to today\" took the day's lines away")
        report.check(kd.named(texts["ageTodayButton"])(kd.tree()) is None,
                     "\"Back to today\" is gone with them")
        report.check(self.focused(opener) is not None,
                     "the focus is on \"Age on a date…\" after \"Back to today\"",
                     "focused: " + repr([n for n in kd.tree() if "focused" in n.states]))
        self.read_lines("back to today", self.expected()["total"])


def main():
    binary, lines_tool, language = sys.argv[1], sys.argv[2], sys.argv[3]
    journey = Journey(binary, lines_tool, language)
    report = journey.report
    app = journey.start()
    try:
        report.check(kd.wait_for(kd.named(journey.texts["noDateChosen"])) is not None,
                     "the field reads that no date is chosen")
        report.check(kd.named(journey.texts["moreAboutTitle"])(kd.tree()) is None,
                     "no details card before a date")
        if journey.pick_birth_date(app):
            journey.check_card(app)
        report.check(app.close() == 0, "the window closed, status 0")
    finally:
        app.stop()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
