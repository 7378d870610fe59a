#!/bin/sh
# Builds the Debian package of a build folder, unpacks it into a scratch
# root with dpkg-deb -x, and plays a level's shipped solution with the
# unpacked game, headless, to its win: the installed binary must find its
# own content, with no --content given.
#   tests/app/package_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=${1:?usage: package_test.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: package_test.sh BUILD_DIR SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -I "$deb" | grep -q "Depends:.*libsdl2" || { echo "no SDL2 in Depends:"; dpkg-deb -I "$deb"; exit 1; }
# The game opens the sound and image libraries itself, when first needed: the
# package still has to bring them.
for lib in libsdl2-mixer libsdl2-image; do
  dpkg-deb -I "$deb" | grep -q "Depends:.*$lib" || { echo "no $lib in Depends:"; dpkg-deb -I "$deb"; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"

for f in usr/bin/ringshot usr/share/ringshot/content/build.json \
  usr/share/ringshot/content/sounds usr/share/applications/ringshot.desktop \
  usr/share/metainfo/ringshot.metainfo.xml usr/share/icons/hicolor/scalable/apps/ringshot.svg; do
  [ -e "$work/root/$f" ] || { echo "missing in the package: $f"; exit 1; }
done

game=$work/root/usr/bin/ringshot
# The unpacked binary names its own content as the default.
"$game" --help | grep -q "$work/root/usr/share/ringshot/content" ||
  { echo "the unpacked game does not use its own content:"; "$game" --help; exit 1; }
"$game" --headless --scene 1 --input "$source/content/solutions/1.txt" --trace "$work/trace.jsonl"
# Won: the win's text shows and the next level is unlocked.
grep -q '"object":"WonText","component":"Text","enabled":true' "$work/trace.jsonl" &&
  grep -q '"key":"yuklulevel","type":"int","value":2' "$work/trace.jsonl" ||
  { echo "level 1 was not won:"; tail -5 "$work/trace.jsonl"; exit 1; }
echo "level 1 won by the unpacked game"
