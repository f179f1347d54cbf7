#!/usr/bin/env bash
# The search run over ~40,000 files / 300 MB, headless, against GNU grep -rn.
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen "$build/bin/run_bench" "${RUN_BENCH_FILES:-40000}" "${RUN_BENCH_BYTES:-7500}"
