#!/usr/bin/python3
"""The People page as a pointer user goes through it on the real app, in one language:
the People button, two people added (the name typed, the birth date picked in the date
dialog by pointer, one set to no reminders and the other to a lead time of their own,
read back from the `reminders` store on disk), one renamed from its row menu, one opened on the home page (the
date field then shows their birth date), one removed from its row menu and brought
back with the snackbar's Undo; then both exported to a calendar file from the page's
menu, and imported from it into an empty settings folder through the preview. Each control is found by its accessible name and
clicked at the centre of the extents the tree reports; the list is read back through
the tree after each step, and its order is checked against the birthdays.
Usage (inside desktop_session): people_journey.py KESTOVA en|ar"""
import datetime
import os
import re
import sys

import kestova_desktop as kd

NAMES = {"en": ("Sara Haddad", "Omar", "Omar Nasser"), "ar": ("سارة حداد", "عمر", "عمر ناصر")}
# The file dialogs are Qt's own, with Qt's words on their buttons.


def two(pattern):
    """A plural pattern's text for two: Arabic's "two" form, else "other"."""
    form = re.search(r"\btwo \{([^}]*)\}", pattern) or re.search(r"\bother \{([^}]*)\}", pattern)
    return form.group(1).replace("#", "2")


class Journey:
    def __init__(self, binary, language):
        self.binary = binary
        self.language = language
        self.texts = kd.strings(language)
        self.report = kd.Report()
        self.today = datetime.date.today()
        self.app = None

    def check(self, ok, what, detail=""):
        if not self.report.check(ok, what, detail):
            kd.dump(kd.tree())
            return False
        return True

    def rows(self, nodes=None):
        """The People list's rows, top to bottom: list items under the list."""
        nodes = nodes if nodes is not None else kd.tree()
        return sorted((n for n in nodes if n.shown and n.role == "list item"
                       and n.parent is not None and n.parent.role == "list"
                       and n.parent.name == self.texts["peopleTitle"]),
                      key=lambda n: n.box[1])

    def row(self, name, nodes=None):
        # A row is named by the name, a comma and the next birthday.
        return next((r for r in self.rows(nodes) if r.name.startswith(name + ",")
                     or r.name.startswith(name + "،")), None)

    def wait_row(self, name, present=True):
        found = kd.wait_for(lambda ns: (self.row(name, ns) is not None) == present or None, 5)
        return found is not None

    def click_node(self, node):
        problem = kd.target_problem(node, kd.visible_area(self.app))
        if not self.report.check(problem is None, f"{node.role} {node.name[:30]!r} is a target "
                                 "the pointer can hit", problem or ""):
            return False
        x, y = node.centre
        kd.xdotool("mousemove", x, y, "click", 1)
        return True

    # ------------------------------------------------------------ the date dialog

    def pick_date(self, day, months_back):
        """In the open person dialog: the calendar button, the previous-month arrow
        `months_back` times, the day, OK."""
        texts = self.texts
        if not kd.click(self.app, self.report, texts["pickADateTooltip"], "push button",
                        "the dialog's calendar button"):
            return False
        if not self.check(kd.wait_for(kd.named(texts["okButtonLabel"], "push button")) is not None,
                          "the date dialog opened"):
            return False
        kd.settle()
        for _ in range(months_back):
            if not kd.click(self.app, self.report, texts["previousMonthTooltip"], "push button",
                            "the previous-month arrow"):
                return False
            kd.settle(0.3)
        cell = kd.wait_for(lambda ns: kd.day_cell(ns, day, self.language), 5)
        if not self.check(cell is not None, f"the day grid shows {day}"):
            return False
        if not self.click_node(cell):
            return False
        kd.settle(0.2)
        if not kd.click(self.app, self.report, texts["okButtonLabel"], "push button", "OK"):
            return False
        closed = kd.wait_for(lambda ns: kd.named(texts["okButtonLabel"], "push button")(ns) is None
                             or None, 5)
        return self.check(closed is not None, "OK closed the date dialog")

    # ------------------------------------------------------------ the person dialog

    def name_field(self, nodes):
        return next((n for n in nodes if n.shown and n.role == "text"
                     and n.name == self.texts["nameLabel"]), None)

    def type_name(self, name):
        """Types the name into the focused name field and reads it back: xdotool types a
        letter outside the keyboard map (Arabic on a US map) by remapping a key, and the
        first letters after a remap can be lost, so a wrong result is typed again."""
        for _ in range(3):
            kd.xdotool("key", "ctrl+a", "BackSpace")
            kd.xdotool("type", "--delay", "60", name)
            kd.settle(0.3)
            field = self.name_field(kd.tree())
            typed = kd.Atspi.Text.get_text(field.acc, 0, -1) if field else None
            if typed == name:
                return True
        return self.check(False, f"the name field reads {name!r}", f"it reads {typed!r}")

    def choose_reminders(self, choice, chips):
        """In the open person dialog: the radio button `choice` (a string-table key), then
        each chip named in `chips`; each is read back checked."""
        texts = self.texts
        radio = texts[choice]
        default = kd.wait_for(kd.named(texts["personRemindersDefault"], "radio button"), 5)
        if not self.check(default is not None and "checked" in default.states,
                          "the dialog starts on the default reminders", repr(default)):
            return False
        if not kd.click(self.app, self.report, radio, "radio button", repr(radio)):
            return False
        if not self.check(kd.wait_for(lambda ns: (lambda n: n if n and "checked" in n.states
                                                  else None)(kd.named(radio, "radio button")(ns)),
                                      3) is not None, f"{radio!r} reads checked"):
            return False
        for chip in chips:
            if not kd.click(self.app, self.report, chip, "check box", f"the chip {chip!r}"):
                return False
            if not self.check(kd.wait_for(lambda ns: (lambda n: n if n and "checked" in n.states
                                                      else None)(kd.named(chip, "check box")(ns)),
                                          3) is not None, f"the chip {chip!r} reads checked"):
                return False
        return True

    def add(self, name, day, months_back, reminders=None):
        texts = self.texts
        if not kd.click(self.app, self.report, texts["addPersonLabel"], "push button",
                        "the Add person button"):
            return False
        field = kd.wait_for(self.name_field, 5)
        if not self.check(field is not None and "focused" in field.states,
                          "the dialog opened with the focus in the name field"):
            return False
        kd.settle()
        if not self.type_name(name) or not self.pick_date(day, months_back):
            return False
        if reminders is not None and not self.choose_reminders(*reminders):
            return False
        if not kd.click(self.app, self.report, texts["saveButton"], "push button", "Save"):
            return False
        return self.check(self.wait_row(name), f"{name} is in the list after Save")

    def check_stored_leads(self, expected):
        """`expected`: name -> the stored "leads/<id>" bit set. The ids are the people
        box's keys, each holding its person's name."""
        people = kd.until(lambda: kd.read_store("people") if len(kd.read_store("people"))
                          >= len(expected) else None, 5) or {}
        for name, bits in expected.items():
            ident = next((key for key, value in people.items()
                          if isinstance(value, str) and f'"name":"{name}"' in value), None)
            if not self.check(ident is not None, f"{name} is in the people store", repr(people)):
                continue
            key = f"leads/{ident}"
            stored = kd.until(lambda: kd.read_store("reminders").get(key) == bits, 5)
            self.report.check(stored, f"the reminders store holds {key}={bits} for {name}",
                              repr(kd.read_store("reminders")))

    def rename(self, old, new):
        texts = self.texts
        row = self.row(old)
        if not self.check(row is not None, f"{old}'s row is shown"):
            return False
        more = next((n for n in kd.tree() if n.shown and n.role == "push button"
                     and n.name == texts["moreOptionsTooltip"]
                     and abs(n.centre[1] - row.centre[1]) < row.box[3] / 2), None)
        if not self.check(more is not None, f"{old}'s row has its More options button"):
            return False
        if not self.click_node(more):
            return False
        if not kd.click(self.app, self.report, texts["editAction"], "menu item", "Edit"):
            return False
        field = kd.wait_for(lambda ns: (lambda f: f if f and (f.text or "") == "" else f)(
            self.name_field(ns)), 5)
        if not self.check(field is not None, "the dialog opened to edit"):
            return False
        kd.settle()
        if not self.type_name(new):
            return False
        if not kd.click(self.app, self.report, texts["saveButton"], "push button", "Save"):
            return False
        return self.check(self.wait_row(new) and self.row(old) is None,
                          f"{old} became {new} in the list")

    def open_people(self):
        if not kd.click(self.app, self.report, self.texts["peopleTitle"], "push button",
                        "the People button"):
            return False
        kd.settle(0.5)
        return True

    # ------------------------------------------------------------ export and import

    def page_menu(self, item):
        """The bar's More options (above every row), then one of its items."""
        texts = self.texts
        bar = next((n for n in kd.tree() if n.shown and n.role == "push button"
                    and n.name == texts["moreOptionsTooltip"] and n.parent is not None
                    and n.parent.role == "tool bar"), None)
        if not self.check(bar is not None, "the page's bar has its More options button"):
            return False
        if not self.click_node(bar):
            return False
        return kd.click(self.app, self.report, texts[item], "menu item", item)

    def accept_file_dialog(self, title, accept):
        dialog = kd.wait_for(kd.named(title, "dialog"), 5)
        if not self.check(dialog is not None, f"the file dialog {title!r} opened"):
            return False
        kd.settle(0.5)
        button = next((n for n in kd.tree() if n.shown and n.role == "push button"
                       and n.name == accept and "enabled" in n.states), None)
        if not self.check(button is not None, f"the file dialog's {accept!r} is enabled"):
            return False
        return self.click_node(button)

    def export_all(self, path):
        texts = self.texts
        if not self.page_menu("exportMenuItem"):
            return False
        # The dialog proposes birthdays.ics in the documents folder.
        if not self.accept_file_dialog(texts["exportDialogTitle"], texts["saveButton"]):
            return False
        message = two(texts["peopleExportedPattern"])
        self.check(kd.wait_for(kd.named(message), 5) is not None,
                   f"the snackbar says {message!r}")
        written = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        return self.check(written.count("BEGIN:VEVENT") == 2, f"{path} holds two events",
                          written[:200])

    def import_file(self, names):
        texts = self.texts
        if not self.page_menu("importMenuItem"):
            return False
        if not self.check(kd.wait_for(kd.named(texts["importDialogTitle"], "dialog"), 5)
                          is not None, "the open dialog came up"):
            return False
        kd.settle(0.5)
        entry = kd.wait_for(kd.named("birthdays.ics", "list item"), 5)
        if not self.check(entry is not None, "the open dialog lists birthdays.ics"):
            return False
        self.click_node(entry)
        kd.settle(0.3)
        entry = kd.wait_for(kd.named("birthdays.ics", "list item"), 2)
        self.check(entry is not None and "selected" in entry.states,
                   "the pressed file is selected", repr(entry))
        accept = next((n for n in kd.tree() if n.shown and n.role == "push button"
                       and n.name == texts["openButton"] and "enabled" in n.states), None)
        if not self.check(accept is not None, "the open dialog's Open is enabled"):
            return False
        self.click_node(accept)
        # The preview: a check box per person found, each checked.
        boxes = kd.wait_for(lambda ns: [n for n in ns if n.shown and n.role == "check box"
                                        and any(n.name.startswith(name) for name in names)]
                            or None, 5)
        if not self.check(boxes is not None and len(boxes) == 2
                          and all("checked" in b.states for b in boxes),
                          "the preview lists both people, checked",
                          repr([(b.name, sorted(b.states)) for b in boxes or []])):
            return False
        if not kd.click(self.app, self.report, texts["importAction"], "push button", "Import"):
            return False
        message = two(texts["peopleImportedPattern"])
        self.check(kd.wait_for(kd.named(message), 5) is not None,
                   f"the snackbar says {message!r}")
        return self.check(all(self.wait_row(name) for name in names),
                          "both imported people are in the list")

    # ------------------------------------------------------------ the run

    def run(self):
        texts, report = self.texts, self.report
        first, second, renamed = NAMES[self.language]
        # The first of this month and the 15th of the month before: both on or before
        # today, so the dialog offers them.
        sara_day = self.today.replace(day=1)
        before = (sara_day - datetime.timedelta(days=1)).replace(day=15)
        env = "ar_SA.UTF-8" if self.language == "ar" else "en_US.UTF-8"
        self.app = kd.App(self.binary, language_env=env, settings=[]).start()
        try:
            if not self.open_people():
                return
            self.check(kd.wait_for(kd.named(texts["noPeopleYet"])) is not None,
                       "the empty page says that no one is saved yet")
            # The first gets no reminders, the second their own set: the day itself (the
            # default the dialog starts from) and three days ahead.
            three_days = kd.LEAD_DAY_TEXTS[self.language][kd.LEAD_DAYS.index(3)]
            if not self.add(first, sara_day, 0, ("personRemindersNone", [])) \
                    or not self.add(second, before, 1, ("personRemindersOwn", [three_days])):
                return
            self.check_stored_leads({first: 0, second: 1 + (1 << 3)})
            # Sorted by the next birthday: the one whose birthday comes sooner first.
            def next_birthday(born):
                this_year = born.replace(year=self.today.year)
                return this_year if this_year >= self.today else born.replace(
                    year=self.today.year + 1)
            expected = [n for n, _ in sorted(((first, sara_day), (second, before)),
                                             key=lambda p: next_birthday(p[1]))]
            got = [r.name for r in self.rows()]
            report.check(len(got) == 2 and all(g.startswith(e) for g, e in zip(got, expected)),
                         "the list is sorted by next birthday", repr(got))
            if not self.rename(second, renamed):
                return
            # A press on the row opens the person on the home page.
            row = self.row(renamed)
            if not self.click_node(row):
                return
            field = kd.wait_for(lambda ns: next((
                n for n in ns if n.shown and n.role == "push button"
                and str(before.day) in kd.numbers(n.name) and str(before.year) in kd.numbers(n.name)
                and n.name != texts["pickADateTooltip"]), None), 5)
            report.check(field is not None and kd.wait_for(kd.named(texts["homeTitle"]), 3)
                         is not None, f"the home page shows {renamed}'s birth date {before}")
            kd.settle(0.5)
            if not self.open_people():
                return
            # Removed from the row menu, then back with Undo.
            row = kd.wait_for(lambda ns: self.row(first, ns), 5)
            more = next((n for n in kd.tree() if n.shown and n.role == "push button"
                         and n.name == texts["moreOptionsTooltip"] and row is not None
                         and abs(n.centre[1] - row.centre[1]) < row.box[3] / 2), None)
            if not self.check(more is not None, f"{first}'s row has its More options button"):
                return
            self.click_node(more)
            if not kd.click(self.app, report, texts["deleteAction"], "menu item", "Delete"):
                return
            report.check(self.wait_row(first, present=False), f"{first} left the list")
            # The snackbar is named by its message and offers Undo for five seconds. Qt 6.4's
            # bridge gives an alert no role of its own; from Qt 6.8 on it must be one.
            message = texts["personRemovedPattern"].replace("{name}", first)
            alert = kd.wait_for(kd.named(message), 3)
            report.check(alert is not None, f"the snackbar says {message!r}",
                         repr([n for n in kd.tree() if first in n.name]))
            if alert is not None and kd.QT_VERSION >= (6, 8):
                report.check(alert.role in ("notification", "alert"),
                             f"the snackbar is an alert (role {alert.role!r})")
            if not kd.click(self.app, report, texts["undoAction"], "push button", "Undo"):
                return
            report.check(self.wait_row(first), f"Undo brought {first} back")
            report.check(len(self.rows()) == 2, "two people in the list again")
            kd.settle(5.5)
            exported = os.path.join(os.environ["HOME"], "Documents", "birthdays.ics")
            if not self.export_all(exported):
                return
            report.check(self.app.close() == 0, "the window closed, status 0")
            # A start over an empty settings folder: no one saved, then both imported.
            self.app = kd.App(self.binary, language_env=env, settings=[]).start()
            if not self.open_people():
                return
            self.check(kd.wait_for(kd.named(texts["noPeopleYet"])) is not None,
                       "the new settings folder holds no one")
            if not self.import_file([first, renamed]):
                return
            report.check(self.app.close() == 0, "the window closed again, status 0")
        finally:
            self.app.stop()


def main():
    journey = Journey(sys.argv[1], sys.argv[2])
    journey.run()
    return journey.report.finish()


if __name__ == "__main__":
    sys.exit(main())
