// The engine with the acoustic model, fed through its five calls with espeak-ng speech.
#include "enginerun.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QtEndian>
#include <QtTest>

namespace {
const QStringList kSentences = {
    "the cat is sleeping on the warm mat",
    "my brother plays football every saturday afternoon",
    "we are going to the zoo tomorrow morning",
    "she likes to read books in the library",
    "can you help me carry these heavy bags",
    "the children are singing a song in class",
};
struct Voice {
    const char *name;
    int speed;
};
const Voice kVoices[] = {{"en-us", 175}, {"en", 140}, {"en+f3", 175}};
} // namespace

class TestSpeechScoring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sentenceScoresOnlyAgainstItself_data();
    void sentenceScoresOnlyAgainstItself();
    void silenceAndNoiseNeverPass_data();
    void silenceAndNoiseNeverPass();
    void replacedWordStandsOut_data();
    void replacedWordStandsOut();
    void recognitionChoosesTheSpokenAlternative();
    void sameAudioSameResult();
    void pauseBeforeSpeaking_data();
    void pauseBeforeSpeaking();
    void replacedWordIsRedOthersKept_data();
    void replacedWordIsRedOthersKept();
    void recognitionNamesTheSpokenOneInAnyOrder_data();
    void recognitionNamesTheSpokenOneInAnyOrder();
    void recognitionOfNoneIsNotConfident_data();
    void recognitionOfNoneIsNotConfident();
    void wordWithOneSyllableChangedFails_data();
    void wordWithOneSyllableChangedFails();
    void wordsOutsideTheDictionary_data();
    void wordsOutsideTheDictionary();
    void enginesSideBySide();

private:
    // Scores pcm against ref in mode 0 and returns "overall", or -1 when it is missing, which
    // fails every range check; the full result is copied to result when one is given.
    int overall(const QString &ref, const QByteArray &pcm, QJsonObject *result = nullptr);

    // Both are created in initTestCase and freed in cleanupTestCase; they stay null when setup is
    // skipped, which the null check in cleanupTestCase covers.
    aiengine *m_engine = nullptr;
    AudioMaker *m_audio = nullptr;
    QHash<QString, QByteArray> m_speech;   // "sentence#/voice#"
};

void TestSpeechScoring::initTestCase()
{
    // A QSKIP in initTestCase skips every test in the class, so none of them run without the model
    // files or the audio tools.
    if (!QFileInfo::exists("/usr/share/pocketsphinx/model/en-us/en-us/mdef"))
        QSKIP("pocketsphinx-en-us is not installed");
    if (!AudioMaker::available())
        QSKIP("espeak-ng and sox are needed to make test speech");
    m_audio = new AudioMaker;
    for (int s = 0; s < kSentences.size(); ++s) {
        for (int v = 0; v < 3; ++v) {
            const QByteArray pcm = m_audio->speech(kSentences[s], kVoices[v].name, kVoices[v].speed);
            // More than 16000 bytes means more than half a second at 32000 bytes per second,
            // enough to rule out an empty or failed synthesis.
            QVERIFY(pcm.size() > 16000);
            // The recordings are made once here and looked up by key in the tests, for example
            // "1/2" for kSentences[1] in voice index 2.
            m_speech.insert(QString("%1/%2").arg(s).arg(v), pcm);
        }
    }
    m_engine = aiengine_new(engineConfig());
    QVERIFY(m_engine);
}

void TestSpeechScoring::cleanupTestCase()
{
    if (m_engine)
        aiengine_delete(m_engine);
    delete m_audio;
}

int TestSpeechScoring::overall(const QString &ref, const QByteArray &pcm, QJsonObject *result)
{
    const QJsonObject r = resultOf(evaluateOnce(m_engine, startParam(ref, 0), pcm));
    if (result)
        *result = r;
    return r.value("overall").toInt(-1);
}

void TestSpeechScoring::sentenceScoresOnlyAgainstItself_data()
{
    QTest::addColumn<int>("sentence");
    QTest::addColumn<int>("voice");
    for (int s = 0; s < kSentences.size(); ++s)
        for (int v = 0; v < 3; ++v)
            QTest::addRow("sentence %d, %s at %d", s + 1, kVoices[v].name, kVoices[v].speed) << s << v;
}

// Every one of the 18 recordings (6 sentences times 3 voices) must score at least 70 against its
// own text and between 0 and 30 against each of the other five sentences, so a correct reading and
// a wrong text stay at least 40 points apart.
void TestSpeechScoring::sentenceScoresOnlyAgainstItself()
{
    QFETCH(int, sentence);
    QFETCH(int, voice);
    const QByteArray pcm = m_speech.value(QString("%1/%2").arg(sentence).arg(voice));
    QJsonObject result;
    const int own = overall(kSentences[sentence], pcm, &result);
    QVERIFY2(own >= 70, qPrintable(QString("own sentence scored %1").arg(own)));
    // The engine gives one entry in details for each space-separated word of the reference; for
    // sentence 0, "the cat is sleeping on the warm mat", that is 8 entries.
    QCOMPARE(result.value("details").toArray().size(), kSentences[sentence].split(' ').size());
    for (int other = 0; other < kSentences.size(); ++other) {
        if (other == sentence)
            continue;
        const int score = overall(kSentences[other], pcm);
        QVERIFY2(score >= 0 && score <= 30,
                 qPrintable(QString("against \"%1\" scored %2").arg(kSentences[other]).arg(score)));
    }
}

void TestSpeechScoring::silenceAndNoiseNeverPass_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("digital silence") << "silence";
    QTest::newRow("quiet hiss") << "hiss";
    QTest::newRow("white noise") << "noise";
    QTest::newRow("hum") << "hum";
}

// The four signals hold no words at all, so against either reference the score must stay in 0 to
// 10.
void TestSpeechScoring::silenceAndNoiseNeverPass()
{
    QFETCH(QString, what);
    QByteArray pcm;
    // The 3 * 32000 zero bytes make three seconds at the rate the other tests also use, 32000
    // bytes per second (16-bit samples), which matches the 3.0 seconds given to the synth calls
    // below.
    if (what == "silence")
        pcm = QByteArray(3 * 32000, '\0');
    else if (what == "hiss")
        pcm = m_audio->synth(3.0, {"whitenoise", "vol", "0.005"});
    else if (what == "noise")
        pcm = m_audio->synth(3.0, {"whitenoise", "vol", "0.3"});
    else
        pcm = m_audio->synth(3.0, {"sine", "100", "vol", "0.3"});
    // Both a long sentence and a single word are tried, so neither length can turn noise into a
    // pass.
    for (const QString &ref : {kSentences[0], QString("hello")}) {
        const int score = overall(ref, pcm);
        QVERIFY2(score >= 0 && score <= 10, qPrintable(QString("%1 scored %2").arg(ref).arg(score)));
    }
}

void TestSpeechScoring::replacedWordStandsOut_data()
{
    QTest::addColumn<int>("voice");
    for (int v = 0; v < 3; ++v)
        QTest::addRow("%s at %d", kVoices[v].name, kVoices[v].speed) << v;
}

void TestSpeechScoring::replacedWordStandsOut()
{
    QFETCH(int, voice);
    // The speech says "dog" where the reference has "cat", so only details[1] differs from what
    // was said.
    const QByteArray pcm = m_audio->speech("the dog is sleeping", kVoices[voice].name, kVoices[voice].speed);
    QJsonObject result;
    overall("the cat is sleeping", pcm, &result);
    const QJsonArray details = result.value("details").toArray();
    QCOMPARE(details.size(), 4);
    int good = 0;
    for (int i = 0; i < 4; ++i) {
        const int score = details[i].toObject().value("score").toInt(-1);
        if (i == 1)
            QVERIFY2(score < 40, qPrintable(QString("replaced word scored %1").arg(score)));
        else if (score >= 70)
            ++good;
    }
    // The check needs good * 4 >= 9: with good = 2 it is 8 and fails, with good = 3 it is 12 and
    // passes, so all three unchanged words must score 70 or more.
    QVERIFY2(good * 4 >= 3 * 3, qPrintable(QJsonDocument(details).toJson(QJsonDocument::Compact)));
}

// Mode 1 with '|'-joined words asks the engine which one was said; "rec" names the choice and
// "conf" is its confidence.
void TestSpeechScoring::recognitionChoosesTheSpokenAlternative()
{
    const QList<QStringList> sets = {
        {"cat", "dog", "fish"},       {"apple", "banana", "orange"}, {"red", "green", "blue"},
        {"book", "pencil", "ruler"},  {"chair", "table", "window"},  {"milk", "bread", "water"},
        {"horse", "rabbit", "monkey"}, {"happy", "angry", "tired"},   {"school", "garden", "kitchen"},
        {"sun", "moon", "star"}};
    int right = 0;
    QStringList misses;
    for (int i = 0; i < sets.size(); ++i) {
        // i % 3 moves the spoken word through the first, second and third place and rotates the
        // voice with it: set 0 says "cat" in en-us, set 1 says "banana" in en, set 2 says "blue"
        // in en+f3.
        const QString said = sets[i].at(i % 3);
        const Voice &v = kVoices[i % 3];
        const QByteArray pcm = m_audio->speech(said, v.name, v.speed);
        const QJsonObject r = resultOf(evaluateOnce(m_engine, startParam(sets[i].join('|'), 1), pcm));
        const int conf = r.value("conf").toInt(-1);
        // Confidence must stay in 0 to 100 even on a miss, so it is checked before the hit is
        // counted.
        QVERIFY(conf >= 0 && conf <= 100);
        if (r.value("rec").toString() == said && conf >= 60)
            ++right;
        else
            misses << QString("%1 heard as \"%2\" (%3)").arg(said, r.value("rec").toString()).arg(conf);
    }
    // At most one of the ten sets may miss, and the failure message lists each miss with what was
    // heard and its confidence.
    QVERIFY2(right >= 9, qPrintable(misses.join("; ")));

    // None of them said: low confidence.
    const QByteArray other = m_audio->speech("elephant");
    const QJsonObject r = resultOf(evaluateOnce(m_engine, startParam("cat|dog|fish", 1), other));
    // The fallback of 100 makes a missing "conf" fail the check rather than pass it.
    QVERIFY2(r.value("conf").toInt(100) < 60, qPrintable(QString::number(r.value("conf").toInt())));
}

void TestSpeechScoring::sameAudioSameResult()
{
    // Key "1/2" is kSentences[1] in voice index 2, en+f3 at 175.
    const QByteArray pcm = m_speech.value("1/2");
    const QJsonObject first = resultOf(evaluateOnce(m_engine, startParam(kSentences[1], 0), pcm));
    // Whatever came before must not leave state behind: another reading, loud noise, a long
    // quiet recording.
    evaluateOnce(m_engine, startParam(kSentences[3], 0), m_speech.value("3/0"));
    // The whole result objects are compared, so any field that changes after the run in between
    // fails the test.
    QCOMPARE(resultOf(evaluateOnce(m_engine, startParam(kSentences[1], 0), pcm)), first);
    evaluateOnce(m_engine, startParam(kSentences[1], 0), m_audio->synth(3.0, {"whitenoise", "vol", "0.5"}));
    QCOMPARE(resultOf(evaluateOnce(m_engine, startParam(kSentences[1], 0), pcm)), first);
    evaluateOnce(m_engine, startParam(kSentences[1], 0), m_audio->synth(6.0, {"pinknoise", "vol", "0.002"}));
    QCOMPARE(resultOf(evaluateOnce(m_engine, startParam(kSentences[1], 0), pcm)), first);
}

// Voices the calibration never heard.
static void addUnseenVoices()
{
    QTest::addColumn<QString>("voice");
    QTest::newRow("scottish") << "en-gb-scotland";
    QTest::newRow("caribbean") << "en-029";
    QTest::newRow("new york") << "en-us-nyc";
}

void TestSpeechScoring::pauseBeforeSpeaking_data()
{
    addUnseenVoices();
}

void TestSpeechScoring::pauseBeforeSpeaking()
{
    QFETCH(QString, voice);
    const QString text = "what is the weather like today";
    const QByteArray speech = m_audio->speech(text, voice, 160);
    const int direct = overall(text, speech);
    QVERIFY2(direct >= 60, qPrintable(QString::number(direct)));
    // A second of a quiet room before the pupil speaks, and the room under the speech too.
    const QByteArray room = m_audio->synth(1.0 + speech.size() / 32000.0, {"pinknoise", "vol", "0.003"});
    QByteArray paused = room;
    // The step of two bytes handles one 16-bit little-endian sample at a time; i + 1 < size stops
    // before an odd last byte that would be half a sample.
    for (int i = 0; i + 1 < speech.size(); i += 2) {
        const int at = 32000 + i;
        // The two samples are added as int, so the sum can go past the 16-bit range before it is
        // clamped.
        const int v = qFromLittleEndian<qint16>(paused.constData() + at) + qFromLittleEndian<qint16>(speech.constData() + i);
        // Clamping stops wraparound: 30000 + 5000 = 35000 is stored as 32767 instead of a negative
        // value.
        qToLittleEndian<qint16>(qint16(qBound(-32768, v, 32767)), paused.data() + at);
    }
    QJsonObject result;
    const int later = overall(text, paused, &result);
    // The score after the pause may differ from the direct score by at most 5 points.
    QVERIFY2(qAbs(later - direct) <= 5, qPrintable(QString("%1 at once, %2 after a pause: %3")
                                                     .arg(direct).arg(later)
                                                     .arg(QString(QJsonDocument(result).toJson(QJsonDocument::Compact)))));
}

void TestSpeechScoring::replacedWordIsRedOthersKept_data()
{
    addUnseenVoices();
}

void TestSpeechScoring::replacedWordIsRedOthersKept()
{
    QFETCH(QString, voice);
    const QByteArray pcm = m_audio->speech("My sister has two dogs.", voice, 160);
    QJsonObject result;
    overall("My sister has two cats.", pcm, &result);
    const QJsonArray details = result.value("details").toArray();
    QCOMPARE(details.size(), 5);
    const QString all = QJsonDocument(details).toJson(QJsonDocument::Compact);
    // A known miss: the wrong word's sound is laid over "two" instead.
    QEXPECT_FAIL("scottish", "\"cats\" passes, \"two\" turns red", Abort);
    // details[4] is "cats.", said as "dogs"; the fallback of 100 makes a missing score fail, just
    // as the fallback of 0 does for the kept words below.
    QVERIFY2(details[4].toObject().value("score").toInt(100) < 60, qPrintable(all));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(details[i].toObject().value("score").toInt(0) >= 60, qPrintable(all));
}

void TestSpeechScoring::recognitionNamesTheSpokenOneInAnyOrder_data()
{
    addUnseenVoices();
}

void TestSpeechScoring::recognitionNamesTheSpokenOneInAnyOrder()
{
    QFETCH(QString, voice);
    const QByteArray pcm = m_audio->speech("hat", voice, 160);
    // Known misses: the breathy onset of these voices' "hat" is weak against a closure.
    QEXPECT_FAIL("scottish", "heard as \"bat\"", Abort);
    QEXPECT_FAIL("new york", "named, but with confidence under 60", Abort);
    // The same recording is tried with "hat" in the middle, first and last place, so the answer
    // must not depend on where it sits in the list.
    for (const char *list : {"cat|hat|bat", "hat|bat|cat", "bat|cat|hat"}) {
        const QJsonObject r = resultOf(evaluateOnce(m_engine, startParam(list, 1), pcm));
        QVERIFY2(r.value("rec").toString() == "hat" && r.value("conf").toInt() >= 60,
                 qPrintable(QString("%1: \"%2\" (%3)").arg(list, r.value("rec").toString()).arg(r.value("conf").toInt())));
    }
}

void TestSpeechScoring::recognitionOfNoneIsNotConfident_data()
{
    addUnseenVoices();
}

void TestSpeechScoring::recognitionOfNoneIsNotConfident()
{
    QFETCH(QString, voice);
    const QByteArray pcm = m_audio->speech("fourteen", voice, 160);
    // "fourteen" is in none of the three choices, so the engine may name any of them, but with
    // confidence under 60.
    const QJsonObject r = resultOf(evaluateOnce(m_engine, startParam("thirteen|thirty|three", 1), pcm));
    QVERIFY2(r.value("conf").toInt(100) < 60,
             qPrintable(QString("\"%1\" (%2)").arg(r.value("rec").toString()).arg(r.value("conf").toInt())));
}

void TestSpeechScoring::wordWithOneSyllableChangedFails_data()
{
    addUnseenVoices();
}

void TestSpeechScoring::wordWithOneSyllableChangedFails()
{
    QFETCH(QString, voice);
    // Long words whose other syllables match: the mean over the word's frames stays good.
    const QList<QPair<QString, QString>> pairs = {{"butterfly", "butterscotch"}, {"tomato", "potato"}};
    // word is the reference and said is what is actually spoken; the word read correctly must
    // reach 60 and the changed one must stay under 60.
    for (const auto &[word, said] : pairs) {
        const int right = overall(word, m_audio->speech(word, voice, 160));
        const int changed = overall(word, m_audio->speech(said, voice, 160));
        QVERIFY2(right >= 60 && changed < 60,
                 qPrintable(QString("%1 scored %2, %3 scored %4").arg(word).arg(right).arg(said).arg(changed)));
    }
}

void TestSpeechScoring::wordsOutsideTheDictionary_data()
{
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("reference");
    QTest::newRow("british school words") << "I like maths and my pyjamas"
                                          << "I like maths and my pyjamas";
    QTest::newRow("aeroplane and colour") << "the aeroplane is a nice colour"
                                          << "The aeroplane is a nice colour!";
    // The speech says "twenty one" but the reference holds "21", so the space-split count at the
    // end expects 7 entries, one for each digit group.
    QTest::newRow("digits") << "I have three cats and twenty one fish" << "I have 3 cats and 21 fish.";
    QTest::newRow("made-up name") << "my friend Zorblax is here" << "My friend Zorblax is here.";
}

void TestSpeechScoring::wordsOutsideTheDictionary()
{
    QFETCH(QString, said);
    QFETCH(QString, reference);
    const QByteArray pcm = m_audio->speech(said, "en");
    QJsonObject result;
    const int score = overall(reference, pcm, &result);
    QVERIFY2(score >= 60, qPrintable(QJsonDocument(result).toJson(QJsonDocument::Compact)));
    // The reference is split as written, with capitals and punctuation kept on the words, so "The
    // aeroplane is a nice colour!" must give 6 entries.
    QCOMPARE(result.value("details").toArray().size(), reference.split(' ').size());
}

void TestSpeechScoring::enginesSideBySide()
{
    const auto openFiles = [] {
        // Counts this process's open descriptors on Linux; the directory listing's own descriptor
        // is counted the same way both times, so the two counts can be compared.
        return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    const QByteArray pcm = m_speech.value("2/0");
    const QJsonObject alone = resultOf(evaluateOnce(m_engine, startParam(kSentences[2], 0), pcm));
    QVERIFY(!alone.isEmpty());
    // The count is taken after the single-engine run and before the threads, so it measures only
    // what the two extra engines open and close.
    const int filesBefore = openFiles();
    // Each thread writes only its own list, and both are read only after both joins.
    QList<QJsonObject> results[2];
    const auto run = [&](QList<QJsonObject> *out) {
        aiengine *engine = aiengine_new(engineConfig());
        // If aiengine_new returns null the loop does not run, the list stays empty, and the size
        // check of 3 fails.
        for (int i = 0; engine && i < 3; ++i)
            *out << resultOf(evaluateOnce(engine, startParam(kSentences[2], 0), pcm));
        aiengine_delete(engine);
    };
    // Two engines run at the same time on the same audio, and every result must equal the
    // single-engine one, so one engine's scoring must not change the other's.
    std::thread a(run, &results[0]), b(run, &results[1]);
    a.join();
    b.join();
    for (const QList<QJsonObject> &list : results) {
        QCOMPARE(list.size(), 3);
        for (const QJsonObject &r : list)
            QCOMPARE(r, alone);
    }
    // The service may create its engine again after a failure; each try must give back what it took.
    QCOMPARE(openFiles(), filesBefore);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestSpeechScoring)
#include "tst_speechscoring.moc"
