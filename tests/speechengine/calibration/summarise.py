#!/usr/bin/env python3
"""Summarises calibration.tsv and fits the score mapping of sphinxscorer.cpp.

A word's goodness g is blended with the utterance mean m as a*g + (1-a)*m and mapped linearly
from B (score 0) to G (score 100); the overall score is the frame-weighted mean of the words.
The fit maximises the smallest margin of: sentence said as written >= 70, other sentences <= 30,
replaced word < 40, the other words of that sentence >= 70. Speech-like frames that the
alignment leaves in pauses count as frames scoring 0 for the neighbouring words; G - B is kept at least 0.02 so that
scores stay graded rather than all or nothing."""
import collections
import csv
import sys

path = sys.argv[1] if len(sys.argv) > 1 else "calibration.tsv"
rows = list(csv.DictReader(open(path), delimiter="\t"))


def kind(r):
    if r["spoken"] in ("silence", "noise", "dog"):
        return r["spoken"]
    return "same" if r["spoken"] == r["reference"] else "other"


def quantiles(values):
    v = sorted(values)
    if not v:
        return "none"
    q = lambda p: v[int(p * (len(v) - 1))]
    return "n=%3d min %.3f p5 %.3f p50 %.3f p95 %.3f max %.3f" % (len(v), v[0], q(.05), q(.5), q(.95), v[-1])


words = collections.defaultdict(list)
failed = collections.Counter()
sentences = collections.defaultdict(list)
for r in rows:
    k = kind(r)
    if r["word"] == "#failed":
        failed[k] += 1
    elif r["word"] != "#utterance":
        words[k].append(float(r["gop"]))
        sentences[(k, r["voice"], r["spoken"], r["reference"])].append(
            (r["word"], int(r["frames"]), float(r["gop"]), int(r["hidden"])))
for k in ("same", "other", "dog", "silence", "noise"):
    print("%-8s word goodness %s; alignments failed (score 0): %d" % (k, quantiles(words[k]), failed[k]))


def mapped(g, G, B):
    return 100 * min(1, max(0, (g - B) / (G - B)))


def evaluate(a, G, B):
    same, other, cat, rest = [], [], [], []
    for key, ws in sentences.items():
        frames = sum(f for _, f, _, _ in ws)
        mean = sum(f * g for _, f, g, _ in ws) / frames
        # Speech left in pauses counts as frames scoring 0 for the neighbouring words.
        scores = [(w, f + h, mapped(a * g + (1 - a) * mean, G, B) * f / (f + h)) for w, f, g, h in ws]
        overall = sum(f * s for _, f, s in scores) / sum(f for _, f, _ in scores)
        if key[0] == "dog":
            cat += [s for w, _, s in scores if w == "cat"]
            rest += [s for w, _, s in scores if w != "cat"]
        elif key[0] == "same":
            same.append(overall)
        elif key[0] == "other":
            other.append(overall)
    return min(min(same) - 70, 30 - max(other), 40 - max(cat), min(rest) - 70), same, other, cat, rest


best = None
for a in [x / 10 for x in range(0, 11)]:
    for G in [x / 1000 for x in range(-30, 1)]:
        for B in [x / 1000 for x in range(-120, -10)]:
            if G - B < 0.02:
                continue
            margin = evaluate(a, G, B)[0]
            if best is None or margin > best[0]:
                best = (margin, a, G, B)
print("best fit: word share %.1f, good %.3f, bad %.3f, margin %.1f points" % (best[1], best[2], best[3], best[0]))
a, G, B = best[1:]
margin, same, other, cat, rest = evaluate(0.4, -0.018, -0.040)
print("with the committed constants (0.4, -0.018, -0.040): margin %.1f" % margin)
print("  sentence as written  min %.0f  (need >= 70)" % min(same))
print("  other sentences      max %.0f  (need <= 30)" % max(other))
print("  replaced word        max %.0f  (need < 40)" % max(cat))
print("  its other words      min %.0f  (need >= 70)" % min(rest))
