#!/usr/bin/env bash
# Runs the outline benchmark from the build folder given as $1 (default: build).
set -euo pipefail
build=${1:-build}
QT_QPA_PLATFORM=offscreen "$build/bench/outline_bench" --benchmark_counters_tabular=true
