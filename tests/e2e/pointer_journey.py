#!/usr/bin/python3
"""A birth date picked as a user picks it, on the real app, in one language: by pointer
alone (the calendar button, the year grid scrolled with the wheel, the year, the day,
OK), then by keyboard alone (Tab to the field, Enter, the dialog's keys, Enter), then
typed in the dialog's input mode (its button and field reached by pointer, the date
typed in the language's order and digits, OK), and typed again as a Hijri date after
the Hijri segment. Each control is found by its accessible name and clicked at the
centre of the extents the tree reports; after each pick the three cards are read
through the tree and compared with the figures the date gives today. Then, by pointer
on the settings page, the reminder time is taken from 9:00 to 7:30 with Earlier and a
lead time added with its chip, each read back from the tree and from the `reminders`
store on disk.
Usage (inside desktop_session): pointer_journey.py KESTOVA en|ar"""
import datetime
import os
import re
import sys

import kestova_desktop as kd




class Journey:
    def __init__(self, binary, language):
        self.binary = binary
        self.language = language
        self.texts = kd.strings(language)
        self.report = kd.Report()
        self.today = datetime.date.today()

    def start(self):
        # Arabic comes from the system's language: no stored choice.
        env = "ar_SA.UTF-8" if self.language == "ar" else "en_US.UTF-8"
        return kd.App(self.binary, language_env=env, settings=[]).start()

    # ------------------------------------------------------------ the dialog's parts

    def year_toggle(self, nodes):
        """The dialog's button to the year grid, named by its month-year heading."""
        for node in nodes:
            if node.shown and node.role == "push button" and kd.numbers(node.name) == [
                    str(self.shown_year)]:
                return node
        return None

    def year_cells(self, nodes):
        return [n for n in nodes if n.role == "push button" and re.fullmatch(
            r"\d{4}", n.name.translate(kd.DIGITS))]

    def dialog_open(self, nodes):
        return self.year_toggle(nodes) is not None

    # ------------------------------------------------------------ by pointer

    def pick_by_pointer(self, app, day):
        report = self.report
        self.shown_year = self.today.year
        if not kd.click(app, report, self.texts["pickADateTooltip"], what="the calendar button"):
            return False
        toggle = kd.wait_for(self.year_toggle)
        if not report.check(toggle is not None, "the dialog opened with its month-year button"):
            kd.dump(kd.tree())
            return False
        kd.settle()
        if not kd.click(app, report, toggle.name, "push button", "the month-year button"):
            return False
        cells = kd.wait_for(lambda nodes: [c for c in self.year_cells(nodes) if c.shown] or None)
        if not report.check(cells is not None, "the year grid opened"):
            kd.dump(kd.tree())
            return False
        kd.settle()
        wanted = str(day.year)
        target = None
        for _ in range(60):
            nodes = kd.tree()
            cells = self.year_cells(nodes)
            grid = cells[0].parent if cells else None
            for cell in cells:
                if cell.shown and cell.name.translate(kd.DIGITS) == wanted and inside(cell, grid):
                    target = cell
            if target is not None or grid is None:
                break
            x, y = grid.centre
            # Wheel up for earlier years, down for later ones.
            first = min(int(c.name.translate(kd.DIGITS)) for c in cells if c.shown and inside(c, grid))
            kd.xdotool("mousemove", x, y, "click", 4 if day.year < first else 5)
            kd.settle(0.15)
        if not report.check(target is not None, f"the wheel brought {wanted} into the year grid"):
            kd.dump(kd.tree())
            return False
        # A press on a grid still moving stops it instead of choosing: wait for rest.
        for _ in range(20):
            kd.settle(0.25)
            again = kd.wait_for(kd.named(target.name, "push button"), 2)
            if again is None or again.box == target.box:
                break
            target = again
        if not kd.click(app, report, target.name, "push button", f"the year {wanted}"):
            return False
        self.shown_year = day.year
        cell = kd.wait_for(lambda nodes: kd.day_cell(nodes, day, self.language))
        if not report.check(cell is not None, f"the day grid shows {day} by its full date"):
            kd.dump(kd.tree())
            return False
        kd.settle()
        if not kd.click(app, report, cell.name, "push button", f"the day {day}"):
            return False
        kd.settle(0.2)
        if not kd.click(app, report, self.texts["okButtonLabel"], "push button", "OK"):
            return False
        closed = kd.wait_for(lambda nodes: not self.dialog_open(nodes))
        return report.check(closed is not None, "OK closed the dialog")

    # ------------------------------------------------------------ by keyboard

    def pick_by_keyboard(self, app):
        """Tab to the field, Enter, thirty years back with Shift+PageUp, a week up and
        two days towards the reading direction's end, Enter; returns the day reached."""
        report = self.report
        kd.xdotool("windowactivate", "--sync", app.window)
        field = None
        for _ in range(12):
            kd.xdotool("key", "Tab")
            field = kd.wait_for(lambda nodes: next((
                n for n in nodes if n.shown and "focused" in n.states
                and n.name == self.texts["noDateChosen"]), None), 1)
            if field:
                break
        if not report.check(field is not None, "Tab reached the date field"):
            kd.dump(kd.tree())
            return None
        self.shown_year = self.today.year
        kd.xdotool("key", "Return")
        if not report.check(kd.wait_for(self.dialog_open) is not None, "Enter opened the dialog"):
            return None
        kd.settle()
        kd.xdotool("key", "--delay", "40", *["shift+Prior"] * 30)
        kd.xdotool("key", "--delay", "60", "Up", "Right", "Right")
        rtl = self.language == "ar"
        base = safe_replace_year(self.today, self.today.year - 30)
        day = base - datetime.timedelta(days=7) + datetime.timedelta(days=-2 if rtl else 2)
        self.shown_year = day.year
        kd.settle(0.3)
        kd.xdotool("key", "Return")
        closed = kd.wait_for(lambda nodes: not self.dialog_open(nodes))
        report.check(closed is not None, "Enter picked the focused day and closed the dialog")
        # The keyboard goes on from the control that opened the dialog.
        field = kd.wait_for(lambda nodes: next((
            n for n in nodes if n.shown and "focused" in n.states and n.role == "push button"
            and str(day.year) in kd.numbers(n.name)), None), 3)
        report.check(field is not None, "the focus is back on the date field",
                     "focused: " + repr([n for n in kd.tree() if "focused" in n.states]))
        return day

    # ------------------------------------------------------------ typed

    def pick_by_typing(self, app, text, hijri=False):
        """The calendar button, the dialog's button to its input mode (unless the dialog
        opens in it, as it does after a typed pick), with hijri the Hijri segment, then
        the field clicked, its text selected with Ctrl+A and `text` typed, and OK."""
        report = self.report
        texts = self.texts
        how = "Hijri typed" if hijri else "typed"
        if not kd.click(app, report, texts["pickADateTooltip"], what="the calendar button"):
            return False
        opened = kd.wait_for(lambda nodes: kd.named(texts["inputModeTooltip"], "push button")(
            nodes) or kd.named(texts["calendarModeTooltip"], "push button")(nodes))
        if not report.check(opened is not None, f"{how}: the dialog opened with its mode button"):
            kd.dump(kd.tree())
            return False
        kd.settle()
        if opened.name == texts["inputModeTooltip"]:
            if not kd.click(app, report, opened.name, "push button", "the input mode button"):
                return False
        field_node = kd.named(texts["dateInputLabel"], "text")
        if not report.check(kd.wait_for(field_node) is not None,
                            f"{how}: the field {texts['dateInputLabel']!r} is shown"):
            kd.dump(kd.tree())
            return False
        report.check(kd.wait_for(kd.named(texts["calendarModeTooltip"], "push button")) is not None,
                     f"{how}: the mode button now reads {texts['calendarModeTooltip']!r}")
        segment = texts["hijriCalendarLabel" if hijri else "gregorianCalendarLabel"]
        node = kd.wait_for(kd.named(segment, "radio button"))
        if node is not None and "checked" not in node.states:
            if not kd.click(app, report, segment, "radio button", f"the segment {segment!r}"):
                return False
            node = kd.wait_for(lambda nodes: (lambda n: n if n and "checked" in n.states
                                              else None)(kd.named(segment, "radio button")(nodes)), 3)
        report.check(node is not None and "checked" in node.states,
                     f"{how}: the segment {segment!r} is a radio button, checked", repr(node))
        hint = "/".join(texts[k] for k in (
            ("dateInputDayHint", "dateInputMonthHint") if hijri or self.language == "ar"
            else ("dateInputMonthHint", "dateInputDayHint")) + ("dateInputYearHint",))
        field = kd.wait_for(lambda nodes: (lambda n: n if n and n.description == hint else None)(
            field_node(nodes)), 3)
        report.check(field is not None, f"{how}: the field's hint reads {hint!r}",
                     "it reads " + repr(getattr(field_node(kd.tree()), "description", None)))
        if not kd.click(app, report, texts["dateInputLabel"], "text", "the date field"):
            return False
        kd.settle(0.2)
        kd.xdotool("key", "--clearmodifiers", "ctrl+a")
        kd.xdotool("type", "--delay", "60", text)
        kd.settle(0.3)
        typed = field_node(kd.tree())
        got = typed.text if typed else None
        if typed is not None and not got:
            try:
                got = kd.Atspi.Text.get_text(typed.acc, 0, -1)
            except Exception:
                got = None
        report.check(got == text, f"{how}: the field holds {text!r}", f"it holds {got!r}")
        if not kd.click(app, report, texts["okButtonLabel"], "push button", "OK"):
            return False
        closed = kd.wait_for(lambda nodes: field_node(nodes) is None)
        return report.check(closed is not None, f"{how}: OK took the date and closed the dialog")

    # ------------------------------------------------------------ the cards

    def check_cards(self, born, how):
        report = self.report
        texts = self.texts
        field_ok = kd.wait_for(lambda nodes: next((
            n for n in nodes if n.shown and n.role == "push button"
            and str(born.day) in kd.numbers(n.name) and str(born.year) in kd.numbers(n.name)
            and n.name != texts["pickADateTooltip"]), None), 5)
        report.check(field_ok is not None, f"{how}: the date field shows {born}")
        nodes = kd.tree()
        cards = read_cards(nodes, texts)
        years, months, days = kd.difference(self.today, born)
        expected = {
            "total": {texts["yearUnit"]: years, texts["monthUnit"]: months,
                      texts["dayUnit"]: days},
            "next": dict(zip((texts["monthUnit"], texts["dayUnit"]),
                             kd.countdown(self.today, born))),
        }
        for card, figures in expected.items():
            for unit, value in figures.items():
                got = cards[card].get(unit)
                report.check(got == value, f"{how}: {card} card reads {unit} {value}",
                             f"read {got}; the card holds {cards[card]}")
        hours = cards["next"].get(texts["hourUnit"])
        report.check(hours is not None and 0 <= hours <= 24,
                     f"{how}: next-birthday card reads the hours to midnight", f"read {hours}")
        weekday = kd.WEEKDAYS[self.language][born.weekday()]
        hijri = kd.hijri_text(born, self.language)
        for line in (weekday, hijri):
            report.check(line in cards["born"], f"{how}: the birth-day card reads {line!r}",
                         f"it reads {cards['born']}")


def reminders_by_pointer(app, report, language):
    """The settings button, the wheel down to the reminders card, Earlier three times
    (9:00, 8:30, 8:00, 7:30), then the chip of a week ahead; the store must hold "time"
    450 and "leads" with the day itself and the week (bits 0 and 7)."""
    texts = kd.strings(language)
    if not kd.click(app, report, texts["settingsTooltip"], "push button", "the settings button"):
        return
    if not report.check(kd.wait_for(kd.named(texts["generalSettingsTitle"])) is not None,
                        "the settings page opened"):
        return
    kd.settle(0.5)
    earlier = texts["reminderTimeEarlier"]
    heading = texts["reminderTimeTitle"]
    if not report.check(kd.wheel_into_view(app, earlier, "push button") is not None,
                        "the wheel brought Earlier into the window"):
        kd.dump(kd.tree())
        return
    time_node = lambda nodes: next((n for n in nodes if n.shown  # noqa: E731
                                    and n.name.startswith(heading + " ")), None)
    node = kd.wait_for(time_node)
    wanted = ["9:00", "8:30", "8:00", "7:30"]
    if language == "ar":
        wanted = [kd.arabic_digits(w) for w in wanted]
    report.check(node is not None and wanted[0] in node.name,
                 f"the reminder time reads {wanted[0]}", repr(node))
    for step in wanted[1:]:
        if not kd.click(app, report, earlier, "push button", "Earlier"):
            return
        node = kd.wait_for(lambda nodes: (lambda n: n if n and step in n.name else None)(
            time_node(nodes)), 3)
        report.check(node is not None, f"Earlier took the reminder time to {step}",
                     repr(time_node(kd.tree())))
    stored = kd.until(lambda: kd.read_store("reminders").get("time") == 450, 5)
    report.check(stored, "the reminders store holds time=450",
                 repr(kd.read_store("reminders")))
    week = kd.LEAD_DAY_TEXTS[language][kd.LEAD_DAYS.index(7)]
    chip = kd.wheel_into_view(app, week, "check box")
    if not report.check(chip is not None and "checked" not in chip.states,
                        f"the chip {week!r} is a check box, unchecked", repr(chip)):
        kd.dump(kd.tree())
        return
    if not kd.click(app, report, week, "check box", f"the chip {week!r}"):
        return
    chip = kd.wait_for(lambda nodes: (lambda n: n if n and "checked" in n.states else None)(
        kd.named(week, "check box")(nodes)), 3)
    if not report.check(chip is not None, f"the chip {week!r} reads checked"):
        kd.dump(kd.tree())
    stored = kd.until(lambda: kd.read_store("reminders").get("leads") == 1 + (1 << 7), 5)
    report.check(stored, "the reminders store holds leads with the day and the week",
                 repr(kd.read_store("reminders")))


def hijri_to_gregorian(year, month, day):
    """The Gregorian day of a Hijri date, from the Umm al-Qura month-start table."""
    table = os.path.join(kd.SOURCE, "src", "calendar", "data", "umm-al-qura-month-starts.tsv")
    for line in open(table, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if fields[0] == str(year) and fields[1] == str(month):
            return datetime.date.fromisoformat(fields[2]) + datetime.timedelta(days=day - 1)
    raise ValueError(f"{year}-{month} is not in the table")


def safe_replace_year(day, year):
    try:
        return day.replace(year=year)
    except ValueError:  # 29 February
        return day.replace(year=year, day=28)


def inside(node, grid):
    """The node lies wholly within the grid's visible box (a scrolled-out cell does not)."""
    if grid is None:
        return False
    x, y, w, h = node.box
    gx, gy, gw, gh = grid.box
    return x >= gx and y >= gy and x + w <= gx + gw and y + h <= gy + gh


def read_cards(nodes, texts):
    """What the three cards show: {"total": {unit: number}, "next": {...}, "born": [lines]}.
    A figure is read from a node named "<unit> <number>" or, failing that, from the unit
    word's node and the number's node in the same cell below it."""
    shown = [n for n in nodes if n.shown]
    def title_y(key):
        return next((n.box[1] for n in shown if n.label() == texts[key]), None)
    top = {k: title_y(k) for k in ("totalAgeTitle", "dayWhenYouBornTitle", "nextBirthdayTitle")}
    if None in top.values():
        return {"total": {}, "next": {}, "born": []}
    ranges = {
        "total": (top["totalAgeTitle"], top["dayWhenYouBornTitle"]),
        "born": (top["dayWhenYouBornTitle"], top["nextBirthdayTitle"]),
        "next": (top["nextBirthdayTitle"], top["nextBirthdayTitle"] + 150),
    }
    units = [texts[k] for k in ("yearUnit", "monthUnit", "dayUnit", "hourUnit", "minuteUnit",
                                "secondUnit")]
    out = {}
    for card, (y0, y1) in ranges.items():
        within = [n for n in shown if y0 < n.centre[1] < y1]
        if card == "born":
            out[card] = [n.label() for n in within if n.label()]
            continue
        figures = {}
        for node in within:
            m = re.fullmatch(r"(.+?)\s+(-?\d+)", node.label())
            if m and m.group(1) in units:
                figures.setdefault(m.group(1), int(m.group(2)))
        for node in within:
            if node.label() in units and node.label() not in figures:
                values = [v for v in within if re.fullmatch(r"-?\d+", v.label())
                          and v.box[1] > node.box[1]]
                if values:
                    best = min(values, key=lambda v: abs(v.centre[0] - node.centre[0]))
                    if abs(best.centre[0] - node.centre[0]) < 20:
                        figures[node.label()] = int(best.label())
        out[card] = figures
    return out


def main():
    binary, language = sys.argv[1], sys.argv[2]
    journey = Journey(binary, language)
    report = journey.report
    today = journey.today
    # By pointer: thirty years back, on a day that leaves months and days to count
    # (in English the birthday itself, whose countdown is the year less a day).
    base = safe_replace_year(today, today.year - 30)
    born = base if language == "en" else base.replace(day=1 if base.day > 1 else 2)
    app = journey.start()
    try:
        report.check(kd.wait_for(kd.named(journey.texts["noDateChosen"])) is not None,
                     "the field reads that no date is chosen")
        if journey.pick_by_pointer(app, born):
            journey.check_cards(born, "by pointer")
        reminders_by_pointer(app, report, language)
        report.check(app.close() == 0, "the window closed, status 0")
    finally:
        app.stop()
    app = journey.start()
    try:
        day = journey.pick_by_keyboard(app)
        if day is not None:
            journey.check_cards(day, "by keyboard")
    finally:
        app.stop()
    # Typed: 5 March 1990 in the language's order and digits, then 1 Ramadan 1420.
    typed = {"en": ("03/05/1990", "01/09/1420"),
             "ar": (kd.arabic_digits("05/03/1990"), kd.arabic_digits("01/09/1420"))}[language]
    app = journey.start()
    try:
        if journey.pick_by_typing(app, typed[0]):
            journey.check_cards(datetime.date(1990, 3, 5), "typed")
        if journey.pick_by_typing(app, typed[1], hijri=True):
            journey.check_cards(hijri_to_gregorian(1420, 9, 1), "Hijri typed")
    finally:
        app.stop()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
