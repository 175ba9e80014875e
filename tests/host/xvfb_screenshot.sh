#!/usr/bin/env bash
# Starts the desktop program in a window on a virtual X display and takes screenshots of the
# game as a player reaches it: the home page once its entries are done, then, after a click on
# the play button, the pet house once its welcome snap is done. Each screenshot is compared with
# its reference image; idle animations keep moving, so a screenshot matches when the share of
# pixels that differ by more than a fuzz stays below a tolerance. A slow machine gets more time:
# the screenshot is retaken every 2 s until it matches or the page's time is up.
# Usage: xvfb_screenshot.sh PROGRAM OUTPUT_FOLDER REFERENCE_FOLDER
# PETSALON_UPDATE_REFERENCES=1 writes the screenshots (at the first try) as the new references.
set -euo pipefail
PROGRAM="$1"
OUT="$2"
REF="$3"
mkdir -p "$OUT"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
# A fresh install each time: the store and the photo files in a data folder of the run's own.
rm -rf "$OUT/data"
export XDG_DATA_HOME="$OUT/data"
export PETSALON_UPDATE_REFERENCES="${PETSALON_UPDATE_REFERENCES:-0}"
export REF TOLERANCE_PERCENT=4
xvfb-run -a -s "-screen 0 1363x768x24" bash -c '
  set -u
  # Takes "$1.png" into the output folder until it matches its reference; $2 first wait, $3 tries.
  shoot() {
    sleep "$2"
    for try in $(seq 1 "$3"); do
      import -window root "$OUT/$1.png"
      if [ "$PETSALON_UPDATE_REFERENCES" = 1 ]; then
        convert "$OUT/$1.png" -strip "$REF/$1.png"
        echo "$1: reference written"
        return 0
      fi
      # AE with a fuzz counts the pixels that differ by more than 10 % of the range.
      differing=$(compare -metric AE -fuzz 10% "$OUT/$1.png" "$REF/$1.png" "$OUT/$1.diff.png" 2>&1 || true)
      percent=$(awk -v d="$differing" "BEGIN { printf \"%.2f\", 100 * d / (1363 * 768) }")
      echo "$1 (try $try): $differing pixels differ ($percent %)"
      if awk -v p="$percent" -v t="$TOLERANCE_PERCENT" "BEGIN { exit !(p <= t) }"; then return 0; fi
      sleep 2
    done
    echo "FAILED: $1 differs from its reference (see $OUT/$1.diff.png)"
    return 1
  }
  OUT="$1"
  "$0" &
  pid=$!
  status=0
  # Splash 3 s, then the panda, the title and the play button over 2.1 s.
  shoot home_page 8 6 || status=1
  # The play button in window pixels: design (681.5, 230) from the bottom-left.
  xdotool mousemove 681 538 click 1
  # Click animation and 0.7 s, the loading screen (about 4.4 s), the 3 s snap to room 2.
  [ $status -eq 0 ] && { shoot pet_house 10 8 || status=1; }
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  [ $status -eq 0 ] && echo "screenshots match their references"
  exit $status
' "$PROGRAM" "$OUT"
