// Parts of every shape, made by chance from a fixed seed, each walked by the part check and played
// through the real course page or mastery test: what the check says of a part is what the pupil
// then meets. Refused, the part is not shown; admitted, the pupil meets its events in the order the
// walk gives, each on the page it names, kept or built for it, put up or not, hears the part's
// introduction where the walk puts it, and the part ends as the walk says. The pupil hears every
// sound and cue out, for half the shapes says every sentence asked for right and lets every
// recording end (for the others says and records nothing), and goes on with the next button
// wherever a page waits for an answer, as the walk's account assumes.
//
// CI walks and plays kShapes shapes of seed kSeed; YELT_PART_SHAPES=<count>[:<seed>[:<first>]] makes
// more by hand (e.g. YELT_PART_SHAPES=5000:7 build/tests/player/tst_partshapes), or plays one again
// (YELT_PART_SHAPES=1038:7:1037 plays shape 1037 of seed 7 alone).

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "exercisegallerykit.h"
#include "masterytestmainwidget.h"
#include "masterytestselection.h"
#include "partfilecheck.h"
#include "partsteps.h"
#include "playerfixture.h"
#include "playerservices.h"
#include "zamtocoursefinish.h"
#include "zamtotaskcoursemainwidget.h"

namespace {

constexpr int kShapes = 1000;
constexpr quint32 kSeed = 20261215;

const QString kNotShown = QStringLiteral("课程内容正在准备中，请稍后再试!~");

QJsonObject sound(const QString &file)
{
    return QJsonObject{{"media_type", "audio"}, {"media_filename", file}, {"timeRange", "00:00:000-00:00:800"}};
}

// One part made by chance: its keys and events, and the player it is for.
struct Shape
{
    QJsonObject part;
    PartFileCheck::Player player = PartFileCheck::Player::Course;
    // The pupil says every sentence asked for right and lets every recording and playback end;
    // otherwise she says and records nothing.
    bool answers = false;
    bool test() const { return player == PartFileCheck::Player::MasteryTest; }
};

class ShapeMaker
{
public:
    explicit ShapeMaker(quint32 seed) : m_random(seed) {}

    Shape make(int number)
    {
        Shape shape;
        shape.answers = chance(50);
        const int player = below(100);
        shape.player = player < 25   ? PartFileCheck::Player::MasteryTest
                       : player < 40 ? PartFileCheck::Player::Homework
                                     : PartFileCheck::Player::Course;
        m_nextId = number * 100;
        m_previousType.clear();
        // Every key the router's defaults would fill is given: the check judges what the router reads.
        QJsonObject part{{"part_id", 5000 + number},
                         {"lesson_id", 7},
                         {"part_script_type", "normal"},
                         {"display_article", chance(50) ? 1 : 0},
                         {"systems", chance(50) ? QJsonArray{sound("intro.mp3")} : QJsonArray()},
                         {"CategoryFirsts", categories(4)},
                         {"CategorySeconds", categories(3)}};
        if (shape.test())
            return makeTest(shape, part);
        static const QStringList partTypes{"normal", "normal", "normal", "listening", "dialog",
                                           "summary", "summary", "task", "questions", "questions"};
        const QString partType = pick(partTypes);
        part.insert("part_type", partType);
        if (partType == QLatin1String("summary")) {
            QJsonArray groups;
            for (int g = 0, n = 1 + below(3); g < n; ++g)
                groups << QJsonObject{{"events", events(chance(15) ? 0 : 1 + below(3), courseTypes())}};
            part.insert("eventLists", groups);
            part.insert("events", QJsonArray());
        } else if (chance(15)) {
            // A part of word cards, which the course page plays when it has no other list.
            part.insert("events", QJsonArray());
            part.insert("dataList", events(1 + below(5), courseTypes()));
        } else {
            part.insert("events", events(1 + below(5), courseTypes()));
        }
        if (partType == QLatin1String("questions")) {
            part.insert("content_perpage", 1 + below(2));
            part.insert("content_perPageCount", 1 + below(2));
        }
        shape.part = part;
        return shape;
    }

private:
    Shape makeTest(Shape shape, QJsonObject part)
    {
        static const QStringList kinds{"mt_1", "mt_1", "mt_3"};
        const QString kind = pick(kinds);
        part.insert("part_type", "normal");
        part.insert("part_script_type", kind);
        const QJsonArray list = events(1 + below(4), testTypes());
        part.insert("events", list);
        if (kind == QLatin1String("mt_3")) {
            part.insert("content_totalcount", 1 + below(list.size()));
        } else {
            QJsonArray lists;
            for (int l = 0, n = 1 + below(2); l < n; ++l) {
                QJsonArray numbers;
                for (int k = 0, m = 1 + below(list.size()); k < m; ++k)
                    numbers << QString::number(1 + below(list.size()));
                lists << QJsonValue(numbers);
            }
            part.insert("selectItems", lists);
        }
        shape.part = part;
        return shape;
    }

    static const QStringList &courseTypes()
    {
        static const QStringList types = [] {
            QStringList all;
            for (const ExerciseRow &r : courseExerciseRows())
                all += r.types;
            all.removeDuplicates();
            // The types whose way depends most on the others around them, again.
            all << "text" << "passage_listening" << "reading_sr" << "reading_sr" << "speech_repetition_sr"
                << "review_look_and_click" << "multipleChoices" << "sentence_by_sentence" << "primary_sr_reading"
                << "click_to_change_photo" << "click_to_correct_photo" << "middle_new_cloze";
            // A type no family knows.
            all << "probe_type";
            return all;
        }();
        return types;
    }

    static const QStringList &testTypes()
    {
        static const QStringList types = [] {
            QStringList all = masteryTestTypes();
            // Types the test has no page for.
            all << "speech" << "middle_new_cloze" << "speech_repetition_sr";
            return all;
        }();
        return types;
    }

    QJsonArray events(int count, const QStringList &types)
    {
        QJsonArray list;
        for (int k = 0; k < count; ++k) {
            // Runs of one type, where a page is kept for the next event.
            const QString type = !m_previousType.isEmpty() && chance(35) ? m_previousType : pick(types);
            m_previousType = type;
            list << event(type);
        }
        return list;
    }

    // An event of the type with each field given, empty or left out; or one of nothing of its own.
    QJsonObject event(const QString &type)
    {
        const int id = ++m_nextId;
        if (chance(15)) {
            QJsonObject bare{{"type", type}, {"content_id", id}, {"is_new", below(2)}};
            if (chance(30))
                bare.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
            return bare;
        }
        QJsonObject e = eventJson(type, QJsonObject{{"content_id", id}, {"scores", 5}, {"is_new", below(2)}});
        // Placed by its number, not by chance, so that the seed makes the shapes it made before: in
        // the part's categories, in another cell than its neighbours' (a table asks one word of a
        // cell), one in four in the fourth first-level one, past the sorting page's three columns.
        e.insert("category_first_id", QString::number(1 + id % 4));
        e.insert("category_second_id", QString::number(1 + id % 3));
        if (chance(50)) {
            const QJsonObject s = sound(QStringLiteral("s%1.mp3").arg(id));
            for (auto it = s.begin(); it != s.end(); ++it)
                e.insert(it.key(), it.value());
        }
        switch (below(6)) {
        case 0:
        case 1:
            break;
        case 2:
        case 3:
            e.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
            break;
        case 4:
            e.insert("childEvents", QJsonArray{QJsonObject{{"type", "record"}}, QJsonObject{{"type", "replay"}}});
            break;
        default:
            e.insert("childEvents", QJsonArray());
            break;
        }
        if (chance(10))
            e.insert("is_title", 1);
        if (chance(10))
            e.insert("html_text", e.value("text"));
        static const QStringList fields{"text",     "answer",        "picture", "items",
                                        "items_other", "answers",    "multipleChoicesList", "mt_text",
                                        "content",  "cloze_answer", "media_filename", "html_text"};
        for (const QString &field : fields) {
            const int roll = below(100);
            if (roll < 12)
                e.remove(field);
            else if (roll < 24 && e.contains(field))
                e.insert(field, e.value(field).isArray() ? QJsonValue(QJsonArray())
                                : e.value(field).isObject() ? QJsonValue(QJsonObject())
                                                            : QJsonValue(QString()));
        }
        return e;
    }

    // The categories "1" to "count", which the sorting, matching and table pages place words by.
    static QJsonArray categories(int count)
    {
        QJsonArray out;
        for (int i = 1; i <= count; ++i)
            out << QJsonObject{{"text", QStringLiteral("category %1").arg(i)}, {"id", QString::number(i)}};
        return out;
    }

    int below(int n) { return n <= 1 ? 0 : int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    QString pick(const QStringList &from) { return from.at(below(from.size())); }

    QRandomGenerator m_random;
    int m_nextId = 0;
    QString m_previousType;
};

// One event as the pupil met it, or as the walk says she meets it.
struct Met
{
    int contentId = 0;
    QString page;
    bool kept = false;
    bool putUp = false;
    bool introduction = false;
    // The walk's only: the page asks something of it; the page takes its whole list.
    bool asks = false;
    bool wholeList = false;

    QString text() const
    {
        return QStringLiteral("%1 on %2%3%4%5")
            .arg(contentId)
            .arg(page.isEmpty() ? QStringLiteral("no page") : page)
            .arg(QLatin1String(kept ? " kept" : ""))
            .arg(QLatin1String(putUp ? " up" : ""))
            .arg(QLatin1String(introduction ? " with the introduction" : ""));
    }
};

QString endingText(PartSteps::Ending ending)
{
    switch (ending) {
    case PartSteps::Ending::Finished:
        return QStringLiteral("finished");
    case PartSteps::Ending::Left:
        return QStringLiteral("left");
    case PartSteps::Ending::Stands:
        break;
    }
    return QStringLiteral("stands");
}

// Whether the part played as the walk says: the same events on the same pages, ending alike. A
// page that takes its whole list may go through the rest of it by itself and end the part (a word
// grid whose cards ask nothing of the pupil): the pupil then meets the walk's events up to it, and
// what the walk has after it is on that page or asks nothing.
bool playedAsWalked(const QVector<Met> &walked, PartSteps::Ending walkedEnding, const QVector<Met> &played,
                    PartSteps::Ending playedEnding)
{
    const auto same = [](const Met &a, const Met &b) { return a.text() == b.text(); };
    if (played.size() > walked.size())
        return false;
    for (int i = 0; i < played.size(); ++i)
        if (!same(played.at(i), walked.at(i)))
            return false;
    if (played.size() == walked.size())
        return playedEnding == walkedEnding;
    if (played.isEmpty() || playedEnding != PartSteps::Ending::Finished)
        return false;
    const Met &wholeList = walked.at(played.size() - 1);
    if (!wholeList.wholeList)
        return false;
    for (int i = played.size(); i < walked.size(); ++i) {
        const Met &after = walked.at(i);
        if (after.asks && !(after.kept && after.page == wholeList.page))
            return false;
    }
    return true;
}

QStringList texts(const QVector<Met> &met)
{
    QStringList out;
    for (const Met &m : met)
        out << m.text();
    return out;
}

} // namespace

class TstPartShapes : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_opened = 0;

    ZamtoCourseMainWidget *course() { return exercisegallery::coursePage(); }

    // The part as the router reads it.
    static kivrangetClassInfo parsed(const QJsonObject &part)
    {
        kivrangetClassInfo info;
        fromJson(QString::fromUtf8(QJsonDocument(part).toJson()), info);
        return info;
    }

    // What the walk says the pupil meets, for the lists the player plays with the seed fixed.
    static QVector<Met> walked(kivrangetClassInfo part, PartFileCheck::Player player, PartSteps::Ending *ending,
                               QString *problem)
    {
        PartFileCheck::dropBlankOptions(part, player);
        QVector<QVector<kivranevents>> lists;
        if (player == PartFileCheck::Player::MasteryTest) {
            lists << drawMasteryTestSelection(part, [] { return playerRandom(); });
        } else if (part.part_type == QLatin1String("summary")) {
            for (const kivranEventListItem &group : part.eventLists)
                lists << group.events;
        } else {
            const QVector<kivranevents> list = !part.events.isEmpty()     ? part.events
                                               : !part.dataList.isEmpty() ? part.dataList
                                                                          : part.eventLists.value(0).events;
            lists << PartSteps::drawnList(part, list, [] { return playerRandom(); });
        }
        const PartSteps::Walked w = PartSteps::walk(part, player, lists);
        *ending = w.ending;
        *problem = w.problem;
        QVector<Met> met;
        for (const PartSteps::Taken &t : w.taken) {
            Met m;
            m.contentId = lists.at(t.list).at(t.step).content_id;
            m.page = t.page;
            m.kept = t.kept;
            m.putUp = t.putUp;
            m.introduction = t.introduction;
            m.asks = t.asks;
            m.wholeList = t.wholeList;
            met << m;
        }
        return met;
    }

    // The course page, or the homework page that plays every activity of a homework.
    ZamtoCoursePageCore *homeworkPage()
    {
        ZoCoursePageHandle *page = ZoRouterManager::instance()->taskCoursePage();
        return page ? static_cast<ZamtoCoursePageCore *>(page->widget()) : nullptr;
    }

    // Opens the part as its player gets it: a lesson's part, the one activity of a homework, a
    // unit test's part; returns the test page for a test.
    MasteryTestMainWidget *open(const Shape &shape)
    {
        ZoRouterManager *router = ZoRouterManager::instance();
        const QJsonArray events = shape.part.value("events").toArray();
        if (shape.player == PartFileCheck::Player::Homework) {
            const int n = ++m_opened;
            QFile f(m_dir + QStringLiteral("/json%1").arg(n));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(QJsonDocument(shape.part).toJson());
            f.close();
            zamtoTaskPartInfo activity;
            activity.id = n;
            router->setTaskPartList({activity});
            return nullptr;
        }
        if (shape.player == PartFileCheck::Player::MasteryTest) {
            router->setLessonType(QStringLiteral("test"));
            router->joinMThomePage();
            exercisegallery::openPart(m_dir, ++m_opened, events, shape.part);
            router->setLessonType(QString());
            return qobject_cast<MasteryTestMainWidget *>(router->masteryTestPage()->widget());
        }
        exercisegallery::openPart(m_dir, ++m_opened, events, shape.part);
        return nullptr;
    }

    // Plays the part as the pupil does; what she met and how it ended.
    QVector<Met> played(const Shape &shape, PartSteps::Ending *ending)
    {
        const bool homework = shape.player == PartFileCheck::Player::Homework;
        MasteryTestMainWidget *test = nullptr;
        ZamtoCoursePageCore *page = homework ? homeworkPage() : course();
        Q_ASSERT(page);
        QVector<Met> met;
        QPointer<QWidget> last;
        int heardBefore = 0;
        PlayerServices::instance().eventTaken = [&](int step) {
            Met m;
            QWidget *shown = nullptr;
            if (test) {
                m.contentId = test->selection().value(step).content_id;
                shown = test->currentWidget();
            } else {
                m.contentId = page->currentOperateData().value(step).content_id;
                shown = page->currentWidget();
            }
            m.putUp = shown && shown->isVisible();
            // A page never put up for the event is none of its.
            m.page = m.putUp ? QString::fromLatin1(shown->metaObject()->className()) : QString();
            m.kept = m.putUp && shown == last;
            const QStringList requests = CourseServiceFakes::requests();
            for (int i = heardBefore; i < requests.size(); ++i)
                m.introduction = m.introduction || requests.at(i).contains(QLatin1String(" intro "));
            heardBefore = requests.size();
            last = shown;
            met << m;
        };
        CourseServiceFakes::clearRequests();
        // The placeholder's notice is read and closed.
        MessageBoxAnswerer answerer;
        QSignalSpy left(page, SIGNAL(signal_currentCourseFinish()));
        test = open(shape);
        std::unique_ptr<QSignalSpy> testDone;
        std::unique_ptr<QSignalSpy> testLeft;
        if (test) {
            testDone.reset(new QSignalSpy(test, SIGNAL(signal_MTCourseFinish())));
            testLeft.reset(new QSignalSpy(test, SIGNAL(signal_currentCourseFinish())));
            test->slot_currentCourseStart();
        }
        auto *task = homework ? static_cast<ZamtoTaskCourseMainWidget *>(page) : nullptr;
        // The homework's start box, where it shows one (not before a summary).
        if (task && !task->taskMessageBox()->isHidden())
            QTest::mouseClick(task->taskMessageBox()->startButton(), Qt::LeftButton);
        const auto finished = [&] {
            if (test)
                return !testDone->isEmpty();
            if (task)
                return !task->taskMessageBox()->isHidden();
            return qobject_cast<ZamtoCourseFinish *>(page->currentWidget()) != nullptr;
        };
        const auto wasLeft = [&] { return test ? !testLeft->isEmpty() : !left.isEmpty(); };
        int seen = 0;
        // A bound on the pupil's moves, not a time: a page that starts a step again after each
        // one would otherwise hold the row for ever.
        for (int moves = 0; moves < 400 && !finished() && !wasLeft(); ++moves) {
            const QStringList requests = CourseServiceFakes::requests();
            if (seen < requests.size()) {
                const QStringList words = requests.at(seen++).split(QLatin1Char(' '));
                // Every sound and cue heard out; a sentence said right, a recording and its playback
                // let end, by a pupil who answers.
                const QString kind = words.value(0);
                if ((kind == QLatin1String("audio") || kind == QLatin1String("video"))
                    && words.value(4) != QLatin1String("pause"))
                    CourseServiceFakes::mediaEnds(words.value(4));
                else if (kind == QLatin1String("cue"))
                    CourseServiceFakes::cueEnds(words.value(2));
                else if (shape.answers && kind == QLatin1String("speech"))
                    CourseServiceFakes::speechResult(
                        exercisetest::rightSpeechResult(requests.at(seen - 1).mid(7).section(QLatin1Char(' '), 0, -2)));
                else if (shape.answers && kind == QLatin1String("record"))
                    CourseServiceFakes::recordingStops();
                else if (shape.answers && kind == QLatin1String("replay"))
                    CourseServiceFakes::playbackStops();
                QCoreApplication::processEvents();
                continue;
            }
            QWidget *shown = test ? static_cast<QWidget *>(test->currentWidget()) : page->currentWidget();
            if (exercisetest::firePendingStep(shown) || (!test && exercisetest::firePendingStep(page)))
                continue;
            // The page waits for an answer: the pupil goes on.
            if (test)
                test->slot_playNext();
            else
                page->slot_playNext();
            QCoreApplication::processEvents();
        }
        *ending = finished() ? PartSteps::Ending::Finished : wasLeft() ? PartSteps::Ending::Left : PartSteps::Ending::Stands;
        PlayerServices::instance().eventTaken = nullptr;
        if (test)
            test->leaveTest();
        if (task)
            task->leavePart();
        return met;
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        exercisetest::prepareMasteryTest();
        exercisegallery::useSchoolAndSize(4, QSize(960, 600));
        ZamtoMainWindow::instance()->show();
        QVERIFY(QTest::qWaitForWindowExposed(ZamtoMainWindow::instance()));
        // The homework page is built with the first homework: one now, so that every shape finds it.
        Shape first;
        first.player = PartFileCheck::Player::Homework;
        first.part = QJsonObject{{"part_id", 1},
                                 {"lesson_id", 7},
                                 {"part_type", "normal"},
                                 {"part_script_type", "normal"},
                                 {"display_article", 0},
                                 {"systems", QJsonArray()},
                                 {"events", QJsonArray{eventJson("text")}}};
        open(first);
        QVERIFY(homeworkPage());
        cleanup();
    }
    void cleanup()
    {
        PlayerServices::instance().eventTaken = nullptr;
        for (ZamtoCoursePageCore *page : {static_cast<ZamtoCoursePageCore *>(course()), homeworkPage()}) {
            if (!page)
                continue;
            if (page->currentWidget())
                page->currentWidget()->stopPlayMedia(true);
            page->leavePart();
        }
        // A homework that ended leaves its box up: the next one puts up its own.
        if (ZamtoCoursePageCore *page = homeworkPage())
            static_cast<ZamtoTaskCourseMainWidget *>(page)->taskMessageBox()->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void walkedAsPlayed()
    {
        int count = kShapes;
        quint32 seed = kSeed;
        // <count>[:<seed>[:<first>]]: the shapes before the first are made and not played, so that
        // one shape of a long run is played again alone.
        int first = 0;
        const QList<QByteArray> setting = qgetenv("YELT_PART_SHAPES").split(':');
        if (!setting.value(0).isEmpty())
            count = setting.value(0).toInt();
        if (setting.size() > 1)
            seed = setting.value(1).toUInt();
        if (setting.size() > 2)
            first = setting.value(2).toInt();
        ShapeMaker maker(seed);
        int admitted = 0;
        QStringList drifts;
        for (int number = 0; number < count; ++number) {
            const Shape shape = maker.make(number);
            if (number < first)
                continue;
            static const char *const players[] = {"course page", "homework", "unit test"};
            const QString name = QStringLiteral("shape %1 of seed %2 (%3): %4")
                                     .arg(number)
                                     .arg(seed)
                                     .arg(QLatin1String(players[int(shape.player)]))
                                     .arg(QString::fromUtf8(QJsonDocument(shape.part).toJson(QJsonDocument::Compact)));
            // Each draw sees one number, as within one second of the clock.
            const unsigned drawSeed = 1 + number;
            PlayerServices::instance().seed = [drawSeed] { return drawSeed; };
            const QString problem = PartFileCheck::problem(parsed(shape.part), shape.player);
            ToastRecorder toasts;
            if (!problem.isEmpty()) {
                // Refused: the pupil is told, and nothing of it is shown.
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("part file cannot be shown"));
                CourseServiceFakes::clearRequests();
                MasteryTestMainWidget *test = open(shape);
                QVERIFY2(toasts.texts().contains(kNotShown), qPrintable(name));
                QVERIFY2(CourseServiceFakes::requests().isEmpty(), qPrintable(name));
                if (test)
                    test->leaveTest();
                cleanup();
                continue;
            }
            ++admitted;
            PartSteps::Ending expectedEnding = PartSteps::Ending::Stands;
            QString drawProblem;
            const QVector<Met> expected = walked(parsed(shape.part), shape.player, &expectedEnding, &drawProblem);
            PartSteps::Ending ending = PartSteps::Ending::Stands;
            const QVector<Met> met = played(shape, &ending);
            QVERIFY2(!toasts.texts().contains(kNotShown), qPrintable(name));
            // The part as its player draws it can be shown: what the check admits of every draw
            // holds of this one.
            if (!drawProblem.isEmpty()) {
                qWarning().noquote() << name << "\nadmitted, and its draw cannot be shown:" << drawProblem;
                drifts << QString::number(number);
                continue;
            }
            if (!playedAsWalked(expected, expectedEnding, met, ending)) {
                // Qt Test cuts a failure's message short: the account goes to the log whole.
                qWarning().noquote() << QStringLiteral("%1\nwalked (%2):\n  %3\nplayed (%4):\n  %5")
                                            .arg(name, endingText(expectedEnding), texts(expected).join("\n  "),
                                                 endingText(ending), texts(met).join("\n  "));
                drifts << QString::number(number);
            }
            cleanup();
        }
        QVERIFY2(drifts.isEmpty(), qPrintable(QStringLiteral("%1 of %2 admitted shapes of seed %3 are not played as "
                                                             "walked (the log has each): %4")
                                                  .arg(drifts.size())
                                                  .arg(admitted)
                                                  .arg(seed)
                                                  .arg(drifts.join(' '))));
        qInfo("%d of %d shapes admitted, walked and played alike", admitted, count - first);
        // A walk of nothing but refusals would hold nothing together.
        QVERIFY(admitted > (count - first) / 10);
    }
};

QTEST_MAIN(TstPartShapes)
#include "tst_partshapes.moc"
