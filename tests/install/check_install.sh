#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where: programs in bin/,
# the suite's libraries in lib/ (found through the programs' relative RPATH), the About
# library's C header in include/, a valid desktop entry and an icon per program. A program
# whose library is missing must not start.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

test -x "$prefix/bin/orvgrep"
ls "$prefix"/lib/libOrvRegexp.so* >/dev/null
# The About library by its major version, with the link a C program builds against.
test -f "$prefix/lib/libpendrel.so.1.0.0"
test "$(readlink "$prefix/lib/libpendrel.so.1")" = libpendrel.so.1.0.0
test "$(readlink "$prefix/lib/libpendrel.so")" = libpendrel.so.1
grep -q "SHOWORVABOUTBOX" "$prefix/include/pendrel.h"
desktop-file-validate "$prefix/share/applications/orvgrep.desktop"
test -s "$prefix/share/icons/hicolor/32x32/apps/orvgrep.png"
if ldd "$prefix/bin/orvgrep" | grep -q "not found"; then
  echo "unresolved libraries:"; ldd "$prefix/bin/orvgrep"; exit 1
fi
ldd "$prefix/bin/orvgrep" | grep -q "$prefix/bin/../lib/libOrvRegexp.so"
ldd "$prefix/bin/orvgrep" | grep -q "libpendrel.so.1 => $prefix/bin/../lib/libpendrel.so.1"

# Without one of its libraries the program does not start, and the loader names the library.
mkdir "$prefix/hidden"
for library in libOrvRegexp.so libpendrel.so.1; do
  mv "$prefix"/lib/"$library"* "$prefix/hidden/"
  if QT_QPA_PLATFORM=offscreen "$prefix/bin/orvgrep" 2>"$prefix/err"; then
    echo "orvgrep started without $library"; exit 1
  fi
  grep -q "$library" "$prefix/err"
  mv "$prefix"/hidden/* "$prefix/lib/"
done
echo "install layout ok"
