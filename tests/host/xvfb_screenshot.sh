#!/usr/bin/env bash
# Starts the desktop program in a window on a virtual X display, takes a screenshot of the
# window and checks that it shows a drawn frame: the app icon over the cleared screen.
# Usage: xvfb_screenshot.sh PROGRAM OUTPUT.png
set -euo pipefail
PROGRAM="$1"
OUT="$2"
export SDL_VIDEODRIVER=x11
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
# The middle shows the icon (not the clear colour), a corner shows the clear colour. On a loaded
# machine the first frame may come late, so screenshots are taken each second for up to 20 s.
xvfb-run -a -s "-screen 0 1363x768x24" bash -c '
  "$0" --frames 6000 &
  pid=$!
  for attempt in $(seq 20); do
    sleep 1
    import -window root "$1"
    middle=$(convert "$1" -format "%[pixel:p{681,384}]" info:)
    corner=$(convert "$1" -format "%[pixel:p{5,5}]" info:)
    [ "$middle" != "$corner" ] && break
  done
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' "$PROGRAM" "$OUT"
middle=$(convert "$OUT" -format '%[pixel:p{681,384}]' info:)
corner=$(convert "$OUT" -format '%[pixel:p{5,5}]' info:)
echo "middle=$middle corner=$corner"
[ "$middle" != "$corner" ] || { echo "FAILED: the window shows no drawn frame"; exit 1; }
echo "screenshot shows a drawn frame"
