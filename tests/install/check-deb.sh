#!/usr/bin/env bash
# Packs the build as a Debian package and checks its files and dependencies.
# Usage: check-deb.sh <build folder>
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(find "$work" -maxdepth 1 -name 'vermelo_*.deb' -print -quit)
[ -n "$deb" ] || { echo "no package made"; cat "$work/cpack.log"; exit 1; }

fail=0
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/vermelo ./usr/share/applications/ru.vermeev.vermelo.desktop \
  ./usr/share/icons/hicolor/scalable/apps/ru.vermeev.vermelo.svg ./usr/share/metainfo/ru.vermeev.vermelo.metainfo.xml; do
  if grep -q " $file\$" <<<"$contents"; then echo "ok   $file"; else echo "MISSING $file"; fail=1; fi
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 gstreamer1.0-plugins-good; do
  grep -q "\b$package\b" <<<"$depends" || { echo "Depends lacks $package"; fail=1; }
done
exit $fail
