#!/bin/sh
# Builds the Debian package from a build folder and checks it: its files, its
# metadata and dependencies, lintian (no errors, no warnings) and AppStream.
# usage: check_package.sh BUILD-DIR
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$1" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/listlab_*.deb)
fail() { echo "FAIL: $*"; exit 1; }

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/listlab ./usr/share/applications/listlab.desktop \
         ./usr/share/icons/hicolor/scalable/apps/listlab.svg \
         ./usr/share/metainfo/org.listlab.ListLab.metainfo.xml \
         ./usr/share/man/man1/listlab.1.gz ./usr/share/doc/listlab/copyright; do
    echo "$files" | grep -qx "$f" || fail "the package lacks $f"
done
for size in 16 22 24 32 48 64 128 256; do
    echo "$files" | grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/listlab.png" \
        || fail "the package lacks the ${size}px icon"
done

[ "$(dpkg-deb -f "$deb" Package)" = listlab ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6svg6 qt6-qpa-plugins; do
    echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
done

said=$(lintian "$deb" 2>&1 | grep -E '^[EW]:' || true)
[ -z "$said" ] || fail "lintian: $said"
mkdir "$out/x"
dpkg-deb -x "$deb" "$out/x"
appstreamcli validate --no-net "$out/x/usr/share/metainfo/org.listlab.ListLab.metainfo.xml" >/dev/null \
    || fail "appstreamcli validate"
echo "the package holds its files, names its dependencies, and passes lintian and appstreamcli"
