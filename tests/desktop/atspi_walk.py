"""Walks the accessibility tree that a program publishes on the AT-SPI bus and
reports what a screen reader could not say: a control that takes the focus
but has no name, a name with leading or trailing blanks (on any node shown),
and a radio box that does not report the radio button role.

Usage: atspi_walk.py PID [--table NAME CELL,CELL...] [--spin NAME]...
                     [--combo NAME]... [RADIO_NAME...]
The named radio boxes must each appear, showing, with the radio role. With
--table, the table of that name must read the given cells, in that order,
along its first row: a screen reader reads a row from its first cell. Each
--spin names a number field that must appear as a spin button with a value
in its range; each --combo a drop-down list that must go by that name.
Exit status 0 when nothing is wrong, 1 otherwise, 2 when the program never
appears on the bus.
"""
import sys
import time

import pyatspi

MAX_CHILDREN = 400  # a long result list adds nothing past its first rows


def find_application(pid, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that left meanwhile
                continue
        time.sleep(0.2)
    return None


def describe(node):
    path = []
    while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
        path.append("%s[%s]" % (node.getRoleName(), node.name))
        node = node.parent
    return " / ".join(reversed(path))


def check_spin(node, problems):
    try:
        value = node.queryValue()
    except NotImplementedError:
        problems.append("spin button without a value: " + describe(node))
        return
    if not value.minimumValue <= value.currentValue <= value.maximumValue:
        problems.append("spin button value %s outside %s-%s: %s" % (
            value.currentValue, value.minimumValue, value.maximumValue, describe(node)))


def walk(node, problems, radios, seen, spins, combos):
    try:
        states = node.getState()
        role = node.getRole()
        name = node.name or ""
    except Exception as error:  # the tree changed under us
        problems.append("unreadable node: %s" % error)
        return
    showing = states.contains(pyatspi.STATE_SHOWING)
    if showing and states.contains(pyatspi.STATE_FOCUSABLE) and not name.strip():
        problems.append("focusable without a name: " + describe(node))
    if showing and name != name.strip():
        problems.append("name with blanks around it: " + describe(node))
    # The field itself, not the label beside it nor its arrows' frame.
    if showing and name in spins and states.contains(pyatspi.STATE_FOCUSABLE):
        spins[name] += 1
        if role != pyatspi.ROLE_SPIN_BUTTON:
            problems.append("number field with the role %s: %s" % (node.getRoleName(), describe(node)))
        else:
            check_spin(node, problems)
    if showing and role == pyatspi.ROLE_COMBO_BOX and name in combos:
        combos[name] += 1
    if showing and name in radios:
        seen.add(name)
        if role != pyatspi.ROLE_RADIO_BUTTON:
            problems.append("radio box with the role %s: %s" % (node.getRoleName(), describe(node)))
    if role == pyatspi.ROLE_CHECK_BOX and showing:
        problems.append("check box (the window has none): " + describe(node))
    for i in range(min(node.childCount, MAX_CHILDREN)):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, problems, radios, seen, spins, combos)


def find_table(node, name):
    try:
        if node.getRole() == pyatspi.ROLE_TABLE and node.name == name:
            return node
        children = [node.getChildAtIndex(i) for i in range(min(node.childCount, MAX_CHILDREN))]
    except Exception:  # the tree changed under us
        return None
    for child in children:
        if child is not None:
            found = find_table(child, name)
            if found is not None:
                return found
    return None


def check_first_row(app, name, cells, problems):
    node = find_table(app, name)
    if node is None:
        problems.append("no table named %s" % name)
        return
    table = node.queryTable()
    read = []
    for column in range(table.nColumns):
        cell = table.getAccessibleAt(0, column)
        read.append(cell.name if cell is not None else None)
    if read != cells:
        problems.append("table %s reads its first row as %s, not %s" % (name, read, cells))


def main():
    pid = int(sys.argv[1])
    args = sys.argv[2:]
    table = None
    if args[:1] == ["--table"]:
        table = (args[1], args[2].split(","))
        args = args[3:]
    spins = {}
    combos = {}
    while args[:1] in (["--spin"], ["--combo"]):
        (spins if args[0] == "--spin" else combos)[args[1]] = 0
        args = args[2:]
    radios = set(args)
    app = find_application(pid)
    if app is None:
        print("the program never appeared on the accessibility bus", file=sys.stderr)
        return 2
    problems = []
    seen = set()
    walk(app, problems, radios, seen, spins, combos)
    if table is not None:
        check_first_row(app, table[0], table[1], problems)
    for missing in sorted(radios - seen):
        problems.append("radio box not found, or not showing: " + missing)
    for name, found in sorted(spins.items()):
        if not found:
            problems.append("number field not found, or not showing: " + name)
    for name, found in sorted(combos.items()):
        if not found:
            problems.append("drop-down list not named %s, or not showing" % name)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
