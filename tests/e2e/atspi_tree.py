#!/usr/bin/python3
"""The program's accessibility tree as the end-to-end tests read it (AT-SPI,
through pyatspi), on the session bus of DBUS_SESSION_BUS_ADDRESS.

    atspi_tree.py [--percent P] place ROLE NAME [N]
        the Nth (from 0) showing object of role ROLE named NAME ("*": any
        name), in the order of the tree: "X Y WIDTH HEIGHT" on the screen
    atspi_tree.py [--percent P] centre ROLE NAME [N]
        its centre, "X Y", where a click lands on it
    atspi_tree.py table NAME
        the table NAME's cells as its accessible interface has them, a line
        a row, the cells' names between tabs
    atspi_tree.py labels NAME
        the labels inside NAME (a panel, a dialog), a line each: the name,
        a tab, the description (Qt's tooltip); a line break in either as \\n
    atspi_tree.py action ROLE NAME ACTION
        does ACTION (its name, as "ShowMenu") of that object

Qt gives the places in logical pixels; --percent (100 unless given) is the
desktop's scale, by which they become X pixels. Exits 1 when the object is
not there (yet), 2 when the tree cannot be read.
"""

import sys
import time

import pyatspi

PROGRAM = "power-angle"


def program():
    # While the program handles a burst of events the registry may leave it
    # out of the desktop's list for a moment: asked again, it is there.
    for _ in range(30):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == PROGRAM:
                return application
        time.sleep(0.1)
    return None


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def find(role, name, index=0):
    """The index-th showing object of `role` named `name` ("*": any)."""
    application = program()
    if application is None:
        return None
    found = (
        a
        for a in walk(application)
        if a.getRoleName() == role and (name == "*" or a.name == name) and showing(a)
    )
    for i, accessible in enumerate(found):
        if i == index:
            return accessible
    return None


def screen(value, percent):
    return (value * percent + 50) // 100


def one_line(text):
    return text.replace("\n", "\\n")


def main(argv):
    percent = 100
    if argv[:1] == ["--percent"]:
        percent = int(argv[1])
        argv = argv[2:]
    command, args = argv[0], argv[1:]
    if command in ("place", "centre", "action"):
        index = int(args[2]) if command != "action" and len(args) > 2 else 0
        accessible = find(args[0], args[1], index)
        if accessible is None:
            return 1
        if command == "action":
            actions = accessible.queryAction()
            for i in range(actions.nActions):
                if actions.getName(i) == args[2]:
                    return 0 if actions.doAction(i) else 2
            return 1
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = screen(box.x, percent), screen(box.y, percent)
        width, height = screen(box.width, percent), screen(box.height, percent)
        if command == "place":
            print(x, y, width, height)
        else:
            print(x + width // 2, y + height // 2)
        return 0
    if command == "table":
        accessible = find("table", args[0])
        if accessible is None:
            return 1
        table = accessible.queryTable()
        for row in range(table.nRows):
            cells = (table.getAccessibleAt(row, column) for column in range(table.nColumns))
            print("\t".join(one_line(cell.name) for cell in cells))
        return 0
    if command == "labels":
        application = program()
        parent = None
        if application is not None:
            parent = next((a for a in walk(application) if a.name == args[0] and showing(a)), None)
        if parent is None:
            return 1
        for accessible in walk(parent):
            if accessible.getRoleName() == "label":
                print(one_line(accessible.name) + "\t" + one_line(accessible.description))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except Exception as error:  # the bus or the program went away meanwhile
        print(f"atspi_tree.py: {error}", file=sys.stderr)
        sys.exit(2)
