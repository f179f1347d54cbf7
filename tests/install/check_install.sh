#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where: programs in bin/,
# the suite's libraries in lib/ (found through the programs' relative RPATH), a valid
# desktop entry and an icon per program. A program whose library is missing must not start.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix"

test -x "$prefix/bin/orvgrep"
test -n "$(compgen -G "$prefix/lib/libOrvRegexp.so*")"
desktop-file-validate "$prefix/share/applications/orvgrep.desktop"
test -s "$prefix/share/icons/hicolor/32x32/apps/orvgrep.png"
if ldd "$prefix/bin/orvgrep" | grep -q "not found"; then
  echo "unresolved libraries:"; ldd "$prefix/bin/orvgrep"; exit 1
fi
ldd "$prefix/bin/orvgrep" | grep -q "$prefix/bin/../lib/libOrvRegexp.so"

mkdir "$prefix/hidden"
mv "$prefix"/lib/libOrvRegexp.so* "$prefix/hidden/"
if QT_QPA_PLATFORM=offscreen "$prefix/bin/orvgrep" 2>"$prefix/err"; then
  echo "orvgrep started without its library"; exit 1
fi
grep -q "libOrvRegexp.so" "$prefix/err"
echo "install layout ok"
