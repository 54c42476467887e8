#!/bin/sh
# Measures raw goodness-of-pronunciation values on espeak-ng speech and writes calibration.tsv:
# every sentence spoken by three voices, scored against itself and against the other sentences,
# a sentence with one word replaced, silence and white noise. summarise.py fits the constants
# of sphinxscorer.cpp to it.
#   measure.sh <build dir>
set -eu
build=${1:-build}
tool=$build/tests/speechengine/speechengine_gopmeasure
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sentences="the cat is sleeping on the warm mat
my brother plays football every saturday afternoon
we are going to the zoo tomorrow morning
she likes to read books in the library
can you help me carry these heavy bags
the children are singing a song in class"
voices="en-us:175 en:140 en+f3:175"

out=$here/calibration.tsv
printf 'voice\tspoken\treference\tword\tframes\tgop\thidden\n' > "$out"
i=0
echo "$sentences" | while read -r s; do
  i=$((i + 1))
  for v in $voices; do
    voice=${v%%:*}; speed=${v##*:}
    espeak-ng -v "$voice" -s "$speed" -w "$work/a.wav" "$s"
    sox "$work/a.wav" -r 16000 -c 1 -b 16 -e signed-integer -t raw "$work/$i-$voice.raw"
    echo "$sentences" | tr '\n' '\0' | xargs -0 "$tool" "$work/$i-$voice.raw" | sed "s|^|$voice/$speed\t$i\t|" >> "$out"
  done
done
# One word replaced: "dog" said where the reference has "cat".
for v in $voices; do
  voice=${v%%:*}; speed=${v##*:}
  espeak-ng -v "$voice" -s "$speed" -w "$work/a.wav" "the dog is sleeping"
  sox "$work/a.wav" -r 16000 -c 1 -b 16 -e signed-integer -t raw "$work/dog-$voice.raw"
  "$tool" "$work/dog-$voice.raw" "the cat is sleeping" | sed "s|^|$voice/$speed\tdog\t|" >> "$out"
done
sox -n -r 16000 -c 1 -b 16 -e signed-integer -t raw "$work/silence.raw" synth 3 sine 0 vol 0
sox -n -r 16000 -c 1 -b 16 -e signed-integer -t raw "$work/noise.raw" synth 3 whitenoise vol 0.3
for n in silence noise; do
  echo "$sentences" | tr '\n' '\0' | xargs -0 "$tool" "$work/$n.raw" | sed "s|^|-\t$n\t|" >> "$out"
done
echo "wrote $out"
