# Sourced by the window benchmarks with the benchmark program's target name
# and the script's arguments:
#   source "$(dirname "$0")/ui_bench_common.sh" ui_bench "$@"
# Sets `count` (the first argument, default 1000000), `root`, `build` (a
# Release build in build-bench-ui/, or $GHS_BENCH_BUILD) and `work` (a
# temporary folder removed at exit), and builds dat_bench and the target.
# `run_timed PROGRAM ARGS...` runs a benchmark program on Qt's offscreen
# platform, which paints for real, under /usr/bin/time -v and prints its
# wall-clock time and peak resident memory as the system counts them.

bench_target=$1
count=${2:-1000000}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${GHS_BENCH_BUILD:-$root/build-bench-ui}

source "$root/tools/setup.sh"
ghs_ensure_packages "${GHS_PACKAGES[@]}" time

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target dat_bench "$bench_target" -j 2 -- --quiet

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_timed() {
  QT_QPA_PLATFORM=offscreen /usr/bin/time -v "$@" 2>"$work/time.txt"
  grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$work/time.txt" | sed 's/^\s*/time -v: /'
}
