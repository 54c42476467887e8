#!/bin/sh
# Re-measures calibration.tsv: makes the calibration set (never the held-out one) with
# bench/speecheval/make-set.py and writes the scorer's raw measures for every item; fit.py then
# fits the constants of sphinxscorer.cpp to them.
#   measure.sh <build dir>
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/../../../bench/speecheval/make-set.py" calibration "$work/set"
"$build/tests/speechengine/speechengine_gopmeasure" "$work/set" 3 > "$here/calibration.tsv"
echo "wrote $here/calibration.tsv; fit with: $here/fit.py $here/calibration.tsv"
