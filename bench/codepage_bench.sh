#!/usr/bin/env bash
# How the code page layer converts a game strings file's strings, one at a
# time, compared with calling ICU's or the C library's converter per string,
# and how faithfully each library's own tables follow Microsoft's.
#
#   bench/codepage_bench.sh [COUNT]      (default 1000000)
#
# Builds codepage_bench into build-bench/ (Release; GHS_BENCH_BUILD overrides),
# installs hyperfine when missing, and works in a temporary folder that it
# removes at the end. Each "convert" run reads every string to UTF-8 and
# writes it back; the reference is `iconv -f CP850 -t UTF-8` reading the
# whole file once. Target: the tables' read-and-write under 850 within 3x of
# that iconv run.
set -euo pipefail

count=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GHS_BENCH_BUILD:-$root/build-bench}

source "$root/tools/setup.sh"
ghs_ensure_packages "${GHS_PACKAGES[@]}" hyperfine

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGHS_BUILD_UI=OFF >/dev/null
fi
cmake --build "$build" --target codepage_bench -j 2 -- --quiet
bench="$build/codepage_bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "== Generating $count strings under 850 and under 932"
"$bench" generate 850 strings850.dat "$count"
"$bench" generate 932 strings932.dat "$count"
ls -l strings850.dat strings932.dat | awk '{print $5, $9}'
echo

for cp in 850 932; do
  echo "== Code page $cp: read and write every string"
  hyperfine --style basic --warmup 1 --runs 5 --export-json "cp$cp.json" \
    -n "iconv -f CP$cp -t UTF-8 (whole file, read only)" "iconv -f CP$cp -t UTF-8 strings$cp.dat -o /dev/null" \
    -n "tables (CodePageToUtf8/Utf8ToCodePage)" "'$bench' convert tables $cp strings$cp.dat" \
    -n "ICU converter per string" "'$bench' convert icu $cp strings$cp.dat" \
    -n "iconv per string" "'$bench' convert iconv $cp strings$cp.dat"
  echo
done

echo "== Bytes and pairs each library reads differently from Microsoft's tables"
"$bench" audit
echo

python3 - cp850.json cp932.json <<'PY'
import json, sys
print("== Summary (mean wall time, ratio to the whole-file iconv run)")
ok = True
for path in sys.argv[1:]:
    results = json.load(open(path))["results"]
    base = results[0]["mean"]
    for r in results:
        print(f"{path[2:5]}  {r['command']:<48} {r['mean']:7.3f} s  {r['mean'] / base:5.2f}x")
    if path == "cp850.json":
        ok = results[1]["mean"] <= 3 * base
print("target met: tables within 3x of iconv under 850" if ok else "TARGET MISSED: tables slower than 3x iconv under 850")
sys.exit(0 if ok else 1)
PY
