#!/usr/bin/env bash
# The time-stamp program headless: start-up and a 100,000-file listing against ls | sort -f,
# Move all / Remove all, and stamping 10,000 files against touch -m -d.
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen "$build/bin/touch_bench" "${TOUCH_BENCH_LISTED:-100000}" "${TOUCH_BENCH_STAMPED:-10000}"
