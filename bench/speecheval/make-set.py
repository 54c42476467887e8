#!/usr/bin/env python3
"""Makes a speech evaluation set for bench_speecheval: 16 kHz mono WAV files and items.tsv.

    make-set.py calibration|heldout <output dir> [--jobs N]

The two sets share no voice, sentence, word or alternative set: the scorer's constants are tuned
on the calibration set only, and the held-out set measures them afterwards. Needs espeak-ng,
flite, festival (with festvox-kdlpc16k, festvox-kallpc16k, festvox-us-slt-hts) and sox.

Items (items.tsv columns: id, file, kind, cond, group, mode, ref, said, info):
  right   the sentence read as written; cond clean, tone (0.5-3 s of room tone before and after),
          pink10/babble10/pink5/babble5 (noise at that SNR over the whole recording)
  swap    one content word replaced; info is the index of that word in the reference; cond clean,
          or pink10/babble10 (noise at that SNR)
  half    only the first words read; info is how many
  other   another sentence of the set read; cond as for swap
  word    a single word; cond right, near (a similar word said) or other
  alt     recognition among "|" alternatives; cond said (info: the spoken one) or none
  empty   silence, hum, noise or babble; cond names it
  end     the sentence read as written over room tone, with a second of it after the speech; cond
          tone; info is where the speech ends (seconds)
  pause   the sentence read word by word over room tone with pauses between the words, and a
          second of room tone after the last; cond p08 or p12 (0.8 s or 1.2 s); info is where the
          last word starts (seconds)
"""
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor

# ---- the two sets ------------------------------------------------------------------------------
# Sentences mark the replaced content word as [said-as-written:replacement].

CALIBRATION = {
    "voices": ["espeak:en-us:175", "espeak:en:140", "espeak:en+f3:175", "espeak:en-gb-x-rp+m1:160",
               "flite:kal16", "festival:kal_diphone"],
    "sentences": [
        "the [cat:dog] is sleeping on the warm mat",
        "my brother plays [football:tennis] every saturday afternoon",
        "we are going to the [zoo:park] tomorrow morning",
        "she likes to read [books:comics] in the library",
        "can you help me carry these heavy [bags:boxes]",
        "the children are singing a [song:hymn] in class",
        "I have got a new [bike:kite] for my birthday",
        "the [teacher:doctor] is writing on the board",
        "there is a big [tree:house] behind our school",
        "my mum makes [soup:bread] on Sundays",
        "Ben has lost his [keys:phone] again",
        "the [train:plane] leaves at half past two",
    ],
    "words": [  # word, near, other
        ("maths", "mats", "window"), ("pyjamas", "bananas", "yellow"), ("aeroplane", "airport", "garden"),
        ("cat", "cut", "orange"), ("apple", "able", "teacher"), ("pencil", "parcel", "river"),
        ("rabbit", "ribbon", "kitchen"), ("lunch", "launch", "flower"),
    ],
    "alternatives": [  # set, a word said that is none of them
        ("cat|dog|fish", "bird"), ("apple|banana|orange", "lemon"), ("red|green|blue", "brown"),
        ("book|pencil|ruler", "rubber"), ("chair|table|window", "door"), ("sun|moon|star", "sky"),
        ("pig|big|dig", "bag"), ("twelve|twenty|two", "ten"),
    ],
    "babble": ["espeak:en-us+m2:170", "espeak:en+f2:160", "espeak:en-us+f4:150", "espeak:en+m4:180",
               "espeak:en-us+m7:165", "espeak:en+f1:155"],
}

HELDOUT = {
    "voices": ["espeak:en-gb-scotland:160", "espeak:en-029+m2:165", "espeak:en-gb-x-gbclan+f4:155",
               "espeak:en-us-nyc+m3:170", "espeak:en-gb-x-gbcwmd+f2:150",
               "flite:awb", "flite:rms", "flite:slt",
               "festival:ked_diphone", "festival:cmu_us_slt_arctic_hts"],
    "sentences": [
        "My uncle drives a [red:green] car to work.",
        "We had [pizza:pasta] for dinner last night.",
        "The [library:kitchen] is next to the gym.",
        "Please open your [books:bags] at page ten.",
        "Tom is taller than his [brother:mother].",
        "It is [raining:snowing] outside today.",
        "I brush my teeth every [morning:evening].",
        "The bus stops in front of the [bank:park].",
        "Can I borrow your [pencil:ruler], please?",
        "Our teacher is very [kind:strict].",
        "She has a [black:white] cat called Lucy.",
        "They play [tennis:football] after school.",
        "The shop opens at [nine:ten] in the morning.",
        "My favourite subject is [history:music].",
        "There are [seven:eleven] days in a week.",
        "He drinks a glass of [milk:juice] every day.",
        "The [window:door] is open.",
        "We went to the [beach:zoo] in July.",
        "I can see a [bird:plane] in the sky.",
        "Grandma lives in a small [village:city].",
        "Put the [cups:plates] on the table.",
        "The film starts at [seven:eight] tonight.",
        "Lily wants to be a [doctor:pilot] one day.",
        "My [shoes:socks] are under the bed.",
        "The [river:road] is very long.",
        "Sam forgot his [lunch:coat] at home.",
        "We need some [eggs:apples] for the cake.",
        "The [baby:puppy] is sleeping now.",
        "I walk to school with my [friends:cousins].",
        "Dad is cooking [fish:chicken] in the kitchen.",
        "This [jacket:sweater] is too big for me.",
        "The [moon:sun] is very bright tonight.",
        "How many [students:chairs] are in your class?",
        "Mum bought a new [lamp:clock] for the living room.",
        "The [museum:cinema] is closed on Mondays.",
        "Jack broke his [arm:leg] playing football.",
        "Do you like [swimming:dancing]?",
        "The [farmer:driver] has three cows.",
        "We planted [flowers:trees] in the garden.",
        "Her birthday is in [March:April].",
    ],
    "words": [
        ("crisps", "grips", "monkey"), ("sellotape", "envelope", "button"), ("footballer", "followed", "butter"),
        ("motorway", "motorbike", "kitten"), ("playtime", "daytime", "hammer"), ("lunchbox", "lipstick", "sister"),
        ("duvet", "movie", "carrot"), ("headteacher", "headphones", "spider"), ("whiteboard", "skateboard", "blanket"),
        ("satchel", "saddle", "pillow"), ("homeworks", "housework", "picture"),
        ("sheep", "ship", "table"), ("torch", "touch", "autumn"), ("colour", "collar", "mountain"),
        ("biscuit", "basket", "summer"), ("jumper", "jumble", "lemon"), ("trousers", "towels", "island"),
        ("lorry", "lolly", "doctor"), ("neighbour", "nature", "pocket"), ("theatre", "feature", "elephant"),
        ("rubbish", "robin", "candle"), ("thirteen", "thirty", "bottle"),
    ],
    "alternatives": [
        ("cat|hat|bat", "mat"), ("thirteen|thirty|three", "fourteen"), ("ship|sheep|shop", "chip"),
        ("pen|pan|pin", "bun"), ("bed|bad|bird", "bag"), ("coat|boat|goat", "cot"),
        ("light|right|night", "white"), ("fan|van|man", "pan"), ("mouse|house|horse", "mouth"),
        ("sing|sink|think", "thing"), ("cold|gold|old", "cool"), ("fifteen|fifty|five", "fourteen"),
        ("wet|west|vet", "wait"), ("hill|heel|hall", "hole"), ("cap|cup|cop", "cape"),
        ("wall|ball|tall", "bowl"), ("fox|box|socks", "fog"), ("green|grey|great", "grow"),
        ("Tuesday|Thursday|Wednesday", "Sunday"), ("lion|tiger|zebra", "giraffe"),
    ],
    "babble": ["espeak:en-us+m5:170", "espeak:en-gb-x-rp+f5:160", "espeak:en-029+f3:150",
               "espeak:en-gb-scotland+m6:175", "espeak:en-us-nyc+f1:165", "espeak:en-gb-x-gbclan+m1:155"],
}

BABBLE_TEXT = ("The weather was fine so the class went outside. Somebody dropped a box of paints. "
               "Two girls were arguing about the last biscuit. The bell will ring in five minutes. "
               "Who has seen my blue notebook? Our project is about volcanoes and earthquakes. "
               "Please line up quietly at the door. I think the answer is forty two. ")

RATE = 16000


def check_apart():
    for key in ("voices", "sentences", "words", "alternatives", "babble"):
        a = {str(x).lower() for x in CALIBRATION[key]}
        b = {str(x).lower() for x in HELDOUT[key]}
        assert not a & b, "calibration and held-out share %s: %s" % (key, a & b)
    cal_words = {w for ws in CALIBRATION["words"] for w in ws}
    assert not cal_words & {w for ws in HELDOUT["words"] for w in ws}, "shared words"
    held_voices = {v.split(":")[1] for v in HELDOUT["voices"]}
    assert not held_voices & {v.split(":")[1] for v in CALIBRATION["voices"]}, "shared voices"


def parse_sentence(marked):
    """(reference tokens, spoken text with the replacement, index of the replaced token)."""
    tokens = marked.split()
    ref, said, index = [], [], -1
    for i, t in enumerate(tokens):
        if "[" in t:
            pre, rest = t.split("[", 1)
            right, rest = rest.split(":", 1)
            wrong, post = rest.split("]", 1)
            ref.append(pre + right + post)
            said.append(pre + wrong + post)
            index = i
        else:
            ref.append(t)
            said.append(t)
    return " ".join(ref), " ".join(said), index


def synth(voice, text, out_wav, work):
    kind, name = voice.split(":")[:2]
    raw = os.path.join(work, os.path.basename(out_wav) + ".tts.wav")
    if kind == "espeak":
        speed = voice.split(":")[2]
        subprocess.run(["espeak-ng", "-v", name, "-s", speed, "-w", raw, text], check=True)
    elif kind == "flite":
        subprocess.run(["flite", "-voice", name, "-t", text, "-o", raw], check=True)
    elif kind == "festival":
        subprocess.run(["text2wave", "-eval", "(voice_%s)" % name, "-o", raw], input=text.encode(), check=True)
    else:
        raise ValueError(voice)
    subprocess.run(["sox", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", out_wav],
                   check=True)
    os.remove(raw)


def read_wav(path):
    with wave.open(path) as w:
        assert w.getframerate() == RATE and w.getnchannels() == 1 and w.getsampwidth() == 2
        a = array.array("h")
        a.frombytes(w.readframes(w.getnframes()))
        return a


def write_wav(path, samples):
    out = array.array("h", (max(-32768, min(32767, int(round(x)))) for x in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(out.tobytes())


def speech_rms(samples):
    """RMS over the 10 ms frames within 30 dB of the loudest: the level of the speech itself."""
    frames = []
    for i in range(0, len(samples) - 160, 160):
        s = sum(x * x for x in samples[i:i + 160]) / 160
        frames.append(s)
    top = max(frames) if frames else 0
    loud = [f for f in frames if f > top * 1e-3]
    return math.sqrt(sum(loud) / len(loud)) if loud else 0


def audible(samples):
    """(first, last + 1) sample of the 10 ms frames within 50 dB of the loudest one."""
    frames = [sum(x * x for x in samples[i:i + 160]) / 160 for i in range(0, max(1, len(samples) - 159), 160)]
    top = max(frames) if frames else 0
    loud = [k for k, f in enumerate(frames) if f > top * 1e-5]
    if not loud:
        return 0, 0
    return loud[0] * 160, min(len(samples), (loud[-1] + 1) * 160)


def rms(samples):
    return math.sqrt(sum(x * x for x in samples) / max(1, len(samples)))


def scaled(samples, peak_db):
    peak = max(1, max(abs(x) for x in samples))
    g = 32767 * 10 ** (peak_db / 20) / peak
    return [x * g for x in samples]


def noise(kind, n, rnd, work):
    path = os.path.join(work, "noise-%d.wav" % rnd.randrange(1 << 30))
    seconds = "%.3f" % (n / RATE + 0.01)
    if kind == "room":
        # A quiet room: rumble and air.
        subprocess.run(["sox", "-R", "-D", "-n", "-r", str(RATE), "-c", "1", "-b", "16", path, "synth", seconds,
                        "brownnoise", "synth", seconds, "pinknoise", "mix", "vol", "0.5"], check=True)
    else:
        subprocess.run(["sox", "-R", "-D", "-n", "-r", str(RATE), "-c", "1", "-b", "16", path, "synth", seconds,
                        kind], check=True)
    a = read_wav(path)[:n]
    os.remove(path)
    return list(a)


class Maker:
    def __init__(self, plan, out, jobs):
        self.plan, self.out, self.jobs = plan, out, jobs
        self.work = tempfile.mkdtemp()
        self.items = []
        self.clean = {}

    def tts(self, voice, text, name):
        path = os.path.join(self.work, name + ".wav")
        synth(voice, text, path, self.work)
        return list(read_wav(path))

    def babble(self):
        """About 40 s of six overlapping talkers."""
        tracks = []
        sentences = [s.strip() + "." for s in BABBLE_TEXT.split(".") if s.strip()]
        for k, v in enumerate(self.plan["babble"]):
            order = sentences[k % len(sentences):] + sentences[:k % len(sentences)]
            track = []
            while len(track) < 40 * RATE:
                for s in order:
                    track += self.tts(v, s, "babble%d" % k)
            level = max(1.0, speech_rms(track))
            tracks.append([x / level for x in track[:40 * RATE]])
        return [sum(t[i] for t in tracks) for i in range(40 * RATE)]

    def add(self, kind, cond, group, mode, ref, said, info, samples):
        ident = "%s-%04d" % (kind, len(self.items))
        rel = os.path.join("wav", ident + ".wav")
        write_wav(os.path.join(self.out, rel), samples)
        self.items.append((ident, rel, kind, cond, group, str(mode), ref, said, str(info)))

    def spoken_ends(self, voices, sentences, wanted):
        """Readings that end by falling silent: where the speech ends, and word by word with pauses."""
        # A generator of its own, so that the items before these stay as they were.
        rnd = random.Random(20260101)
        for vi, v in enumerate(voices):
            for si, (ref, _, _) in enumerate(sentences):
                group = "s%d/%s" % (si, v)
                gain = 10 ** (rnd.uniform(-12, -1) / 20)
                first, last = audible(wanted[(v, ref)])
                speech = [x * gain for x in wanted[(v, ref)][first:last]]
                self.add_over_tone("end", "tone", group, ref, speech, len(speech), rnd)
                words = []
                for w in ref.split():
                    a, b = audible(wanted[(v, w)])
                    words.append([x * gain for x in wanted[(v, w)][a:b]])
                for cond, gap in (("p08", 0.8), ("p12", 1.2)):
                    reading, onset = [], 0
                    for k, w in enumerate(words):
                        if k:
                            reading += [0.0] * int(gap * RATE)
                        onset = len(reading)
                        reading += w
                    self.add_over_tone("pause", cond, group, ref, reading, onset, rnd)

    def add_over_tone(self, kind, cond, group, ref, speech, mark, rnd):
        """Speech after half a second of room tone, with a second of it after; `mark` (a sample of
        the speech) goes to info in seconds from the start of the recording."""
        lead, trail = int(0.5 * RATE), RATE
        s = [0.0] * lead + speech + [0.0] * trail
        room = noise("room", len(s), rnd, self.work)
        g = speech_rms(speech) / max(1e-9, rms(room)) / 10 ** (rnd.uniform(35, 45) / 20)
        self.add(kind, cond, group, 0, ref, ref, "%.3f" % ((lead + mark) / RATE),
                 [a + b * g for a, b in zip(s, room)])

    def run(self):
        os.makedirs(os.path.join(self.out, "wav"), exist_ok=True)
        rnd = random.Random(20251212)
        babble = self.babble()
        voices = self.plan["voices"]
        sentences = [parse_sentence(s) for s in self.plan["sentences"]]

        # Every recording to synthesise, made in parallel.
        wanted = {}
        for v in voices:
            for si, (ref, said, _) in enumerate(sentences):
                wanted[(v, ref)] = None
                wanted[(v, said)] = None
                half = " ".join(ref.split()[:max(1, len(ref.split()) // 2)])
                wanted[(v, half)] = None
            for ref, _, _ in sentences:
                for w in ref.split():
                    wanted[(v, w)] = None
            for ws in self.plan["words"]:
                for w in ws:
                    wanted[(v, w)] = None
            for alts, none in self.plan["alternatives"]:
                for w in alts.split("|") + [none]:
                    wanted[(v, w)] = None
        keys = list(wanted)

        def make(i):
            v, text = keys[i]
            return self.tts(v, text, "t%d" % i)

        with ThreadPoolExecutor(self.jobs) as pool:
            for k, samples in zip(keys, pool.map(make, range(len(keys)))):
                wanted[k] = samples

        def level(samples):
            return scaled(samples, rnd.uniform(-12, -1))

        def with_noise(samples, kind, snr):
            pad = [0.0] * int(0.3 * RATE)
            s = pad + samples + pad
            if kind == "babble":
                at = rnd.randrange(len(babble) - len(s))
                n = babble[at:at + len(s)]
            else:
                n = noise("pinknoise", len(s), rnd, self.work)
            g = speech_rms(samples) / max(1e-9, rms(n)) / 10 ** (snr / 20)
            return [a + b * g for a, b in zip(s, n)]

        for vi, v in enumerate(voices):
            for si, (ref, said, index) in enumerate(sentences):
                group = "s%d/%s" % (si, v)
                clean = level(wanted[(v, ref)])
                self.add("right", "clean", group, 0, ref, ref, "", clean)
                lead = [0.0] * int(rnd.uniform(0.5, 3.0) * RATE)
                trail = [0.0] * int(rnd.uniform(0.5, 3.0) * RATE)
                s = lead + clean + trail
                room = noise("room", len(s), rnd, self.work)
                g = speech_rms(clean) / max(1e-9, rms(room)) / 10 ** (rnd.uniform(35, 45) / 20)
                self.add("right", "tone", group, 0, ref, ref, "%.1f+%.1f" % (len(lead) / RATE, len(trail) / RATE),
                         [a + b * g for a, b in zip(s, room)])
                # Two of the four noise conditions per recording, alternating.
                conds = [("pink", 10), ("babble", 5)] if (si + vi) % 2 == 0 else [("babble", 10), ("pink", 5)]
                for kind, snr in conds:
                    self.add("right", "%s%d" % (kind, snr), group, 0, ref, ref, "",
                             with_noise(clean, kind, snr))
                self.add("swap", "clean", group, 0, ref, said, index, level(wanted[(v, said)]))
                words = ref.split()
                read = max(1, len(words) // 2)
                self.add("half", "clean", group, 0, ref, " ".join(words[:read]), read,
                         level(wanted[(v, " ".join(words[:read]))]))
                other = sentences[(si + 1 + vi) % len(sentences)][0]
                self.add("other", "clean", group, 0, ref, other, "", level(wanted[(v, other)]))
            for wi, (word, near, other) in enumerate(self.plan["words"]):
                group = "w%d/%s" % (wi, v)
                for cond, said in (("right", word), ("near", near), ("other", other)):
                    self.add("word", cond, group, 0, word, said, "", level(wanted[(v, said)]))
            for ai, (alts, none) in enumerate(self.plan["alternatives"]):
                group = "a%d/%s" % (ai, v)
                names = alts.split("|")
                for said in names:
                    samples = level(wanted[(v, said)])
                    for r in range(len(names)):
                        order = names[r:] + names[:r]
                        self.add("alt", "said", group, 1, "|".join(order), said, said, samples)
                self.add("alt", "none", group, 1, alts, none, "", level(wanted[(v, none)]))
        ref0 = sentences[0][0]
        self.add("empty", "silence", "e", 0, ref0, "", "", [0.0] * 3 * RATE)
        self.add("empty", "room", "e", 0, ref0, "", "", [x * 0.02 for x in noise("room", 3 * RATE, rnd, self.work)])
        self.add("empty", "pink", "e", 0, ref0, "", "", [x * 0.3 for x in noise("pinknoise", 3 * RATE, rnd, self.work)])
        g = 2000 / max(1, rms(babble[:3 * RATE]))
        self.add("empty", "babble", "e", 0, ref0, "", "", [x * g for x in babble[:3 * RATE]])
        self.add("empty", "hum", "e", 0, "hello", "", "", [8000 * math.sin(2 * math.pi * 100 * i / RATE)
                                                            for i in range(3 * RATE)])
        # A crowd talking, against sentences and single words of the set.
        for k in range(24):
            words = self.plan["words"]
            ref = sentences[k // 2 % len(sentences)][0] if k % 2 == 0 else words[k // 2 % len(words)][0]
            at = rnd.randrange(len(babble) - 3 * RATE)
            self.add("empty", "babble", "e%d" % k, 0, ref, "", "", level(babble[at:at + 3 * RATE]))
        # Wrong readings in noise: what leeway for a noisy room must not let through.
        for vi, v in enumerate(voices):
            for si, (ref, said, index) in enumerate(sentences):
                group = "s%d/%s" % (si, v)
                kind = "pink" if (si + vi) % 2 else "babble"
                self.add("swap", kind + "10", group, 0, ref, said, index, with_noise(level(wanted[(v, said)]), kind, 10))
                other = sentences[(si + 1 + vi) % len(sentences)][0]
                self.add("other", kind + "10", group, 0, ref, other, "",
                         with_noise(level(wanted[(v, other)]), kind, 10))
        self.spoken_ends(voices, sentences, wanted)
        with open(os.path.join(self.out, "items.tsv"), "w") as f:
            f.write("id\tfile\tkind\tcond\tgroup\tmode\tref\tsaid\tinfo\n")
            for it in self.items:
                f.write("\t".join(it) + "\n")
        shutil.rmtree(self.work)
        print("wrote %d items to %s" % (len(self.items), self.out))


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("calibration", "heldout"):
        print(__doc__)
        return 2
    jobs = 3
    if "--jobs" in sys.argv:
        jobs = int(sys.argv[sys.argv.index("--jobs") + 1])
    missing = [t for t in ("espeak-ng", "flite", "text2wave", "sox") if not shutil.which(t)]
    if missing:
        print("missing: %s (Debian packages espeak-ng, flite, festival, festvox-kdlpc16k, "
              "festvox-kallpc16k, festvox-us-slt-hts, sox)" % ", ".join(missing), file=sys.stderr)
        return 1
    check_apart()
    Maker(CALIBRATION if sys.argv[1] == "calibration" else HELDOUT, sys.argv[2], jobs).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
