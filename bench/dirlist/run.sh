#!/usr/bin/env bash
# Both programs started in a directory of 200,000 subdirectories, up to the first paint of the
# directory list, with its memory per entry, against LC_ALL=C ls -1 | sort -f of it.
# DIRLIST_BENCH_ENTRIES and DIRLIST_BENCH_ROUNDS change the size and the number of tries.
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen "$build/bin/dirlist_bench" "${DIRLIST_BENCH_ENTRIES:-200000}" "${DIRLIST_BENCH_ROUNDS:-5}"
