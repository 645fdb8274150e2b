#!/usr/bin/env bash
# Installs the build into an empty prefix and checks what a desktop needs is there and valid.
# Usage: install_test.sh BUILD_DIR APP_ID HAS_ICON(0|1) HAS_RESIDENT(0|1)
set -euo pipefail
build=$1 id=$2 has_icon=$3 has_resident=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
expect() {
  if [ -e "$prefix/$1" ]; then return; fi
  echo "missing: $1"
  failed=1
}
expect bin/tarvo
expect share/applications/$id.desktop
expect share/metainfo/$id.metainfo.xml
expect share/doc/tarvo/README.md
expect share/doc/tarvo/LICENSE
if [ "$has_resident" = 1 ]; then expect libexec/tarvo/tarvo-resident; fi
if [ "$has_icon" = 1 ]; then
  expect share/icons/hicolor/scalable/apps/$id.svg
  for size in 16 22 24 32 48 64 128 256 512; do
    png=share/icons/hicolor/${size}x${size}/apps/$id.png
    expect "$png"
    if [ -e "$prefix/$png" ]; then
      # A PNG of the size its folder names: width and height from the IHDR chunk.
      dims=$(od -An -tu1 -j16 -N8 "$prefix/$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
      [ "$dims" = "${size}x${size}" ] || { echo "$png is $dims"; failed=1; }
    fi
  done
fi

"$prefix/bin/tarvo" --version | grep -q '^tarvo ' || { echo "installed tarvo --version failed"; failed=1; }
desktop-file-validate "$prefix/share/applications/$id.desktop" || failed=1
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || failed=1
# Nothing outside the folders a package may fill.
stray=$(cd "$prefix" && find . -mindepth 1 -maxdepth 1 ! -name bin ! -name share ! -name libexec)
[ -z "$stray" ] || { echo "unexpected in the prefix: $stray"; failed=1; }
exit $failed
