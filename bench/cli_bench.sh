#!/usr/bin/env bash
# The converter on a generated 1,000,000-string game strings file: .dat to
# .pot, the template filled in and read back to .dat, .dat to .csv and .csv
# back to .dat. Wall time (hyperfine) and peak memory (/usr/bin/time -v) of
# each step.
#
#   bench/cli_bench.sh [COUNT]      (default 1000000)
#
# Builds into build-bench/ (Release, no window; GHS_BENCH_BUILD overrides),
# installs hyperfine when missing, and works in a temporary folder that it
# removes at the end.
set -euo pipefail

count=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GHS_BENCH_BUILD:-$root/build-bench}

source "$root/tools/setup.sh"
ghs_ensure_packages "${GHS_PACKAGES[@]}" hyperfine time

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGHS_BUILD_UI=OFF >/dev/null
fi
targets=(ghstrings-cli)
[ -f "$root/bench/dat_bench.cpp" ] && targets+=(dat_bench)
cmake --build "$build" --target "${targets[@]}" -j 2 -- --quiet
cli="$build/ghstrings-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "== Generating $count strings"
if [ -x "$build/dat_bench" ]; then
  "$build/dat_bench" generate text_eng.dat "$count"
else
  # No generator built: numbered phrases with repeats, as a text file that
  # the converter turns into a game strings file.
  awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "String %d of the %s level\r\n", i % (n / 4 + 1), (i % 3 ? "grim" : "hollow") }' >strings.txt
  "$cli" convert strings.txt text_eng.dat
fi
ls -l text_eng.dat

# The template with every msgstr filled in from its msgid, as a translator
# would return it. The writer puts each msgid on one line.
"$cli" convert text_eng.dat text_eng.pot
perl -pe 'if (/^msgid "(.*)"\r?$/) { $id = $1 } elsif ($id ne "") { s/^msgstr ""(\r?)$/msgstr "$id [tr]"$1/ }' \
  text_eng.pot >text_eng.po
"$cli" convert text_eng.dat text_eng.csv

steps=(
  "convert text_eng.dat text_eng.pot"
  "convert text_eng.po back_po.dat"
  "convert text_eng.dat text_eng.csv"
  "convert text_eng.csv back_csv.dat"
)

echo
echo "== Peak memory"
for step in "${steps[@]}"; do
  # shellcheck disable=SC2086
  /usr/bin/time -v "$cli" $step 2>time.txt
  printf '%-40s %8.1f MB peak RSS\n' "$step" "$(awk -F: '/Maximum resident/ { print $2 / 1024 }' time.txt)"
done
cmp -s text_eng.dat back_csv.dat && echo "(.csv read back to the same .dat, byte for byte)"

echo
echo "== Wall time"
args=()
for step in "${steps[@]}"; do args+=(-n "$step" "'$cli' $step"); done
hyperfine --style basic --warmup 1 --runs 5 "${args[@]}"
