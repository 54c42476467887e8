#include "speechend.h"

#include <QtTest>

#include <cmath>

using speechengine::SpeechEnd;

namespace {

constexpr int kRate = 16000;

// Audio made of pieces: "v" a voiced sound (a vowel-like buzz with a slow swell, loud and low in
// zero crossings), "s" a steady soft one (about 8 dB over a noisy room), "f" a hiss like the s at
// the end or start of a word (loud, but full of zero crossings), "q" the room alone, "z" digital
// silence; each with seconds. The room is quiet, or noisy when `noisy`.
struct Piece {
    char kind;
    double seconds;
};

std::vector<int16_t> make(const QList<Piece> &pieces, QList<double> *voiceStarts = nullptr, bool noisy = false)
{
    std::vector<int16_t> out;
    uint32_t state = 7;
    double low = 0;
    for (const Piece &p : pieces) {
        const int n = int(p.seconds * kRate);
        if (p.kind != 'q' && p.kind != 'z' && voiceStarts)
            *voiceStarts << double(out.size()) / kRate;
        for (int i = 0; i < n; ++i) {
            state = state * 1664525u + 1013904223u;
            const double white = double(state >> 8) / double(1u << 23) - 1.0;
            low = 0.9 * low + 0.1 * white;
            double x = low * (noisy ? 1500 : 110);
            const double t = double(i) / kRate;
            const double buzz = std::sin(2 * M_PI * 140 * t) + 0.5 * std::sin(2 * M_PI * 280 * t);
            if (p.kind == 'v') {
                x += 6000 * std::sqrt(std::sin(M_PI * i / n)) * buzz;
            } else if (p.kind == 's') {
                x += 630 * buzz;
            } else if (p.kind == 'f') {
                x += 3000 * white;
            } else if (p.kind == 'z') {
                x = 0;
            }
            out.push_back(int16_t(std::lround(std::clamp(x, -32768.0, 32767.0))));
        }
    }
    return out;
}

double seconds(size_t samples)
{
    return double(samples) / kRate;
}

} // namespace

Q_DECLARE_METATYPE(Piece)

class TestSpeechEnd : public QObject
{
    Q_OBJECT

private slots:
    void findsTheEnd_data();
    void findsTheEnd();
    void sameEndInAnyPieces();
    void expectedLengthOfTheReference();
};

void TestSpeechEnd::findsTheEnd_data()
{
    QTest::addColumn<QList<Piece>>("pieces");
    QTest::addColumn<double>("expected");   // seconds the reference takes
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("noisy");

    QTest::newRow("a sentence, then the room") << QList<Piece>{{'q', 0.5}, {'v', 1.6}, {'q', 4}} << 1.5 << true << false;
    QTest::newRow("a word in digital silence") << QList<Piece>{{'z', 2}, {'v', 0.4}, {'z', 4}} << 0.3 << true << false;
    QTest::newRow("the room only") << QList<Piece>{{'q', 20}} << 1.5 << false << false;
    QTest::newRow("digital silence only") << QList<Piece>{{'z', 20}} << 1.5 << false << false;
    QTest::newRow("a long wait before the answer") << QList<Piece>{{'q', 8}, {'v', 1.5}, {'q', 4}} << 1.5 << true << false;
    QTest::newRow("still speaking at the end") << QList<Piece>{{'q', 1}, {'v', 6}} << 1.5 << false << false;
    QTest::newRow("words with pauses of 0.8 s")
        << QList<Piece>{{'q', 0.5}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'q', 0.8},
                        {'v', 0.35}, {'q', 4}}
        << 1.5 << true << false;
    QTest::newRow("words with pauses of 1.2 s")
        << QList<Piece>{{'q', 0.5}, {'v', 0.35}, {'q', 1.2}, {'v', 0.35}, {'q', 1.2}, {'v', 0.35}, {'q', 1.2},
                        {'v', 0.35}, {'q', 5}}
        << 1.5 << true << false;
    // The hiss ending one word and starting the next is not speech: the pause between them seems
    // longer than the pauses before it.
    QTest::newRow("words with pauses of 0.8 s, one of them between hisses")
        << QList<Piece>{{'q', 0.5}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'q', 0.8}, {'v', 0.35}, {'f', 0.2},
                        {'q', 0.8}, {'f', 0.2}, {'v', 0.35}, {'q', 5}}
        << 1.5 << true << false;
    QTest::newRow("a first word long for its sentence, then a pause of 1.2 s")
        << QList<Piece>{{'q', 0.5}, {'v', 0.6}, {'q', 1.2}, {'v', 0.3}, {'q', 5}} << 1.5 << true << false;
    QTest::newRow("a slow start of a long sentence")
        << QList<Piece>{{'q', 0.5}, {'v', 0.4}, {'q', 1.6}, {'v', 0.4}, {'q', 1.6}, {'v', 2.2}, {'q', 5}} << 3.0
        << true << false;
    // Much of a sentence said in a noisy room is not far above the room.
    QTest::newRow("a noisy room, soft stretches in the sentence")
        << QList<Piece>{{'q', 1}, {'v', 0.3}, {'s', 1.4}, {'v', 0.3}, {'s', 1.4}, {'v', 0.3}, {'q', 4}} << 0.5 << true
        << true;
}

void TestSpeechEnd::findsTheEnd()
{
    QFETCH(QList<Piece>, pieces);
    QFETCH(double, expected);
    QFETCH(bool, ends);
    QFETCH(bool, noisy);
    QList<double> starts;
    const std::vector<int16_t> pcm = make(pieces, &starts, noisy);
    SpeechEnd end(expected);
    QCOMPARE(end.update(pcm), ends);
    QCOMPARE(end.ended(), ends);
    if (!ends) {
        QCOMPARE(end.endSample(), size_t(0));
        return;
    }
    // Never before the last word has begun, and within a little over two seconds of its end.
    double lastEnd = 0;
    double at = 0;
    for (const Piece &p : pieces) {
        at += p.seconds;
        if (p.kind != 'q' && p.kind != 'z')
            lastEnd = at;
    }
    const double endAt = seconds(end.endSample());
    QVERIFY2(endAt > lastEnd, qPrintable(QString("ended at %1 s, the last word ends at %2 s").arg(endAt).arg(lastEnd)));
    QVERIFY2(endAt < lastEnd + 2.6, qPrintable(QString("ended at %1 s, the speech at %2 s").arg(endAt).arg(lastEnd)));
    QVERIFY(end.endSample() <= pcm.size());
}

// The engine is fed in whatever pieces the microphone delivers; the end must not depend on them.
void TestSpeechEnd::sameEndInAnyPieces()
{
    const std::vector<int16_t> pcm = make({{'q', 0.5}, {'v', 0.5}, {'q', 0.9}, {'v', 0.5}, {'q', 4}});
    SpeechEnd whole(1.0);
    QVERIFY(whole.update(pcm));
    for (size_t piece : {size_t(1), size_t(160), size_t(401), size_t(3200)}) {
        SpeechEnd end(1.0);
        std::vector<int16_t> sofar;
        for (size_t at = 0; at < pcm.size() && !end.ended(); at += piece) {
            sofar.insert(sofar.end(), pcm.begin() + long(at), pcm.begin() + long(std::min(pcm.size(), at + piece)));
            end.update(sofar);
        }
        QCOMPARE(end.endSample(), whole.endSample());
    }
}

void TestSpeechEnd::expectedLengthOfTheReference()
{
    speechengine::Evaluation score;
    score.words = {{"Good", {"good"}}, {"morning!", {"morning"}}, {"21", {"twenty", "one"}}};
    speechengine::Evaluation none;
    speechengine::Evaluation choice;
    choice.mode = speechengine::Evaluation::Recognise;
    choice.alternatives = QStringList{"elephant", "cat", "a big dog"};
    QVERIFY(SpeechEnd::expectedSeconds(score) > 0);
    QCOMPARE(SpeechEnd::expectedSeconds(none), 0.0);
    // A choice waits as for the shortest thing the learner may say.
    speechengine::Evaluation cat = choice;
    cat.alternatives = QStringList{"cat"};
    QCOMPARE(SpeechEnd::expectedSeconds(choice), SpeechEnd::expectedSeconds(cat));
    QVERIFY(SpeechEnd::expectedSeconds(score) > SpeechEnd::expectedSeconds(cat));
}

QTEST_GUILESS_MAIN(TestSpeechEnd)
#include "tst_speechend.moc"
