#!/usr/bin/env bash
# Starts the desktop program in a window on a virtual X display and takes screenshots of the
# game as a player reaches it: the home page once its entries are done, then, after a click on
# the play button, the pet house once its welcome snap is done. Each screenshot is compared with
# its reference image; idle animations keep moving, so a screenshot matches when the share of
# pixels that differ by more than a fuzz stays below a tolerance.
# Usage: xvfb_screenshot.sh PROGRAM OUTPUT_FOLDER REFERENCE_FOLDER
# PETSALON_UPDATE_REFERENCES=1 writes the screenshots as the new references instead.
set -euo pipefail
PROGRAM="$1"
OUT="$2"
REF="$3"
TOLERANCE_PERCENT=4
mkdir -p "$OUT"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export TMPDIR="$OUT"
xvfb-run -a -s "-screen 0 1363x768x24" bash -c '
  set -e
  "$0" &
  pid=$!
  # Splash 3 s, then the panda, the title and the play button over 2.1 s.
  sleep 9
  import -window root "$1/home_page.png"
  # The play button in window pixels: design (681.5, 230) from the bottom-left.
  xdotool mousemove 681 538 click 1
  # Click animation and 0.7 s, the loading screen (about 4.4 s), the 3 s snap to room 2.
  sleep 12
  import -window root "$1/pet_house.png"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' "$PROGRAM" "$OUT"

status=0
for name in home_page pet_house; do
  if [ "${PETSALON_UPDATE_REFERENCES:-0}" = 1 ]; then
    convert "$OUT/$name.png" -strip "$REF/$name.png"
    echo "$name: reference written"
    continue
  fi
  # AE with a fuzz counts the pixels that differ by more than 10 % of the range.
  differing=$(compare -metric AE -fuzz 10% "$OUT/$name.png" "$REF/$name.png" "$OUT/$name.diff.png" 2>&1 || true)
  total=$((1363 * 768))
  percent=$(awk -v d="$differing" -v t="$total" 'BEGIN { printf "%.2f", 100 * d / t }')
  echo "$name: $differing pixels differ ($percent %)"
  if ! awk -v p="$percent" -v t="$TOLERANCE_PERCENT" 'BEGIN { exit !(p <= t) }'; then
    echo "FAILED: $name differs from its reference (see $OUT/$name.diff.png)"
    status=1
  fi
done
[ $status -eq 0 ] && echo "screenshots match their references"
exit $status
