#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the files stand where the
# applications menu, the icon theme and software centres look for them, and that they validate.
# Usage: check-install.sh <build folder> <folder of the built executable>
set -euo pipefail
build=$1
executable_folder=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
expect() {
  if [ -e "$prefix/$1" ]; then echo "ok   $1"; else echo "MISSING $1"; fail=1; fi
}
expect bin/vermelo
expect share/applications/ru.vermeev.vermelo.desktop
expect share/icons/hicolor/scalable/apps/ru.vermeev.vermelo.svg
expect share/metainfo/ru.vermeev.vermelo.metainfo.xml
[ -x "$prefix/bin/vermelo" ] || { echo "bin/vermelo is not executable"; fail=1; }
if [ -d "$executable_folder/Мелодии" ]; then
  expect "share/vermelo/Мелодии"
fi

desktop-file-validate "$prefix/share/applications/ru.vermeev.vermelo.desktop" || fail=1
appstreamcli validate --no-net "$prefix/share/metainfo/ru.vermeev.vermelo.metainfo.xml" || fail=1

# The menu starts the program by name from the path; the entry, its icon and the description all
# carry the program's id.
grep -qx 'Exec=vermelo' "$prefix/share/applications/ru.vermeev.vermelo.desktop" || { echo "Exec is not vermelo"; fail=1; }
grep -qx 'Icon=ru.vermeev.vermelo' "$prefix/share/applications/ru.vermeev.vermelo.desktop" ||
  { echo "Icon is not the program's id"; fail=1; }
grep -q '<id>ru.vermeev.vermelo</id>' "$prefix/share/metainfo/ru.vermeev.vermelo.metainfo.xml" ||
  { echo "metainfo has another id"; fail=1; }
grep -q '<launchable type="desktop-id">ru.vermeev.vermelo.desktop</launchable>' \
  "$prefix/share/metainfo/ru.vermeev.vermelo.metainfo.xml" || { echo "metainfo names another entry"; fail=1; }
exit $fail
