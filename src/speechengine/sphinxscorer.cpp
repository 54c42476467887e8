#include "sphinxscorer.h"

#include "loudnessscorer.h"
#include "pronouncer.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <mutex>

#ifdef SPEECHENGINE_HAVE_POCKETSPHINX
#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#endif

namespace speechengine {

namespace {
// Measured by tests/speechengine/calibration/measure.sh (table in calibration.tsv, fitted by
// summarise.py): blended goodness at or above kGopGood scores 100, at or below kGopBad 0.
constexpr double kGopGood = -0.018;
constexpr double kGopBad = -0.040;
constexpr double kWordShare = 0.4;
constexpr int kMinRecognised = 30;
// Frames of sound a pause may hold without counting as hidden speech (breath, a click).
constexpr int kPauseTolerance = 5;
const char *const kAlignSearch = "align";
const char *const kPhoneSearch = "phones";
} // namespace

QString SphinxScorer::defaultModelDir()
{
    return QStringLiteral("/usr/share/pocketsphinx/model/en-us");
}

int SphinxScorer::scoreFromGop(double gop)
{
    const double t = (gop - kGopBad) / (kGopGood - kGopBad);
    return int(std::lround(100.0 * std::clamp(t, 0.0, 1.0)));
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

SphinxScorer::SphinxScorer() : m_d(new Decoder) {}
SphinxScorer::~SphinxScorer() = default;

std::unique_ptr<SphinxScorer> SphinxScorer::load(const QString &modelDir, QString *error)
{
    const QDir dir(modelDir);
    const QString hmm = dir.filePath("en-us");
    const QString dict = dir.filePath("cmudict-en-us.dict");
    const QString phoneLm = dir.filePath("en-us-phone.lm.bin");
    for (const QString &f : {hmm + "/mdef", dict, phoneLm}) {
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
    // A weak language weight lets the phone loop follow the sound rather than its phone
    // statistics; the phone bonus keeps the alignment from swallowing a wrong word in a pause;
    // context-free phones keep the loop fast; wide beams let a poor reading still align.
    // The calibration was measured with exactly these settings.
    s->m_d->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", h.constData(), "-dict", d.constData(),
                                 "-samprate", "16000", "-cmn", "batch", "-remove_silence", "no",
                                 "-remove_noise", "no", "-bestpath", "no",
                                 "-fsgusefiller", "no", "-allphone_ci", "yes", "-lw", "1.0", "-pip", "10",
                                 "-beam", "1e-80", "-pbeam", "1e-80", "-wbeam", "1e-60", nullptr);
    if (!s->m_d->config) {
        *error = QStringLiteral("decoder configuration refused");
        return nullptr;
    }
    s->m_d->ps = ps_init(s->m_d->config);
    if (!s->m_d->ps) {
        *error = QStringLiteral("decoder did not load from %1").arg(modelDir);
        return nullptr;
    }
    if (ps_set_allphone_file(s->m_d->ps, kPhoneSearch, phoneLm.toLocal8Bit().constData()) != 0) {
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
    int next = 2;
    for (QString p = lookup(word); !p.isEmpty(); p = lookup(QString("%1(%2)").arg(word).arg(next++)))
        known << p;
    --next;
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
        qInfo().noquote() << "speechengine: generated pronunciation" << word << "=" << phones;
        addVariants(word);
        result = word;
    }
    m_generated.insert(word, result);
    return result;
}

bool SphinxScorer::phoneLoop(const std::vector<int16_t> &pcm, std::vector<double> *perFrame)
{
    ps_decoder_t *ps = m_d->ps;
    if (ps_set_search(ps, kPhoneSearch) != 0 || ps_start_utt(ps) != 0)
        return false;
    ps_process_raw(ps, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(ps);
    const int n = ps_get_n_frames(ps);
    perFrame->assign(size_t(std::max(n, 0)), 0.0);
    int32 score = 0;
    if (!ps_get_hyp(ps, &score))
        return false;
    for (ps_seg_t *seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        int sf = 0, ef = 0;
        ps_seg_frames(seg, &sf, &ef);
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        const int len = ef - sf + 1;
        for (int f = std::max(sf, 0); f <= ef && f < n; ++f)
            (*perFrame)[size_t(f)] = double(ascr) / len;
    }
    return true;
}

bool SphinxScorer::forcedAlignment(const QStringList &dictWords, const std::vector<int16_t> &pcm,
                                   std::vector<Segment> *segments)
{
    ps_decoder_t *ps = m_d->ps;
    logmath_t *lmath = ps_get_logmath(ps);
    const int n = dictWords.size();
    fsg_model_t *fsg = fsg_model_init(kAlignSearch, lmath, 1.0f, n + 1);
    fsg->start_state = 0;
    fsg->final_state = n;
    for (int i = 0; i < n; ++i) {
        const int wid = fsg_model_word_add(fsg, dictWords[i].toUtf8().constData());
        fsg_model_trans_add(fsg, i, i + 1, 0, wid);
    }
    // Optional pauses before, between and after the words.
    fsg_model_add_silence(fsg, "<sil>", -1, 0.1f);
    const int rc = ps_set_fsg(ps, kAlignSearch, fsg);
    fsg_model_free(fsg);
    if (rc != 0 || ps_set_search(ps, kAlignSearch) != 0 || ps_start_utt(ps) != 0)
        return false;
    ps_process_raw(ps, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(ps);
    int32 score = 0;
    if (!ps_get_hyp(ps, &score))
        return false;
    segments->clear();
    int words = 0;
    for (ps_seg_t *seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        Segment s;
        s.word = QString::fromUtf8(ps_seg_word(seg));
        s.pause = s.word.startsWith('<') || s.word.startsWith('[');
        ps_seg_frames(seg, &s.start, &s.end);
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        s.ascr = ascr;
        words += s.pause ? 0 : 1;
        segments->push_back(s);
    }
    return words == n;
}

std::vector<SphinxScorer::WordGop> SphinxScorer::align(const QStringList &spoken,
                                                       const std::vector<int16_t> &pcm, double *utterance)
{
    std::vector<double> loop;
    if (!phoneLoop(pcm, &loop))
        return {};
    return alignWithLoop(spoken, pcm, loop, utterance);
}

std::vector<SphinxScorer::WordGop> SphinxScorer::alignWithLoop(const QStringList &spoken,
                                                               const std::vector<int16_t> &pcm,
                                                               const std::vector<double> &loop,
                                                               double *utterance)
{
    QStringList dictWords;
    for (const QString &w : spoken) {
        const QString d = dictionaryWord(w);
        if (d.isEmpty())
            return {};
        dictWords << d;
    }
    std::vector<Segment> segments;
    if (dictWords.isEmpty() || loop.empty() || !forcedAlignment(dictWords, pcm, &segments))
        return {};
    const auto loopScore = [&](const Segment &s) {
        double ref = 0;
        for (int f = std::max(0, s.start); f <= s.end && f < int(loop.size()); ++f)
            ref += loop[size_t(f)];
        return ref;
    };
    const double scale = 1.0 / 1000.0;
    // Goodness of each segment on its own; pauses that the phone loop explains much better hide
    // speech the reference does not account for.
    std::vector<double> own(segments.size(), 0.0);
    double total = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        own[i] = segments[i].ascr - loopScore(segments[i]);
        total += own[i];
    }
    if (utterance)
        *utterance = total / std::max<size_t>(1, loop.size()) * scale;
    const std::vector<bool> active = LoudnessScorer::activeFrames(pcm);
    // What a pause hides goes to its weaker neighbouring word: the likelier one to be wrong, so
    // that a replaced word does not drag down the right word beside it, and a short word cannot
    // pass by leaving the rest of an utterance in pauses.
    std::vector<double> deficit(segments.size(), 0.0);
    std::vector<int> hidden(segments.size(), 0);
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment &p = segments[i];
        if (!p.pause)
            continue;
        int count = 0;
        for (int f = std::max(0, p.start); f <= p.end && f < int(active.size()); ++f)
            count += active[size_t(f)] ? 1 : 0;
        count = std::max(0, count - kPauseTolerance);
        int before = int(i) - 1, after = int(i) + 1;
        while (before >= 0 && segments[size_t(before)].pause)
            --before;
        while (after < int(segments.size()) && segments[size_t(after)].pause)
            ++after;
        int target = -1;
        const auto perFrame = [&](int k) {
            return own[size_t(k)] / std::max(1, segments[size_t(k)].end - segments[size_t(k)].start + 1);
        };
        if (before >= 0 && after < int(segments.size()))
            target = perFrame(before) <= perFrame(after) ? before : after;
        else if (before >= 0)
            target = before;
        else if (after < int(segments.size()))
            target = after;
        if (target < 0)
            continue;
        deficit[size_t(target)] += std::min(0.0, own[i]);
        hidden[size_t(target)] += count;
    }
    std::vector<WordGop> words;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment &s = segments[i];
        if (s.pause)
            continue;
        WordGop g;
        g.word = spoken[int(words.size())];
        g.frames = s.end - s.start + 1;
        g.hidden = hidden[i];
        g.gop = (own[i] + deficit[i]) / std::max(1, g.frames) * scale;
        words.push_back(g);
    }
    return words;
}

#else

struct SphinxScorer::Decoder {};
SphinxScorer::SphinxScorer() : m_d(new Decoder) {}
SphinxScorer::~SphinxScorer() = default;
std::unique_ptr<SphinxScorer> SphinxScorer::load(const QString &, QString *error)
{
    *error = QStringLiteral("built without pocketsphinx");
    return nullptr;
}
QString SphinxScorer::lookup(const QString &) const { return QString(); }
void SphinxScorer::addVariants(const QString &) {}
QString SphinxScorer::dictionaryWord(const QString &) { return QString(); }
std::vector<SphinxScorer::WordGop> SphinxScorer::align(const QStringList &, const std::vector<int16_t> &, double *)
{
    return {};
}
bool SphinxScorer::phoneLoop(const std::vector<int16_t> &, std::vector<double> *) { return false; }
std::vector<SphinxScorer::WordGop> SphinxScorer::alignWithLoop(const QStringList &, const std::vector<int16_t> &,
                                                               const std::vector<double> &, double *)
{
    return {};
}

#endif

int SphinxScorer::scoreSpoken(const QStringList &spoken, const std::vector<int16_t> &pcm,
                              const std::vector<double> &loop, std::vector<int> *wordScores,
                              std::vector<int> *wordFrames)
{
    const std::vector<WordGop> g = alignWithLoop(spoken, pcm, loop, nullptr);
    wordScores->assign(size_t(spoken.size()), 0);
    wordFrames->assign(size_t(spoken.size()), 0);
    if (g.empty())
        return 0;
    double mean = 0;
    int frames = 0;
    for (const WordGop &w : g) {
        mean += w.gop * w.frames;
        frames += w.frames;
    }
    mean /= std::max(1, frames);
    // Single words are noisy; leaning each on the utterance keeps one odd vowel from failing a
    // good reading while a replaced word still stands out.
    double total = 0;
    int weight = 0;
    for (size_t k = 0; k < g.size(); ++k) {
        const double s = scoreFromGop(kWordShare * g[k].gop + (1.0 - kWordShare) * mean);
        const int w = g[k].frames + g[k].hidden;
        (*wordScores)[k] = int(std::lround(s * g[k].frames / w));
        (*wordFrames)[k] = w;
        total += s * g[k].frames;
        weight += w;
    }
    int overall = int(std::lround(total / std::max(1, weight)));
    // The alignment can stretch words over near-silence; too little sound for the words is no reading.
    const std::vector<bool> active = LoudnessScorer::activeFrames(pcm);
    const double activeSec = std::count(active.begin(), active.end(), true) * 0.01;
    if (activeSec < 0.15 * LoudnessScorer::expectedSeconds(spoken)) {
        std::fill(wordScores->begin(), wordScores->end(), 0);
        overall = 0;
    }
    return overall;
}

Outcome SphinxScorer::evaluate(const Evaluation &eval, const std::vector<int16_t> &pcm)
{
    Outcome out;
    std::vector<double> loop;
    phoneLoop(pcm, &loop);
    std::vector<int> scores, frames;
    if (eval.mode == Evaluation::Recognise) {
        // Each alternative is aligned on its own and measured against the free phone loop, which
        // also serves as the way out: when none comes near it, confidence stays low.
        int best = 0;
        for (const QString &alt : eval.alternatives) {
            const int score = scoreSpoken(ReferenceText::spokenWords(alt), pcm, loop, &scores, &frames);
            if (score > best) {
                best = score;
                out.rec = alt;
            }
        }
        if (best < kMinRecognised)
            out.rec.clear();
        out.conf = best;
        out.overall = best;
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
    out.overall = scoreSpoken(spoken, pcm, loop, &scores, &frames);
    std::vector<double> sum(eval.words.size(), 0.0);
    std::vector<int> count(eval.words.size(), 0);
    for (size_t k = 0; k < owner.size(); ++k) {
        sum[owner[k]] += double(scores[k]) * std::max(1, frames[k]);
        count[owner[k]] += std::max(1, frames[k]);
    }
    QStringList heard;
    for (size_t i = 0; i < eval.words.size(); ++i) {
        WordScore ws{eval.words[i].text, out.overall};   // punctuation only: no sound to judge
        if (count[i])
            ws.score = int(std::lround(sum[i] / count[i]));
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
