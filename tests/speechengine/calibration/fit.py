#!/usr/bin/env python3
"""Fits the score mapping of sphinxscorer.cpp to the raw measures of the calibration set.

    fit.py calibration.tsv [--show Z S c Q P A M]

calibration.tsv comes from measure.sh. A word's logit is a logistic regression of its measures
(goodness against the phone loop for the whole word and its worst phone, the same against the
best state of each frame, the share of frames a pause hid) telling words said as written from
words said otherwise. The score maps the logit linearly, Z scoring 0 and Z + S 100; c, Q, A and M
(leeway for noise, normalising by the utterance's median word) were tried and left at 0. The
overall score is the mean of the word scores less P points per red word spread over the words.
The grid search keeps the settings with the smallest shortfall against the benchmark's goals;
sphinxscorer.cpp takes Z = -4.5, S = 5, P = 20 for scores (words read right turn red in under 5%
of cases here) and Z = -3.5 for recognition confidence, compared with --show."""
import collections
import csv
import itertools
import math
import sys

rows = list(csv.DictReader(open(sys.argv[1]), delimiter="\t"))
items = collections.OrderedDict()
for r in rows:
    key = (r["id"], r["alt"])
    items.setdefault(key, []).append(r)

GOALS = [  # name, goal, at most
    ("right clean pass", 97, False), ("right tone pass", 97, False), ("right 10 dB pass", 95, False),
    ("right 5 dB pass", 70, False), ("tone within 5", 100, False), ("swap word red", 90, False),
    ("swap others red", 5, True), ("swap overall -15", 90, False), ("word right pass", 95, False),
    ("word near/other fail", 85, False), ("alt named", 95, False), ("alt none conf<60", 80, False),
    ("half read kept", 80, False), ("half unread red", 100, False), ("other fails", 99, False),
    ("empty fails", 99, False),
]


FEATURES = ["gop", "worst", "ascr", "ascrworst"]


def features(w):
    frames, hidden = int(w["frames"]), int(w["hidden"])
    return [float(w[f]) * 100 for f in FEATURES] + [hidden / max(1, frames + hidden)]


def label(r):
    """1 for a word said as written, 0 for a word said otherwise, None when not used for the weights."""
    k, c = r["kind"], r["cond"]
    if r["word"] == "#failed" or r["aligned"] != "1":
        return None
    if k == "right" and c in ("clean", "tone", "pink10", "babble10"):
        return 1
    if k == "swap":
        return 0 if r["index"] == r["info"] else 1
    if k == "half" and int(r["index"]) < int(r["info"]):
        return 1
    if k == "word":
        return 1 if c == "right" else 0
    if k == "alt":
        return 1 if r["alt"] == r["info"] else 0
    if k == "other":
        return 0
    return None


def logistic_weights():
    """Weights of the features for telling words said as written from others (balanced classes)."""
    data = [(features(r), label(r)) for r in rows if label(r) is not None]
    d = len(data[0][0])
    mu = [sum(x[i] for x, _ in data) / len(data) for i in range(d)]
    sd = [max(1e-9, math.sqrt(sum((x[i] - mu[i]) ** 2 for x, _ in data) / len(data))) for i in range(d)]
    xs = [([(x[i] - mu[i]) / sd[i] for i in range(d)], y) for x, y in data]
    pos = sum(y for _, y in xs)
    weight = {1: 0.5 / pos, 0: 0.5 / (len(xs) - pos)}
    w, b = [0.0] * d, 0.0
    for _ in range(1500):
        gw, gb = [0.0] * d, 0.0
        for x, y in xs:
            z = b + sum(a * c for a, c in zip(w, x))
            e = (1 / (1 + math.exp(-max(-30, min(30, z)))) - y) * weight[y]
            gb += e
            for i in range(d):
                gw[i] += e * x[i]
        b -= 2 * gb
        w = [a - 2 * g for a, g in zip(w, gw)]
    return [a / s for a, s in zip(w, sd)], b - sum(a * m / s for a, m, s in zip(w, mu, sd))


WEIGHTS, BIAS = logistic_weights()


def logit(w):
    return BIAS + sum(a * x for a, x in zip(WEIGHTS, features(w)))


def norm(ws, p):
    """How far the utterance's typical word sits from a typical good reading, shrunk for short ones."""
    zs = sorted(logit(w) for w in ws if w["aligned"] == "1" and w["word"] != "#failed")
    if not zs:
        return 0.0
    med = zs[len(zs) // 2]
    return p["A"] * len(zs) / (len(zs) + 2) * (med - p["M"])


def value(w, p, shift=0.0):
    if w["aligned"] != "1":
        return 0.0
    z = logit(w) - shift
    z += p["c"] * max(0.0, p["Q"] - float(w["snr"]))
    return (z - p["Z"]) / p["S"]


def pct(v):
    return round(100 * min(1.0, max(0.0, v)))


def overall(scores, p):
    if not scores:
        return 0
    red = sum(1 for s in scores if s < 60)
    return round(min(100.0, max(0.0, sum(scores) / len(scores) - p["P"] * red / len(scores))))


def evaluate(p):
    rate = collections.defaultdict(lambda: [0, 0])

    def add(name, hit):
        rate[name][0] += 1 if hit else 0
        rate[name][1] += 1

    clean = {}
    scored = {}
    alts = collections.defaultdict(dict)
    for (ident, alt), ws in items.items():
        head = ws[0]
        if head["word"] == "#failed":
            scores = []
        else:
            shift = norm(ws, p)
            scores = [pct(value(w, p, shift)) for w in ws]
        if alt != "-":
            vals = [value(w, p, norm(ws, p)) * max(1, int(w["frames"])) for w in ws if w["word"] != "#failed"]
            frames = sum(max(1, int(w["frames"])) for w in ws if w["word"] != "#failed")
            alts[(ident, head["kind"], head["cond"], head["info"])][alt] = sum(vals) / frames if frames else -1e9
            continue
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


def cost(margins):
    # Shortfalls first, then the smallest margin.
    return sum(min(0, m) for m in margins) * 10 + min(margins)


def show(p):
    margins, rate = evaluate(p)
    print(" ".join("%s=%g" % kv for kv in p.items()))
    for (name, goal, at_most), m in zip(GOALS, margins):
        h, t = rate[name]
        print("  %-22s %6.1f%% %5d/%-5d goal %s%d %s" % (name, 100.0 * h / max(1, t), h, t, "<=" if at_most else ">=",
                                                      goal, "" if m >= 0 else "SHORT"))


print("feature weights %s (%s, hidden share), bias %.4f" % (
    ", ".join("%.4f" % x for x in WEIGHTS), ", ".join(f + " x100" for f in FEATURES), BIAS))
NAMES = ["Z", "S", "c", "Q", "P", "A", "M"]
if "--show" in sys.argv:
    a = sys.argv[sys.argv.index("--show") + 1:]
    show(dict(zip(NAMES, map(float, a))))
    sys.exit(0)

best = None
grid = {
    "Z": [-4.0, -3.5, -3.0, -2.5, -2.0, -1.5],
    "S": [2.0, 3.0, 4.0, 5.0, 6.0],
    "c": [0.0],
    "Q": [25],
    "P": [0, 20, 40, 60],
    "A": [0.0, 0.5],
    "M": [1.0, 2.0],
}
for combo in itertools.product(*grid.values()):
    p = dict(zip(grid.keys(), combo))
    c = cost(evaluate(p)[0])
    if best is None or c > best[0]:
        best = (c, p)
print("best cost %.1f" % best[0])
show(best[1])
