#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target into <dir>/<target>/: a few inputs of each kind the
# target reads, for libFuzzer to start from. Usage: make-corpus.sh <dir>
set -euo pipefail
out=${1:?usage: make-corpus.sh <dir>}
mkdir -p "$out"
out="$(cd "$out" && pwd)"
src="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$out"/{fuzz_json,fuzz_stylesheet,fuzz_time,fuzz_unpack}

seed() { printf '%s' "$2" > "$out/$1/$3"; }

# JSON: the part-file fixtures, server replies and a speech result, and the repeated keys.
cp "$src"/tests/foundation/data/*.json "$out/fuzz_json/"
seed fuzz_json '{"errcode":0,"errdesc":"ok","data":{"id":"42","username":"u","access_token":"t","class_id":7,"mt_time":1.5}}' login
seed fuzz_json '{"errcode":"3","data":[{"id":1,"accuracy":"87.5","last_study_record":{"unit_id":7,"parts":[{"id":2,"partLock":true}]}},5]}' courses
seed fuzz_json '{"refText":"I like","result":{"overall":"85","details":[{"word":"I","score":90},{"char":"like","score":70.5}]}}' speech
seed fuzz_json '{"part_type":"summary","eventLists":[{"events":[{"type":"text","text":"a\u00e9\ud83d\ude00"}]}],"events":[],"events":[1]}' repeated
seed fuzz_json '{"data":{"id":1},"data":{"username":"x"},"errcode":1e2,"errdesc":null}' envelope

# Style sheets: the first byte picks the change.
seed fuzz_stylesheet 'AQLabel#cover
{
background-image: url(old.png);
margin: 2px;
}
QWidget#a { color: red; border: 1px solid #fff; }' sections
seed fuzz_stylesheet 'Qborder-radius:8px; color: red' bare
seed fuzz_stylesheet 'cQLabel#Pic{border-image:url("a/*b*/c.png");}QLabel#pic{color red;}' quoted
seed fuzz_stylesheet 'SQLabel{border-image:url(a.png;color:blue;}/* { */ QLabel[text="}"]{a:b};' brackets

# Times and versions.
seed fuzz_time '0:01-0:05' range
seed fuzz_time '1:02:300-2:00:5' milliseconds
seed fuzz_time '99999999999:0-0:1' overflow
seed fuzz_time '1.2.10' version

# Packages, written with the zip tool: plain, zip64, stored, with folders.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/p/media/sub"
printf '{"part_id":1,"events":[]}' > "$tmp/p/json1.txt"
printf 'ID3 media bytes' > "$tmp/p/media/clip.mp3abcd"
printf 'deep' > "$tmp/p/media/sub/deep.pngabcd"
(cd "$tmp/p" && zip -q -r "$out/fuzz_unpack/plain.ppub" . \
  && zip -q -r -fz "$out/fuzz_unpack/zip64.ppub" . \
  && zip -q -r -0 "$out/fuzz_unpack/stored.ppub" . \
  && zip -q "$out/fuzz_unpack/flat.ppub" json1.txt)
