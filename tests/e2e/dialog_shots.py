#!/usr/bin/python3
"""Screenshots of the open date dialog on the real app, in day and in year mode, in input
mode and in the Hijri day grid, English light and Arabic dark; the dialog is opened and
switched by the controls' own actions, found by their accessible names.
Usage (inside desktop_session): dialog_shots.py KESTOVA OUT_DIR"""
import datetime
import os
import subprocess
import sys

import kestova_desktop as kd



def shoot(binary, out, name, language, dark):
    texts = kd.strings(language)
    app = kd.App(binary, settings=[f'languageCode="{language}"',
                                   f"themeIsDark={'true' if dark else 'false'}"]).start()
    try:
        kd.press(kd.wait_for(kd.named(texts["pickADateTooltip"], "push button")))
        year = str(datetime.date.today().year)
        toggle = kd.wait_for(lambda nodes: next((
            n for n in nodes if n.shown and n.role == "push button"
            and n.name.translate(kd.DIGITS).split()[-1:] == [year]), None))
        if toggle is None:
            raise RuntimeError("the dialog did not open")
        # The pointer off the window, so that no cell shows its hover layer.
        kd.xdotool("mousemove", 0, 0)

        def take(mode):
            kd.settle(0.5)
            path = os.path.join(out, f"{name}-dialog-{mode}.png")
            subprocess.run(["import", "-window", app.window, path], check=True)
            print(f"wrote {path}")

        def press(name, role="push button"):
            node = kd.wait_for(kd.named(name, role))
            if node is None or not kd.press(node):
                raise RuntimeError(f"no {role} {name!r} to press")

        take("days")
        kd.press(toggle)
        take("years")
        # Back to the days, then the field of the input mode, then the Hijri grid.
        kd.press(toggle)
        press(texts["inputModeTooltip"])
        take("input")
        press(texts["calendarModeTooltip"])
        press(texts["hijriCalendarLabel"], "radio button")
        take("hijri")
    finally:
        app.stop()


def main():
    binary, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    shoot(binary, out, "english-light", "en", False)
    shoot(binary, out, "arabic-dark", "ar", True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
