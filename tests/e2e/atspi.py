#!/usr/bin/python3
"""Finds Kestova's controls the way a screen reader does (AT-SPI) and acts on them
with the pointer, for end-to-end runs on a virtual display.

Usage: atspi.py find NAME     prints "x y width height" of the showing control named NAME
       atspi.py click NAME    clicks the middle of that control (xdotool)
       atspi.py states NAME   prints the control's states (checked, focused, ...)
       atspi.py frame         prints "name width height" of the app's showing window frame
       atspi.py tree          prints the application's tree, for a failure's report
A control or frame is looked for for up to ten seconds; exit 1 when none turns up."""
import subprocess
import sys
import time

import pyatspi


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Kestova":
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def find(name):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        app = application()
        if app is not None:
            for node, _ in walk(app):
                if node.name == name and showing(node) and extents(node)[2] > 0:
                    return node
        time.sleep(0.2)
    return None


def frame():
    """The application's top-level frame once it is showing with a size."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        app = application()
        for i in range(app.childCount if app is not None else 0):
            node = app.getChildAtIndex(i)
            if (node is not None and node.getRole() == pyatspi.ROLE_FRAME and showing(node)
                    and extents(node)[2] > 0):
                return node
        time.sleep(0.2)
    return None


def main():
    command = sys.argv[1]
    if command == "tree":
        app = application()
        for node, depth in walk(app) if app else []:
            print("  " * depth + f"{node.getRoleName()} {node.name!r} {extents(node)}")
        return 0
    if command == "frame":
        node = frame()
        if node is None:
            print("no showing frame", file=sys.stderr)
            return 1
        _, _, width, height = extents(node)
        print(node.name, width, height)
        return 0
    node = find(sys.argv[2])
    if node is None:
        print(f"no showing control named {sys.argv[2]!r}", file=sys.stderr)
        return 1
    x, y, width, height = extents(node)
    if command == "find":
        print(x, y, width, height)
    elif command == "click":
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                        "click", "1"], check=True)
    elif command == "states":
        print(" ".join(sorted(pyatspi.stateToString(s) for s in node.getState().getStates())))
    return 0


sys.exit(main())
