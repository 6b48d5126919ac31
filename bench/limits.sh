#!/usr/bin/env bash
# Inputs at the edges of what users open: one 10 MB string, a 10 MB line in
# a level script, a catalogue of a million entries, a game strings file of a
# million strings, 200 MB game strings and text files, and 200 MB of NUL
# bytes (200 million empty strings, all of them trailing, so an empty table:
# its peak memory should be the file's bytes and little more). Each is read (and
# written back) by the converter, which shares every reader with the editor;
# prints the outcome, the wall time and the peak resident memory.
#
#   bench/limits.sh
#
# Builds into build-bench/ (Release, no window; GHS_BENCH_BUILD overrides).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${GHS_BENCH_BUILD:-$root/build-bench}
source "$root/tools/setup.sh"
ghs_ensure_packages "${GHS_PACKAGES[@]}" time python3
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGHS_BUILD_UI=OFF >/dev/null
fi
cmake --build "$build" --target ghstrings-cli -j 2 -- --quiet
cli="$build/ghstrings-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'PY'
import random
random.seed(7)
words = ["grim", "hollow", "forge", "the", "key", "door", "Привет", "鍵", "ąę", "level"]
# One string of 10 MB between two short ones.
with open("text_eng.dat", "wb") as f:
    f.write(b"first\0" + (b"x" * (10 * 1024 * 1024)) + b"\0last\0")
# A level script whose message line is 10 MB long.
with open("map00001.txt", "wb") as f:
    f.write(b'QUICK_OBJECTIVE(1, "short")\r\n')
    f.write(b'QUICK_MESSAGE(2, "' + b"m" * (10 * 1024 * 1024) + b'")\r\n')
# A catalogue of a million entries, one reference each.
with open("text_fre.po", "w", encoding="utf-8", newline="\n") as f:
    f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for i in range(1000000):
        w = " ".join(random.choice(words) for _ in range(3))
        f.write(f'#: guitext:{i}\nmsgctxt ""\nmsgid "{w} {i}"\nmsgstr "{w} fr {i}"\n\n')
# A million strings, and 200 MB of them.
def dat(name, count):
    with open(name, "wb") as f:
        for i in range(count):
            f.write((" ".join(random.choice(words) for _ in range(3)) + f" {i}").encode("cp1251", "replace") + b"\0")
dat("million_eng.dat", 1000000)
dat("huge_eng.dat", 9000000)
with open("nuls_eng.dat", "wb") as f:
    f.write(b"\0" * (200 * 1024 * 1024))
with open("huge.txt", "wb") as f:
    line = ("The hollow forge keeps the key of the grim door " * 3 + "\r\n").encode()
    f.write(line * (200 * 1024 * 1024 // len(line)))
PY

run() {
  local label=$1
  shift
  local out
  if out=$( { /usr/bin/time -f '%e s, peak %M KB' "$cli" "$@"; } 2>&1 ); then
    printf '%-34s loaded   %s\n' "$label" "$(tail -n1 <<<"$out")"
  else
    printf '%-34s refused  %s\n' "$label" "$(tr '\n' ' ' <<<"$out")"
  fi
}

ls -l --block-size=M text_eng.dat map00001.txt text_fre.po million_eng.dat huge_eng.dat huge.txt nuls_eng.dat | awk '{print $5, $9}'
run "one 10 MB string (.dat)" convert text_eng.dat out.dat
run "10 MB script line" import-script map00001.txt out.txt
run "1,000,000-entry catalogue" convert text_fre.po out.dat
run "1,000,000-string .dat" convert million_eng.dat out.dat
run "200 MB .dat ($(stat -c %s huge_eng.dat) bytes)" convert huge_eng.dat out.dat
run "200 MB text file" convert huge.txt out.dat
run "200 MB of NUL bytes (.dat)" convert nuls_eng.dat out.txt
