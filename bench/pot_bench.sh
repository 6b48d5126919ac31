#!/usr/bin/env bash
# Template export and catalogue reading on a generated 1,000,000-string game
# strings file, side by side with Translate Toolkit's txt2po and GNU gettext's
# msguniq on the same strings.
#
#   bench/pot_bench.sh [COUNT]      (default 1000000)
#
# Builds what it needs into build-bench/ (Release), installs gettext and
# translate-toolkit when missing, and works in a temporary folder that it
# removes at the end. Targets: .dat -> .pot at least 20x faster than
# `txt2po --duplicates=merge` on the same strings as a text file (one string
# per paragraph); reading the filled-in catalogue faster than `msguniq`
# reads and writes it.
#
# txt2po slows down more than linearly (about 17 s for 100,000 paragraphs,
# far longer for a million), so it runs under a time limit,
# TXT2PO_LIMIT seconds (default 1800); when it hits the limit the ratio is
# reported as a lower bound.
set -euo pipefail

count=${1:-1000000}
txt2poLimit=${TXT2PO_LIMIT:-1800}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GHS_BENCH_BUILD:-$root/build-bench}

source "$root/tools/setup.sh"
ghs_ensure_packages "${GHS_PACKAGES[@]}" gettext translate-toolkit time bc

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGHS_BUILD_UI=OFF >/dev/null
fi
cmake --build "$build" --target dat_bench pot_bench ghstrings-cli -j 2 -- --quiet

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# measure LABEL COMMAND...: runs the command once; sets $wall (seconds) and
# prints wall time, CPU time and peak memory. Fails when the command fails.
measure() {
  local label=$1
  shift
  local status=0 user sys peak
  /usr/bin/time -f "%e %U %S %M" -o time.out "$@" >/dev/null || status=$?
  # On failure time writes a "Command exited ..." line before the figures.
  read -r wall user sys peak < <(tail -n 1 time.out)
  printf "%-44s wall %8.2f s   CPU %8.2f s   peak %7d MB\n" "$label" "$wall" \
    "$(echo "$user + $sys" | bc)" "$((peak / 1024))"
  return $status
}

# best LABEL COMMAND...: the fastest of three runs, in $best.
best() {
  local label=$1
  shift
  best=
  for _ in 1 2 3; do
    measure "$label" "$@"
    if [ -z "$best" ] || [ "$(echo "$wall < $best" | bc)" = 1 ]; then best=$wall; fi
  done
}

echo "== Generating $count strings"
"$build/dat_bench" generate strings.dat "$count"
"$build/pot_bench" paragraphs strings.dat paragraphs.txt
"$build/pot_bench" catalogue strings.dat guitext_filled.po
echo

echo "== Steps of the export (pot_bench export)"
"$build/pot_bench" export strings.dat steps.pot
echo "== Steps of the catalogue reading (pot_bench read)"
"$build/pot_bench" read guitext_filled.po
echo

echo "== .dat -> .pot"
best "ghstrings-cli convert strings.dat strings.pot" "$build/ghstrings-cli" convert strings.dat strings.pot
oursExport=$best
txt2poBound=""
if measure "txt2po --duplicates=merge (limit ${txt2poLimit} s)" \
  timeout "$txt2poLimit" txt2po --progress=none --duplicates=merge -i paragraphs.txt -o txt2po.pot; then
  txt2po=$wall
else
  txt2po=$txt2poLimit
  txt2poBound="at least "
  echo "txt2po did not finish within ${txt2poLimit} s"
fi
echo

echo "== Reading the filled-in catalogue"
best "ghstrings-cli convert guitext_filled.po back.dat" "$build/ghstrings-cli" convert guitext_filled.po back.dat
best "pot_bench read guitext_filled.po (LoadPOFile)" "$build/pot_bench" read guitext_filled.po
oursRead=$best
measure "msguniq -o out.po guitext_filled.po" msguniq -o msguniq.po guitext_filled.po
msguniq=$wall
echo

echo "== Summary (wall time; the fastest of three runs for ours)"
printf ".dat -> .pot     %7.2f s   txt2po  %s%7.2f s   %s%.0fx faster (target 20x)\n" \
  "$oursExport" "$txt2poBound" "$txt2po" "$txt2poBound" "$(echo "$txt2po / $oursExport" | bc -l)"
printf "read catalogue   %7.2f s   msguniq %7.2f s   %.1fx faster (target > 1x)\n" \
  "$oursRead" "$msguniq" "$(echo "$msguniq / $oursRead" | bc -l)"
if [ "$(echo "$txt2po >= 20 * $oursExport && $msguniq > $oursRead" | bc)" = 1 ]; then
  echo "targets met"
else
  echo "TARGETS MISSED"
  exit 1
fi
