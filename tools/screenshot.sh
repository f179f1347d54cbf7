#!/usr/bin/env bash
# Redraws docs/orvgrep.png, the README's picture of the main window, headless.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
QT_QPA_PLATFORM=offscreen "$build/bin/orvgrep_screenshot" "$PWD/docs/orvgrep.png"
echo "wrote docs/orvgrep.png"
