#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where: programs in bin/,
# the suite's private libraries in lib/orv/ with a versioned name (found through the programs'
# relative RPATH), a valid desktop entry and an icon per program. A program whose library is
# missing must not start.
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
desktop-file-validate "$prefix/share/applications/orvgrep.desktop"
test -s "$prefix/share/icons/hicolor/32x32/apps/orvgrep.png"
if ldd "$prefix/bin/orvgrep" | grep -q "not found"; then
  echo "unresolved libraries:"; ldd "$prefix/bin/orvgrep"; exit 1
fi
ldd "$prefix/bin/orvgrep" | grep -q "$prefix/bin/../$libdir/orv/libOrvRegexp.so"

test -x "$prefix/bin/orvtouch"
desktop-file-validate "$prefix/share/applications/orvtouch.desktop"
test -s "$prefix/share/icons/hicolor/32x32/apps/orvtouch.png"
if ldd "$prefix/bin/orvtouch" | grep -q "not found"; then
  echo "unresolved libraries:"; ldd "$prefix/bin/orvtouch"; exit 1
fi

mkdir "$prefix/hidden"
mv "$prefix/$libdir"/orv/libOrvRegexp.so* "$prefix/hidden/"
if QT_QPA_PLATFORM=offscreen "$prefix/bin/orvgrep" 2>"$prefix/err"; then
  echo "orvgrep started without its library"; exit 1
fi
grep -q "libOrvRegexp.so" "$prefix/err"
echo "install layout ok"
