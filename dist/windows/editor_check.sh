#!/usr/bin/env bash
# editor_check.sh INSTALLED OUT LINUX_CONVERTER (run by dist/windows/test in
# its wine prefix): starts the installed editor under Xvfb with a Russian
# game file and its English source, takes screenshots (the window, the About
# box), makes an edit by keys alone, saves it with Ctrl+S and checks the
# saved bytes against the Linux converter's writing of the same strings.
set -euo pipefail
installed=$1 out=$2 cli=$3
dir=$out/editor shots=$out/shots
rm -rf "$dir" "$shots" && mkdir -p "$dir" "$shots"

printf 'Hello\r\nQuit game\r\nNew game\r\n' >"$dir/source_eng.txt"
printf 'Привет\r\nВыйти из игры\r\nНовая игра\r\n' >"$dir/source_rus.txt"
"$cli" convert "$dir/source_eng.txt" "$dir/text_eng.dat"
"$cli" convert "$dir/source_rus.txt" "$dir/text_rus.dat"
# What the edit must give: string 0 typed anew.
printf 'Здравствуй\r\nВыйти из игры\r\nНовая игра\r\n' >"$dir/expected_rus.txt"
"$cli" convert "$dir/expected_rus.txt" "$dir/expected_rus.dat"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
sleep 2

(cd "$dir" && exec wine "$installed/ghstrings.exe" --source text_eng.dat text_rus.dat) >"$dir/editor.log" 2>&1 &
editor=$!

window=
for _ in $(seq 1 120); do
  window=$(xdotool search --name 'Grimhollow String Editor' 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  sleep 1
done
if [ -z "$window" ]; then
  echo "the editor's window did not show in two minutes" >&2
  import -window root "$shots/no-window.png" || true
  exit 1
fi
sleep 5
import -window root "$shots/editor.png"

# The current cell is string 0's translation: typing replaces it, Return
# ends the edit, Ctrl+S saves.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window" || true
sleep 1
xdotool type --delay 80 'Здравствуй'
xdotool key Return
sleep 1
import -window root "$shots/edited.png"
xdotool key ctrl+s
saved=
for _ in $(seq 1 30); do
  if cmp -s "$dir/text_rus.dat" "$dir/expected_rus.dat"; then
    saved=yes
    break
  fi
  sleep 1
done
import -window root "$shots/saved.png"

# The About box: F10 reaches the menu bar, Left wraps to About, its last
# entry.
xdotool key F10 Left Return
sleep 3
import -window root "$shots/about.png"
xdotool key Escape

if [ -z "$saved" ]; then
  echo "the saved file is not what the edit should give:" >&2
  cmp "$dir/text_rus.dat" "$dir/expected_rus.dat" >&2 || true
  exit 1
fi
echo "the key-driven edit was saved byte for byte as the Linux converter writes it"
