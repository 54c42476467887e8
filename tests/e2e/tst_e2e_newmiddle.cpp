// The new junior-middle road, driven like a pupil in one process against the demo server: log in,
// open the new junior-middle course's practice lesson, sort the words of the classification part
// by dragging the card on the real page (one word wrong twice), answer the spoken interaction
// through the fake microphone (right, then wrong twice), put the recap's sentences in order by
// dragging, fill the cloze's blanks (right, right at the second try, wrong twice) under its title
// (given in the answer of the title event), and check the rows the server received.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QtTest>

#include "demoroad.h"
#include "playsystemmedia.h"
#include "mylabel.h"
#include "mylineedit.h"
#include "zamtocoursemainwidget.h"
#include "zoroutermanager.h"

namespace {

// The four names lead openLesson from the course down to the practice lesson; the four part names
// after them are what openPart is given, one for each test slot below.
const QString kCourse = QString::fromUtf8("初中英语（新版）七年级");
const QString kLevel = QString::fromUtf8("七年级");
const QString kUnit = QStringLiteral("Unit 1");
const QString kLesson = QStringLiteral("Practice");
const QString kSortPart = QStringLiteral("Sort the words");
const QString kTalkPart = QStringLiteral("Talk at the school gate");
const QString kRecapPart = QStringLiteral("Put the story in order");
const QString kClozePart = QStringLiteral("Complete the passage");
// Each wait for a page, an option, a cue, a part's end or an upload gives up after this long;
// sortWords allows four times it for the whole sorting part.
const int kPatienceMs = 30000;

using Verdicts = QMap<int, int>;

// Maps each answer row's content id to its iscorrect, leaving out rows whose id reads as 0 (the
// summary row). Both fields go through QVariant, so a number 1 and a string "1" both give 1. A
// later row with the same id replaces an earlier one.
Verdicts verdictsOf(const QJsonArray &rows)
{
    Verdicts out;
    for (const QJsonValue &row : rows) {
        const int content = row.toObject().value("content_id").toVariant().toInt();
        if (content != 0)
            out.insert(content, row.toObject().value("iscorrect").toVariant().toInt());
    }
    return out;
}

// The left button is held (the buttons argument) while no button changes, which is how a move
// between a press and a release looks. The event is sent straight to the widget, so it arrives
// even when the point lies outside it.
void moveMouse(QWidget *w, const QPoint &local)
{
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The pupil's drag: press the card, carry it over the middle of the column, release.
void dragCard(QWidget *page, QWidget *card, QWidget *column)
{
    const QPoint press = card->rect().center();
    QTest::mousePress(card, Qt::LeftButton, {}, press);
    const QPoint target = column->mapTo(page, QPoint(column->width() / 2 - card->width() / 2, column->height() / 3));
    // The cursor point, in the card's own coordinates, that puts the card's top-left on target.
    // Example: card at page (100,400), 80 wide, pressed at (40,20); column at (300,100), 200×300:
    // target (360,200), to (300,-180), with a first move through (170,-80).
    const QPoint to = target - card->mapTo(page, QPoint(0, 0)) + press;
    moveMouse(card, (press + to) / 2);
    moveMouse(card, to);
    QTest::mouseRelease(card, Qt::LeftButton, {}, to);
}

// The page the course page shows now, once it takes input.
ZamtoCourseWidgetBase *readyPage(Pupil *pupil, const char *className)
{
    ZamtoCourseWidgetBase *page = nullptr;
    // Waits until the course page's current widget is of the class (by its meta-object name),
    // visible and enabled.
    QTest::qWaitFor(
        [&] {
            ZamtoCourseMainWidget *course = pupil->coursePage();
            page = course ? course->currentWidget() : nullptr;
            return page && page->inherits(className) && page->isVisible() && page->isEnabled();
        },
        kPatienceMs);
    // After a timeout it still returns a page of the class, even a hidden or disabled one; any
    // other page gives null.
    return page && page->inherits(className) ? page : nullptr;
}

QList<MyLabel *> sentencesInOrder(QWidget *page)
{
    // Sorted by height in page coordinates, so the order is the one on screen, not the order of
    // the children; labels at the same height may come in either order.
    QList<MyLabel *> labels = page->findChildren<MyLabel *>(QStringLiteral("sentence"));
    std::sort(labels.begin(), labels.end(), [page](MyLabel *a, MyLabel *b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    return labels;
}

} // namespace

// The slots run in declaration order and build on one another: each part is opened from the menu
// the previous slot left, and eachGroupArrivedOnce counts the groups the four part slots
// collected.
class tst_e2e_newmiddle : public QObject
{
    Q_OBJECT
    DemoRoad m_road;
    DemoServerHost *m_server = nullptr; // the road's
    Pupil *m_pupil = nullptr;           // the road's
    // Spoken answers synthesised once in initTestCase; m_right is also the microphone's default.
    Pupil::Answer m_right, m_wrong;
    QList<int> m_groups;
    // Counts every system cue that finishes during the whole run; fillsTheCloze waits for it to
    // grow after each pick.
    int m_cuesFinished = 0;

    // Sorts every word of the open classification part: each to its column, except "nervous",
    // dropped twice into the wrong one. False when the part does not end.
    bool sortWords()
    {
        // Card text mapped to the objectName of its column. "nervous" is listed under widgetLeft,
        // the wrong column, so each time its card is current it goes there again; the expected
        // rows give 4306 a 0.
        const QMap<QString, QString> columns{{"classmate", "widgetLeft"}, {"playground", "widgetLeft"},
                                             {"make friends", "widgetMidle"}, {"be good at", "widgetMidle"},
                                             {"friendly", "widgetRight"}, {"nervous", "widgetLeft"}};
        int cues = 0;
        // Each drag waits for a new cue start, so the next drag does not come before the page has
        // answered the last one. The lambda holds the local cues by reference, which is why it is
        // disconnected before returning.
        const auto counter = connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemStart, this,
                                     [&cues] { ++cues; });
        QElapsedTimer clock;
        clock.start();
        bool ended = false;
        // The part counts as ended only when the part menu or the finish page shows; otherwise the
        // loop gives up after 120 s and returns false.
        while (clock.elapsed() < 4 * kPatienceMs) {
            if (m_pupil->partMenuShown() || m_pupil->finishPageShown()) {
                ended = true;
                break;
            }
            ZamtoCourseMainWidget *course = m_pupil->coursePage();
            ZamtoCourseWidgetBase *page = course ? course->currentWidget() : nullptr;
            auto *card = page ? page->findChild<QLabel *>(QStringLiteral("labelText")) : nullptr;
            if (!card || !page->isEnabled() || card->text().isEmpty() || !columns.contains(card->text())) {
                QTest::qWait(50);
                continue;
            }
            // The card can be taken only once the word's segment has ended.
            QTest::qWait(300);
            // The page can turn disabled during the 300 ms wait, so it is checked again before the
            // drag.
            if (!page->isEnabled())
                continue;
            const int before = cues;
            dragCard(page, card, page->findChild<QWidget *>(columns.value(card->text())));
            // The wait's result is ignored: if no cue comes, the loop simply looks for the current
            // card again.
            QTest::qWaitFor([&] { return cues > before; }, 2000);
        }
        disconnect(counter);
        return ended;
    }

private slots:
    void initTestCase()
    {
        if (!DemoRoad::hasSampleCourse())
            QSKIP("no sample course");
        m_right = m_road.say("Nice to meet you too.");
        m_wrong = m_road.say("It's on the desk.");
        QVERIFY2(!m_right.wav.isEmpty() && !m_wrong.wav.isEmpty(), qPrintable(m_road.error()));
        DemoRoad::setMicrophone(m_right);

        // Connected before the road starts, so no finished cue escapes the count.
        connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemFinish, this, [this] { ++m_cuesFinished; });
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        m_server = m_road.server();
        m_pupil = m_road.pupil();
    }

    void pupilOpensTheLesson()
    {
        QVERIFY2(m_road.openLesson({kCourse, kLevel, kUnit, kLesson}), qPrintable(m_road.error()));
    }

    void sortsByDragging()
    {
        QVERIFY2(m_pupil->openPart(kSortPart), qPrintable(m_pupil->error()));
        // Read right after openPart, while the router still names this part's group.
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY(group > 0);
        QVERIFY2(sortWords(), "the sorting part did not end");
        m_groups << group;
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kPatienceMs),
                 "the part's rows were not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)),
                 (Verdicts{{4301, 1}, {4302, 1}, {4303, 1}, {4304, 1}, {4305, 1}, {4306, 0}}));
    }

    void answersBySpeaking()
    {
        QVERIFY2(m_pupil->openPart(kTalkPart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        // The first question is answered right and the second wrong twice, which gives one row
        // each: {4411 1, 4421 0}.
        QVERIFY2(m_pupil->playPart({m_right, m_wrong, m_wrong}), qPrintable(m_pupil->error()));
        m_groups << group;
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kPatienceMs),
                 "the part's rows were not uploaded");
        // The rows name the right option of each question.
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{4411, 1}, {4421, 0}}));
    }

    // The sentences dragged, the last first, each to the top: the story comes out in order and
    // "完成" settles it right.
    void sortsTheRecap()
    {
        // The part before may end on the finish page rather than the menu; openPart needs the
        // menu.
        if (m_pupil->finishPageShown())
            QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->openPart(kRecapPart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        ZamtoCourseWidgetBase *page = readyPage(m_pupil, "NewRecap");
        QVERIFY2(page, "the recap page did not come");
        const QStringList story{"Tony got up late on Monday morning.", "He ran to the bus stop without breakfast.",
                                "The bus had already left, so he walked to school."};
        // Going from last to first and dragging each to the top leaves the order 1, 2, 3: the
        // third goes up first, then the second above it, then the first above both.
        for (int i = story.size() - 1; i >= 0; --i) {
            MyLabel *label = nullptr;
            for (MyLabel *l : page->findChildren<MyLabel *>(QStringLiteral("sentence")))
                if (l->text().trimmed() == story.at(i))
                    label = l;
            QVERIFY(label);
            const QPoint grab(5, 5);
            QTest::mousePress(label, Qt::LeftButton, {}, grab);
            // label->y() is relative to the parent, so this point lies one label height above the
            // parent's top edge, beyond every other sentence.
            moveMouse(label, QPoint(5, -label->y() - label->height()));
            QTest::mouseRelease(label, Qt::LeftButton, {}, grab);
            QTest::qWait(50);
        }
        QStringList shown;
        for (MyLabel *l : sentencesInOrder(page))
            shown << l->text().trimmed();
        QCOMPARE(shown, story);
        // The finish button settles the order; a single right row, 4801, is expected.
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_finish")), Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&] { return m_pupil->partMenuShown() || m_pupil->finishPageShown(); }, kPatienceMs),
                 "the recap part did not end");
        m_groups << group;
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kPatienceMs),
                 "the part's rows were not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{4801, 1}}));
    }

    // The first blank right, the second right at the second try, the third wrong twice; the part
    // then ends by itself.
    void fillsTheCloze()
    {
        if (m_pupil->finishPageShown())
            QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->openPart(kClozePart), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        ZamtoCourseWidgetBase *page = readyPage(m_pupil, "NewMiddleCoze");
        QVERIFY2(page, "the cloze page did not come");
        // The passage's title is given in the answer of its first event, whose text is empty.
        auto *title = page->findChild<QLabel *>(QStringLiteral("title_label"));
        QVERIFY(title && title->isVisible());
        QVERIFY2(title->text().contains(QStringLiteral("My Weekend")), qPrintable(title->text()));
        // Makes the page's window the active one before the blanks are clicked, as the widgets
        // would be in a window the pupil uses.
        QApplication::setActiveWindow(page->window());
        // Each blank's words in order: "got" right at once, "fly" then "flew", "because" then
        // "but". This gives {4901 1, 4911 1, 4921 0}, since a right second try still counts right.
        const QList<QStringList> tries{{"got"}, {"fly", "flew"}, {"because", "but"}};
        for (int blank = 0; blank < tries.size(); ++blank) {
            for (const QString &word : tries.at(blank)) {
                // Every try must find the same cloze page, ready again after the last pick.
                QVERIFY(readyPage(m_pupil, "NewMiddleCoze") == page);
                MyLineEdit *edit = nullptr;
                // The open blank is the visible edit named "blank" whose data equals its 1-based
                // number.
                for (MyLineEdit *e : page->findChildren<MyLineEdit *>(QStringLiteral("blank")))
                    if (e->isVisible() && e->getData().toInt() == blank + 1)
                        edit = e;
                QVERIFY2(edit, qPrintable(QStringLiteral("no open blank %1").arg(blank + 1)));
                QTest::mouseClick(edit, Qt::LeftButton);
                MyLabel *option = nullptr;
                QVERIFY2(QTest::qWaitFor(
                             [&] {
                                 for (MyLabel *l : page->findChildren<MyLabel *>(QStringLiteral("option")))
                                     if (l->isVisible() && l->text() == word)
                                         option = l;
                                 return option != nullptr;
                             },
                             kPatienceMs),
                         qPrintable("no option " + word));
                // The pick is settled only when its cue finishes; the next try waits for it and a
                // further 100 ms.
                const int cuesBefore = m_cuesFinished;
                QTest::mouseClick(option, Qt::LeftButton);
                QVERIFY2(QTest::qWaitFor([&] { return m_cuesFinished > cuesBefore; }, kPatienceMs), "no cue after an answer");
                QTest::qWait(100);
            }
        }
        QVERIFY2(QTest::qWaitFor([&] { return m_pupil->partMenuShown() || m_pupil->finishPageShown(); }, kPatienceMs),
                 "the cloze part did not end");
        m_groups << group;
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kPatienceMs),
                 "the part's rows were not uploaded");
        QCOMPARE(verdictsOf(m_server->rowsOf(group)), (Verdicts{{4901, 1}, {4911, 1}, {4921, 0}}));
    }

    void eachGroupArrivedOnce()
    {
        if (m_pupil->finishPageShown())
            QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
        // Four part slots each add one group; fewer means one of them failed before recording its
        // group.
        QCOMPARE(m_groups.size(), 4);
        for (int group : qAsConst(m_groups))
            QCOMPARE(m_server->timesReceived(group), 1);
        // Goes home before logging out, leaving the course pages first.
        QVERIFY2(m_pupil->goHome(), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->logOut(), qPrintable(m_pupil->error()));
    }
};

int main(int argc, char **argv)
{
    // The attribute has to be set before QApplication is constructed, which QTEST_MAIN leaves no
    // room for; hence this main.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_e2e_newmiddle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_newmiddle.moc"
