#!/usr/bin/env python3
"""Fits the score mapping of sphinxscorer.cpp to the raw measures of the calibration set.

    fit.py calibration.tsv [--show Z S P R U V C]

calibration.tsv comes from measure.sh. A word's logit is a logistic regression of its measures
telling words said as written from words said otherwise: its goodness against the phone loop and
against the best state of each frame, the share of its frames that a pause hid, and how noisy the
recording is. A second regression tells the sentence read (a word may be wrong) from other speech
and noise, on the median word's measures, the acoustic score of the whole alignment and how far
no one voice stands out; it maps to a trust of 0..1 (U trusting nothing, U + V everything) that
scales the word scores. The score maps the logit linearly, Z scoring 0 and Z + S 100; the overall
score is the mean of the word scores less P points per red word; recognition confidence maps with
R in place of Z, and C is leeway per dB of noise. The grid search keeps the settings with the
smallest shortfall against the benchmark's goals;
compare a choice with --show."""
import collections
import csv
import itertools
import math
import sys

rows = list(csv.DictReader(open(sys.argv[1]), delimiter="\t"))
items = collections.OrderedDict()
for r in rows:
    items.setdefault((r["id"], r["alt"]), []).append(r)

GOALS = [  # name, goal, at most
    ("right clean pass", 97, False), ("right tone pass", 97, False), ("right 10 dB pass", 95, False),
    ("right 5 dB pass", 70, False), ("tone within 5", 100, False), ("swap word red", 90, False),
    ("swap others red", 5, True), ("swap overall -15", 90, False), ("word right pass", 95, False),
    ("word near/other fail", 85, False), ("alt named", 95, False), ("alt none conf<60", 80, False),
    ("half read kept", 80, False), ("half unread red", 100, False), ("other fails", 99, False),
    ("empty fails", 99, False),
]

# Constants of sphinxscorer.cpp that shape the features.
CLEAN_SNR = 25.0
CROWD_SNR = 11.0   # under this no one voice stands out of the background: a crowd, not a reader
# A word said alone loses logit for its weakest phone beyond WORST_FLOOR (the column is 0 where
# the scorer does not measure it); set by hand against the near words, not fitted here.
WORST = 1.0
WORST_FLOOR = -0.06
WORD_NAMES = ["gop", "ascr", "hidden", "noise"]
UTT_NAMES = ["gop", "ascr", "hidden", "noise", "fit", "crowd"]


def aligned(ws):
    return [w for w in ws if w["word"] != "#failed" and w["aligned"] == "1"]


def noise(w):
    return max(0.0, CLEAN_SNR - float(w["snr"]))


def word_features(w):
    frames, hidden = int(w["frames"]), int(w["hidden"])
    return [float(w["gop"]) * 100, float(w["ascr"]) * 100, hidden / max(1, frames + hidden), noise(w)]


def median(values):
    """The upper median, as sphinxscorer.cpp takes it."""
    v = sorted(values)
    return v[len(v) // 2] if v else 0.0


def utt_features(ws):
    """Of the aligned words, the median goodness against the loop and against the best state,
    and the median share of frames that pauses hid; noise; the acoustic score of the whole
    alignment, pauses included. Medians, so that one or two
    wrong words do not make a sentence look unread."""
    al = aligned(ws)
    fit = float(ws[0]["fit"]) * 100
    crowd = max(0.0, CROWD_SNR - float(ws[0]["snr"]))
    if not al:
        return [-10.0, -10.0, 0.0, noise(ws[0]), fit, crowd]
    return [median(float(w["gop"]) for w in al) * 100, median(float(w["ascr"]) for w in al) * 100,
            median(int(w["hidden"]) / max(1, int(w["frames"]) + int(w["hidden"])) for w in al), noise(ws[0]), fit,
            crowd]


def word_label(w):
    """1 for a word said as written, 0 for a word said otherwise, None when not used for the weights."""
    k, c = w["kind"], w["cond"]
    if w["word"] == "#failed" or w["aligned"] != "1":
        return None
    if k == "right":
        return 1
    if k == "swap":
        return 0 if w["index"] == w["info"] else 1
    if k == "half" and int(w["index"]) < int(w["info"]):
        return 1
    if k == "word":
        return 1 if c == "right" else 0
    if k == "alt":
        return 1 if w["alt"] == w["info"] else 0
    return None


def utt_label(ws):
    """1 for the sentence read (a word may be wrong), 0 for other speech or noise."""
    k = ws[0]["kind"]
    if ws[0]["alt"] != "-" or k in ("half", "word"):
        return None
    return 1 if k in ("right", "swap") else 0


def group_of(w):
    return w["kind"] + ("/" + w["cond"] if w["kind"] in ("word", "alt") else "")


def logistic(data):
    """Weights telling label 1 from 0, every (group, label) pair weighing the same."""
    d = len(data[0][0])
    mu = [sum(x[i] for x, _, _ in data) / len(data) for i in range(d)]
    sd = [max(1e-9, math.sqrt(sum((x[i] - mu[i]) ** 2 for x, _, _ in data) / len(data))) for i in range(d)]
    xs = [([(x[i] - mu[i]) / sd[i] for i in range(d)], y, g) for x, y, g in data]
    sizes = collections.Counter((g, y) for _, y, g in xs)
    weight = {k: 1.0 / (len(sizes) * n) for k, n in sizes.items()}
    w, b = [0.0] * d, 0.0
    for _ in range(2000):
        gw, gb = [0.0] * d, 0.0
        for x, y, g in xs:
            z = b + sum(a * c for a, c in zip(w, x))
            e = (1 / (1 + math.exp(-max(-30, min(30, z)))) - y) * weight[(g, y)]
            gb += e
            for i in range(d):
                gw[i] += e * x[i]
        b -= 2 * gb
        w = [a - 2 * g for a, g in zip(w, gw)]
    return [a / s for a, s in zip(w, sd)], b - sum(a * m / s for a, m, s in zip(w, mu, sd))


WORD_WEIGHTS, WORD_BIAS = logistic([(word_features(w), word_label(w), group_of(w)) for ws in items.values()
                                    for w in ws if word_label(w) is not None])
UTT_WEIGHTS, UTT_BIAS = logistic([(utt_features(ws), utt_label(ws), ws[0]["kind"]) for ws in items.values()
                                  if utt_label(ws) is not None])


def logit(w):
    return WORD_BIAS + sum(a * x for a, x in zip(WORD_WEIGHTS, word_features(w))) \
        + WORST * 100 * min(0.0, float(w.get("worst") or 0) - WORST_FLOOR)


def utt_logit(ws):
    return UTT_BIAS + sum(a * x for a, x in zip(UTT_WEIGHTS, utt_features(ws)))


def pct(v):
    return round(100 * min(1.0, max(0.0, v)))


def overall(scores, p):
    if not scores:
        return 0
    red = sum(1 for s in scores if s < 60)
    return round(min(100.0, max(0.0, sum(scores) / len(scores) - p["P"] * red)))


# What each item scores depends on the parameters only through these, computed once.
PREPARED = []
for (ident, alt), ws in items.items():
    PREPARED.append((ident, alt, ws, utt_logit(ws), noise(ws[0]),
                     [logit(w) if w["aligned"] == "1" and w["word"] != "#failed" else None for w in ws]))


def evaluate(p):
    rate = collections.defaultdict(lambda: [0, 0])

    def add(name, hit):
        rate[name][0] += 1 if hit else 0
        rate[name][1] += 1

    clean = {}
    scored = {}
    alts = collections.defaultdict(dict)
    for ident, alt, ws, ulogit, leeway, logits in PREPARED:
        head = ws[0]
        trust = min(1.0, max(0.0, (ulogit - p["U"]) / p["V"]))
        logits = [z + p["C"] * leeway if z is not None else None for z in logits]
        if alt != "-":
            frames = [max(1, int(w["frames"])) for w in ws]
            vals = [(trust * (z - p["R"]) / p["S"] if z is not None else 0.0) * f for z, f in zip(logits, frames)]
            alts[(ident, head["kind"], head["cond"], head["info"])][alt] = (
                sum(vals) / sum(frames) if head["word"] != "#failed" else -1e9)
            continue
        scores = [] if head["word"] == "#failed" else [pct(trust * (z - p["Z"]) / p["S"]) if z is not None else 0
                                                        for z in logits]
        o = overall(scores, p)
        scored[ident] = (head, scores, o)
        if head["kind"] == "right" and head["cond"] == "clean":
            clean[head["group"]] = o
    for ident, (head, scores, o) in scored.items():
        k, c = head["kind"], head["cond"]
        if k == "right":
            name = {"clean": "right clean pass", "tone": "right tone pass"}.get(
                c, "right 10 dB pass" if c.endswith("10") else "right 5 dB pass")
            add(name, o >= 60)
            if c == "tone":
                add("tone within 5", abs(o - clean[head["group"]]) <= 5)
        elif k in ("swap", "other") and c != "clean":
            continue
        elif k == "swap":
            i = int(head["info"])
            for j, s in enumerate(scores):
                add("swap word red" if j == i else "swap others red", s < 60)
            if not scores:
                add("swap word red", True)
            add("swap overall -15", o <= clean[head["group"]] - 15)
        elif k == "word":
            add("word right pass" if c == "right" else "word near/other fail", (o >= 60) == (c == "right"))
        elif k == "half":
            n = int(head["info"])
            for j, s in enumerate(scores):
                add("half read kept" if j < n else "half unread red", s >= 60 if j < n else s < 60)
        elif k == "other":
            add("other fails", o < 60)
        elif k == "empty":
            add("empty fails", o < 60)
    for (ident, k, c, info), vals in alts.items():
        best = max(vals.items(), key=lambda kv: (kv[1], [-ord(x) for x in kv[0]]))
        conf = pct(best[1])
        if c == "said":
            add("alt named", best[0] == info and conf >= 60)
        else:
            add("alt none conf<60", conf < 60)
    margins = []
    for name, goal, at_most in GOALS:
        h, t = rate[name]
        r = 100.0 * h / t if t else 0
        margins.append((goal - r) if at_most else (r - goal))
    return margins, rate


# Right readings must pass and words read right must not turn red: these goals come first, the
# detection of wrong words is what the rest buys. The calibration voices speak standard accents;
# pupils and the held-out voices do not, so these goals keep a margin here.
FIRST = {"right clean pass": 2, "right tone pass": 2, "right 10 dB pass": 5, "right 5 dB pass": 20,
         "word right pass": 4, "swap others red": 2, "half read kept": 10, "other fails": 0, "empty fails": 0,
         "alt none conf<60": 10}


def cost(margins):
    total = 0.0
    for (name, _, _), m in zip(GOALS, margins):
        total += min(0, m - FIRST[name]) * 100 if name in FIRST else min(0, m)
    return total + 0.01 * min(margins)


def show(p):
    margins, rate = evaluate(p)
    print(" ".join("%s=%g" % kv for kv in p.items()))
    for (name, goal, at_most), m in zip(GOALS, margins):
        h, t = rate[name]
        print("  %-22s %6.1f%% %5d/%-5d goal %s%d %s" % (name, 100.0 * h / max(1, t), h, t, "<=" if at_most else ">=",
                                                      goal, "" if m >= 0 else "SHORT"))


print("word weights %s, bias %.4f" % (", ".join("%s %.4f" % nw for nw in zip(WORD_NAMES, WORD_WEIGHTS)), WORD_BIAS))
print("utterance weights %s, bias %.4f" % (", ".join("%s %.4f" % nw for nw in zip(UTT_NAMES, UTT_WEIGHTS)), UTT_BIAS))
KEYS = ["Z", "S", "P", "R", "U", "V", "C"]
if "--show" in sys.argv:
    a = sys.argv[sys.argv.index("--show") + 1:]
    show(dict(zip(KEYS, map(float, a))))
    sys.exit(0)

# Coordinate search: each parameter in turn takes its best value on the grid, until none moves.
grid = {
    "Z": [x / 4 for x in range(-24, 9)],
    "S": [1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0],
    "P": [0, 5, 10, 15, 20, 25, 30],
    "R": [x / 4 for x in range(-20, 9)],
    "U": [x / 2 for x in range(-16, 9)],
    "V": [0.5, 1.0, 2.0, 3.0, 4.0, 6.0],
    "C": [x / 10 for x in range(0, 11)],
}
p = {"Z": -3.0, "S": 4.0, "P": 10, "R": -2.0, "U": -4.0, "V": 3.0, "C": 0.0}
best = cost(evaluate(p)[0])
for _ in range(6):
    moved = False
    for key, values in grid.items():
        for v in values:
            q = dict(p, **{key: v})
            c = cost(evaluate(q)[0])
            if c > best + 1e-9:
                best, p, moved = c, q, True
    if not moved:
        break
print("best cost %.1f" % best)
show(p)
print("\nfor sphinxscorer.cpp:")
for name, value in [("kWordBias", WORD_BIAS)] + [("kWord" + n.capitalize(), v + (p["C"] if n == "noise" else 0))
                                                  for n, v in zip(WORD_NAMES, WORD_WEIGHTS)] \
        + [("kUttBias", UTT_BIAS)] + [("kUtt" + n.capitalize(), v) for n, v in zip(UTT_NAMES, UTT_WEIGHTS)] \
        + [("kLogitZero", p["Z"]), ("kLogitSpan", p["S"]), ("kMissPenalty", p["P"]), ("kRecogniseZero", p["R"]),
           ("kTrustZero", p["U"]), ("kTrustSpan", p["V"])]:
    print("constexpr double %s = %.4f;" % (name, value))
