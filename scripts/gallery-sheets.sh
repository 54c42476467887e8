#!/bin/sh
# Contact sheets of the page gallery, so that a person reviews every page in minutes.
#
#   scripts/gallery-sheets.sh [gallery folder] [sheets folder]
#
# The gallery (`ctest -R gallery`, by default build/gallery) holds <page>_<width>x<height>.png.
# Each sheet holds one page family (the first word of the name: login, home, unit, junior_cloze,
# demo_part ...), one row per page with its 960x600 and 1920x1200 pictures side by side, at most
# eight rows; a larger family continues on the next sheet (family-2.png ...). The sheets go to
# build/gallery-sheets unless a folder is named. Needs ImageMagick's montage.
set -eu
gallery=${1:-build/gallery}
out=${2:-build/gallery-sheets}
rows=8
if [ ! -d "$gallery" ]; then
    echo "no gallery at $gallery: run 'ctest -R gallery' in the build folder first" >&2
    exit 2
fi
command -v montage >/dev/null || { echo "montage (ImageMagick) is missing" >&2; exit 2; }
mkdir -p "$out"
rm -f "$out"/*.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Page names without the size; a family is the first word, or the first two for the families
# whose pages share one prefix (the exercise pages and the demo course's parts).
ls "$gallery" | sed -n 's/_[0-9]*x[0-9]*\.png$//p' | sort -u >"$work/pages"
if [ ! -s "$work/pages" ]; then
    echo "no pictures in $gallery" >&2
    exit 2
fi
awk -F_ '{ f = $1; if ((f == "junior" || f == "demo" || f == "primary" || f == "senior" ||
                        f == "games" || f == "newmiddle") && NF > 2) f = f "_" $2;
           print f "\t" $0 }' "$work/pages" >"$work/families"

sheets=0
for family in $(cut -f1 "$work/families" | sort -u); do
    awk -F'\t' -v f="$family" '$1 == f { print $2 }' "$work/families" >"$work/members"
    total=$(wc -l <"$work/members")
    part=1
    start=1
    while [ "$start" -le "$total" ]; do
        : >"$work/args"
        sed -n "${start},$((start + rows - 1))p" "$work/members" | while read -r page; do
            for size in 960x600 1920x1200; do
                file="$gallery/${page}_${size}.png"
                if [ -f "$file" ]; then
                    printf '%s\n' "$file" >>"$work/args"
                else
                    printf 'xc:#cccccc\n' >>"$work/args"
                fi
            done
        done
        name=$family
        [ "$total" -gt "$rows" ] && name="$family-$part"
        set --
        while read -r file; do
            set -- "$@" "$file"
        done <"$work/args"
        # A label per picture (its file name), both sizes shown at one width.
        montage -label '%t' -font DejaVu-Sans -pointsize 13 -tile 2x -geometry 720x450+6+6 \
            -background '#e8e8e8' "$@" "$out/$name.png"
        sheets=$((sheets + 1))
        part=$((part + 1))
        start=$((start + rows))
    done
done
echo "$sheets sheets written to $out"
