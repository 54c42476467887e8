// A primary game played like a pupil, in one process against the demo server: log in, open the
// primary course's game lesson, pack the school bag thing by thing by mouse presses on the real
// page, see the finish panel, go on with "返回列表" past a bag of two things that the game passes
// over, pack the next bag, and find the eight right rows at the server, each once. Then listen and match: each word dragged under its picture, one request given up
// by two wrong drops, the four rows at the server once each. Then feeding an animal by speaking
// its word to the fake microphone. Then the two sorting games: each item dragged by mouse events
// into the bin the lesson's words name.

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

#include "demoroad.h"
#include "fittedpicture.h"
#include "mylabel.h"
#include "primaryclassificationgame.h"
#include "primarylistenandmatch.h"
#include "primaryfeedananimal.h"
#include "primarygamefinish.h"
#include "primarytaskschoolbag.h"
#include "sqlutlity.h"
#include "widgetlabel.h"
#include "zamtocoursemainwidget.h"
#include "zoroutermanager.h"

namespace {
const int kUploadPatienceMs = 30000;

// A little slower than the default voice, as a pupil answering speaks.
const int kPupilWordsPerMinute = 130;

PrimaryGameFinish *openPanel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *panel = qobject_cast<PrimaryGameFinish *>(w); panel && panel->isVisible())
            return panel;
    return nullptr;
}
} // namespace

class tst_e2e_games : public QObject
{
    Q_OBJECT
    DemoRoad m_road;
    DemoServerHost *m_server = nullptr; // the road's
    Pupil *m_pupil = nullptr;           // the road's

private slots:
    void initTestCase()
    {
        if (!DemoRoad::hasSampleCourse())
            QSKIP("no sample course");
        QVERIFY2(m_road.start(), qPrintable(m_road.error()));
        m_server = m_road.server();
        m_pupil = m_road.pupil();
    }

    void packTheSchoolBag()
    {
        QVERIFY2(m_road.openLesson({QStringLiteral("小学英语 三年级"), QString(), QStringLiteral("Unit 1"),
                                    QStringLiteral("Let's play")}),
                 qPrintable(m_road.error()));
        QVERIFY2(m_pupil->openPart(QStringLiteral("Pack your bag")), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        // Two bags to pack; between them the lesson holds a bag of two things, which the game
        // passes over without a sound or a row.
        ZamtoCourseMainWidget *course = m_pupil->coursePage();
        for (const int event : {0, 2}) {
            QVERIFY2(QTest::qWaitFor([course, event] { return course->currentOperateNum() == event; }, 30000),
                     qPrintable(QString("bag %1 did not come").arg(event)));
            auto *bag = qobject_cast<PrimaryTaskSchoolBag *>(course->currentWidget());
            QVERIFY(bag);
            for (int i = 0; i < 4; ++i) {
                // The page takes a press once the thing has been asked for: a press while the last
                // cue still plays is not judged, so the pupil presses again, as a child would.
                QVERIFY2(QTest::qWaitFor(
                             [bag, i] {
                                 if (bag->layers().at(i)->isVisible())
                                     return true;
                                 if (bag->isEnabled() && bag->isVisible())
                                     QTest::mousePress(bag->tiles().at(i), Qt::LeftButton);
                                 QTest::qWait(200);
                                 return bag->layers().at(i)->isVisible();
                             },
                             20000),
                         qPrintable(QString("thing %1 did not go into bag %2").arg(i).arg(event)));
            }
            QVERIFY2(QTest::qWaitFor([] { return openPanel() != nullptr; }, 30000), "no finish panel");
            PrimaryGameFinish *panel = openPanel();
            QVERIFY(panel->isSuccess());
            QTest::mouseClick(panel->findChild<QPushButton *>("pushButtonBack"), Qt::LeftButton);
        }
        QVERIFY2(QTest::qWaitFor([this] { return m_pupil->partMenuShown() || m_pupil->finishPageShown(); }, 30000),
                 "the part did not end");
        QVERIFY(!openPanel());

        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        QJsonArray rows;
        for (const auto &g : m_server->groups())
            if (g.first == group)
                rows = g.second;
        QMap<int, int> verdicts;
        int answers = 0;
        for (const QJsonValue &row : rows) {
            const int content = row.toObject().value("content_id").toVariant().toInt();
            if (content == 0)
                continue;
            ++answers;
            verdicts.insert(content, row.toObject().value("iscorrect").toVariant().toInt());
        }
        // Nothing of the bag of two things (5120, 5121).
        QCOMPARE(answers, 8);
        QCOMPARE(verdicts, (QMap<int, int>{{5110, 1}, {5111, 1}, {5112, 1}, {5113, 1}, {5130, 1}, {5131, 1}, {5132, 1},
                                           {5133, 1}}));
    }

    void matchTheWords()
    {
        QVERIFY2(m_pupil->partMenuShown(), "the part menu is not back");
        QVERIFY2(m_pupil->openPart(QStringLiteral("Listen and match")), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QPointer<PrimaryListenAndMatch> game =
            qobject_cast<PrimaryListenAndMatch *>(m_pupil->coursePage()->currentWidget());
        QVERIFY(game);
        const QStringList words = {"cat", "dog", "fish", "ball"};
        auto rowsHere = [group] {
            return QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array().size();
        };
        // Drags the word so that its centre lands on the field, by mouse events, whenever the
        // game takes a drop (not while a request or a cue plays), until `done`.
        auto dropUntil = [&](const QString &text, int field, const std::function<bool()> &done) {
            return QTest::qWaitFor(
                [&] {
                    if (!game)
                        return false;
                    if (done())
                        return true;
                    MyLabel *word = nullptr;
                    for (MyLabel *w : game->wordLabels())
                        if (w->text() == text)
                            word = w;
                    if (word && game->isEnabled() && game->isVisible()) {
                        const QPoint grab(word->width() / 2, word->height() / 2);
                        const QPoint to = game->answerLabels().at(field)->geometry().center() - grab;
                        QTest::mousePress(word, Qt::LeftButton, Qt::NoModifier, grab);
                        QMouseEvent move(QEvent::MouseMove, grab + (to - word->pos()), Qt::NoButton, Qt::LeftButton,
                                         Qt::NoModifier);
                        QApplication::sendEvent(word, &move);
                        QTest::mouseRelease(word, Qt::LeftButton, Qt::NoModifier, grab);
                    }
                    QTest::qWait(200);
                    return done();
                },
                20000);
        };
        auto placed = [&](int field) { return [&, field] { return game && game->answerLabels().at(field)->text() == words.at(field); }; };
        QVERIFY2(dropUntil("cat", 0, placed(0)), "the cat was not matched");
        // The dog's word on the cat's field, until the second wrong drop gives the request up.
        QVERIFY2(dropUntil("dog", 0, [&] { return rowsHere() >= 2; }), "the dog's request was not given up");
        QVERIFY2(dropUntil("fish", 2, placed(2)), "the fish was not matched");
        QVERIFY2(dropUntil("ball", 3, placed(3)), "the ball was not matched");
        QVERIFY2(QTest::qWaitFor([this] { return m_pupil->partMenuShown() || m_pupil->finishPageShown(); }, 30000),
                 "the part did not end");
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        // The last part of the lesson ends on the finish page; the pupil goes back to the lessons.
        QVERIFY(m_pupil->finishPageShown());
        QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
        QCOMPARE(m_server->timesReceived(group), 1);
        QJsonArray rows;
        for (const auto &g : m_server->groups())
            if (g.first == group)
                rows = g.second;
        QMap<int, int> verdicts;
        int answers = 0;
        for (const QJsonValue &row : rows) {
            const int content = row.toObject().value("content_id").toVariant().toInt();
            if (content == 0)
                continue;
            ++answers;
            verdicts.insert(content, row.toObject().value("iscorrect").toVariant().toInt());
        }
        QCOMPARE(answers, 4);
        QCOMPARE(verdicts, (QMap<int, int>{{5180, 1}, {5181, 0}, {5182, 1}, {5183, 1}}));
    }

    // The dog is fed by its word, said once; one right row reaches the server once.
    void feedTheDog()
    {
        const Pupil::Answer dog = m_road.say(QStringLiteral("dog"), kPupilWordsPerMinute);
        QVERIFY2(!dog.wav.isEmpty(), "espeak-ng and sox make the spoken answer");
        QVERIFY2(m_pupil->openLesson(QStringLiteral("Feed the pets")), qPrintable(m_pupil->error()));
        // The part menu of the lesson opened last may still show while this lesson's comes in.
        QVERIFY2(QTest::qWaitFor([this] { return m_pupil->openPart(QStringLiteral("Feed the animal")); }, 30000),
                 qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QVERIFY(qobject_cast<PrimaryFeedAnAnimal *>(m_pupil->coursePage()->currentWidget()));
        QVERIFY2(m_pupil->playPart({dog}), qPrintable(m_pupil->error()));
        QVERIFY2(QTest::qWaitFor([&] { return m_server->timesReceived(group) > 0; }, kUploadPatienceMs),
                 "the part's rows were not uploaded");
        // The lesson's only part ends on the finish page; back to the game lesson's parts.
        QVERIFY(m_pupil->finishPageShown());
        QVERIFY2(m_pupil->leaveFinishPage(), qPrintable(m_pupil->error()));
        QVERIFY2(m_pupil->openLesson(QStringLiteral("Let's play")), qPrintable(m_pupil->error()));
        QCOMPARE(m_server->timesReceived(group), 1);
        QJsonArray rows;
        for (const auto &g : m_server->groups())
            if (g.first == group)
                rows = g.second;
        QMap<int, int> verdicts;
        int answers = 0;
        for (const QJsonValue &row : rows) {
            const int content = row.toObject().value("content_id").toVariant().toInt();
            if (content == 0)
                continue;
            ++answers;
            verdicts.insert(content, row.toObject().value("iscorrect").toVariant().toInt());
        }
        QCOMPARE(answers, 1);
        QCOMPARE(verdicts, (QMap<int, int>{{5191, 1}}));
    }

    // Each flagged item dragged onto the bin the lesson's own words name (its event's picture says
    // which bin it is), not onto the bin the page has taken for the target: each drop is taken,
    // and the part ends with one right row per item.
    void sortIntoTheBinTheLessonNames_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("garbage bin") << "Bin it";
        QTest::newRow("common classification") << "Sort them";
    }
    void sortIntoTheBinTheLessonNames()
    {
        QFETCH(QString, part);
        const LessonBins lesson = lessonBins(part);
        QVERIFY2(lesson.named >= 0, qPrintable(lesson.why));
        QVERIFY2(m_pupil->partMenuShown(), "the part menu is not back");
        // The part menu of the lesson opened last may still show while this lesson's comes in.
        QVERIFY2(QTest::qWaitFor([&] { return m_pupil->openPart(part); }, 30000), qPrintable(m_pupil->error()));
        const int group = ZoRouterManager::instance()->getGroupId();
        QPointer<PrimaryClassificationGame> game =
            qobject_cast<PrimaryClassificationGame *>(m_pupil->coursePage()->currentWidget());
        QVERIFY(game);
        QLabel *bin = game->binLabels().at(lesson.named);
        QList<MyLabel *> flagged;
        for (MyLabel *label : game->itemLabels())
            if (label->isVisible() && label->getData().toBool())
                flagged << label;
        QCOMPARE(flagged.size(), lesson.flaggedItems);
        for (MyLabel *item : flagged) {
            const QString picture = FittedPicture::fileOn(item);
            QVERIFY(!picture.isEmpty());
            // The item's centre onto the bin's, by mouse events, whenever the game takes a drop.
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             if (!game || FittedPicture::fileOn(item) != picture)
                                 return true;
                             if (game->isEnabled() && game->isVisible()) {
                                 const QPoint grab(item->width() / 2, item->height() / 2);
                                 const QPoint to = bin->geometry().center() - grab;
                                 QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, grab);
                                 QMouseEvent move(QEvent::MouseMove, grab + (to - item->pos()), Qt::NoButton,
                                                  Qt::LeftButton, Qt::NoModifier);
                                 QApplication::sendEvent(item, &move);
                                 QTest::mouseRelease(item, Qt::LeftButton, Qt::NoModifier, grab);
                             }
                             QTest::qWait(200);
                             return !game || FittedPicture::fileOn(item) != picture;
                         },
                         20000),
                     qPrintable(QString("an item dropped on the %1 bin was not taken").arg(lesson.word)));
            QVERIFY2(game && FittedPicture::fileOn(item).isEmpty(),
                     qPrintable(QString("the %1 bin sent the items back until the game gave up").arg(lesson.word)));
        }
        // Every item placed: the part ends by itself, with a right row for each drop and no other.
        QVERIFY2(QTest::qWaitFor([this] { return m_pupil->partMenuShown() || m_pupil->finishPageShown(); }, 30000),
                 "the part did not end");
        const QJsonArray rows = QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array();
        int right = 0;
        for (const QJsonValue &row : rows) {
            if (row.toObject().value("content_id").toVariant().toInt() == 0)
                continue;
            QCOMPARE(row.toObject().value("iscorrect").toVariant().toInt(), 1);
            ++right;
        }
        QCOMPARE(right, lesson.flaggedItems);
    }

private:
    // What the lesson's table says of a sorting part: the bin its event's picture names (the
    // caption of the picture, which the part's words speak of) and how many items go into it.
    struct LessonBins
    {
        int named = -1;
        QString word;
        int flaggedItems = 0;
        QString why;
    };
    static LessonBins lessonBins(const QString &partName)
    {
        LessonBins out;
        const QString file = qEnvironmentVariable("YELT_TEST_SOURCE_DIR")
                             + QStringLiteral("/tools/demo-server/course/parts/primary-games.json");
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            out.why = "cannot read " + file;
            return out;
        }
        const QJsonObject tables = QJsonDocument::fromJson(f.readAll()).object();
        auto captionOf = [](const QString &recipe) { return recipe.section('|', 1).trimmed().toLower(); };
        for (const QJsonValue &content : tables.value("contents").toObject())
            for (const QJsonValue &part : content.toObject().value("parts").toArray()) {
                if (part.toObject().value("name").toString() != partName)
                    continue;
                const QJsonObject file = part.toObject().value("file").toObject();
                const QJsonObject event = file.value("events").toArray().first().toObject();
                out.word = captionOf(event.value("picture").toString());
                // The words the pupil hears name that bin too.
                QString heard = event.value("media_filename").toString();
                for (const QJsonValue &prompt : file.value("systems").toArray())
                    heard += ' ' + prompt.toObject().value("media_filename").toString();
                if (out.word.isEmpty() || !heard.toLower().contains(out.word)) {
                    out.why = QString("the lesson's words do not name the bin \"%1\"").arg(out.word);
                    return out;
                }
                const QJsonArray menu = file.value("dataMenu").toArray();
                for (int i = 0; i < menu.size(); ++i)
                    if (captionOf(menu.at(i).toObject().value("picture").toString()) == out.word)
                        out.named = i;
                for (const QJsonValue &item : event.value("items").toArray())
                    out.flaggedItems += item.toObject().value("isCorrect").toBool() ? 1 : 0;
                if (out.named < 0)
                    out.why = "no bin of the part is called " + out.word;
                return out;
            }
        out.why = "no part " + partName + " in " + file;
        return out;
    }
};

QTEST_MAIN(tst_e2e_games)
#include "tst_e2e_games.moc"
