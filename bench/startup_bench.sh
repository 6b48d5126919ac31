#!/usr/bin/env bash
# The editor started on a generated 1,000,000-string translation with its
# 1,000,000-string source on the command line (ghstrings --source SOURCE
# TRANSLATION), from the process's start until the window is painted with
# the translation's progress, then quitting (GHS_BENCH_QUIT_WHEN_READY=1,
# app/quit_when_ready.h).
#
#   bench/startup_bench.sh [COUNT]      (default 1000000)
#
# Builds what it needs into build-bench-ui/ (Release, or $GHS_BENCH_BUILD)
# and works in a temporary folder, with settings of its own, that it
# removes at the end. Runs on Qt's offscreen platform, which paints for
# real. Prints the program's own figure (process start to painted) for a
# few runs, then hyperfine's figures for the whole run, quitting included
# (which waits for the checks still running), then the program's own figure
# until the marks of every check are painted too
# (GHS_BENCH_QUIT_WHEN_READY=2).
# Target: painted with progress < 500 ms.
set -euo pipefail

source "$(dirname "$0")/ui_bench_common.sh" ui_translate_bench "$@"
cmake --build "$build" --target ghstrings -j 2 -- --quiet
ghs_ensure_packages hyperfine

"$build/dat_bench" generate "$work/text_eng.dat" "$count" >/dev/null
"$build/ui_translate_bench" translation "$work/text_eng.dat" "$work/text_fre.dat"
echo "== $(du -h "$work/text_eng.dat" | cut -f1) source and $(du -h "$work/text_fre.dat" | cut -f1) translation, $count strings each"

export QT_QPA_PLATFORM=offscreen GHS_BENCH_QUIT_WHEN_READY=1 XDG_CONFIG_HOME="$work/config"
command=("$build/ghstrings" --source "$work/text_eng.dat" "$work/text_fre.dat")
"${command[@]}" >/dev/null  # a first run brings the files and the libraries into the cache
for run in 1 2 3 4 5; do
  "${command[@]}"
done
hyperfine -N --warmup 1 --runs 10 "${command[*]}"
for run in 1 2 3; do
  GHS_BENCH_QUIT_WHEN_READY=2 "${command[@]}"
done
