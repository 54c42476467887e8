#!/bin/sh
# Redraws every picture under resources/images from tools/make_images.cpp and the path list
# tools/image-paths.txt, assembles the loading animation and rewrites images.qrc.
# Needs Qt 5 development files, g++, pkg-config, ImageMagick and the WenQuanYi font
# (all in scripts/install-deps.sh). The outputs are committed; run this after changing the
# drawing code or the path list.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++17 -O1 -fPIC -o "$work/make_images" "$here/tools/make_images.cpp" \
    $(pkg-config --cflags --libs Qt5Gui Qt5Core)
rm -rf "$here/images"
mkdir -p "$here/images"
QT_QPA_PLATFORM=offscreen "$work/make_images" "$here/images" "$work/frames" \
    "$here/tools/image-paths.txt"
# GIF keeps one bit of transparency; -dispose background stops frames from piling up.
/usr/bin/convert -delay 8 -loop 0 -dispose background "$work"/frames/frame*.png \
    "$here/images/loading.gif"
echo "pictures written under $here/images"
