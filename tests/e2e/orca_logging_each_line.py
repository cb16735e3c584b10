"""Runs Debian's Orca (/usr/bin/orca) with its debug log written line by line to the file
given first, so that what Orca speaks can be read while it runs: Orca's own --debug-file
writes through Python's block buffer, so the last lines before a pause reach the file only
much later. The other arguments are Orca's."""
import runpy
import sys

from orca import debug


def main():
    # What Orca's launcher sets for --debug-file, with a line-buffered file.
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
    sys.argv = ["/usr/bin/orca"] + sys.argv[2:]
    runpy.run_path("/usr/bin/orca", run_name="__main__")


if __name__ == "__main__":
    main()
