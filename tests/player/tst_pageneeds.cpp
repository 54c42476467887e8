// What each page needs of its events, tried through the router and the real pages. The odd but
// valid shapes that pages cope with by themselves (a title in the answer, an event passed over)
// open and play to their end, with the rows of the events shown and nothing of the ones passed
// over. Each shape the part reader still refuses is played with the reader's page check set
// aside, where it shows the fault the refusal keeps from the learner, and mended, where it plays
// as it should; with the check, the part is not shown at all.

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

#include "../exercises/newmiddle/newmiddlekit.h"
#include "bottomcontrolwidget.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "exercisegallerykit.h"
#include "lessonpupil.h"
#include "masterytestmainwidget.h"
#include "mesgboxwidhget.h"
#include "mylineedit.h"
#include "partfilecheck.h"
#include "partsteps.h"
#include "playerfixture.h"
#include "playerservices.h"
#include "selectitemwidget.h"
#include "topcontrolwidget.h"
#include "widgetlabel.h"
#include "zamtocoursefinish.h"
#include "zamtotaskcoursemainwidget.h"

namespace {

const QString kNotShown = QStringLiteral("课程内容正在准备中，请稍后再试!~");

// What a pupil who knows the lesson makes of a part: every sound and cue heard to its end, each
// sentence asked for said right, the picks given in order (the text an option shows, "tile:N" for
// the Nth thing of a school bag, "blank:N" for the Nth open blank of a cloze or a table, "next" for
// the bottom bar's next button), and nothing else once nothing more is asked.
struct Play
{
    bool ended = false;         // the part ended: the finish page, or the test's last question done
    bool emptySentence = false; // a sentence was asked for that the page never gave
    bool recordedBlank = false; // a recording began with nothing of the lesson shown or played
    int picksLeft = 0;          // picks the pupil found no place for
    QStringList rows;           // the group's rows, "iscorrect content_id scores"
    QStringList requests;       // what the pages asked of the media and speech services
    bool sawText = false;       // the text watched for was on screen at some moment
    bool pickedNothing = false; // a pick pressed a widget that showed nothing of the lesson
    int answeredAt = -1;        // the requests made before the pupil's first pick or sentence said
    bool sawBeforeAnswer = false; // the text watched for was on screen before that
    bool leftTest = false;        // the test page asked to be left before its part was done
    QStringList heardOn;          // each sound and video heard, with the class of the page up then
    bool leftPart = false;        // the course page left the part without its finish page
    bool noPageUp = false;        // the course page waited with no page up
};

using lessonpupil::pick;
QString &g_lessonDir = lessonpupil::lessonFolder();
bool &g_pressedNothing = lessonpupil::pressedNothing();

// Hears out what the page asked for.
void hearOut(const QString &request, Play &play)
{
    const QStringList words = request.split(QLatin1Char(' '));
    const QString kind = words.value(0);
    if (kind == QLatin1String("audio") || kind == QLatin1String("video")) {
        // A video shown as a still at its start reports no end.
        const QString invoker = words.value(4);
        if (invoker != QLatin1String("pause"))
            CourseServiceFakes::mediaEnds(invoker);
    } else if (kind == QLatin1String("cue")) {
        CourseServiceFakes::cueEnds(words.value(2));
    } else if (kind == QLatin1String("speech")) {
        const QString sentence = request.mid(7).section(QLatin1Char(' '), 0, -2);
        if (sentence.trimmed().isEmpty())
            play.emptySentence = true; // the fake answers an empty sentence at once, as the engine does
        else
            CourseServiceFakes::speechResult(exercisetest::rightSpeechResult(sentence));
    } else if (kind == QLatin1String("record")) {
        CourseServiceFakes::recordingStops();
    } else if (kind == QLatin1String("replay")) {
        CourseServiceFakes::playbackStops();
    }
}

// The exercise pages put on screen while it lives, each once.
class ShownPages : public QObject
{
public:
    ShownPages() { qApp->installEventFilter(this); }
    ~ShownPages() override { qApp->removeEventFilter(this); }
    int count() const { return m_pages.size(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<ZamtoCourseWidgetBase *>(o)
            && !qobject_cast<ZamtoCourseFinish *>(o) && o->parent()) {
            for (const QPointer<QObject> &p : qAsConst(m_pages))
                if (p == o)
                    return false;
            m_pages << QPointer<QObject>(o);
        }
        return false;
    }

private:
    QList<QPointer<QObject>> m_pages;
};

using exercisetest::showsSomething;

} // namespace

class TstPageNeeds : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

    ZamtoCourseMainWidget *course() { return exercisegallery::coursePage(); }

    // Plays the part now open on the course page (or, `test`, the mastery test) to its end.
    Play playOpenPart(const QStringList &picks, MasteryTestMainWidget *test = nullptr, const QString &watch = QString())
    {
        Play play;
        QWidget *screen = test ? static_cast<QWidget *>(test) : course();
        const auto watchText = [&] {
            if (watch.isEmpty() || play.sawText)
                return;
            for (QLabel *l : screen->findChildren<QLabel *>())
                play.sawText = play.sawText || (l->isVisible() && l->text().contains(watch));
        };
        int seen = 0;
        int picked = 0;
        int idle = 0;
        std::unique_ptr<QSignalSpy> testDone;
        std::unique_ptr<QSignalSpy> testLeft;
        // The course page leaves a part without its finish page where a summary's groups are over.
        QSignalSpy partLeft(course(), SIGNAL(signal_currentCourseFinish()));
        if (test) {
            testDone.reset(new QSignalSpy(test, SIGNAL(signal_MTCourseFinish())));
            testLeft.reset(new QSignalSpy(test, SIGNAL(signal_currentCourseFinish())));
            // Started once its reports are heard: a test may end at its first question.
            test->slot_currentCourseStart();
        }
        const auto ended = [&] {
            if (test)
                return !testDone->isEmpty();
            // Left through the top bar, or ended by itself.
            if (picks.mid(0, picked).contains(QStringLiteral("leave")) && !course()->currentWidget())
                return true;
            return qobject_cast<ZamtoCourseFinish *>(course()->currentWidget()) != nullptr;
        };
        const auto page = [&]() -> QWidget * {
            return test ? test->findChild<ZamtoCourseWidgetBase *>() : course()->currentWidget();
        };
        // What the pupil was given before answering first.
        const auto answering = [&](int requestsBefore, bool sawBefore) {
            if (play.answeredAt >= 0)
                return;
            play.answeredAt = requestsBefore;
            play.sawBeforeAnswer = sawBefore;
        };
        QElapsedTimer clock;
        clock.start();
        const auto left = [&] { return (testLeft && !testLeft->isEmpty()) || (!test && !partLeft.isEmpty()); };
        while (!ended() && !left() && clock.elapsed() < 30000 && idle < 30) {
            watchText();
            const QStringList requests = CourseServiceFakes::requests();
            if (seen < requests.size()) {
                const QString request = requests.at(seen++);
                if (request == QLatin1String("record")
                    && requests.mid(0, seen).filter(QRegularExpression("^(audio|video) ")).isEmpty()
                    && !showsSomething(page(), m_dir))
                    play.recordedBlank = true;
                if (request.startsWith(QLatin1String("speech ")))
                    answering(seen - 1, play.sawText);
                if (request.startsWith(QLatin1String("audio ")) || request.startsWith(QLatin1String("video "))) {
                    QWidget *up = page();
                    play.heardOn << request.section(QLatin1Char(' '), 1, 1) + QLatin1Char('@')
                                        + QLatin1String(up ? up->metaObject()->className() : "none");
                }
                hearOut(request, play);
                QCoreApplication::processEvents();
                idle = 0;
                continue;
            }
            if (exercisetest::firePendingStep(page()) || exercisetest::firePendingStep(test ? nullptr : course())) {
                idle = 0;
                continue;
            }
            const bool sawBefore = play.sawText;
            g_pressedNothing = false;
            if (picked < picks.size() && pick(page(), test ? nullptr : course(), picks.at(picked))) {
                // Choosing a blank to fill, or going on, answers nothing yet.
                if (!picks.at(picked).startsWith(QLatin1String("blank:")) && picks.at(picked) != QLatin1String("next"))
                    answering(seen, sawBefore);
                play.pickedNothing = play.pickedNothing || g_pressedNothing;
                ++picked;
                idle = 0;
                continue;
            }
            // Nothing comes, and the course page shows no page: she is left to go on by herself.
            if (!test && idle >= 5 && !page())
                play.noPageUp = true;
            QTest::qWait(20);
            ++idle;
        }
        play.ended = ended();
        play.leftTest = testLeft && !testLeft->isEmpty();
        play.leftPart = !test && !partLeft.isEmpty();
        play.picksLeft = picks.size() - picked;
        play.rows = exercisetest::rows(ZoRouterManager::instance()->getGroupId());
        play.requests = CourseServiceFakes::requests();
        return play;
    }

    // Opens a part of these events on the course page, as the program opens one.
    void openPart(const QJsonArray &events, const QJsonObject &part = {})
    {
        CourseServiceFakes::clearRequests();
        QJsonObject keys = part;
        if (!keys.contains("part_type"))
            keys.insert("part_type", "normal");
        // Reading events are played, not left to a passage button.
        if (!keys.contains("display_article"))
            keys.insert("display_article", 0);
        exercisegallery::openPart(m_dir, ++m_part, events, keys);
    }

    // A part of a unit test of these events: by default one list of the events' numbers, each
    // event asked once in turn; `keys` give it another way of drawing.
    static QJsonObject testPart(const QJsonArray &events, const QJsonObject &keys)
    {
        QStringList all;
        for (int i = 0; i < events.size(); ++i)
            all << QString::number(i + 1);
        QJsonArray lists;
        lists.append(QJsonArray::fromStringList(all));
        QJsonObject part{{"part_script_type", "mt_1"}, {"selectItems", lists}};
        for (auto it = keys.begin(); it != keys.end(); ++it)
            part.insert(it.key(), it.value());
        return part;
    }

    // Opens a part of a unit test of these events as the lesson guide opens one.
    void openTestPartFile(const QJsonArray &events, const QJsonObject &keys)
    {
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setLessonType(QStringLiteral("test"));
        exercisegallery::openPart(m_dir, ++m_part, events, testPart(events, keys));
        router->setLessonType(QString());
    }

    // Opens a part of a unit test of these events, on the rules of the test, for playOpenPart to
    // start.
    MasteryTestMainWidget *openTestPart(const QJsonArray &events, const QJsonObject &keys = QJsonObject())
    {
        ZoRouterManager *router = ZoRouterManager::instance();
        router->setLessonType(QStringLiteral("test"));
        router->joinMThomePage();
        auto *test = qobject_cast<MasteryTestMainWidget *>(router->masteryTestPage()->widget());
        CourseServiceFakes::clearRequests();
        openTestPartFile(events, keys);
        return test;
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        g_lessonDir = m_dir;
        exercisetest::prepareMasteryTest();
        registerPlayerPages();
        // The pupil takes what the window shows, and the next button again as soon as it may.
        exercisegallery::useSchoolAndSize(4, QSize(960, 600));
        ZamtoMainWindow::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ZamtoMainWindow::instance()));
        BottomControlWidget::setPrevNextGuardInterval(50);
    }
    void init()
    {
        ZoRouterManager::instance()->setLessonType(QString());
        CourseServiceFakes::clearRequests();
    }
    void cleanup()
    {
        PartFileCheck::setPlayerRules(PartSteps::playerRules());
        if (course()->currentWidget())
            course()->currentWidget()->stopPlayMedia(true);
        course()->leavePart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shapes a page copes with by itself. Each opens through the router, plays to its end with
    // the rows of the events shown (the last row is the part's own record), and nothing of an
    // event passed over is asked of the services (its sound is "unheard.mp3").
    void validShapesPlayToTheirEnd_data();
    void validShapesPlayToTheirEnd();

    // Shapes the part reader refuses, each for a reason its page cannot do without. Mended, the
    // part plays to its end; with the check set aside, the broken part shows the fault; with the
    // check, it is not shown: the notice, no page, no row.
    void refusedShapesShowTheirFault_data();
    void refusedShapesShowTheirFault();

    // Whether a page takes the part's introduction decides whether the page of a later event gets
    // it: what each page says of it is what it does.
    void everyPageSaysWhetherItTakesTheIntroduction_data();
    void everyPageSaysWhetherItTakesTheIntroduction();

    // A summary part plays its groups only: events beside them are never played.
    void aSummaryPartOfEventsOutsideItsGroupsIsRefused();

    // A part that plays some of its events, drawn at random (a homework task, a page of
    // questions, a unit test's list): with the draw fixed on the event that asks nothing, the
    // part is either refused or asks something.
    void aDrawnPartAsksWhatItDraws_data();
    void aDrawnPartAsksWhatItDraws();

    // A summary's group that begins with a type keeping the page before it is given the page up
    // from the group before: that page asks the repetition's own sentence, and writes its row. A page
    // that holds the list of the group before would take the repetition by its place in that list
    // (the reading page asks its sentence but writes the row under the first group's event): the
    // group gets no page, and the part is refused so.
    // A page of questions whose draw puts an event that asks between two words to sort: the sorting
    // page takes both, the course page goes on after the last, and the event between is never shown,
    // however many draws the page can make.
    void aDrawOfAnEventBetweenTwoWordsToSortIsRefused_data();
    void aDrawOfAnEventBetweenTwoWordsToSortIsRefused();
    // A word repetition grid none of whose cards shows its picture never ends by itself: on the
    // course page she stands on it (a row of the refused table); in homework the top bar's finish
    // ends the activity as done, with nothing of hers asked or written.
    void aWordGridOfBlankCardsInHomeworkEndsAskingNothing();
    void aGroupOpeningWithARepetitionIsAskedOnThePageUp_data();
    void aGroupOpeningWithARepetitionIsAskedOnThePageUp();

    // A unit test is judged by its draws alike, lists or pools: refused only where none of its draws
    // can ask anything. Elsewhere it ends where its draw ends it: at a question it has no page for
    // (the test is left), or, of questions that ask nothing, with nothing asked.
    void aTestEndsWhereItsDrawEndsIt_data();
    void aTestEndsWhereItsDrawEndsIt();
};

namespace {

QJsonObject option(const QString &text, int id, bool right = false)
{
    return QJsonObject{{"text", text}, {"id", id}, {"isCorrect", right}};
}

QJsonObject sound(const QString &file, int startMs = 0)
{
    const auto time = [](int ms) {
        return QStringLiteral("00:%1:%2").arg(ms / 1000, 2, 10, QLatin1Char('0')).arg(ms % 1000, 3, 10, QLatin1Char('0'));
    };
    return QJsonObject{
        {"media_type", "audio"}, {"media_filename", file}, {"timeRange", time(startMs) + "-" + time(startMs + 800)}};
}

QJsonObject with(QJsonObject o, const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject comprehension(int contentId, const QString &right, const QString &wrong)
{
    const QJsonObject question{{"content_id", contentId},
                               {"scores", 5},
                               {"text", QJsonObject{{"text", "Where is Tom?"}}},
                               {"items", QJsonArray{option(right, contentId + 1, true), option(wrong, contentId + 2)}}};
    return QJsonObject{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray{question}}};
}

// A feeding game: the dog is the one to feed, and the event's sound asks for it; `dogShown`
// false leaves the dog without its picture.
QJsonObject feedingGame(bool dogShown = true)
{
    const auto animal = [](const QString &name, int id, bool fed, bool shown) {
        QJsonObject a{{"text", name}, {"id", id}, {"isCorrect", fed}};
        if (shown)
            a.insert("picture", name + ".png");
        return a;
    };
    return with(QJsonObject{{"type", "primary_feed_an_animal"},
                            {"picture", "milk.png"},
                            {"items", QJsonArray{animal("cat", 1671, false, true), animal("dog", 1672, true, dogShown),
                                                 animal("fish", 1673, false, true)}},
                            {"scores", 5}},
                sound("feed.mp3"));
}

QJsonObject bag(int firstId, int things)
{
    QJsonArray items;
    for (int i = 0; i < things; ++i)
        items << with(QJsonObject{{"id", firstId + i}, {"picture", QString("thing%1.png").arg(i)}},
                      sound(QString("ask%1.mp3").arg(firstId + i)));
    return QJsonObject{{"type", "primary_task_school_bag"}, {"items", items}, {"scores", 5}};
}


// Puts the player's check back, keeping each refusal it makes, so that a test can hold the kind of
// failure it names, not only that the part was refused.
void checkKeepingRefusals(QList<Refusal> *refusals)
{
    PartFileCheck::PlayerRules rules = PartSteps::playerRules();
    rules.problem = [refusals, pages = rules.problem](const kivrangetClassInfo &p, PartFileCheck::Player player) {
        const Refusal refusal = pages(p, player);
        if (!refusal.isEmpty())
            *refusals << refusal;
        return refusal;
    };
    PartFileCheck::setPlayerRules(rules);
}

} // namespace

void TstPageNeeds::validShapesPlayToTheirEnd_data()
{
    QTest::addColumn<QJsonArray>("events");
    QTest::addColumn<QJsonObject>("part");
    QTest::addColumn<bool>("test");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("shown"); // a text the pupil must have seen, "" for none
    // A sound the pupil must have heard, "" for none; "<sound>@<page>": heard once, with that page up.
    QTest::addColumn<QString>("heard");
    QTest::addColumn<int>("pages");     // the exercise pages put on screen

    const QString record = QStringLiteral("0 0 0");
    QJsonObject unasked{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray()}};
    unasked = with(unasked, sound("unheard.mp3"));
    // In a listening part the last page counts the questions answered right among those asked.
    QTest::newRow("a comprehension event without questions in a listening part")
        << QJsonArray{comprehension(110, "In the park.", "At home."), unasked,
                      with(QJsonObject{{"type", "text"}, {"text", "Tom goes home."}}, sound("home.mp3"))}
        << QJsonObject{{"part_type", "listening"}} << false << QStringList{"In the park."}
        << QStringList{"1 111 5", record} << QString::fromUtf8("正确率为 1/1") << "home" << 2;
    // Passed over as the last event, the page still shows the part's summary on it.
    QTest::newRow("a comprehension event without questions last in a listening part")
        << QJsonArray{comprehension(110, "In the park.", "At home."), unasked} << QJsonObject{{"part_type", "listening"}}
        << false << QStringList{"In the park."} << QStringList{"1 111 5", record} << QString::fromUtf8("正确率为 1/1")
        << "" << 2;
    QTest::newRow("a listening event with nothing of its own last in a listening part")
        << QJsonArray{comprehension(110, "In the park.", "At home."),
                      with(QJsonObject{{"type", "text"}, {"text", "Tom goes home."}}, sound("home.mp3")),
                      QJsonObject{{"type", "passage_listening"}}}
        << QJsonObject{{"part_type", "listening"}} << false << QStringList{"In the park."}
        << QStringList{"1 111 5", record} << QString::fromUtf8("正确率为 1/1") << "home" << 2;
    QTest::newRow("a comprehension event without questions among others")
        << QJsonArray{comprehension(110, "In the park.", "At home."), unasked, comprehension(120, "Tom.", "Ann.")}
        << QJsonObject() << false << QStringList{"In the park.", "Tom."} << QStringList{"1 111 5", "1 121 5", record}
        << ""
        << "" << 2;

    QJsonObject review{
        {"type", "review_multipleChoices_speak"},
        {"scores", 5},
        {"multipleChoicesList",
         QJsonArray{QJsonObject{{"content_id", 301},
                                {"items", QJsonArray{option("It is red.", 31, true), option("It is blue.", 32)}}}}}};
    QJsonObject reviewUnasked{{"type", "review_multipleChoices_speak"}, {"multipleChoicesList", QJsonArray()}};
    reviewUnasked = with(reviewUnasked, sound("unheard.mp3"));
    // The part's spoken introduction, passed over with the first event, is heard on the next.
    QTest::newRow("a spoken review without questions first, with the part's introduction")
        << QJsonArray{reviewUnasked, review} << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false
        << QStringList{"It is red."} << QStringList{"1 301 5", record} << ""
        << "intro" << 1;

    const auto word = [](const QString &text, const QString &file) {
        return QJsonObject{{"type", "vocabulary_listening"},
                           {"picture", text + ".png"},
                           {"items", QJsonArray{with(QJsonObject{{"text", text}}, sound(file))}}};
    };
    QTest::newRow("a vocabulary word without items first, with the part's introduction")
        << QJsonArray{QJsonObject{{"type", "vocabulary_listening"}, {"picture", "unheard.png"}, {"items", QJsonArray()}},
                      word("cat", "cat.mp3"), word("dog", "dog.mp3")}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList{"NEXT", "NEXT"}
        << QStringList{record} << "cat"
        << "intro" << 1;

    QJsonObject shortBag = bag(530, 2);
    shortBag = with(shortBag, sound("unheard.mp3"));
    QTest::newRow("a school-bag game of three events, one with two things")
        << QJsonArray{bag(510, 4), shortBag, bag(520, 4)} << QJsonObject() << false
        << QStringList{"tile:0", "tile:1", "tile:2", "tile:3", "返回列表",
                       "tile:0", "tile:1", "tile:2", "tile:3", "返回列表"}
        << QStringList{"1 510 5", "1 511 5", "1 512 5", "1 513 5", "1 520 5", "1 521 5", "1 522 5", "1 523 5", record}
        << ""
        << "" << 1;

    const QJsonObject title{{"type", "middle_new_cloze"}, {"is_title", 1}, {"text", ""}, {"answer", "My Day"}};
    const QJsonObject sentence{{"type", "middle_new_cloze"},
                               {"content_id", 401},
                               {"scores", 5},
                               {"text", "I _ up at seven."},
                               {"items", QJsonArray{option("get", 41, true), option("got", 42)}}};
    QTest::newRow("a new cloze whose title is in the answer of its first event")
        << QJsonArray{title, sentence} << QJsonObject() << false << QStringList{"blank:0", "get"}
        << QStringList{"1 41 5", record} << "My Day"
        << "" << 1;
    // Only the first event of a part of several is its title: a later one marked so is a sentence
    // of the passage, with its blank.
    const QJsonObject markedLater{{"type", "middle_new_cloze"},
                                  {"is_title", 1},
                                  {"content_id", 402},
                                  {"scores", 5},
                                  {"text", "I _ to school."},
                                  {"items", QJsonArray{option("go", 43, true), option("goes", 44)}}};
    QTest::newRow("a new cloze with a later event marked as a title")
        << QJsonArray{title, sentence, markedLater} << QJsonObject() << false
        << QStringList{"blank:0", "get", "blank:0", "go"} << QStringList{"1 41 5", "1 43 5", record} << "school."
        << "" << 1;
    QTest::newRow("a new cloze event without a sentence")
        << QJsonArray{QJsonObject{{"type", "middle_new_cloze"}, {"items", QJsonArray{option("gone", 43)}}}, sentence}
        << QJsonObject() << false << QStringList{"blank:0", "get"} << QStringList{"1 41 5", record} << ""
        << "" << 1;
    // A sentence of another page's event, laid out in the passage without a blank, never has its
    // options put: a right one that shows no word is none the pupil looks for (its own page, a
    // word whose first item has no sound, would pass it over).
    const QJsonObject pictureOptions{
        {"type", "vocabulary_listening"},
        {"text", "Look at the clock."},
        {"items", QJsonArray{QJsonObject{{"id", 45}, {"picture", "clock.png"}, {"isCorrect", true}}}}};
    QTest::newRow("a new cloze passage with a sentence without a blank whose right option shows no word")
        << QJsonArray{sentence, pictureOptions} << QJsonObject() << false << QStringList{"blank:0", "get"}
        << QStringList{"1 41 5", record} << "clock."
        << "" << 1;

    QTest::newRow("a listening event with nothing of its own")
        << QJsonArray{QJsonObject{{"type", "passage_listening"}, {"media_type", "audio"}},
                      with(QJsonObject{{"type", "text"}, {"text", "Listen to Tom."}}, sound("tom.mp3"))}
        << QJsonObject() << false << QStringList() << QStringList{record} << ""
        << "tom" << 1;

    QTest::newRow("a primary reading sentence in its answer")
        << QJsonArray{QJsonObject{{"type", "primary_reading"}, {"answer", "I like apples."}},
                      QJsonObject{{"type", "primary_reading"}, {"text", "I like pears."}}}
        << QJsonObject() << false << QStringList{"next", "next"} << QStringList{record} << "I like apples."
        << "" << 1;

    // Its rich text is shown; with no step to say it, nothing is scored against it.
    QTest::newRow("a reading line only in rich text, with no step to say it")
        << QJsonArray{QJsonObject{{"type", "reading_sr"},
                                  {"text", "I like pears."},
                                  {"content_id", 1393},
                                  {"scores", 5},
                                  {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}},
                      QJsonObject{{"type", "reading_sr"}, {"html_text", "I like <b>apples</b>."}}}
        << QJsonObject{{"display_article", 0}} << false << QStringList() << QStringList{"1 1393 5", record} << "apples"
        << "" << 1;

    // An empty line of the passage, between lines that read, is read past like them.
    QTest::newRow("a reading line without any words among lines that read")
        << QJsonArray{QJsonObject{{"type", "reading_sr"},
                                  {"text", "I like pears."},
                                  {"content_id", 1394},
                                  {"scores", 5},
                                  {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}},
                      QJsonObject{{"type", "reading_sr"}},
                      QJsonObject{{"type", "reading_sr"}, {"text", "I like apples."}}}
        << QJsonObject{{"display_article", 0}} << false << QStringList() << QStringList{"1 1394 5", record} << "apples"
        << "" << 1;

    // A passage of no words waits on its finish bar; the part's introduction, played first, says
    // what it is for, and 完成 takes her on.
    QTest::newRow("a reading line without any words alone, with the part's introduction")
        << QJsonArray{QJsonObject{{"type", "reading_sr"}, {"content_id", 1397}, {"scores", 5}}}
        << QJsonObject{{"display_article", 0}, {"systems", QJsonArray{sound("task.mp3")}}} << false
        << QStringList{QString::fromUtf8("完成")} << QStringList{record} << ""
        << "task@MReadingSrWidget" << 1;
    // Without words, its sound and picture are what she records after.
    const QJsonObject wordlessLine =
        with(QJsonObject{{"type", "reading_sr"},
                         {"picture", "sun.png"},
                         {"childEvents", QJsonArray{QJsonObject{{"type", "record"}}, QJsonObject{{"type", "replay"}}}},
                         {"content_id", 1398},
                         {"scores", 5}},
             sound("sun.mp3"));
    QTest::newRow("a unit test's reading line without words, its sound heard before a recording")
        << QJsonArray{wordlessLine} << QJsonObject() << true << QStringList() << QStringList() << ""
        << "sun" << 1;

    // A sentence said after its sound, which the pupil says right.
    const QJsonObject helloSentence = with(QJsonObject{{"type", "sentence_by_sentence"},
                                                       {"text", "Hello, Tom."},
                                                       {"content_id", 501},
                                                       {"scores", 5},
                                                       {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}},
                                           sound("hello.mp3"));
    QTest::newRow("a sentence-by-sentence event with nothing of its own")
        << QJsonArray{QJsonObject{{"type", "sentence_by_sentence"}},
                      helloSentence}
        << QJsonObject() << false << QStringList() << QStringList{"1 501 5", record} << ""
        << "hello" << 1;

    // An event of a page that takes its whole list, which that page passes over or plays and goes on
    // from, holds no part: the events after it get pages of their own.
    const QJsonObject clozeWithoutSentence{
        {"type", "middle_new_cloze"}, {"content_id", 503}, {"items", QJsonArray{option("gone", 504)}}};
    QTest::newRow("a new cloze event without a sentence before a sentence to say")
        << QJsonArray{clozeWithoutSentence, helloSentence} << QJsonObject() << false << QStringList()
        << QStringList{"1 501 5", record} << ""
        << "hello@SentenceBySentenceWidget" << 1;
    const QJsonObject silentWord{{"type", "vocabulary_listening"},
                                 {"content_id", 505},
                                 {"picture", "cat.png"},
                                 {"items", QJsonArray{QJsonObject{{"text", "cat"}}}}};
    QTest::newRow("a vocabulary word whose only item has no sound before a sentence to say")
        << QJsonArray{silentWord, helloSentence} << QJsonObject() << false << QStringList()
        << QStringList{"1 501 5", record} << ""
        << "hello@SentenceBySentenceWidget" << 1;
    // With the part's introduction, the word's page plays it and goes on.
    QTest::newRow("a vocabulary word whose only item has no sound, with the introduction, before a sentence")
        << QJsonArray{silentWord, helloSentence} << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false
        << QStringList() << QStringList{"1 501 5", record} << ""
        << "intro@MVocabularyListeningWidget" << 2;
    QTest::newRow("a vocabulary word without items before a sentence to say")
        << QJsonArray{QJsonObject{{"type", "vocabulary_listening"}, {"picture", "cat.png"}, {"items", QJsonArray()}},
                      helloSentence}
        << QJsonObject() << false << QStringList() << QStringList{"1 501 5", record} << ""
        << "hello@SentenceBySentenceWidget" << 1;
    // A later item without a sound ends the word where it comes: the items before it play.
    const QJsonObject wordThenSilence{
        {"type", "vocabulary_listening"},
        {"content_id", 506},
        {"picture", "cat.png"},
        {"items", QJsonArray{with(QJsonObject{{"text", "cat"}}, sound("cat.mp3")), QJsonObject{{"text", "a cat"}}}}};
    QTest::newRow("a vocabulary word whose second item has no sound before a sentence to say")
        << QJsonArray{wordThenSilence, helloSentence} << QJsonObject() << false << QStringList()
        << QStringList{"1 501 5", record} << ""
        << "hello@SentenceBySentenceWidget" << 2;
    // Come to an event of its list that it passes over, or plays and goes on from, the word's page
    // hands the part back: the event gets its own page. The page that took the part's introduction
    // plays none for it.
    const QJsonObject library{{"type", "vocabulary_quiz_sentence"},
                              {"content_id", 507},
                              {"scores", 5},
                              {"media_type", "audio"},
                              {"media_filename", "library.mp3"},
                              {"timeRange", "00:00:000-00:00:800"}};
    const QJsonObject rightBook = option("a book", 508, true);
    QTest::newRow("a vocabulary word before a question whose second option has no sound")
        << QJsonArray{word("cat", "cat.mp3"),
                      with(library,
                           QJsonObject{{"items", QJsonArray{with(rightBook, sound("book.mp3")), option("a bus", 509)}}})}
        << QJsonObject() << false << QStringList{"NEXT", "a book"} << QStringList{"1 508 5", record} << ""
        << "library@MVocabularyQuizSentenceWidget" << 2;
    QTest::newRow("a vocabulary word with the part's introduction before a question whose options have no sound")
        << QJsonArray{word("cat", "cat.mp3"),
                      with(library, QJsonObject{{"items", QJsonArray{rightBook, option("a bus", 509)}}})}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList{"NEXT", "a book"}
        << QStringList{"1 508 5", record} << ""
        << "library@MVocabularyQuizSentenceWidget" << 2;
    // The word's page lays the question out as a word, then hands the part back at the word without
    // items after it: its player goes on from the question, which gets its own page.
    QTest::newRow("a vocabulary word before a question, handed back at a word without items after it")
        << QJsonArray{word("cat", "cat.mp3"),
                      with(library, QJsonObject{{"items", QJsonArray{with(rightBook, sound("book.mp3"))}}}),
                      QJsonObject{{"type", "vocabulary_listening"}, {"picture", "dog.png"}, {"items", QJsonArray()}}}
        << QJsonObject() << false << QStringList{"NEXT", "NEXT", "a book"} << QStringList{"1 508 5", record} << ""
        << "library@MVocabularyQuizSentenceWidget" << 2;

    QTest::newRow("senior sentences to read without sentences")
        << QJsonArray{QJsonObject{{"type", "sr_readings"}, {"items_other", QJsonArray()}},
                      QJsonObject{{"type", "sr_readings"},
                                  {"items_other", QJsonArray{"I like apples."}},
                                  {"content_id", 601},
                                  {"scores", 5}}}
        << QJsonObject() << false << QStringList() << QStringList{"1 601 5", record} << "I like apples."
        << "" << 1;

    const QJsonObject choice{{"type", "MTmultipleChoice"},
                             {"scores", 10},
                             {"mt_text", QJsonObject{{"text", "Which is a fruit?"}}},
                             {"items", QJsonArray{option("An apple.", 71, true), option("A desk.", 72)}}};
    QTest::newRow("a unit test's question event without questions")
        << QJsonArray{with(QJsonObject{{"type", "MTmultipleChoices"}, {"multipleChoicesList", QJsonArray()}},
                           sound("choices.mp3")),
                      choice}
        << QJsonObject() << true << QStringList{"An apple."} << QStringList{"1 71 10"} << ""
        << "choices" << 2;
    QTest::newRow("a unit test's spoken review with options of its own")
        << QJsonArray{QJsonObject{{"type", "review_multipleChoices_speak"},
                                  {"scores", 5},
                                  {"items", QJsonArray{option("It is red.", 61, true), option("It is blue.", 62)}}}}
        << QJsonObject() << true << QStringList() << QStringList{"1 61 5"} << ""
        << "" << 1;

    // An option that is no option (the file held null there) is passed over; the question is asked
    // with the others.
    QTest::newRow("a choice question with an option that shows nothing")
        << QJsonArray{with(
               QJsonObject{{"type", "multiple_choice_questions"},
                           {"text", "Which is red?"},
                           {"items", QJsonArray{option("an apple", 91, true), QJsonValue::Null, option("a pear", 92)}},
                           {"scores", 5}},
               sound("which.mp3"))}
        << QJsonObject() << false << QStringList{"an apple"} << QStringList{"1 91 5", record} << "Which is red?"
        << "which" << 1;

    // A test question may be put by a sound alone: of the event, or of its wording.
    QTest::newRow("a unit test question asked only by its sound")
        << QJsonArray{with(QJsonObject{{"type", "MTmultipleChoice"},
                                       {"scores", 10},
                                       {"items", QJsonArray{option("An apple.", 81, true), option("A desk.", 82)}}},
                           sound("fruit.mp3"))}
        << QJsonObject() << true << QStringList{"An apple."} << QStringList{"1 81 10"} << ""
        << "fruit" << 1;
    QTest::newRow("a unit test spoken question asked only by the sound of its wording")
        << QJsonArray{QJsonObject{
               {"type", "SRmultipleChoice"},
               {"scores", 10},
               {"mt_text", sound("fruit.mp3")},
               {"items", QJsonArray{with(option("A An apple.", 83, true), QJsonObject{{"answer", "An apple."}}),
                                    with(option("B A desk.", 84), QJsonObject{{"answer", "A desk."}})}}}}
        << QJsonObject() << true << QStringList() << QStringList{"1 83 10"} << ""
        << "fruit" << 1;

    // A word to sort that is said and not written: the pupil sorts what was heard.
    QTest::newRow("a word to sort said but not written")
        << QJsonArray{with(QJsonObject{{"type", "middle_common_classification_new_1"},
                                       {"category_first_id", "51"},
                                       {"content_id", 701},
                                       {"scores", 5}},
                           sound("classmate.mp3"))}
        << QJsonObject{{"CategoryFirsts", QJsonArray{QJsonObject{{"text", "People"}, {"id", "51"}},
                                                     QJsonObject{{"text", "Places"}, {"id", "52"}}}}}
        << false << QStringList{"drag:widgetLeft"} << QStringList{"1 701 5", record} << ""
        << "classmate" << 1;

    // Without the large picture it changes, the event is asked by sound and answered on the tiles.
    QJsonArray photos;
    photos << with(
        QJsonObject{{"id", 901}, {"picture", "apple.png"}, {"picture_origin", "found.png"}, {"isCorrect", true}},
        sound("find.mp3"))
           << QJsonObject{{"id", 902}, {"picture", "pear.png"}};
    QTest::newRow("a change-photo event without its large picture")
        << QJsonArray{QJsonObject{
               {"type", "click_to_change_photo"}, {"items", photos}, {"content_id", 900}, {"scores", 10}}}
        << QJsonObject() << false << QStringList{"shows:apple"} << QStringList{"1 901 10", record} << ""
        << "find" << 1;

    // A change-photo event with no picture to ask for plays its sounds, its own or the part's
    // introduction, and goes on; the next event asks without the introduction again.
    const QJsonObject changePhoto{
        {"type", "click_to_change_photo"}, {"items", photos}, {"content_id", 900}, {"scores", 10}};
    const QJsonObject nothingToAsk{{"type", "click_to_change_photo"}, {"items", QJsonArray()}};
    QTest::newRow("a change-photo event without a picture to ask for, with a sound of its own, first of two")
        << QJsonArray{with(nothingToAsk, sound("look.mp3")), changePhoto} << QJsonObject() << false
        << QStringList{"shows:apple"} << QStringList{"1 901 10", record} << ""
        << "look" << 1;
    QTest::newRow("a change-photo event without a picture to ask for, with the part's introduction, first of two")
        << QJsonArray{nothingToAsk, changePhoto} << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false
        << QStringList{"shows:apple"} << QStringList{"1 901 10", record} << ""
        << "intro" << 1;
    // An event with nothing of its own and no steps, with the part's introduction left for it: its
    // page takes the introduction, plays it and goes on (here to another page). Without it, the
    // event is passed over, its page never put up.
    const QVector<QPair<const char *, const char *>> emptyFirst = {
        {"passage_listening", "ZoListeningWidget"},
        {"sentence_by_sentence", "SentenceBySentenceWidget"},
        {"role_listen_and_repeat_sr", "RoleListenAndRepeatSr"},
        {"question_and_answer_sr", "QuestionAndAnswerSr"},
        {"recap_passage_repetition_sr", "MRecapPassageRepetitionSrWidget"},
        {"primary_sr_reading", "PrimaryReadingSRWidget"}};
    for (const auto &empty : emptyFirst) {
        QTest::newRow(qPrintable(QString("%1 with nothing of its own, first, with the part's introduction").arg(empty.first)))
            << QJsonArray{QJsonObject{{"type", empty.first}}, changePhoto}
            << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList{"shows:apple"}
            << QStringList{"1 901 10", record} << ""
            << QString("intro@%1").arg(empty.second) << 2;
        QTest::newRow(qPrintable(QString("%1 with nothing of its own, first").arg(empty.first)))
            << QJsonArray{QJsonObject{{"type", empty.first}}, with(changePhoto, sound("ask.mp3"))} << QJsonObject()
            << false << QStringList{"shows:apple"} << QStringList{"1 901 10", record} << ""
            << "ask@MclickToChangePhoto" << 1;
    }
    // A listening event of nothing before a question: the question page leaves the introduction,
    // so the listening page takes it, and it is heard while that page is up.
    QTest::newRow("a listening event with nothing of its own before a question, with the part's introduction")
        << QJsonArray{QJsonObject{{"type", "passage_listening"}}, comprehension(110, "In the park.", "At home.")}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList{"In the park."}
        << QStringList{"1 111 5", record} << "" << "intro@ZoListeningWidget" << 2;
    QTest::newRow("a sentence-by-sentence event with nothing of its own before a question, with the part's introduction")
        << QJsonArray{QJsonObject{{"type", "sentence_by_sentence"}}, comprehension(110, "In the park.", "At home.")}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList{"In the park."}
        << QStringList{"1 111 5", record} << "" << "intro@SentenceBySentenceWidget" << 2;
    // A reading line with its caption and picture but no sound and no steps: shown while the
    // part's introduction plays, then the next line.
    const QJsonObject fullLine =
        with(QJsonObject{{"type", "primary_sr_reading"},
                         {"text", "I like pears."},
                         {"answer", "I like pears."},
                         {"picture", "pears.png"},
                         {"content_id", 1201},
                         {"scores", 5},
                         {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}},
             sound("pears.mp3"));
    QTest::newRow("a primary reading line of a caption and a picture, first, with the part's introduction")
        << QJsonArray{QJsonObject{{"type", "primary_sr_reading"}, {"text", "Look at the apples."}, {"picture", "apples.png"}},
                      fullLine}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList()
        << QStringList{"1 1201 5", record} << "Look at the apples." << "intro@PrimaryReadingSRWidget" << 1;
    // A correct-photo event with no picture to ask for plays its sound and ends the part: as the
    // last event it ends it where it would have ended.
    QJsonArray correctPhotos;
    correctPhotos << with(QJsonObject{{"id", 911},
                                      {"picture", "apple.png"},
                                      {"picture_origin", "found.png"},
                                      {"isCorrect", true}},
                          sound("find.mp3"))
                  << QJsonObject{{"id", 912}, {"picture", "pear.png"}};
    for (int isNew : {0, 1}) {
        const QJsonObject asks{{"type", "click_to_correct_photo"},
                               {"is_new", isNew},
                               {"items", correctPhotos},
                               {"content_id", 910},
                               {"scores", 10}};
        const QJsonObject last = with(
            QJsonObject{{"type", "click_to_correct_photo"}, {"is_new", isNew}, {"items", QJsonArray()}}, sound("look.mp3"));
        QTest::newRow(qPrintable(QString("a %1correct-photo event without a picture to ask for, with a sound of its "
                                         "own, last")
                                     .arg(isNew ? "new " : "")))
            << QJsonArray{asks, last} << QJsonObject() << false << QStringList{"shows:apple"}
            << QStringList{"1 911 10", record} << ""
            << "look" << 1 + isNew;
    }
    // A question page that leaves the part's introduction where it is: the change photo after it
    // takes it, plays it and goes on.
    QTest::newRow("a change-photo event without a picture to ask for after a question, with the part's introduction")
        << QJsonArray{comprehension(110, "In the park.", "At home."), nothingToAsk, changePhoto}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false
        << QStringList{"In the park.", "shows:apple"} << QStringList{"1 111 5", "1 901 10", record} << ""
        << "intro" << 2;
    // With no steps there is nothing to record: the page plays what it has (here nothing) and
    // goes on, as the listen-and-repeat pages do.
    QTest::newRow("a look-listen-record event with nothing of its own and no steps, first")
        << QJsonArray{QJsonObject{{"type", "look_listen_record"}},
                      helloSentence}
        << QJsonObject() << false << QStringList() << QStringList{"1 501 5", record} << ""
        << "hello" << 1;
    // With the part's introduction left for it, its page plays the introduction and goes on.
    QTest::newRow("a look-listen-record event with nothing of its own and no steps, first, with the part's "
                  "introduction")
        << QJsonArray{QJsonObject{{"type", "look_listen_record"}}, helloSentence}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList()
        << QStringList{"1 501 5", record} << ""
        << "intro@LookListenRecord" << 2;
    // Said against its answer, or its text where the answer holds no word.
    QTest::newRow("a vocabulary reading whose answer is a space")
        << QJsonArray{QJsonObject{{"type", "vocabulary_reading_sr"},
                                  {"text", "apple"},
                                  {"answer", " "},
                                  {"picture", "apple.png"},
                                  {"content_id", 1631},
                                  {"scores", 5}}}
        << QJsonObject() << false << QStringList() << QStringList{"1 1631 5", record} << "apple"
        << "" << 1;
    QTest::newRow("a writing task set by the part's introduction after a question")
        << QJsonArray{comprehension(110, "In the park.", "At home."),
                      QJsonObject{{"type", "middle_school_new_writing"}}}
        << QJsonObject{{"systems", QJsonArray{sound("task.mp3")}}} << false
        << QStringList{"In the park.", QString::fromUtf8("完成")} << QStringList{"1 111 5", record} << ""
        << "task" << 2;
    // A line of the passage of neither text nor answer adds nothing to it; the others are read.
    QTest::newRow("a primary reading line of neither text nor answer among lines that read")
        << QJsonArray{QJsonObject{{"type", "primary_reading"}, {"text", "I like apples."}},
                      QJsonObject{{"type", "primary_reading"}},
                      QJsonObject{{"type", "primary_reading"}, {"text", "I like pears."}}}
        << QJsonObject() << false << QStringList{"next", "next", "next"} << QStringList{record} << "I like pears."
        << "" << 1;
    // The passage is the lines of the part: a reading page's own line of nothing leaves it the
    // reading after it.
    QTest::newRow("a primary reading line of nothing before a reading that reads")
        << QJsonArray{QJsonObject{{"type", "primary_reading"}},
                      QJsonObject{{"type", "reading_sr"}, {"text", "I like pears."}}}
        << QJsonObject{{"display_article", 1}} << false << QStringList{"next"} << QStringList{record} << "I like pears."
        << "" << 1;
    // The task is set by the part's introduction and written about the passage beside it.
    QTest::newRow("a writing task set by the part's introduction beside its passage")
        << QJsonArray{QJsonObject{{"type", "reading_sr"}, {"text", "My school has a big library."}},
                      QJsonObject{{"type", "middle_school_new_writing"}}}
        << QJsonObject{{"display_article", 1}, {"systems", QJsonArray{sound("task.mp3")}}} << false
        << QStringList{QString::fromUtf8("查看原文"), QString::fromUtf8("收起原文"), QString::fromUtf8("完成")}
        << QStringList{record} << "big library"
        << "task" << 1;

    // A grid whose second card has no picture: its word still comes to the panel, said, and
    // (where the grid scores) is scored.
    const auto grid = [](const QString &type, const QJsonArray &steps) {
        QJsonArray words;
        for (const char *word : {"pencil", "book"}) {
            QJsonObject card{{"type", type},
                             {"text", word},
                             {"content_id", 801 + words.size()},
                             {"scores", 10},
                             {"clickEvents", QJsonObject{{"click_1", sound(QString("%1.mp3").arg(word))}}},
                             {"childEvents", steps}};
            if (words.isEmpty())
                card.insert("picture", QString("%1.png").arg(word));
            words << card;
        }
        return QJsonObject{{"dataList", words}};
    };
    const QJsonArray say{QJsonObject{{"type", "sr"}}};
    QTest::newRow("a look-and-repeat grid with a card without its picture")
        << QJsonArray() << grid("vocabulary_look_and_repeat", say) << false << QStringList()
        << QStringList{"1 801 10", "1 802 10", record} << "book"
        << "book" << 1;
    // Led by the pupil's own recordings, word after word.
    QTest::newRow("a look-and-listen grid with a card without its picture")
        << QJsonArray()
        << grid("vocabulary_look_listen", QJsonArray{QJsonObject{{"type", "record"}}, QJsonObject{{"type", "replay"}}})
        << false << QStringList{"ownRecording", "ownRecording", "ownRecording"} << QStringList{record} << "book"
        << "book" << 1;
    // None of its cards shows a picture: after the introduction the panel shows the first word,
    // and each word the grid turns to on her recordings.
    QJsonObject noPictures = grid("vocabulary_look_listen", say);
    QJsonArray blankCards = noPictures.value("dataList").toArray();
    QJsonObject pencil = blankCards.at(0).toObject();
    pencil.remove("picture");
    blankCards.replace(0, pencil);
    noPictures.insert("dataList", blankCards);
    noPictures.insert("systems", QJsonArray{sound("intro.mp3")});
    QTest::newRow("a look-and-listen grid of cards without their pictures, after the introduction")
        << QJsonArray() << noPictures << false << QStringList{"ownRecording", "ownRecording", "ownRecording"}
        << QStringList{record} << "book"
        << "book" << 1;
    // The pupil clicks the blank card, says its word and leaves, as this grid is left.
    QTest::newRow("a word repetition grid with a card without its picture")
        << QJsonArray() << grid("word_repetition_sr", say) << false
        << QStringList{"nothing:VocabularyLookAndRepeatItem", "leave"} << QStringList{"1 802 10", record} << "book"
        << "book" << 1;
    // The grid's own event in the part's events, with nothing of its own to show: its cards are the
    // words of the part's dataList, each said and written under its own id.
    const auto gridOfEvent = [&](const QString &type, const QJsonArray &steps) {
        QJsonObject part = grid(type, steps);
        QJsonArray words = part.value("dataList").toArray();
        QJsonObject book = words.at(1).toObject();
        book.insert("picture", "book.png");
        words.replace(1, book);
        part.insert("dataList", words);
        return part;
    };
    const QJsonArray bareGrid = [](const char *type) {
        return QJsonArray{QJsonObject{{"type", type}, {"content_id", 800}, {"scores", 10}}};
    }("vocabulary_look_and_repeat");
    QTest::newRow("a look-and-repeat grid event of nothing of its own over the part's words")
        << bareGrid << gridOfEvent("vocabulary_look_and_repeat", say) << false << QStringList()
        << QStringList{"1 801 10", "1 802 10", record} << "book"
        << "book@VocabularyLookAndRepeat" << 1;
    QTest::newRow("a look-and-listen grid event of nothing of its own over the part's words")
        << QJsonArray{QJsonObject{{"type", "vocabulary_look_listen"}, {"content_id", 800}, {"scores", 10}}}
        << gridOfEvent("vocabulary_look_listen",
                       QJsonArray{QJsonObject{{"type", "record"}}, QJsonObject{{"type", "replay"}}})
        << false << QStringList{"ownRecording", "ownRecording", "ownRecording"} << QStringList{record} << "book"
        << "book" << 1;
    // Her recording takes the place of a word's first step: a "sr" there asks nothing of her, and
    // the word needs no text for it.
    QJsonObject unsaid = grid("vocabulary_look_listen", say);
    QJsonArray unsaidWords = unsaid.value("dataList").toArray();
    for (int i = 0; i < unsaidWords.size(); ++i) {
        QJsonObject word = unsaidWords.at(i).toObject();
        word.remove("text");
        unsaidWords.replace(i, word);
    }
    unsaid.insert("dataList", unsaidWords);
    QTest::newRow("a look-and-listen grid of words without their text, each said only in her recording")
        << QJsonArray() << unsaid << false << QStringList{"ownRecording", "ownRecording", "ownRecording"}
        << QStringList{record} << ""
        << "book" << 1;
    QTest::newRow("a word repetition grid event of nothing of its own over the part's words")
        << QJsonArray{QJsonObject{{"type", "word_repetition_sr"}, {"content_id", 800}, {"scores", 10}}}
        << gridOfEvent("word_repetition_sr", say) << false << QStringList{"shows:pencil", "shows:book", "leave"}
        << QStringList{"1 801 10", "1 802 10", record} << "book"
        << "book" << 1;

    // A sentence said on the page before it: that page is still up after an event passed over
    // on it, or left to the passage button, and takes the sentence.
    const QJsonObject listen = with(QJsonObject{{"type", "text"}, {"text", "Listen to Tom."}}, sound("tom.mp3"));
    const QJsonObject repeated =
        with(QJsonObject{{"type", "speech_repetition_sr"}, {"text", "Hello, Tom."}}, sound("hello.mp3"));
    QTest::newRow("a sentence said on a listening page kept past an event it passed over")
        << QJsonArray{listen, QJsonObject{{"type", "text"}}, repeated} << QJsonObject() << false << QStringList()
        << QStringList{record} << ""
        << "hello" << 1;
    // Each group of a summary gets pages of its own, given its own list: a page kept from the group
    // before would ask that group's sentence again.
    const auto recapReading = [](int id, const QString &sentence) {
        return QJsonObject{{"type", "recap_passage_reading_sr"}, {"content_id", id}, {"scores", 5},
                           {"text", sentence}, {"answer", sentence}, {"picture", "recap.png"}};
    };
    QTest::newRow("a summary of two groups of a recap reading each")
        << QJsonArray()
        << QJsonObject{{"part_type", "summary"},
                       {"eventLists", QJsonArray{QJsonObject{{"events", QJsonArray{recapReading(1661, "I am Tom.")}}},
                                                 QJsonObject{{"events", QJsonArray{recapReading(1662, "I like cats.")}}}}}}
        << false << QStringList() << QStringList{"1 1661 5", "1 1662 5"} << "I like cats." << "" << 2;
    // A page kept for an event it passes over stays up for the next one it is kept for.
    const QJsonObject listenAgain =
        with(QJsonObject{{"type", "text"}, {"text", "Listen to Ann."}}, sound("ann.mp3"));
    for (const char *type : {"speech_repetition_sr", "review_look_and_click"})
        QTest::newRow(qPrintable(QString("a %1 on a listening page kept past an empty one it passed over").arg(type)))
            << QJsonArray{listen, QJsonObject{{"type", type}}, with(repeated, QJsonObject{{"type", type}}),
                          listenAgain}
            << QJsonObject() << false << QStringList() << QStringList{record} << ""
            << "hello@ZoListeningWidget" << 1;
    // With no page up, the page built for an event passed over is the page before it: built when
    // such a type comes, it takes it and is put up. First in the part, or after a page of another
    // class that went when the passed-over event's page was built.
    const QJsonObject emptyListening{{"type", "passage_listening"}};
    const QJsonObject said = with(repeated, sound("ann.mp3"));
    for (const char *type : {"speech_repetition_sr", "review_look_and_click"}) {
        const QJsonObject kept = with(said, QJsonObject{{"type", type}});
        QTest::newRow(qPrintable(QString("a %1 after a first listening event of nothing of its own").arg(type)))
            << QJsonArray{emptyListening, kept} << QJsonObject() << false << QStringList() << QStringList{record} << ""
            << "ann@ZoListeningWidget" << 1;
        QTest::newRow(qPrintable(QString("a %1 after a sentence and a listening event of nothing of its own").arg(type)))
            << QJsonArray{helloSentence, emptyListening, kept} << QJsonObject() << false << QStringList()
            << QStringList{"1 501 5", record} << ""
            << "ann@ZoListeningWidget" << 2;
    }
    QTest::newRow("a sentence said on a listening page kept past a reading line left to the passage button")
        << QJsonArray{listen, QJsonObject{{"type", "reading_sr"}, {"text", "Tom is in the park."}}, repeated}
        << QJsonObject{{"display_article", 1}} << false << QStringList() << QStringList{record} << ""
        << "hello" << 1;
    // The question page kept for the next event leaves the part's introduction to the page after.
    QTest::newRow("a writing task set by the part's introduction after a question page kept for the next event")
        << QJsonArray{comprehension(110, "In the park.", "At home."),
                      with(comprehension(120, "Tom.", "Ann."), QJsonObject{{"type", "review_look_and_click"}}),
                      QJsonObject{{"type", "middle_school_new_writing"}}}
        << QJsonObject{{"systems", QJsonArray{sound("task.mp3")}}} << false
        << QStringList{"In the park.", "Tom.", QString::fromUtf8("完成")} << QStringList{"1 111 5", "1 121 5", record}
        << ""
        << "task" << 2;
    const QJsonObject seniorLine{{"type", "fill_in"},
                                 {"text", "I _ apples."},
                                 {"cloze_answer", "like"},
                                 {"items", QJsonArray{with(option("like", 1291), QJsonObject{{"answer", "like"}}),
                                                      with(option("likes", 1292), QJsonObject{{"answer", "likes"}})}},
                                 {"content_id", 1291},
                                 {"scores", 6}};
    // A question kept on it is judged as the page judges its own: by the words of its blank and the
    // answers of its options. A wrong pick is tried again, and the right one written.
    QTest::newRow("a look-and-click question kept on a senior fill-in page, judged by its options' answers")
        << QJsonArray{seniorLine, with(QJsonObject{{"type", "review_look_and_click"},
                                                   {"cloze_answer", "In the park."},
                                                   {"items", QJsonArray{with(option("In the park.", 1293, true),
                                                                             QJsonObject{{"answer", "In the park."}}),
                                                                        with(option("At home.", 1294),
                                                                             QJsonObject{{"answer", "At home."}})}},
                                                   {"content_id", 1293},
                                                   {"scores", 5}},
                                       sound("where.mp3"))}
        << QJsonObject() << false << QStringList{"like", "At home.", "In the park."}
        << QStringList{"1 1291 6", "1 1293 5", record} << ""
        << "where" << 1;
    // A line said in the scene, of no options, asks her to say nothing where no step to say comes:
    // none is given, or the part's introduction plays first where the line has no sound of its own,
    // and the page goes on after it. The answer to it is asked next.
    const QJsonObject sceneLine{{"type", "middle_new_interaction"}, {"name", "A"},        {"picture", "gate.png"},
                                {"text", "Hello! I'm Li Hua."},     {"content_id", 1295}, {"scores", 5}};
    const QJsonObject sceneAnswer =
        with(QJsonObject{{"type", "middle_new_interaction"},
                         {"name", "B"},
                         {"picture", "gate.png"},
                         {"items", QJsonArray{option("Nice to meet you.", 1297, true), option("See you.", 1298)}},
                         {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}},
                         {"content_id", 1296},
                         {"scores", 5}},
             sound("nice.mp3"));
    QTest::newRow("a spoken interaction line of no options and no step")
        << QJsonArray{with(sceneLine, sound("hello.mp3")), sceneAnswer} << QJsonObject() << false << QStringList()
        << QStringList{"1 1297 5", record} << ""
        << "hello" << 1;
    QTest::newRow("a spoken interaction line of no options, its step to say gone past after the introduction")
        << QJsonArray{with(sceneLine, QJsonObject{{"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}}), sceneAnswer}
        << QJsonObject{{"systems", QJsonArray{sound("intro.mp3")}}} << false << QStringList()
        << QStringList{"1 1297 5", record} << ""
        << "intro" << 1;
    // The new cloze takes the whole part, and an event of another page after it that would be
    // passed over anyway loses the pupil nothing.
    const QJsonObject unaskedAfter{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray()}};
    QTest::newRow("a new cloze followed by an event of another page that asks nothing")
        << QJsonArray{title, sentence, unaskedAfter} << QJsonObject() << false << QStringList{"blank:0", "get"}
        << QStringList{"1 41 5", record} << "My Day"
        << "" << 1;
    // The animal to feed without its picture, its word said by the event's sound beside the others
    // and the food: she names it, and it is written.
    QTest::newRow("a feeding game whose animal to feed is not shown, said by its sound")
        << QJsonArray{feedingGame(false)} << QJsonObject() << false << QStringList() << QStringList{"1 1672 5", record}
        << ""
        << "feed" << 1;
    // A quiz's cloze without the words of its blanks is handed in as it loads, asking nothing: the
    // question after it is asked on a page of its own.
    const QJsonObject keylessCloze{{"type", "read_and_click_cloze"},
                                   {"content", "I _ apples."},
                                   {"items", QJsonArray{option("like", 1295), option("likes", 1296)}},
                                   {"scores", 5}};
    QTest::newRow("a quiz's cloze without the words of its blanks before a question")
        << QJsonArray{keylessCloze, comprehension(1297, "In the park.", "At home.")}
        << QJsonObject{{"part_script_type", "Quiz"}} << false << QStringList{"In the park."}
        << QStringList{"1 1298 5", record} << ""
        << "" << 2;
    // Elsewhere, one without options either shows its passage, no blank of it to fill: 提交 hands it
    // in as it is, and writes nothing.
    QTest::newRow("a cloze without options or the words of its blanks before a question")
        << QJsonArray{QJsonObject{{"type", "read_and_click_cloze"}, {"content", "Tom _ apples."}, {"scores", 5}},
                      comprehension(1301, "In the park.", "At home.")}
        << QJsonObject() << false << QStringList{"提交", "In the park."} << QStringList{"1 1302 5", record} << "Tom"
        << "" << 2;
    // A picture quiz without its cards whose steps only record and replay: after its sound the
    // pupil records, hears herself, and the page goes on.
    const QJsonArray recordAndReplay{QJsonObject{{"type", "record"}}, QJsonObject{{"type", "replay"}}};
    const QJsonObject cardless{
        {"type", "primary_vocabulary_quiz_sentence"}, {"childEvents", recordAndReplay}, {"scores", 5}};
    QTest::newRow("a picture quiz without its cards whose steps record")
        << QJsonArray{with(cardless, sound("apple.mp3"))} << QJsonObject() << false << QStringList()
        << QStringList{record} << ""
        << "apple" << 1;
}

void TstPageNeeds::validShapesPlayToTheirEnd()
{
    QFETCH(QJsonArray, events);
    QFETCH(QJsonObject, part);
    QFETCH(bool, test);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, rows);
    QFETCH(QString, shown);
    QFETCH(QString, heard);
    QFETCH(int, pages);
    ToastRecorder toasts;
    ShownPages shownPages;
    QStringList seen;
    MasteryTestMainWidget *testPage = nullptr;
    if (test) {
        testPage = openTestPart(events);
    } else {
        openPart(events, part);
        QVERIFY2(QTest::qWaitFor([this] { return course()->currentWidget() != nullptr; }, 5000),
                 "the part was not shown");
    }
    const Play play = playOpenPart(picks, testPage, shown);
    if (!shown.isEmpty())
        QVERIFY2(play.sawText, qPrintable("the page never showed " + shown));
    QVERIFY(!toasts.texts().contains(kNotShown));
    // A summary part ends with its last group, without the finish page.
    const bool summary = part.value("part_type").toString() == QLatin1String("summary");
    QVERIFY2(play.ended || (summary && play.leftPart),
             qPrintable(QStringLiteral("the part stands on %1 with %2 picks left; asked: %3")
                            .arg(QString::fromLatin1(test ? "the test"
                                                     : course()->currentWidget()
                                                         ? course()->currentWidget()->metaObject()->className()
                                                         : "no page"))
                            .arg(play.picksLeft)
                            .arg(play.requests.join(", "))));
    QCOMPARE(play.picksLeft, 0);
    QCOMPARE(play.rows, rows);
    QVERIFY(!play.emptySentence);
    for (const QString &r : play.requests)
        QVERIFY2(!r.contains("unheard"), qPrintable("asked for what is passed over: " + r));
    if (heard.contains(QLatin1Char('@')))
        QVERIFY2(play.heardOn.filter(heard.section(QLatin1Char('@'), 0, 0)) == QStringList{heard},
                 qPrintable(heard + " was not heard once so; heard: " + play.heardOn.join(", ")));
    else if (!heard.isEmpty())
        QVERIFY2(!play.requests.filter(heard).isEmpty(), qPrintable(heard + " was not heard"));
    // A page that passes over its event is not put up, blank, on the way.
    QCOMPARE(shownPages.count(), pages);
    if (testPage)
        testPage->leaveTest();
}

namespace {

// The faults a refused shape shows when it is played all the same.
const QString kStands = QStringLiteral("the part stands with nothing the pupil can answer");
const QString kEmptySentence = QStringLiteral("the pupil is asked to say a sentence never given");
const QString kWrongRow = QStringLiteral("the pupil's right answer is written as wrong");
const QString kRecordOnly = QStringLiteral("the part ends with nothing asked and a record that says it was studied");
const QString kIntroductionOnly =
    QStringLiteral("the part ends with its introduction heard, nothing asked, and a record that says it was studied");
const QString kBlank = QStringLiteral("the page shows nothing of the lesson and waits");
const QString kRightForNothing = QStringLiteral("a right answer is written for an event that asked nothing");
const QString kRecordsNothing = QStringLiteral("the pupil is recorded with nothing of the event shown or played");
const QString kNeverAsked = QStringLiteral("the pupil answers a question never shown, said or played");
const QString kPickedNothing = QStringLiteral("a right answer is written for a pick that showed nothing");
const QString kLeftEarly = QStringLiteral("the part is left before an event of it is shown");
const QString kSkipped = QStringLiteral("the part ends with an event of it never shown or heard");
const QString kRightBeforeAnswer =
    QStringLiteral("a right answer is written before the pupil gave it: her wrong picks are taken as right");
const QString kNoPageUp = QStringLiteral("the course page waits with no page up, and the pupil is to go on by herself");

// The failure a refusal must name for each fault above: what the pupil meets is what the check
// says she would meet. One fault, one failure; a fault that could honestly be told as two is two
// faults. A fault named above must be added here too.
bool failureOfFault(const QString &fault, Refusal::Failure *failure)
{
    using F = Refusal::Failure;
    static const QHash<QString, F> failures{
        {kStands, F::Stands},
        {kEmptySentence, F::Unasked},
        {kWrongRow, F::JudgedWrong},
        {kRecordOnly, F::NothingAsked},
        {kIntroductionOnly, F::NothingAsked},
        {kBlank, F::Blank},
        {kRightForNothing, F::RightForNothing},
        // Recorded with nothing given: a blank page that has her record.
        {kRecordsNothing, F::Blank},
        {kNeverAsked, F::Unasked},
        {kPickedNothing, F::RightForNothing},
        {kLeftEarly, F::NeverShown},
        {kSkipped, F::NeverShown},
        {kNoPageUp, F::NoPageUp},
        // Her wrong pick taken as right: the page has nothing to judge a pick by.
        {kRightBeforeAnswer, F::RightForNothing},
    };
    const auto it = failures.constFind(fault);
    if (it == failures.cend())
        return false;
    *failure = it.value();
    return true;
}

QJsonObject sr()
{
    return QJsonObject{{"type", "sr"}};
}

// The event with the keys of `patch` set, or removed where the patch holds null.
QJsonObject patched(QJsonObject event, const QJsonObject &patch)
{
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().isNull())
            event.remove(it.key());
        else
            event.insert(it.key(), it.value());
    }
    return event;
}

QJsonArray words(const QStringList &texts, int firstId, int rightIndex = -1)
{
    QJsonArray out;
    for (int i = 0; i < texts.size(); ++i)
        out << option(texts.at(i), firstId + i, i == rightIndex);
    return out;
}

} // namespace

void TstPageNeeds::refusedShapesShowTheirFault_data()
{
    QTest::addColumn<QJsonObject>("event"); // as the lesson gives it
    QTest::addColumn<QJsonObject>("patch"); // what the broken shape lacks
    QTest::addColumn<QJsonObject>("part");
    QTest::addColumn<bool>("test");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // of the log line, when the check refuses it
    // What puts the question to the pupil: a text on screen, or the name of a sound heard.
    QTest::addColumn<QString>("asked");

    const QJsonObject none{{"answer", QJsonValue::Null}};
    const QJsonObject course;
    const auto row = [&](const char *name, const QJsonObject &event, const QJsonObject &patch, const QStringList &picks,
                         const QString &fault, const QString &reason, const QJsonObject &part = QJsonObject(),
                         bool test = false, const QString &asked = QString()) {
        QTest::newRow(name) << event << patch << part << test << picks << fault << reason << asked;
    };
    const QString picture = QStringLiteral("apple.png");

    // Sentences said and scored: without the sentence the pupil is asked to say what nobody gave.
    row("spoken fill-in without its answer",
        QJsonObject{{"type", "read_and_speak_fill_in_sr"},
                    {"text", "I _ apples."},
                    {"answer", "I like apples."},
                    {"items", words({"like"}, 1001)},
                    {"content_id", 1001},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(read_and_speak_fill_in_sr\\) has no answer");
    row("spoken cloze without its answer",
        QJsonObject{{"type", "read_and_speak_cloze_sr"},
                    {"text", "I _ apples."},
                    {"answer", "I like apples."},
                    {"items", words({"like"}, 1011)},
                    {"content_id", 1011},
                    {"scores", 5}},
        none, {"提交"}, kWrongRow, "\\(read_and_speak_cloze_sr\\) has no answer");
    row("spoken sentence formation without its answer",
        QJsonObject{{"type", "read_and_speak_sentence_formation_sr"},
                    {"text", "I like apples."},
                    {"answer", "I like apples."},
                    {"items", words({"I", "like", "apples."}, 1021)},
                    {"content_id", 1021},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(read_and_speak_sentence_formation_sr\\) has no answer");
    row("reading aloud without its sentence",
        QJsonObject{{"type", "reading_sr"},
                    {"text", "I like apples."},
                    {"childEvents", QJsonArray{sr()}},
                    {"content_id", 1031},
                    {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kEmptySentence, "\\(reading_sr\\) has no answer or text",
        QJsonObject{{"display_article", 0}});
    row("recap repetition without its sentence",
        QJsonObject{{"type", "recap_passage_repetition_sr"},
                    {"text", "I like apples."},
                    {"picture", picture},
                    {"childEvents", QJsonArray{sr()}},
                    {"content_id", 1041},
                    {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kEmptySentence, "\\(recap_passage_repetition_sr\\) has no text");
    row("recap reading without its answer",
        QJsonObject{{"type", "recap_passage_reading_sr"},
                    {"text", "I like apples."},
                    {"answer", "I like apples."},
                    {"content_id", 1051},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(recap_passage_reading_sr\\) has no answer");
    row("vocabulary reading without its word",
        QJsonObject{
            {"type", "vocabulary_reading_sr"}, {"text", "apple"}, {"picture", picture}, {"content_id", 1061}, {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kEmptySentence, "\\(vocabulary_reading_sr\\) has no answer or text");
    // Its page shows `text` and scores against `answer` or `text`: a word only in the rich text is
    // never shown, and she is asked to say it all the same, against nothing.
    row("vocabulary reading with its word only in rich text",
        QJsonObject{
            {"type", "vocabulary_reading_sr"}, {"text", "apple"}, {"picture", picture}, {"content_id", 1062}, {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}, {"html_text", "apple"}}, {}, kEmptySentence,
        "\\(vocabulary_reading_sr\\) has no answer or text");
    for (const char *type : {"sentence_by_sentence", "role_listen_and_repeat_sr"})
        row(qPrintable(QString("%1 without its sentence").arg(type)),
            QJsonObject{{"type", type},
                        {"text", "I like apples."},
                        {"picture", picture},
                        {"childEvents", QJsonArray{sr()}},
                        {"content_id", 1071},
                        {"scores", 5}},
            QJsonObject{{"text", QJsonValue::Null}}, {}, kEmptySentence, QString("\\(%1\\) has no text").arg(type));
    row("question to answer aloud without its answers",
        QJsonObject{{"type", "question_and_answer_sr"},
                    {"text", "What is it?"},
                    {"picture", picture},
                    {"answers", QJsonArray{QJsonObject{{"text", "It is an apple."}}}},
                    {"childEvents", QJsonArray{sr()}},
                    {"content_id", 1081},
                    {"scores", 5}},
        QJsonObject{{"answers", QJsonArray()}}, {}, kEmptySentence, "\\(question_and_answer_sr\\) has no answers");
    row("primary reading aloud without its answer",
        QJsonObject{{"type", "primary_sr_reading"},
                    {"text", "I like apples."},
                    {"answer", "I like apples."},
                    {"childEvents", QJsonArray{sr()}},
                    {"content_id", 1091},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(primary_sr_reading\\) has no answer");
    row("dialogue line without its answer",
        QJsonObject{{"type", "dialogue_reading_sr"},
                    {"name", "Tom"},
                    {"answer", "I like apples."},
                    {"childEvents", QJsonArray{sr()}},
                    {"content_id", 1101},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(dialogue_reading_sr\\) has no answer");
    row("sentences to read, one of them empty",
        QJsonObject{{"type", "sr_readings"},
                    {"items_other", QJsonArray{"I like apples.", "I like pears."}},
                    {"content_id", 1111},
                    {"scores", 5}},
        QJsonObject{{"items_other", QJsonArray{"I like apples.", ""}}}, {}, kEmptySentence,
        "\\(sr_readings\\) has no items_other");
    row("repetition without its answer",
        QJsonObject{{"type", "sr_repetition"},
                    {"text", "I like apples."},
                    {"answer", "I like apples."},
                    {"content_id", 1121},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(sr_repetition\\) has no answer");
    row("question read aloud without its answer",
        QJsonObject{{"type", "sr_reading"},
                    {"text", "I like apples."},
                    {"answer", "I like apples."},
                    {"content_id", 1131},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(sr_reading\\) has no answer", QJsonObject{{"part_type", "questions"}});
    row("passage turn without its answer",
        with(QJsonObject{{"type", "sr_reading"},
                         {"text", "I like apples."},
                         {"answer", "I like apples."},
                         {"content_id", 1141},
                         {"scores", 5}},
             sound("turn.mp3")),
        none, {}, kEmptySentence, "\\(sr_reading\\) has no answer", QJsonObject{{"part_type", "dialog"}});
    row("sentence to say in order without its answer",
        QJsonObject{{"type", "sr_ordering"},
                    {"text", "I like apples."},
                    {"answer", "I like apples."},
                    {"items", words({"I", "like", "apples."}, 1151)},
                    {"content_id", 1151},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(sr_ordering\\) has no answer");
    row("new vocabulary reading without its answer",
        QJsonObject{{"type", "middle_vocabulary_reading_sr"},
                    {"text", "apple"},
                    {"answer", "apple"},
                    {"picture", picture},
                    {"content_id", 1161},
                    {"scores", 5}},
        none, {}, kEmptySentence, "\\(middle_vocabulary_reading_sr\\) has no answer");
    row("unit test repetition without its answer",
        with(QJsonObject{{"type", "sr_repetition"}, {"answer", "I like apples."}, {"content_id", 1171}, {"scores", 5}},
             sound("repeat.mp3")),
        none, {}, kStands, "\\(sr_repetition\\) has no answer", course, true);

    // Options clicked: without them nothing can be chosen, without the answer nothing is right.
    const QJsonObject fillIn{
        {"type", "read_and_click_fill_in"},           {"text", "I _ apples."}, {"answer", "I like apples."},
        {"items", words({"like", "likes"}, 1201, 0)}, {"content_id", 1201},    {"scores", 5}};
    // Without chips the page clears its sentence, whatever else the event lacks.
    row("fill-in without its options", fillIn, QJsonObject{{"items", QJsonArray()}}, {"like"}, kBlank,
        "events\\[0\\]\\.items hold 0 that can be shown");
    row("fill-in without its options or its sentence", fillIn,
        QJsonObject{{"items", QJsonArray()}, {"text", QJsonValue::Null}}, {"like"}, kBlank,
        "events\\[0\\]\\.items hold 0 that can be shown");
    // A wrong first try is answered again.
    row("fill-in without its answer", fillIn, none, {"like", "like"}, kWrongRow,
        "\\(read_and_click_fill_in\\) has no answer");
    // Said by its sound, the sentence is heard, and the first pick judged as an empty sentence.
    row("fill-in without its sentence", with(fillIn, sound("apples.mp3")), QJsonObject{{"text", QJsonValue::Null}},
        {"like", "like"}, kWrongRow, "\\(read_and_click_fill_in\\) has no text: ");
    row("fill-in without its sentence or a sound", fillIn, QJsonObject{{"text", QJsonValue::Null}}, {"like"},
        kNeverAsked, "\\(read_and_click_fill_in\\) has no text or sound", {}, false, "apples");
    row("fill-in whose sentence holds no blank", fillIn, QJsonObject{{"text", "I x apples."}}, {"like", "like"},
        kWrongRow, "\\(read_and_click_fill_in\\) has no blank in its text");
    // Her picks: a wrong chip, then the right one. A sentence of no blank that is its answer as it
    // stands (neither of them given, among such) is judged at her first pick, and is right.
    const QJsonObject noAnswerKey{{"text", QJsonValue::Null}, {"answer", QJsonValue::Null}};
    row("fill-in said by its sound, of neither sentence nor answer", with(fillIn, sound("apples.mp3")), noAnswerKey,
        {"likes", "like"}, kRightBeforeAnswer, "\\(read_and_click_fill_in\\) has no answer to judge a pick by");
    row("fill-in whose sentence, of no blank, is its answer", fillIn, QJsonObject{{"text", "I like apples."}},
        {"likes", "like"}, kRightBeforeAnswer, "\\(read_and_click_fill_in\\) has no answer to judge a pick by");
    row("unit test fill-in said by its sound, of neither sentence nor answer", with(fillIn, sound("apples.mp3")),
        noAnswerKey, {"likes", "like"}, kRightBeforeAnswer,
        "\\(read_and_click_fill_in\\) has no answer to judge a pick by", course, true);
    const QJsonObject formation{
        {"type", "read_and_click_sentence_formation"},    {"text", "I like apples."}, {"answer", "I like apples."},
        {"items", words({"I", "like", "apples."}, 1211)}, {"content_id", 1211},       {"scores", 5}};
    row("sentence formation without its words", formation, QJsonObject{{"items", QJsonArray()}},
        {"I", "like", "apples."}, kWrongRow, "events\\[0\\]\\.items hold 0 that can be shown");
    row("sentence formation without its answer", formation, none, {"I", "like", "apples.", "I", "like", "apples."},
        kWrongRow, "\\(read_and_click_sentence_formation\\) has no answer");
    // A look-and-click question kept on it: its options are taken as the words of a sentence, complete
    // only where the right option is all there is.
    const QJsonObject lookAndClick = with(QJsonObject{{"type", "review_look_and_click"},
                                                      {"text", "Where is Tom?"},
                                                      {"answer", "In the park."},
                                                      {"items", QJsonArray{option("In the park.", 1271, true)}},
                                                      {"content_id", 1271},
                                                      {"scores", 5}},
                                          sound("where.mp3"));
    row("a look-and-click question of options kept on a sentence formation page",
        QJsonObject{{"events", QJsonArray{formation, lookAndClick}}},
        QJsonObject{{"events",
                     QJsonArray{formation,
                                with(lookAndClick, QJsonObject{{"items", QJsonArray{option("In the park.", 1271, true),
                                                                                    option("At home.", 1272)}}})}}},
        {"I", "like", "apples.", "In the park."}, kStands,
        "\\(review_look_and_click\\): its options are laid out as the words of a sentence");
    row("sentence shown in words without its words",
        QJsonObject{{"type", "read_and_speak_sentence_formation"},
                    {"text", "I like apples."},
                    {"items", words({"I", "like", "apples."}, 1221)}},
        QJsonObject{{"items", QJsonArray()}}, {}, kBlank, "events\\[0\\]\\.items hold 0 that can be shown");
    const QJsonObject cloze{{"type", "read_and_click_cloze"},
                            {"content", "I _ apples."},
                            {"cloze_answer", "like"},
                            {"items", words({"like", "likes"}, 1231)},
                            {"scores", 5}};
    row("cloze without its options", cloze, QJsonObject{{"items", QJsonArray()}}, {"like", "提交"}, kStands,
        "it has no options to fill its blanks with");
    row("cloze without its options or its passage", cloze,
        QJsonObject{{"items", QJsonArray()}, {"content", QJsonValue::Null}}, {"like", "提交"}, kStands,
        "it has no options to fill its blanks with");
    row("cloze without the words of its blanks", cloze, QJsonObject{{"cloze_answer", QJsonValue::Null}},
        {"like", "提交"}, kStands, "\\(read_and_click_cloze\\) has no cloze_answer");
    // In a quiz the page hands the passage in by itself once it is complete, which one of no blank
    // words is as it loads: it goes on before anything can be chosen (refused as nothing asked).
    row("cloze of a quiz without the words of its blanks", cloze, QJsonObject{{"cloze_answer", QJsonValue::Null}},
        {"like"}, kRecordOnly,
        "its pages ask nothing of any event it plays: events\\[0\\] \\(read_and_click_cloze\\): a quiz's "
        "passage without cloze_answer",
        QJsonObject{{"part_script_type", "Quiz"}});
    const QJsonObject quiz = with(QJsonObject{{"type", "vocabulary_quiz_sentence"},
                                              {"text", "It is red."},
                                              {"items", words({"an apple", "a pear"}, 1241, 0)},
                                              {"scores", 5}},
                                  sound("quiz.mp3"));
    row("sentence quiz without its options", quiz, QJsonObject{{"items", QJsonArray()}}, {"an apple"}, kStands,
        "events\\[0\\]\\.items hold 0 that can be shown");
    row("spoken sentence quiz without its options",
        QJsonObject{{"type", "vocabulary_quiz_sentence_sr"},
                    {"picture", picture},
                    {"items", words({"It is an apple.", "It is a pear."}, 1251, 0)},
                    {"scores", 5}},
        QJsonObject{{"items", QJsonArray()}}, {}, kStands, "events\\[0\\]\\.items hold 0 that can be shown");
    row("picture quiz without its pictures",
        with(QJsonObject{{"type", "vocabulary_quiz_picture"},
                         {"items", QJsonArray{QJsonObject{{"picture", picture}, {"id", 1261}, {"isCorrect", true}}}},
                         {"scores", 5}},
             sound("which.mp3")),
        QJsonObject{{"items", QJsonArray()}}, {"class:VocabularyQuizPictureItem:0"}, kStands,
        "events\\[0\\]\\.items hold 0 that can be shown");
    row("choice questions without their options",
        with(QJsonObject{{"type", "multiple_choice_questions"},
                         {"text", "Which is red?"},
                         {"items", words({"an apple", "a pear"}, 1271, 0)},
                         {"scores", 5}},
             sound("which.mp3")),
        QJsonObject{{"items", QJsonArray()}}, {"an apple"}, kStands, "events\\[0\\]\\.items hold 0 that can be shown");
    row("primary picture quiz without its cards",
        QJsonObject{{"type", "primary_vocabulary_quiz_sentence"},
                    {"items", words({"I have an apple.", "I have a pear."}, 1281, 0)},
                    {"scores", 5}},
        QJsonObject{{"items", QJsonArray()}}, {"I have an apple."}, kStands,
        "\\(primary_vocabulary_quiz_sentence\\): it has no card to pick");
    row("unit test question without its options",
        QJsonObject{{"type", "MTmultipleChoice"},
                    {"mt_text", QJsonObject{{"text", "Which is a fruit?"}}},
                    {"items", words({"An apple.", "A desk."}, 1291, 0)},
                    {"scores", 10}},
        QJsonObject{{"items", QJsonArray()}}, {"An apple."}, kStands, "events\\[0\\]\\.items hold 0 that can be shown",
        course, true);
    row("story to order without its sentences",
        QJsonObject{{"type", "middle_new_sort"},
                    {"items", QJsonArray{QJsonObject{{"text", "Tom got up."}}}},
                    {"content_id", 1301},
                    {"scores", 10}},
        QJsonObject{{"items", QJsonArray()}}, {"完成"}, kRightForNothing,
        "events\\[0\\]\\.items hold 0 that can be shown", QJsonObject{{"display_article", 0}});

    // Nothing of its own: a page that would stand on it, or a part whose every event is passed over.
    // Steps with nothing of the event shown or played before them: the pupil records, or says,
    // with nothing given.
    const QJsonObject shownThenRecorded = with(QJsonObject{{"picture", picture}}, sound("look.mp3"));
    const QJsonObject nothingOwn{{"picture", QJsonValue::Null},
                                 {"media_filename", QJsonValue::Null},
                                 {"timeRange", QJsonValue::Null},
                                 {"media_type", QJsonValue::Null}};
    const QJsonArray recordSteps{QJsonObject{{"type", "record"}}, QJsonObject{{"type", "replay"}}};
    for (const char *type :
         {"look_listen_record", "sentence_by_sentence", "role_listen_and_repeat_sr", "recap_passage_repetition_sr",
          "primary_sr_reading", "question_and_answer_sr", "dialogue_reading_sr"})
        row(qPrintable(QString("%1 with nothing of its own before its steps").arg(type)),
            with(QJsonObject{{"type", type}, {"childEvents", recordSteps}}, shownThenRecorded), nothingOwn, {},
            kRecordsNothing, QString("\\(%1\\) has no text, picture or media segment").arg(type));
    // The look-listen-record page shows nothing but its clip: a picture without one is never shown,
    // and a step "sr" has her say the step's own text.
    row("look_listen_record with a picture and no clip before its steps",
        with(QJsonObject{{"type", "look_listen_record"}, {"childEvents", recordSteps}}, shownThenRecorded),
        QJsonObject{{"media_filename", QJsonValue::Null}, {"timeRange", QJsonValue::Null}}, {}, kRecordsNothing,
        "\\(look_listen_record\\): it has no clip that plays");
    row("look_listen_record with a step sr of no text",
        with(QJsonObject{{"type", "look_listen_record"},
                         {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}, {"text", "I like my bag."}}}}},
             shownThenRecorded),
        QJsonObject{{"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}}, {}, kEmptySentence,
        "\\(look_listen_record\\): a step .+sr.+ has her say its own text, and it has none");
    // Of a sentence the listen-and-repeat pages show only what its media step brings (its picture
    // beside its sound, or a video): a text, and a picture without a sound, never show.
    // A sound step of no file: its type stays audio, as in lessons whose sound was left out.
    const QJsonObject soundless{{"media_filename", QJsonValue::Null}, {"timeRange", QJsonValue::Null}};
    for (const char *type : {"sentence_by_sentence", "role_listen_and_repeat_sr", "recap_passage_repetition_sr"}) {
        const QJsonObject sentence =
            with(QJsonObject{{"type", type}, {"text", "I like apples."}, {"childEvents", recordSteps}, {"scores", 5}},
                 shownThenRecorded);
        row(qPrintable(QString("%1 with its text and picture and no sound before its steps").arg(type)), sentence,
            soundless, {}, kRecordsNothing,
            QString("\\(%1\\) has no text, picture or media segment the page shows or plays").arg(type));
        row(qPrintable(QString("%1 with its text and picture and no sound before a step sr").arg(type)),
            with(sentence, QJsonObject{{"childEvents", QJsonArray{sr()}}}), soundless, {}, kNeverAsked,
            QString("\\(%1\\) has no sentence the page shows or plays").arg(type), {}, false, "look");
    }
    // The question to answer aloud shows its text, its picture and its sound, never its rich text.
    row("question to answer aloud with its question only in rich text",
        with(QJsonObject{{"type", "question_and_answer_sr"},
                         {"html_text", "What is it?"},
                         {"answers", QJsonArray{QJsonObject{{"text", "It is an apple."}}}},
                         {"childEvents", recordSteps}},
             sound("what.mp3")),
        soundless, {}, kRecordsNothing,
        "\\(question_and_answer_sr\\) has no text, picture or media segment the page shows or plays");
    // A dialogue shows its lines' answers in their bubbles, and of a line nothing else but its sound.
    row("dialogue line of no answer with its text and no sound before its steps",
        with(QJsonObject{{"type", "dialogue_reading_sr"},
                         {"text", "I like apples."},
                         {"name", "Tom"},
                         {"childEvents", recordSteps},
                         {"scores", 5}},
             shownThenRecorded),
        soundless, {}, kRecordsNothing,
        "\\(dialogue_reading_sr\\) has no text, picture or media segment the page shows or plays");
    // The reading page's caption is there only with a text: an answer it scores is never shown then.
    row("primary reading aloud with its answer and picture and no text or sound",
        with(QJsonObject{{"type", "primary_sr_reading"},
                         {"answer", "I like apples."},
                         {"childEvents", QJsonArray{sr()}},
                         {"scores", 5}},
             shownThenRecorded),
        soundless, {}, kNeverAsked, "\\(primary_sr_reading\\) has no sentence the page shows or plays", {}, false,
        "look");
    row("a part of one game of two things",
        with(QJsonObject{{"type", "primary_task_school_bag"}, {"scores", 5}, {"items", bag(1311, 3).value("items")}},
             sound("bag.mp3")),
        QJsonObject{{"items", bag(1311, 2).value("items")}}, {"tile:0", "tile:1", "tile:2", "返回列表"}, kRecordOnly,
        "its pages ask nothing of any event it plays");

    // Options without the question they answer: the pupil picks, or says, an answer to nothing
    // asked. What asks differs from page to page: the quizzes only say their question (a text or
    // a picture of the event is never shown), the choice questions show its text or say it, a
    // test question shows its wording or plays a sound of its own or of its wording.
    const QJsonObject noSound{
        {"media_filename", QJsonValue::Null}, {"timeRange", QJsonValue::Null}, {"media_type", QJsonValue::Null}};
    const QJsonObject noTextNorSound = with(noSound, QJsonObject{{"text", QJsonValue::Null}});
    row("sentence quiz with nothing that asks", quiz, noTextNorSound, {"an apple"}, kNeverAsked,
        "\\(vocabulary_quiz_sentence\\) has no sound", {}, false, "quiz");
    row("sentence quiz with its sentence but no sound", quiz, noSound, {"an apple"}, kNeverAsked,
        "\\(vocabulary_quiz_sentence\\) has no sound", {}, false, "quiz");
    const QJsonObject pictureQuiz =
        with(QJsonObject{{"type", "vocabulary_quiz_picture"},
                         {"text", "apple"},
                         {"items", QJsonArray{QJsonObject{{"picture", picture}, {"id", 1321}, {"isCorrect", true}}}},
                         {"scores", 5}},
             sound("apple.mp3"));
    row("picture quiz with nothing that asks", pictureQuiz, noTextNorSound, {"class:VocabularyQuizPictureItem:0"},
        kNeverAsked, "\\(vocabulary_quiz_picture\\) has no sound", {}, false, "apple");
    row("picture quiz with its word but no sound", pictureQuiz, noSound, {"class:VocabularyQuizPictureItem:0"},
        kNeverAsked, "\\(vocabulary_quiz_picture\\) has no sound", {}, false, "apple");
    // The animal to feed is named, not picked: of things that hold nothing she is asked to say an
    // empty sentence; an animal to feed that shows no picture, its word said by no sound, she is
    // asked to name unseen (each refused as asked for what was never shown or said).
    row("feeding game of things that hold nothing", feedingGame(), QJsonObject{{"items", QJsonArray{1, 2, 3}}}, {},
        kEmptySentence, "no animal is flagged to feed, or the one flagged holds no word");
    // The animals in sight do not make up for the word: she is asked to say the flagged one's.
    const QJsonArray animals = feedingGame().value("items").toArray();
    QJsonArray noneFlagged;
    QJsonArray fedWithoutWord;
    for (const QJsonValue &a : animals) {
        noneFlagged << with(a.toObject(), QJsonObject{{"isCorrect", false}});
        QJsonObject animal = a.toObject();
        if (animal.value("isCorrect").toBool())
            animal.remove("text");
        fedWithoutWord << animal;
    }
    row("feeding game of animals in sight, none flagged to feed", feedingGame(), QJsonObject{{"items", noneFlagged}},
        {}, kEmptySentence, "no animal is flagged to feed, or the one flagged holds no word");
    row("feeding game whose animal to feed is in sight without its word", feedingGame(),
        QJsonObject{{"items", fedWithoutWord}}, {}, kEmptySentence,
        "no animal is flagged to feed, or the one flagged holds no word");
    row("feeding game whose animal to feed is not shown, with no sound", feedingGame(),
        with(noSound, QJsonObject{{"items", feedingGame(false).value("items")}}), {}, kNeverAsked,
        "the animal to feed shows no picture, and no sound of the event says it", {}, false, "feed");
    const QJsonObject choice = with(QJsonObject{{"type", "multiple_choice_questions"},
                                                {"text", "Which is red?"},
                                                {"items", words({"an apple", "a pear"}, 1331, 0)},
                                                {"scores", 5}},
                                    sound("which.mp3"));
    row("choice question with nothing that asks", choice, noTextNorSound, {"an apple"}, kNeverAsked,
        "\\(multiple_choice_questions\\) has no text or sound", {}, false, "which");
    row("choice question with only a picture", choice, with(noTextNorSound, QJsonObject{{"picture", picture}}),
        {"an apple"}, kNeverAsked, "\\(multiple_choice_questions\\) has no text or sound", {}, false, "which");
    row("unit test question without its wording or a sound",
        QJsonObject{{"type", "MTmultipleChoice"},
                    {"mt_text", QJsonObject{{"text", "Which is a fruit?"}}},
                    {"items", words({"An apple.", "A desk."}, 1341, 0)},
                    {"scores", 10}},
        QJsonObject{{"mt_text", QJsonValue::Null}}, {"An apple."}, kNeverAsked,
        "\\(MTmultipleChoice\\) has no mt_text or sound", course, true, "Which is a fruit?");
    row("unit test spoken question without its wording or a sound",
        QJsonObject{{"type", "SRmultipleChoice"},
                    {"mt_text", QJsonObject{{"text", "Which is a fruit?"}}},
                    {"items", QJsonArray{with(option("A An apple.", 1351, true), QJsonObject{{"answer", "An apple."}}),
                                         with(option("B A desk.", 1352), QJsonObject{{"answer", "A desk."}})}},
                    {"scores", 10}},
        QJsonObject{{"mt_text", QJsonValue::Null}}, {}, kNeverAsked, "\\(SRmultipleChoice\\) has no mt_text or sound",
        course, true, "Which is a fruit?");
    row("cloze without its passage", cloze, QJsonObject{{"content", QJsonValue::Null}}, {"like", "提交"}, kNeverAsked,
        "\\(read_and_click_cloze\\) has no content", {}, false, "apples.");

    // Sentences read aloud that are never shown: the pupil is to say what the page keeps to itself.
    row("spoken fill-in without its sentence",
        QJsonObject{{"type", "read_and_speak_fill_in_sr"},
                    {"text", "I _ apples."},
                    {"answer", "I like apples."},
                    {"items", words({"like"}, 1361)},
                    {"content_id", 1361},
                    {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kNeverAsked, "\\(read_and_speak_fill_in_sr\\) has no text", {},
        false, "apples");
    row("spoken cloze without its sentences",
        QJsonObject{{"type", "read_and_speak_cloze_sr"},
                    {"text", "I _ apples."},
                    {"answer", "I like apples."},
                    {"items", words({"like"}, 1371)},
                    {"content_id", 1371},
                    {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {"提交"}, kNeverAsked,
        "\\(read_and_speak_cloze_sr\\): it has no sentences with blanks to read", {}, false, "apples");
    row("recap reading without its sentence",
        QJsonObject{{"type", "recap_passage_reading_sr"},
                    {"text", "I like apples."},
                    {"answer", "I like apples."},
                    {"content_id", 1381},
                    {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kNeverAsked, "\\(recap_passage_reading_sr\\) has no text", {},
        false, "apples");
    // Shown in html_text alone, the sentence is scored against nothing.
    row("reading aloud with its sentence only in rich text",
        QJsonObject{{"type", "reading_sr"},
                    {"text", "I like apples."},
                    {"html_text", "I like <b>apples</b>."},
                    {"childEvents", QJsonArray{sr()}},
                    {"content_id", 1391},
                    {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kEmptySentence, "\\(reading_sr\\) has no answer or text",
        QJsonObject{{"display_article", 0}});
    // A line to read with no step to say it waits for 完成 under the line; with no words, under nothing.
    row("reading of a line without any words",
        QJsonObject{{"type", "reading_sr"}, {"text", "I like apples."}, {"content_id", 1392}, {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kBlank,
        "events\\[0\\] \\(reading_sr\\): a line with no sound of its own and no step, in a passage of no words",
        QJsonObject{{"display_article", 0}});
    // With nothing to run the line goes on to the line after it, which asks for a sentence it
    // never gave.
    const QJsonObject pearsLine{{"type", "reading_sr"},
                                {"text", "I like pears."},
                                {"content_id", 1395},
                                {"scores", 5},
                                {"childEvents", QJsonArray{sr()}}};
    row("reading of a line of nothing before a line to say without words",
        QJsonObject{{"events", QJsonArray{pearsLine, patched(pearsLine, QJsonObject{{"content_id", 1396}})}}},
        QJsonObject{{"events", QJsonArray{QJsonObject{{"type", "reading_sr"}},
                                          QJsonObject{{"type", "reading_sr"}, {"childEvents", QJsonArray{sr()}}}}}},
        {}, kEmptySentence, "events\\[1\\] \\(reading_sr\\) has no answer or text", QJsonObject{{"display_article", 0}});
    const QJsonObject conjunction{{"type", "sr_conjunction_clause"},
                                  {"text", "We stayed inside because it was raining"},
                                  {"answer", "We stayed inside because it was raining."},
                                  {"items", words({"We stayed inside", "because it was raining"}, 1401)},
                                  {"items_other", QJsonArray{"because it was raining", "although it was sunny"}},
                                  {"content_id", 1401},
                                  {"scores", 8}};
    row("conjunction clause without its clauses", conjunction, QJsonObject{{"items_other", QJsonArray()}}, {},
        kNeverAsked, "\\(sr_conjunction_clause\\) has no items_other", {}, false, "because it was");
    // The clauses do not say which one joins: a blank one may be it.
    row("conjunction clause whose joining clause is blank", conjunction,
        QJsonObject{{"items_other", QJsonArray{"", "although it was sunny"}}}, {}, kNeverAsked,
        "\\(sr_conjunction_clause\\) has no items_other", {}, false, "because it was");

    // Words sorted or matched that are neither written nor said: a blank card is dragged, judged and
    // written (a right answer written for nothing asked), also where the word holds nothing else.
    const QJsonObject people{{"CategoryFirsts", QJsonArray{QJsonObject{{"text", "People"}, {"id", "51"}},
                                                           QJsonObject{{"text", "Places"}, {"id", "52"}}}}};
    row("word to sort neither written nor said",
        QJsonObject{{"type", "middle_common_classification_new_1"},
                    {"text", "classmate"},
                    {"category_first_id", "51"},
                    {"content_id", 1411},
                    {"scores", 5}},
        QJsonObject{{"text", QJsonValue::Null}}, {"drag:widgetLeft"}, kRightForNothing,
        "\\(middle_common_classification_new_1\\) has no text or sound", people);
    row("word of a table without its text",
        QJsonObject{{"type", "middle_common_classification_new_2"},
                    {"text", "blackboard"},
                    {"category_first_id", "71"},
                    {"category_second_id", "61"},
                    {"content_id", 1421},
                    {"scores", 2}},
        QJsonObject{{"text", QJsonValue::Null}}, {"blank:0", "blackboard"}, kStands,
        "\\(middle_common_classification_new_2\\) has no text",
        QJsonObject{{"CategoryFirsts", QJsonArray{QJsonObject{{"text", "Things"}, {"id", "71"}}}},
                    {"CategorySeconds", QJsonArray{QJsonObject{{"text", "Classroom"}, {"id", "61"}}}}});
    // Only the first word of the shuffled ones is said: a word without its text may never be.
    row("word to match without its text",
        with(QJsonObject{{"type", "match_and_listen"},
                         {"text", "the library"},
                         {"category_second_id", "81"},
                         {"content_id", 1431},
                         {"scores", 3}},
             sound("library.mp3")),
        QJsonObject{{"text", QJsonValue::Null}, {"media_filename", QJsonValue::Null}}, {"drag:widget1:0:the library"},
        kStands, "\\(match_and_listen\\) has no text",
        QJsonObject{{"CategorySeconds", QJsonArray{QJsonObject{{"text", "Where do you read?"}, {"id", "81"}}}}});

    // Words placed by the part's categories: a word the page has no place for. The sorting page's
    // columns are the first three of CategoryFirsts, so a word of the fourth is only ever wrong.
    const QJsonObject fourKinds{{"CategoryFirsts", QJsonArray{QJsonObject{{"text", "People"}, {"id", "51"}},
                                                              QJsonObject{{"text", "Places"}, {"id", "52"}},
                                                              QJsonObject{{"text", "Actions"}, {"id", "53"}},
                                                              QJsonObject{{"text", "Feelings"}, {"id", "54"}}}}};
    row("word to sort of a category past the page's three columns",
        QJsonObject{{"type", "middle_common_classification_new_1"},
                    {"text", "classmate"},
                    {"category_first_id", "51"},
                    {"content_id", 1412},
                    {"scores", 5}},
        QJsonObject{{"category_first_id", "54"}}, {"drag:widgetLeft"}, kStands,
        "\\(middle_common_classification_new_1\\): its category_first_id", fourKinds);
    const QJsonObject library{{"type", "match_and_listen"},
                              {"text", "the library"},
                              {"category_second_id", "81"},
                              {"content_id", 1432},
                              {"scores", 3}};
    const QJsonArray readWhere{QJsonObject{{"text", "Where do you read?"}, {"id", "81"}}};
    row("word to match in a part without rows",
        QJsonObject{{"events", QJsonArray{library}}, {"CategorySeconds", readWhere}},
        QJsonObject{{"CategorySeconds", QJsonValue::Null}}, {"drag:widget1:0"}, kStands,
        "\\(match_and_listen\\): its rows are the part's CategorySeconds");
    row("word to match of none of the rows", library, QJsonObject{{"category_second_id", "82"}}, {"drag:widget1:0"},
        kStands, "\\(match_and_listen\\): its category_second_id", QJsonObject{{"CategorySeconds", readWhere}});
    // The table ends once as many blanks are filled as it has words: a word without a blank of its
    // own leaves it standing.
    const auto tableWord = [](const QString &text, const QString &first, const QString &second, int contentId) {
        return QJsonObject{{"type", "middle_common_classification_new_2"},
                           {"text", text},
                           {"category_first_id", first},
                           {"category_second_id", second},
                           {"content_id", contentId},
                           {"scores", 2}};
    };
    const QJsonArray things{QJsonObject{{"text", "Things"}, {"id", "71"}}};
    row("word of a table whose part has no categories",
        QJsonObject{{"events", QJsonArray{tableWord("blackboard", "71", "61", 1422)}},
                    {"CategoryFirsts", things},
                    {"CategorySeconds", QJsonArray{QJsonObject{{"text", "Classroom"}, {"id", "61"}}}}},
        QJsonObject{{"CategoryFirsts", QJsonValue::Null}, {"CategorySeconds", QJsonValue::Null}},
        {"blank:0", "name:option:0"}, kStands, "\\(middle_common_classification_new_2\\): its category_first_id");
    const QJsonObject rooms{{"CategoryFirsts", things},
                            {"CategorySeconds", QJsonArray{QJsonObject{{"text", "Classroom"}, {"id", "61"}},
                                                           QJsonObject{{"text", "Kitchen"}, {"id", "62"}}}}};
    const QJsonObject blackboard = tableWord("blackboard", "71", "61", 1423);
    row("two words of a table in one cell",
        QJsonObject{{"events", QJsonArray{blackboard, tableWord("fridge", "71", "62", 1424)}}},
        QJsonObject{{"events", QJsonArray{blackboard, tableWord("fridge", "71", "61", 1424)}}},
        {"blank:0", "blackboard", "blank:0", "fridge"}, kStands,
        "\\(middle_common_classification_new_2\\): another word of its list", rooms);

    // A cloze is asked while a blank is open: one without any shows its passage a moment and ends
    // with a record that it was studied. Its title is the first event of a part of more.
    const QJsonObject clozeLine{{"type", "middle_new_cloze"},
                                {"content_id", 1541},
                                {"scores", 5},
                                {"text", "I _ up at seven."},
                                {"items", words({"get", "got"}, 1541, 0)}};
    row("new cloze of only its title", clozeLine,
        QJsonObject{{"is_title", 1}, {"text", "My Day"}, {"items", QJsonArray()}}, {"blank:0", "get"}, kRecordOnly,
        "its pages ask nothing of any event it plays: events\\[0\\] \\(middle_new_cloze\\): the title, or a "
        "sentence without a blank, asks nothing");
    row("new cloze of only its title in its answer", clozeLine,
        QJsonObject{{"is_title", 1}, {"text", QJsonValue::Null}, {"answer", "My Day"}, {"items", QJsonArray()}},
        {"blank:0", "get"}, kRecordOnly,
        "its pages ask nothing of any event it plays: events\\[0\\] \\(middle_new_cloze\\): an event without a "
        "sentence, that is not the title");
    row("new cloze whose sentence holds no blank", clozeLine, QJsonObject{{"text", "I get up at seven."}},
        {"blank:0", "get"}, kRecordOnly,
        "its pages ask nothing of any event it plays: events\\[0\\] \\(middle_new_cloze\\): the title, or a "
        "sentence without a blank, asks nothing");

    // A primary reading passage whose only line has neither text nor answer shows nothing.
    row("primary reading passage of nothing", QJsonObject{{"type", "primary_reading"}, {"text", "I like apples."}},
        QJsonObject{{"text", QJsonValue::Null}}, {}, kBlank,
        "its pages ask nothing of any event it plays: events\\[0\\] \\(primary_reading\\): no line of the "
        "passage has a text or an answer");

    // A unit test asks what its draw takes, each on a page of the test's own: a test of nothing
    // it can draw stands on its clock with no question; one of nothing it has a page for ends
    // at its first question with a record that it was taken.
    const QJsonObject testQuiz = with(QJsonObject{{"type", "vocabulary_quiz_sentence"},
                                                  {"text", "It is red."},
                                                  {"items", words({"an apple", "a pear"}, 1551, 0)},
                                                  {"scores", 5}},
                                      sound("quiz.mp3"));
    const QJsonObject byQuota{
        {"part_script_type", "mt_middle"},
        {"key_rand",
         QJsonObject{{"vocabulary_quiz_sentence", QJsonObject{{"num_questions", 1}, {"score", 5}, {"title", "Words"}}}}}};
    row("unit test of only a type its draw does not take", testQuiz, QJsonObject{{"type", "middle_new_cloze"}},
        {"an apple"}, kStands, "a test drawn by part_script_type mt_middle takes none of its events",
        byQuota, true);
    row("unit test of only a type it has no page for", testQuiz, QJsonObject{{"type", "middle_new_cloze"}},
        {"an apple"}, kRecordOnly,
        "its pages ask nothing of any event it plays: events\\[0\\] \\(middle_new_cloze\\): the test has no "
        "page for it and ends there",
        QJsonObject{{"part_script_type", "mt_3"}, {"content_totalcount", 1}}, true);

    // Pages that show nothing else: a writing task of nothing, a scene of nothing to answer.
    row("writing task with nothing to write about",
        QJsonObject{{"type", "middle_school_new_writing"}, {"text", "Write about your school."}, {"picture", picture}},
        QJsonObject{{"text", QJsonValue::Null}, {"picture", QJsonValue::Null}}, {}, kBlank,
        "\\(middle_school_new_writing\\) has no text, picture or media segment");
    // Its page shows `text` alone: a task only in rich text leaves it as blank.
    row("writing task only in rich text",
        QJsonObject{{"type", "middle_school_new_writing"}, {"text", "Write about your school."}, {"picture", picture}},
        QJsonObject{{"text", QJsonValue::Null}, {"picture", QJsonValue::Null}, {"html_text", "Write about your school."}},
        {}, kBlank, "\\(middle_school_new_writing\\): its task only in rich text, which the page never shows");
    row("spoken interaction with nothing that asks",
        with(QJsonObject{{"type", "middle_new_interaction"},
                         {"name", "A"},
                         {"picture", picture},
                         {"items", QJsonArray{option("Nice to meet you too.", 1441, true), option("See you.", 1442)}},
                         {"childEvents", QJsonArray{sr()}},
                         {"content_id", 1441},
                         {"scores", 5}},
             sound("hello.mp3")),
        nothingOwn, {}, kNeverAsked, "\\(middle_new_interaction\\) has no text, picture or media segment", {}, false,
        "hello");
    // Options no step asks of her are no question: the page shows them, plays the part's
    // introduction and goes on, as it does where the introduction plays first and the scene has no
    // sound of its own to lead to its step. A part of nothing else asks nothing.
    const QJsonObject sceneOptions =
        with(QJsonObject{{"type", "middle_new_interaction"},
                         {"name", "A"},
                         {"picture", picture},
                         {"items", QJsonArray{option("Nice to meet you too.", 1445, true), option("See you.", 1446)}},
                         {"childEvents", QJsonArray{sr()}},
                         {"content_id", 1445},
                         {"scores", 5}},
             sound("hello.mp3"));
    const QJsonObject introduced{{"systems", QJsonArray{sound("intro.mp3")}}};
    row("spoken interaction of options and no step, in a task after the part's introduction",
        with(introduced, QJsonObject{{"part_type", "task"}, {"dataList", QJsonArray{sceneOptions}}}),
        QJsonObject{{"dataList",
                     QJsonArray{patched(sceneOptions, with(nothingOwn, QJsonObject{{"childEvents", QJsonArray()}}))}}},
        {}, kIntroductionOnly, "dataList\\[0\\] \\(middle_new_interaction\\): no step of it comes");
    row("spoken interaction whose step the part's introduction goes past, with no sound of its own", sceneOptions,
        QJsonObject{{"media_filename", QJsonValue::Null}}, {}, kIntroductionOnly,
        "events\\[0\\] \\(middle_new_interaction\\): no step of it comes", introduced);
    row("spoken interaction whose step records", sceneOptions,
        QJsonObject{{"childEvents", QJsonArray{QJsonObject{{"type", "record"}}}}}, {}, kStands,
        "\\(middle_new_interaction\\): its first step is no");
    // Its step has her say a right option's words: of no right option she is asked to say an empty
    // sentence, twice, and it is written wrong.
    const QJsonObject sceneTalk =
        with(QJsonObject{{"type", "middle_new_interaction"},
                         {"name", "A"},
                         {"picture", picture},
                         {"text", "Hello! I'm Tom. Nice to meet you."},
                         {"items", QJsonArray{option("Nice to meet you too.", 1443, true), option("See you.", 1444)}},
                         {"childEvents", QJsonArray{sr()}},
                         {"content_id", 1443},
                         {"scores", 5}},
             sound("hello.mp3"));
    row("spoken interaction line of no options, with a step to say", sceneTalk, QJsonObject{{"items", QJsonArray()}},
        {}, kEmptySentence, "\\(middle_new_interaction\\): it has no right option");
    row("spoken interaction of no right option, with a step to say", sceneTalk,
        QJsonObject{{"items", QJsonArray{option("Nice to meet you too.", 1443), option("See you.", 1444)}}}, {},
        kEmptySentence, "\\(middle_new_interaction\\): it has no right option");

    // Blanks filled by clicks: without the sentence, the options fill nothing shown; without the
    // answer, no choice is right; without options, nothing can be chosen.
    QJsonArray fillWords;
    fillWords << with(option("like", 1451), QJsonObject{{"answer", "like"}})
              << with(option("likes", 1452), QJsonObject{{"answer", "likes"}});
    const QJsonObject fillLine{{"type", "fill_in"},  {"text", "I _ apples."}, {"cloze_answer", "like"},
                               {"items", fillWords}, {"content_id", 1451},    {"scores", 6}};
    row("senior fill-in without its sentence", fillLine, QJsonObject{{"text", QJsonValue::Null}}, {"like"}, kNeverAsked,
        "\\(fill_in\\) has no text", {}, false, "apples");
    row("senior fill-in without its answer", fillLine, QJsonObject{{"cloze_answer", QJsonValue::Null}},
        {"like", "like"}, kWrongRow, "\\(fill_in\\) has no cloze_answer");
    // Without the words of its blanks and of options of no answer of their own (marked right or not:
    // the page reads no mark), her first pick is right, whichever it is.
    const QJsonObject noAnswers{{"cloze_answer", QJsonValue::Null},
                                {"items", QJsonArray{option("like", 1451, true), option("likes", 1452)}}};
    row("senior fill-in of neither the words of its blank nor options' answers", fillLine, noAnswers, {"likes", "like"},
        kRightBeforeAnswer, "\\(fill_in\\) has no cloze_answer, nor an option with an answer");
    // A tab or a line break is no word of the blank, to the page as to the check.
    row("senior fill-in of only white space for the words of its blank, nor options' answers", fillLine,
        with(noAnswers, QJsonObject{{"cloze_answer", "\t\n"}}), {"likes", "like"}, kRightBeforeAnswer,
        "\\(fill_in\\) has no cloze_answer, nor an option with an answer");
    row("senior fill-in without its options", fillLine, QJsonObject{{"items", QJsonArray()}}, {"like"}, kStands,
        "events\\[0\\]\\.items hold 0 that can be shown");
    row("senior fill-in without its options or its sentence", fillLine,
        QJsonObject{{"items", QJsonArray()}, {"text", QJsonValue::Null}}, {"like"}, kBlank,
        "\\(fill_in\\): it has neither options nor a sentence");
    QJsonArray pieces;
    pieces << with(option("The library", 1461), QJsonObject{{"answer", "The library"}})
           << with(option("is open", 1462), QJsonObject{{"answer", "is open"}});
    const QJsonObject ordering{
        {"type", "click_ordering"}, {"cloze_answer", "The library,is open"}, {"items", pieces}, {"scores", 6}};
    row("click ordering without its answer", ordering, QJsonObject{{"cloze_answer", QJsonValue::Null}},
        {"The library", "is open"}, kWrongRow, "\\(click_ordering\\) has no cloze_answer");
    row("click ordering without its pieces", ordering, QJsonObject{{"items", QJsonArray()}}, {"The library", "is open"},
        kStands, "events\\[0\\]\\.items hold 0 that can be shown");
    row("click ordering of neither its order nor pieces' answers", ordering,
        QJsonObject{{"cloze_answer", QJsonValue::Null},
                    {"items", QJsonArray{option("The library", 1461), option("is open", 1462)}}},
        {"is open", "The library", "The library", "is open"}, kRightBeforeAnswer,
        "\\(click_ordering\\) has no cloze_answer, nor an option with an answer");
    QJsonArray blankPiece = pieces;
    blankPiece.replace(1, with(option("", 1462), QJsonObject{{"answer", "is open"}}));
    row("click ordering with a piece that shows nothing", ordering, QJsonObject{{"items", blankPiece}},
        {"The library", "is open"}, kStands, "events\\[0\\]\\.items\\[1\\] shows nothing, and the answer needs it");

    // A change photo without a picture to ask for or a sound ends the part at once.
    QJsonArray changePhotos;
    changePhotos << with(QJsonObject{{"id", 1461},
                                     {"picture", "apple.png"},
                                     {"picture_origin", "found.png"},
                                     {"isCorrect", true}},
                         sound("find.mp3"))
                 << QJsonObject{{"id", 1462}, {"picture", "pear.png"}};
    row("change-photo without a picture to ask for or a sound",
        QJsonObject{{"type", "click_to_change_photo"}, {"items", changePhotos}, {"content_id", 1460}, {"scores", 10}},
        QJsonObject{{"items", QJsonArray()}}, {"shows:apple"}, kRecordOnly,
        "its pages ask nothing of any event it plays: events\\[0\\] \\(click_to_change_photo\\): an event "
        "without a picture to ask for or a sound ends the part");

    // Pictures clicked: without any the page waits blank; a right one without its picture is a
    // blank tile to find; a piece of an order without its picture, a blank tile the order needs.
    QJsonArray photos;
    photos << with(
        QJsonObject{{"id", 1471}, {"picture", "apple.png"}, {"picture_origin", "found.png"}, {"isCorrect", true}},
        sound("find.mp3"))
           << QJsonObject{{"id", 1472}, {"picture", "pear.png"}};
    QJsonArray blankRight = photos;
    blankRight.replace(
        0, with(QJsonObject{{"id", 1471}, {"picture_origin", "found.png"}, {"isCorrect", true}}, sound("find.mp3")));
    for (int isNew : {0, 1}) {
        const QJsonObject photo{
            {"type", "click_to_correct_photo"}, {"is_new", isNew}, {"items", photos}, {"content_id", 1471}, {"scores", 10}};
        const QString name = isNew ? QStringLiteral("new correct-photo") : QStringLiteral("correct-photo");
        row(qPrintable(name + " without its pictures"), photo, QJsonObject{{"items", QJsonArray()}}, {"shows:apple"},
            kBlank, "no right picture to ask for and no sound: the page stands");
        row(qPrintable(name + " whose right picture is missing"), photo, QJsonObject{{"items", blankRight}},
            {"shows:apple"}, kStands, "events\\[0\\]\\.items\\[0\\] is the right option and shows nothing");
    }
    QJsonArray sortPictures;
    for (const char *thing : {"sun", "tree", "house"})
        sortPictures << QJsonObject{{"id", 1481 + sortPictures.size()}, {"picture", QString("%1.png").arg(thing)}};
    QJsonArray sortBlank = sortPictures;
    sortBlank.replace(1, QJsonObject{{"id", 1482}});
    row("picture order with a piece that shows nothing",
        with(QJsonObject{{"type", "primary_task_sort"}, {"items", sortPictures}, {"scores", 5}}, sound("order.mp3")),
        QJsonObject{{"items", sortBlank}}, {"shows:sun", "shows:tree", "shows:house", "提交", "返回列表"}, kStands,
        "events\\[0\\]\\.items\\[1\\] shows nothing, and the answer needs it");

    // A grid of word cards none of which shows its picture: the pupil finds no word to choose.
    const auto cards = [](const QString &type, bool pictures) {
        QJsonArray list;
        for (const char *word : {"pencil", "book"}) {
            QJsonObject card{{"type", type},
                             {"text", word},
                             {"content_id", 1491 + list.size()},
                             {"scores", 10},
                             {"clickEvents", QJsonObject{{"click_1", sound(QString("%1.mp3").arg(word))}}},
                             {"childEvents", QJsonArray{sr()}}};
            if (pictures)
                card.insert("picture", QString("%1.png").arg(word));
            list << card;
        }
        return QJsonObject{{"dataList", list}};
    };
    row("look-and-listen grid without pictures", cards("vocabulary_look_listen", true),
        cards("vocabulary_look_listen", false), {}, kBlank,
        "its pages ask nothing of any event it plays: dataList\\[0\\] \\(vocabulary_look_listen\\): no card of the "
        "part's dataList shows anything: a word card without its picture shows nothing to click, and with no "
        "introduction played the panel");
    // Her recording takes the place of a word's first step; a "sr" after it has her say the word.
    const QJsonObject saidAfterHer{{"type", "vocabulary_look_listen"},
                                   {"text", "pencil"},
                                   {"picture", "pencil.png"},
                                   {"content_id", 1495},
                                   {"scores", 10},
                                   {"clickEvents", QJsonObject{{"click_1", sound("pencil.mp3")}}},
                                   {"childEvents", QJsonArray{QJsonObject{{"type", "record"}}, sr()}}};
    row("look-and-listen word said after her recording without its word",
        QJsonObject{{"dataList", QJsonArray{saidAfterHer}}},
        QJsonObject{{"dataList", QJsonArray{patched(saidAfterHer, QJsonObject{{"text", QJsonValue::Null}})}}},
        {"ownRecording", "ownRecording", "ownRecording", "ownRecording"}, kEmptySentence,
        "dataList\\[0\\] \\(vocabulary_look_listen\\) has no text: a step .+sr.+ after her recording");
    // Words with nothing of their own, which a grid that goes through them by itself passes at once.
    QJsonArray heard;
    QJsonArray bare;
    for (const char *word : {"pencil", "book"}) {
        heard << QJsonObject{{"type", "vocabulary_look_and_repeat"},
                             {"text", word},
                             {"picture", QString("%1.png").arg(word)},
                             {"clickEvents", QJsonObject{{"click_1", sound(QString("%1.mp3").arg(word))}}}};
        bare << QJsonObject{{"type", "vocabulary_look_and_repeat"}};
    }
    row("look-and-repeat grid of words with nothing of their own", QJsonObject{{"dataList", heard}},
        QJsonObject{{"dataList", bare}}, {}, kRecordOnly,
        "its pages ask nothing of any event it plays: dataList\\[0\\] \\(vocabulary_look_and_repeat\\): no card of the "
        "part's dataList shows anything: a word with");
    // A word the grid goes through by itself is heard and said whether or not its card shows
    // anything: without its text she is asked to say nothing.
    QJsonArray heardAndSaid;
    for (const QJsonValue &word : heard)
        heardAndSaid << with(word.toObject(), QJsonObject{{"childEvents", QJsonArray{sr()}}, {"scores", 10}});
    QJsonArray unwritten = heardAndSaid;
    unwritten.replace(0, patched(heardAndSaid.at(0).toObject(),
                                 QJsonObject{{"text", QJsonValue::Null}, {"picture", QJsonValue::Null}}));
    row("look-and-repeat word heard and said, without its text or picture", QJsonObject{{"dataList", heardAndSaid}},
        QJsonObject{{"dataList", unwritten}}, {}, kEmptySentence,
        "lays out dataList\\[0\\] as its own: dataList\\[0\\] \\(vocabulary_look_and_repeat\\) has no text");
    // Drawn among many events on a page of questions, too many draws to walk each, the grid's
    // cards are judged as a walk of any draw that puts it up judges them.
    QJsonArray manyDrawn{QJsonObject{{"type", "vocabulary_look_and_repeat"}, {"content_id", 1475}}};
    for (int i = 0; i < 7; ++i)
        manyDrawn << with(QJsonObject{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray()}},
                          sound("unheard.mp3"));
    const QJsonObject pageOfEight{
        {"part_type", "questions"}, {"content_perpage", 8}, {"content_perPageCount", 1}, {"events", manyDrawn}};
    row("look-and-repeat word heard and said, without its text or picture, its grid drawn on a page of many questions",
        with(pageOfEight, QJsonObject{{"dataList", heardAndSaid}}), QJsonObject{{"dataList", unwritten}}, {},
        kEmptySentence,
        "lays out dataList\\[0\\] as its own: dataList\\[0\\] \\(vocabulary_look_and_repeat\\) has no text");
    row("word repetition grid without pictures", cards("word_repetition_sr", true), cards("word_repetition_sr", false),
        {"shows:pencil", "leave"}, kStands,
        "its pages ask nothing of any event it plays: dataList\\[0\\] \\(word_repetition_sr\\): no card of the part's "
        "dataList shows anything: a word card without");

    // Shapes of several events, each fault as the player plays it. With display_article 1 the
    // course page goes from the first reading line past the last one: what stands between them is
    // never shown.
    const QJsonObject question = comprehension(1601, "In the park.", "At home.");
    const QJsonObject readingLine{{"type", "reading_sr"}, {"text", "Tom is in the park."}};
    row("a question between reading lines left to the passage button",
        QJsonObject{{"events", QJsonArray{readingLine, question}}},
        QJsonObject{{"events", QJsonArray{readingLine, question, readingLine}}}, {"In the park."}, kRecordOnly,
        "events\\[1\\] \\(multipleChoices\\)", QJsonObject{{"display_article", 1}});
    // The new cloze lays out the first 1,000 words of its passage; a blank after them is never
    // open, and a part of no open blank ends.
    QStringList thousand;
    for (int i = 0; i < 1000; ++i)
        thousand << QStringLiteral("word");
    const QJsonObject blankLine{{"type", "middle_new_cloze"},
                                {"content_id", 1611},
                                {"scores", 5},
                                {"text", "I _ up at seven."},
                                {"items", QJsonArray{option("get", 1611, true), option("got", 1612)}}};
    row("a new cloze whose only blank lies past the first 1,000 words of its passage",
        QJsonObject{{"events",
                     QJsonArray{QJsonObject{{"type", "middle_new_cloze"}, {"text", "Tom has a busy day."}}, blankLine}}},
        QJsonObject{
            {"events", QJsonArray{QJsonObject{{"type", "middle_new_cloze"}, {"text", thousand.join(' ')}}, blankLine}}},
        {"blank:0", "get"}, kRecordOnly, "middle_new_cloze");
    row("a new cloze blank without a right option", blankLine,
        QJsonObject{{"items", QJsonArray{option("get", 41), option("got", 42)}}}, {"blank:0", "get"}, kStands,
        "the learner has no word to fill it with");
    row("a new cloze blank without options", blankLine, QJsonObject{{"items", QJsonArray()}}, {"blank:0", "get"},
        kStands, "middle_new_cloze");
    // The new cloze lays out every event of its part as its passage and ends the part once no
    // blank is open: an event of another page after its title is never shown on its own page.
    const QJsonObject clozeTitle{{"type", "middle_new_cloze"}, {"is_title", 1}, {"text", "My Day"}};
    row("a question after the title of a new cloze", QJsonObject{{"events", QJsonArray{question, blankLine}}},
        QJsonObject{{"events", QJsonArray{clozeTitle, question}}}, {"In the park.|blank:0", "get|blank:0", "get"},
        kSkipped, "events\\[1\\] \\(multipleChoices\\) is never shown", QJsonObject(), false, "In the park.");
    // A sentence the cloze asks holds the part as its title does: the question after it never comes.
    row("a question after a sentence of a new cloze", QJsonObject{{"events", QJsonArray{question, blankLine}}},
        QJsonObject{{"events", QJsonArray{blankLine, question}}}, {"In the park.|blank:0", "get|blank:0", "get"},
        kSkipped,
        "events\\[1\\] \\(multipleChoices\\) is never shown: events\\[0\\] \\(middle_new_cloze\\) takes the whole part",
        QJsonObject(), false, "In the park.");
    // A type that keeps the page before it, as the part's first event: there is no page to keep.
    const QJsonObject saidSentence = with(QJsonObject{{"type", "sentence_by_sentence"},
                                                      {"text", "Hello, Tom."},
                                                      {"content_id", 1621},
                                                      {"scores", 5},
                                                      {"childEvents", QJsonArray{sr()}}},
                                          sound("hello.mp3"));
    row("a sentence to repeat on the page before it, as the part's first event", saidSentence,
        QJsonObject{{"type", "speech_repetition_sr"}}, {}, kNoPageUp, "speech_repetition_sr");
    // A unit test asks its list in order: a first question of no page of the test ends the test.
    row("unit test whose first listed question has no page", QJsonObject{{"events", QJsonArray{testQuiz}}},
        QJsonObject{{"events", QJsonArray{patched(testQuiz, QJsonObject{{"type", "middle_new_cloze"}}), testQuiz}}},
        {"an apple"}, kRecordOnly, "middle_new_cloze", course, true);
    // A type that keeps the page before it is asked by that page, with what that page needs.
    const QJsonObject keptLine = with(fillLine, QJsonObject{{"type", "review_look_and_click"}, {"content_id", 1453}});
    row("a fill-in kept for the next event, which lacks its answer",
        QJsonObject{{"events", QJsonArray{fillLine, keptLine}}},
        QJsonObject{{"events", QJsonArray{fillLine, patched(keptLine, QJsonObject{{"cloze_answer", QJsonValue::Null}})}}},
        {"like", "like", "like"}, kWrongRow, "review_look_and_click");
    // A question of options kept on it is judged by their answers and the words of its blank: of
    // neither, her first pick is right, whichever it is.
    const QJsonObject keptQuestion =
        with(QJsonObject{{"type", "review_look_and_click"},
                         {"cloze_answer", "In the park."},
                         {"items",
                          QJsonArray{with(option("In the park.", 1454, true), QJsonObject{{"answer", "In the park."}}),
                                     with(option("At home.", 1455), QJsonObject{{"answer", "At home."}})}},
                         {"content_id", 1454},
                         {"scores", 5}},
             sound("where.mp3"));
    row("a look-and-click question kept on a senior fill-in page, of options of no answer of their own",
        QJsonObject{{"events", QJsonArray{fillLine, keptQuestion}}},
        QJsonObject{
            {"events", QJsonArray{fillLine, patched(keptQuestion,
                                                    QJsonObject{{"cloze_answer", QJsonValue::Null},
                                                                {"items", QJsonArray{option("In the park.", 1454, true),
                                                                                     option("At home.", 1455)}}})}}},
        {"like", "At home.", "In the park."}, kRightBeforeAnswer,
        "\\(review_look_and_click\\) has no cloze_answer, nor an option with an answer");
    // The new cloze ends the part, not its group: a summary's later groups are never shown.
    const QJsonObject noBlankLine{{"type", "middle_new_cloze"}, {"text", "Tom has a busy day."}};
    const auto clozeGroups = [](const QJsonObject &first, const QJsonObject &second) {
        return QJsonObject{{"part_type", "summary"},
                           {"eventLists", QJsonArray{QJsonObject{{"events", QJsonArray{first}}},
                                                     QJsonObject{{"events", QJsonArray{second}}}}}};
    };
    row("a summary whose first group is a new cloze without a blank",
        clozeGroups(blankLine, patched(blankLine, QJsonObject{{"content_id", 1613}})),
        clozeGroups(noBlankLine, blankLine), {"blank:0", "get"}, kSkipped,
        "eventLists\\[1\\]\\.events\\[0\\] \\(middle_new_cloze\\) is never shown", QJsonObject(), false, "up at seven");
    // The course page ends a summary part at an empty group: the groups after it never show, and
    // the part is left without its finish page.
    const auto groups = [](const QJsonArray &lists) {
        QJsonArray eventLists;
        for (const QJsonValue &list : lists)
            eventLists << QJsonObject{{"events", list}};
        return QJsonObject{{"part_type", "summary"}, {"eventLists", eventLists}};
    };
    const QJsonObject tom = patched(question, QJsonObject{{"content_id", 1631}});
    // A page that lays out its whole list lays out an event of another type there as its own: a
    // sentence with a blank, in a new cloze's passage, is a blank without options.
    const QJsonObject homeAfterCloze = with(QJsonObject{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray()}},
                                            QJsonObject{{"text", "Tom goes home."}});
    row("a sentence with a blank after a new cloze, laid out in its passage",
        QJsonObject{{"events", QJsonArray{blankLine, homeAfterCloze}}},
        QJsonObject{{"events", QJsonArray{blankLine, patched(homeAfterCloze, QJsonObject{{"text", "Tom _ home."}})}}},
        {"blank:0", "get"}, kStands, "lays out events\\[1\\] as its own");
    // A grid shows the words of the part's dataList whatever event it is given: a word there that is
    // to be said but has no word is asked for, empty.
    const QJsonObject gridEvent{{"type", "vocabulary_look_and_repeat"}, {"text", "apple"}, {"picture", "apple.png"},
                                {"content_id", 1641}};
    const QJsonObject catWord = with(QJsonObject{{"type", "vocabulary_look_and_repeat"},
                                                 {"text", "cat"},
                                                 {"picture", "cat.png"},
                                                 {"content_id", 1642},
                                                 {"scores", 5},
                                                 {"childEvents", QJsonArray{sr()}}},
                                     QJsonObject{{"clickEvents", QJsonObject{{"click_1", sound("cat.mp3")}}}});
    row("a word of the part's dataList to be said without its word, under a grid of the events",
        QJsonObject{{"events", QJsonArray{gridEvent}}, {"dataList", QJsonArray{catWord}}},
        QJsonObject{{"events", QJsonArray{gridEvent}}, {"dataList", QJsonArray{patched(catWord, QJsonObject{{"text", ""}})}}},
        {}, kEmptySentence, "lays out dataList\\[0\\] as its own");
    // Its cards are the words of the part's dataList alone, whatever its event holds: over none it
    // shows no word, and the pupil has nothing to answer.
    row("a grid of the events over a part's dataList of no word",
        QJsonObject{{"events", QJsonArray{gridEvent}}, {"dataList", QJsonArray{catWord}}},
        QJsonObject{{"events", QJsonArray{gridEvent}}, {"dataList", QJsonArray()}}, {}, kBlank,
        "events\\[0\\] \\(vocabulary_look_and_repeat\\): its cards are the words of the part's dataList "
        "\\(loadWords\\), which holds none");
    // A grid goes through the words of the part's dataList and ends the part after the last: an
    // event after it is never shown.
    const QJsonObject bareGridEvent{{"type", "vocabulary_look_and_repeat"}, {"content_id", 1643}, {"scores", 5}};
    const QJsonArray catAndDog{
        catWord, patched(catWord, QJsonObject{{"text", "dog"}, {"picture", "dog.png"}, {"content_id", 1644}})};
    const QJsonObject listenToAnn = with(QJsonObject{{"type", "text"}, {"text", "Listen to Ann."}}, sound("ann.mp3"));
    row("an event after a word grid in its own form",
        QJsonObject{{"events", QJsonArray{listenToAnn, bareGridEvent}}, {"dataList", catAndDog}},
        QJsonObject{{"events", QJsonArray{bareGridEvent, listenToAnn}}}, {}, kSkipped,
        "events\\[1\\] \\(text\\) is never shown: events\\[0\\] \\(vocabulary_look_and_repeat\\) takes the whole part",
        QJsonObject(), false, "ann");
    // Nor is a word event of the grid's own type after it: its cards are the words of the dataList
    // alone, and it ends the part after the last of them.
    const QJsonObject dogWord =
        patched(catAndDog.at(1).toObject(), QJsonObject{{"clickEvents", QJsonObject{{"click_1", sound("dog.mp3")}}}});
    row("a word event of a word grid's own type after it",
        QJsonObject{{"events", QJsonArray{bareGridEvent}}, {"dataList", QJsonArray{dogWord, catWord}}},
        QJsonObject{{"events", QJsonArray{bareGridEvent, patched(catWord, QJsonObject{{"content_id", 1645}})}},
                    {"dataList", QJsonArray{dogWord}}},
        {}, kSkipped,
        "events\\[1\\] \\(vocabulary_look_and_repeat\\) is never shown: events\\[0\\] "
        "\\(vocabulary_look_and_repeat\\) takes the whole part",
        QJsonObject(), false, "cat");
    // The word page given a word after another page's event reads on from that word: a word after
    // it with nothing to say is asked for, empty, once the pupil goes on to it.
    const QJsonObject readBread{{"type", "middle_vocabulary_reading_sr"},
                                {"text", QString::fromUtf8("面包")},
                                {"answer", "bread"},
                                {"picture", picture},
                                {"content_id", 1646},
                                {"scores", 5}};
    const QJsonObject readMilk = patched(readBread, QJsonObject{{"answer", "milk"}, {"content_id", 1647}});
    row("a word after the one the word page is given, without its answer",
        QJsonObject{{"events", QJsonArray{listenToAnn, readBread, readMilk}}},
        QJsonObject{{"events", QJsonArray{listenToAnn, readBread, patched(readMilk, none)}}}, {"NEXT", "NEXT"},
        kEmptySentence, "events\\[1\\] \\(middle_vocabulary_reading_sr\\) lays out events\\[2\\] as its own");
    // The sorting page sorts every word of its type in its list and goes on after the last: an event
    // between two of them is never shown.
    const QJsonObject classmate{{"type", "middle_common_classification_new_1"},
                                {"text", "classmate"},
                                {"category_first_id", "51"},
                                {"content_id", 1651},
                                {"scores", 5}};
    const QJsonObject teacher = patched(classmate, QJsonObject{{"text", "teacher"}, {"content_id", 1652}});
    const QJsonObject listenToTom = with(QJsonObject{{"type", "text"}, {"text", "Listen to Tom."}}, sound("tom.mp3"));
    row("an event between two words to sort",
        QJsonObject{{"events", QJsonArray{classmate, teacher, listenToTom}}},
        QJsonObject{{"events", QJsonArray{classmate, listenToTom, teacher}}}, {"drag:widgetLeft", "drag:widgetLeft"},
        kSkipped, "events\\[1\\] \\(text\\) is never shown", people, false, "tom");
    row("a summary with an empty group between two questions",
        groups(QJsonArray{QJsonArray{question}, QJsonArray{tom}}),
        groups(QJsonArray{QJsonArray{question}, QJsonArray(), QJsonArray{tom}}), {"In the park.", "In the park."},
        kLeftEarly, "eventLists\\[1\\].events ends the part before eventLists\\[2\\].events\\[0\\]");
    // A group opening with a repetition is asked on the page up, unless that page was given the
    // group before's list: a vocabulary page, which ends the part after its last word, so that the
    // repetition is never shown (refused as an event never shown).
    const QJsonObject helloSaid = with(QJsonObject{{"type", "sentence_by_sentence"},
                                                   {"text", "Hello, Tom."},
                                                   {"content_id", 1681},
                                                   {"scores", 5},
                                                   {"childEvents", QJsonArray{sr()}}},
                                       sound("hello.mp3"));
    const QJsonObject goodbyeRepeated = with(QJsonObject{{"type", "speech_repetition_sr"},
                                                         {"text", "Goodbye, Ann."},
                                                         {"answer", "Goodbye, Ann."},
                                                         {"content_id", 1682},
                                                         {"scores", 5},
                                                         {"childEvents", QJsonArray{sr()}}},
                                             sound("goodbye.mp3"));
    const QJsonObject catToHear{{"type", "vocabulary_listening"},
                                {"content_id", 1683},
                                {"picture", "cat.png"},
                                {"items", QJsonArray{with(QJsonObject{{"text", "cat"}}, sound("cat.mp3"))}}};
    row("a summary of a vocabulary word, then a group opening with a repetition",
        groups(QJsonArray{QJsonArray{helloSaid}, QJsonArray{goodbyeRepeated}}),
        groups(QJsonArray{QJsonArray{catToHear}, QJsonArray{goodbyeRepeated}}), {"NEXT"}, kSkipped,
        "eventLists\\[1\\]\\.events\\[0\\] \\(speech_repetition_sr\\) is never shown: "
        "eventLists\\[0\\]\\.events\\[0\\] \\(vocabulary_listening\\) takes the whole part",
        QJsonObject(), false, "goodbye");
}

void TstPageNeeds::refusedShapesShowTheirFault()
{
    QFETCH(QJsonObject, event);
    QFETCH(QJsonObject, patch);
    QFETCH(QJsonObject, part);
    QFETCH(bool, test);
    QFETCH(QStringList, picks);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(QString, asked);
    QJsonObject playedEvent;
    // A row's event, or a part of several events, of groups or of word cards (a dataList), given
    // as the part's keys.
    const auto isPart = [](const QJsonObject &e) {
        return e.contains("dataList") || e.contains("events") || e.contains("eventLists");
    };
    const auto eventsOf = [&](const QJsonObject &e) { return isPart(e) ? e.value("events").toArray() : QJsonArray{e}; };
    const auto open = [&](const QJsonObject &e) {
        if (isPart(e)) {
            QJsonObject keys = with(part, e);
            keys.remove("events");
            openPart(e.value("events").toArray(), keys);
        } else {
            openPart(QJsonArray{e}, part);
        }
    };
    const auto playPart = [&](const QJsonObject &e) {
        playedEvent = e;
        if (test)
            return playOpenPart(picks, openTestPart(eventsOf(e), part), asked);
        open(e);
        return playOpenPart(picks, nullptr, asked);
    };
    const auto faultsOf = [&](const Play &play) {
        QStringList faults;
        if (!play.ended)
            faults << kStands;
        if (play.emptySentence)
            faults << kEmptySentence;
        // The event's rows, without the part's own record that closes a part that ended.
        const QStringList answers = play.ended && !test ? QStringList(play.rows.mid(0, play.rows.size() - 1)) : play.rows;
        if (!answers.filter(QRegularExpression("^0 ")).isEmpty())
            faults << kWrongRow;
        // An event with nothing to answer: no sentence, no options, no questions.
        const QJsonObject e = playedEvent;
        bool asksNothing = e.value("text").toString().isEmpty() && e.value("answer").toString().isEmpty()
                           && e.value("media_filename").toString().isEmpty();
        for (const char *list : {"items", "items_other", "multipleChoicesList", "answers"})
            asksNothing = asksNothing && e.value(QLatin1String(list)).toArray().isEmpty();
        if (asksNothing && !answers.filter(QRegularExpression("^1 ")).isEmpty())
            faults << kRightForNothing;
        if ((play.ended || play.leftTest) && play.requests.isEmpty() && play.rows == QStringList{"0 0 0"})
            faults << kRecordOnly;
        if (play.ended && !play.requests.isEmpty()
            && play.requests.filter(QRegularExpression("^audio intro ")).size() == play.requests.size()
            && play.rows == QStringList{"0 0 0"})
            faults << kIntroductionOnly;
        if (play.recordedBlank)
            faults << kRecordsNothing;
        if (play.pickedNothing && !answers.filter(QRegularExpression("^1 ")).isEmpty())
            faults << kPickedNothing;
        if (play.leftPart && play.picksLeft > 0)
            faults << kLeftEarly;
        // Her picks are wrong ones and then the lesson's right ones: a part that ends with a right row
        // and the right ones left to make took a wrong one as right.
        if (play.ended && play.picksLeft > 0 && !answers.filter(QRegularExpression("^1 ")).isEmpty())
            faults << kRightBeforeAnswer;
        if (play.noPageUp)
            faults << kNoPageUp;
        // An event whose sound or text the row names never came, though the part ended.
        const QRegularExpression heardIt(QStringLiteral("^(audio|video) .*%1").arg(QRegularExpression::escape(asked)));
        if (play.ended && !asked.isEmpty() && !play.sawText && play.requests.filter(heardIt).isEmpty())
            faults << kSkipped;
        // Answered with the question neither on screen nor heard before.
        const QRegularExpression heardAsked(QStringLiteral("^(audio|video) .*%1").arg(QRegularExpression::escape(asked)));
        if (!asked.isEmpty() && play.answeredAt >= 0 && !play.sawBeforeAnswer
            && play.requests.mid(0, play.answeredAt).filter(heardAsked).isEmpty())
            faults << kNeverAsked;
        QWidget *page = test ? ZoRouterManager::instance()->masteryTestPage()->widget() : course()->currentWidget();
        if (!play.ended && !showsSomething(page, m_dir))
            faults << kBlank;
        return faults;
    };
    const auto leave = [&] {
        if (test)
            ZoRouterManager::instance()->masteryTestPage()->leaveTest();
        cleanup();
    };

    // As the lesson gives it, the pupil answers it and the part ends.
    const Play mended = playPart(event);
    QVERIFY2(!faultsOf(mended).contains(fault),
             qPrintable(QStringLiteral("as given: %1; asked: %2; rows: %3")
                            .arg(faultsOf(mended).join("; "), mended.requests.join(", "), mended.rows.join(", "))));
    leave();

    // Without what it lacks, played all the same: the fault.
    const QJsonObject broken = patched(event, patch);
    PartFileCheck::setPlayerRules({});
    const Play played = playPart(broken);
    QVERIFY2(faultsOf(played).contains(fault), qPrintable(QStringLiteral("%1 not seen; seen: %2; asked: %3; rows: %4")
                                                              .arg(fault, faultsOf(played).join("; "),
                                                                   played.requests.join(", "), played.rows.join(", "))));
    leave();

    // With the check: not shown, the pupil told so, and nothing asked or written; the refusal names
    // the failure she met above.
    QList<Refusal> refusals;
    checkKeepingRefusals(&refusals);
    ToastRecorder toasts;
    const int groupBefore = ZoRouterManager::instance()->getGroupId();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
    CourseServiceFakes::clearRequests();
    if (test) {
        openTestPartFile(eventsOf(broken), part);
    } else {
        open(broken);
        QVERIFY(!course()->currentWidget());
    }
    QVERIFY(toasts.texts().contains(kNotShown));
    QCOMPARE(CourseServiceFakes::requests(), QStringList());
    QCOMPARE(ZoRouterManager::instance()->getGroupId(), groupBefore);
    Refusal::Failure met;
    QVERIFY2(failureOfFault(fault, &met), qPrintable("no failure is given for the fault: " + fault));
    QVERIFY2(!refusals.isEmpty(), "refused by the part's form, before its pages were asked");
    for (const Refusal &refusal : qAsConst(refusals))
        QVERIFY2(refusal.failure == met,
                 qPrintable(QStringLiteral("refused as %1 (%2); played, she meets %3")
                                .arg(failureName(refusal.failure), refusal.reason, failureName(met))));
}

void TstPageNeeds::everyPageSaysWhetherItTakesTheIntroduction_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("isNew");
    QTest::addColumn<QString>("partType");
    QSet<QString> seen;
    for (const ExerciseRow &r : courseExerciseRows()) {
        if (r.noWidget || r.className == QLatin1String("UnderDevelopmentWidget"))
            continue;
        // Each page a chooser may build: by the event's is_new and the part's type.
        const bool chosen = bool(r.chooseClass);
        for (const QString &type : r.types)
            for (int isNew : chosen ? QList<int>{0, 1} : QList<int>{0})
                for (const char *partType : chosen ? QList<const char *>{"normal", "questions"} : QList<const char *>{"normal"}) {
                    const QString name = QStringLiteral("%1 %2 %3").arg(type).arg(isNew).arg(QLatin1String(partType));
                    if (!seen.contains(name)) {
                        seen.insert(name);
                        QTest::newRow(qPrintable(name)) << type << isNew << QString::fromLatin1(partType);
                    }
                }
    }
}

void TstPageNeeds::everyPageSaysWhetherItTakesTheIntroduction()
{
    QFETCH(QString, type);
    QFETCH(int, isNew);
    QFETCH(QString, partType);
    // An event of the type that its page shows and asks (the factory's fixture), first in a part
    // with an introduction.
    const QJsonObject event = eventJson(type, QJsonObject{{"is_new", isNew}});
    QJsonObject keys{{"systems", QJsonArray{sound("intro.mp3")}}, {"part_type", partType}};
    // The word grids show the words of the part's dataList; the sorting, matching and table pages
    // place the words of its events by its categories.
    const bool grid = QStringList{"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"}.contains(type);
    if (grid)
        keys.insert("dataList", QJsonArray{event, event});
    else
        keys = withCategories(with(keys, QJsonObject{{"events", QJsonArray{event, event}}}));
    const QJsonArray events = keys.take("events").toArray();
    ToastRecorder toasts;
    openPart(events, keys);
    QVERIFY2(!toasts.texts().contains(kNotShown), "the fixture's event is refused");
    ZoRouterManager *router = ZoRouterManager::instance();
    const bool taken = router->getClassInfo().systems.isEmpty();
    // What the check makes of it, as it judges the part.
    kivrangetClassInfo part;
    QVERIFY(fromJson(QString::fromUtf8(QJsonDocument(with(keys, QJsonObject{{"events", events}})).toJson()), part));
    const QVector<kivranevents> played = grid ? part.dataList : part.events;
    PartSteps::Stand stand;
    stand.list = &played;
    stand.introductionLeft = true;
    const PageNeeds::Verdict verdict =
        PartSteps::verdict(PartSteps::placeEvent(part, PartFileCheck::Player::Course, stand), "events[0]");
    QVERIFY2(verdict.problem.isEmpty(), qPrintable(verdict.problem.reason));
    const bool said = verdict.way != PageNeeds::Way::PassesOver && verdict.takesIntroduction;
    QVERIFY2(said == taken, taken ? "the page takes the introduction; its needs say it leaves it"
                                  : "the page leaves the introduction; its needs say it takes it (leavesIntroduction)");
}

void TstPageNeeds::aSummaryPartOfEventsOutsideItsGroupsIsRefused()
{
    ToastRecorder toasts;
    QSignalSpy left(ZoRouterManager::instance(), SIGNAL(signal_currentCourseFinish()));
    openPart(QJsonArray{comprehension(1801, "In the park.", "At home.")}, QJsonObject{{"part_type", "summary"}});
    QTRY_VERIFY_WITH_TIMEOUT(toasts.texts().contains(kNotShown) || course()->currentWidget() || !left.isEmpty(), 5000);
    QVERIFY2(toasts.texts().contains(kNotShown) || course()->currentWidget(),
             "admitted, and left at once with nothing shown and no notice");
}

void TstPageNeeds::aDrawnPartAsksWhatItDraws_data()
{
    QTest::addColumn<QJsonArray>("events");
    QTest::addColumn<QJsonObject>("part");
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("drawn"); // the first draw's pick among two
    QTest::addColumn<QStringList>("picks");

    QJsonObject unasked{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray()}};
    unasked = with(unasked, sound("unheard.mp3"));
    const QJsonArray events{comprehension(1701, "In the park.", "At home."), unasked};
    QTest::newRow("a homework task of a question and an event passed over")
        << events << QJsonObject{{"part_type", "task"}} << false << 1 << QStringList{"In the park."};
    QTest::newRow("a page of one question drawn from a question and an event passed over")
        << events << QJsonObject{{"part_type", "questions"}, {"content_perpage", 1}, {"content_perPageCount", 1}}
        << false << 1 << QStringList{"In the park."};
    const QJsonObject choice{{"type", "MTmultipleChoice"},
                             {"scores", 10},
                             {"mt_text", QJsonObject{{"text", "Which is a fruit?"}}},
                             {"items", QJsonArray{option("An apple.", 1711, true), option("A desk.", 1712)}}};
    // Drawn in an order of chance, a page of questions may begin with an event that ends the part.
    const QJsonObject correctPhotoAlone = with(
        QJsonObject{{"type", "click_to_correct_photo"}, {"items", QJsonArray()}}, sound("look.mp3"));
    QTest::newRow("a page of two questions drawn from a question and an event that ends the part")
        << QJsonArray{comprehension(1721, "In the park.", "At home."), correctPhotoAlone}
        << QJsonObject{{"part_type", "questions"}, {"content_perpage", 2}, {"content_perPageCount", 1}} << false << 1
        << QStringList{"In the park."};
    // A page of questions may draw a new cloze's event without a sentence, which its page passes
    // over, first or between the sentences drawn with it.
    const QJsonObject hello = with(QJsonObject{{"type", "sentence_by_sentence"},
                                               {"text", "Hello, Tom."},
                                               {"content_id", 1731},
                                               {"scores", 5},
                                               {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}},
                                   sound("hello.mp3"));
    const QJsonObject goodbye = with(QJsonObject{{"type", "sentence_by_sentence"},
                                                 {"text", "Goodbye, Ann."},
                                                 {"content_id", 1732},
                                                 {"scores", 5},
                                                 {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}},
                                     sound("goodbye.mp3"));
    const QJsonObject clozeWithoutSentence{
        {"type", "middle_new_cloze"}, {"content_id", 1733}, {"items", QJsonArray{option("gone", 1734)}}};
    for (int first : {0, 1})
        QTest::newRow(qPrintable(QStringLiteral("a page of three questions drawn from a new cloze's event without a "
                                                "sentence and two sentences, draw %1")
                                     .arg(first)))
            << QJsonArray{clozeWithoutSentence, hello, goodbye}
            << QJsonObject{{"part_type", "questions"}, {"content_perpage", 3}, {"content_perPageCount", 1}} << false
            << first << QStringList();
    // A test draws from its events, whatever the part's type says of its groups.
    const QJsonObject noQuestions =
        with(QJsonObject{{"type", "MTmultipleChoices"}, {"multipleChoicesList", QJsonArray()}}, sound("choices.mp3"));
    QTest::newRow("a unit test of a summary's type, its group a question, its event without questions")
        << QJsonArray{noQuestions}
        << QJsonObject{{"part_type", "summary"}, {"eventLists", QJsonArray{QJsonObject{{"events", QJsonArray{choice}}}}}}
        << true << 0 << QStringList{"An apple."};
    QTest::newRow("a unit test of a summary's type, its list naming an event past its group")
        << QJsonArray{noQuestions, noQuestions, choice}
        << QJsonObject{{"part_type", "summary"},
                       {"selectItems", QJsonArray{QJsonValue(QJsonArray{"3"})}},
                       {"eventLists", QJsonArray{QJsonObject{{"events", QJsonArray{choice}}}}}}
        << true << 0 << QStringList{"An apple."};
}

void TstPageNeeds::aDrawnPartAsksWhatItDraws()
{
    QFETCH(QJsonArray, events);
    QFETCH(QJsonObject, part);
    QFETCH(bool, test);
    QFETCH(int, drawn);
    QFETCH(QStringList, picks);
    PlayerServices &services = PlayerServices::instance();
    const auto keep = services.seed;
    unsigned seed = 1;
    for (;; ++seed) {
        services.seed = [seed] { return seed; };
        if (playerRandom() % 2 == drawn)
            break;
    }
    ToastRecorder toasts;
    MasteryTestMainWidget *testPage = nullptr;
    if (test)
        testPage = openTestPart(events, part);
    else
        openPart(events, part);
    QCoreApplication::processEvents();
    if (toasts.texts().contains(kNotShown)) {
        services.seed = keep;
        return;
    }
    const Play play = playOpenPart(picks, testPage);
    services.seed = keep;
    if (testPage)
        testPage->leaveTest();
    const QStringList answers = play.rows.filter(QRegularExpression("^1 [1-9]"));
    QVERIFY2(!answers.isEmpty(), qPrintable(QStringLiteral("shown, and asked nothing: requests %1; rows %2")
                                                .arg(play.requests.join(", "), play.rows.join(", "))));
}

void TstPageNeeds::aTestEndsWhereItsDrawEndsIt_data()
{
    QTest::addColumn<QJsonArray>("events");
    QTest::addColumn<QJsonObject>("part");
    // The draw by the number every draw then sees: its remainder by `modulo` is `remainder`.
    QTest::addColumn<int>("modulo");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("rows"); // the answers written
    QTest::addColumn<bool>("left");       // the test is left at a question it has no page for

    const QJsonObject apple{{"type", "MTmultipleChoice"},
                            {"scores", 10},
                            {"mt_text", QJsonObject{{"text", "Which is a fruit?"}}},
                            {"items", QJsonArray{option("An apple.", 1911, true), option("A desk.", 1912)}}};
    const QJsonObject pear{{"type", "MTmultipleChoice"},
                           {"scores", 10},
                           {"mt_text", QJsonObject{{"text", "Which is yellow?"}}},
                           {"items", QJsonArray{option("A pear.", 1921, true), option("A desk.", 1922)}}};
    // A spoken task: no page of the test asks it.
    const QJsonObject speech{{"type", "speech"}, {"text", "Talk about your school."}, {"picture", "school.png"}};
    const QJsonArray three{apple, speech, pear};
    const QJsonObject oneList{{"selectItems", QJsonArray{QJsonValue(QJsonArray{"1", "2", "3"})}}};
    const QJsonObject pool{{"part_script_type", "mt_3"}, {"content_totalcount", 3}};
    QTest::newRow("a list of a question, one it has no page for and a question")
        << three << oneList << 1 << 0 << QStringList{"An apple."} << QStringList{"1 1911 10"} << true;
    // Each pick takes the number's remainder by what is left in the pool.
    QTest::newRow("a pool of the same, drawing the one it has no page for first")
        << three << pool << 3 << 1 << QStringList() << QStringList() << true;
    QTest::newRow("a pool of the same, drawing a question, then the one it has no page for")
        << three << pool << 6 << 0 << QStringList{"An apple."} << QStringList{"1 1911 10"} << true;
    const QJsonObject twoLists{{"selectItems", QJsonArray{QJsonArray{"2"}, QJsonArray{"1"}}}};
    QTest::newRow("lists of one it has no page for and of a question, drawing the first")
        << QJsonArray{apple, speech} << twoLists << 2 << 0 << QStringList() << QStringList() << true;
    QTest::newRow("lists of one it has no page for and of a question, drawing the second")
        << QJsonArray{apple, speech} << twoLists << 2 << 1 << QStringList{"An apple."} << QStringList{"1 1911 10"}
        << false;
    const QJsonObject oneDrawn{{"part_script_type", "mt_3"}, {"content_totalcount", 1}};
    QTest::newRow("a pool of one drawn, drawing the one it has no page for")
        << QJsonArray{apple, speech} << oneDrawn << 2 << 1 << QStringList() << QStringList() << true;
    // A question event without questions plays its sound and asks nothing.
    const QJsonObject noQuestions =
        with(QJsonObject{{"type", "MTmultipleChoices"}, {"multipleChoicesList", QJsonArray()}}, sound("choices.mp3"));
    QTest::newRow("lists of a question event without questions and of a question, drawing the first")
        << QJsonArray{noQuestions, apple} << QJsonObject{{"selectItems", QJsonArray{QJsonArray{"1"}, QJsonArray{"2"}}}}
        << 2 << 0 << QStringList() << QStringList() << false;
    QTest::newRow("a pool of one drawn, of a question event without questions and a question, drawing the first")
        << QJsonArray{noQuestions, apple} << oneDrawn << 2 << 0 << QStringList() << QStringList() << false;
    // A word grid of a test has no words of the part's dataList: it plays the part's introduction,
    // which a question leaves, and ends the test, wherever the draw puts it.
    const QJsonObject grid = with(QJsonObject{{"type", "vocabulary_look_and_repeat"}, {"text", "cat"}},
                                  QJsonObject{{"clickEvents", QJsonObject{{"click_1", sound("cat.mp3")}}}});
    const QJsonObject poolOfTwo{
        {"part_script_type", "mt_3"}, {"content_totalcount", 2}, {"systems", QJsonArray{sound("intro.mp3")}}};
    QTest::newRow("a pool of a question and a word grid, with the introduction, drawing the question first")
        << QJsonArray{apple, grid} << poolOfTwo << 2 << 0 << QStringList{"An apple."} << QStringList{"1 1911 10"}
        << true;
    QTest::newRow("a pool of a question and a word grid, with the introduction, drawing the grid first")
        << QJsonArray{apple, grid} << poolOfTwo << 2 << 1 << QStringList() << QStringList() << true;
}

void TstPageNeeds::aTestEndsWhereItsDrawEndsIt()
{
    QFETCH(QJsonArray, events);
    QFETCH(QJsonObject, part);
    QFETCH(int, modulo);
    QFETCH(int, remainder);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, rows);
    QFETCH(bool, left);
    PlayerServices &services = PlayerServices::instance();
    const auto keep = services.seed;
    for (unsigned seed = 1;; ++seed) {
        services.seed = [seed] { return seed; };
        if (playerRandom() % modulo == remainder)
            break;
    }
    ToastRecorder toasts;
    MasteryTestMainWidget *test = openTestPart(events, part);
    QVERIFY2(!toasts.texts().contains(kNotShown), "the test is refused");
    const Play play = playOpenPart(picks, test);
    services.seed = keep;
    test->leaveTest();
    QCOMPARE(play.leftTest, left);
    QCOMPARE(play.ended, !left);
    QCOMPARE(play.picksLeft, 0);
    QCOMPARE(play.rows.filter(QRegularExpression("^1 ")), rows);
}

void TstPageNeeds::aDrawOfAnEventBetweenTwoWordsToSortIsRefused_data()
{
    QTest::addColumn<int>("fillers"); // events passed over, drawn with the three
    QTest::addColumn<bool>("ann");    // another event that asks, so that no draw asks nothing
    QTest::addColumn<int>("drawn");
    // Few enough draws to walk each; more, each known; more than the check knows one by one.
    QTest::newRow("three events, all drawn") << 0 << false << 3;
    QTest::newRow("seven events, four drawn") << 3 << true << 4;
    QTest::newRow("eight events, all drawn") << 5 << false << 8;
}

void TstPageNeeds::aDrawOfAnEventBetweenTwoWordsToSortIsRefused()
{
    QFETCH(int, fillers);
    QFETCH(bool, ann);
    QFETCH(int, drawn);
    const QJsonObject classmate{{"type", "middle_common_classification_new_1"},
                                {"text", "classmate"},
                                {"category_first_id", "51"},
                                {"content_id", 1751},
                                {"scores", 5}};
    const QJsonObject teacher = patched(classmate, QJsonObject{{"text", "teacher"}, {"content_id", 1752}});
    const QJsonObject listenToTom = with(QJsonObject{{"type", "text"}, {"text", "Listen to Tom."}}, sound("tom.mp3"));
    QJsonArray events{classmate, teacher, listenToTom};
    for (int i = 0; i < fillers; ++i)
        events << with(QJsonObject{{"type", "multipleChoices"}, {"multipleChoicesList", QJsonArray()}},
                       sound("unheard.mp3"));
    if (ann)
        events << with(QJsonObject{{"type", "text"}, {"text", "Listen to Ann."}}, sound("ann.mp3"));
    const QJsonObject part{{"part_type", "questions"},
                           {"content_perpage", drawn},
                           {"content_perPageCount", 1},
                           {"CategoryFirsts", QJsonArray{QJsonObject{{"text", "People"}, {"id", "51"}},
                                                         QJsonObject{{"text", "Places"}, {"id", "52"}}}}};

    // A draw that puts Tom between the two words.
    PlayerServices &services = PlayerServices::instance();
    const auto keep = services.seed;
    for (unsigned seed = 1;; ++seed) {
        services.seed = [seed] { return seed; };
        const QVector<int> places = PartSteps::drawnPlaces(events.size(), drawn, [] { return playerRandom(); });
        const int tom = places.indexOf(2);
        if (tom >= 0 && places.indexOf(0) >= 0 && places.indexOf(1) >= 0
            && qMin(places.indexOf(0), places.indexOf(1)) < tom && tom < qMax(places.indexOf(0), places.indexOf(1)))
            break;
    }

    // Played with the check set aside: the part ends, and Tom is neither heard nor read.
    PartFileCheck::setPlayerRules({});
    openPart(events, part);
    const Play played = playOpenPart({"drag:widgetLeft", "drag:widgetLeft"}, nullptr, "Tom");
    cleanup();
    QVERIFY2(played.ended, qPrintable(played.requests.join(", ")));
    QVERIFY2(!played.sawText && played.requests.filter("tom").isEmpty(), qPrintable(played.requests.join(", ")));

    // With the check: refused, as the event never shown.
    QList<Refusal> refusals;
    checkKeepingRefusals(&refusals);
    ToastRecorder toasts;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is never shown"));
    openPart(events, part);
    services.seed = keep;
    QVERIFY(toasts.texts().contains(kNotShown));
    QVERIFY(!course()->currentWidget());
    QVERIFY(!refusals.isEmpty());
    for (const Refusal &refusal : qAsConst(refusals))
        QVERIFY2(refusal.failure == Refusal::Failure::NeverShown,
                 qPrintable(QStringLiteral("refused as %1: %2").arg(failureName(refusal.failure), refusal.reason)));
}

void TstPageNeeds::aWordGridOfBlankCardsInHomeworkEndsAskingNothing()
{
    QJsonArray words;
    for (const char *word : {"pencil", "book"})
        words << QJsonObject{{"type", "word_repetition_sr"},
                             {"text", word},
                             {"content_id", 1761 + words.size()},
                             {"scores", 10},
                             {"clickEvents", QJsonObject{{"click_1", sound(QString("%1.mp3").arg(word))}}},
                             {"childEvents", QJsonArray{sr()}}};
    ZoRouterManager *router = ZoRouterManager::instance();
    // The one activity of a homework, as the task list opens it.
    const auto openHomework = [&] {
        ++m_part;
        const QJsonObject part{
            {"part_id", m_part},
            {"lesson_id", 7},
            {"part_type", "normal"},
            {"part_script_type", "normal"},
            {"display_article", 0},
            {"systems", QJsonArray()},
            {"events", QJsonArray{QJsonObject{{"type", "word_repetition_sr"}, {"content_id", 1760}, {"scores", 10}}}},
            {"dataList", words}};
        QFile f(m_dir + QStringLiteral("/json%1").arg(m_part));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QJsonDocument(part).toJson());
        f.close();
        zamtoTaskPartInfo activity;
        activity.id = m_part;
        router->setTaskPartList({activity});
        return static_cast<ZamtoTaskCourseMainWidget *>(router->taskCoursePage()->widget());
    };
    const auto leave = [&](ZamtoTaskCourseMainWidget *page) {
        if (page->currentWidget())
            page->currentWidget()->stopPlayMedia(true);
        page->leavePart();
        page->taskMessageBox()->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    // Played with the check set aside: nothing to click, and the finish ends the activity.
    PartFileCheck::setPlayerRules({});
    CourseServiceFakes::clearRequests();
    ZamtoTaskCourseMainWidget *page = openHomework();
    QTRY_VERIFY(!page->taskMessageBox()->isHidden());
    QTest::mouseClick(page->taskMessageBox()->startButton(), Qt::LeftButton);
    QTRY_VERIFY(page->currentWidget() && page->currentWidget()->isVisible());
    Play play;
    for (int heard = 0; heard < CourseServiceFakes::requests().size(); ++heard) {
        hearOut(CourseServiceFakes::requests().at(heard), play);
        QCoreApplication::processEvents();
    }
    QList<QWidget *> cards = page->currentWidget()->findChildren<QWidget *>();
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [](QWidget *w) { return !w->inherits("VocabularyLookAndRepeatItem") || w->isHidden(); }),
                cards.end());
    QCOMPARE(cards.size(), 2);
    for (QWidget *card : qAsConst(cards))
        QVERIFY(!showsSomething(card, m_dir));
    auto *finish = page->topControlWidget()->findChild<QPushButton *>("pushButton_finish");
    QVERIFY(finish && finish->isVisible());
    const int group = router->getGroupId();
    QTest::mouseClick(finish, Qt::LeftButton);
    QTRY_VERIFY(!page->taskMessageBox()->isHidden());
    QCOMPARE(exercisetest::rows(group), QStringList{"0 0 0"});
    QCOMPARE(CourseServiceFakes::requests().filter(QRegularExpression("^(speech|record)")), QStringList());
    leave(page);

    // With the check: refused as the activity that asks nothing.
    QList<Refusal> refusals;
    checkKeepingRefusals(&refusals);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no card of the part's dataList shows anything"));
    page = openHomework();
    QTRY_VERIFY(!refusals.isEmpty());
    for (const Refusal &refusal : qAsConst(refusals))
        QVERIFY2(refusal.failure == Refusal::Failure::NothingAsked,
                 qPrintable(QStringLiteral("refused as %1: %2").arg(failureName(refusal.failure), refusal.reason)));
    leave(page);
}

void TstPageNeeds::aGroupOpeningWithARepetitionIsAskedOnThePageUp_data()
{
    QTest::addColumn<QJsonObject>("first");
    QTest::addColumn<QString>("keeper");
    QTest::addColumn<bool>("kept");
    const QJsonObject said{{"text", "Hello, Tom."},
                           {"answer", "Hello, Tom."},
                           {"content_id", 1801},
                           {"scores", 5},
                           {"childEvents", QJsonArray{sr()}}};
    for (const char *type : {"sentence_by_sentence", "role_listen_and_repeat_sr", "primary_sr_reading",
                             "question_and_answer_sr", "reading_sr", "recap_passage_repetition_sr"}) {
        QJsonObject first = with(said, sound("hello.mp3"));
        first.insert("type", QString::fromLatin1(type));
        if (QLatin1String(type) == QLatin1String("question_and_answer_sr"))
            first.insert("answers", QJsonArray{QJsonObject{{"text", "Hello, Tom."}}});
        for (const char *keeper : {"speech_repetition_sr", "review_look_and_click"})
            QTest::addRow("%s, then %s", type, keeper)
                << first << QString::fromLatin1(keeper) << (QLatin1String(type) != QLatin1String("reading_sr"));
    }
}

void TstPageNeeds::aGroupOpeningWithARepetitionIsAskedOnThePageUp()
{
    QFETCH(QJsonObject, first);
    QFETCH(QString, keeper);
    QFETCH(bool, kept);
    QJsonObject repetition = with(first, sound("goodbye.mp3"));
    repetition.insert("type", keeper);
    repetition.insert("text", "Goodbye, Ann.");
    repetition.insert("answer", "Goodbye, Ann.");
    repetition.insert("content_id", 1802);
    if (repetition.contains("answers"))
        repetition.insert("answers", QJsonArray{QJsonObject{{"text", "Goodbye, Ann."}}});
    const QJsonObject part{{"part_type", "summary"},
                           {"eventLists", QJsonArray{QJsonObject{{"events", QJsonArray{first}}},
                                                     QJsonObject{{"events", QJsonArray{repetition}}}}}};
    ToastRecorder toasts;
    openPart(QJsonArray(), part);
    if (!kept) {
        QVERIFY2(toasts.texts().contains(kNotShown), "a page holding the first group's list is kept for the second");
        return;
    }
    QVERIFY2(!toasts.texts().contains(kNotShown), "the part is refused");
    const Play play = playOpenPart({});
    QVERIFY2(play.leftPart, qPrintable(QStringLiteral("the part stands; asked: %1").arg(play.requests.join(", "))));
    // The repetition's own sentence is asked, and answered right for it.
    QVERIFY2(!play.requests.filter(QStringLiteral("speech Goodbye, Ann.")).isEmpty(),
             qPrintable(
                 QStringLiteral("the repetition's sentence was never asked; asked: %1").arg(play.requests.join(", "))));
    QVERIFY2(play.rows.contains(QStringLiteral("1 1802 5")),
             qPrintable(QStringLiteral("no right row of the repetition; rows: %1").arg(play.rows.join(", "))));
}

QTEST_MAIN(TstPageNeeds)
#include "tst_pageneeds.moc"
