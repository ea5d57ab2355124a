#!/usr/bin/python3
"""Audits the real app as a screen-reader user and a low-vision user meet it: every
screen (the home page before and after a date is picked, its "More about this date" card
with and without the age on a picked day, the date dialog in day and in year mode, in
Hijri days and in input mode, the settings page and its reminders card, the About page, the People page empty, its add
dialog with the default reminders and with the lead-time chips of the
person's own, the page with a person and with the removal's snackbar, the export and
import file dialogs and the import preview) in English and in Arabic, for every
palette colour in light and in dark. Findings:
  - a focusable control, or a button, switch or palette entry, without a name;
  - a switch without a check-box or switch role, or whose checked state does not follow
    it; on Qt 6.8 and later, a check box, switch or radio button without the checkable
    state; a palette entry that is not a radio button, or whose checked state is not the
    colour in use; a lead-time chip that is not a check box, or whose checked state is
    not the stored set; a reminder choice of the person dialog that is not a radio
    button, or whose checked state is not the choice made; a reminder time not read with
    its heading, or its Earlier and Later without their names;
  - a visible text of the screen missing from the tree, or an empty text exposed;
  - a node that reports itself showing while it lies outside its window or its list;
  - a target smaller than 24 x 24 px (WCAG 2.2, 2.5.8, with its spacing exception; a
    scroll bar, whose view scrolls by other means too, with its equivalent exception),
    or one whose extents hold nothing drawn;
  - a text under 4.5:1 against the pixels behind it, measured on the screen.
Each start of the app has a colour and a mode written beforehand; English runs in
light, Arabic in dark, so both languages meet all twelve colours.
Usage (inside desktop_session): accessibility_audit.py KESTOVA"""
import datetime
import sys

import kestova_desktop as kd

# A page is exposed as a page tab that holds the whole page: not a target of its own.
TARGET_ROLES = {"push button", "toggle button", "check box", "radio button", "switch", "link",
                "menu item", "combo box", "scroll bar", "slider", "spin button"}
TEXT_ROLES = kd.TEXT_ROLES
SWITCH_ROLES = {"check box", "switch", "toggle button"}
# Qt 6.8's AT-SPI bridge (Debian 13) sends the checkable state of a check box, switch or
# radio button; Qt 6.4's sends none, and there the role alone tells that it can be checked.
BRIDGE_SENDS_CHECKABLE = kd.QT_VERSION >= (6, 8)
MIN_CONTRAST = 4.5


class Audit:
    def __init__(self, binary):
        self.binary = binary
        self.findings = {}  # message -> the runs that saw it
        self.found = 0
        self.report = kd.Report()

    def find(self, where, message):
        self.found += 1
        self.findings.setdefault(f"{where}: {message}", []).append(self.run_name)

    # ------------------------------------------------------------ the checks

    def check_screen(self, screen, nodes, shot, expected_texts, full):
        """full: the structural checks as well as the contrast (once per language)."""
        window = next((n for n in nodes if n.role == "frame" and n.shown), None)
        shown = [n for n in nodes if n.shown and n.role not in ("application", "frame")]
        where = f"{self.language} {screen}"
        if full:
            self.check_names(where, shown)
            self.check_texts_present(where, shown, expected_texts)
            self.check_showing(where, shown, window)
            self.check_targets(where, shown, shot, window)
            if BRIDGE_SENDS_CHECKABLE:
                self.check_checkable(where, shown)
        self.check_contrast(where, shown, shot)

    def check_checkable(self, where, shown):
        for node in shown:
            if node.role in SWITCH_ROLES | {"radio button"} and "checkable" not in node.states:
                self.find(where, f"the {node.role} {node.label()[:30]!r} is not checkable")

    def check_names(self, where, shown):
        for node in shown:
            interactive = node.role in TARGET_ROLES or "focusable" in node.states
            if interactive and not node.name.strip() and node.role != "text":
                self.find(where, f"a {node.role} at {node.box} has no name")
            if node.role in TEXT_ROLES and not node.label().strip():
                self.find(where, f"an empty {node.role} is exposed at {node.box}")

    def check_texts_present(self, where, shown, expected):
        # A control may carry a line it shows as its description (a switch's subtitle).
        labels = [n.label() for n in shown] + [n.description for n in shown if n.description]
        for text in expected:
            if not any(label == text or label.startswith(text + " ") or label.endswith(" " + text)
                       or (len(text) > 40 and text in label) for label in labels):
                self.find(where, f"the visible text {text[:50]!r} is not in the tree")

    def check_showing(self, where, shown, window):
        for node in shown:
            x, y, w, h = node.box
            outer = container(node)
            for box, what in ((window.box if window else None, "the window"),
                              (outer.box if outer else None, f"its {outer.role if outer else ''}")):
                if box is None:
                    continue
                bx, by, bw, bh = box
                if x >= bx + bw or y >= by + bh or x + w <= bx or y + h <= by:
                    self.find(where, f"{node.role} {node.label()[:40]!r} reports showing at "
                                     f"{node.box}, outside {what} {box}")
                    break

    def check_targets(self, where, shown, shot, window):
        # A cell that a list has scrolled partly out of view is measured once it is in.
        targets = [n for n in shown if n.role in TARGET_ROLES and "sensitive" in n.states
                   and (container(n) is None or within(n.box, container(n).box))]
        # A scroll bar is not held to the size and spacing (WCAG 2.5.8's "equivalent"
        # exception): each one here scrolls a view that the wheel, the keys and a drag
        # over its content scroll as well. It still counts beside a small target.
        small = [n for n in targets if n.role != "scroll bar"
                 and (n.box[2] < kd.MIN_TARGET or n.box[3] < kd.MIN_TARGET)]
        for node in small:
            cx, cy = node.centre
            beside = None
            for other in targets:
                if other is node:
                    continue
                if other in small:
                    ox, oy = other.centre
                    if (ox - cx) ** 2 + (oy - cy) ** 2 < (2 * kd.MIN_TARGET / 2) ** 2:
                        beside = other
                else:
                    x, y, w, h = other.box
                    nx, ny = min(max(cx, x), x + w), min(max(cy, y), y + h)
                    if (nx - cx) ** 2 + (ny - cy) ** 2 < (kd.MIN_TARGET / 2) ** 2:
                        beside = other
            if beside is not None:
                self.find(where, f"{node.role} {node.name!r} is a {node.box[2]}x{node.box[3]} "
                                 f"target, under {kd.MIN_TARGET}x{kd.MIN_TARGET}, beside the "
                                 f"{beside.role} {beside.name[:30]!r} at {beside.box}")
        for node in targets:
            if node.role == "scroll bar":
                continue
            area = kd.pixels(shot, node.box)
            if area and len(set(area)) < 2:
                self.find(where, f"{node.role} {node.name!r} claims {node.box} where nothing "
                                 f"is drawn")

    def check_contrast(self, where, shown, shot):
        """One finding per screen and colour: how many texts fall short, the lowest."""
        low = []
        for node in shown:
            if node.role not in TEXT_ROLES or not node.label().strip() \
                    or "sensitive" not in node.states:
                continue
            measured = kd.text_lines_contrast(shot, node.box)
            if measured is not None and measured[2] < MIN_CONTRAST:
                low.append((measured[2], node.label()[:30], measured))
        if low:
            ratio, label, (background, text, _) = min(low)
            self.find(where, f"{self.run_name}: {len(low)} text(s) under {MIN_CONTRAST}:1, the "
                             f"lowest {label!r} at {ratio:.2f}:1 (text rgb{text} on "
                             f"rgb{background}); all: {sorted({item[1] for item in low})}")

    # A check-box, switch or radio-button role tells a screen reader that a control can
    # be checked (Qt 6.4's AT-SPI bridge sends no checkable state; 6.8's does, see
    # check_checkable), and the checked state must then follow the control both ways.
    def check_switches(self, where, shown, texts, arabic, dark):
        for title, on in ((texts["languageTitle"], arabic), (texts["themeModeTitle"], dark)):
            node = next((n for n in shown if n.name == title and n.role in TARGET_ROLES
                         | {"list item"}), None)
            if node is None:
                self.find(where, f"no control named {title!r}")
                continue
            if node.role not in SWITCH_ROLES:
                self.find(where, f"the switch {title!r} has the role {node.role!r}")
            if ("checked" in node.states) != on:
                self.find(where, f"the switch {title!r} reads checked={'checked' in node.states}"
                                 f" while it is {'on' if on else 'off'}")

    def check_palette(self, where, shown, language, chosen):
        for argb, english, arabic in kd.palette():
            name = arabic if language == "ar" else english
            node = next((n for n in shown if n.name == name), None)
            if node is None:
                self.find(where, f"no palette entry named {name!r}")
                continue
            if node.role != "radio button":
                self.find(where, f"the palette entry {name!r} has the role {node.role!r}")
            if ("checked" in node.states) != (argb == chosen):
                self.find(where, f"the palette entry {name!r} reads checked="
                                 f"{'checked' in node.states} while {'it' if argb == chosen else 'another'}"
                                 f" is the colour in use")

    def check_chips(self, where, shown, chosen_days):
        """The lead-time chips: check boxes, checked exactly for `chosen_days`."""
        for days, name in zip(kd.LEAD_DAYS, kd.LEAD_DAY_TEXTS[self.language]):
            node = next((n for n in shown if n.name == name), None)
            if node is None:
                self.find(where, f"no lead-time chip named {name!r}")
                continue
            if node.role != "check box":
                self.find(where, f"the lead-time chip {name!r} has the role {node.role!r}")
            if ("checked" in node.states) != (days in chosen_days):
                self.find(where, f"the lead-time chip {name!r} reads checked="
                                 f"{'checked' in node.states} while {days} days ahead is "
                                 f"{'' if days in chosen_days else 'not '}chosen")

    def check_time(self, where, shown, texts):
        heading = texts["reminderTimeTitle"]
        time = next((n for n in shown if n.name.startswith(heading + " ")), None)
        if time is None or not kd.numbers(time.name):
            self.find(where, f"no reminder time read with its heading {heading!r}")
        elif "focusable" not in time.states:
            self.find(where, "the reminder time cannot take the keyboard's focus")
        for key in ("reminderTimeEarlier", "reminderTimeLater"):
            if not any(n.name == texts[key] and n.role == "push button" for n in shown):
                self.find(where, f"no button named {texts[key]!r}")

    def check_radios(self, where, shown, texts, chosen):
        for key in ("personRemindersDefault", "personRemindersOwn", "personRemindersNone"):
            node = next((n for n in shown if n.name == texts[key]), None)
            if node is None:
                self.find(where, f"no reminder choice named {texts[key]!r}")
                continue
            if node.role != "radio button":
                self.find(where, f"the reminder choice {texts[key]!r} has the role {node.role!r}")
            if ("checked" in node.states) != (key == chosen):
                self.find(where, f"the reminder choice {texts[key]!r} reads checked="
                                 f"{'checked' in node.states}")

    def reminders_card(self, t, full):
        """The focus moved to the card's last control, as a screen reader moves it, which
        scrolls the whole card into view; then the card is audited: the time, its buttons
        and the chips (the day itself chosen, as a new settings folder has it)."""
        where = f"{self.language} settings page, reminders"
        last = t["remindWhenClosedTitle"]
        node = kd.wait_for(lambda ns: next((n for n in ns if n.name == last), None), 5)
        if node is None or not kd.Atspi.Component.grab_focus(node.acc) or kd.wait_for(
                lambda ns: next((n for n in ns if n.name == last and "focused" in n.states),
                                None), 5) is None:
            self.find(where, f"the focus cannot be moved to {last!r}")
            return
        kd.settle(0.4)
        expected = [t["remindersTitle"], t["reminderTimeTitle"], t["reminderLeadsTitle"],
                    t["milestoneRemindersSwitch"], last]
        expected += kd.LEAD_DAY_TEXTS[self.language]
        nodes = self.screen("settings page, reminders", expected, full,
                            lambda ns: any(n.shown and n.name == last for n in ns))
        if nodes is not None and full:
            shown = [n for n in nodes if n.shown]
            before = self.found
            self.check_chips(where, shown, {0})
            self.check_time(where, shown, t)
            milestones = next((n for n in shown if n.name == t["milestoneRemindersSwitch"]),
                              None)
            if milestones is not None and (milestones.role not in SWITCH_ROLES
                                           or "checked" in milestones.states):
                self.find(where, f"the milestones' switch is a {milestones.role!r} that reads "
                                 f"checked={'checked' in milestones.states}, while it is off")
            self.report.check(self.found == before, f"{self.run_name}, {where}: roles and "
                              "states", f"{self.found - before} finding(s)")

    def more_about(self, t, full):
        """"More about this date" under the live countdown: the focus moved to "Age on a
        date…", as a screen reader moves it, which scrolls the card into view, and the
        card audited with its headings, lines and button; then OK in the button's dialog
        (today) and the card audited again with the age on that day and "Back to today",
        which is then pressed."""
        where = f"{self.language} home page, more about this date"
        opener = t["ageOnDateButton"]
        node = kd.wait_for(lambda ns: next((n for n in ns if n.name == opener), None), 5)
        if node is None or not kd.Atspi.Component.grab_focus(node.acc) or kd.wait_for(
                lambda ns: next((n for n in ns if n.name == opener and "focused" in n.states),
                                None), 5) is None:
            self.find(where, f"the focus cannot be moved to {opener!r}")
            return
        kd.settle(0.4)
        headings = [t[k] for k in ("moreAboutTitle", "hijriAgeLabel", "totalsLabel",
                                   "milestonesLabel")]
        nodes = self.page_view_screen("home page, more about this date", headings + [opener],
                                      full, lambda ns: any(n.shown and n.name == opener
                                                           for n in ns))
        if nodes is not None and full:
            self.check_more_about_roles(where, [n for n in nodes if n.shown], headings,
                                        [opener])
        if not self.press(where, opener) or not self.press(where, t["okButtonLabel"]):
            return
        back = t["ageTodayButton"]
        nodes = self.page_view_screen("home page, age on a date", headings + [opener, back],
                                      full, lambda ns: any(n.shown and n.name == back
                                                           for n in ns))
        if nodes is not None and full:
            self.check_more_about_roles(where, [n for n in nodes if n.shown], headings,
                                        [opener, back])
        if not self.press(where, back) or kd.wait_for(
                lambda ns: kd.named(back)(ns) is None, 5) is None:
            self.find(where, f"{back!r} did not go")

    def page_view_screen(self, name, texts_expected, full, ready):
        """Audits, once ready(nodes) holds, what lies wholly within the view of a scrolled
        page, the height of its scroll bar: a node that the view's edge cuts lies partly
        under the page's bar or outside the window, and its pixels there are not its own;
        the screens before meet it whole."""
        nodes = kd.wait_for(lambda ns: ns if ready(ns) else None, 10)
        if nodes is None:
            self.find(f"{self.language} {name}", "the screen did not come up")
            kd.dump(kd.tree())
            return None
        kd.settle(0.4)
        nodes = kd.tree()
        bar = next((n for n in nodes if n.shown and n.role == "scroll bar"), None)
        if bar is None:
            self.find(f"{self.language} {name}", "the page shows no scroll bar")
            return None
        top, bottom = bar.box[1], bar.box[1] + bar.box[3]
        nodes = [n for n in nodes if n.role in ("application", "frame")
                 or top <= n.box[1] and n.box[1] + n.box[3] <= bottom]
        before = self.found
        self.check_screen(name, nodes, kd.screenshot(), texts_expected, full)
        self.report.check(self.found == before, f"{self.run_name}, {self.language} {name}",
                          f"{self.found - before} finding(s), listed below")
        return nodes

    def check_more_about_roles(self, where, shown, headings, buttons):
        """The card's title and section names are headings, its buttons buttons, and its
        lines texts that assistive technology reads as they are drawn."""
        before = self.found
        for name, role in [(h, "heading") for h in headings] + [(b, "push button")
                                                                 for b in buttons]:
            node = next((n for n in shown if n.name == name), None)
            if node is None:
                self.find(where, f"no {role} named {name!r}")
            elif node.role != role:
                self.find(where, f"{name!r} has the role {node.role!r}, not {role!r}")
        self.report.check(self.found == before, f"{self.run_name}, {where}: roles",
                          f"{self.found - before} finding(s)")

    # ------------------------------------------------------------ one start

    def run(self, argb, english_name, dark, full):
        self.language = "ar" if dark else "en"
        self.run_name = f"{english_name} {'dark' if dark else 'light'}"
        texts = kd.strings(self.language)
        settings = [f'languageCode="{self.language}"', f"themeIsDark={'true' if dark else 'false'}",
                    f"color={argb}"]
        app = kd.App(self.binary, settings=settings).start()
        try:
            self.walk(app, texts, argb, dark, full)
            app.stop()
        finally:
            app.stop()

    def screen(self, name, texts_expected, full, ready, scope=None):
        """Audits what is on the screen once ready(nodes) holds; with a scope role, only
        the first showing node of that role and what lies in it (a modal dialog, with
        the dimmed page behind it left out)."""
        nodes = kd.wait_for(lambda ns: ns if ready(ns) else None, 10)
        if nodes is None:
            self.find(f"{self.language} {name}", "the screen did not come up")
            kd.dump(kd.tree())
            return None
        kd.settle(0.4)
        nodes = kd.tree()
        if scope is not None:
            top = next((n for n in nodes if n.shown and n.role == scope), None)
            if top is None:
                self.find(f"{self.language} {name}", f"no showing {scope}")
                return None
            inside = nodes[nodes.index(top):]
            end = next((i for i, n in enumerate(inside[1:], 1) if n.depth <= top.depth),
                       len(inside))
            # The window stays in, for the checks that need its box.
            nodes = [n for n in nodes if n.role == "frame"] + inside[:end]
        before = self.found
        self.check_screen(name, nodes, kd.screenshot(), texts_expected, full)
        self.report.check(self.found == before, f"{self.run_name}, {self.language} {name}",
                          f"{self.found - before} finding(s), listed below")
        return nodes

    def press(self, where, name):
        """Presses the named button through its own Press action."""
        node = kd.wait_for(kd.named(name, "push button"), 5)
        if node is None:
            self.find(where, f"no button named {name!r} to press")
            return False
        if not kd.press(node):
            self.find(where, f"the button {name!r} has no Press action")
            return False
        return True

    def walk(self, app, t, argb, dark, full):
        home = [t[k] for k in ("homeTitle", "dateOfBirthTitle", "totalAgeTitle",
                               "dayWhenYouBornTitle", "nextBirthdayTitle", "yearUnit",
                               "monthUnit", "dayUnit", "hourUnit", "minuteUnit", "secondUnit")]
        has = lambda name: (lambda ns: any(n.shown and n.label() == name for n in ns))  # noqa: E731
        self.screen("home page before a date", home + [t["noDateChosen"]], full,
                    has(t["noDateChosen"]))
        # The dialog, by the field's own action: the audit is about what is shown.
        if not self.press(f"{self.language} home page", t["pickADateTooltip"]):
            return
        year = str(datetime.date.today().year)
        toggle = lambda ns: next((n for n in ns if n.shown and n.role == "push button"  # noqa: E731
                                  and year in n.name.translate(kd.DIGITS)
                                  and len(n.name.translate(kd.DIGITS).split()) <= 3), None)
        dialog_texts = [t["datePickerHelpText"], t["okButtonLabel"], t["cancelButtonLabel"]]
        self.screen("date dialog, days", dialog_texts, full, lambda ns: toggle(ns) is not None,
                    "dialog")
        if not self.walk_dialog_modes(t, full):
            return
        button = toggle(kd.tree())
        if button is None or not self.press(f"{self.language} date dialog", button.name):
            return
        earlier = str(int(year) - 3)
        cell = lambda ns: next((n for n in ns if n.shown  # noqa: E731
                                and n.name.translate(kd.DIGITS) == earlier), None)
        self.screen("date dialog, years", dialog_texts, full, lambda ns: cell(ns) is not None,
                    "dialog")
        picked = cell(kd.tree())
        if picked is None or not self.press(f"{self.language} date dialog", picked.name):
            return
        day = str(datetime.date.today().day)
        cell = lambda ns: next((n for n in ns if n.shown and n.role == "push button"  # noqa: E731
                                and {day, earlier} <= set(n.name.translate(kd.DIGITS).replace(
                                    ",", " ").replace("،", " ").split())), None)
        found = kd.wait_for(cell, 5)
        if found is None:
            self.find(f"{self.language} date dialog", f"no day cell named by {day} and {earlier}")
            return
        if not self.press(f"{self.language} date dialog", found.name) \
                or not self.press(f"{self.language} date dialog", t["okButtonLabel"]):
            return
        self.screen("home page with a date", home, full,
                    lambda ns: toggle(ns) is None and any(
                        n.shown and earlier in n.name.translate(kd.DIGITS) for n in ns))
        self.more_about(t, full)
        if not self.press(f"{self.language} home page", t["settingsTooltip"]):
            return
        settings = [t[k] for k in ("generalSettingsTitle", "languageTitle", "displayArabicLanguage",
                                   "themeModeTitle", "displayDarkTheme", "colorTitle")]
        nodes = self.screen("settings page", settings, full, has(t["generalSettingsTitle"]))
        if nodes is not None and full:
            shown = [n for n in nodes if n.shown]
            before = self.found
            self.check_switches(f"{self.language} settings page", shown, t,
                                self.language == "ar", dark)
            self.check_palette(f"{self.language} settings page", shown, self.language, argb)
            self.report.check(self.found == before, f"{self.run_name}, {self.language} switches "
                              "and palette: roles and states", f"{self.found - before} finding(s)")
        if nodes is not None:
            self.reminders_card(t, full)
        kd.xdotool("key", "Escape")
        kd.wait_for(has(t["homeTitle"]), 5)
        kd.settle(0.5)
        if not self.press(f"{self.language} home page", t["aboutTooltip"]):
            return
        self.screen("About page", [t["appOverviewTitle"], t["appOverviewText"],
                                   t["privacyPolicy"]], full, has(t["appOverviewTitle"]))
        kd.xdotool("key", "Escape")
        kd.wait_for(has(t["homeTitle"]), 5)
        kd.settle(0.5)
        self.walk_people(t, full, has)

    def walk_dialog_modes(self, t, full):
        """The open date dialog's Hijri grid and its input mode, each by its control's own
        action, then back to the Gregorian day grid; False when a control is missing."""
        where = f"{self.language} date dialog"
        actions = [t["okButtonLabel"], t["cancelButtonLabel"]]
        segment = lambda name: (lambda ns: next((n for n in ns if n.shown  # noqa: E731
                                                 and n.role == "radio button" and n.name == name
                                                 and "checked" in n.states), None))
        hijri = kd.wait_for(kd.named(t["hijriCalendarLabel"], "radio button"), 5)
        if hijri is None or not kd.press(hijri):
            self.find(where, f"no radio button {t['hijriCalendarLabel']!r} to press")
            return False
        # The month on screen, by its Hijri name, is the year grid's button.
        months = kd.HIJRI_MONTHS[self.language]
        titled = lambda ns: any(n.shown and n.role == "push button"  # noqa: E731
                                and any(n.name.startswith(m + " ") for m in months) for n in ns)
        self.screen("date dialog, Hijri days", [t["datePickerHelpText"], t["hijriCalendarLabel"],
                                                 t["gregorianCalendarLabel"]] + actions, full,
                    lambda ns: segment(t["hijriCalendarLabel"])(ns) is not None and titled(ns),
                    "dialog")
        gregorian = kd.wait_for(kd.named(t["gregorianCalendarLabel"], "radio button"), 5)
        if gregorian is None or not kd.press(gregorian) or kd.wait_for(
                segment(t["gregorianCalendarLabel"]), 5) is None:
            self.find(where, "the Gregorian segment does not come back")
            return False
        if not self.press(where, t["inputModeTooltip"]):
            return False
        hint = "/".join(t[k] for k in (("dateInputDayHint", "dateInputMonthHint")
                                       if self.language == "ar"
                                       else ("dateInputMonthHint", "dateInputDayHint"))
                        + ("dateInputYearHint",))
        field = kd.named(t["dateInputLabel"], "text")
        nodes = self.screen("date dialog, input", [t["datePickerInputHelpText"], hint] + actions,
                            full, lambda ns: field(ns) is not None, "dialog")
        if nodes is not None and full:
            node = field(nodes)
            if node is None or node.description != hint:
                self.find(where, f"the date field is not described by its hint {hint!r}: "
                                 f"{getattr(node, 'description', None)!r}")
            if kd.named(t["calendarModeTooltip"], "push button")(nodes) is None:
                self.find(where, f"no button {t['calendarModeTooltip']!r} in input mode")
        if not self.press(where, t["calendarModeTooltip"]):
            return False
        return kd.wait_for(lambda ns: field(ns) is None, 5) is not None

    def walk_people(self, t, full, has):
        """The People page from the home page, whose date the add dialog starts with: a
        person is typed in and saved, then removed with the Delete key."""
        where = f"{self.language} People page"
        if not self.press(f"{self.language} home page", t["peopleTitle"]):
            return
        self.screen("People page, empty", [t["peopleTitle"], t["noPeopleYet"], t["noPeopleHint"],
                                           t["addPersonLabel"]], full, has(t["noPeopleYet"]))
        if not self.press(where, t["addPersonLabel"]):
            return
        name_field = lambda ns: next((n for n in ns if n.shown and n.role == "text"  # noqa: E731
                                      and n.name == t["nameLabel"]), None)
        reminder_texts = [t["personRemindersTitle"], t["personRemindersDefault"],
                          t["personRemindersOwn"], t["personRemindersNone"]]
        nodes = self.screen("add dialog", [t["addPersonLabel"], t["dateOfBirthTitle"],
                                           t["saveButton"], t["cancelButtonLabel"]]
                            + reminder_texts, full, lambda ns: name_field(ns) is not None,
                            "dialog")
        if nodes is not None and full:
            self.check_radios(f"{where}, add dialog", [n for n in nodes if n.shown], t,
                              "personRemindersDefault")
        kd.xdotool("type", "--delay", "30", "Sara")
        # The person's own lead times: the chips come up under the choices, starting from
        # the default set.
        own = kd.wait_for(kd.named(t["personRemindersOwn"], "radio button"), 5)
        if own is None or not kd.press(own):
            self.find(where, f"no reminder choice {t['personRemindersOwn']!r} to press")
            return
        chips = kd.LEAD_DAY_TEXTS[self.language]
        nodes = self.screen("add dialog, own lead times", reminder_texts + chips, full,
                            lambda ns: any(n.shown and n.name == chips[-1] for n in ns),
                            "dialog")
        if nodes is not None and full:
            shown = [n for n in nodes if n.shown]
            before = self.found
            self.check_radios(f"{where}, add dialog", shown, t, "personRemindersOwn")
            self.check_chips(f"{where}, add dialog", shown, {0})
            self.report.check(self.found == before, f"{self.run_name}, {where}, add dialog: "
                              "reminder choices and chips", f"{self.found - before} finding(s)")
        if not self.press(where, t["saveButton"]):
            return
        row = lambda ns: next((n for n in ns if n.shown and n.role == "list item"  # noqa: E731
                               and n.name.startswith("Sara")), None)
        # The row's texts are its name and description; the row itself is looked for.
        nodes = self.screen("People page with a person", [t["peopleTitle"]], full,
                            lambda ns: row(ns) is not None and name_field(ns) is None)
        if nodes is None:
            return
        target = row(nodes)
        if full and "focusable" not in target.states:
            self.find(where, "a row of the list is not focusable")
        # Delete on the focused row removes it and brings up the snackbar with Undo. The
        # dialog hands the focus to the list when it closes; Tab goes round to it otherwise.
        focused_row = lambda ns: next((n for n in ns if n.shown  # noqa: E731
                                       and n.role == "list item" and "focused" in n.states), None)
        for _ in range(6):
            if kd.wait_for(focused_row, 1) is not None:
                break
            kd.xdotool("key", "Tab")
        else:
            self.find(where, "the keyboard does not reach the list's row")
            return
        kd.xdotool("key", "Delete")
        self.screen("People page, removal snackbar", [t["undoAction"], t["noPeopleYet"]], full,
                    lambda ns: row(ns) is None and any(n.shown and n.name == t["undoAction"]
                                                       for n in ns))
        if not self.press(where, t["undoAction"]) or kd.wait_for(row, 5) is None:
            self.find(where, "Undo did not bring the person back")
            return
        self.walk_files(t, full, has)

    def menu_item(self, where, name):
        """Opens the page bar's More options and presses one of its items."""
        if not self.press(where, kd.strings(self.language)["moreOptionsTooltip"]):
            return False
        item = kd.wait_for(kd.named(name, "menu item"), 5)
        if item is None or not kd.press(item):
            self.find(where, f"no menu item {name!r} to press")
            return False
        return True

    def walk_files(self, t, full, has):
        """Export into the documents folder, then the same file through the open dialog
        into the import preview."""
        where = f"{self.language} People page"
        if not self.menu_item(where, t["exportMenuItem"]):
            return
        file_field = lambda ns: any(n.shown and n.role == "text"  # noqa: E731
                                    and n.name == t["fileNameLabel"] for n in ns)
        self.screen("export file dialog", [t["exportDialogTitle"], t["saveButton"],
                                           t["cancelButtonLabel"], t["calendarFileFilter"]],
                    full, file_field, "dialog")
        if not self.press(where, t["saveButton"]) or kd.wait_for(
                lambda ns: not file_field(ns), 5) is None:
            self.find(where, "the export dialog did not save")
            return
        if not self.menu_item(where, t["importMenuItem"]):
            return
        exported = kd.named("birthdays.ics", "list item")
        self.screen("import file dialog", [t["importDialogTitle"], t["openButton"],
                                           t["cancelButtonLabel"], t["importFileFilter"]],
                    full, lambda ns: exported(ns) is not None, "dialog")
        # The list has the focus: Down to the file, Enter opens it in the preview.
        for _ in range(12):
            if kd.wait_for(lambda ns: (lambda n: n if n and "focused" in n.states else None)(
                    exported(ns)), 0.5) is not None:
                break
            kd.xdotool("key", "Down")
        else:
            self.find(where, "the keyboard does not reach the exported file")
            return
        kd.xdotool("key", "Return")
        entry = lambda ns: any(n.shown and n.role == "check box"  # noqa: E731
                               and n.name.startswith("Sara") for n in ns)
        self.screen("import preview", [t["importDialogTitle"], t["importAction"],
                                       t["cancelButtonLabel"], t["alreadySavedMarker"]],
                    full, entry, "dialog")
        kd.xdotool("key", "Escape")




def container(node):
    """The nearest list, table or scrolling pane around the node, or None."""
    up = node.parent
    while up is not None:
        if up.role in ("list", "table", "tree", "scroll pane", "viewport"):
            return up
        up = up.parent
    return None


def within(box, outer):
    x, y, w, h = box
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def main():
    audit = Audit(sys.argv[1])
    for argb, english, _ in kd.palette():
        for dark in (False, True):
            try:
                audit.run(argb, english, dark, True)
            except Exception as error:  # a start that fails is a finding, not the end
                audit.report.check(False, f"{english} {'dark' if dark else 'light'} started",
                                   str(error))
    if audit.findings:
        print(f"{len(audit.findings)} distinct finding(s), with the runs that saw them:")
    for message, runs in sorted(audit.findings.items()):
        where = "every run" if len(runs) >= 12 else ", ".join(sorted(set(runs)))
        print(f"  {message} [{where}]")
    return audit.report.finish()


if __name__ == "__main__":
    sys.exit(main())
