"""Prints the text changes and caret moves that the application with the given process id
reports over AT-SPI, one line each as they arrive ("insert 1 at 0", "delete 2 at 1",
"caret 1"), after a first line "listening" once the listeners are in place. Runs until it is
stopped."""
import sys

import pyatspi
from gi.repository import GLib


def main():
    pid = int(sys.argv[1])

    def report(event):
        try:
            if event.source.get_application().get_process_id() != pid:
                return
        except Exception:  # the source has gone; its event is not the application's
            return
        kind = event.type
        if kind.startswith("object:text-changed:"):
            change = "insert" if kind.endswith(":insert") else "delete"
            print(f"{change} {event.any_data} at {event.detail1}", flush=True)
        elif kind == "object:text-caret-moved":
            print(f"caret {event.detail1}", flush=True)

    pyatspi.Registry.registerEventListener(
        report, "object:text-changed:insert", "object:text-changed:delete",
        "object:text-caret-moved")
    GLib.idle_add(lambda: print("listening", flush=True) and False)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
