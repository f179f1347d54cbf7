#!/usr/bin/env bash
# The search engine against GNU grep: generates a deterministic corpus of about 300 MB of
# source-like text and a 30 MB file of random a/b lines in a temporary directory, then times
# TGrepEngine::ScanFile over them (bin/engine_bench; its outline only counts nodes, so no tree
# cost is in the figure), by the buffer search and line by line, and `grep -r -c -E` (one
# process, output piped). Prints the best of five runs of each (one run when it takes over five
# seconds) and the ratio buffer search/grep; the line counts of all three must agree.
# Usage: bench/engine/run.sh BUILD_DIR [MEGABYTES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
megabytes=${2:-300}
bench="$build/bin/engine_bench"
[[ -x "$bench" ]] || { echo "missing $bench: build the engine_bench target" >&2; exit 1; }
export LC_ALL=C.UTF-8  # grep reads UTF-8 as the engine does

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" generate "$work/source" "$megabytes"
"$bench" generate-ab "$work/ab" 30
cat $(find "$work" -type f) > /dev/null  # all read from the page cache

now() { date +%s%N; }
# Best wall time in ms of up to five runs of a command; its output goes to $out.
out=$(mktemp)
best() {
  local best=
  for _ in 1 2 3 4 5; do
    local start=$(now)
    "$@" > "$out"
    local ms=$(( ($(now) - start) / 1000000 ))
    [[ -z $best || $ms -lt $best ]] && best=$ms
    (( ms > 5000 )) && break
  done
  echo "$best"
}
grep_count() { local dir=$1; shift; grep -r -c -E "$@" "$dir" | cat; }

printf '%-34s %10s %10s %10s %7s %10s\n' expression "buffer ms" "lines ms" "grep ms" ratio lines
run() {  # corpus label expression [-i]
  local corpus=$work/$1 label=$2 expression=$3 flag=${4:-}
  local buffer_ms lines_ms grep_ms buffer_lines lines_lines grep_lines
  buffer_ms=$(best "$bench" scan "$corpus" "$expression" $flag)
  buffer_lines=$(awk '{print $(NF-1)}' "$out")
  lines_ms=$(best "$bench" scan "$corpus" "$expression" $flag --lines)
  lines_lines=$(awk '{print $(NF-1)}' "$out")
  grep_ms=$(best grep_count "$corpus" $flag -e "$expression")
  grep_lines=$(awk -F: '{s += $NF} END {print s}' "$out")
  if [[ $buffer_lines != "$grep_lines" || $lines_lines != "$grep_lines" ]]; then
    echo "$label: buffer search found $buffer_lines lines, line by line $lines_lines, grep $grep_lines" >&2
    exit 1
  fi
  printf '%-34s %10d %10d %10d %7s %10d\n' "$label" "$buffer_ms" "$lines_ms" "$grep_ms" \
    "$(awk -v a="$buffer_ms" -v b="$grep_ms" 'BEGIN { printf "%.2f", a / (b ? b : 1) }')" "$buffer_lines"
}
run source "literal" "hash_find"
run source "literal, case not matched" "hash_find" -i
run source "class and literal" "st[a-z]+_add"
run source "no literal" "[0-9][0-9][0-9]"
run ab "(a.{30}|b.{30}){4}c" "(a.{30}|b.{30}){4}c"
run ab "(a|b)*a(a|b){20}" "(a|b)*a(a|b){20}"
run ab "([ab]*a[ab]{15}){3}" "([ab]*a[ab]{15}){3}"
rm -f "$out"
