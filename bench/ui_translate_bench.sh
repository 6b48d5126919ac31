#!/usr/bin/env bash
# The editor translating beside a source, on a generated 1,000,000-string
# game strings file and a translation of the same size: both opened until
# the grid is painted, every row checked again after a change of code page
# (progress and marks), an edit, an insertion and a deletion, the
# untranslated filter on and off, Next untranslated and Next problem, and
# the editor's peak resident memory.
#
#   bench/ui_translate_bench.sh [COUNT]      (default 1000000)
#
# Builds what it needs into build-bench-ui/ (Release) and works in a
# temporary folder that it removes at the end. Runs on Qt's offscreen
# platform, which paints for real, under /usr/bin/time -v for the peak
# memory as the system counts it.
# Targets: both opened and painted < 2 s; every row checked < 200 ms; an
# edit < 20 ms; the filter on < 300 ms; peak resident memory < 400 MB.
set -euo pipefail

source "$(dirname "$0")/ui_bench_common.sh" ui_translate_bench "$@"

"$build/dat_bench" generate "$work/text_eng.dat" "$count" >/dev/null
"$build/ui_translate_bench" translation "$work/text_eng.dat" "$work/text_fre.dat"
echo "== $(du -h "$work/text_eng.dat" | cut -f1) source and $(du -h "$work/text_fre.dat" | cut -f1) translation, $count strings each"
run_timed "$build/ui_translate_bench" "$work/text_fre.dat" "$work/text_eng.dat"
