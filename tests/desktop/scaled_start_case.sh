#!/usr/bin/env bash
# One start of the game on the X server in DISPLAY at a scale factor:
# the window's size, the board it shows, a click on the Hexagon button, a
# click on the exit button and Enter for "yes"; the stored puzzle proves
# where the clicks went.
# Usage: scaled_start_case.sh PROGRAM FACTOR [CHECKER game|own]
#   CHECKER: the test helper board_on_screen, which reads the board off the screen
#   game: the game's own pictures, the board drawn from their painting for the screen
#   own:  a player's own b1.bmp with no painting of it beside it, drawn from it pixel for pixel
set -u
program=$1 factor=$2 checker=${3:-} pictures=${4:-game}
config=$(mktemp -d)
trap 'kill $game 2>/dev/null; rm -rf "$config"' EXIT
mkdir -p "$config/BlivoGames/BlivoTurnix"
printf '[common]\ntongue=0\nmusic=0\nmode=0\n' >"$config/BlivoGames/BlivoTurnix/V1.ini"

fail() { echo "scaled start at $factor ($pictures pictures): $*" >&2; exit 1; }
device() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", v * f }'; }

# The Gripple board's top 20 rows show its picture alone: no piece ever lies there.
folder=$(dirname "$program")
expected_picture="" expected_scale=1
if [ "$pictures" = own ]; then
  mkdir "$config/game"
  cp "$program" "$folder"/b2.bmp "$folder"/b3.bmp "$folder"/b4.bmp "$config/game/"
  "$checker" invert "$folder/b1.bmp" "$config/game/b1.bmp" || fail "could not make the player's picture"
  program=$config/game/$(basename "$program")
  expected_picture=$config/game/b1.bmp
elif [ -n "$checker" ] && [ "$factor" = 2 ]; then
  # At 2 the painting at scale 2 pixel for pixel; at the factors between it is resampled smoothly, which the helper cannot read.
  expected_picture=$folder/b1@2x.bmp expected_scale=2
fi

XDG_CONFIG_HOME=$config SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$program" 2>"$config/stderr" &
game=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Blivo Turnix V1.6$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 $game 2>/dev/null || fail "the game ended at start: $(cat "$config/stderr")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window"

size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
expected="$(device 500)x$(device 366)"
[ "$size" = "$expected" ] || fail "the window is $size, not $expected"

# The greeting comes over the painted board: the splash, 200 x 150.
splash="$(device 200)x$(device 150)+"
seen=0
for _ in $(seq 30); do
  xwininfo -root -tree | grep -q " $splash" && { seen=1; break; }
  sleep 0.1
done
[ "$seen" = 1 ] || fail "no splash greets the player"
# The splash goes by itself after three seconds.
for _ in $(seq 100); do
  xwininfo -root -tree | grep -q " $splash" || { seen=0; break; }
  sleep 0.1
done
[ "$seen" = 0 ] || fail "the splash stays"
kill -0 $game 2>/dev/null || fail "the game ended: $(cat "$config/stderr")"
if [ -n "$expected_picture" ]; then
  "$checker" check "$window" "$expected_picture" "$expected_scale" "$factor" 20 ||
    fail "the board does not show $expected_picture"
fi
# The Hexagon button (200, 4, 25 x 25) and the exit button (148, 4), at their
# middles. The game saves a changed puzzle within a second.
xdotool mousemove --window "$window" "$(device 212)" "$(device 16)" click 1
for _ in $(seq 50); do
  grep -q '^mode=1' "$config/BlivoGames/BlivoTurnix/V1.ini" && break
  kill -0 $game 2>/dev/null || fail "the game ended on a click: $(cat "$config/stderr")"
  sleep 0.1
done
grep -q '^mode=1' "$config/BlivoGames/BlivoTurnix/V1.ini" ||
  fail "the click on the Hexagon button was not taken: $(cat "$config/BlivoGames/BlivoTurnix/V1.ini")"
xdotool mousemove --window "$window" "$(device 160)" "$(device 16)" click 1
# The question: the one window of the game besides the main window.
question=""
for _ in $(seq 50); do
  question=$(xdotool search --onlyvisible --pid $game 2>/dev/null | grep -vx "$window" | head -1)
  [ -n "$question" ] && break
  sleep 0.1
done
[ -n "$question" ] || fail "the exit button asked nothing"
xdotool windowfocus --sync "$question" key Return
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "the game did not end after yes to the end-game question"
wait $game || fail "the game ended with status $?: $(cat "$config/stderr")"
grep -q '^mode=1' "$config/BlivoGames/BlivoTurnix/V1.ini" || fail "the puzzle was not kept at the end"
# A player's picture without a painting beside it is worth no word.
grep -q 'bmp' "$config/stderr" && fail "the game said: $(cat "$config/stderr")"
exit 0
