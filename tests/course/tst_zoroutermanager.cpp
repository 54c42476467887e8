/*
 * Exercises the ZoRouterManager singleton through page factories that hand it recording pages, so
 * each call can be checked by what a page received. initTestCase installs the factories and points
 * the resource folder at a temporary directory. writePart drops json<id> files there, and
 * analysisPartJson reads and judges them. Tests inspect the course page's starts and numbering,
 * the stored class info, warnings and toasts. The router and its pages outlive each test function,
 * so init clears shared state and the order of functions matters.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "brokenpartfiles.h"
#include "partfilecheck.h"
#include "tempdataroot.h"
#include "zamtomainwindow.h"
#include "zoroutermanager.h"

// Stand-ins for the player pages, which live in a layer above.
class StandInCoursePage : public QWidget, public ZoCoursePageHandle
{
    Q_OBJECT
public:
    // The router takes this object itself as the page widget.
    QWidget *widget() override { return this; }
    // Records each call as strings. setCourseNum(3, 1, "tag1") appends {"3", "1", "tag1"}, the
    // form taskPartsInOrder compares.
    void setCourseNum(int total, int cur, const QString &partStr) override
    {
        courseNums.append(QStringList{QString::number(total), QString::number(cur), partStr});
    }
    // Holds one entry per part the router starts. Its size counts starts, and its last entry holds
    // the events played.
    void initMainCourseData(const QVector<kivranevents> &events) override { started.append(events); }
    void setSchoolType(int type) override { schoolType = type; }
    void setBottomStripVisible(bool visible) override { bottomStripVisible = visible; }
    void setBottomControlEnabled(bool enabled) override { bottomEnabled = enabled; }
    // Counted so that the log-out test can see each page told to leave.
    void leavePart() override { ++left; }

    QList<QStringList> courseNums;
    QList<QVector<kivranevents>> started;
    int schoolType = -1;
    // Both start true, so a call with false from the router shows up.
    bool bottomStripVisible = true;
    bool bottomEnabled = true;
    int left = 0;
signals:
    // Emitted by the tests themselves to play a page finishing or moving on.
    void signal_currentCourseFinish();
    void signal_taskPartGoOn();
};

class StandInMasteryPage : public QWidget, public ZoMasteryTestPageHandle
{
    Q_OBJECT
public:
    // alive counts the instances that exist, so a test can tell whether the router kept one
    // mastery page or built another.
    StandInMasteryPage() { ++alive; }
    ~StandInMasteryPage() override { --alive; }
    QWidget *widget() override { return this; }
    void initMTCourseData(const kivrangetClassInfo &info) override { parts.append(info); }
    void finishTest() override { ++finished; }
    void showHomePage() override { ++homeShown; }
    void leaveTest() override { ++left; }

    static int alive;
    QList<kivrangetClassInfo> parts;
    int finished = 0;
    int homeShown = 0;
    int left = 0;
signals:
    void signal_currentCourseFinish();
    void signal_MTCourseFinish();
};
int StandInMasteryPage::alive = 0;

// What this process has read through the system so far (page cache included).
static qint64 bytesReadByThisProcess()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

class tst_ZoRouterManager : public QObject
{
    Q_OBJECT
private:
    TempDataRoot m_root;
    // The folder the part files are written to and that the router reads from.
    QTemporaryDir m_lesson;
    // Set by the factories when the router builds a page. m_task stays null until a task part list
    // is given.
    StandInCoursePage *m_course = nullptr;
    StandInCoursePage *m_task = nullptr;
    // The singleton under test; state set by one test function is still there in the next.
    ZoRouterManager *router() { return ZoRouterManager::instance(); }

    // Files are named json<id> with no suffix. Truncate lets a test reuse an id with new content.
    void writePart(int id, const QByteArray &json)
    {
        QFile f(m_lesson.path() + QString("/json%1").arg(id));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    }
    // Finds toasts by class name among all live widgets. A toast that is only scheduled for
    // deletion would still count, which closeToasts prevents.
    static QStringList toastTexts()
    {
        QStringList texts;
        for (QWidget *w : QApplication::allWidgets())
            if (w->inherits("promptMessageWidget"))
                for (QLabel *l : w->findChildren<QLabel *>())
                    texts << l->text();
        return texts;
    }
    static void closeToasts()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (w->inherits("promptMessageWidget"))
                w->deleteLater();
        // Deletes the toasts now rather than at the next event-loop turn, so the following
        // toastTexts call no longer sees them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        // Each factory also keeps the page it built, so tests can reach the pages the router owns.
        ZoPageFactories f;
        f.coursePage = [this] { return m_course = new StandInCoursePage; };
        f.taskCoursePage = [this] { return m_task = new StandInCoursePage; };
        f.masteryTestPage = [] { return new StandInMasteryPage; };
        ZoRouterManager::setPageFactories(f);
        // Asking for the course page makes the router build it, which sets m_course; init
        // dereferences m_course from the first test on.
        QVERIFY(router()->coursePage());
        router()->setCourseResourceFilePath(m_lesson.path());
        // Several partFiles rows are built from the sample part.
        QVERIFY2(!brokenparts::samplePart().isEmpty(), "the sample course's tables were not found");
    }
    void init()
    {
        // A toast left by the previous test would otherwise be counted by this one.
        closeToasts();
        // An empty lesson type sends parts to the course page rather than to the mastery-test
        // page.
        router()->setLessonType(QString());
        m_course->started.clear();
        m_course->courseNums.clear();
    }

    // The rows agree with one rule: a trailing four characters (".txt", ".dat", or all of "abcd")
    // are dropped, and a shorter name stays whole. The rest follows the folder after a slash, and
    // nothing left gives the folder alone. So "lessons/L1" + "/" + "/json12" gives the double
    // slash.
    void resourcePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("part file keeps the double slash") << "/json12.txt" << "lessons/L1//json12";
        QTest::newRow("empty name gives the folder") << "" << "lessons/L1";
        QTest::newRow("four characters give the folder") << "abcd" << "lessons/L1";
        QTest::newRow("short name stays whole") << "ab" << "lessons/L1/ab";
        QTest::newRow("media suffix dropped") << "media/a1.mp3.dat" << "lessons/L1/media/a1.mp3";
    }
    void resourcePath()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // An empty name returns the folder itself. It is restored after the check so later tests
        // still read from m_lesson.
        const QString saved = router()->getResourceFilePath(QString());
        router()->setCourseResourceFilePath("lessons/L1");
        QCOMPARE(router()->getResourceFilePath(name), expected);
        router()->setCourseResourceFilePath(saved);
    }

    // Each row opens a first part and then a second one; the second decides what is checked. A
    // second part that cannot be shown leaves the first part's record, says so and logs why, and
    // the next part opens as before.
    void partFiles_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        // secondStarts says whether the course page gets a second start, and numbered whether
        // setCourseNum is called for it. partType is the stored record's part_type afterwards.
        // eventTexts holds the events played, or the kept record's events when the part is
        // refused.
        QTest::addColumn<bool>("secondStarts");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("partType");
        QTest::addColumn<QStringList>("eventTexts");
        QTest::addColumn<bool>("toast");
        QTest::addColumn<QString>("reason"); // of the log line, for a part not shown

        // A single text event "old" under part_type task; a refused second part leaves these
        // values in place.
        const QByteArray first = R"({"part_type":"task","events":[{"type":"text","text":"old"}]})";
        QTest::newRow("right single quote becomes apostrophe")
            << first << QByteArray(u8R"({"part_type":"x","events":[{"type":"text","text":"it’s"}]})")
            << true << true << "x" << QStringList{"it's"} << false << "";
        // The second part has no part_type, and the record shows "" rather than the first part's
        // "task".
        QTest::newRow("missing key is not carried over")
            << first << QByteArray(R"({"events":[{"type":"text","text":"new"}]})")
            << true << true << "" << QStringList{"new"} << false << "";
        // Without events, the texts come from dataList.
        QTest::newRow("missing events are not carried over")
            << first << QByteArray(R"({"dataList":[{"type":"text","text":"d1"}]})")
            << true << true << "" << QStringList{"d1"} << false << "";
        // events and dataList are both empty, so the first group of eventLists is played: g1a and
        // g1b, not g2.
        QTest::newRow("first eventLists group as the last fallback")
            << first
            << QByteArray(R"({"events":[],"dataList":[],"eventLists":[{"events":[{"type":"text","text":"g1a"},{"type":"text","text":"g1b"}]},{"events":[{"type":"text","text":"g2"}]}]})")
            << true << true << "" << QStringList{"g1a", "g1b"} << false << "";
        // The router plays the list the check judged: a summary starts at its first group.
        QTest::newRow("a summary whose first group is empty")
            << first
            << QByteArray(
                   R"({"part_type":"summary","events":[{"type":"text","text":"beside"}],"eventLists":[{"events":[]},{"events":[{"type":"text","text":"g2"}]}]})")
            << false << false << "task" << QStringList{"old"} << true << "eventLists\\[0\\].events is empty";
        QTest::newRow("no events anywhere")
            << first << QByteArray(R"({"events":[],"eventLists":[]})")
            << false << false << "task" << QStringList{"old"} << true << "no event to play";
        // The refused second part leaves the first part's record, whose events list is empty, so
        // no event text is compared.
        QTest::newRow("eventLists of the previous part are not carried over")
            << QByteArray(R"({"part_type":"task","eventLists":[{"events":[{"type":"text","text":"old group"}]}]})")
            << QByteArray(R"({"events":[]})")
            << false << false << "task" << QStringList{} << true << "no event to play";
        // Cut off mid-string, so the file is not parseable JSON.
        QTest::newRow("broken file starts nothing")
            << first << QByteArray(R"({"events":[{"text":"half")")
            << false << false << "task" << QStringList{"old"} << true << "not JSON";

        // A real part of the sample course, whole and as damaged packages have given it.
        const QJsonObject sample = brokenparts::samplePart();
        // The sample's own event texts, which the router is expected to play unchanged.
        QStringList sampleTexts;
        for (const QJsonValue &e : sample.value("events").toArray())
            sampleTexts << e.toObject().value("text").toString();
        QTest::newRow("sample part") << first << brokenparts::text(sample) << true << true
                                     << sample.value("part_type").toString() << sampleTexts << false << "";
        // The bound of one text: a page lays a text of this length out in a moment.
        QTest::newRow("a text at the bound") << first
                                             << brokenparts::text(brokenparts::withOptionText(1, QString(16384, 'a')))
                                             << true << true << sample.value("part_type").toString() << sampleTexts
                                             << false << "";
        QTest::newRow("a text past the bound")
            << first << brokenparts::text(brokenparts::withOptionText(1, QString(16385, 'a'))) << false << false
            << "task" << QStringList{"old"} << true << "events\\[0\\]\\.items\\[1\\]\\.text holds 16385 characters";
        // The bound of a part's whole text: the passage pages lay out every event's text in one
        // label. Forty texts each under the bound of one are refused for their sum.
        const QJsonObject passage{{"part_type", "reading"}};
        // Forty texts whose lengths add up to exactly kMaxPartTextChars.
        const QJsonObject atBound = brokenparts::withSentences(passage, "text", 40, PartFileCheck::kMaxPartTextChars);
        QStringList atBoundTexts;
        for (const QJsonValue &e : atBound.value("events").toArray())
            atBoundTexts << e.toObject().value("text").toString();
        QTest::newRow("texts at the bound of a part")
            << first << brokenparts::text(atBound) << true << true << "reading" << atBoundTexts << false << "";
        QTest::newRow("texts past the bound of a part")
            << first
            << brokenparts::text(brokenparts::withSentences(passage, "text", 40, PartFileCheck::kMaxPartTextChars + 1))
            << false << false << "task" << QStringList{"old"} << true
            << QString("its texts hold %1 characters in all, more than %2")
                   .arg(PartFileCheck::kMaxPartTextChars + 1)
                   .arg(PartFileCheck::kMaxPartTextChars);
        // 40 × 16000 = 640000 characters, each text under the 16384 bound, refused for their sum.
        // The reason gives the count that textChars reports.
        const QJsonObject forty = brokenparts::withSentences(passage, "text", 40, 40 * 16000);
        QTest::newRow("forty texts of 16,000 characters")
            << first << brokenparts::text(forty) << false << false << "task" << QStringList{"old"} << true
            << QString("its texts hold %1 characters in all").arg(brokenparts::textChars(forty));
        // What the pages need of their events is theirs to say: the router alone knows the file's form.
        for (const brokenparts::Variant &v : brokenparts::variants())
            if (!v.byPages)
                QTest::newRow(qPrintable(v.name))
                    << first << v.file << false << false << "task" << QStringList{"old"} << true << v.reason;
    }
    void partFiles()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, secondStarts);
        QFETCH(bool, numbered);
        QFETCH(QString, partType);
        QFETCH(QStringList, eventTexts);
        QFETCH(bool, toast);
        QFETCH(QString, reason);

        // Both files are rewritten for every row, replacing what earlier rows left.
        writePart(1, first);
        writePart(2, second);
        // Part 1 opens as index 0 of 2 and must start the course page once before the second part
        // is judged.
        router()->analysisPartJson(1, 2, 0, "Part A");
        QCOMPARE(m_course->started.size(), 1);
        // Drops any toast from part 1 so the check below sees only part 2's.
        closeToasts();

        if (!reason.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
        router()->analysisPartJson(2, 2, 1, "Part B");
        // The index moves to 1 even when the part is refused.
        QCOMPARE(router()->getCurrentPartIndex(), 1);
        QCOMPARE(m_course->started.size(), secondStarts ? 2 : 1);
        QCOMPARE(m_course->courseNums.size(), numbered ? 2 : 1);
        const kivrangetClassInfo info = router()->getClassInfo();
        QCOMPARE(info.part_type, partType);
        if (secondStarts) {
            QStringList texts;
            for (const kivranevents &e : m_course->started.last())
                texts << e.text;
            QCOMPARE(texts, eventTexts);
        } else if (!eventTexts.isEmpty()) {
            // The stored record still holds the previous part, untouched.
            QCOMPARE(info.events.size(), eventTexts.size());
            QCOMPARE(info.events.first().text, eventTexts.first());
        }
        // The same toast text marks a refused part here, in missingPartFile and in partFileSize.
        QCOMPARE(toastTexts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")), toast);

        // Nothing is stuck: the first part opens again.
        const int started = m_course->started.size();
        router()->analysisPartJson(1, 2, 0, "Part A");
        QCOMPARE(m_course->started.size(), started + 1);
    }

    // A senior-high reading part with the passage view, then a junior reading part that leaves the
    // flags out: its reading events must not be skipped because of the part before it.
    void partFlagsBelongToTheirPart()
    {
        // Part 1 sets every flag; part 2 names none of them.
        writePart(1,
                  R"({"display_article":1,"eng":1,"part_type":"questions","part_script_type":"Quiz",)"
                  R"("content_perpage":2,"content_perPageCount":3,"events":[{"type":"reading_sr","text":"I read."}]})");
        writePart(2, R"({"part_type":"reading","events":[{"type":"reading_sr","text":"I read."}]})");
        router()->analysisPartJson(1, 2, 0, "Part A");
        QCOMPARE(router()->getClassInfo().display_article, 1);
        router()->analysisPartJson(2, 2, 1, "Part B");
        QCOMPARE(m_course->started.size(), 2);
        const kivrangetClassInfo info = router()->getClassInfo();
        QCOMPARE(info.part_type, QStringLiteral("reading"));
        // Each flag falls back to 0 or empty, not to the value part 1 left.
        QCOMPARE(info.display_article, 0);
        QCOMPARE(info.eng, 0);
        QCOMPARE(info.part_script_type, QString());
        QCOMPARE(info.content_perpage, 0);
        QCOMPARE(info.content_perPageCount, 0);
    }

    void missingPartFile()
    {
        // No json99 file exists, so nothing starts and the toast is shown.
        router()->analysisPartJson(99, 1, 0, QString());
        QVERIFY(m_course->started.isEmpty());
        QVERIFY(toastTexts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")));
    }

    // A part file too large to hold a part within the bounds of its texts is refused before it
    // is read: reading a file of hundreds of megabytes held the window for seconds, only to find
    // its texts too long. A part at both bounds of its texts, in the most roomy form a file can
    // give it, still opens.
    void partFileSize_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("sparseBytes"); // a file of that many bytes, none of them written
        QTest::addColumn<int>("events");         // of the part opened; 0: refused
        QTest::addColumn<QString>("reason");

        // Trailing spaces after the JSON are valid whitespace, so the file grows without changing
        // the part.
        const QByteArray small = R"({"part_type":"reading","events":[{"type":"text","text":"padded"}]})";
        const qint64 bound = PartFileCheck::kMaxPartFileBytes;
        QTest::newRow("a part of bound bytes")
            << small + QByteArray(int(bound) - small.size(), ' ') << qint64(0) << 1 << "";
        QTest::newRow("a part of one byte more")
            << small + QByteArray(int(bound) + 1 - small.size(), ' ') << qint64(0) << 0
            << QString("its file holds %1 bytes, more than %2").arg(bound + 1).arg(bound);
        // 64 MiB = 67108864 bytes, made by the resize in partFileSize. The read check there shows
        // that the router refuses the file without reading it.
        QTest::newRow("64 MB never written") << QByteArray() << qint64(64) * 1024 * 1024 << 0
                                             << QString("its file holds %1 bytes").arg(qint64(64) * 1024 * 1024);

        // Texts at the bound of one, together at the bound of a part (types included), every
        // character written as an escape and every line indented.
        const auto escaped = [](const QString &text) {
            QByteArray out;
            for (QChar c : text)
                out += QString::asprintf("\\u%04x", c.unicode()).toLatin1();
            return out;
        };
        // A passage read aloud, its sentences read as they stand.
        const QString type = QStringLiteral("reading_sr");
        // The number of texts when each sits at the single-text bound.
        const int texts = PartFileCheck::kMaxPartTextChars / PartFileCheck::kMaxTextChars;
        // The part bound counts part_type and each event's type. So "reading" (7) and "reading_sr"
        // (10 per event) come off before the texts share what is left.
        int left = PartFileCheck::kMaxPartTextChars - QStringLiteral("reading").size() - texts * type.size();
        QByteArray roomy = "{\n    \"part_type\": \"" + escaped("reading") + "\",\n    \"events\": [\n";
        for (int i = 0; i < texts; ++i) {
            QString text = QString::fromUtf8("第%1段: My name is Gina.").arg(i);
            // Each text is padded past the bound with a repeated sentence, then cut to the bound
            // or to what is left, so the last texts may be shorter.
            while (text.size() < PartFileCheck::kMaxTextChars)
                text += QString::fromUtf8(" 我叫吉娜。");
            text.truncate(qMin(left, PartFileCheck::kMaxTextChars));
            left -= text.size();
            // Indentation and line breaks add bytes only outside the texts; every event but the
            // last is followed by a comma.
            roomy += "        {\n            \"type\": \"" + escaped(type) + "\",\n            \"text\": \""
                     + escaped(text) + "\"\n        }" + (i + 1 < texts ? ",\n" : "\n");
        }
        roomy += "    ]\n}\n";
        QTest::newRow("texts at both bounds, escaped and indented") << roomy << qint64(0) << texts << "";
    }
    void partFileSize()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, sparseBytes);
        QFETCH(int, events);
        QFETCH(QString, reason);

        // A first part is opened so that a refused second part can be seen to leave it in place.
        writePart(1, R"({"part_type":"task","events":[{"type":"text","text":"old"}]})");
        router()->analysisPartJson(1, 2, 0, "Part A");
        QCOMPARE(m_course->started.size(), 1);
        closeToasts();
        writePart(2, file);
        if (sparseBytes > 0) {
            QFile sparse(m_lesson.path() + "/json2");
            // resize makes the file sparseBytes long without writing those bytes.
            QVERIFY(sparse.resize(sparseBytes));
        }
        const qint64 fileBytes = QFileInfo(m_lesson.path() + "/json2").size();

        if (events == 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
        // Measures the bytes this process reads during this call alone.
        const qint64 readBefore = bytesReadByThisProcess();
        router()->analysisPartJson(2, 2, 1, "Part B");
        const qint64 read = bytesReadByThisProcess() - readBefore;

        QCOMPARE(toastTexts().contains(QString::fromUtf8("课程内容正在准备中，请稍后再试!~")), events == 0);
        if (events > 0) {
            QCOMPARE(m_course->started.size(), 2);
            QCOMPARE(m_course->started.last().size(), events);
            QCOMPARE(router()->getClassInfo().part_type, QStringLiteral("reading"));
        } else {
            QCOMPARE(m_course->started.size(), 1);
            QCOMPARE(router()->getClassInfo().events.first().text, QStringLiteral("old"));
            // A refused file must be judged by its size, so fewer bytes than the bound may be
            // read, whether the file is bound + 1 bytes or 64 MiB.
            QVERIFY2(read < PartFileCheck::kMaxPartFileBytes,
                     qPrintable(QString("%1 of %2 bytes read").arg(read).arg(fileBytes)));
        }
    }

    void testLessonWithoutMasteryPageUsesCoursePage()
    {
        // No mastery-test page exists yet, since no earlier test asked for one.
        QVERIFY(!router()->masteryTestPage());
        writePart(3, R"({"events":[{"type":"text","text":"q"}]})");
        router()->setLessonType("test");
        // A "test" lesson goes to the course page while no mastery-test page exists.
        router()->analysisPartJson(3, 1, 0, QString());
        QCOMPARE(m_course->started.size(), 1);
    }

    void counters_data()
    {
        QTest::addColumn<QList<int>>("updates");
        QTest::addColumn<int>("expected");
        QTest::newRow("three ones") << QList<int>{1, 1, 1} << 3;
        QTest::newRow("zero resets") << QList<int>{1, 1, 0} << 0;
        QTest::newRow("negative subtracts") << QList<int>{1, 1, 1, -1} << 2;
    }
    void counters()
    {
        QFETCH(QList<int>, updates);
        QFETCH(int, expected);
        using Update = void (ZoRouterManager::*)(int);
        using Get = int (ZoRouterManager::*)() const;
        // Member-function pointers let one loop put all four counters through the same updates.
        const QList<QPair<Update, Get>> counters{
            {&ZoRouterManager::updateRepeatCount, &ZoRouterManager::getRepeatCount},
            {&ZoRouterManager::updateAbcCount, &ZoRouterManager::getAbcCount},
            {&ZoRouterManager::updateMicCount, &ZoRouterManager::getMicCount},
            {&ZoRouterManager::updateHeadCount, &ZoRouterManager::getHeadCount}};
        for (const auto &c : counters) {
            (router()->*c.first)(0);
            for (int n : updates)
                (router()->*c.first)(n);
            QCOMPARE((router()->*c.second)(), expected);
        }
    }

    void flagsForwardToRunState()
    {
        router()->setStopMediaFlag(true);
        router()->setPauseFlag(true);
        QVERIFY(router()->getStopMediaFlag());
        QVERIFY(router()->getPauseFlag());
        router()->setStopMediaFlag(false);
        router()->setPauseFlag(false);
        QVERIFY(!router()->getStopMediaFlag());
        QVERIFY(!router()->getPauseFlag());
    }

    void taskPartsInOrder()
    {
        writePart(11, R"({"events":[{"type":"text","text":"t0"}]})");
        writePart(12, R"({"events":[{"type":"text","text":"t1"}]})");
        writePart(13, R"({"events":[{"type":"text","text":"t2"}]})");
        QVector<zamtoTaskPartInfo> parts(3);
        for (int i = 0; i < 3; ++i) {
            parts[i].id = 11 + i;
            parts[i].tag_name = QString("tag%1").arg(i);
        }
        QSignalSpy finished(router(), &ZoRouterManager::signal_currentTaskCourseFinish);
        // Giving the list builds the task page, enters task mode and starts part 0 at once.
        router()->setTaskPartList(parts);
        QVERIFY(router()->isTaskMode());
        QVERIFY(m_task);
        QCOMPARE(router()->getPartCount(), 3);
        // The router's slot and the page's signal each advance one part.
        router()->slot_taskCourseGoOn();
        emit m_task->signal_taskPartGoOn(); // the page's own way on
        QCOMPARE(m_task->courseNums,
                 (QList<QStringList>{{"3", "0", ""}, {"3", "1", "tag1"}, {"3", "2", "tag2"}}));
        QStringList texts;
        for (const auto &events : m_task->started)
            texts << events.first().text;
        QCOMPARE(texts, (QStringList{"t0", "t1", "t2"}));
        QCOMPARE(finished.count(), 0);
        // Going on past the last part finishes the task course and emits the signal once.
        router()->slot_taskCourseGoOn();
        QCOMPARE(finished.count(), 1);
    }

    // Rows are tagged with the task id at the moment they are written: a homework part keeps
    // the task's id, an ordinary lesson opened afterwards must not.
    void lessonAfterHomeworkDropsTheTaskId()
    {
        writePart(21, R"({"events":[{"type":"text","text":"homework"}]})");
        writePart(22, R"({"events":[{"type":"text","text":"lesson"}]})");
        QVector<zamtoTaskPartInfo> parts(2);
        // Both entries read json21, so going on plays the homework again under the task id.
        parts[0].id = 21;
        parts[1].id = 21;
        ZoDataManager::instance()->setTaskId(5);
        router()->setTaskPartList(parts);
        router()->slot_taskCourseGoOn();
        QCOMPARE(ZoDataManager::instance()->getTaskId(), 5);

        // An ordinary part resets the task id to 0.
        router()->analysisPartJson(22, 1, 0, "lesson");
        QCOMPARE(m_course->started.last().first().text, QString("lesson"));
        QCOMPARE(ZoDataManager::instance()->getTaskId(), 0);
    }

    void oneMasteryPageAfterTwoOpens()
    {
        router()->joinMThomePage();
        router()->joinMThomePage();
        // Pages dropped with deleteLater are destroyed now, so alive counts only the pages still
        // held.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(StandInMasteryPage::alive, 1);
        QVERIFY(router()->masteryTestPage());
        // The page that remains counts one showHomePage call after the two opens.
        QCOMPARE(static_cast<StandInMasteryPage *>(router()->masteryTestPage())->homeShown, 1);

        writePart(4, R"({"events":[{"type":"text","text":"mt"}]})");
        router()->setLessonType("test");
        // With the mastery page in place, a "test" lesson goes to it.
        router()->analysisPartJson(4, 1, 0, QString());
        QCOMPARE(static_cast<StandInMasteryPage *>(router()->masteryTestPage())->parts.size(), 1);

        // The course page is still page 2 and reachable.
        router()->setLessonType(QString());
        // init cleared started, so the course page's one start comes from this call.
        router()->analysisPartJson(4, 1, 0, QString());
        QCOMPARE(m_course->started.size(), 1);
        // The mastery page is hidden once the course page takes over.
        QVERIFY(!router()->masteryTestPage()->widget()->isVisibleTo(ZamtoMainWindow::instance()));
    }

    void finishSignals()
    {
        QSignalSpy spy(router(), &ZoRouterManager::signal_currentCourseFinish);
        // The course page's finish comes out as the router's own signal, and the page is hidden.
        emit m_course->signal_currentCourseFinish();
        QCOMPARE(spy.count(), 1);
        QVERIFY(m_course->isHidden());
    }

    void bottomControlsReachThePages()
    {
        router()->setBottomWidgetEnabled(false);
        QVERIFY(!m_course->bottomEnabled);
        router()->setBottomWidgetEnabled(true);
        router()->showCourseWidget(false);
        QVERIFY(!m_course->bottomStripVisible);
        router()->showCourseWidget(true);
        router()->saveCurrentClassType(UNIT_PRIMARY_MOVE_ON);
        QCOMPARE(router()->getCurrentClassType(), UNIT_PRIMARY_MOVE_ON);
        // Saving UNIT_PRIMARY_MOVE_ON tells the course page school type 2.
        QCOMPARE(m_course->schoolType, 2);
    }

    void systemsTakenOnce()
    {
        writePart(5, R"({"systems":[{"type":"text","text":"s1"}],"events":[{"type":"text","text":"e"}]})");
        router()->analysisPartJson(5, 1, 0, QString());
        // takeSystemsData hands over the part's systems list and empties it, so a second take gets
        // nothing.
        QCOMPARE(router()->takeSystemsData().size(), 1);
        QVERIFY(router()->takeSystemsData().isEmpty());
    }

    // A forced log-out stops every page that may be playing, and closes the media gate. Last, as it
    // builds the homework and mastery-test pages that earlier cases expect not to exist yet.
    void logoutLeavesRunningPages()
    {
        writePart(5, R"({"events":[{"type":"text","text":"q"}]})");
        // Builds the mastery-test page, so the log-out below has one more page to stop.
        router()->joinMThomePage();
        auto *mt = dynamic_cast<StandInMasteryPage *>(router()->masteryTestPage());
        QVERIFY(mt);
        QVector<zamtoTaskPartInfo> parts(1);
        parts[0].id = 5;
        router()->setTaskPartList(parts);
        // Leaves task mode while the task page exists; the log-out still reaches that page.
        router()->setTaskMode(false);
        QVERIFY(m_task);
        // Cleared first, so its being set afterwards comes from the log-out.
        router()->setStopMediaFlag(false);
        const int course = m_course->left;
        const int task = m_task->left;

        // Emitted as a forced log-out would emit it; each page's leave counter is then checked.
        emit router()->signal_logout();

        QCOMPARE(m_course->left, course + 1);
        QCOMPARE(m_task->left, task + 1);
        QCOMPARE(mt->left, 1);
        QVERIFY(router()->getStopMediaFlag());
    }
};

QTEST_MAIN(tst_ZoRouterManager)
#include "tst_zoroutermanager.moc"
