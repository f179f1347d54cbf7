#!/usr/bin/env bash
# The search engine against GNU grep: generates a deterministic corpus of about 300 MB of
# source-like text in a temporary directory, then times TGrepEngine::ScanFile over all of it
# (bin/engine_bench; its outline only counts nodes, so no tree cost is in the figure) and
# `grep -r -c` (one process, output piped) for four expressions. Prints the best of five runs
# of each and the ratio engine/grep; the line counts of both must agree.
# Usage: bench/engine/run.sh BUILD_DIR [MEGABYTES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
megabytes=${2:-300}
bench="$build/bin/engine_bench"
[[ -x "$bench" ]] || { echo "missing $bench: build the engine_bench target" >&2; exit 1; }
export LC_ALL=C.UTF-8  # grep reads UTF-8 as the engine does

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$bench" generate "$corpus" "$megabytes"
cat $(find "$corpus" -type f) > /dev/null  # both read from the page cache

now() { date +%s%N; }
# Best wall time in ms of five runs of a command; its output goes to $out.
out=$(mktemp)
best() {
  local best=
  for _ in 1 2 3 4 5; do
    local start=$(now)
    "$@" > "$out"
    local ms=$(( ($(now) - start) / 1000000 ))
    [[ -z $best || $ms -lt $best ]] && best=$ms
  done
  echo "$best"
}
grep_count() { grep -r -c -E "$@" "$corpus" | cat; }

printf '%-28s %10s %10s %7s %10s\n' expression "engine ms" "grep ms" ratio lines
run() {  # label expression [-i]
  local label=$1 expression=$2 flag=${3:-}
  local engine_ms grep_ms engine_lines grep_lines
  engine_ms=$(best "$bench" scan "$corpus" "$expression" $flag)
  engine_lines=$(awk '{print $(NF-1)}' "$out")
  grep_ms=$(best grep_count $flag -e "$expression")
  grep_lines=$(awk -F: '{s += $NF} END {print s}' "$out")
  if [[ $engine_lines != "$grep_lines" ]]; then
    echo "$label: engine found $engine_lines lines, grep $grep_lines" >&2
    exit 1
  fi
  printf '%-28s %10d %10d %7s %10d\n' "$label" "$engine_ms" "$grep_ms" \
    "$(awk -v a="$engine_ms" -v b="$grep_ms" 'BEGIN { printf "%.2f", a / b }')" "$engine_lines"
}
run "literal" "hash_find"
run "literal, case not matched" "hash_find" -i
run "class and literal" "st[a-z]+_add"
run "no literal" "[0-9][0-9][0-9]"
rm -f "$out"
