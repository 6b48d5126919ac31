#!/usr/bin/env bash
# Loads and saves a generated game strings file of a million strings (about
# 18 MB) under the code pages 850, -1, 852 and 949, side by side with
# `iconv -f CP850 -t UTF-8` on the same file, and measures peak memory.
# 65001 (bytes pass unchanged) shows what reading, holding and writing the
# table costs without any conversion.
#
#   bench/dat_bench.sh [BUILD_DIR]      (default: build)
#
# Builds dat_bench in BUILD_DIR first. Times are hyperfine means over
# several runs; "cpu" is user + system time, which other load on the machine
# disturbs less than wall time. "flush" is the time a save waits for the disk
# (fdatasync of the new file, fsync of its folder), from strace's call times:
# part of the save's wall time, not of its cpu time.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
ghs_ensure_packages "${GHS_PACKAGES[@]}" hyperfine time strace

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build=${1:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target dat_bench >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
bench="$(cd "$build" && pwd)/dat_bench"
file="$work/strings.dat"
generated=$("$bench" generate "$file")
size=$(stat -c %s "$file")
runs=${RUNS:-7}
code_pages=(850 -1 852 949 65001)

commands=("iconv -f CP850 -t UTF-8 $file -o /dev/null")
for cp in "${code_pages[@]}"; do
  commands+=("$bench load $cp $file" "$bench convert $cp $file $work/out.dat")
done
hyperfine -N --warmup 1 --runs "$runs" --style none --export-csv "$work/times.csv" "${commands[@]}" >/dev/null 2>&1

# command,mean,stddev,median,user,system,min,max (seconds)
mean_of() { awk -F, -v c="$1" 'NR > 1 && $1 == c { print $2 * 1000 }' "$work/times.csv"; }
cpu_of() { awk -F, -v c="$1" 'NR > 1 && $1 == c { print ($5 + $6) * 1000 }' "$work/times.csv"; }
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
calc() { awk "BEGIN { print $1 }"; }
holds() { awk "BEGIN { exit !($1) }"; }
# Mean milliseconds a command spends in fsync and fdatasync, over 3 runs.
flush_ms() {
  local total=0 i
  for i in 1 2 3; do
    strace -f -T -e trace=fsync,fdatasync -o "$work/strace.txt" "$@" >/dev/null
    total=$(awk -F'<' -v t="$total" '/fsync|fdatasync/ { sub(/>.*/, "", $NF); t += $NF } END { print t }' "$work/strace.txt")
  done
  calc "$total * 1000 / 3"
}

iconv_wall=$(mean_of "${commands[0]}")
iconv_cpu=$(cpu_of "${commands[0]}")
printf 'file: %s (%.1f MB); %s runs each\n' "$generated" "$(calc "$size / 1048576")" "$runs"
printf '%-28s %9s %9s %12s %12s %9s %9s\n' "" "wall ms" "cpu ms" "x iconv wall" "x iconv cpu" "peak MB" "flush ms"
printf '%-28s %9.0f %9.0f %12s %12s %9.1f\n' "iconv CP850 -> UTF-8" "$iconv_wall" "$iconv_cpu" "1.00" "1.00" \
  "$(calc "$(peak_kb iconv -f CP850 -t UTF-8 "$file" -o /dev/null) / 1024")"

status=0
for cp in "${code_pages[@]}"; do
  load="$bench load $cp $file"
  convert="$bench convert $cp $file $work/out.dat"
  load_wall=$(mean_of "$load")
  convert_wall=$(mean_of "$convert")
  convert_cpu=$(cpu_of "$convert")
  peak=$(peak_kb $convert)
  printf '%-28s %9.0f %9.0f\n' "load $cp" "$load_wall" "$(cpu_of "$load")"
  printf '%-28s %9.0f\n' "save $cp (convert - load)" "$(calc "$convert_wall - $load_wall")"
  printf '%-28s %9.0f %9.0f %12.2f %12.2f %9.1f %9.0f\n' "load + save $cp" "$convert_wall" "$convert_cpu" \
    "$(calc "$convert_wall / $iconv_wall")" "$(calc "$convert_cpu / $iconv_cpu")" \
    "$(calc "$peak / 1024")" "$(flush_ms $convert)"

  # Targets: load + save within 3x iconv under 850 and 2x under -1; peak
  # memory under 4x the file size + 30 MB.
  limit=""
  [ "$cp" = 850 ] && limit=3
  [ "$cp" = -1 ] && limit=2
  if [ -n "$limit" ] && holds "$convert_wall > $limit * $iconv_wall"; then
    echo "  over target: load + save $cp takes more than ${limit}x iconv"
    status=1
  fi
  if holds "$peak * 1024 > 4 * $size + 30 * 1048576"; then
    echo "  over target: peak memory above 4x the file size + 30 MB"
    status=1
  fi
  # Under 850, -1 and 65001 every byte reads and writes back as itself (852
  # moves the Polish letters found at their code page places, 949 pairs bytes).
  if { [ "$cp" = 850 ] || [ "$cp" = -1 ] || [ "$cp" = 65001 ]; } && ! cmp -s "$file" "$work/out.dat"; then
    echo "  saved file differs from the one loaded under $cp"
    status=1
  fi
done
exit $status
