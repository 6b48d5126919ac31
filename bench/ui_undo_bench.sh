#!/usr/bin/env bash
# Undo of Replace all in the editor window on a generated 1,000,000-string
# game strings file in which every third string holds the word "shadow":
# Replace all, its undo and redo, the bytes the step keeps and the growth
# of the resident memory, and the editor's peak resident memory.
#
#   bench/ui_undo_bench.sh [COUNT]      (default 1000000)
#
# Builds what it needs into build-bench-ui/ (Release) and works in a
# temporary folder that it removes at the end. Runs on Qt's offscreen
# platform under /usr/bin/time -v.
# Targets: undo of Replace all < 1 s; the step's bytes and the resident
# memory growth of the Replace all each < 2 x the table's size.
set -euo pipefail

source "$(dirname "$0")/ui_bench_common.sh" ui_undo_bench "$@"

"$build/dat_bench" generate "$work/source.dat" "$count" >/dev/null
mkdir "$work/prepared"
echo "== $count strings, every third with \"shadow\""
run_timed "$build/ui_undo_bench" "$work/source.dat" "$work/prepared/text_eng.dat"
