#!/usr/bin/env bash
# Starts the real game on a private X server the way scaled desktops run it
# (Xft.dpi 144, QT_SCALE_FACTOR 1.5 and 2), clicks it as a player would and
# closes it: it must not crash, must be as large as the factor says, must
# show its board from the painting for the screen, or a player's own picture
# pixel for pixel, and the clicks must land on the buttons under the pointer.
# Usage: scaled_start_test.sh PROGRAM CHECKER
set -u
program=$1 checker=$2
here=$(cd "$(dirname "$0")" && pwd)
status=0

one_case() {  # label, factor, pictures (game or own), then x_session options
  local label=$1 factor=$2 pictures=$3
  shift 3
  "$here/x_session.sh" "$@" -- bash "$here/scaled_start_case.sh" "$program" "$factor" "$checker" "$pictures" || {
    echo "FAILED: $label"
    status=1
  }
}

one_case "Xft.dpi 144" 1.5 game --dpi 144
QT_SCALE_FACTOR=1.5 one_case "QT_SCALE_FACTOR 1.5" 1.5 game
QT_SCALE_FACTOR=2 one_case "QT_SCALE_FACTOR 2" 2 game
QT_SCALE_FACTOR=1.5 one_case "QT_SCALE_FACTOR 1.5, the player's own picture" 1.5 own
QT_SCALE_FACTOR=2 one_case "QT_SCALE_FACTOR 2, the player's own picture" 2 own
exit $status
