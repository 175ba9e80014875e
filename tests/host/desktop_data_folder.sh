#!/usr/bin/env bash
# Runs the desktop program twice, from two different current folders, with the same data folder
# (XDG_DATA_HOME): both runs share one saved store there (the second run is no longer the first
# after the install), neither leaves a store in its current folder, and the data folder and the
# game's photo-file folder are private to the user (mode 0700, not world-writable).
# Usage: desktop_data_folder.sh PROGRAM WORK_FOLDER
set -euo pipefail
PROGRAM="$1"
WORK="$2"
rm -rf "$WORK"
mkdir -p "$WORK/first" "$WORK/second" "$WORK/xdg"
export XDG_DATA_HOME="$WORK/xdg" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0:${ASAN_OPTIONS:-}"
STORE="$XDG_DATA_HOME/petsalon/UserDefault.sqlite"
first_run() { sqlite3 "$STORE" "SELECT value FROM settings WHERE key = '$1'"; }
(cd "$WORK/first" && "$PROGRAM" --frames 20 >/dev/null)
[ -f "$STORE" ] || { echo "FAILED: no store at $STORE"; exit 1; }
after_first="$(first_run isFirstRunAfterInstall2)"
(cd "$WORK/second" && "$PROGRAM" --frames 20 >/dev/null)
after_second="$(first_run isFirstRunAfterInstall)"
status=0
for folder in first second; do
  if [ -n "$(ls -A "$WORK/$folder")" ]; then echo "FAILED: the run left files in its current folder $folder"; status=1; fi
done
# The first run clears the install flag, the second (reading the same store) the first-run flag.
if [ "$after_first" != "false" ] || [ "$after_second" != "false" ]; then
  echo "FAILED: the runs do not share the store (install flag '$after_first', first-run flag '$after_second')"
  status=1
fi
for folder in "$XDG_DATA_HOME/petsalon" "$XDG_DATA_HOME/petsalon/files"; do
  mode="$(stat -c %a "$folder")"
  if [ "$mode" != "700" ]; then echo "FAILED: $folder has mode $mode, not 700"; status=1; fi
done
[ $status -eq 0 ] && echo "two runs share one private data folder"
exit $status
