#!/usr/bin/python3
"""The app on a 1024 x 768 screen: the window fits the screen; in English and in Arabic
the whole home page can be reached, the live toggle brought into view by Tab and
clicked with the pointer at the centre of its extents, which must lie on the screen;
the person dialog fits the window, its last reminder choice is brought into view by Tab
and clicked, and Save stays in reach; a window resized by the user comes back at that
size after a restart.
Usage (inside desktop_session 1024x768): small_screen.py KESTOVA"""
import sys

import kestova_desktop as kd


def fits(box, area):
    x, y, w, h = box
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def live_toggle(report, language):
    texts = kd.strings(language)
    app = kd.App(sys.argv[1], settings=[f'languageCode="{language}"']).start()
    try:
        screen = (0, 0, *kd.screen_size())
        geometry = app.geometry()
        report.check(fits(geometry, screen), f"{language}: the window {geometry} fits the screen")
        kd.xdotool("windowactivate", "--sync", app.window)
        play = texts["playLiveTooltip"]
        focused = None
        for _ in range(20):
            kd.xdotool("key", "Tab")
            focused = kd.wait_for(lambda nodes: next((
                n for n in nodes if "focused" in n.states and n.name == play), None), 0.6)
            if focused:
                break
        if not report.check(focused is not None, f"{language}: Tab reached {play!r}"):
            kd.dump(kd.tree())
            return
        kd.settle(0.5)  # the page scrolls the focused control into view
        node = kd.click(app, report, play, what=f"{language}: the live toggle")
        if node is None:
            return
        pause = kd.wait_for(kd.named(texts["pauseLiveTooltip"]), 5)
        report.check(pause is not None, f"{language}: the click started the live countdown")
        # Everything of the page's end is on the screen with it.
        nodes = kd.tree()
        area = kd.visible_area(app)
        for key in ("nextBirthdayTitle", "secondUnit"):
            found = [n for n in nodes if n.shown and (n.label() == texts[key]
                                                      or n.label().startswith(texts[key] + " "))]
            report.check(any(fits(n.box, area) for n in found),
                         f"{language}: {texts[key]!r} is on the screen with the toggle",
                         f"at {[n.box for n in found]}, the window shows {area}")
        report.check(app.close() == 0, f"{language}: the window closed, status 0")
    finally:
        app.stop()


def person_dialog(report, language):
    texts = kd.strings(language)
    app = kd.App(sys.argv[1], settings=[f'languageCode="{language}"']).start()
    try:
        people = kd.wait_for(kd.named(texts["peopleTitle"], "push button"))
        if not report.check(people is not None and kd.press(people),
                            f"{language}: the People button opened the page"):
            return
        kd.settle(0.5)
        add = kd.wait_for(kd.named(texts["addPersonLabel"], "push button"))
        if not report.check(add is not None and kd.press(add), f"{language}: Add person"):
            return
        dialog = kd.wait_for(lambda nodes: next((n for n in nodes if n.shown
                                                 and n.role == "dialog"), None))
        area = kd.visible_area(app)
        if not report.check(dialog is not None and fits(dialog.box, area),
                            f"{language}: the person dialog fits the window",
                            f"at {dialog.box if dialog else None}, the window shows {area}"):
            return
        kd.settle(0.3)
        last = texts["personRemindersNone"]
        focused = None
        for _ in range(12):
            kd.xdotool("key", "Tab")
            focused = kd.wait_for(lambda nodes: next((
                n for n in nodes if "focused" in n.states and n.name == last), None), 0.6)
            if focused:
                break
        if not report.check(focused is not None, f"{language}: Tab reached {last!r}"):
            kd.dump(kd.tree())
            return
        kd.settle(0.3)
        if kd.click(app, report, last, "radio button", f"{language}: {last!r}") is None:
            return
        report.check(kd.wait_for(lambda nodes: next((
            n for n in nodes if n.name == last and "checked" in n.states), None), 3) is not None,
            f"{language}: {last!r} reads checked")
        save = kd.wait_for(kd.named(texts["saveButton"], "push button"))
        problem = kd.target_problem(save, area) if save else "not in the tree"
        report.check(problem is None, f"{language}: Save is a target the pointer can hit",
                     problem or "")
    finally:
        app.stop()


def remembered_size(report):
    app = kd.App(sys.argv[1], settings=[]).start()
    try:
        kd.xdotool("windowsize", "--sync", app.window, 640, 600)
        kd.settle(0.5)
        before = app.geometry()
        report.check(before[2:] == (640, 600), "the window was resized to 640x600",
                     f"it is {before}")
        report.check(app.close() == 0, "the resized window closed, status 0")
    finally:
        app.stop()
    app = kd.App(sys.argv[1]).start()
    try:
        after = app.geometry()
        report.check(after[2:] == before[2:], f"a restart brings the window back at "
                     f"{before[2]}x{before[3]}", f"it came back as {after[2]}x{after[3]}")
    finally:
        app.stop()


def main():
    report = kd.Report()
    for language in ("en", "ar"):
        live_toggle(report, language)
        person_dialog(report, language)
    remembered_size(report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
