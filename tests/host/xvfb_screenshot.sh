#!/usr/bin/env bash
# Starts the desktop program in a window on a virtual X display, takes screenshots of the
# window and checks that one shows a drawn frame: the app icon over the cleared screen. A loaded
# machine (a sanitizer build among parallel tests) may take a while for the first frame, so the
# screenshot is taken again every half second for up to 30 seconds.
# Usage: xvfb_screenshot.sh PROGRAM OUTPUT.png
set -euo pipefail
PROGRAM="$1"
OUT="$2"
export SDL_VIDEODRIVER=x11
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
xvfb-run -a -s "-screen 0 1363x768x24" bash -c '
  "$0" --frames 100000 &
  pid=$!
  drawn=""
  for i in $(seq 1 60); do
    sleep 0.5
    import -window root "$1" 2>/dev/null || continue
    # The middle shows the icon (not the clear colour), a corner shows the clear colour.
    middle=$(convert "$1" -format "%[pixel:p{681,384}]" info:)
    corner=$(convert "$1" -format "%[pixel:p{5,5}]" info:)
    if [ "$middle" != "$corner" ]; then drawn=yes; break; fi
  done
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "middle=$middle corner=$corner"
  [ -n "$drawn" ]
' "$PROGRAM" "$OUT" || { echo "FAILED: the window shows no drawn frame"; exit 1; }
echo "screenshot shows a drawn frame"
