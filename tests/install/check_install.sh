#!/bin/sh
# Installs the build into a scratch prefix and checks what a desktop needs:
# the binary, a valid desktop entry, and the icon it names.
# usage: check_install.sh BUILD-DIR
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/listlab.desktop"
test -x "$prefix/bin/listlab" || { echo "FAIL: no bin/listlab"; exit 1; }
desktop-file-validate "$entry" || { echo "FAIL: desktop-file-validate"; exit 1; }
grep -q '^Categories=.*Education;' "$entry" || { echo "FAIL: not in Education"; exit 1; }
icon="$prefix/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$entry").svg"
test -s "$icon" || { echo "FAIL: no icon at $icon"; exit 1; }
echo "installed entry, binary and icon are in place"
