#!/usr/bin/env bash
# Template export and catalogue reading on a generated 1,000,000-string game
# strings file, side by side with Translate Toolkit's txt2po and GNU gettext's
# msguniq on the same strings.
#
#   bench/pot_bench.sh [COUNT]      (default 1000000)
#
# Builds what it needs into build-bench/ (Release), installs hyperfine,
# gettext and translate-toolkit when missing, and works in a temporary
# folder that it removes at the end. Targets: .dat -> .pot at least 20x
# faster than `txt2po --duplicates=merge`; reading the filled-in catalogue
# faster than `msguniq` reads and writes it.
set -euo pipefail

count=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GHS_BENCH_BUILD:-$root/build-bench}

source "$root/tools/setup.sh"
ghs_ensure_packages cmake ninja-build g++ libicu-dev libgtest-dev hyperfine gettext translate-toolkit

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGHS_BUILD_UI=OFF >/dev/null
fi
cmake --build "$build" --target dat_bench pot_bench ghstrings-cli -j 2 -- --quiet

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "== Generating $count strings"
"$build/dat_bench" generate strings.dat "$count"
"$build/pot_bench" paragraphs strings.dat paragraphs.txt
"$build/pot_bench" catalogue strings.dat guitext_filled.po
echo

echo "== Steps of the export (pot_bench export)"
"$build/pot_bench" export strings.dat steps.pot
echo

echo "== .dat -> .pot: ghstrings-cli convert vs txt2po --duplicates=merge"
hyperfine --style basic --warmup 1 --runs 5 --export-json export_ours.json \
  -n "ghstrings-cli convert strings.dat strings.pot" \
  "'$build/ghstrings-cli' convert strings.dat strings.pot"
hyperfine --style basic --runs 1 --export-json export_txt2po.json \
  -n "txt2po --duplicates=merge" \
  "txt2po --progress=none --duplicates=merge -i paragraphs.txt -o txt2po.pot"
echo

echo "== Reading the $count-entry catalogue: LoadPOFile vs msguniq"
hyperfine --style basic --warmup 1 --runs 5 --export-json read_ours.json \
  -n "pot_bench read (LoadPOFile)" "'$build/pot_bench' read guitext_filled.po"
hyperfine --style basic --runs 3 --export-json read_msguniq.json \
  -n "msguniq" "msguniq -o msguniq.po guitext_filled.po"
echo

echo "== .po -> .dat (ghstrings-cli convert), peak memory of each reader"
/usr/bin/time -f "ghstrings-cli convert .po -> .dat: %e s, %M KB peak" \
  "$build/ghstrings-cli" convert guitext_filled.po back.dat
/usr/bin/time -f "ghstrings-cli convert .dat -> .pot: %e s, %M KB peak" \
  "$build/ghstrings-cli" convert strings.dat strings.pot
/usr/bin/time -f "msguniq: %e s, %M KB peak" msguniq -o msguniq.po guitext_filled.po
echo

mean() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$1"; }
python3 - "$(mean export_ours.json)" "$(mean export_txt2po.json)" "$(mean read_ours.json)" "$(mean read_msguniq.json)" <<'EOF'
import sys
export_ours, txt2po, read_ours, msguniq = map(float, sys.argv[1:])
print("== Summary (mean wall time)")
print(f".dat -> .pot      {export_ours:8.3f} s   txt2po  {txt2po:8.3f} s   {txt2po / export_ours:6.1f}x faster (target 20x)")
print(f"read catalogue    {read_ours:8.3f} s   msguniq {msguniq:8.3f} s   {msguniq / read_ours:6.1f}x faster (target > 1x)")
ok = txt2po / export_ours >= 20 and msguniq > read_ours
print("targets met" if ok else "TARGETS MISSED")
sys.exit(0 if ok else 1)
EOF
