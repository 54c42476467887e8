#!/usr/bin/env bash
# Builds system.mp3, the cue sound file, from the cue table resource/json.txt: every variant's
# words are spoken (espeak-ng) inside its time range, silence elsewhere. The words "(tone)" give
# a short beep instead (the recording-start cue, which must not put speech into the recording).
# Needs espeak-ng, sox and ffmpeg (libmp3lame). Run from anywhere; writes resources/system.mp3.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
table="$here/resource/json.txt"
out="${1:-$here/system.mp3}"
rate=22050
lead_ms=150    # room for the decoder start-up delay and the previous cue running over
tail_ms=200    # the player may stop up to ~100 ms before the range end
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per variant: start_ms end_ms words. The table is pretty-printed JSON: "text" and
# "timeRange" arrays of one string per line.
awk '
function ms(side,   p, n) {
  n = split(side, p, ":")
  if (n == 3) return p[1] * 60000 + p[2] * 1000 + p[3]
  return p[1] * 60000 + p[2] * 1000
}
/"text": \[/      { mode = "text"; nt = 0; next }
/"timeRange": \[/ { mode = "range"; nr = 0; next }
/^ *\]/ {
  if (mode == "range") {
    for (i = 1; i <= nr; i++)
      if (i <= nt) { split(rng[i], se, "-"); print ms(se[1]), ms(se[2]), txt[i] }
    nt = 0
  }
  mode = ""; next
}
mode != "" {
  line = $0
  sub(/^ *"/, "", line); sub(/",? *$/, "", line)
  if (mode == "text") txt[++nt] = line; else rng[++nr] = line
}
' "$table" | sort -n -k1,1 -k2,2 | uniq > "$work/variants.txt"

count=0
cursor=0   # samples written so far
parts=()
while read -r start end words; do
  s=$(( start * rate / 1000 ))
  e=$(( end * rate / 1000 ))
  if (( s < cursor )); then
    echo "overlapping ranges at ${start} ms" >&2
    exit 1
  fi
  if (( s > cursor )); then
    sox -r $rate -c 1 -n -b 16 "$work/gap$count.wav" trim 0 $(( s - cursor ))s
    parts+=("$work/gap$count.wav")
  fi
  clip="$work/clip$count.wav"
  if [[ "$words" == "(tone)" ]]; then
    sox -n -r $rate -c 1 -b 16 "$clip" synth 0.35 sine 880 fade q 0.02 0.35 0.08 vol 0.5
  else
    espeak-ng -v en-us -s 160 -w "$work/raw.wav" "$words"
    # espeak pads with silence; keep only the words.
    sox "$work/raw.wav" -r $rate -c 1 -b 16 "$clip" \
      silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  fi
  room=$(( end - start - lead_ms - tail_ms ))
  have=$(soxi -D "$clip" | awk '{ printf "%d", $1 * 1000 }')
  if (( have > room )); then
    # Too long for its range: speed it up without changing the pitch.
    factor=$(awk -v h="$have" -v r="$room" 'BEGIN { printf "%.3f", h / r }')
    sox "$clip" "$work/fast.wav" tempo -s "$factor"
    mv "$work/fast.wav" "$clip"
  fi
  seg="$work/seg$count.wav"
  lead=$(( lead_ms * rate / 1000 ))
  rest=$(( e - s - lead - $(soxi -s "$clip") ))
  sox "$clip" "$seg" pad ${lead}s ${rest}s
  if (( $(soxi -s "$seg") != e - s )); then
    echo "variant at ${start} ms came out $(soxi -s "$seg") samples, not $(( e - s ))" >&2
    exit 1
  fi
  parts+=("$seg")
  cursor=$e
  count=$((count + 1))
done < "$work/variants.txt"

sox -r $rate -c 1 -n -b 16 "$work/tail.wav" trim 0 $(( rate / 2 ))s
parts+=("$work/tail.wav")
sox "${parts[@]}" "$work/system.wav"
ffmpeg -v error -y -i "$work/system.wav" -c:a libmp3lame -q:a 6 -ar $rate -ac 1 "$out"
echo "$count ranges, $(soxi -D "$work/system.wav") s -> $out"
