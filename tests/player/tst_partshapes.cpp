// Parts of every shape, made by chance from a fixed seed, each walked by the part check and played
// through the real course page or mastery test: what the check says of a part is what the pupil
// then meets. Admitted, the pupil meets its events in the order the walk gives, each on the page
// it names, kept or built for it, put up or not, hears the part's introduction where the walk puts
// it, and the part ends as the walk says; no other draw of it that the player can make walks to a
// failure. Refused, the part is not shown; played all the same, with the check set aside, the pupil
// meets the failure its reason names: no page put up where she must go on by herself, an event of
// the part never shown, or a part that asks her nothing. The pupil hears every sound and cue out,
// for half the shapes says every sentence asked for right and lets every recording end (for the
// others says and records nothing), and goes on with the next button wherever a page waits for an
// answer, as the walk's account assumes.
//
// CI walks and plays kShapes shapes of seed kSeed; YELT_PART_SHAPES=<count>[:<seed>[:<first>]] makes
// more by hand (e.g. YELT_PART_SHAPES=5000:7 build/tests/player/tst_partshapes), or plays one again
// (YELT_PART_SHAPES=1038:7:1037 plays shape 1037 of seed 7 alone).

#include <QRandomGenerator>
#include <QSet>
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
        } else if (partType == QLatin1String("questions") && chance(30)) {
            // A page of questions with more orders to draw than the check walks, readings among them,
            // most events whole so that the draw rather than a field decides.
            QJsonArray list;
            const int n = 6 + below(3);
            int readings = 1 + below(3);
            for (int k = 0; k < n; ++k) {
                const bool reading = readings > 0 && below(n - k) < readings;
                readings -= reading ? 1 : 0;
                list << (reading ? event(QStringLiteral("reading_sr"), true) : event(pick(courseTypes()), chance(80)));
            }
            part.insert("events", list);
            part.insert("display_article", chance(70) ? 1 : 0);
            part.insert("content_perpage", 2);
            part.insert("content_perPageCount", 2);
        } else if (chance(15)) {
            // A part of word cards, which the course page plays when it has no other list.
            part.insert("events", QJsonArray());
            part.insert("dataList", events(1 + below(5), courseTypes()));
        } else if (chance(12)) {
            gridPart(part);
        } else if (chance(12)) {
            part.insert("events", repetitionAfterPassOver());
        } else {
            part.insert("events", events(1 + below(5), courseTypes()));
        }
        if (partType == QLatin1String("questions") && !part.contains("content_perpage")) {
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

    // A word grid as its lessons give it: its event in `events`, with or without fields of its own,
    // and its words, the cards, in the part's `dataList` (some without a picture, none at all).
    void gridPart(QJsonObject &part)
    {
        static const QStringList grids{"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"};
        const QString type = pick(grids);
        const int id = ++m_nextId;
        QJsonArray list{chance(50) ? QJsonObject{{"type", type}, {"content_id", id}, {"scores", 5}} : event(type)};
        // An event after the grid, which ends the part after its last word.
        if (chance(20))
            list << event(pick(courseTypes()));
        static const QStringList texts{"pencil", "book", "bag"};
        QJsonArray words;
        for (int k = 0, n = chance(10) ? 0 : 1 + below(3); k < n; ++k) {
            const int wordId = ++m_nextId;
            QJsonObject word{{"type", type},
                             {"text", texts.at(k)},
                             {"content_id", wordId},
                             {"scores", 5},
                             {"clickEvents", QJsonObject{{"click_1", sound(QStringLiteral("w%1.mp3").arg(wordId))}}}};
            if (chance(75))
                word.insert("picture", texts.at(k) + QStringLiteral(".png"));
            switch (below(3)) {
            case 0:
                word.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
                break;
            case 1:
                word.insert("childEvents", QJsonArray{QJsonObject{{"type", "record"}}, QJsonObject{{"type", "replay"}}});
                break;
            default:
                break;
            }
            words << word;
        }
        part.insert("events", list);
        part.insert("dataList", words);
    }

    // A type that keeps the page before it, after an event passed over (one of nothing of its own,
    // on a page built for it or kept), with or without something before it and after it.
    QJsonArray repetitionAfterPassOver()
    {
        static const QStringList empties{"text",           "passage_listening",      "sentence_by_sentence",
                                         "question_and_answer_sr", "primary_sr_reading", "primary_reading",
                                         "role_listen_and_repeat_sr", "look_listen_record"};
        static const QStringList keepers{"speech_repetition_sr", "review_look_and_click"};
        QJsonArray list;
        if (chance(50))
            list << event(pick(courseTypes()));
        list << QJsonObject{{"type", pick(empties)}, {"content_id", ++m_nextId}};
        const QString keeper = pick(keepers);
        list << (chance(70) ? event(keeper) : QJsonObject{{"type", keeper}, {"content_id", ++m_nextId}});
        if (chance(40))
            list << event(pick(courseTypes()));
        return list;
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
    // `whole`: with every field its page may need (none left out or emptied).
    QJsonObject event(const QString &type, bool whole = false)
    {
        const int id = ++m_nextId;
        if (!whole && chance(15)) {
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
            if (whole)
                break;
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
    // The play's only: no page was up with it, and the pupil had to go on by herself.
    bool stoodEmpty = false;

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

// Whether the part played as the walk says: the same events on the same pages, ending alike. Where
// the walk has a page take its whole list, the part is that page's from there: the page goes through
// the list and ends the part itself once its pupil is through it, where this pupil, who answers none
// of it, may go on past it instead, into the events the walk has after it, which ask nothing (or the
// check refuses the part). The two are held together up to that page, and the part must end.
bool playedAsWalked(const QVector<Met> &walked, PartSteps::Ending walkedEnding, const QVector<Met> &played,
                    PartSteps::Ending playedEnding)
{
    const auto same = [](const Met &a, const Met &b) { return a.text() == b.text(); };
    const auto wholeList = std::find_if(walked.begin(), walked.end(), [](const Met &m) { return m.wholeList && m.putUp; });
    const int upTo = wholeList == walked.end() ? walked.size() : int(wholeList - walked.begin()) + 1;
    if (played.size() < upTo || (wholeList == walked.end() && played.size() != walked.size()))
        return false;
    for (int i = 0; i < upTo; ++i)
        if (!same(played.at(i), walked.at(i)))
            return false;
    if (wholeList != walked.end())
        return playedEnding != PartSteps::Ending::Stands;
    return playedEnding == walkedEnding;
}

QStringList texts(const QVector<Met> &met)
{
    QStringList out;
    for (const Met &m : met)
        out << m.text();
    return out;
}

// What a part refused fails the pupil by, as she meets it when it is played all the same.
enum class Failure {
    None,
    NoPageUp,     // an event gets no page, and she must go on from the empty course page herself
    NeverShown,   // an event of the part is never shown before the part ends
    NothingAsked, // the part asks her nothing, and is over
    // The part asks her nothing but on pages that show nothing among others (cards without their
    // pictures): she meets that only where she clicks them, and rows of its own play it.
    ShowsNothing,
    Named,        // one she does not see here (a wrong row whatever she picks): a row of its own plays it
    Unknown,
};

QString failureText(Failure f)
{
    switch (f) {
    case Failure::None:
        return QStringLiteral("none");
    case Failure::NoPageUp:
        return QStringLiteral("an event with no page up, left by the pupil");
    case Failure::NeverShown:
        return QStringLiteral("an event never shown");
    case Failure::NothingAsked:
        return QStringLiteral("nothing asked");
    case Failure::ShowsNothing:
        return QStringLiteral("nothing asked but on pages that show nothing");
    case Failure::Named:
        return QStringLiteral("a failure played by a row of its own");
    case Failure::Unknown:
        break;
    }
    return QStringLiteral("a failure this test does not know");
}

// The refusals whose failure this test's pupil cannot meet: she neither picks, drags, clicks a card
// nor says what a page shows, and goes on wherever a page waits; so a question that cannot be
// answered right, a sentence said against nothing, a page that takes its whole list or its type's
// run and ends only once the pupil is through it, or a card that shows nothing to click all pass
// her by. Each is played, check set aside, to its fault by rows of tst_pageneeds
// (refusedShapesShowTheirFault), which also hold the log line.
struct NamedRefusal
{
    const char *pattern;
    const char *heldBy;
};
const NamedRefusal kNamedRefusals[] = {
    {"^\\S+ \\([^)]*\\) has no ", "a row for each demand of each page (\"spoken fill-in without its answer\", ...)"},
    {"^\\S+\\.items hold \\d+ that can be shown|^none of the \\d+ items at", "\"fill-in without its options\""},
    {"^\\S+\\.items\\[\\d+\\] is the right option and shows nothing", "\"correct-photo whose right picture is missing\""},
    {"^\\S+\\.items\\[\\d+\\] shows nothing, and the answer needs it", "\"picture order with a piece that shows nothing\""},
    {"^\\S+\\.multipleChoicesList\\[\\d+\\] \\([^)]*\\) asks nothing", "\"choice questions without their options\""},
    {"^\\S+ \\([^)]*\\) lays out \\S+ as its own: ", "\"a sentence with a blank after a new cloze, laid out in its passage\""},
    {"^\\S+ \\([^)]*\\) is never shown: \\S+ \\([^)]*\\) takes the whole part and ends it|may be drawn before an event "
     "that asks, and ends the part there: its page takes the whole part$",
     "\"a question after the title of a new cloze\", \"an event after a word grid in its own form\""},
    {"^\\S+ \\([^)]*\\) is never shown: the page of \\S+ takes every ", "\"an event between two words to sort\""},
    // A page's own decision, where its way depends on more than one field.
    {"^\\S+ \\([^)]*\\): ", "a row for each page's decision (\"a new cloze blank without a right option\", \"word to "
                            "sort of a category past the page's three columns\", \"correct-photo without its pictures\", "
                            "...)"},
};

bool namedRefusal(const QString &problem)
{
    for (const NamedRefusal &n : kNamedRefusals)
        if (problem.contains(QRegularExpression(QString::fromLatin1(n.pattern))))
            return true;
    return false;
}

// The failure a refusal's reason names.
Failure failureOf(const QString &problem)
{
    if (problem.isEmpty())
        return Failure::None;
    if (namedRefusal(problem))
        return Failure::Named;
    static const QRegularExpression noPageUp(
        "^\\S+ \\([^)]*\\) keeps the page of the event before it, and (no page is up|may be drawn with no page up)");
    static const QRegularExpression neverShown(
        "^(\\S+( \\([^)]*\\))? ends the part before \\S+ \\([^)]*\\) is shown|\\S+ \\([^)]*\\) may be drawn before an "
        "event that asks, and ends the part there)");
    // A draw that puts two readings left to the passage button first and last passes all it drew.
    static const QRegularExpression nothingAsked("^(its pages ask nothing of any event it plays|a draw of it may ask "
                                                 "nothing|a draw of it may begin and end with a reading left to the "
                                                 "passage button)");
    if (problem.contains(noPageUp))
        return Failure::NoPageUp;
    if (problem.contains(neverShown))
        return Failure::NeverShown;
    if (problem.contains(nothingAsked))
        return Failure::NothingAsked;
    return Failure::Unknown;
}

// The event a never-shown failure names ("events[2]", "eventLists[1].events[0]"), in `lists` as
// the walk had them; 0 when it names none there.
int namedContentId(const QString &problem, const QVector<QVector<kivranevents>> &lists)
{
    QRegularExpressionMatch m = QRegularExpression("before ((?:eventLists\\[(\\d+)\\]\\.)?\\w+\\[(\\d+)\\]) \\(")
                                    .match(problem);
    if (!m.hasMatch())
        m = QRegularExpression("^((?:eventLists\\[(\\d+)\\]\\.)?\\w+\\[(\\d+)\\]) \\([^)]*\\) is never shown").match(problem);
    if (!m.hasMatch())
        return 0;
    const int group = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int step = m.captured(3).toInt();
    return lists.value(group).value(step).content_id;
}

// What a walk of one draw fails the pupil by, if anything. A page's notice of its own (the
// placeholder's) is shown to her; a page among others that shows nothing of an event asks nothing
// of it, and she meets that only where she clicks what it shows (a row of its own plays it).
Failure failureOfWalk(const PartSteps::Walked &w)
{
    if (!w.problem.isEmpty())
        return failureOf(w.problem);
    const auto shown = [](const PartSteps::EventMet &m) {
        return m.way == PageNeeds::Way::Shows || m.way == PageNeeds::Way::ShowsAndEndsPart;
    };
    if (std::any_of(w.met.begin(), w.met.end(), shown))
        return Failure::None;
    if (std::any_of(w.met.begin(), w.met.end(),
                    [](const PartSteps::EventMet &m) { return m.way == PageNeeds::Way::ShowsNothing; }))
        return Failure::ShowsNothing;
    return Failure::NothingAsked;
}

// A player seeds its generator anew before each draw, with a number that changes once a second,
// and takes one number of it for every pick of the draw (playerRandom): what it can draw is decided
// by that number's remainder by each count it picks from. The shapes draw from lists of at most
// eight events, so the remainder by 840 (the least multiple of 1 to 8) decides a draw: a seed for
// each of the 840 remainders makes every draw the player can make of them.
constexpr int kDrawRemainders = 840;

// A seed of the player's generator for each remainder of its number by kDrawRemainders.
const QVector<unsigned> &seedsOfEveryDraw()
{
    static const QVector<unsigned> seeds = [] {
        QVector<unsigned> found(kDrawRemainders, 0);
        int left = kDrawRemainders;
        const auto before = PlayerServices::instance().seed;
        for (unsigned s = 1; left > 0; ++s) {
            PlayerServices::instance().seed = [s] { return s; };
            unsigned &slot = found[playerRandom() % kDrawRemainders];
            if (slot == 0) {
                slot = s;
                --left;
            }
        }
        PlayerServices::instance().seed = before;
        return found;
    }();
    return seeds;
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

    // The lists the player plays of the part, drawn with the seed the player's generator has now.
    static QVector<QVector<kivranevents>> playedLists(const kivrangetClassInfo &part, PartFileCheck::Player player)
    {
        QVector<QVector<kivranevents>> lists;
        if (player == PartFileCheck::Player::MasteryTest) {
            lists << drawMasteryTestSelection(part, [] { return playerRandom(); });
            return lists;
        }
        const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
        if (part.part_type == QLatin1String("summary")) {
            for (const QVector<kivranevents> *group : played)
                lists << *group;
        } else if (!played.isEmpty()) {
            lists << PartSteps::drawnList(part, *played.first(), [] { return playerRandom(); });
        }
        return lists;
    }

    // The walk of the lists the player plays with its generator's seed as it is now, of a part its
    // player was given (its blank options dropped); `drawn` gets those lists.
    static PartSteps::Walked walkDraw(const kivrangetClassInfo &given, PartFileCheck::Player player,
                                      QVector<QVector<kivranevents>> *drawn)
    {
        *drawn = playedLists(given, player);
        return PartSteps::walk(given, player, *drawn);
    }

    static kivrangetClassInfo given(kivrangetClassInfo part, PartFileCheck::Player player)
    {
        PartFileCheck::dropBlankOptions(part, player);
        return part;
    }

    // What the walk says the pupil meets, for the lists the player plays with the seed fixed.
    static QVector<Met> walked(const kivrangetClassInfo &part, PartFileCheck::Player player, PartSteps::Walked *whole)
    {
        QVector<QVector<kivranevents>> lists;
        *whole = walkDraw(given(part, player), player, &lists);
        QVector<Met> met;
        for (const PartSteps::EventMet &t : whole->met) {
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

    // Calls `each` with the walk of every distinct draw the player can make, that of the shape's own
    // seed first (of a part played as it stands, the one), until it returns true; the seed it
    // stopped at, 0 for none.
    static unsigned findDraw(const kivrangetClassInfo &part, PartFileCheck::Player player, unsigned ownSeed,
                             const std::function<bool(const PartSteps::Walked &, const QVector<QVector<kivranevents>> &)> &each)
    {
        const kivrangetClassInfo dropped = given(part, player);
        const bool byChance = PartSteps::draws(part, player).byChance();
        QSet<QString> walkedDraws;
        QVector<unsigned> seeds{ownSeed};
        if (byChance)
            seeds += seedsOfEveryDraw();
        for (const unsigned s : qAsConst(seeds)) {
            PlayerServices::instance().seed = [s] { return s; };
            QVector<QVector<kivranevents>> lists;
            const QVector<QVector<kivranevents>> drawn = playedLists(dropped, player);
            QStringList ids;
            for (const QVector<kivranevents> &list : drawn) {
                for (const kivranevents &e : list)
                    ids << QString::number(e.content_id);
                ids << QStringLiteral("|");
            }
            if (walkedDraws.contains(ids.join(',')))
                continue;
            walkedDraws.insert(ids.join(','));
            const PartSteps::Walked w = walkDraw(dropped, player, &lists);
            if (each(w, lists))
                return s;
        }
        return 0;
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

    // What the pupil met of a part, how it ended, and whether she was asked anything: a sentence to
    // say, a recording, or a page put up with something of the lesson on it that waited for her.
    struct Play
    {
        QVector<Met> met;
        PartSteps::Ending ending = PartSteps::Ending::Stands;
        bool asked = false;
    };

    // Plays the part as the pupil does.
    Play played(const Shape &shape)
    {
        const bool homework = shape.player == PartFileCheck::Player::Homework;
        MasteryTestMainWidget *test = nullptr;
        ZamtoCoursePageCore *page = homework ? homeworkPage() : course();
        Q_ASSERT(page);
        Play play;
        QVector<Met> &met = play.met;
        QPointer<QWidget> last;
        int heardBefore = 0;
        const auto shownNow = [&]() -> QWidget * {
            return test ? static_cast<QWidget *>(test->currentWidget()) : page->currentWidget();
        };
        PlayerServices::instance().eventPlaced = [&](int step) {
            Met m;
            QWidget *shown = shownNow();
            m.contentId = test ? test->selection().value(step).content_id
                               : page->currentOperateData().value(step).content_id;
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
                if (kind == QLatin1String("speech") || kind == QLatin1String("record"))
                    play.asked = true;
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
            QWidget *shown = shownNow();
            if (exercisetest::firePendingStep(shown) || (!test && exercisetest::firePendingStep(page)))
                continue;
            // The page waits: for an answer, where it shows something of the lesson; with no page
            // up, for nothing but the pupil.
            const bool up = shown && shown->isVisible();
            if (up && exercisetest::showsSomething(shown, m_dir))
                play.asked = true;
            if (!up && !met.isEmpty())
                met.last().stoodEmpty = true;
            if (test)
                test->slot_playNext();
            else
                page->slot_playNext();
            QCoreApplication::processEvents();
        }
        play.ending = finished() ? PartSteps::Ending::Finished
                      : wasLeft() ? PartSteps::Ending::Left
                                  : PartSteps::Ending::Stands;
        PlayerServices::instance().eventPlaced = nullptr;
        if (test)
            test->leaveTest();
        if (task)
            task->leavePart();
        return play;
    }

    // Whether the play shows the failure, for the log where it does not.
    QString missing(Failure failure, const Play &play, int namedId)
    {
        switch (failure) {
        case Failure::NoPageUp:
            if (std::any_of(play.met.begin(), play.met.end(), [](const Met &m) { return m.stoodEmpty; }))
                return QString();
            break;
        case Failure::NeverShown:
            if (namedId != 0 && play.ending != PartSteps::Ending::Stands
                && std::none_of(play.met.begin(), play.met.end(),
                                [namedId](const Met &m) { return m.contentId == namedId && m.putUp; }))
                return QString();
            break;
        case Failure::NothingAsked:
            if (!play.asked)
                return QString();
            break;
        default:
            break;
        }
        return QStringLiteral("played with the check set aside, it does not show %1 (%2, %3 asked); met:\n  %4")
            .arg(failureText(failure), endingText(play.ending), QLatin1String(play.asked ? "something" : "nothing"),
                 texts(play.met).join(QStringLiteral("\n  ")));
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
        PlayerServices::instance().eventPlaced = nullptr;
        PartFileCheck::setPlayerRules(PartSteps::playerRules());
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
        int refusalsPlayed = 0;
        QStringList drifts;
        // Qt Test stops printing messages after the first 2,000 (the pages' own debug lines count),
        // which a run of thousands of shapes passes: each drift goes to stderr whole.
        const auto drift = [&](int number, const QString &account) {
            fprintf(stderr, "drift: %s\n", qPrintable(account));
            drifts << QString::number(number);
        };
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
            const kivrangetClassInfo part = parsed(shape.part);
            const QString problem = PartFileCheck::problem(part, shape.player);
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
                // Refused by its form (no event to play, a type naming no page), not by its pages.
                PartFileCheck::setPlayerRules({});
                const bool byForm = !PartFileCheck::problem(part, shape.player).isEmpty();
                PartFileCheck::setPlayerRules(PartSteps::playerRules());
                if (byForm)
                    continue;
                const Failure failure = failureOf(problem);
                if (failure == Failure::Named) {
                    // Its fault is played by a row of its own; of a part drawn by chance, a draw the
                    // player can make must come to it.
                    if (PartSteps::draws(part, shape.player).byChance()
                        && findDraw(part, shape.player, drawSeed,
                                    [](const PartSteps::Walked &w, const QVector<QVector<kivranevents>> &) {
                                        return failureOfWalk(w) != Failure::None;
                                    })
                               == 0)
                        drift(number, QStringLiteral("%1\nrefused (%2), and no draw of it the player can make fails")
                                          .arg(name, problem));
                    continue;
                }
                if (failure == Failure::Unknown) {
                    drift(number, QStringLiteral("%1\nrefused for a reason this test knows no failure of: %2").arg(name, problem));
                    continue;
                }
                // The draw that fails so: the shape's own, or one the player makes with another seed.
                int namedId = 0;
                const unsigned failingSeed =
                    findDraw(part, shape.player, drawSeed,
                             [&](const PartSteps::Walked &w, const QVector<QVector<kivranevents>> &lists) {
                                 namedId = namedContentId(w.problem, lists);
                                 return failureOfWalk(w) == failure;
                             });
                // Nothing asked but on pages that show nothing among others: she meets that only
                // where she clicks them.
                if (failingSeed == 0 && failure == Failure::NothingAsked
                    && findDraw(part, shape.player, drawSeed,
                                [](const PartSteps::Walked &w, const QVector<QVector<kivranevents>> &) {
                                    return failureOfWalk(w) == Failure::ShowsNothing;
                                })
                           != 0)
                    continue;
                if (failingSeed == 0) {
                    drift(number, QStringLiteral("%1\nrefused (%2), and no draw of it walks to %3")
                                      .arg(name, problem, failureText(failure)));
                    continue;
                }
                // Played all the same, the draw that fails so: the pupil meets the failure.
                PlayerServices::instance().seed = [failingSeed] { return failingSeed; };
                PartFileCheck::setPlayerRules({});
                const Play play = played(shape);
                cleanup();
                ++refusalsPlayed;
                const QString notShown = missing(failure, play, namedId);
                if (!notShown.isEmpty())
                    drift(number, QStringLiteral("%1\nrefused: %2\n%3 (the draw of seed %4)")
                                      .arg(name, problem, notShown)
                                      .arg(failingSeed));
                continue;
            }
            ++admitted;
            PartSteps::Walked walk;
            const QVector<Met> expected = walked(part, shape.player, &walk);
            const Play play = played(shape);
            QVERIFY2(!toasts.texts().contains(kNotShown), qPrintable(name));
            cleanup();
            // The part as its player draws it can be shown: what the check admits of every draw
            // holds of this one.
            if (!walk.problem.isEmpty()) {
                drift(number, QStringLiteral("%1\nadmitted, and its draw cannot be shown: %2").arg(name, walk.problem));
                continue;
            }
            if (!playedAsWalked(expected, walk.ending, play.met, play.ending)) {
                // Qt Test cuts a failure's message short: the account goes to the log whole.
                drift(number, QStringLiteral("%1\nwalked (%2):\n  %3\nplayed (%4):\n  %5")
                                  .arg(name, endingText(walk.ending), texts(expected).join("\n  "),
                                       endingText(play.ending), texts(play.met).join("\n  ")));
                continue;
            }
            // Nor does any other draw the player can make fail, where it draws by chance.
            if (PartSteps::draws(part, shape.player).byChance()) {
                QString failed;
                const unsigned failingSeed = findDraw(
                    part, shape.player, drawSeed, [&](const PartSteps::Walked &w, const QVector<QVector<kivranevents>> &) {
                        const Failure failure = failureOfWalk(w);
                        // A unit test ends where its draw ends it, having asked something or not.
                        if (failure == Failure::None || (shape.test() && w.problem.isEmpty()))
                            return false;
                        failed = w.problem.isEmpty() ? failureText(failure) : w.problem;
                        return true;
                    });
                if (failingSeed != 0)
                    drift(number, QStringLiteral("%1\nadmitted, and its draw of seed %2 fails: %3")
                                      .arg(name)
                                      .arg(failingSeed)
                                      .arg(failed));
            }
        }
        QVERIFY2(drifts.isEmpty(), qPrintable(QStringLiteral("%1 of %2 shapes of seed %3 are not played as the check "
                                                             "says (stderr has the account of each): %4")
                                                  .arg(drifts.size())
                                                  .arg(count - first)
                                                  .arg(seed)
                                                  .arg(drifts.join(' '))));
        qInfo("%d of %d shapes admitted, walked and played alike; %d refused ones played to their failure", admitted,
              count - first, refusalsPlayed);
        // A walk of nothing but refusals would hold nothing together, nor one of no refusal played.
        QVERIFY(admitted > (count - first) / 10);
        QVERIFY(count - first < 100 || refusalsPlayed > (count - first) / 20);
    }
};

QTEST_MAIN(TstPartShapes)
#include "tst_partshapes.moc"
