// The lesson grid: a unit's lessons per school type and track, and the road from a card to the
// course player against the in-process server: the package downloaded once and unpacked, the
// part list (cache first), the part menus, the course page after each part, the mastery test,
// and what happens when the package, the part list or the request fails.
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include "answerrules.h"
#include "brokenpartfiles.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "downlodewidget.h"
#include "entitynetworkreplyholder.h"
#include "fakemediabackend.h"
#include "headcontrolwidget.h"
#include "layoutcheck.h"
#include "lessonfixture.h"
#include "lockcheck.h"
#include "masterytestmainwidget.h"
#include "mywidget.h"
#include "playsystemmedia.h"
#include "promptmessagewidget.h"
#include "replywatch.h"
#include "runstate.h"
#include "shellfixture.h"
#include "sqlutlity.h"
#include "topcontrolwidget.h"
#include "usercentrepages.h"
#include "usercentrestandins.h"
#include "zamtocoursefinish.h"
#include "zamtocoursemainwidget.h"
#include "zamtolessonguidewidget.h"
#include "zamtolessonitembase.h"
#include "zamtomainwindow.h"
#include "zamtoschoolgradewidget.h"
#include "zamtoscorewidget.h"
#include "zamtoselectlessonmenuwidget.h"
#include "zamtoselectvoklessonmenuitem.h"
#include "zamtowebhttpapi.h"
#include "zodatamanager.h"

using namespace shelltest;
using namespace lessontest;

namespace {
const char kMissingContent[] = "课程内容正在准备中，请稍后再试!~";
const char kDownloadFailed[] = "资源下载失败，请重试...";

// A mastery-test question the pupil answers right when the test says so: its row, then on, as
// the real question pages do.
class AnsweredQuestion : public ZamtoCourseWidgetBase
{
public:
    AnsweredQuestion() : ZamtoCourseWidgetBase(nullptr) {}
    void loadData(const kivranevents event, const int step) override
    {
        Q_UNUSED(step)
        m_event = event;
    }
    void answerRight()
    {
        AnswerRules::writeStudyRow(true, QString::number(m_event.content_id), m_event.scores);
        setCorrectFlag(true);
        emit signal_playNext();
    }
    int contentId() const { return m_event.content_id; }

private:
    kivranevents m_event;
};

// A pupil with a question limit and a test time that no run of these tests reaches, and the real
// upload; the pupil and the quiet services come back when the test ends, whichever check failed.
class TimedTestPupil
{
public:
    TimedTestPupil() : m_pupil(userInfoMgr::instance()->getUserInfo()), m_quiet(PlayerServices::instance())
    {
        loginDetailsInfoEntity timed = m_pupil;
        timed.click_time = 600;
        timed.mt_time = 900;
        userInfoMgr::instance()->setUserInfo(timed);
        PlayerServices::instance().startUpload = PlayerServices::defaults().startUpload;
    }
    ~TimedTestPupil()
    {
        userInfoMgr::instance()->setUserInfo(m_pupil);
        PlayerServices::instance() = m_quiet;
        preparePlayer();
    }
    TimedTestPupil(const TimedTestPupil &) = delete;
    TimedTestPupil &operator=(const TimedTestPupil &) = delete;

private:
    const loginDetailsInfoEntity m_pupil;
    const PlayerServices m_quiet;
};

// A question with what its page asks with: the sentence, its answer and the options.
QJsonObject question(const QString &type, int contentId)
{
    const QJsonArray options{QJsonObject{{"id", 1}, {"text", "My"}, {"isCorrect", true}},
                             QJsonObject{{"id", 2}, {"text", "I"}}};
    QJsonObject q{{"type", type},
                  {"content_id", contentId},
                  {"scores", 10},
                  {"text", "Choose the _."},
                  {"answer", "Choose the My."},
                  {"items", options}};
    // The sentence quiz asks by its sound alone.
    if (type == QLatin1String("vocabulary_quiz_sentence")) {
        q.insert("media_type", "audio");
        q.insert("media_filename", "choose.mp3");
        q.insert("timeRange", "00:00:000-00:01:000");
    }
    return q;
}
}

class tst_ZamtoSchoolGradeWidget : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    TestHttpServer m_server;
    ZamtoSchoolGradeWidget *m_grid = nullptr;
    QWidget m_home;

    static ZoRouterManager *router() { return ZoRouterManager::instance(); }
    static ZamtoMainWindow *window() { return ZamtoMainWindow::instance(); }
    static ZamtoCourseMainWidget *coursePage()
    {
        return static_cast<ZamtoCourseMainWidget *>(router()->coursePage()->widget());
    }
    static MasteryTestMainWidget *masteryPage()
    {
        ZoMasteryTestPageHandle *page = router()->masteryTestPage();
        return page ? static_cast<MasteryTestMainWidget *>(page->widget()) : nullptr;
    }

    QJsonObject lessonOf(int id, const QString &type = QStringLiteral("lesson"), bool locked = false) const
    {
        return lesson(id, QStringLiteral("Lesson %1").arg(id), m_server.url(QStringLiteral("packages/%1").arg(id)),
                      type, locked);
    }
    // Serves the lesson's package and part list; nothing cached.
    void serve(int lessonId, const QList<int> &partIds, const QJsonArray &partList, int partListDelayMs = 0)
    {
        m_server.setRoute(QByteArray("/packages/") + QByteArray::number(lessonId),
                          TestHttpResponse::file(package(m_root, lessonId, partIds)));
        TestHttpResponse reply = TestHttpResponse::json(envelope(partList));
        reply.delayMs = partListDelayMs;
        m_server.setRoute(partListPath(lessonId).toUtf8(), reply);
        SqlUtlity::instance()->updateCourseData(QStringLiteral("kivrangetLessonpartList_%1").arg(lessonId), QString());
    }
    // The part list's answer waits for releaseHeld(): it comes after what the test does meanwhile,
    // however slow the machine.
    void holdPartList(int lessonId, const QJsonArray &partList)
    {
        m_server.setRoute(partListPath(lessonId).toUtf8(),
                          TestHttpResponse::held(TestHttpResponse::json(envelope(partList))));
    }
    static QJsonArray partList(const QList<int> &ids, const QStringList &tags = QStringList())
    {
        QJsonArray list;
        for (int i = 0; i < ids.size(); ++i)
            list << part(ids.at(i), QStringLiteral("Part %1").arg(ids.at(i)), tags.value(i));
        return list;
    }
    int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const RecordedRequest &r : m_server.requests())
            n += r.path == path.toUtf8();
        return n;
    }
    void show(const QJsonArray &letsStart, LESSON_ZAMTOSCHOOL_TYPE kind = LESSON_MIDDLE_SCHOOL,
              const QJsonArray &moveOn = QJsonArray())
    {
        m_grid->updateVokLessonWidget(record<kivrangetVokLessonInfoList>(lessons(letsStart, moveOn)), kind);
        LayoutCheck::settle(window());
    }
    ZamtoLessonItemBase *card(int index) const { return m_grid->lessonItems().at(index); }
    ZamtoSelectLessonSubMenuWidget *guideMenu() const { return m_grid->lessonGuide()->subMenu(); }
    ZamtoSelectLessonSubMenuWidget *afterPartMenu() const { return m_grid->lessonMenu()->subMenu(); }
    static QList<int> highlighted(const ZamtoSelectLessonSubMenuWidget *menu)
    {
        QList<int> list;
        for (ClickedLabel *label : menu->partLabels())
            if (ZamtoSelectLessonSubMenuWidget::isHighlighted(label))
                list << label->getPartIndex();
        return list;
    }
    static void clickPart(ZamtoSelectLessonSubMenuWidget *menu, int index)
    {
        QTest::mouseClick(menu->partLabels().at(index), Qt::LeftButton);
    }
    // The rows of one study-data group in the uploads the server received, in their order: an
    // answer by its content id, a summary row by its part.
    QStringList uploadedRows(int group) const
    {
        QStringList rows;
        for (const RecordedRequest &r : m_server.requests()) {
            if (!r.path.contains("kivransaveData"))
                continue;
            const QString data = QUrlQuery(QString::fromUtf8(r.body).replace('+', ' '))
                                     .queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
            for (const QJsonValue &v : QJsonDocument::fromJson(data.toUtf8()).array()) {
                const QJsonObject row = v.toObject();
                if (row.value("group_id").toVariant().toInt() != group)
                    continue;
                const QString content = row.value("content_id").toVariant().toString();
                rows << (content.isEmpty() || content == "0"
                             ? QStringLiteral("summary of part %1").arg(row.value("part_id").toVariant().toString())
                             : QStringLiteral("answer %1").arg(content));
            }
        }
        return rows;
    }
    static bool scrollEnabled(ZamtoSchoolGradeWidget *grid)
    {
        return grid->findChild<QScrollArea *>("scrollArea")->isEnabled();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startLessonTests(m_server));
        window()->setLoadingTimeout(60000);
        window()->addWidget(PAGE_MAIN, &m_home);
    }
    void init()
    {
        coursetest::closeToasts();
        m_server.clearRequests();
        router()->setContinueLearning(false);
        router()->setContinueLearningInfo(kivranLastStudyRecord());
        router()->setPlacementTest(false);
        router()->setRefreshFlag(false);
        PartStandIn::played().clear();
        window()->hideLoading();
        m_grid = new ZamtoSchoolGradeWidget(window());
        window()->addWidget(PAGE_GRADE, m_grid);
    }
    void cleanup()
    {
        window()->removeWidget(m_grid);
        delete m_grid;
        m_grid = nullptr;
        if (PartStandIn::current())
            PartStandIn::current()->leave();
        // A test that ended a session hid the window, as the program does.
        window()->show();
        QTest::qWait(0);
    }

    void cardsPerRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<QString>("cardClass");
        QTest::newRow("senior high, five lessons") << 0 << 5 << 2 << "ZamtoHighSchoolLesson";
        QTest::newRow("junior middle, nine lessons") << 1 << 9 << 3 << "ZamtoLessonItem";
        QTest::newRow("primary, four lessons") << 2 << 4 << 3 << "ZamtoPrimaryLessonItem";
    }
    void cardsPerRow()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(int, perRow);
        QFETCH(QString, cardClass);
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list << lessonOf(100 + i);
        window()->showWidgetPage(PAGE_MAIN);
        show(list, LESSON_ZAMTOSCHOOL_TYPE(kind));
        QCOMPARE(window()->currentPage(), m_grid);
        QCOMPARE(m_grid->getCurrentRowNum(kind + 4), perRow);
        auto *grid = m_grid->findChild<QGridLayout *>("gridLayoutLesson");
        QCOMPARE(m_grid->lessonItems().size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(QString::fromLatin1(card(i)->metaObject()->className()), cardClass);
            QCOMPARE(card(i)->lessonInfo().id, 100 + i);
            int row, column, rs, cs;
            grid->getItemPosition(grid->indexOf(card(i)), &row, &column, &rs, &cs);
            QCOMPARE(QPoint(row, column), QPoint(i / perRow, i % perRow));
        }
        // Two empty lists change nothing: the cards stay and the page is not shown again.
        window()->showWidgetPage(PAGE_MAIN);
        show(QJsonArray());
        QCOMPARE(m_grid->lessonItems().size(), count);
        QCOMPARE(m_grid->lessonType(), LESSON_MIDDLE_SCHOOL);
        QVERIFY(window()->currentPage() != m_grid);
    }

    // Each card kind writes a lesson's rates with up to six significant digits; the senior-high
    // card shows the accuracy alone.
    void ratesOnTheCards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("accuracyLabel");
        QTest::addColumn<QString>("completionLabel");
        QTest::newRow("senior high") << 0 << "label_Num" << "";
        QTest::newRow("junior middle") << 1 << "label_accuracy" << "label_completion";
        QTest::newRow("primary") << 2 << "label_accuracy" << "label_completion";
    }
    void ratesOnTheCards()
    {
        QFETCH(int, kind);
        QFETCH(QString, accuracyLabel);
        QFETCH(QString, completionLabel);
        const QList<QPair<double, QString>> rates = {
            {0.755, "75.5%"}, {0.1234567, "12.3457%"}, {0.333333, "33.3333%"}, {0.9999, "99.99%"}};
        QJsonArray list;
        for (int i = 0; i < rates.size(); ++i) {
            QJsonObject l = lessonOf(120 + i);
            l.insert("accuracy", rates.at(i).first);
            l.insert("completion_rate", rates.at((i + 1) % rates.size()).first);
            list << l;
        }
        show(list, LESSON_ZAMTOSCHOOL_TYPE(kind));
        QCOMPARE(m_grid->lessonItems().size(), rates.size());
        for (int i = 0; i < rates.size(); ++i) {
            QCOMPARE(card(i)->findChild<QLabel *>(accuracyLabel)->text(), rates.at(i).second);
            if (!completionLabel.isEmpty())
                QCOMPARE(card(i)->findChild<QLabel *>(completionLabel)->text(), rates.at((i + 1) % rates.size()).second);
        }
    }

    void tracks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("letsStart");
        QTest::addColumn<bool>("moveOn");
        QTest::addColumn<int>("firstLesson");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("schoolType"); // stored; -1: left as it was (4)
        QTest::addColumn<QString>("back");   // back button picture
        QTest::newRow("primary, both tracks") << 2 << true << true << 1 << "LET'S MOVE ON" << 1 << "startBackBtn.png";
        QTest::newRow("primary, only LET'S START") << 2 << true << false << 1 << "LET'S MOVE ON" << 1
                                                   << "startBackBtn.png";
        QTest::newRow("primary, only MOVE ON") << 2 << false << true << 11 << "LET'S START" << 2 << "moveBtnBack.png";
        QTest::newRow("junior middle, both lists") << 1 << true << true << 1 << "LET'S MOVE ON" << -1
                                                   << "middle_btn_back.png";
    }
    // The switch shows only with both tracks; primary units store the track as the school type.
    void tracks()
    {
        QFETCH(int, kind);
        QFETCH(bool, letsStart);
        QFETCH(bool, moveOn);
        QFETCH(int, firstLesson);
        QFETCH(QString, caption);
        QFETCH(int, schoolType);
        QFETCH(QString, back);
        ZoDataManager::instance()->setSchoolType(UNIT_MIDDLE_SCHOOL);
        router()->saveCurrentClassType(UNIT_MIDDLE_SCHOOL);
        QJsonArray start{lessonOf(1), lessonOf(2)};
        QJsonArray more{lessonOf(11), lessonOf(12), lessonOf(13)};
        m_grid->setUnitName("Unit 3");
        show(letsStart ? start : QJsonArray(), LESSON_ZAMTOSCHOOL_TYPE(kind), moveOn ? more : QJsonArray());
        auto *switchWidget = m_grid->findChild<MyWidget *>("chooseCouseTypeWidget");
        auto *label = m_grid->findChild<QLabel *>("labelTitleText");
        auto *backButton = m_grid->findChild<QPushButton *>("pushButton");
        QCOMPARE(m_grid->unitName(), QString("Unit 3"));
        QCOMPARE(switchWidget->isVisible(), letsStart && moveOn);
        QCOMPARE(card(0)->lessonInfo().id, firstLesson);
        QCOMPARE(label->text(), caption);
        const int stored = schoolType < 0 ? int(UNIT_MIDDLE_SCHOOL) : schoolType;
        QCOMPARE(int(ZoDataManager::instance()->getSchoolType()), stored);
        QCOMPARE(int(router()->getCurrentClassType()), stored);
        QVERIFY2(backButton->styleSheet().contains(back), qPrintable(backButton->styleSheet()));
        if (!(letsStart && moveOn))
            return;
        // The switch toggles between the tracks; a primary unit recolours the header.
        QTest::mouseClick(switchWidget, Qt::LeftButton);
        QCOMPARE(m_grid->currentTrack(), 1);
        QCOMPARE(m_grid->lessonItems().size(), 3);
        QCOMPARE(card(0)->lessonInfo().id, 11);
        QCOMPARE(label->text(), QString("LET'S START"));
        QCOMPARE(int(ZoDataManager::instance()->getSchoolType()), kind == 2 ? 2 : int(UNIT_MIDDLE_SCHOOL));
        QCOMPARE(backButton->styleSheet().contains("moveBtnBack.png"), kind == 2);
        QTest::mouseClick(switchWidget, Qt::LeftButton);
        QCOMPARE(m_grid->currentTrack(), 0);
        QCOMPARE(card(0)->lessonInfo().id, 1);
        QCOMPARE(label->text(), QString("LET'S MOVE ON"));
    }

    // A locked lesson's lock lies over the card's rectangle, above its picture, texts and rates,
    // with its picture drawn for that rectangle: the badge and the darker veil where the card
    // shows the lesson's picture, the texts still readable through the faint veil elsewhere.
    void lockCoversTheLockedCard_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QSize>("designCard");
        QTest::addColumn<QRect>("designLock");
        QTest::addColumn<QRect>("drawnPicture"); // where the lock's picture darkens the lesson's
        for (const QSize &window : {QSize(960, 600), QSize(1920, 1200)}) {
            const QString size = QStringLiteral(" %1x%2").arg(window.width()).arg(window.height());
            QTest::newRow(qPrintable("senior high" + size)) << window << 0 << "widget_lock" << QSize(434, 251)
                                                            << QRect(0, 0, 434, 251) << QRect(0, 0, 434, 162);
            QTest::newRow(qPrintable("junior middle" + size)) << window << 1 << "mWidgetLock" << QSize(250, 372)
                                                              << QRect(0, 0, 250, 372) << QRect(1, 1, 238, 230);
            QTest::newRow(qPrintable("primary" + size)) << window << 2 << "widget_lock" << QSize(255, 439)
                                                        << QRect(0, 0, 250, 434) << QRect(10, 10, 230, 260);
        }
    }
    void lockCoversTheLockedCard()
    {
        QFETCH(QSize, window);
        QFETCH(int, kind);
        QFETCH(QString, lock);
        QFETCH(QSize, designCard);
        QFETCH(QRect, designLock);
        QFETCH(QRect, drawnPicture);
        LayoutCheck::setMainWindowSize(window);
        QJsonObject locked = lessonOf(41, "lesson", true);
        locked.insert("name", "Unit 2 Reading and Writing");
        show({lessonOf(40), locked}, LESSON_ZAMTOSCHOOL_TYPE(kind));
        ZamtoLessonItemBase *c = card(1);
        QVERIFY(c->isVisible());
        const double f = double(c->width()) / designCard.width();
        const auto scaled = [f](const QRect &r) {
            return QRect(int(r.x() * f), int(r.y() * f), int(r.width() * f), int(r.height() * f));
        };
        auto *panel = c->findChild<QWidget *>(lock);
        QVERIFY(panel && panel->isVisible());
        const QRect place(panel->mapTo(c, QPoint(0, 0)), panel->size());
        const QRect wanted = scaled(designLock);
        QVERIFY2((place.topLeft() - wanted.topLeft()).manhattanLength() <= 1
                     && qAbs(place.width() - wanted.width()) <= 1 && qAbs(place.height() - wanted.height()) <= 1,
                 qPrintable(QStringLiteral("lock at %1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width())
                                .arg(place.height())));
        QVERIFY2(shownAboveLock(c, panel).isEmpty(), qPrintable(shownAboveLock(c, panel).join(", ")));
        auto *picture = c->findChild<QWidget *>("labelPic");
        const QRect shown(picture->mapTo(c, QPoint(0, 0)), picture->size());
        const QRect drawn = scaled(drawnPicture);
        QVERIFY2((shown.topLeft() - drawn.topLeft()).manhattanLength() <= 2
                     && qAbs(shown.width() - drawn.width()) <= 2 && qAbs(shown.height() - drawn.height()) <= 2,
                 qPrintable(QStringLiteral("picture at %1,%2 %3x%4, the lock darkens %5,%6 %7x%8")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        const QStringList covered = textsUnderLock(c, panel);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }

    void lockedLesson()
    {
        RunState::setStopMediaFlag(false);
        auto *fake = qobject_cast<FakeMediaBackend *>(PlaySystemMedia::instance()->backend());
        QVERIFY(fake);
        fake->setFileDuration(PlaySystemMedia::instance()->cueFile(), 250200);
        QSignalSpy cue(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemStart);
        serve(21, {211}, partList({211}));
        show({lessonOf(21, "lesson", true)});
        // A click on a locked card does nothing at all.
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), 0);
        fake->advance(300);
        QCOMPARE(cue.size(), 0);
        // A locked lesson that reaches the grid all the same only plays the locked cue.
        emit downlodeWidget::instance()->signal_downloadZipFileSuccess(lessonFolder(21), 21, "ZamtoLessonItem");
        fake->advance(300);
        QCOMPARE(cue.size(), 1);
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), 0);
        QVERIFY(!window()->isLoading());
        fake->advance(5000);
    }

    // The whole road of an ordinary lesson: one download, the guide's part menu, each part on the
    // course page, the menu after each part with the next one highlighted, the finish page last.
    void lessonRoad()
    {
        serve(31, {311, 312, 313}, partList({311, 312, 313}));
        show({lessonOf(30), lessonOf(31)});
        QTest::mouseClick(card(1), Qt::LeftButton);
        QTRY_VERIFY(guideMenu()->isVisible());
        QCOMPARE(requestsTo("/packages/31"), 1);
        QCOMPARE(requestsTo(partListPath(31)), 1);
        const QString folder = lessonFolder(31);
        QCOMPARE(m_grid->lessonGuide()->lessonFolder(), folder);
        QVERIFY(QFile::exists(folder + "/json311"));
        QVERIFY(!QFile::exists(folder + "/json311.txt"));
        QVERIFY(QFile::exists(folder + "/media/clip.mp3"));
        QTRY_VERIFY(!window()->isLoading());
        QVERIFY(scrollEnabled(m_grid));
        QCOMPARE(guideMenu()->partLabels().size(), 3);
        QCOMPARE(highlighted(guideMenu()), QList<int>{0});

        QSignalSpy mainHide(m_grid, &ZamtoSchoolGradeWidget::signal_mainHide);
        clickPart(guideMenu(), 0);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{311});
        QCOMPARE(window()->currentPage(), coursePage());
        QVERIFY(coursePage()->isVisible());
        QCOMPARE(router()->getCurrentPartIndex(), 0);
        QCOMPARE(router()->getPartCount(), 3);
        for (int next = 1; next < 3; ++next) {
            PartStandIn::current()->endPart();
            QTRY_VERIFY(afterPartMenu()->isVisible());
            QCOMPARE(highlighted(afterPartMenu()), QList<int>{next});
            QCOMPARE(window()->currentPage(), coursePage());
            clickPart(afterPartMenu(), next);
            QVERIFY(!m_grid->isVisible());
            QCOMPARE(mainHide.size(), next);
            QTRY_COMPARE(PartStandIn::played().size(), next + 1);
            QCOMPARE(PartStandIn::played().last(), 311 + next);
            QCOMPARE(router()->getClassInfo().part_id, 311 + next);
        }
        PartStandIn::current()->endPart();
        QTRY_VERIFY(qobject_cast<ZamtoCourseFinish *>(coursePage()->currentWidget()));
        QVERIFY(!afterPartMenu()->isVisible());
        // Leaving the finish page comes back to the grid with no menu: every part is done.
        qobject_cast<ZamtoCourseFinish *>(coursePage()->currentWidget())->on_pushButton_return_clicked();
        QCOMPARE(window()->currentPage(), m_grid);
        QVERIFY(m_grid->isVisible());
        QVERIFY(!afterPartMenu()->isVisible());

        // The same card again: the package on disk is not fetched again and the cached part list
        // opens the menu at once; the server's list only refreshes the cache.
        m_server.clearRequests();
        QTest::mouseClick(card(1), Qt::LeftButton);
        QTRY_VERIFY(guideMenu()->isVisible());
        QVERIFY(window()->isLoading());
        QTRY_VERIFY(!window()->isLoading());
        QVERIFY(scrollEnabled(m_grid));
        QCOMPARE(requestsTo("/packages/31"), 0);
        QCOMPARE(requestsTo(partListPath(31)), 1);
        QCOMPARE(guideMenu()->partLabels().size(), 3);
    }

    // A lesson with more parts than the menu has rows: after a part, the menu that comes back
    // shows the highlighted next part within its rows, not below them.
    void nextPartShownAfterAPart()
    {
        LayoutCheck::setMainWindowSize(QSize(960, 600));
        const QList<int> ids = {341, 342, 343, 344, 345, 346, 347, 348, 349};
        serve(34, ids, partList(ids));
        show({lessonOf(34)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(guideMenu()->isVisible());
        auto *area = guideMenu()->findChild<QScrollArea *>("scrollArea");
        QVERIFY(area);
        // The lesson has more parts than rows: the last one starts out of sight.
        QTRY_VERIFY(!area->viewport()->rect().contains(
            QRect(guideMenu()->partLabels().last()->mapTo(area->viewport(), QPoint(0, 0)),
                  guideMenu()->partLabels().last()->size())));
        clickPart(guideMenu(), 7);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{348});
        PartStandIn::current()->endPart();
        QTRY_VERIFY(afterPartMenu()->isVisible());
        QCOMPARE(highlighted(afterPartMenu()), QList<int>{8});
        ClickedLabel *next = afterPartMenu()->partLabels().at(8);
        auto *shown = afterPartMenu()->findChild<QScrollArea *>("scrollArea");
        QTRY_VERIFY2(shown->viewport()->rect().contains(QRect(next->mapTo(shown->viewport(), QPoint(0, 0)), next->size())),
                     qPrintable(QStringLiteral("part 9 at %1 in a view %2 high")
                                    .arg(next->mapTo(shown->viewport(), QPoint(0, 0)).y())
                                    .arg(shown->viewport()->height())));
    }

    // Back in the menu after a part: the grid shows itself again.
    void backAfterAPart()
    {
        serve(32, {321, 322}, partList({321, 322}));
        show({lessonOf(32)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(guideMenu()->isVisible());
        clickPart(guideMenu(), 0);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{321});
        PartStandIn::current()->endPart();
        QTRY_VERIFY(afterPartMenu()->isVisible());
        QSignalSpy mainHide(m_grid, &ZamtoSchoolGradeWidget::signal_mainHide);
        QTest::mouseClick(afterPartMenu()->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QVERIFY(!afterPartMenu()->isVisible());
        QVERIFY(m_grid->isVisible());
        QCOMPARE(window()->currentPage(), m_grid);
        QVERIFY(!router()->getRefreshFlag());
        QCOMPARE(mainHide.size(), 1);
    }

    // The notice of the time a part took, shown as the part ends, lies over the menu that comes
    // back after it for its second: it leaves every part's name and the back button free to see,
    // at every window size.
    void studyTimeNoticeLeavesThePartMenuFree_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }
    void studyTimeNoticeLeavesThePartMenuFree()
    {
        QFETCH(QSize, size);
        LayoutCheck::setMainWindowSize(size);
        serve(33, {331, 332, 333}, partList({331, 332, 333}));
        show({lessonOf(33)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(guideMenu()->isVisible());
        clickPart(guideMenu(), 0);
        QTRY_COMPARE(PartStandIn::played(), QList<int>{331});
        LayoutCheck::settle(window());
        // The part took a second on the study clock.
        QVERIFY(QMetaObject::invokeMethod(coursePage()->topControlWidget(), "slot_keepTimeout"));
        PartStandIn::current()->endPart();
        QVERIFY(afterPartMenu()->isVisible());
        QList<QPointer<promptMessageWidget>> notices;
        for (promptMessageWidget *t : window()->findChildren<promptMessageWidget *>())
            if (t->isVisible() && t->messageText() == QString::fromUtf8("本次学习00分:01秒"))
                notices << t;
        QCOMPARE(notices.size(), 1);
        const QRect notice(notices.first()->mapToGlobal(QPoint(0, 0)), notices.first()->size());
        QVERIFY(QRect(window()->mapToGlobal(QPoint(0, 0)), window()->size()).contains(notice));
        LayoutCheck::settle(afterPartMenu());
        QList<QWidget *> shown{afterPartMenu()->findChild<QPushButton *>("pushButton")};
        for (ClickedLabel *label : afterPartMenu()->partLabels())
            shown << label;
        for (QWidget *w : qAsConst(shown)) {
            const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
            QVERIFY2(w->isVisible() && !at.intersects(notice),
                     qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 under the notice at %7,%8 %9x%10")
                                    .arg(w->objectName(), w->property("text").toString())
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(at.width())
                                    .arg(at.height())
                                    .arg(notice.x())
                                    .arg(notice.y())
                                    .arg(notice.width())
                                    .arg(notice.height())));
        }
        // A picture of the menu with the notice where it lies.
        QPixmap shot = window()->grab();
        {
            QPainter painter(&shot);
            painter.drawPixmap(notice.topLeft() - window()->mapToGlobal(QPoint(0, 0)), notices.first()->grab());
        }
        shot.save(QDir(Gallery::directory())
                      .filePath(QStringLiteral("study_time_notice_%1.png").arg(LayoutCheck::sizeTag(size))));
        coursetest::closeToasts();
        QTest::mouseClick(afterPartMenu()->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }

    // The server ends the session while a part menu is open: the menu must not be what the next
    // log-in shows over the home page.
    void logoutHidesPartMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("lesson's part menu") << "guide";
        QTest::newRow("menu after a part") << "after";
        QTest::newRow("grouped parts") << "tabs";
    }

    void logoutHidesPartMenus()
    {
        QFETCH(QString, menu);
        const bool tabs = menu == "tabs";
        serve(35, {351, 352}, tabs ? partList({351, 352}, {"Listen", "Speak"}) : partList({351, 352}));
        show({lessonOf(35)}, tabs ? LESSON_PRIMARY_SCHOOL : LESSON_MIDDLE_SCHOOL);
        QTest::mouseClick(card(0), Qt::LeftButton);
        QWidget *open = tabs ? static_cast<QWidget *>(m_grid->vokMenu()) : guideMenu();
        QTRY_VERIFY(open->isVisible());
        if (menu == "after") {
            clickPart(guideMenu(), 0);
            QTRY_COMPARE(PartStandIn::played(), QList<int>{351});
            PartStandIn::current()->endPart();
            QTRY_VERIFY(afterPartMenu()->isVisible());
            open = afterPartMenu();
        }
        emit router()->signal_logout();
        QVERIFY(!open->isVisible());
        QVERIFY(!guideMenu()->isVisible());
        QVERIFY(!afterPartMenu()->isVisible());
        QVERIFY(!m_grid->vokMenu()->isVisible());
    }

    // Parts with group names: the tabbed menu; after a part, the menu of the selected group.
    void groupedParts()
    {
        serve(33, {331, 332, 333}, partList({331, 332, 333}, {"Listen", "Listen", "Speak"}));
        show({lessonOf(33)}, LESSON_PRIMARY_SCHOOL);
        QTest::mouseClick(card(0), Qt::LeftButton);
        ZamtoSelectVokLessonMenuItem *tabs = m_grid->vokMenu();
        QTRY_VERIFY(tabs->isVisible());
        QVERIFY(!guideMenu()->isVisible());
        QCOMPARE(tabs->tabButtons().size(), 2);
        QCOMPARE(tabs->partLabels().size(), 2);
        QCOMPARE(tabs->geometry(), router()->getMainWidgetRect());
        QTest::mouseClick(tabs->partLabels().at(0), Qt::LeftButton);
        QVERIFY(!tabs->isVisible());
        QTRY_COMPARE(PartStandIn::played(), QList<int>{331});
        PartStandIn::current()->endPart();
        QTRY_VERIFY(afterPartMenu()->isVisible());
        QCOMPARE(afterPartMenu()->partLabels().size(), 2);
        QCOMPARE(afterPartMenu()->partLabels().at(1)->getPartId(), 332);
        QCOMPARE(highlighted(afterPartMenu()), QList<int>{1});
    }

    // A first part without a group name sends the list to the guide, whatever follows.
    void firstPartUngrouped()
    {
        serve(34, {341, 342}, partList({341, 342}, {"", "Speak"}));
        show({lessonOf(34)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(guideMenu()->isVisible());
        QVERIFY(!m_grid->vokMenu()->isVisible());
        QCOMPARE(guideMenu()->partLabels().size(), 2);
    }

    // A mastery-test lesson of three parts runs them in order on the mastery-test page, then
    // hides it and comes back to the grid without a part menu.
    void masteryTestRun()
    {
        PlayerServices::instance().masteryLeaveDelayMs = 10;
        serve(41, {411, 412, 413}, partList({411, 412, 413}));
        show({lessonOf(41, "test")});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(masteryPage() && window()->currentPage() == masteryPage());
        QCOMPARE(router()->getLessonType(), QString("test"));
        MasteryTestMainWidget *page = masteryPage();
        // The learner starts the test on its home page: only a test taken gets a score.
        page->slot_currentCourseStart();
        QList<int> opened{router()->getClassInfo().part_id};
        QVERIFY(!guideMenu()->isVisible());
        for (int i = 0; i < 2; ++i) {
            emit page->signal_MTCourseFinish();
            opened << router()->getClassInfo().part_id;
            QCOMPARE(window()->currentPage(), page);
        }
        QCOMPARE(opened, (QList<int>{411, 412, 413}));
        emit page->signal_MTCourseFinish();
        QVERIFY(page->scoreWidget()->isVisible());
        QTRY_COMPARE(window()->currentPage(), m_grid);
        QVERIFY(m_grid->isVisible());
        QVERIFY(!page->isVisible());
        QVERIFY(!afterPartMenu()->isVisible());
    }

    // A unit test whose second part draws a question that no test page asks (its draws fixed by
    // the seed): the test ends at once, back on the lesson grid, and what the pupil answered in
    // the first part reaches the server now, not after the next log-in.
    void masteryTestEndsAtAQuestionNoPageAsks_data()
    {
        QTest::addColumn<int>("lessonId");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QJsonObject>("firstPart");
        // The first part's questions, as its file orders them; the second part's types, the last
        // of them one that no test page asks.
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QStringList>("secondPartTypes");
        QTest::addColumn<QStringList>("answerPages");
        const QJsonObject primary{{"part_script_type", "mt_1"},
                                  {"selectItems", QJsonArray{QJsonValue(QJsonArray{"2", "1"})}},
                                  {"events", QJsonArray{question("primary_vocabulary_quiz_sentence", 5101),
                                                        question("primary_vocabulary_quiz_sentence", 5102)}}};
        QTest::newRow("primary") << 51 << int(LESSON_PRIMARY_SCHOOL) << primary << QList<int>{5102, 5101}
                                 << QStringList{"primary_vocabulary_quiz_sentence", "primary_vocabulary_quiz_sentence",
                                                "primary_vocabulary_quiz_sentence", "speech"}
                                 << QStringList{"PrimaryVocabularyQuizSentence"};
        const QJsonObject quota{{"num_questions", 1}, {"score", 10}};
        const QJsonObject none{{"num_questions", 0}, {"score", 0}};
        const QJsonObject junior{{"part_script_type", "mt_middle"},
                                 {"key_rand", QJsonObject{{"vocabulary_quiz_sentence", quota},
                                                          {"reading_sr", none},
                                                          {"read_and_click_fill_in", quota},
                                                          {"read_and_speak_sentence_formation_sr", none}}},
                                 {"events", QJsonArray{question("read_and_click_fill_in", 5102),
                                                       question("vocabulary_quiz_sentence", 5101)}}};
        QTest::newRow("junior middle") << 52 << int(LESSON_MIDDLE_SCHOOL) << junior << QList<int>{5101, 5102}
                                       << QStringList{"read_and_click_fill_in", "read_and_click_fill_in",
                                                      "read_and_click_fill_in", "middle_new_cloze"}
                                       << QStringList{"MVocabularyQuizSentenceWidget", "MreadAndClickFillInWidget"};
    }
    void masteryTestEndsAtAQuestionNoPageAsks()
    {
        QFETCH(int, lessonId);
        QFETCH(int, kind);
        QFETCH(QJsonObject, firstPart);
        QFETCH(QList<int>, asked);
        QFETCH(QStringList, secondPartTypes);
        QFETCH(QStringList, answerPages);
        const TimedTestPupil timedPupil;
        PlayerServices &services = PlayerServices::instance();
        services.seed = [] { return 4242u; };
        // Each stands in for its page, with what that page needs of its events.
        ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
        for (const QString &page : answerPages)
            registry.add(
                page, [] { return new AnsweredQuestion; }, {}, registry.needsOf(page));
        m_server.setRoute("/components/contents/kivransaveData/", TestHttpResponse::json(envelope(QJsonObject())));

        // Every draw sees the seed's number, so the second part's first draw takes the event at
        // that number modulo four: the one without a page goes there.
        const int drawn = playerRandom() % 4;
        QJsonArray second;
        for (int i = 0; i < 3; ++i)
            second << question(secondPartTypes.at(i), 5111 + i);
        second.insert(drawn, question(secondPartTypes.last(), 5119));
        const int firstId = lessonId * 10 + 1;
        const int secondId = lessonId * 10 + 2;
        firstPart.insert("part_id", firstId);
        const QJsonObject secondPart{
            {"part_id", secondId}, {"part_script_type", "mt_3"}, {"content_totalcount", 3}, {"events", second}};
        ZipFixture zip;
        for (QJsonObject part : {firstPart, secondPart}) {
            part.insert("lesson_id", lessonId);
            part.insert("part_type", "test");
            zip.add(QStringLiteral("json%1.txt").arg(part.value("part_id").toInt()), QJsonDocument(part).toJson());
        }
        const QString packageFile = m_root.filePath(QStringLiteral("test%1.zip").arg(lessonId));
        QVERIFY(zip.write(packageFile));
        serve(lessonId, {}, partList({firstId, secondId}));
        m_server.setRoute(QByteArray("/packages/") + QByteArray::number(lessonId),
                          TestHttpResponse::file(testsupport::readFile(packageFile)));

        show({lessonOf(lessonId, "test")}, LESSON_ZAMTOSCHOOL_TYPE(kind));
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(masteryPage() && window()->currentPage() == masteryPage());
        QPointer<MasteryTestMainWidget> page = masteryPage();
        QTRY_VERIFY(!window()->isLoading());
        QTest::mouseClick(page->homePage()->findChild<QPushButton *>("pushButtonStart"), Qt::LeftButton);
        const int group = router()->getGroupId();
        QVERIFY(group > 0);
        QStringList expected;
        for (int contentId : asked) {
            auto *shown = dynamic_cast<AnsweredQuestion *>(page->currentWidget());
            QVERIFY2(shown, qPrintable(QString("no question where %1 is asked").arg(contentId)));
            QCOMPARE(shown->contentId(), contentId);
            shown->answerRight();
            expected << QStringLiteral("answer %1").arg(contentId);
        }
        expected << QStringLiteral("summary of part %1").arg(secondId);

        QTRY_COMPARE(window()->currentPage(), m_grid);
        QVERIFY(m_grid->isVisible());
        QVERIFY(!page->isVisible());
        QVERIFY(!page->currentWidget());
        for (QTimer *t : page->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!t->isActive(), "a clock of the test runs on");

        // The group as the server received it: both answers and the test's summary row.
        QStringList received;
        QTRY_VERIFY_WITH_TIMEOUT((received = uploadedRows(group)).size() >= expected.size(), 30000);
        QCOMPARE(received, expected);
    }

    // A unit test with a part that cannot be shown, in every way a damaged package has given
    // one: the pupil is told, the test goes on with the next part or, after the last, ends as a
    // test ends (the score, the summary row and the upload), and comes back to the lesson grid.
    void masteryTestPassesOverADamagedPart_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason"); // of the log line
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("damaged"); // its index
        for (const brokenparts::Variant &v : brokenparts::variants()) {
            if (!v.inTests)
                continue;
            const QByteArray file = brokenparts::asTestPart(v);
            QTest::newRow(qPrintable("second of three, " + v.name)) << file << v.reason << 3 << 1;
            QTest::newRow(qPrintable("last of two, " + v.name)) << file << v.reason << 2 << 1;
        }
        const brokenparts::Variant first = brokenparts::variants().first();
        QTest::newRow(qPrintable("first of two, " + first.name))
            << brokenparts::asTestPart(first) << first.reason << 2 << 0;
    }
    void masteryTestPassesOverADamagedPart()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QFETCH(int, parts);
        QFETCH(int, damaged);
        static int lessonId = 600;
        ++lessonId;
        const TimedTestPupil timedPupil;
        // It stands in for the listening page, with what that page needs of its events.
        ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
        registry.add(
            "ZoListeningWidget", [] { return new AnsweredQuestion; }, {}, registry.needsOf("ZoListeningWidget"));
        m_server.setRoute("/components/contents/kivransaveData/", TestHttpResponse::json(envelope(QJsonObject())));

        // Each part asks both of its two questions.
        ZipFixture zip;
        QList<int> ids;
        QStringList expected;
        for (int p = 0; p < parts; ++p) {
            const int id = lessonId * 10 + p + 1;
            ids << id;
            if (p == damaged) {
                zip.add(QStringLiteral("json%1.txt").arg(id), file);
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
                continue;
            }
            const QJsonObject part{{"part_id", id},
                                   {"lesson_id", lessonId},
                                   {"part_type", "test"},
                                   {"part_script_type", "mt_3"},
                                   {"content_totalcount", 2},
                                   {"events", QJsonArray{question("text", id * 10 + 1), question("text", id * 10 + 2)}}};
            zip.add(QStringLiteral("json%1.txt").arg(id), QJsonDocument(part).toJson());
            expected << QStringLiteral("answer %1").arg(id * 10 + 1) << QStringLiteral("answer %1").arg(id * 10 + 2);
        }
        int lastShown = ids.last();
        if (damaged == parts - 1)
            lastShown = ids.at(parts - 2);
        const QString packageFile = m_root.filePath(QStringLiteral("test%1.zip").arg(lessonId));
        QVERIFY(zip.write(packageFile));
        serve(lessonId, {}, partList(ids));
        m_server.setRoute(QByteArray("/packages/") + QByteArray::number(lessonId),
                          TestHttpResponse::file(testsupport::readFile(packageFile)));

        ToastRecorder toasts;
        show({lessonOf(lessonId, "test")});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(masteryPage() && window()->currentPage() == masteryPage());
        QPointer<MasteryTestMainWidget> page = masteryPage();
        QTRY_VERIFY(!window()->isLoading());
        QTest::mouseClick(page->homePage()->findChild<QPushButton *>("pushButtonStart"), Qt::LeftButton);
        const int group = router()->getGroupId();
        QVERIFY(group > 0);
        for (int asked = 0; asked < expected.size(); ++asked) {
            auto *shown = dynamic_cast<AnsweredQuestion *>(page->currentWidget());
            QVERIFY2(shown, qPrintable(QString("no question where question %1 of the test is asked").arg(asked + 1)));
            shown->answerRight();
        }
        QVERIFY(toasts.texts().contains(QString::fromUtf8(kMissingContent)));
        QVERIFY(page->scoreWidget()->isVisible());
        QCOMPARE(page->scoreWidget()->findChild<QLabel *>()->text(), QString("您的得分%1分").arg(10 * expected.size()));
        expected << QStringLiteral("summary of part %1").arg(lastShown);

        QTRY_COMPARE(window()->currentPage(), m_grid);
        QVERIFY(m_grid->isVisible());
        QVERIFY(!page->isVisible());
        for (QTimer *t : page->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!t->isActive(), "a clock of the test runs on");
        QStringList received;
        QTRY_VERIFY_WITH_TIMEOUT((received = uploadedRows(group)).size() >= expected.size(), 20000);
        QCOMPARE(received.last(), expected.last());
        std::sort(received.begin(), received.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(received, expected);
    }

    // A cached part list starts the test at once; the server's reply must not start it again.
    void masteryTestStartsOnce()
    {
        serve(42, {421, 422}, partList({421, 422}));
        holdPartList(42, partList({421, 422}));
        SqlUtlity::instance()->updateCourseData("kivrangetLessonpartList_42",
                                                QString::fromUtf8(envelope(partList({421, 422}))));
        show({lessonOf(42, "test")});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(masteryPage() && window()->currentPage() == masteryPage());
        QPointer<MasteryTestMainWidget> page = masteryPage();
        emit page->signal_MTCourseFinish();
        QCOMPARE(router()->getClassInfo().part_id, 422);
        QVERIFY(window()->isLoading());
        // The server's answer comes now, during the second part.
        QTRY_COMPARE(m_server.heldCount(), 1);
        m_server.releaseHeld();
        QTRY_VERIFY(!window()->isLoading());
        QTest::qWait(50);
        QVERIFY(page);
        QCOMPARE(masteryPage(), page.data());
        QCOMPARE(router()->getClassInfo().part_id, 422);
        QCOMPARE(m_grid->lessonGuide()->mtPartIndex(), 1);
    }

    void emptyPartList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("lesson") << "lesson";
        QTest::newRow("mastery test") << "test";
    }
    // Nothing opens, the learner is told, and the grid stays usable.
    void emptyPartList()
    {
        QFETCH(QString, type);
        const int id = type == "test" ? 43 : 44;
        serve(id, {1}, QJsonArray());
        show({lessonOf(id, type)});
        QPointer<MasteryTestMainWidget> pageBefore = masteryPage();
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_COMPARE(requestsTo(partListPath(id)), 1);
        QTRY_VERIFY(!window()->isLoading());
        QVERIFY(scrollEnabled(m_grid));
        QVERIFY(!guideMenu()->isVisible());
        QCOMPARE(masteryPage(), pageBefore.data());
        QCOMPARE(window()->currentPage(), m_grid);
        QVERIFY(coursetest::toastTexts().contains(QString::fromUtf8(kMissingContent)));
        QVERIFY(SqlUtlity::instance()->selectCourseData(QStringLiteral("kivrangetLessonpartList_%1").arg(id)).isEmpty());
    }

    void partListFails_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("server error") << "error";
        QTest::newRow("time-out") << "timeout";
        QTest::newRow("HTML page") << "html";
        QTest::newRow("data not a list") << "shape";
    }
    // The grid is disabled while the part list is asked for, and usable again however the
    // request ends; the learner is told, or the click would seem to do nothing.
    void partListFails()
    {
        QFETCH(QString, failure);
        serve(45, {451}, partList({451}));
        QByteArray body = envelope(QJsonValue(), 5);
        if (failure == "html")
            body = "<html><body>Please log in to the network</body></html>";
        else if (failure == "shape")
            body = R"({"errcode":0,"data":{"id":451}})";
        // The refusal waits until the page has been seen waiting; the time-out (1.5 s) leaves a
        // busy machine room to see it too.
        const bool timeout = failure == "timeout";
        m_server.setRoute(partListPath(45).toUtf8(),
                          timeout ? TestHttpResponse::hang() : TestHttpResponse::held(TestHttpResponse::json(body)));
        if (timeout)
            ZamtoWebHttpApi::setTimeoutScale(0.1);
        show({lessonOf(45)});
        ToastRecorder toasts;
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_COMPARE(requestsTo(partListPath(45)), 1);
        QVERIFY(!scrollEnabled(m_grid));
        QVERIFY(window()->isLoading());
        if (!timeout) {
            QTRY_COMPARE(m_server.heldCount(), 1);
            m_server.releaseHeld();
        }
        QTRY_VERIFY(scrollEnabled(m_grid));
        QVERIFY(!window()->isLoading());
        QVERIFY(!guideMenu()->isVisible());
        QTRY_COMPARE(toasts.texts(), QStringList{promptMessageWidget::loadFailureText()});
        ZamtoWebHttpApi::setTimeoutScale(1.0);
        m_server.closeAll();
    }

    // Going back while the part list is on its way: the late reply only fills the cache.
    void backCancelsAPendingPartList()
    {
        serve(49, {491}, partList({491}));
        holdPartList(49, partList({491}));
        show({lessonOf(49)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_COMPARE(m_server.heldCount(), 1);
        QSignalSpy back(m_grid, &ZamtoSchoolGradeWidget::signal_clickeBack);
        QTest::mouseClick(m_grid->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        QVERIFY(!window()->isLoading());
        QVERIFY(scrollEnabled(m_grid));
        m_server.releaseHeld();
        QTRY_VERIFY(!SqlUtlity::instance()->selectCourseData("kivrangetLessonpartList_49").isEmpty());
        QVERIFY(!guideMenu()->isVisible());
    }

    // The pupil moves on while a lesson's part list is on its way: to the other book of the unit,
    // or out of the session. The late list goes into the cache and opens no part menu, guide or
    // mastery test over where the pupil went.
    void partsOfALessonLeftOpenNothing_data()
    {
        QTest::addColumn<QString>("type"); // of the lesson
        QTest::addColumn<QString>("move"); // "book", "log-out"
        QTest::newRow("lesson, the other book") << "lesson" << "book";
        QTest::newRow("lesson, the session ended") << "lesson" << "log-out";
        QTest::newRow("mastery test, the session ended") << "test" << "log-out";
    }
    void partsOfALessonLeftOpenNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, move);
        const int id = type == "test" ? 52 : 51;
        serve(id, {id * 10 + 1}, partList({id * 10 + 1}));
        holdPartList(id, partList({id * 10 + 1}));
        QPointer<QWidget> masteryBefore = masteryPage();
        show({lessonOf(id, type)}, LESSON_PRIMARY_SCHOOL, {lessonOf(60)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_COMPARE(m_server.heldCount(), 1);
        if (move == "book") {
            QTest::mouseClick(m_grid->findChild<MyWidget *>("chooseCouseTypeWidget"), Qt::LeftButton);
            QCOMPARE(card(0)->lessonInfo().id, 60);
        } else {
            // As the program ends a session: the main window goes, the log-in window comes.
            emit router()->signal_logout();
            window()->hide();
        }
        m_server.releaseHeld();
        const QString cacheKey = QStringLiteral("kivrangetLessonpartList_%1").arg(id);
        QTRY_VERIFY(!SqlUtlity::instance()->selectCourseData(cacheKey).isEmpty());
        QTRY_VERIFY(!window()->isLoading());
        QCOMPARE(window()->isVisible(), move == "book");
        QCOMPARE(window()->currentPage(), m_grid);
        QCOMPARE(m_grid->isVisible(), move == "book");
        QVERIFY(!m_grid->lessonGuide()->isVisible());
        QVERIFY(!guideMenu() || !guideMenu()->isVisible());
        QVERIFY(!m_grid->vokMenu()->isVisible());
        QCOMPARE(masteryPage(), masteryBefore.data());
        QVERIFY(!masteryPage() || !masteryPage()->isVisible());
        QVERIFY(scrollEnabled(m_grid));
        window()->show();
    }

    // The session ends while a lesson's part list is on its way, and the list does not come: the
    // log-in window is not told of a lesson the pupil has left (the page waited on says so, as
    // partListFails shows).
    void failedPartsOfALessonLeftSayNothing_data()
    {
        QTest::addColumn<QString>("type"); // of the lesson
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("lesson, refused") << "lesson" << envelope(QJsonValue(), 5);
        QTest::newRow("lesson, HTML page") << "lesson" << QByteArray("<html><body>Please log in</body></html>");
        QTest::newRow("mastery test, refused") << "test" << envelope(QJsonValue(), 5);
    }
    void failedPartsOfALessonLeftSayNothing()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        const int id = type == "test" ? 54 : 53;
        serve(id, {id * 10 + 1}, partList({id * 10 + 1}));
        m_server.setRoute(partListPath(id).toUtf8(), TestHttpResponse::held(TestHttpResponse::json(body)));
        show({lessonOf(id, type)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_COMPARE(m_server.heldCount(), 1);
        const QList<EntityNetworkReplyHolder *> holders =
            m_grid->findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(!holders.isEmpty());
        const coursetest::ReplyWatch partsRead({holders.last()});
        ToastRecorder toasts;
        emit router()->signal_logout();
        window()->hide();
        m_server.releaseHeld();
        QVERIFY(partsRead.waitUntilRead());
        QVERIFY(scrollEnabled(m_grid));
        QVERIFY(!window()->isLoading());
        QCOMPARE(toasts.texts(), QStringList());
        QVERIFY(!window()->isVisible());
    }

    // A package that fails shows the dialog's message and opens nothing; the card can be clicked
    // again and then opens its lesson.
    void failedPackage()
    {
        serve(46, {461}, partList({461}));
        const QString corrupt = m_root.filePath("corrupt46.zip");
        QVERIFY(ZipFixture().add(QStringLiteral("json461.txt"), partFile(461, 46)).writeCorrupt(corrupt));
        m_server.setRoute("/packages/46", TestHttpResponse::file(testsupport::readFile(corrupt)));
        show({lessonOf(46)});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(coursetest::toastTexts().contains(QString::fromUtf8(kDownloadFailed)));
        QVERIFY(!downlodeWidget::instance()->isVisible());
        QTest::qWait(50);
        QCOMPARE(requestsTo(partListPath(46)), 0);
        QVERIFY(!QFileInfo::exists(lessonFolder(46)));
        QVERIFY(scrollEnabled(m_grid));

        m_server.setRoute("/packages/46", TestHttpResponse::file(package(m_root, 46, {461})));
        QTest::mouseClick(card(0), Qt::LeftButton);
        QTRY_VERIFY(guideMenu()->isVisible());
        QCOMPARE(requestsTo("/packages/46"), 2);
        QVERIFY(QFile::exists(lessonFolder(46) + "/json461"));
    }

    void portfolio_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("stand-in") << false;
        QTest::newRow("registered page") << true;
    }
    // A portfolio card opens the portfolio of the card's unit, with no package and no part list.
    void portfolio()
    {
        QFETCH(bool, registered);
        QStringList calls;
        if (registered) {
            UserCentrePageFactories f;
            f.portfolioPage = [&calls](QWidget *parent, std::function<void()> back) -> ZoPortfolioPageHandle * {
                calls << QStringLiteral("parent:%1").arg(parent == window());
                auto *page = new standin::DigitalPortfolioWidget(parent);
                QObject::connect(page, &standin::DigitalPortfolioWidget::signal_digitalPortfolioReturn, page, back);
                return page;
            };
            UserCentrePages::registerFactories(f);
        }
        show({lessonOf(47, "digital_portfolio")});
        QTest::mouseClick(card(0), Qt::LeftButton);
        QList<standin::DigitalPortfolioWidget *> pages = window()->findChildren<standin::DigitalPortfolioWidget *>();
        QCOMPARE(pages.size(), 1);
        standin::DigitalPortfolioWidget *page = pages.first();
        QCOMPARE(page->unitId(), QString("88"));
        QCOMPARE(page->partFilter(), QString("0"));
        QVERIFY(page->isVisible());
        QCOMPARE(calls, registered ? QStringList{"parent:1"} : QStringList());
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(), 0);
        // Its way back shows the main window again, and the page goes.
        window()->hide();
        QPointer<standin::DigitalPortfolioWidget> guard(page);
        QTest::mouseClick(page->findChild<QPushButton *>("pushButton_return"), Qt::LeftButton);
        QVERIFY(window()->isVisible());
        QTRY_VERIFY(!guard);
        UserCentrePages::reset();
        LayoutCheck::setMainWindowSize(QSize(960, 600));
    }

    // Continuing a course: the grid opens the remembered lesson by itself, asks the server (not the
    // cache) for its parts, and the remembered part opens by itself.
    void continueLearning()
    {
        serve(48, {481, 482}, partList({481, 482}));
        SqlUtlity::instance()->updateCourseData("kivrangetLessonpartList_48",
                                                QString::fromUtf8(envelope(partList({489}))));
        kivranLastStudyRecord record;
        record.lesson_id = "48";
        record.part_id = "482";
        router()->setContinueLearningInfo(record);
        router()->setContinueLearning(true);
        show({lessonOf(47), lessonOf(48)});
        QTRY_COMPARE(PartStandIn::played(), QList<int>{482});
        QVERIFY(!router()->isContinueLearning());
        QCOMPARE(router()->getCurrentPartIndex(), 1);
        QCOMPARE(router()->getPartCount(), 2);
        QCOMPARE(requestsTo("/packages/47"), 0);
    }

    // A finished part is not the grid's while the placement test runs.
    void placementTestPartsAreNotOurs()
    {
        router()->setPlacementTest(true);
        window()->showWidgetPage(PAGE_MAIN);
        QSignalSpy mainHide(m_grid, &ZamtoSchoolGradeWidget::signal_mainHide);
        emit m_grid->lessonGuide()->signal_currentCourseFinish(true);
        emit m_grid->lessonGuide()->signal_currentCourseFinish(false);
        QVERIFY(window()->currentPage() != m_grid);
        QCOMPARE(mainHide.size(), 0);
    }

    void windowButtons()
    {
        QSignalSpy back(m_grid, &ZamtoSchoolGradeWidget::signal_clickeBack);
        QTest::mouseClick(m_grid->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        MessageBoxAnswerer answerer;
        answerer.enqueue(MessageBoxAnswerer::Cancel);
        QEventLoop loop;
        QTimer::singleShot(0, m_grid, [&] {
            emit m_grid->findChild<HeadControlWidget *>()->signal_widgetClose();
            QTimer::singleShot(50, &loop, [&] { loop.exit(7); });
        });
        QCOMPARE(loop.exec(), 7);
        QCOMPARE(answerer.texts(), QStringList{"您确定要退出吗?"});
    }
};

QTEST_MAIN(tst_ZamtoSchoolGradeWidget)
#include "tst_zamtoschoolgradewidget.moc"
