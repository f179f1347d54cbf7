#!/usr/bin/env bash
# The search run over ~40,000 files / 300 MB, headless, against GNU grep -rn and rg -j1 -u.
# RUN_BENCH_TREE=/some/dir times an existing tree instead; RUN_BENCH_ROOT moves the generated one;
# RUN_BENCH_CASE=nowhere runs the cases whose name holds that text.
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen "$build/bin/run_bench" "${RUN_BENCH_FILES:-40000}" "${RUN_BENCH_BYTES:-7500}"
