/*
 * Tests PlaySystemMedia, the cue player that plays numbered ranges of one cue file, on
 * FakeMediaBackend, whose clock moves only when advance is called, so every report and timeout
 * falls at a known step. init builds a fresh player, gives the cue file a 250200 ms length and
 * spies on signal_playSystemFinish; cleanup drops both and reopens the stop-media gate. The tests
 * read the fake's list of seeks to learn which variant range a cue chose, and to see the jump to
 * 250200 that silences a cue.
 */
#include "fakemediabackend.h"
#include "playsystemmedia.h"
#include "runstate.h"

#include <QSignalSpy>
#include <QTime>
#include <QtTest>

#include <memory>

// The cue player on a fake player with a manual clock.
class TestPlaySystemMedia : public QObject
{
    Q_OBJECT
private slots:
    // Installed before any PlaySystemMedia exists; init confirms through qobject_cast that the
    // player it got is the fake.
    void initTestCase() { FakeMediaBackend::install(); }
    void cleanupTestCase() { FakeMediaBackend::uninstall(); }
    void init();
    void cleanup();

    void tableLoads();
    void cueSoundsOneVariantAndReportsItsEnd();
    void silentCuesSoundWithoutAnEnd_data();
    void silentCuesSoundWithoutAnEnd();
    void numbersOutsideTheTable_data();
    void numbersOutsideTheTable();
    void sameSecondSameVariant();
    void closedGate();
    void missingFileIsReportedOnce_data();
    void missingFileIsReportedOnce();
    void cuePastTheFileEndIsReportedOnce_data();
    void cuePastTheFileEndIsReportedOnce();
    void newerRequestReplacesThePlayingCue();
    void skipToMediaEndEndsSilently();

private:
    // Start of the variant the player sought to for the latest cue.
    qint64 lastSeek() const { return m_fake->seeks().isEmpty() ? -1 : m_fake->seeks().last(); }
    static int startOf(const QString &range);

    std::unique_ptr<PlaySystemMedia> m_cues;
    FakeMediaBackend *m_fake = nullptr;
    // Recreated in each init, so counts start at zero in every test.
    std::unique_ptr<QSignalSpy> m_finished;
};

// Turns a range's start, fields minutes:seconds with optional milliseconds, into ms: "00:09:155"
// gives 9155 and "00:11" gives 11000. Passing the text after the dash gives the end instead.
int TestPlaySystemMedia::startOf(const QString &range)
{
    const QStringList p = range.section('-', 0, 0).split(':');
    return p[0].toInt() * 60000 + p[1].toInt() * 1000 + (p.size() > 2 ? p[2].toInt() : 0);
}

void TestPlaySystemMedia::init()
{
    RunState::setStopMediaFlag(false);
    m_cues = std::make_unique<PlaySystemMedia>();
    m_fake = qobject_cast<FakeMediaBackend *>(m_cues->backend());
    QVERIFY(m_fake);
    // The cue player is expected to ask for 100 ms reports; the end windows below depend on that
    // step.
    QCOMPARE(m_fake->notifyInterval(), 100);
    // With the file 250200 ms long, a seek to 250200 is how the tests see a cue sent to the file
    // end.
    m_fake->setFileDuration(m_cues->cueFile(), 250200);
    m_finished = std::make_unique<QSignalSpy>(m_cues.get(), &PlaySystemMedia::signal_playSystemFinish);
}

void TestPlaySystemMedia::cleanup()
{
    // The spy goes before the object it watches.
    m_finished.reset();
    m_cues.reset();
    RunState::setStopMediaFlag(false);
}

void TestPlaySystemMedia::tableLoads()
{
    // The table covers numbers 1 to 31, so 0 and 32 give empty lists; 22 shares its ranges with
    // 19, and 31 lists the same range twice.
    QCOMPARE(m_cues->cueCount(), 31);
    QCOMPARE(m_cues->cueRanges(1), (QStringList{"00:09:155-00:11:895", "00:11:895-00:15:181"}));
    QCOMPARE(m_cues->cueRanges(3), (QStringList{"00:11-00:14", "00:14-00:17"}));
    QCOMPARE(m_cues->cueRanges(13).size(), 4);
    QCOMPARE(m_cues->cueRanges(18).size(), 6);
    QCOMPARE(m_cues->cueRanges(22), m_cues->cueRanges(19));
    QCOMPARE(m_cues->cueRanges(31), (QStringList{"03:58:000-04:00:500", "03:58:000-04:00:500"}));
    QVERIFY(m_cues->cueRanges(0).isEmpty());
    QVERIFY(m_cues->cueRanges(32).isEmpty());
    QVERIFY(m_cues->cueFile().endsWith("/system.mp3"));
}

void TestPlaySystemMedia::cueSoundsOneVariantAndReportsItsEnd()
{
    QSignalSpy starts(m_cues.get(), &PlaySystemMedia::signal_playSystemStart);
    QList<int> variantStarts;
    for (const QString &r : m_cues->cueRanges(18))
        variantStarts.append(startOf(r));

    m_cues->playSystenMidea(18, "yes");
    // Muted right after the request; by 101 ms, past the first 100 ms report, the start has been
    // signalled and sound is on.
    QVERIFY(m_fake->isMuted());
    m_fake->advance(101);
    QCOMPARE(starts.count(), 1);
    QVERIFY(!m_fake->isMuted());
    const int start = int(lastSeek());
    // The seek target must be one of the six variant starts; its index picks the range whose end
    // the cue should reach.
    const int variant = variantStarts.indexOf(start);
    QVERIFY2(variant >= 0, qPrintable(QString::number(start)));
    const QString range = m_cues->cueRanges(18).at(variant);
    const int end = startOf(range.section('-', 1));

    QSignalSpy reports(m_fake, &MediaBackend::positionChanged);
    // Steps 1 ms at a time, for at most 5 s, so the finish is caught at the very report that
    // produced it.
    for (int i = 0; i < 5000 && m_finished->isEmpty(); ++i)
        m_fake->advance(1);
    QCOMPARE(m_finished->count(), 1);
    const qint64 at = reports.last().at(0).toLongLong();
    QCOMPARE(m_finished->at(0).at(0).toString(), QString("yes"));
    // Sounds to about 10 ms before its end, found at 100 ms reports.
    QVERIFY2(at >= end - 10 && at <= end + 100, qPrintable(QString::number(at)));
    // Then the player leaves the range for the file end.
    QCOMPARE(lastSeek(), qint64(250200));

    // Ten more seconds bring no second finish.
    m_fake->advance(10000);
    QCOMPARE(m_finished->count(), 1);
}

void TestPlaySystemMedia::silentCuesSoundWithoutAnEnd_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("hint");
    QTest::newRow("cue 8") << 8 << "next";
    QTest::newRow("cue 30") << 30 << "next";
    QTest::newRow("hint") << 5 << "hint";
}

// These cue numbers and the hint "hint" still seek to a variant start and are sent to the file end
// within 12 s, yet never emit a finish.
void TestPlaySystemMedia::silentCuesSoundWithoutAnEnd()
{
    QFETCH(int, num);
    QFETCH(QString, hint);
    m_cues->playSystenMidea(num, hint);
    m_fake->advance(101);
    QList<qint64> starts;
    for (const QString &r : m_cues->cueRanges(num))
        starts.append(startOf(r));
    QVERIFY(starts.contains(lastSeek()));
    m_fake->advance(12000);
    QCOMPARE(lastSeek(), qint64(250200));
    QCOMPARE(m_finished->count(), 0);
}

void TestPlaySystemMedia::numbersOutsideTheTable_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("reported");
    QTest::newRow("32") << 32 << "again" << true;
    QTest::newRow("0") << 0 << "again" << true;
    QTest::newRow("negative") << -4 << "again" << true;
    QTest::newRow("32 with hint") << 32 << "hint" << false;
    QTest::newRow("0 with hint") << 0 << "hint" << false;
}

void TestPlaySystemMedia::numbersOutsideTheTable()
{
    QFETCH(int, num);
    QFETCH(QString, hint);
    QFETCH(bool, reported);
    // An unknown number loads nothing; with a plain hint the finish arrives inside this call,
    // before any clock step, while "hint" gets none.
    m_cues->playSystenMidea(num, hint);
    QCOMPARE(m_finished->count(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(m_finished->at(0).at(0).toString(), hint);
    m_fake->advance(10000);
    QCOMPARE(m_finished->count(), reported ? 1 : 0);
    QCOMPARE(m_fake->loadCount(), 0);
}

void TestPlaySystemMedia::sameSecondSameVariant()
{
    // Retries when the two requests straddle a second boundary.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The variant is expected to follow the current second, so two requests inside one second
        // must choose the same range; a second boundary between them spoils the check.
        const int second = QTime::currentTime().second();
        m_cues->playSystenMidea(13, "a");
        m_fake->advance(101);
        const qint64 first = lastSeek();
        m_cues->playSystenMidea(13, "b");
        m_fake->advance(101);
        if (QTime::currentTime().second() != second)
            continue;
        QCOMPARE(lastSeek(), first);
        return;
    }
    QFAIL("the clock kept crossing seconds");
}

void TestPlaySystemMedia::closedGate()
{
    RunState::setStopMediaFlag(true);
    m_cues->playSystenMidea(18, "yes");
    // 40 is outside the table; with the gate closed even its immediate report is held back, and
    // nothing is loaded.
    m_cues->playSystenMidea(40, "again");
    m_fake->advance(10000);
    QCOMPARE(m_fake->loadCount(), 0);
    QCOMPARE(m_finished->count(), 0);

    // A sounding cue jumps to the file end at the next report, silently; its guard stays quiet.
    RunState::setStopMediaFlag(false);
    m_cues->playSystenMidea(10, "listen");
    m_fake->advance(300);
    // Closing the gate mid-cue sends the player to the file end at the next report, within 100 ms.
    RunState::setStopMediaFlag(true);
    m_fake->advance(100);
    QCOMPARE(lastSeek(), qint64(250200));
    m_fake->advance(10000);
    QCOMPARE(m_finished->count(), 0);
}

void TestPlaySystemMedia::missingFileIsReportedOnce_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("reports");
    QTest::newRow("plain cue") << 18 << "yes" << 1;
    QTest::newRow("hint") << 18 << "hint" << 0;
    QTest::newRow("cue 8") << 8 << "next" << 0;
}

void TestPlaySystemMedia::missingFileIsReportedOnce()
{
    QFETCH(int, num);
    QFETCH(QString, hint);
    QFETCH(int, reports);
    // A duration of -1 for the cue file and for any other file stands for a file that cannot be
    // loaded.
    m_fake->setFileDuration(m_cues->cueFile(), -1);
    m_fake->setDefaultDuration(-1);
    m_cues->playSystenMidea(num, hint);
    // The failure is reported at exactly 4000 ms, not a millisecond earlier, and only for the
    // plain request; 20 s more add nothing.
    m_fake->advance(3999);
    QCOMPARE(m_finished->count(), 0);
    m_fake->advance(1);
    QCOMPARE(m_finished->count(), reports);
    m_fake->advance(20000);
    QCOMPARE(m_finished->count(), reports);
}

void TestPlaySystemMedia::cuePastTheFileEndIsReportedOnce_data()
{
    // Reuses the same rows: a plain request expects one finish, "hint" and cue 8 expect none.
    missingFileIsReportedOnce_data();
}

// A cue file shorter than the table (an older install): the caller waiting for the cue goes on.
void TestPlaySystemMedia::cuePastTheFileEndIsReportedOnce()
{
    QFETCH(int, num);
    QFETCH(QString, hint);
    QFETCH(int, reports);
    // With the file cut to 20000 ms the cue cannot reach its range; within 30 s the plain request
    // still gets its one finish, and the player is left unmuted.
    m_fake->setFileDuration(m_cues->cueFile(), 20000);
    m_cues->playSystenMidea(num, hint);
    m_fake->advance(30000);
    QCOMPARE(m_finished->count(), reports);
    if (reports)
        QCOMPARE(m_finished->at(0).at(0).toString(), hint);
    QVERIFY(!m_fake->isMuted());
}

void TestPlaySystemMedia::newerRequestReplacesThePlayingCue()
{
    m_cues->playSystenMidea(10, "first");
    m_fake->advance(500);
    // The newer request cuts the first: only "second" is reported, and the shared cue file is
    // loaded just once.
    m_cues->playSystenMidea(2, "second");
    m_fake->advance(5000);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(m_finished->at(0).at(0).toString(), QString("second"));
    QCOMPARE(m_fake->loadCount(), 1);
}

void TestPlaySystemMedia::skipToMediaEndEndsSilently()
{
    m_cues->playSystenMidea(10, "listen");
    m_fake->advance(300);
    // Skipping sends the player to 250200 and suppresses the finish.
    m_cues->skipToMediaEnd();
    m_fake->advance(10000);
    QCOMPARE(m_finished->count(), 0);
    QCOMPARE(lastSeek(), qint64(250200));
}

QTEST_MAIN(TestPlaySystemMedia)
#include "tst_playsystemmedia.moc"
