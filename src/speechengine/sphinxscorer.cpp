#include "sphinxscorer.h"

#include "loudnessscorer.h"
#include "pronouncer.h"
#include "speechenginelog.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#ifdef SPEECHENGINE_HAVE_POCKETSPHINX
#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#endif

namespace speechengine {

namespace {
// Fitted on the calibration set (tests/speechengine/calibration: measure.sh, then fit.py).
// A word's logit weighs its goodness against the phone loop and against the best state of each
// frame, the share of its frames that a pause hid, and leeway for a noisy recording.
constexpr double kWordBias = 2.0173;
constexpr double kWordGop = 0.8044;
constexpr double kWordAscr = 0.8539;
constexpr double kWordHidden = -7.321;
constexpr double kWordNoise = 0.3762;    // per dB under kCleanSnr
// A word's weakest phone costs logit beyond this goodness, where it is measured.
constexpr double kWordWorst = 1.0;
constexpr double kWorstFloor = -0.06;
// How far the whole utterance can be trusted to be the reference read at all (not babble, not
// another sentence): the median word's measures, so that one or two wrong words do not make a
// sentence look unread, and the acoustic score of the whole alignment.
constexpr double kUttBias = 4.6216;
constexpr double kUttGop = 2.0835;
constexpr double kUttAscr = 1.6031;
constexpr double kUttHidden = -60.4203;
constexpr double kUttNoise = 0.2433;
constexpr double kUttFit = 0.0944;
constexpr double kUttCrowd = -5.7868;
constexpr double kCleanSnr = 25;
// Under this many dB between the loud and the quiet frames no one voice stands out of the
// background: a crowd talking rather than a pupil reading in a noisy room.
constexpr double kCrowdSnr = 11;
// An utterance logit of kTrustZero trusts nothing, kTrustZero + kTrustSpan everything; a word's
// logit maps linearly to the score, kLogitZero scoring 0 and kLogitZero + kLogitSpan 100.
constexpr double kTrustZero = -6.0;
constexpr double kTrustSpan = 3.0;
constexpr double kLogitZero = -5.5;
constexpr double kLogitSpan = 5.0;
// Recognition answers "which one was said": its confidence asks more, so that a word that is
// none of the alternatives rarely reaches 60.
constexpr double kRecogniseZero = -2.25;
constexpr double kMissPenalty = 10.0;     // points off the overall per red word
constexpr int kMinRecognised = 30;
constexpr double kUnalignedGop = -0.1;   // as fit.py takes it for an utterance without aligned words
// Frames of sound a pause may hold without counting as hidden speech (breath, a click).
constexpr int kPauseTolerance = 5;
constexpr float kPauseProb = 0.1f;
// Search score units (the decoder's log base, shifted like its acoustic scores) that a reading
// stopping before its last word costs: more than a weak voice loses on its last words, less than
// squeezing unread words into a pause costs.
constexpr int kStopPenalty = 1000;
// Frames of speech after the last word read that make a reading that stopped early a whole one.
constexpr int kSpeechAfterStop = 10;
constexpr double kScale = 1.0 / 1000.0;
// Trimming: speech starts with this many active frames in a row; this much quiet stays around
// it; recordings with less contrast than this between loud and quiet frames stay whole.
constexpr int kOnsetFrames = 3;
constexpr int kQuietMargin = 15;
constexpr double kTrimMinSnr = 25;
constexpr int kHop = 160;
constexpr int kWindow = 410;
// The noise floor added to every recording: dB under the speech, and the RMS of the generator.
constexpr double kFloorBelowSpeech = 35;
constexpr double kPinkRms = 0.7466;
constexpr int kFloorNoise = 3;   // samples, peak: keeps digital silence from being exactly zero
const char *const kAlignSearch = "align";
const char *const kPhoneSearch = "phones";
const char *const kPhoneAlignSearch = "phonealign";
} // namespace

QString SphinxScorer::defaultModelDir()
{
    return QStringLiteral("/usr/share/pocketsphinx/model/en-us");
}


#ifdef SPEECHENGINE_HAVE_POCKETSPHINX

struct SphinxScorer::Decoder {
    cmd_ln_t *config = nullptr;
    ps_decoder_t *ps = nullptr;
    ~Decoder()
    {
        if (ps)
            ps_free(ps);
        if (config)
            cmd_ln_free_r(config);
    }
};

namespace {
bool decode(ps_decoder_t *ps, const char *search, const std::vector<int16_t> &pcm)
{
    if (ps_set_search(ps, search) != 0 || ps_start_utt(ps) != 0)
        return false;
    ps_process_raw(ps, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(ps);
    int32 score = 0;
    return ps_get_hyp(ps, &score) != nullptr;
}

} // namespace

SphinxScorer::SphinxScorer() : m_d(new Decoder) {}
SphinxScorer::~SphinxScorer() = default;

std::unique_ptr<SphinxScorer> SphinxScorer::load(const QString &modelDir, QString *error)
{
    const QDir dir(modelDir);
    const QString hmm = dir.filePath("en-us");
    const QString dict = dir.filePath("cmudict-en-us.dict");
    for (const QString &f : {hmm + "/mdef", dict}) {
        if (!QFileInfo::exists(f)) {
            *error = QStringLiteral("model file %1 missing").arg(f);
            return nullptr;
        }
    }
    // The decoder's log is one global stream: switched off once, never reopened per engine, so
    // that a second engine can neither leak it nor close it under the first.
    static std::once_flag quiet;
    std::call_once(quiet, [] { err_set_logfp(nullptr); });
    std::unique_ptr<SphinxScorer> s(new SphinxScorer);
    const QByteArray h = hmm.toLocal8Bit(), d = dict.toLocal8Bit();
    // Batch normalisation over the whole utterance keeps results independent of earlier ones.
    // The phone bonus keeps the alignment from swallowing a wrong word in a pause; wide beams
    // let a poor reading still align. The calibration was measured with exactly these settings.
    s->m_d->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", h.constData(), "-dict", d.constData(),
                                 "-samprate", "16000", "-cmn", "batch", "-remove_silence", "no",
                                 "-remove_noise", "no", "-bestpath", "no", "-fsgusefiller", "no",
                                 "-fsgusealtpron", "yes", "-lw", "1.0", "-pip", "10", "-beam", "1e-80",
                                 "-pbeam", "1e-80", "-wbeam", "1e-60", nullptr);
    if (!s->m_d->config) {
        *error = QStringLiteral("decoder configuration refused");
        return nullptr;
    }
    s->m_d->ps = ps_init(s->m_d->config);
    if (!s->m_d->ps) {
        *error = QStringLiteral("decoder did not load from %1").arg(modelDir);
        return nullptr;
    }
    if (!s->loadPhoneLoop()) {
        *error = QStringLiteral("phone loop did not load");
        return nullptr;
    }

    return s;
}

QString SphinxScorer::lookup(const QString &word) const
{
    char *p = ps_lookup_word(m_d->ps, word.toUtf8().constData());
    if (!p)
        return QString();
    const QString out = QString::fromUtf8(p).simplified();
    ckd_free(p);
    return out;
}

void SphinxScorer::addVariants(const QString &word)
{
    if (m_varied.contains(word))
        return;
    m_varied.insert(word);
    QStringList known;
    for (QString p = lookup(word); !p.isEmpty(); p = lookup(QString("%1(%2)").arg(word).arg(known.size() + 1)))
        known << p;
    int next = int(known.size());
    for (const QString &base : QStringList(known)) {
        for (const QString &v : Pronouncer::britishVariants(base)) {
            if (known.contains(v))
                continue;
            const QString alt = QString("%1(%2)").arg(word).arg(++next);
            // Adding a word that exists breaks later grammars in this library version.
            if (!lookup(alt).isEmpty())
                continue;
            if (ps_add_word(m_d->ps, alt.toUtf8().constData(), v.toUtf8().constData(), FALSE) >= 0)
                known << v;
        }
    }
}

QString SphinxScorer::dictionaryWord(const QString &word)
{
    if (!lookup(word).isEmpty()) {
        addVariants(word);
        return word;
    }
    auto it = m_generated.constFind(word);
    if (it != m_generated.constEnd())
        return it.value();
    const QString phones = Pronouncer::pronounce(word, [this](const QString &w) { return lookup(w); });
    QString result;
    if (!phones.isEmpty()
        && ps_add_word(m_d->ps, word.toUtf8().constData(), phones.toUtf8().constData(), FALSE) >= 0) {
        qCInfo(lcSpeechEngine).noquote() << "speechengine: generated pronunciation" << word << "=" << phones;
        addVariants(word);
        result = word;
    }
    m_generated.insert(word, result);
    return result;
}

struct SphinxScorer::Frames {
    std::vector<int16_t> pcm;   // the recording less long quiet stretches, over a noise floor
    std::vector<double> loop;   // the phone loop's acoustic score, spread over each of its phones
    std::vector<bool> active;   // speech-like sound, on the decoder's own frames
    double snr = 0;
};

namespace {
// The 95th percentile of the energy of 25 ms windows: the level of the speech itself.
double speechPower(const std::vector<int16_t> &pcm)
{
    std::vector<double> energy;
    for (size_t at = 0; at + kWindow <= pcm.size(); at += kHop) {
        double sum = 0;
        for (size_t i = at; i < at + kWindow; ++i)
            sum += double(pcm[i]) * pcm[i];
        energy.push_back(sum / kWindow);
    }
    if (energy.empty())
        return 0;
    const auto k = energy.begin() + long(energy.size() * 95 / 100);
    std::nth_element(energy.begin(), k, energy.end());
    return *k;
}

// Every recording gets the same kind of background a little under its speech: a recording
// made in a quiet room, in a noisy one or digitally clean then looks alike where nobody
// speaks, so that a pause or the gaps inside words do not change the scores. Digital silence
// would otherwise pull the cepstral mean far from anything a microphone records.
void addFloorNoise(std::vector<int16_t> *pcm)
{
    const double amp = std::sqrt(speechPower(*pcm)) * std::pow(10.0, -kFloorBelowSpeech / 20.0) / kPinkRms;
    uint32_t state = 12345;
    double b0 = 0, b1 = 0, b2 = 0;
    for (int16_t &x : *pcm) {
        state = state * 1664525u + 1013904223u;
        const int hiss = int((state >> 24) % (2 * kFloorNoise + 1)) - kFloorNoise;
        // Pink noise from white by three leaky integrators.
        const double white = (double(state >> 8) / double(1u << 24) - 0.5) * 3.464;
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        const double pink = (b0 + b1 + b2 + white * 0.1848) * 0.25;
        const long v = long(x) + hiss + std::lround(pink * amp);
        x = int16_t(std::clamp(v, -32768L, 32767L));
    }
}
} // namespace

void SphinxScorer::trimQuiet(const std::vector<int16_t> &pcm, Frames *f)
{
    f->active = LoudnessScorer::activeFrames(pcm, &f->snr);
    const int n = int(f->active.size());
    int first = -1, last = -1;
    for (int i = 0; i + kOnsetFrames <= n; ++i) {
        if (std::all_of(f->active.begin() + i, f->active.begin() + i + kOnsetFrames, [](bool a) { return a; })) {
            if (first < 0)
                first = i;
            last = i + kOnsetFrames - 1;
        }
    }
    if (first < 0 || f->snr < kTrimMinSnr) {
        f->pcm = pcm;
        addFloorNoise(&f->pcm);
        return;
    }
    const int from = std::max(0, first - kQuietMargin);
    const int to = std::min(n, last + 1 + kQuietMargin);
    f->pcm.assign(pcm.begin() + long(from) * kHop,
                  pcm.begin() + std::min(long(pcm.size()), long(to) * kHop + (kWindow - kHop)));
    f->active = std::vector<bool>(f->active.begin() + from, f->active.begin() + to);
    addFloorNoise(&f->pcm);
}

struct SphinxScorer::Segment {
    int word = -1;   // index of the spoken word; -1 for a pause
    int start = 0, end = 0;
    double ascr = 0;
    int phones = 0;
    QString pronunciation;
};


bool SphinxScorer::prepare(const std::vector<int16_t> &pcm, Frames *frames)
{
    ps_decoder_t *ps = m_d->ps;
    trimQuiet(pcm, frames);
    if (!decode(ps, kPhoneSearch, frames->pcm))
        return false;
    const int n = ps_get_n_frames(ps);
    frames->loop.assign(size_t(std::max(n, 0)), 0.0);
    for (ps_seg_t *seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        int sf = 0, ef = 0;
        ps_seg_frames(seg, &sf, &ef);
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        const int len = ef - sf + 1;
        for (int f = std::max(sf, 0); f <= ef && f < n; ++f)
            frames->loop[size_t(f)] = double(ascr) / len;
    }
    return true;
}

QString SphinxScorer::phoneWord(const QString &phone)
{
    // Each phone of the loop is a dictionary word of its own, so that the loop is searched like
    // the words it is compared with.
    const QString name = QStringLiteral("ph_") + phone.toLower();
    if (!lookup(name).isEmpty()
        || ps_add_word(m_d->ps, name.toUtf8().constData(), phone.toUtf8().constData(), FALSE) >= 0)
        return name;
    return QString();
}

bool SphinxScorer::loadPhoneLoop()
{
    fsg_model_t *fsg = fsg_model_init(kPhoneSearch, ps_get_logmath(m_d->ps), 1.0f, 2);
    fsg->start_state = 0;
    fsg->final_state = 1;
    for (const QString &phone : Pronouncer::phones()) {
        const QString w = phoneWord(phone);
        if (w.isEmpty()) {
            fsg_model_free(fsg);
            return false;
        }
        fsg_model_trans_add(fsg, 0, 0, 0, fsg_model_word_add(fsg, w.toUtf8().constData()));
    }
    fsg_model_add_silence(fsg, "<sil>", 0, kPauseProb);
    fsg_model_null_trans_add(fsg, 0, 1, 0);
    const int rc = ps_set_fsg(m_d->ps, kPhoneSearch, fsg);
    fsg_model_free(fsg);
    return rc == 0;
}

bool SphinxScorer::forcedAlignment(const QStringList &dictWords, const std::vector<int16_t> &pcm, bool truncated,
                                   std::vector<Segment> *segments)
{
    ps_decoder_t *ps = m_d->ps;
    const int n = int(dictWords.size());
    // States 0..n sit between the words; the search adds the other pronunciations of each.
    fsg_model_t *fsg = fsg_model_init(kAlignSearch, ps_get_logmath(ps), 1.0f, n + 1);
    fsg->start_state = 0;
    fsg->final_state = n;
    for (int i = 0; i < n; ++i)
        fsg_model_trans_add(fsg, i, i + 1, 0, fsg_model_word_add(fsg, dictWords[i].toUtf8().constData()));
    // Optional pauses between the words only, never inside one.
    for (int b = 0; b <= n; ++b)
        fsg_model_add_silence(fsg, "<sil>", b, kPauseProb);
    // A reading may stop early: the words left out then score nothing instead of being squeezed
    // into the last frames at the cost of the words that were read.
    if (truncated) {
        for (int b = 1; b < n; ++b)
            fsg_model_null_trans_add(fsg, b, n, -(kStopPenalty << 10));
    }
    const int rc = ps_set_fsg(ps, kAlignSearch, fsg);
    fsg_model_free(fsg);
    if (rc != 0 || !decode(ps, kAlignSearch, pcm))
        return false;
    segments->clear();
    int word = -1;
    for (ps_seg_t *seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        const char *name = ps_seg_word(seg);
        if (!std::strcmp(name, "(NULL)"))   // where a reading stopped early
            continue;
        Segment s;
        if (std::strcmp(name, "<sil>") != 0) {
            s.word = ++word;
            s.pronunciation = lookup(QString::fromUtf8(name));
            s.phones = int(s.pronunciation.count(' ')) + 1;
        }
        ps_seg_frames(seg, &s.start, &s.end);
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        s.ascr = ascr;
        segments->push_back(s);
    }
    return word >= 0 && word < n;
}

bool SphinxScorer::weakestPhones(const std::vector<Segment> &segments, const Frames &frames,
                                 std::vector<double> *worst)
{
    ps_decoder_t *ps = m_d->ps;
    QStringList chain;
    std::vector<int> owner;
    for (const Segment &s : segments) {
        if (s.word < 0)
            continue;
        for (const QString &phone : s.pronunciation.split(' ', Qt::SkipEmptyParts)) {
            const QString w = phoneWord(phone);
            if (w.isEmpty())
                return false;
            chain << w;
            owner.push_back(s.word);
        }
    }
    const int n = int(chain.size());
    if (n == 0)
        return false;
    fsg_model_t *fsg = fsg_model_init(kPhoneAlignSearch, ps_get_logmath(ps), 1.0f, n + 1);
    fsg->start_state = 0;
    fsg->final_state = n;
    for (int i = 0; i < n; ++i) {
        fsg_model_trans_add(fsg, i, i + 1, 0, fsg_model_word_add(fsg, chain[i].toUtf8().constData()));
        if (i == 0 || owner[size_t(i)] != owner[size_t(i - 1)])
            fsg_model_add_silence(fsg, "<sil>", i, kPauseProb);
    }
    fsg_model_add_silence(fsg, "<sil>", n, kPauseProb);
    const int rc = ps_set_fsg(ps, kPhoneAlignSearch, fsg);
    fsg_model_free(fsg);
    if (rc != 0 || !decode(ps, kPhoneAlignSearch, frames.pcm))
        return false;
    int k = -1;
    for (ps_seg_t *seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        const char *name = ps_seg_word(seg);
        if (!std::strcmp(name, "<sil>") || !std::strcmp(name, "(NULL)"))
            continue;
        if (++k >= n)
            return false;
        int sf = 0, ef = 0;
        ps_seg_frames(seg, &sf, &ef);
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        double ref = 0;
        for (int f = std::max(0, sf); f <= ef && f < int(frames.loop.size()); ++f)
            ref += frames.loop[size_t(f)];
        const double gop = (ascr - ref) / std::max(1, ef - sf + 1) * kScale;
        double &w = (*worst)[size_t(owner[size_t(k)])];
        w = std::min(w, gop);
    }
    return k == n - 1;
}

bool SphinxScorer::stoppedBeforeSpeech(const std::vector<Segment> &segments, int words, const Frames &frames)
{
    int last = -1, end = -1;
    for (const Segment &s : segments) {
        if (s.word >= 0) {
            last = s.word;
            end = s.end;
        }
    }
    if (last < 0 || last == words - 1)
        return false;
    const int n = int(frames.active.size());
    const long after = std::count(frames.active.begin() + std::min(n, end + 1), frames.active.end(), true);
    return after > kSpeechAfterStop;
}

QStringList SphinxScorer::dictionaryWords(const QStringList &spoken)
{
    QStringList out;
    for (const QString &w : spoken) {
        const QString d = dictionaryWord(w);
        if (d.isEmpty())
            return QStringList();
        out << d;
    }
    return out;
}

SphinxScorer::Utterance SphinxScorer::measureWith(const QStringList &spoken, const Frames &frames, bool truncated)
{
    Utterance u;
    u.snr = frames.snr;
    u.frames = int(frames.loop.size());
    const QStringList dictWords = dictionaryWords(spoken);
    std::vector<Segment> segments;
    if (dictWords.isEmpty() || frames.loop.empty() || !forcedAlignment(dictWords, frames.pcm, truncated, &segments))
        return u;
    // A reading stops early only where no speech follows; in a noisy room the pause model can
    // take the rest of a reading more cheaply than the words can.
    if (truncated && stoppedBeforeSpeech(segments, int(dictWords.size()), frames)) {
        std::vector<Segment> whole;
        if (forcedAlignment(dictWords, frames.pcm, false, &whole))
            segments.swap(whole);
    }
    const auto loopScore = [&](const Segment &s) {
        double ref = 0;
        for (int f = std::max(0, s.start); f <= s.end && f < int(frames.loop.size()); ++f)
            ref += frames.loop[size_t(f)];
        return ref;
    };
    u.words.resize(size_t(spoken.size()));
    std::vector<double> own(segments.size(), 0.0);
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment &s = segments[i];
        own[i] = s.ascr - loopScore(s);
        u.fit += s.ascr;
        if (s.word < 0)
            continue;
        WordGop &w = u.words[size_t(s.word)];
        w.aligned = true;
        w.frames = s.end - s.start + 1;
        w.phones = s.phones;
        w.ascr = s.ascr / w.frames * kScale;
        w.gop = own[i];
    }
    u.fit = u.fit / std::max(1, u.frames) * kScale;
    int lastAligned = -1;
    for (size_t k = 0; k < u.words.size(); ++k) {
        u.words[k].word = spoken[int(k)];
        if (u.words[k].aligned)
            lastAligned = int(k);
    }
    const auto perFrame = [&](int k) { return u.words[size_t(k)].gop / std::max(1, u.words[size_t(k)].frames); };
    // Speech that a pause hides goes to its weaker neighbouring word: the likelier one to be
    // wrong, so that a replaced word does not drag down the right word beside it, and a short
    // word cannot pass by leaving the rest of an utterance in pauses.
    std::vector<double> deficit(u.words.size(), 0.0);
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment &p = segments[i];
        if (p.word >= 0)
            continue;
        int before = -1, after = -1;
        for (int j = int(i) - 1; j >= 0 && before < 0; --j)
            before = segments[size_t(j)].word;
        for (size_t j = i + 1; j < segments.size() && after < 0; ++j)
            after = segments[j].word;
        // After a reading that stopped early the words left out already score nothing.
        if (after < 0 && lastAligned < int(u.words.size()) - 1)
            continue;
        int target = before;
        if (before >= 0 && after >= 0)
            target = perFrame(before) <= perFrame(after) ? before : after;
        else if (before < 0)
            target = after;
        if (target < 0)
            continue;
        int count = 0;
        for (int f = std::max(0, p.start); f <= p.end && f < int(frames.active.size()); ++f)
            count += frames.active[size_t(f)] ? 1 : 0;
        deficit[size_t(target)] += std::min(0.0, own[i]);
        u.words[size_t(target)].hidden += std::max(0, count - kPauseTolerance);
    }
    for (size_t k = 0; k < u.words.size(); ++k) {
        WordGop &w = u.words[k];
        if (w.aligned)
            w.gop = (w.gop + deficit[k]) / std::max(1, w.frames) * kScale;
    }
    // A word said alone gets a second, phone by phone alignment: a long word with one syllable
    // changed ("bananas" for "pyjamas") keeps a good mean over its frames, not a good weakest
    // phone. Sentences skip it, which would cost a third decode of the whole recording.
    std::vector<double> worst(u.words.size(), 0.0);
    if (truncated && u.words.size() == 1 && weakestPhones(segments, frames, &worst)) {
        for (size_t k = 0; k < u.words.size(); ++k)
            u.words[k].worst = worst[k];
    }
    return u;
}

#else

struct SphinxScorer::Decoder {};
struct SphinxScorer::Frames {};
SphinxScorer::SphinxScorer() : m_d(new Decoder) {}
SphinxScorer::~SphinxScorer() = default;
std::unique_ptr<SphinxScorer> SphinxScorer::load(const QString &, QString *error)
{
    *error = QStringLiteral("built without pocketsphinx");
    return nullptr;
}
QString SphinxScorer::dictionaryWord(const QString &) { return QString(); }
bool SphinxScorer::prepare(const std::vector<int16_t> &, Frames *) { return false; }
SphinxScorer::Utterance SphinxScorer::measureWith(const QStringList &, const Frames &, bool)
{
    return Utterance();
}

#endif

SphinxScorer::Utterance SphinxScorer::measure(const QStringList &spoken, const std::vector<int16_t> &pcm,
                                              bool truncated)
{
    Frames frames;
    if (!prepare(pcm, &frames))
        return Utterance();
    return measureWith(spoken, frames, truncated);
}

namespace {

double noiseBelowClean(const SphinxScorer::Utterance &u)
{
    return std::max(0.0, kCleanSnr - u.snr);
}

double hiddenShare(int hidden, int frames)
{
    return double(hidden) / std::max(1, frames + hidden);
}

double wordLogit(const SphinxScorer::WordGop &w, const SphinxScorer::Utterance &u)
{
    return kWordBias + 100.0 * (kWordGop * w.gop + kWordAscr * w.ascr) + kWordHidden * hiddenShare(w.hidden, w.frames)
        + kWordNoise * noiseBelowClean(u) + 100.0 * kWordWorst * std::min(0.0, w.worst - kWorstFloor);
}

// The upper median.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto mid = v.begin() + long(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// 0..1: how far the words of an utterance can be scored at all.
double trust(const SphinxScorer::Utterance &u)
{
    std::vector<double> gop, ascr, hidden;
    for (const SphinxScorer::WordGop &w : u.words) {
        if (!w.aligned)
            continue;
        gop.push_back(w.gop);
        ascr.push_back(w.ascr);
        hidden.push_back(hiddenShare(w.hidden, w.frames));
    }
    const double logit = gop.empty() ? kUttBias + 100.0 * (kUttGop + kUttAscr) * kUnalignedGop
                                     : kUttBias + 100.0 * (kUttGop * median(gop) + kUttAscr * median(ascr))
                                           + kUttHidden * median(hidden);
    const double all = logit + kUttNoise * noiseBelowClean(u) + 100.0 * kUttFit * u.fit
        + kUttCrowd * std::max(0.0, kCrowdSnr - u.snr);
    return std::clamp((all - kTrustZero) / kTrustSpan, 0.0, 1.0);
}

// A word's goodness on the 0..1 scale of the score, unclamped: it ranks alternatives that would
// all score 100 or all score 0.
double wordValue(const SphinxScorer::WordGop &w, const SphinxScorer::Utterance &u, double trusted,
                 double zero = kLogitZero)
{
    if (!w.aligned)
        return 0;
    return trusted * (wordLogit(w, u) - zero) / kLogitSpan;
}

int percent(double v)
{
    return int(std::lround(100.0 * std::clamp(v, 0.0, 1.0)));
}

} // namespace

std::vector<int> SphinxScorer::wordScores(const Utterance &u)
{
    const double trusted = trust(u);
    std::vector<int> out;
    for (const WordGop &w : u.words)
        out.push_back(percent(wordValue(w, u, trusted)));
    return out;
}

int SphinxScorer::overallScore(const std::vector<int> &scores)
{
    if (scores.empty())
        return 0;
    double sum = 0;
    int red = 0;
    for (int s : scores) {
        sum += s;
        red += s < 60 ? 1 : 0;
    }
    // A word missed is a reading that needs another try, however long the sentence.
    const double mean = sum / scores.size() - kMissPenalty * red;
    return int(std::lround(std::clamp(mean, 0.0, 100.0)));
}

Outcome SphinxScorer::evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm)
{
    Outcome out;
    Frames frames;
    if (!prepare(pcm, &frames))
        frames = Frames();
    if (eval.mode == Evaluation::Recognise) {
        // Each alternative is aligned on its own and measured against the free phone loop, which
        // is also the way out: when none comes near it, confidence stays low. Ties go by the
        // unclamped goodness and then by the text, never by the order of the list.
        double best = -1e9;
        for (const QString &alt : eval.alternatives) {
            const Utterance u = measureWith(ReferenceText::spokenWords(alt), frames, false);
            if (u.words.empty())
                continue;
            const double trusted = trust(u);
            double v = 0;
            int weight = 0;
            for (const WordGop &w : u.words) {
                v += wordValue(w, u, trusted, kRecogniseZero) * std::max(1, w.frames);
                weight += std::max(1, w.frames);
            }
            v /= std::max(1, weight);
            if (v > best || (v == best && alt < out.rec)) {
                best = v;
                out.rec = alt;
            }
        }
        out.conf = best > -1e9 ? percent(best) : 0;
        if (out.conf < kMinRecognised)
            out.rec.clear();
        out.overall = out.conf;
        return out;
    }

    QStringList spoken;
    std::vector<size_t> owner;
    for (size_t i = 0; i < eval.words.size(); ++i) {
        for (const QString &s : eval.words[i].spoken) {
            spoken << s;
            owner.push_back(i);
        }
    }
    const Utterance u = measureWith(spoken, frames, true);
    std::vector<int> scores = u.words.empty() ? std::vector<int>(size_t(spoken.size()), 0) : wordScores(u);
    // One score per written token: a token said as several words ("21") takes their mean.
    std::vector<double> sum(eval.words.size(), 0.0);
    std::vector<int> count(eval.words.size(), 0);
    for (size_t k = 0; k < owner.size(); ++k) {
        sum[owner[k]] += scores[k];
        ++count[owner[k]];
    }
    std::vector<int> tokenScores;
    for (size_t i = 0; i < eval.words.size(); ++i) {
        if (count[i])
            tokenScores.push_back(int(std::lround(sum[i] / count[i])));
    }
    out.overall = overallScore(tokenScores);
    QStringList heard;
    size_t t = 0;
    for (size_t i = 0; i < eval.words.size(); ++i) {
        WordScore ws{eval.words[i].text, out.overall};   // punctuation only: no sound to judge
        if (count[i])
            ws.score = tokenScores[t++];
        if (ws.score >= 60)
            heard << eval.words[i].spoken;
        out.details.push_back(ws);
    }
    // The words that were heard as written; a free decode would cost a general language model.
    out.rec = heard.join(' ');
    out.conf = out.overall;
    return out;
}

} // namespace speechengine
