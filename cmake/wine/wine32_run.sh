#!/bin/sh
# wine_run.sh for the 32-bit Windows build: the same commands, with scripts/wine32 as the Wine
# that runs the programs (it sets up 32-bit Wine first where the machine lacks it).
here=$(dirname "$0")
QUORVEL_WINE="$here/../../scripts/wine32" exec "$here/wine_run.sh" "$@"
