#!/usr/bin/env bash
# Redraws docs/orvgrep.png and docs/orvtouch.png, the README's pictures of the main windows,
# headless.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
QT_QPA_PLATFORM=offscreen "$build/bin/orvgrep_screenshot" "$PWD/docs/orvgrep.png"
echo "wrote docs/orvgrep.png"
QT_QPA_PLATFORM=offscreen "$build/bin/orvtouch_screenshot" "$PWD/docs/orvtouch.png"
echo "wrote docs/orvtouch.png"
