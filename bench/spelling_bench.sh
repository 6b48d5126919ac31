#!/usr/bin/env bash
# check --spelling on COUNT generated Russian strings against hunspell -l on
# the same text, in the same run; then the phases of the converter's check
# apart (spelling_bench): dictionary load, word finding, the lookups of the
# distinct words, and the suggestions for the misspelt ones.
#
#   bench/spelling_bench.sh [COUNT]      (default 100000)
#
# hunspell -l only lists the misspelt words; check --spelling also finds up
# to 8 suggestions for each distinct one, which costs Nuspell (as it costs
# hunspell -a) a good fraction of a second a word.
set -euo pipefail

count=${1:-100000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GHS_BENCH_BUILD:-$root/build-bench}

source "$root/tools/setup.sh"
ghs_ensure_packages "${GHS_PACKAGES[@]}" hunspell \
  python3 time

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGHS_BUILD_UI=OFF >/dev/null
fi
cmake --build "$build" --target ghstrings-cli spelling_bench -j 2 -- --quiet

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$root/bench/spelling_text.py" "$count" text_rus.txt /usr/share/hunspell/ru_RU.dic
# The personal word list of the user running the benchmark stays out of it.
export XDG_CONFIG_HOME="$work/config"

timed() {
  local name=$1
  shift
  # check exits 1 when the code page cannot write a string: not a failure here.
  /usr/bin/time -f "%e %U" -o "$name.time" "$@" >"$name.out" || true
  read -r wall user < <(tail -1 "$name.time")
  printf '%-40s %8.2f s wall %8.2f s user\n' "$name" "$wall" "$user"
  echo "$wall" >"$name.wall"
}

echo "== $count strings, $(wc -c <text_rus.txt) bytes"
timed "hunspell -l -d ru_RU" hunspell -i utf-8 -l -d ru_RU text_rus.txt
timed "ghstrings-cli check --spelling" "$build/ghstrings-cli" check --spelling text_rus.txt
# hunspell -l also lists the "d" of each "%d", which check skips.
echo "hunspell -l: $(grep -vc '^d$' "hunspell -l -d ru_RU.out") misspelt words besides placeholders;" \
  "check: $(grep -c ': spelling: ' "ghstrings-cli check --spelling.out")"
awk -v a="$(cat "ghstrings-cli check --spelling.wall")" -v b="$(cat "hunspell -l -d ru_RU.wall")" \
  'BEGIN { printf "check --spelling / hunspell -l: %.2f\n", a / b }'
echo
echo "== The phases of check --spelling"
"$build/spelling_bench" text_rus.txt ru_RU
