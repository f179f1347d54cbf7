#!/usr/bin/env bash
# Runs every benchmark of the suite against the build folder given (default: build).
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
for script in bench/*/run.sh; do
  echo "== $script"
  bash "$script" "$build"
done
