#!/usr/bin/env bash
# The editor window with a generated 1,000,000-string game strings file:
# Open until the grid is painted, scrolling to the end, Delete of 1,000
# selected rows, and the editor's peak resident memory.
#
#   bench/ui_bench.sh [COUNT]      (default 1000000)
#
# Builds what it needs into build-bench-ui/ (Release) and works in a
# temporary folder that it removes at the end. Runs on Qt's offscreen
# platform, which paints for real, under /usr/bin/time -v for the peak
# memory as the system counts it.
# Targets: open and paint < 1.5 s; Delete of 1,000 rows < 100 ms;
# peak resident memory < 250 MB.
set -euo pipefail

source "$(dirname "$0")/ui_bench_common.sh" ui_bench "$@"

"$build/dat_bench" generate "$work/text_eng.dat" "$count" >/dev/null
echo "== $(du -h "$work/text_eng.dat" | cut -f1) game strings file, $count strings"
run_timed "$build/ui_bench" "$work/text_eng.dat"
