"""Walks the accessibility tree that a program publishes on the AT-SPI bus and
reports what a screen reader could not say: a control that takes the focus
but has no name (or a name with leading or trailing blanks), and a radio box
that does not report the radio button role.

Usage: atspi_walk.py PID [RADIO_NAME...]
The named radio boxes must each appear, showing, with the radio role.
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


def walk(node, problems, radios, seen):
    try:
        states = node.getState()
        role = node.getRole()
        name = node.name or ""
    except Exception as error:  # the tree changed under us
        problems.append("unreadable node: %s" % error)
        return
    showing = states.contains(pyatspi.STATE_SHOWING)
    if showing and states.contains(pyatspi.STATE_FOCUSABLE):
        if not name.strip():
            problems.append("focusable without a name: " + describe(node))
        elif name != name.strip():
            problems.append("name with blanks around it: " + describe(node))
    if showing and name in radios:
        seen.add(name)
        if role != pyatspi.ROLE_RADIO_BUTTON:
            problems.append("radio box with the role %s: %s" % (node.getRoleName(), describe(node)))
    if role == pyatspi.ROLE_CHECK_BOX and showing:
        problems.append("check box (the window has none): " + describe(node))
    for i in range(min(node.childCount, MAX_CHILDREN)):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, problems, radios, seen)


def main():
    pid = int(sys.argv[1])
    radios = set(sys.argv[2:])
    app = find_application(pid)
    if app is None:
        print("the program never appeared on the accessibility bus", file=sys.stderr)
        return 2
    problems = []
    seen = set()
    walk(app, problems, radios, seen)
    for missing in sorted(radios - seen):
        problems.append("radio box not found, or not showing: " + missing)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
