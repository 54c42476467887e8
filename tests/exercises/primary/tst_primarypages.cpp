// The role play, look-listen-record, question-and-answer and reading pages: what each does
// differently from the sentence page (portraits and background, steps without a score, answers
// recognised by confidence, the passage with its translation window) and how each hands over.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "exercisetestkit.h"
#include "looklistenrecord.h"
#include "primaryfixtures.h"
#include "primaryreading.h"
#include "primarytestkit.h"
#include "qrichtext.h"
#include "questionandanswersr.h"
#include "readingtranslationwidget.h"
#include "rolelistenandrepeatsr.h"
#include "studyrowsink.h"
#include "topcontrolwidget.h"
#include "translationwidgetitem.h"
#include "zamtomainwindow.h"
#include "zodatamanager.h"

using primarytest::litTrophies;

namespace {

QString recognised(const QJsonObject &result)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"result", result}}).toJson(QJsonDocument::Compact));
}

bool handOverAfter(ZamtoCourseWidgetBase *page, int ms)
{
    QTimer *timer = exercisetest::playNextTimer(page);
    return timer && timer->isActive() && timer->interval() == ms;
}

QStringList rowsShown(ReadingTranslationWidget *w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList texts;
    for (translationWidgetItem *item : w->findChildren<translationWidgetItem *>())
        texts << item->text();
    return texts;
}

} // namespace

class TstPrimaryPages : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;

private slots:
    void initTestCase() { CourseServiceFakes::install(); }
    void init()
    {
        exercisetest::openPart(m_root, {});
        CourseServiceFakes::clearRequests();
    }

    // Role lines: portraits for a role line, none for sentence repetition on the same page; the
    // line's picture replaces the frame and stays for a line without one; each line records and
    // replays from its first step and has its own retry; 200 ms before the next line.
    void roleLines()
    {
        StudyRowSink sink;
        TopControlWidget bar;
        RoleListenAndRepeatSr page;
        page.setTopControlWidget(&bar);
        auto *frame = page.findChild<QWidget *>("widgetPic");
        QCOMPARE(frame->styleSheet(), QString("border-image: url(:/images/communicationBack.png);"));
        page.loadData(exercisetest::event(primaryfixture::roleLine("sentence_repetition")), 0);
        for (const char *name : {"labelPic_1", "labelPic_2", "labelPic_3"})
            QVERIFY(page.findChild<QLabel *>(name)->isHidden());
        QVERIFY(frame->styleSheet().contains("p_park"));
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::playbackStops();
        CourseServiceFakes::speechResult(exercisetest::speechText(10));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(10));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 5201 0"});
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(handOverAfter(&page, 200));

        QJsonObject second = primaryfixture::roleLine("role_listen_and_repeat_sr", 5202);
        second.remove("picture");
        CourseServiceFakes::clearRequests();
        page.setTopControlWidget(&bar);
        page.loadData(exercisetest::event(second), 1);
        for (const char *name : {"labelPic_1", "labelPic_2", "labelPic_3"})
            QVERIFY(!page.findChild<QLabel *>(name)->isHidden());
        QVERIFY(frame->styleSheet().contains("p_park"));
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::playbackStops();
        CourseServiceFakes::speechResult(exercisetest::speechText(50));
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio p_role 1000 4000 event", "record", "replay", "speech Hello, Tom! 0",
                              "cue 26 again"}));
        CourseServiceFakes::cueEnds("again");
        CourseServiceFakes::speechResult(exercisetest::speechText(72));
        QCOMPARE(litTrophies(bar), 2);
        QCOMPARE(exercisetest::rows(sink.groupId()), (QStringList{"0 5201 0", "1 5202 10"}));
    }

    // A "repeat" step ends the event after its media, whatever steps follow, on every page that
    // has one; the question page plays the answer of its first click event.
    void repeatEnds_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<int>("pause");
        QTest::newRow("role") << "role" << "audio p_role 1000 4000 end" << 200;
        QTest::newRow("look") << "look" << "video p_look 0 6000 end" << 2000;
        QTest::newRow("question") << "question" << "audio p_answer 2500 4000 end" << 400;
    }
    void repeatEnds()
    {
        QFETCH(QString, page);
        QFETCH(QString, repeated);
        QFETCH(int, pause);
        std::unique_ptr<ZamtoCourseWidgetBase> w;
        QJsonObject e;
        if (page == "role") {
            w.reset(new RoleListenAndRepeatSr);
            e = primaryfixture::roleLine();
        } else if (page == "look") {
            w.reset(new LookListenRecord);
            e = primaryfixture::lookListen();
        } else {
            w.reset(new QuestionAndAnswerSr);
            e = primaryfixture::question();
        }
        e.insert("childEvents", primaryfixture::steps({"repeat", "record"}));
        w->loadData(exercisetest::event(e), 0);
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().last(), repeated);
        CourseServiceFakes::mediaEnds("end");
        QVERIFY(handOverAfter(w.get(), pause));
        QVERIFY(!CourseServiceFakes::requests().contains("record"));
    }

    // Look, listen and record: the clip on the black area, record, replay, 2000 ms; no cue, no row,
    // no trophies. Without steps it goes on after its media; a spoken step goes on after its result.
    void lookListenRecord_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("record, replay") << QStringList{"record", "replay"}
                                        << QStringList{"video p_look 0 6000 event", "record", "replay"};
        QTest::newRow("no steps") << QStringList{} << QStringList{"video p_look 0 6000 event"};
        QTest::newRow("spoken step") << QStringList{"sr"} << QStringList{"video p_look 0 6000 event", "speech Say it. 0"};
    }
    void lookListenRecord()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, requests);
        exercisetest::openPart(m_root, {{"systems", primaryfixture::prompts()}});
        CourseServiceFakes::clearRequests();
        StudyRowSink sink;
        LookListenRecord page;
        QJsonObject e = primaryfixture::lookListen();
        QJsonArray list;
        for (const QString &s : steps)
            list.append(QJsonObject{{"type", s}, {"text", "Say it."}});
        e.insert("childEvents", list);
        page.loadData(exercisetest::event(e), 0);
        // No hold frame while the prompts play.
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio p_intro1 0 3000 system"});
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::recordingStops();
        CourseServiceFakes::playbackStops();
        CourseServiceFakes::speechResult(exercisetest::speechText(20));
        QCOMPARE(CourseServiceFakes::requests().mid(0), requests.mid(1));
        QVERIFY(handOverAfter(&page, 2000));
        QVERIFY(exercisetest::rows(sink.groupId()).isEmpty());

        // The next event starts again from its first step.
        page.loadData(exercisetest::event(e), 1);
        QVERIFY(!handOverAfter(&page, 2000));
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::mediaEnds("event");
        QCOMPARE(CourseServiceFakes::requests().value(0), requests.value(1, QString()));
    }

    // The answers are recognised in mode 1; the confidence is the score. A result without
    // "conf" and "rec" fails and leaves the trophies as they are.
    void questionJudge_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("trophies");
        QTest::addColumn<QString>("cue");
        QTest::newRow("two answers, sure") << QStringList{"cat", "dog"} << "speech cat|dog 1"
                                           << recognised({{"conf", 85}, {"rec", "dog"}}) << 3 << "cue 27 yes";
        QTest::newRow("conf 60") << QStringList{"cat"} << "speech cat 1" << recognised({{"conf", 60}, {"rec", "cat"}})
                                 << 1 << "cue 27 yes";
        QTest::newRow("unsure") << QStringList{"cat", "dog"} << "speech cat|dog 1"
                                << recognised({{"conf", 40}, {"rec", "cat"}}) << 0 << "cue 26 again";
        QTest::newRow("overall only") << QStringList{"cat", "dog"} << "speech cat|dog 1"
                                      << recognised({{"overall", 95}}) << -1 << "cue 26 again";
        QTest::newRow("no answers") << QStringList{} << "speech  1" << QString() << -1 << "cue 26 again";
    }
    void questionJudge()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, asked);
        QFETCH(QString, result);
        QFETCH(int, trophies);
        QFETCH(QString, cue);
        StudyRowSink sink;
        TopControlWidget bar;
        QuestionAndAnswerSr page;
        page.setTopControlWidget(&bar);
        page.loadData(exercisetest::event(primaryfixture::question(answers)), 0);
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"audio p_question 0 2500 event"});
        CourseServiceFakes::mediaEnds("event");
        if (!answers.isEmpty())
            CourseServiceFakes::speechResult(result);
        QVERIFY(CourseServiceFakes::requests().contains(asked));
        QCOMPARE(litTrophies(bar), trophies);
        QCOMPARE(CourseServiceFakes::requests().last(), cue);
        QCOMPARE(exercisetest::rows(sink.groupId()), trophies > 0 ? QStringList{"1 5401 8"} : QStringList{});
    }

    // Two questions: the first failed twice writes its wrong row; the second still gets a retry.
    void questionRetry()
    {
        StudyRowSink sink;
        QuestionAndAnswerSr page;
        const QString wrong = recognised({{"conf", 10}, {"rec", "cat"}});
        page.loadData(exercisetest::event(primaryfixture::question()), 0);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(wrong);
        CourseServiceFakes::clearRequests();
        CourseServiceFakes::cueEnds("again");
        QCOMPARE(CourseServiceFakes::requests(), QStringList{"speech cat|dog 1"});
        CourseServiceFakes::speechResult(wrong);
        CourseServiceFakes::cueEnds("yes");
        QVERIFY(handOverAfter(&page, 400));
        page.loadData(exercisetest::event(primaryfixture::question({"cat", "dog"}, 5402)), 1);
        CourseServiceFakes::mediaEnds("event");
        CourseServiceFakes::speechResult(wrong);
        QCOMPARE(CourseServiceFakes::requests().last(), QString("cue 26 again"));
        QCOMPARE(exercisetest::rows(sink.groupId()), QStringList{"0 5401 0"});
    }

    // The question bar's colour follows the school type; an empty question hides the bar.
    void questionBar_data()
    {
        QTest::addColumn<int>("school");
        QTest::addColumn<QString>("colour");
        for (int school : {0, 3, 4, 5})
            QTest::newRow(qPrintable(QString("type %1").arg(school))) << school << "#143a84";
        for (int school : {1, 2})
            QTest::newRow(qPrintable(QString("type %1").arg(school))) << school << "#6d6d6d";
    }
    void questionBar()
    {
        QFETCH(int, school);
        QFETCH(QString, colour);
        ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(school));
        QuestionAndAnswerSr page;
        QVERIFY(page.findChild<QWidget *>("widget_2")->styleSheet().contains(colour));
        QJsonObject e = primaryfixture::question();
        e.insert("text", "");
        page.loadData(exercisetest::event(e), 0);
        QVERIFY(page.findChild<QWidget *>("widget3")->isHidden());
        QVERIFY(page.findChild<QLabel *>("labelPic")->styleSheet().contains("p_pets"));
    }

    // The passage: a first reading sentence stands out, the rest grey; the translation rows are
    // rebuilt on every click, one for each piece of a text split at "|"; the window sits 50
    // pixels inside the main window and closes with the page.
    void reading()
    {
        const QJsonArray events{
            QJsonObject{{"type", "reading_sr"}, {"text", "Tom has a cat."}, {"content_zh", "汤姆有一只猫。"}},
            QJsonObject{{"type", "reading_sr"}, {"text", "It is black."}, {"content_zh", "它是黑色的。|它很小。"}},
            QJsonObject{{"type", "reading_sr"}, {"text", "He likes it."}}};
        exercisetest::openPart(m_root, {{"systems", primaryfixture::prompts()}, {"events", events}});
        CourseServiceFakes::clearRequests();
        auto page = std::make_unique<PrimaryReading>();
        page->setData(exercisetest::events(events), 1);
        page->loadData(exercisetest::event(events.at(1).toObject()), 1);
        const QString passage = page->findChild<QRichText *>("contentLabel")->text();
        QVERIFY(passage.contains("#fead00"));
        QVERIFY(passage.contains("#666666"));
        QVERIFY(passage.indexOf("#fead00") < passage.indexOf("Tom has a cat."));
        CourseServiceFakes::mediaEnds("system");
        CourseServiceFakes::mediaEnds("system");
        QCOMPARE(CourseServiceFakes::requests(),
                 (QStringList{"audio p_intro1 0 3000 system", "audio p_intro2 3000 5500 system"}));

        ReadingTranslationWidget *window = page->translationWidget();
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        ZamtoMainWindow::instance()->setGeometry(100, 80, 960, 600);
        QCOMPARE(ZoRouterManager::instance()->getMainWidgetRect().size(), QSize(960, 600));
        const QStringList rows{"汤姆有一只猫。", "它是黑色的。", "它很小。", ""};
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(page->findChild<QPushButton *>("pushButtonTr"), Qt::LeftButton);
            QCOMPARE(rowsShown(window), rows);
        }
        QVERIFY(window->isVisible());
        const QRect main = ZoRouterManager::instance()->getMainWidgetRect();
        const int inset = int(50 * BaseWidget::getScaleFactor());
        QCOMPARE(window->geometry(), main.adjusted(inset, inset, -inset, -inset));
        QTest::mouseClick(window->findChild<QPushButton *>("pushButton_close"), Qt::LeftButton);
        QVERIFY(!window->isVisible());

        // Left with the window open, the program is not left blocked behind it.
        QTest::mouseClick(page->findChild<QPushButton *>("pushButtonTr"), Qt::LeftButton);
        QPointer<ReadingTranslationWidget> guard(window);
        page.reset();
        QVERIFY(!guard || !guard->isVisible());
    }
};

QTEST_MAIN(TstPrimaryPages)
#include "tst_primarypages.moc"
