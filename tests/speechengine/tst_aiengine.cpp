/*
 * Drives the engine's C calls end to end on speech and noise made at test time. Each test builds a
 * parameter with startParam, starts an evaluation, feeds 16 kHz mono 16-bit pcm, stops, and waits
 * on an EngineMessages condition variable for the callback's result. One engine, made in
 * initTestCase, serves every test except deleteWaitsForPendingResult, which makes its own.
 * Messages are told apart by size as collectMessage does, and checks read the result's JSON fields
 * tokenId, refText, errId, overall, conf, rec and details.
 */
#include "enginerun.h"

#include <QJsonArray>
#include <QtTest>

class TestAiEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void messagesAreToldApartBySize();
    void resultNamesEveryReferenceWord();
    void scoresFollowTheAudio_data();
    void scoresFollowTheAudio();
    void sameAudioSameResult();
    void recognitionPicksAnAlternative();
    void refusedCalls();
    void errorResults_data();
    void errorResults();
    void unescapedReferenceText_data();
    void unescapedReferenceText();
    void newStartDropsUnstoppedRequest();
    void deleteWaitsForPendingResult();
    void endsByItselfWhenTheSpeakerFallsSilent();
    void whatEndsAnEvaluation_data();
    void whatEndsAnEvaluation();

private:
    // Made once from engineConfig and shared by the tests, so each evaluation starts on whatever
    // state the previous test left.
    aiengine *m_engine = nullptr;
    AudioMaker *m_audio = nullptr;
    QByteArray m_apples;
};

void TestAiEngine::initTestCase()
{
    // Skipping here skips the whole test case; m_engine then stays null, so cleanupTestCase
    // deletes nothing.
    if (!AudioMaker::available())
        QSKIP("espeak-ng and sox are needed to make test speech");
    m_audio = new AudioMaker;
    m_apples = m_audio->speech("I like apples");
    // 16000 bytes are half a second at 32000 bytes per second, so an empty or truncated espeak-ng
    // output fails here.
    QVERIFY(m_apples.size() > 16000);
    m_engine = aiengine_new(engineConfig());
    QVERIFY(m_engine);
}

void TestAiEngine::cleanupTestCase()
{
    // Null when the case was skipped or when aiengine_new failed.
    if (m_engine)
        QCOMPARE(aiengine_delete(m_engine), 0);
    delete m_audio;
}

void TestAiEngine::messagesAreToldApartBySize()
{
    EngineMessages m;
    // Half a second of zeros before the speech, so the first level must be 0 (checked below).
    QByteArray audio = QByteArray(16000, '\0') + m_apples;
    const QByteArray result = evaluateOnce(m_engine, startParam("I like apples", 0), audio, &m);
    QVERIFY(!result.isEmpty());
    std::lock_guard<std::mutex> lock(m.mutex);
    // Exactly one result per evaluation, and it must be longer than 100 bytes, since size is what
    // separates it from levels.
    QCOMPARE(m.results.size(), 1);
    QVERIFY(m.results.first().size() > 100);
    // The result arrives on a thread other than the test's, so the waits below are needed.
    QVERIFY(m.resultThreads.first() != std::this_thread::get_id());
    // One level per 100 ms piece fed.
    QCOMPARE(m.levels.size(), (audio.size() + 3199) / 3200);
    // The level count rounds up: a last piece shorter than 3200 bytes still makes a level, e.g.
    // 3201 bytes fed as 3200 + 1 give 2 levels. The loudest level must pass 50 while the first,
    // from the silence, is 0.
    double loudest = 0;
    for (const QByteArray &l : m.levels) {
        QVERIFY(l.size() <= 100);
        const QJsonValue v = QJsonDocument::fromJson(l).object().value("sound_intensity");
        QVERIFY2(v.isDouble(), l.constData());
        loudest = qMax(loudest, v.toDouble());
    }
    QCOMPARE(QJsonDocument::fromJson(m.levels.first()).object().value("sound_intensity").toDouble(), 0.0);
    QVERIFY(loudest > 50);
    // collectMessage reads the byte at message[size], so every level and result must be followed
    // by a NUL.
    for (bool z : m.zeroTerminated)
        QVERIFY(z);
}

void TestAiEngine::resultNamesEveryReferenceWord()
{
    EngineMessages m;
    char id[64] = {0};
    // Leading spaces, punctuation, a digit and a lone hyphen; the echoed refText drops the leading
    // spaces but keeps the inner double space.
    QCOMPARE(aiengine_start(m_engine, startParam("  Hello, Tom!  It's 3 o'clock - ok?", 0).constData(), id,
                            collectMessage, &m), 0);
    // start writes a 32-character token into id; the result must echo it as tokenId.
    QCOMPARE(int(strlen(id)), 32);
    QCOMPARE(aiengine_feed(m_engine, m_apples.constData(), m_apples.size()), 0);
    QCOMPARE(aiengine_stop(m_engine), 0);
    std::unique_lock<std::mutex> lock(m.mutex);
    QVERIFY(m.cv.wait_for(lock, std::chrono::seconds(30), [&] { return !m.results.isEmpty(); }));
    const QJsonObject doc = QJsonDocument::fromJson(m.results.first()).object();
    QCOMPARE(doc.value("tokenId").toString(), QString(id));
    QCOMPARE(doc.value("refText").toString(), QString("Hello, Tom!  It's 3 o'clock - ok?"));
    const QJsonObject r = doc.value("result").toObject();
    QVERIFY(r.value("overall").isDouble());
    QVERIFY(r.value("conf").isDouble());
    QVERIFY(r.value("rec").isString());
    const QJsonArray details = r.value("details").toArray();
    // One detail per whitespace-separated token with its punctuation kept, even for "-", which has
    // nothing to say, and "3", which is said as a word.
    const QStringList expected{"Hello,", "Tom!", "It's", "3", "o'clock", "-", "ok?"};
    QCOMPARE(details.size(), expected.size());
    for (int i = 0; i < details.size(); ++i) {
        QCOMPARE(details[i].toObject().value("char").toString(), expected[i]);
        const int score = details[i].toObject().value("score").toInt(-1);
        QVERIFY(score >= 0 && score <= 100);
    }
}

void TestAiEngine::scoresFollowTheAudio_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Silence and noise must score at most 10, the spoken sentence at least 70, and the same
    // sentence against a much longer reference at most 40.
    QTest::newRow("digital silence") << "silence" << 0 << 10;
    QTest::newRow("white noise") << "noise" << 0 << 10;
    QTest::newRow("the sentence") << "speech" << 70 << 100;
    QTest::newRow("far too short for the reference") << "short" << 0 << 40;
}

void TestAiEngine::scoresFollowTheAudio()
{
    QFETCH(QString, what);
    QFETCH(int, low);
    QFETCH(int, high);
    QByteArray audio;
    QString ref = "I like apples";
    // 3 * 32000 bytes are 3 s of digital silence.
    if (what == "silence")
        audio = QByteArray(3 * 32000, '\0');
    else if (what == "noise")
        audio = m_audio->synth(2.0, {"whitenoise", "vol", "0.3"});
    else if (what == "speech")
        audio = m_apples;
    else {
        audio = m_apples;
        ref = "I like apples and pears and bananas and oranges in the morning before school starts";
    }
    const QJsonObject r = resultOf(evaluateOnce(m_engine, startParam(ref, 0), audio));
    const int overall = r.value("overall").toInt(-1);
    QVERIFY2(overall >= low && overall <= high, qPrintable(QString::number(overall)));
}

void TestAiEngine::sameAudioSameResult()
{
    // Odd piece sizes split samples across feeds; the scores must not notice.
    const QJsonObject a = resultOf(evaluateOnce(m_engine, startParam("I like apples", 0), m_apples));
    EngineMessages m;
    char id[64] = {0};
    QCOMPARE(aiengine_start(m_engine, startParam("I like apples", 0).constData(), id, collectMessage, &m), 0);
    // 1001 bytes are 500 samples plus one byte, so every other piece ends or starts in the middle
    // of a sample.
    for (int off = 0; off < m_apples.size(); off += 1001)
        QCOMPARE(aiengine_feed(m_engine, m_apples.constData() + off, qMin(1001, m_apples.size() - off)), 0);
    QCOMPARE(aiengine_stop(m_engine), 0);
    std::unique_lock<std::mutex> lock(m.mutex);
    QVERIFY(m.cv.wait_for(lock, std::chrono::seconds(30), [&] { return !m.results.isEmpty(); }));
    QCOMPARE(resultOf(m.results.first()), a);
    lock.unlock();
    // A later evaluation of the same audio must match too, so nothing left over from earlier
    // evaluations may change the scores.
    QCOMPARE(resultOf(evaluateOnce(m_engine, startParam("I like apples", 0), m_apples)), a);
}

void TestAiEngine::recognitionPicksAnAlternative()
{
    const QByteArray audio = m_audio->speech("elephant");
    // Recognition mode: bars separate the alternatives, and the empty ones between bars are
    // ignored; rec must name one of the two.
    const QJsonObject r = resultOf(evaluateOnce(m_engine, startParam("|cat| elephant |", 1), audio));
    QVERIFY2(QStringList({"cat", "elephant"}).contains(r.value("rec").toString()),
             qPrintable(r.value("rec").toString()));
    const int conf = r.value("conf").toInt(-1);
    QVERIFY(conf >= 0 && conf <= 100);
    // One second of zeros; the default of 100 makes a missing conf fail.
    const QJsonObject quiet = resultOf(evaluateOnce(m_engine, startParam("cat|elephant", 1), QByteArray(32000, '\0')));
    QVERIFY(quiet.value("conf").toInt(100) < 60);
}

void TestAiEngine::refusedCalls()
{
    char id[64] = {0};
    short pcm[160] = {0};
    // Refused with -1: feed or stop with nothing started, a parameter that is not JSON or is null,
    // an 8 kHz sample rate, and a null engine.
    QCOMPARE(aiengine_feed(m_engine, pcm, sizeof pcm), -1);   // nothing started
    QCOMPARE(aiengine_stop(m_engine), -1);
    QCOMPARE(aiengine_start(m_engine, "not json", id, collectMessage, nullptr), -1);
    QCOMPARE(aiengine_start(m_engine, nullptr, id, collectMessage, nullptr), -1);
    // "16000" occurs only as the sampleRate in startParam, so only the rate changes.
    QByteArray eightK = startParam("hello", 0).replace("16000", "8000");
    QCOMPARE(aiengine_start(m_engine, eightK.constData(), id, collectMessage, nullptr), -1);
    QCOMPARE(aiengine_feed(nullptr, pcm, sizeof pcm), -1);
    QCOMPARE(aiengine_stop(nullptr), -1);
    QCOMPARE(aiengine_delete(nullptr), -1);
    QVERIFY(!aiengine_new(nullptr));

    EngineMessages m;
    QCOMPARE(aiengine_start(m_engine, startParam("hello", 0).constData(), id, collectMessage, &m), 0);
    // Once an evaluation has started, a negative size or null data is refused, but zero bytes are
    // accepted.
    QCOMPARE(aiengine_feed(m_engine, pcm, -2), -1);
    QCOMPARE(aiengine_feed(m_engine, nullptr, 10), -1);
    QCOMPARE(aiengine_feed(m_engine, pcm, 0), 0);
    QCOMPARE(aiengine_stop(m_engine), 0);
    // The first stop ended the evaluation, so a second one has nothing to stop.
    QCOMPARE(aiengine_stop(m_engine), -1);
    std::unique_lock<std::mutex> lock(m.mutex);
    // Even with no audio fed, the stop still produces a result.
    QVERIFY(m.cv.wait_for(lock, std::chrono::seconds(30), [&] { return !m.results.isEmpty(); }));
}

void TestAiEngine::errorResults_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bytes");
    // No audio, 200 bytes (100 samples, about 6 ms), a reference with no spoken word, and a
    // recognition reference with no alternative each yield an error result.
    QTest::newRow("no audio") << "hello" << 0 << 0;
    QTest::newRow("a few samples") << "hello" << 0 << 200;
    QTest::newRow("nothing to say") << " ?! " << 0 << 32000;
    QTest::newRow("no alternatives") << "| |" << 1 << 32000;
}

void TestAiEngine::errorResults()
{
    QFETCH(QString, ref);
    QFETCH(int, mode);
    QFETCH(int, bytes);
    const QByteArray json = evaluateOnce(m_engine, startParam(ref, mode), m_apples.left(bytes));
    // Error results are delivered like results, above the 100-byte size of levels, with errId and
    // error in place of result.
    QVERIFY(json.size() > 100);
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    QVERIFY2(o.value("errId").isDouble(), json.constData());
    QVERIFY(o.value("errId").toInt() != 0);
    QVERIFY(!o.value("error").toString().isEmpty());
    QVERIFY(!o.contains("result"));
}

void TestAiEngine::unescapedReferenceText_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backslash") << QByteArray("a b\\") << QString("a b\\");
    // A lone byte that is not valid UTF-8 is read as Latin-1, while valid UTF-8 is kept as UTF-8.
    QTest::newRow("latin-1 byte") << QByteArray("caf\xe9 time") << QString::fromUtf8("caf\xc3\xa9 time");
    QTest::newRow("tab") << QByteArray("one\ttwo") << QString("one\ttwo");
    QTest::newRow("utf-8") << QByteArray("na\xc3\xafve idea") << QString::fromUtf8("na\xc3\xafve idea");
    // Well-formed JSON wins over the raw reading.
    QTest::newRow("valid escapes") << QByteArray("a\\u0041 b") << QString("aA b");
    QTest::newRow("escaped quotes") << QByteArray("say \\\"hi\\\"") << QString("say \"hi\"");
    QTest::newRow("escaped backslash") << QByteArray("a\\\\b c") << QString("a\\b c");
}

void TestAiEngine::unescapedReferenceText()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    // The raw bytes are spliced into the finished parameter, because startParam's toLatin1 would
    // alter UTF-8 input and could not insert backslashes or control bytes unchanged.
    QByteArray param = startParam("@REF@", 0);
    param.replace("@REF@", raw);
    EngineMessages m;
    char id[64] = {0};
    QCOMPARE(aiengine_start(m_engine, param.constData(), id, collectMessage, &m), 0);
    QCOMPARE(aiengine_feed(m_engine, m_apples.constData(), m_apples.size()), 0);
    QCOMPARE(aiengine_stop(m_engine), 0);
    std::unique_lock<std::mutex> lock(m.mutex);
    QVERIFY(m.cv.wait_for(lock, std::chrono::seconds(30), [&] { return !m.results.isEmpty(); }));
    const QJsonObject o = QJsonDocument::fromJson(m.results.first()).object();
    QCOMPARE(o.value("refText").toString(), expected);
    // Every row's reference has two words once decoded, so details has two entries.
    QCOMPARE(o.value("result").toObject().value("details").toArray().size(), 2);
}

// A start while an evaluation is fed but not stopped drops that evaluation: only the second
// token's result may arrive, even after an extra 200 ms for a late one.
void TestAiEngine::newStartDropsUnstoppedRequest()
{
    EngineMessages m;
    char id1[64] = {0}, id2[64] = {0};
    QCOMPARE(aiengine_start(m_engine, startParam("first", 0).constData(), id1, collectMessage, &m), 0);
    QCOMPARE(aiengine_feed(m_engine, m_apples.constData(), 3200), 0);
    QCOMPARE(aiengine_start(m_engine, startParam("I like apples", 0).constData(), id2, collectMessage, &m), 0);
    QVERIFY(qstrcmp(id1, id2) != 0);
    QCOMPARE(aiengine_feed(m_engine, m_apples.constData(), m_apples.size()), 0);
    QCOMPARE(aiengine_stop(m_engine), 0);
    std::unique_lock<std::mutex> lock(m.mutex);
    QVERIFY(m.cv.wait_for(lock, std::chrono::seconds(30), [&] { return !m.results.isEmpty(); }));
    lock.unlock();
    QTest::qWait(200);
    lock.lock();
    QCOMPARE(m.results.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(m.results.first()).object().value("tokenId").toString(), QString(id2));
}

// Uses its own engine, because delete must return only after the pending result has been
// delivered; the count is read without waiting.
void TestAiEngine::deleteWaitsForPendingResult()
{
    aiengine *engine = aiengine_new(engineConfig());
    QVERIFY(engine);
    EngineMessages m;
    char id[64] = {0};
    QCOMPARE(aiengine_start(engine, startParam("I like apples", 0).constData(), id, collectMessage, &m), 0);
    QCOMPARE(aiengine_feed(engine, m_apples.constData(), m_apples.size()), 0);
    QCOMPARE(aiengine_stop(engine), 0);
    QCOMPARE(aiengine_delete(engine), 0);
    std::lock_guard<std::mutex> lock(m.mutex);
    QCOMPARE(m.results.size(), 1);
}

namespace {
// Feeds `audio` in 100 ms pieces as a microphone delivers it; the seconds fed when the engine
// ended the evaluation by itself (its last level), or -1.
double feedLive(aiengine *engine, const QByteArray &audio, EngineMessages *m)
{
    // After each accepted feed, a missing level means the engine had already ended before that
    // piece. For example, 12 levels after the 13th feed give (13 - 1) * 0.1 = 1.2 s. A refused
    // feed returns -2, and running to the end returns -1.
    int feeds = 0;
    for (int off = 0; off < audio.size(); off += 3200) {
        if (aiengine_feed(engine, audio.constData() + off, qMin(3200, audio.size() - off)) != 0)
            return -2;
        ++feeds;
        std::lock_guard<std::mutex> lock(m->mutex);
        if (m->levels.size() < feeds)
            return (feeds - 1) * 0.1;
    }
    return -1;
}
} // namespace

void TestAiEngine::endsByItselfWhenTheSpeakerFallsSilent()
{
    const QByteArray quiet = m_audio->synth(4.0, {"brownnoise", "vol", "0.001"});
    const QByteArray audio = QByteArray(16000, '\0') + m_apples + quiet;
    EngineMessages m;
    char id[64] = {0};
    QCOMPARE(aiengine_start(m_engine, startParam("I like apples", 0).constData(), id, collectMessage, &m), 0);
    const double endedAt = feedLive(m_engine, audio, &m);
    // Half a second of zeros plus the sentence, at 32000 bytes per second, is where the speech
    // ends.
    const double speechEnd = (16000 + m_apples.size()) / 32000.0;
    QVERIFY2(endedAt > speechEnd - 0.3 && endedAt < speechEnd + 2.5, qPrintable(QString::number(endedAt)));
    // The result comes without a stop; nothing fed after the end made a level.
    {
        std::unique_lock<std::mutex> lock(m.mutex);
        QVERIFY(m.cv.wait_for(lock, std::chrono::seconds(30), [&] { return !m.results.isEmpty(); }));
        // Feeds after the end made no level, so the level count equals the tenths of a second fed
        // before the end; qRound absorbs the floating-point error.
        QCOMPARE(m.levels.size(), qRound(endedAt * 10));
        const QJsonObject doc = QJsonDocument::fromJson(m.results.first()).object();
        QCOMPARE(doc.value("tokenId").toString(), QString(id));
        QVERIFY(doc.value("result").toObject().value("overall").toInt() >= 70);
    }
    // The caller's stop of an evaluation that ended by itself changes nothing, once.
    QCOMPARE(aiengine_stop(m_engine), 0);
    QTest::qWait(200);
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        QCOMPARE(m.results.size(), 1);
    }
    // That stop closed the evaluation, so a second stop and any further feed are refused.
    QCOMPARE(aiengine_stop(m_engine), -1);
    QCOMPARE(aiengine_feed(m_engine, quiet.constData(), 3200), -1);
    // The next evaluation is one of its own.
    const QJsonObject next = QJsonDocument::fromJson(evaluateOnce(m_engine, startParam("I like apples", 0), audio, &m)).object();
    QVERIFY(next.value("tokenId").toString() != QString(id));
    std::lock_guard<std::mutex> lock(m.mutex);
    QCOMPARE(m.results.size(), 2);
}

void TestAiEngine::whatEndsAnEvaluation_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("ends");
    // Only speech followed by silence ends an evaluation by itself. Zeros, a quiet room, white
    // noise, and speech that is still going on when the audio runs out never do. Pauses of 0.8 s
    // between words must not end it before the last word.
    QTest::newRow("speech, then digital silence") << "speech" << true;
    QTest::newRow("digital silence only") << "zeros" << false;
    QTest::newRow("a quiet room only") << "room" << false;
    QTest::newRow("a long wait, then speech still going on") << "late" << false;
    QTest::newRow("white noise") << "noise" << false;
    QTest::newRow("words with pauses of 0.8 s") << "pauses" << true;
}

void TestAiEngine::whatEndsAnEvaluation()
{
    QFETCH(QString, what);
    QFETCH(bool, ends);
    QByteArray audio;
    double lastWord = 0;   // where the last word starts, seconds
    if (what == "speech") {
        audio = m_apples + QByteArray(5 * 32000, '\0');
        lastWord = 0;
    } else if (what == "zeros") {
        audio = QByteArray(15 * 32000, '\0');
    } else if (what == "room") {
        audio = m_audio->synth(15.0, {"brownnoise", "vol", "0.001"});
    } else if (what == "late") {
        audio = m_audio->synth(6.0, {"brownnoise", "vol", "0.001"}) + m_apples;
    } else if (what == "noise") {
        audio = m_audio->synth(6.0, {"whitenoise", "vol", "0.3"});
    } else {
        for (const QString &word : {"I", "like", "apples"}) {
            if (!audio.isEmpty())
                audio += QByteArray(int(0.8 * 32000), '\0');
            // Where the last word starts: after "I", 0.8 s, "like" and 0.8 s, in bytes divided by
            // 32000.
            lastWord = audio.size() / 32000.0;
            audio += m_audio->speech(word);
        }
        audio += QByteArray(5 * 32000, '\0');
    }
    EngineMessages m;
    char id[64] = {0};
    QCOMPARE(aiengine_start(m_engine, startParam("I like apples", 0).constData(), id, collectMessage, &m), 0);
    const double endedAt = feedLive(m_engine, audio, &m);
    // A self-ended evaluation must end at least 0.2 s after its last word starts.
    QCOMPARE(endedAt >= 0, ends);
    if (ends)
        QVERIFY2(endedAt > lastWord + 0.2, qPrintable(QString::number(endedAt)));
    // Whatever happened, the caller's stop leaves exactly one result.
    QCOMPARE(aiengine_stop(m_engine), 0);
    std::unique_lock<std::mutex> lock(m.mutex);
    QVERIFY(m.cv.wait_for(lock, std::chrono::seconds(30), [&] { return !m.results.isEmpty(); }));
    lock.unlock();
    // Extra time, so that a second result, if one came, would be counted.
    QTest::qWait(100);
    lock.lock();
    QCOMPARE(m.results.size(), 1);
}

QTEST_GUILESS_MAIN(TestAiEngine)
#include "tst_aiengine.moc"
