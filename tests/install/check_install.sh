#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where: programs in bin/,
# the suite's private libraries in lib/orv/ with a versioned name, the About library (public:
# any program may call it) in lib/ with its link-time name and its C header in include/ (all
# found through the programs' relative RPATH), a valid desktop entry and an icon per program.
# A program whose library is missing must not start.
set -euo pipefail
build=$1
libdir=${2:-lib}  # the build's library folder under the prefix
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix"

test -x "$prefix/bin/orvgrep"
regexp=$(compgen -G "$prefix/$libdir/orv/libOrvRegexp.so.*.*")
test -f "$regexp"
[[ $(readelf -d "$regexp") =~ SONAME.*\[libOrvRegexp\.so\.[0-9]+\] ]]
test ! -e "$prefix/$libdir/orv/libOrvRegexp.so"  # private: nothing links against it by name
[[ $(readelf -d "$prefix/bin/orvgrep") == *"\$ORIGIN/../$libdir/orv"* ]]
# The About library by its major version, with the link a C program builds against.
test -f "$prefix/$libdir/libpendrel.so.1.0.0"
test "$(readlink "$prefix/$libdir/libpendrel.so.1")" = libpendrel.so.1.0.0
test "$(readlink "$prefix/$libdir/libpendrel.so")" = libpendrel.so.1
grep -q "SHOWORVABOUTBOX" "$prefix/include/pendrel.h"
desktop-file-validate "$prefix/share/applications/orvgrep.desktop"
test -s "$prefix/share/icons/hicolor/32x32/apps/orvgrep.png"
# ldd's output is taken whole first: with pipefail, grep -q quitting early would fail ldd.
libraries=$(ldd "$prefix/bin/orvgrep")
if [[ $libraries == *"not found"* ]]; then
  echo "unresolved libraries:"; echo "$libraries"; exit 1
fi
[[ $libraries == *"$prefix/bin/../$libdir/orv/libOrvRegexp.so"* ]]
[[ $libraries == *"libpendrel.so.1 => $prefix/bin/../$libdir/libpendrel.so.1"* ]]

test -x "$prefix/bin/orvtouch"
desktop-file-validate "$prefix/share/applications/orvtouch.desktop"
test -s "$prefix/share/icons/hicolor/32x32/apps/orvtouch.png"
libraries=$(ldd "$prefix/bin/orvtouch")
if [[ $libraries == *"not found"* ]]; then
  echo "unresolved libraries:"; echo "$libraries"; exit 1
fi
[[ $libraries == *"libpendrel.so.1 => $prefix/bin/../$libdir/libpendrel.so.1"* ]]

# Without one of its libraries the program does not start, and the loader names the library.
mkdir "$prefix/hidden"
for library in orv/libOrvRegexp.so libpendrel.so.1; do
  mv "$prefix/$libdir/$library"* "$prefix/hidden/"
  if QT_QPA_PLATFORM=offscreen "$prefix/bin/orvgrep" 2>"$prefix/err"; then
    echo "orvgrep started without $library"; exit 1
  fi
  grep -q "$(basename "$library")" "$prefix/err"
  mv "$prefix"/hidden/* "$prefix/$libdir/$(dirname "$library")/"
done
echo "install layout ok"
