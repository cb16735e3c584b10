"""Prints the accessible tree of the application with the given process id, as a screen
reader reads it over AT-SPI: one line per object, indented by depth, "role|name|text"."""
import sys

import pyatspi


def walk(node, depth):
    try:
        text = node.queryText().getText(0, -1)
    except NotImplementedError:
        text = ""
    print(f"{'  ' * depth}{node.getRoleName()}|{node.name}|{text}")
    for index in range(node.childCount):
        walk(node.getChildAtIndex(index), depth + 1)


def main():
    pid = int(sys.argv[1])
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            walk(application, 0)
            return 0
    print(f"no accessible application of process {pid}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
