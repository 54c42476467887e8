// Parts of every shape, made by chance from a fixed seed, each walked by the part check and played
// through the real course page or mastery test: what the check says of a part is what the pupil
// then meets. Admitted, it is played by a pupil who answers as the lesson's own words say (says the
// sentence, picks the right option, places the word): she meets its events in the order the walk
// gives, each on the page it names, kept or built for it, put up or not, hears the part's
// introduction where the walk puts it, and the part ends as the walk says; each event the walk has
// its page ask her something of (and each its page that holds the part lays out) is answered and
// written under its own ids, once, no row is written for an event passed over or never come to,
// and the part's record once where it ends with it, all read from the part's own study-data group;
// the pages show her no failure of their own; and no other draw of it that the player can make
// walks to a failure. Every fourth admitted part is played again by a pupil who answers nothing and
// goes on with the next button wherever a page waits, as the walk's account assumes. Refused, the
// part is not shown; played all the same, with the check set aside, by the pupil who answers and by
// the one who answers nothing, it shows the failure of the kind the refusal carries: an event with
// no page up where she must go on by herself, an event never shown, nothing asked, a page that
// stands (seen on the page: once she answered all she could, it neither moves on nor offers a way on
// but the bar's next, or a unit test's clock), a right answer judged wrong, a blank page, a question
// of what was never shown or said, a right answer written where nothing was asked (where neither
// shows that one, by a third pupil who picks first what the lesson holds wrong). Refused by its form,
// it has no event to start on, or a type that no page of its player is registered for. The pupils
// hear every sound and cue out.
//
// CI walks and plays kShapes shapes of seed kSeed; YELT_PART_SHAPES=<count>[:<seed>[:<first>]] makes
// more by hand (e.g. YELT_PART_SHAPES=5000:7 build/tests/player/tst_partshapes), or plays one again
// (YELT_PART_SHAPES=1038:7:1037 plays shape 1037 of seed 7 alone). The run's figures (admitted,
// refused, played by the failure each refusal names) end its output, on stderr.

#include <QAbstractButton>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QtTest>

#include "bottomcontrolwidget.h"
#include "courseservicefakes.h"
#include "coursetestkit.h"
#include "exercisegallerykit.h"
#include "exerciseservices.h"
#include "lessonpupil.h"
#include "masterytestmainwidget.h"
#include "masterytestselection.h"
#include "partfilecheck.h"
#include "partsteps.h"
#include "playerfixture.h"
#include "playerservices.h"
#include "recordingfile.h"
#include "recordmanager.h"
#include "refusal.h"
#include "selectitemwidget.h"
#include "sqlutlity.h"
#include "testhttpserver.h"
#include "topcontrolwidget.h"
#include "userinfomgr.h"
#include "vocabularyquizpictureitem.h"
#include "zamtocoursefinish.h"
#include "zamtomainwindow.h"
#include "zamtotaskcoursemainwidget.h"
#include "zamtowebhttpapi.h"

namespace {

constexpr int kShapes = 1000;
constexpr quint32 kSeed = 20261215;

// How many shapes of which seed a run makes, and the first it plays.
struct ShapeRun
{
    int count = kShapes;
    quint32 seed = kSeed;
    int first = 0;
};

ShapeRun shapeRun()
{
    ShapeRun run;
    // <count>[:<seed>[:<first>]]: the shapes before the first are made and not played, so that one
    // shape of a long run is played again alone.
    const QList<QByteArray> setting = qgetenv("YELT_PART_SHAPES").split(':');
    if (!setting.value(0).isEmpty())
        run.count = setting.value(0).toInt();
    if (setting.size() > 1)
        run.seed = setting.value(1).toUInt();
    if (setting.size() > 2)
        run.first = setting.value(2).toInt();
    return run;
}

// Qt Test ends a test function after five minutes, which a run of thousands of shapes by hand passes
// on a busy machine: this test's one function gets a second for each shape besides. Read before the
// test starts its watchdog; CTest's own time-out still bounds the run CI makes.
const bool g_functionTimeout = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(300000 + 1000 * qint64(qMax(0, shapeRun().count))));
    return true;
}();

// A sentence asked for more often than this within one placement of an event is asked again
// without end: a page asks a sentence said right once, and once more at most after it was said
// wrong.
constexpr int kAskedAgainWithoutEnd = 3;

const QString kNotShown = QStringLiteral("课程内容正在准备中，请稍后再试!~");

QJsonObject sound(const QString &file)
{
    return QJsonObject{{"media_type", "audio"}, {"media_filename", file}, {"timeRange", "00:00:000-00:00:800"}};
}

// `base` with the keys of `over` set over it.
QJsonObject with(QJsonObject base, const QJsonObject &over)
{
    for (auto it = over.begin(); it != over.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The value with the names of the lesson's people in its texts changed, each the same way
// everywhere: events of one type then tell their sentences apart, as a lesson's do.
QJsonValue renamed(const QJsonValue &value, const QStringList &to)
{
    static const QStringList names{"Linda", "Tom", "Sarah", "Cindy", "Tony", "Lucy", "Adam"};
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out << renamed(v, to);
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), renamed(it.value(), to));
        return out;
    }
    if (!value.isString())
        return value;
    QString text = value.toString();
    for (int i = 0; i < names.size(); ++i)
        text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(names.at(i))), to.at(i));
    return text;
}

// An event of the type as a lesson gives it, whole, with the content id; its people's names are the
// id's own.
QJsonObject lessonEvent(const QString &type, int id)
{
    static const QStringList others{"Anna",  "Ben",   "Carol", "David", "Emma", "Frank", "Grace",
                                    "Henry", "Irene", "Jack",  "Kate",  "Leo",  "Mary",  "Nick"};
    QStringList to;
    for (int i = 0; i < 7; ++i)
        to << others.at((id + 3 * i) % others.size());
    return renamed(with(lessonpupil::wholeEvent(type, id), QJsonObject{{"content_id", id}}), to).toObject();
}

// One part made by chance: its keys and events, and the player it is for.
struct Shape
{
    QJsonObject part;
    PartFileCheck::Player player = PartFileCheck::Player::Course;
    // The school type of its course (senior high 0, junior middle 4): a senior listening part shows
    // its keywords as its script says.
    int school = 4;
    // The lesson's own words of each event, by its content id: the event whole, as the lesson gives
    // it, whatever of it the part file left out or emptied. A pupil who knows the lesson answers by it.
    QHash<int, QJsonObject> lesson;
    bool test() const { return player == PartFileCheck::Player::MasteryTest; }
};

class ShapeMaker
{
public:
    explicit ShapeMaker(quint32 seed) : m_random(seed) {}

    Shape make(int number)
    {
        Shape shape;
        const int player = below(100);
        shape.player = player < 25   ? PartFileCheck::Player::MasteryTest
                       : player < 40 ? PartFileCheck::Player::Homework
                                     : PartFileCheck::Player::Course;
        // Ids of one shape's events lie apart from those of their items (ten times theirs).
        m_nextId = number * 100 + 100;
        m_previousType.clear();
        m_lesson.clear();
        // Every key the router's defaults would fill is given: the check judges what the router reads.
        QJsonObject part{{"part_id", 5000 + number},
                         {"lesson_id", 7},
                         {"part_script_type", "normal"},
                         {"display_article", chance(50) ? 1 : 0},
                         {"systems", chance(50) ? QJsonArray{sound("intro.mp3")} : QJsonArray()},
                         {"CategoryFirsts", categories(4, QStringLiteral("column"))},
                         {"CategorySeconds", categories(3, QStringLiteral("row"))}};
        if (shape.test())
            return makeTest(shape, part);
        static const QStringList partTypes{"normal", "normal", "normal", "listening", "dialog",
                                           "summary", "summary", "task", "questions", "questions"};
        const QString partType = pick(partTypes);
        part.insert("part_type", partType);
        // The script its pages read: a quiz's clozes, a senior listening that shows its keywords.
        static const QStringList scripts{"Quiz", "listening", "review_passage_summary"};
        const int script = below(15);
        QStringList types = courseTypes();
        if (script < scripts.size()) {
            part.insert("part_script_type", scripts.at(script));
            static const QStringList clozes{"read_and_click_cloze", "read_and_speak_cloze_sr"};
            static const QStringList listenings{"passage_listening", "look_and_listen", "text"};
            // Half of its events of the types whose pages read it.
            const QStringList &readers = script == 0 ? clozes : listenings;
            for (int i = 0, n = types.size(); i < n; ++i)
                types << readers.at(i % readers.size());
            if (script > 0)
                shape.school = 0;
        }
        if (partType == QLatin1String("summary")) {
            QJsonArray groups;
            for (int g = 0, n = 1 + below(3); g < n; ++g)
                groups << QJsonObject{{"events", events(chance(15) ? 0 : 1 + below(3), types)}};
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
                list << (reading ? event(QStringLiteral("reading_sr"), true) : event(pick(types), chance(80)));
            }
            part.insert("events", list);
            part.insert("display_article", chance(70) ? 1 : 0);
            part.insert("content_perpage", 2);
            part.insert("content_perPageCount", 2);
        } else if (chance(15)) {
            // A part of word cards, which the course page plays when it has no other list.
            part.insert("events", QJsonArray());
            part.insert("dataList", events(1 + below(5), types));
        } else if (chance(12)) {
            gridPart(part);
        } else if (chance(12)) {
            part.insert("events", repetitionAfterPassOver());
        } else {
            part.insert("events", events(1 + below(5), types));
        }
        if (partType == QLatin1String("questions") && !part.contains("content_perpage")) {
            part.insert("content_perpage", 1 + below(2));
            part.insert("content_perPageCount", 1 + below(2));
        }
        shape.part = withLessonKeys(part);
        shape.lesson = m_lesson;
        return shape;
    }

private:
    // The part's keys its events' lessons need beside the categories this maker gives (a game's
    // bins, say).
    QJsonObject withLessonKeys(QJsonObject part) const
    {
        for (const QJsonObject &e : m_lesson) {
            const QJsonObject keys = lessonpupil::wholePartKeys(e.value("type").toString());
            for (auto it = keys.begin(); it != keys.end(); ++it)
                if (!part.contains(it.key()))
                    part.insert(it.key(), it.value());
        }
        return part;
    }

    Shape makeTest(Shape shape, QJsonObject part)
    {
        // A test's kinds: one of its lists drawn (1 and 2), or some of its events (3 and 4).
        static const QStringList kinds{"mt_1", "mt_2", "mt_3", "mt_4"};
        const QString kind = pick(kinds);
        part.insert("part_type", "normal");
        part.insert("part_script_type", kind);
        const QJsonArray list = events(1 + below(4), testTypes());
        part.insert("events", list);
        if (kind == QLatin1String("mt_3") || kind == QLatin1String("mt_4")) {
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
        shape.lesson = m_lesson;
        return shape;
    }

    // A word grid as its lessons give it: its event in `events`, with or without fields of its own,
    // and its words, the cards, in the part's `dataList` (some without a picture, none at all).
    void gridPart(QJsonObject &part)
    {
        static const QStringList grids{"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"};
        const QString type = pick(grids);
        const int id = ++m_nextId;
        QJsonArray list;
        if (chance(50)) {
            list << QJsonObject{{"type", type}, {"content_id", id}, {"scores", 5}};
            m_lesson.insert(id, lessonEvent(type, id));
        } else {
            list << event(type);
        }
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
            m_lesson.insert(wordId, word);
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
        list << bareEvent(pick(empties));
        const QString keeper = pick(keepers);
        list << (chance(70) ? event(keeper) : bareEvent(keeper));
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
            // A type no family knows, and one a file gives as a number, which names no page.
            all << "probe_type"
                << "42";
            return all;
        }();
        return types;
    }

    static const QStringList &testTypes()
    {
        static const QStringList types = [] {
            QStringList all = masteryTestTypes();
            // Types the test has no page for, one of them given as a number.
            all << "speech"
                << "middle_new_cloze"
                << "speech_repetition_sr"
                << "42";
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

    // An event of nothing of its own but its type, whose lesson gives it whole.
    QJsonObject bareEvent(const QString &type)
    {
        const int id = ++m_nextId;
        m_lesson.insert(id, lessonEvent(type, id));
        return QJsonObject{{"type", type}, {"content_id", id}};
    }

    // An event of the type with each field given, empty or left out; or one of nothing of its own.
    // `whole`: with every field its page may need (none left out or emptied). The lesson keeps it
    // whole either way.
    QJsonObject event(const QString &type, bool whole = false)
    {
        const int id = ++m_nextId;
        if (!whole && chance(15)) {
            QJsonObject bare{{"type", type}, {"content_id", id}, {"is_new", below(2)}};
            if (chance(30))
                bare.insert("childEvents", QJsonArray{QJsonObject{{"type", "sr"}}});
            m_lesson.insert(id, with(lessonEvent(type, id), bare));
            binAsFiled(id, bare);
            return bare;
        }
        QJsonObject e = with(lessonEvent(type, id), QJsonObject{{"scores", 5}, {"is_new", below(2)}});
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
        m_lesson.insert(id, e);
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
        binAsFiled(id, e);
        return e;
    }

    // A sorting game's bin is the one its picture names, or the first of the part's where it names
    // none, as the lessons' files have it: the lesson of an event filed without one has the first.
    void binAsFiled(int id, const QJsonObject &filed)
    {
        const QString type = filed.value("type").toString();
        if ((type != QLatin1String("primary_garbage_bin_classification")
             && type != QLatin1String("primary_common_classification"))
            || !filed.value("picture").toString().isEmpty())
            return;
        const QJsonArray bins = lessonpupil::wholePartKeys(type).value("dataMenu").toArray();
        m_lesson[id].insert("picture", bins.first().toObject().value("picture"));
    }

    // The categories "1" to "count", which the sorting, matching and table pages place words by,
    // each shown as `name` and its number: a table's columns and rows are told apart by their titles.
    static QJsonArray categories(int count, const QString &name)
    {
        QJsonArray out;
        for (int i = 1; i <= count; ++i)
            out << QJsonObject{{"text", QStringLiteral("%1 %2").arg(name).arg(i)}, {"id", QString::number(i)}};
        return out;
    }

    int below(int n) { return n <= 1 ? 0 : int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    QString pick(const QStringList &from) { return from.at(below(from.size())); }

    QRandomGenerator m_random;
    int m_nextId = 0;
    QString m_previousType;
    QHash<int, QJsonObject> m_lesson;
};

// One event as the pupil met it, or as the walk says she meets it.
struct Met
{
    int contentId = 0;
    QString page;
    bool kept = false;
    bool putUp = false;
    bool introduction = false;
    // The walk's only: the page asks something of it; the page takes its whole list and holds the
    // part with it.
    bool asks = false;
    bool wholeList = false;
    // The walk's only: the list and step it is at, and where its page takes the run of its type,
    // the step the player goes on at once the pupil is through the run on it.
    int list = 0;
    int step = 0;
    int runEnd = -1;
    // The play's only: no page was up with it, and the pupil had to go on by herself.
    bool stoodEmpty = false;
    // The walk's only: its page's way with it, and where that page holds the part, the events of
    // its list it lays out as its own (by content id) with its way with each, the words of the
    // part's dataList where it is a grid of them.
    PageNeeds::Way way = PageNeeds::Way::PassesOver;
    QVector<QPair<int, PageNeeds::Way>> laidOut;
    bool wholeDataList = false;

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

// The place in the walk of the page that takes its whole list and holds the part to its end, -1 for
// none: the part is that page's from there. It lays out the rest of its list as its own (the walk's
// `laidOut`), and its player places no event after it.
int holderAt(const QVector<Met> &walked)
{
    for (int i = 0; i < walked.size(); ++i)
        if (walked.at(i).wholeList && walked.at(i).putUp)
            return i;
    return -1;
}

// Whether the part played as the walk says: the same events on the same pages, ending alike. Where
// the walk has a page hold the part, the events are the same up to that page, which goes through
// its list itself and ends the part with its finish once the pupil who answers is through it; the
// pupil who answers nothing (`answering` false) may go on past it instead, with the next button,
// into the events the walk has after it, which ask nothing (or the check refuses the part): for her
// the two are held together up to that page, and the part must end.
bool playedAsWalked(QVector<Met> walked, PartSteps::Ending walkedEnding, const QVector<Met> &played,
                    PartSteps::Ending playedEnding, bool answering)
{
    const auto same = [](const Met &a, const Met &b) { return a.text() == b.text(); };
    // A page that takes the run of its type goes through it itself where the pupil answers it
    // there, and the player goes on after it: the events of the run the walk has after that page
    // are met only by a pupil who goes on from it by the bar.
    for (int i = 0, j = 0; i < walked.size(); ++i, ++j) {
        const Met &run = walked.at(i);
        if (run.runEnd < 0 || j >= played.size() || !same(played.at(j), run))
            continue;
        int past = i + 1;
        while (past < walked.size() && walked.at(past).list == run.list && walked.at(past).step < run.runEnd)
            ++past;
        if (past > i + 1 && (j + 1 >= played.size() || !same(played.at(j + 1), walked.at(i + 1))))
            walked.remove(i + 1, past - i - 1);
    }
    const int holder = holderAt(walked);
    if (holder >= 0 && !answering) {
        if (played.size() <= holder)
            return false;
        for (int i = 0; i <= holder; ++i)
            if (!same(played.at(i), walked.at(i)))
                return false;
        return playedEnding != PartSteps::Ending::Stands;
    }
    if (holder >= 0) {
        walked.resize(holder + 1);
        walkedEnding = PartSteps::Ending::Finished;
    }
    if (played.size() != walked.size())
        return false;
    for (int i = 0; i < walked.size(); ++i)
        if (!same(played.at(i), walked.at(i)))
            return false;
    return playedEnding == walkedEnding;
}

QStringList texts(const QVector<Met> &met)
{
    QStringList out;
    for (const Met &m : met)
        out << m.text();
    return out;
}

QString wayText(PageNeeds::Way way)
{
    switch (way) {
    case PageNeeds::Way::Shows:
        return QStringLiteral("shown");
    case PageNeeds::Way::PassesOver:
        return QStringLiteral("passed over");
    case PageNeeds::Way::PlaysAndGoesOn:
        return QStringLiteral("played and gone on from");
    case PageNeeds::Way::ShowsNothing:
        return QStringLiteral("showing nothing");
    case PageNeeds::Way::EndsPart:
        return QStringLiteral("ending the part");
    case PageNeeds::Way::ShowsAndEndsPart:
        return QStringLiteral("shown, ending the part");
    }
    return QString();
}

// The walk's account of each event, with its page's way with it and what that page lays out.
QStringList walkedText(const QVector<Met> &met)
{
    QStringList out;
    for (const Met &m : met) {
        QStringList laidOut;
        for (const QPair<int, PageNeeds::Way> &o : m.laidOut)
            laidOut << QStringLiteral("%1 %2").arg(o.first).arg(wayText(o.second));
        out << QStringLiteral("%1, %2%3")
                   .arg(m.text(), wayText(m.way),
                        laidOut.isEmpty() ? QString()
                                          : QStringLiteral("; lays out ") + laidOut.join(QStringLiteral(", ")));
    }
    return out;
}

using Failure = Refusal::Failure;

// What the pupil met of a part played all the same, as the failures a refusal names are told: each
// failure with the events (by content id) she was on when she met it, so that a refusal is held to
// the event it names, not to another that fails her otherwise.
struct Seen
{
    // The events put up, and whether the part ended (or was left) rather than stood.
    QSet<int> shown;
    bool ended = false;
    // She was asked nothing: no sentence, no recording, no page waiting with something on it.
    bool askedNothing = true;
    // Each failure met, at the event she was on: an event placed with no page up, from which she
    // went on by herself (NoPageUp); a page that waited with nothing she could answer that moved it
    // on, asked her the same without end, or stood for good, seen by the pupil who answers all she
    // can (Stands); a row written wrong where she answered only as the lesson says (JudgedWrong); a
    // page up that showed nothing of the lesson while it waited, or had her record so (Blank); a
    // sentence to say that the page never gave (Unasked); a right row for an event she gave no answer
    // to (RightForNothing).
    QMultiHash<Failure, int> at;
    // Where each was met, for an account.
    QStringList where;
    // The events a page asked an empty sentence of.
    QSet<int> emptySentences;

    void meet(Failure failure, int event, const QString &how)
    {
        at.insert(failure, event);
        where << QStringLiteral("%1: %2").arg(event).arg(how);
    }
    // Met at one of `events`, or anywhere where none are named.
    bool met(Failure failure, const QSet<int> &events) const
    {
        if (events.isEmpty())
            return at.contains(failure);
        for (auto it = at.constFind(failure); it != at.cend() && it.key() == failure; ++it)
            if (events.contains(it.value()))
                return true;
        return false;
    }
};

// Whether what the pupils met holds the failure at the events the refusal names (`events`, by content
// id; the event never shown, for that failure; none for a failure of the whole part).
bool holds(Failure failure, const Seen &answering, const Seen &silent, const QSet<int> &events)
{
    const auto neverShown = [&events](const Seen &s) {
        return !events.isEmpty() && s.ended
               && std::none_of(events.begin(), events.end(), [&s](int id) { return s.shown.contains(id); });
    };
    switch (failure) {
    case Failure::NeverShown:
        return neverShown(answering) || neverShown(silent);
    case Failure::NothingAsked:
        // The pupil who answers nothing is asked nothing, nor is the one who answers.
        return silent.askedNothing && answering.askedNothing;
    case Failure::Stands:
    case Failure::JudgedWrong:
        // She meets them only where she answers all she can as the lesson says.
        return answering.met(failure, events);
    case Failure::NoPageUp:
    case Failure::Blank:
    case Failure::Unasked:
    case Failure::RightForNothing:
        return answering.met(failure, events) || silent.met(failure, events);
    case Failure::HeldWindow:
        break;
    }
    return false;
}

QString seenText(const Seen &s)
{
    QStringList out;
    if (s.askedNothing)
        out << QStringLiteral("nothing asked");
    out << s.where;
    return out.isEmpty() ? QStringLiteral("no failure") : out.join(QStringLiteral("; "));
}

// What a walk of one draw refuses it for, as the check would: the problem of the walk, or that its
// pages ask nothing; empty where the draw can be shown.
Refusal refusalOfWalk(const PartSteps::Walked &w)
{
    return w.problem.isEmpty() ? PartSteps::asksNothing(w) : w.problem;
}

// The content ids of the events a walk's problem lies with, in `lists` as the walk had them: the
// event the walk was on, and the one its page lays out as its own, where that is where it lies.
QSet<int> problemEvents(const PartSteps::Walked &w, const kivrangetClassInfo &part,
                        const QVector<QVector<kivranevents>> &lists)
{
    QSet<int> ids;
    if (w.problemList < 0 || w.problemStep < 0)
        return ids;
    ids << lists.value(w.problemList).value(w.problemStep).content_id;
    if (w.problemLaidOut >= 0)
        ids << (w.problemInDataList ? part.dataList.value(w.problemLaidOut)
                                    : lists.value(w.problemList).value(w.problemLaidOut))
                   .content_id;
    ids.remove(0);
    return ids;
}

// A player seeds its generator anew before each draw, with a number that changes once a second,
// and takes one number of it for every pick of the draw (playerRandom): what it can draw is decided
// by that number's remainder by each count it picks from. The shapes draw from lists of at most
// eight events, so the remainder by 840 (the least multiple of 1 to 8) decides a draw: a seed for
// each of the 840 remainders makes every draw the player can make of them.
constexpr int kDrawRemainders = 840;

// A seed of the player's generator for each remainder of its number by kDrawRemainders, with the
// number it gives.
const QVector<QPair<unsigned, int>> &seedsOfEveryDraw()
{
    static const QVector<QPair<unsigned, int>> seeds = [] {
        QVector<QPair<unsigned, int>> found(kDrawRemainders, qMakePair(0u, 0));
        int left = kDrawRemainders;
        const auto before = PlayerServices::instance().seed;
        for (unsigned s = 1; left > 0; ++s) {
            PlayerServices::instance().seed = [s] { return s; };
            const int number = playerRandom();
            QPair<unsigned, int> &slot = found[number % kDrawRemainders];
            if (slot.first == 0) {
                slot = qMakePair(s, number);
                --left;
            }
        }
        PlayerServices::instance().seed = before;
        return found;
    }();
    return seeds;
}

// A run's figures: the shapes admitted, and the refused ones played by the failure each names.
// The widgets whose style sheet was set (a lesson picture put up, or put up again) since it was
// last told to forget: the same picture set again for the next event shows for it, one merely left
// standing from the event before does not.
class StyleSetWatch : public QObject
{
public:
    QSet<QWidget *> sinceLook;
    QSet<QWidget *> sincePlacing;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange && watched->isWidgetType()) {
            sinceLook << static_cast<QWidget *>(watched);
            sincePlacing << static_cast<QWidget *>(watched);
        }
        return false;
    }
};

struct Figures
{
    int admitted = 0;
    int silentlyPlayed = 0;
    int refused = 0;
    int byForm = 0;
    QMap<Failure, int> played;

    int playedRefusals() const
    {
        int n = 0;
        for (int k : played)
            n += k;
        return n;
    }

    QString text(int shapes, quint32 seed, int drifts) const
    {
        QStringList kinds;
        for (auto it = played.begin(); it != played.end(); ++it)
            kinds << QStringLiteral("%1 %2").arg(failureName(it.key())).arg(it.value());
        return QStringLiteral(
                   "part shapes: %1 of seed %2: %3 admitted, walked and played alike, their rows as the walk says "
                   "(%4 also by the pupil who answers nothing); %5 refused (%6 by their form), %7 played with the "
                   "check set aside to the failure each names (%8); %9 drifts")
            .arg(shapes)
            .arg(seed)
            .arg(admitted)
            .arg(silentlyPlayed)
            .arg(refused)
            .arg(byForm)
            .arg(playedRefusals())
            .arg(kinds.join(QStringLiteral(", ")))
            .arg(drifts);
    }
};

} // namespace

class TstPartShapes : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_opened = 0;
    // The server a talk or a written work is handed in to.
    TestHttpServer m_server;

    ZamtoCourseMainWidget *course() { return exercisegallery::coursePage(); }

    // The part as the router reads it.
    static kivrangetClassInfo parsed(const QJsonObject &part)
    {
        kivrangetClassInfo info;
        fromJson(QString::fromUtf8(QJsonDocument(part).toJson()), info);
        return info;
    }

    // The lists the player plays of the part, drawn with the number its generator gives for the
    // seed it has now (it seeds a generator anew for each pick: one number for the whole draw).
    static QVector<QVector<kivranevents>> playedLists(const kivrangetClassInfo &part, PartFileCheck::Player player)
    {
        return playedLists(part, player, playerRandom());
    }
    static QVector<QVector<kivranevents>> playedLists(const kivrangetClassInfo &part, PartFileCheck::Player player,
                                                      int number)
    {
        QVector<QVector<kivranevents>> lists;
        const auto random = [number] { return number; };
        if (player == PartFileCheck::Player::MasteryTest) {
            lists << drawMasteryTestSelection(part, random);
            return lists;
        }
        const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
        if (part.part_type == QLatin1String("summary")) {
            for (const QVector<kivranevents> *group : played)
                lists << *group;
        } else if (!played.isEmpty()) {
            lists << PartSteps::drawnList(part, *played.first(), random);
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
        const kivrangetClassInfo dropped = given(part, player);
        *whole = walkDraw(dropped, player, &lists);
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
            m.list = t.list;
            m.step = t.step;
            m.runEnd = t.runEnd;
            m.way = t.way;
            for (const PartSteps::EventMet::LaidOut &o : t.laidOut) {
                m.wholeDataList = o.inDataList;
                m.laidOut << qMakePair(
                    (o.inDataList ? dropped.dataList.value(o.step) : lists.at(t.list).value(o.step)).content_id, o.way);
            }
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
        QSet<QVector<int>> walkedDraws;
        PlayerServices::instance().seed = [ownSeed] { return ownSeed; };
        QVector<QPair<unsigned, int>> seeds{qMakePair(ownSeed, playerRandom())};
        if (byChance)
            seeds += seedsOfEveryDraw();
        for (const QPair<unsigned, int> &seed : qAsConst(seeds)) {
            const QVector<QVector<kivranevents>> drawn = playedLists(dropped, player, seed.second);
            QVector<int> ids;
            for (const QVector<kivranevents> &list : drawn) {
                for (const kivranevents &e : list)
                    ids << e.content_id;
                ids << -1;
            }
            if (walkedDraws.contains(ids))
                continue;
            walkedDraws.insert(ids);
            if (each(PartSteps::walk(dropped, player, drawn), drawn))
                return seed.first;
        }
        return 0;
    }

    // The words of the lesson she knows, lower case: a page that shows none of them, nor a picture of
    // the lesson, shows her nothing of it, whatever its own labels say.
    static QSet<QString> wordsOfLesson(const Shape &shape)
    {
        static const QSet<QString> files{"media_filename", "picture",   "picture_origin", "type",
                                         "media_type",     "timeRange", "avatar"};
        QSet<QString> words;
        const std::function<void(const QJsonValue &)> collect = [&](const QJsonValue &v) {
            if (v.isObject()) {
                const QJsonObject o = v.toObject();
                for (auto it = o.begin(); it != o.end(); ++it)
                    if (!files.contains(it.key()))
                        collect(it.value());
            } else if (v.isArray()) {
                for (const QJsonValue &x : v.toArray())
                    collect(x);
            } else if (v.isString()) {
                const QString plain = QTextDocumentFragment::fromHtml(v.toString()).toPlainText().toLower();
                for (const QString &w : plain.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
                    if (w.size() > 2 || (!w.isEmpty() && w.at(0).unicode() > 0x2e80))
                        words << w;
            }
        };
        for (const QJsonObject &e : shape.lesson)
            collect(e);
        // The titles of the part's categories, which the sorting and table pages show.
        for (const char *key : {"CategoryFirsts", "CategorySeconds"})
            collect(shape.part.value(QLatin1String(key)));
        return words;
    }

    // Whether the page shows something for the event it is on: a text, or a picture of the lesson; on
    // a page kept from the event before, only a picture set for this one (`setForEvent`): one left
    // standing from the event before gives her nothing of this one.
    bool showsOfEvent(QWidget *page, const QSet<QWidget *> *setForEvent) const
    {
        if (!exercisetest::showsSomething(page, m_dir))
            return false;
        QList<QWidget *> widgets = page->findChildren<QWidget *>();
        widgets.prepend(page);
        for (QWidget *w : widgets) {
            if (!w->isVisible())
                continue;
            if (auto *l = qobject_cast<QLabel *>(w)) {
                const QString text = l->text();
                const QString words =
                    Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
                if (!words.trimmed().isEmpty())
                    return true;
            }
            if (w->objectName() == QLatin1String("fittedPicture"))
                return true;
            if (w->styleSheet().contains(m_dir + QLatin1Char('/')) && (!setForEvent || setForEvent->contains(w)))
                return true;
        }
        return false;
    }

    // Whether the page shows something of the lesson: a word of it on a label, or its picture.
    bool showsOfLesson(QWidget *page, const QSet<QString> &words) const
    {
        if (!exercisetest::showsSomething(page, m_dir))
            return false;
        QList<QWidget *> widgets = page->findChildren<QWidget *>();
        widgets.prepend(page);
        for (QWidget *w : widgets) {
            if (!w->isVisible())
                continue;
            if (w->styleSheet().contains(m_dir + QLatin1Char('/')) || w->objectName() == QLatin1String("fittedPicture"))
                return true;
            auto *l = qobject_cast<QLabel *>(w);
            if (!l)
                continue;
            const QString plain = QTextDocumentFragment::fromHtml(l->text()).toPlainText().toLower();
            for (const QString &word : plain.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
                if (words.contains(word))
                    return true;
        }
        return false;
    }

    // Whether the page shows a button of its own that takes what she did on it and goes on.
    static bool ownWayOn(QWidget *page)
    {
        for (const char *text : {"返回列表", "NEXT", "完成", "提交"})
            if (qobject_cast<QAbstractButton *>(lessonpupil::showing(page, QString::fromUtf8(text))))
                return true;
        return false;
    }

    // The rows of a study-data group, in the order written; none for no group.
    static QJsonArray groupRows(int group)
    {
        if (group == 0)
            return QJsonArray();
        return QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(group).toUtf8()).array();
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
        // The school type restyles every page: it is set where it changes.
        if (router->getCurrentClassType() != UNIT_ZAMTOSCHOOL_TYPE(shape.school)) {
            ZoDataManager::instance()->setSchoolType(UNIT_ZAMTOSCHOOL_TYPE(shape.school));
            router->saveCurrentClassType(UNIT_ZAMTOSCHOOL_TYPE(shape.school));
        }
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

    // What the pupil met of a part, how it ended, whether she was asked anything (a sentence to say,
    // a recording, or a page put up with something of the lesson on it that waited for her), and
    // the failures of a refused part she met.
    struct Play
    {
        QVector<Met> met;
        PartSteps::Ending ending = PartSteps::Ending::Stands;
        bool asked = false;
        Seen seen;
        QStringList rows;
        QStringList moves;
        QStringList requests;
        // Each row of the part's own group as it was written: the id it names, the event that id
        // is of (the one she was on, for an id of none), and whether it is the part's own record.
        struct Row
        {
            int id = 0;
            int event = 0;
            bool right = false;
            bool partRecord = false;
        };
        QVector<Row> rowList;
        // The events she answered; rows written into a group other than the part's own.
        QSet<int> answered;
        int foreignRows = 0;
        // She left through the top bar a page that never ends by itself, as it has her do.
        bool leftThroughTopBar = false;
    };

    enum class Pupil {
        // Says and records nothing, answers nothing, and goes on with the next button wherever a page
        // waits, as the walk's account assumes.
        Silent,
        // Says every sentence asked for as the lesson gives it, lets every recording end, answers
        // every question as the lesson's words say, and goes on where nothing is left to answer.
        Answering,
        // Answers so too, but first picks, of each question of options, one the lesson holds wrong:
        // a page that takes any pick as right writes it right, for nothing she answered.
        PicksWrongFirst,
    };

    // The content id of the event each id a row may name belongs to: the event's own, its items'
    // and its questions'. An id that several events give (the pieces of a sentence, numbered by their
    // place) names none of them: its row is the event's she is on.
    static QHash<int, int> eventOfIds(const Shape &shape)
    {
        QHash<int, int> of;
        QSet<int> shared;
        const auto add = [&](int id, int event) {
            if (of.contains(id) && of.value(id) != event)
                shared << id;
            of.insert(id, event);
        };
        for (auto it = shape.lesson.begin(); it != shape.lesson.end(); ++it) {
            const int event = it.key();
            add(event, event);
            for (const QJsonValue &item : it.value().value("items").toArray())
                if (const int id = item.toObject().value("id").toInt())
                    add(id, event);
            for (const QJsonValue &q : it.value().value("multipleChoicesList").toArray()) {
                if (const int id = q.toObject().value("content_id").toVariant().toInt())
                    add(id, event);
                for (const QJsonValue &item : q.toObject().value("items").toArray())
                    if (const int id = item.toObject().value("id").toInt())
                        add(id, event);
            }
        }
        for (int id : shared)
            of.remove(id);
        return of;
    }

    // Whether the lesson asks the pupil something of the event, a row of hers then due. Only the first
    // event of a new cloze's passage is a title, whatever another says of itself.
    static bool asksAnswer(QJsonObject event)
    {
        if (event.value("type").toString() != QLatin1String("middle_new_cloze"))
            event.remove("is_title");
        return lessonpupil::wholeEventAsks(event);
    }

    // Whether the event as the part gives it asks her something, by what lessons of its type ask, a
    // row of hers then due: its page has only what the part gives (what the part left out or
    // emptied asks nothing), and where lessons of its type have her say the sentence by a step, the
    // part's event asks for it only with that step.
    static bool rowDue(const QJsonObject &givenEvent)
    {
        const auto spoken = [](const QJsonObject &event) {
            for (const QJsonValue &step : event.value("childEvents").toArray())
                if (step.toObject().value("type").toString() == QLatin1String("sr"))
                    return true;
            return false;
        };
        const QString type = givenEvent.value("type").toString();
        if (spoken(lessonpupil::wholeEvent(type, 1)) && !spoken(givenEvent))
            return false;
        QJsonObject given;
        for (auto it = givenEvent.begin(); it != givenEvent.end(); ++it) {
            const QJsonValue &v = it.value();
            if (!(v.isString() && v.toString().trimmed().isEmpty()) && !(v.isArray() && v.toArray().isEmpty())
                && !(v.isObject() && v.toObject().isEmpty()))
                given.insert(it.key(), v);
        }
        return asksAnswer(given);
    }

    // Whether lessons of the event's type ask her something of it (a title asks nothing), with the
    // steps the part gives it where `bySteps`: a page of such an event that waits with only the bar's
    // next to take her on, once she answered all she could, stands on it, whatever the part left out
    // of it.
    static bool typeAsks(const QJsonObject &givenEvent, bool bySteps = false)
    {
        QJsonObject whole = lessonpupil::wholeEvent(givenEvent.value("type").toString(), 1);
        QStringList keys{QStringLiteral("is_title")};
        if (bySteps)
            keys << QStringLiteral("childEvents");
        for (const QString &key : qAsConst(keys)) {
            if (givenEvent.contains(key))
                whole.insert(key, givenEvent.value(key));
            else
                whole.remove(key);
        }
        return rowDue(whole);
    }

    // The events of the lesson whose words are the sentence: an answer said is theirs.
    static QSet<int> eventsSaying(const Shape &shape, const QString &sentence)
    {
        const auto same = [](QString a, QString b) {
            const QRegularExpression marks(QStringLiteral("[^\\w ]"));
            return a.remove(marks).simplified().toLower() == b.remove(marks).simplified().toLower();
        };
        QSet<int> ids;
        for (auto it = shape.lesson.begin(); it != shape.lesson.end(); ++it) {
            const QJsonObject e = it.value();
            QStringList words{e.value("text").toString(), e.value("answer").toString(), e.value("html_text").toString(),
                              e.value("mt_text").toObject().value("text").toString()};
            for (const char *list : {"items", "answers"})
                for (const QJsonValue &v : e.value(QLatin1String(list)).toArray())
                    words << v.toObject().value("text").toString() << v.toObject().value("answer").toString();
            for (const QJsonValue &v : e.value("items_other").toArray())
                words << v.toString();
            for (const QJsonValue &q : e.value("multipleChoicesList").toArray())
                for (const QJsonValue &v : q.toObject().value("items").toArray())
                    words << v.toObject().value("text").toString();
            for (const QString &w : words)
                if (!w.trimmed().isEmpty() && same(w, sentence))
                    ids << it.key();
        }
        return ids;
    }

    // The sounds of an event of the lesson, by the names the services play them by: its own, its
    // wording's, its questions' and its items'.
    static QSet<QString> soundsOf(const QJsonObject &event)
    {
        QSet<QString> sounds;
        const auto add = [&sounds](const QJsonObject &o) {
            const QString file = QFileInfo(o.value("media_filename").toString()).completeBaseName();
            if (!file.isEmpty())
                sounds << file;
        };
        add(event);
        add(event.value("mt_text").toObject());
        for (const char *list : {"multipleChoicesList", "items"})
            for (const QJsonValue &v : event.value(QLatin1String(list)).toArray())
                add(v.toObject());
        return sounds;
    }

    // Whether one of `texts` shows on the labels she sees (each of its words of three letters or more,
    // or of a text of none such each of its words, on one label or another: a passage with blanks is
    // laid out word by word), or a sound of `sounds` was heard. Texts of no word, and no sound, ask
    // nothing to be put. A name of three letters is all that tells one sentence of a passage from the
    // next ("Leo went to the park."): without it she would be taken to have read the sentence never
    // shown in the others.
    static bool put(const QStringList &texts, const QSet<QString> &sounds, const QStringList &heard, QWidget *window)
    {
        for (const QString &file : heard)
            if (sounds.contains(QFileInfo(file).completeBaseName()))
                return true;
        QString shown;
        for (QLabel *l : window->findChildren<QLabel *>())
            if (l->isVisible())
                shown += QTextDocumentFragment::fromHtml(l->text()).toPlainText().toLower() + QLatin1Char('\n');
        // An apostrophe stays: the word is found as the label shows it ("it's", not "its").
        const QRegularExpression marks(QStringLiteral("[^\\w ']"));
        bool asksSomething = !sounds.isEmpty();
        for (const QString &t : texts) {
            QStringList words;
            const QString plain =
                QTextDocumentFragment::fromHtml(t).toPlainText().toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
            const QStringList all = QString(plain).remove(marks).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &word : all)
                if (word.size() > 2)
                    words << word;
            // A sentence of short words only ("The sun is hot.") shows by them.
            if (words.isEmpty())
                for (const QString &word : all)
                    if (word.size() > 1)
                        words << word;
            if (words.isEmpty())
                continue;
            asksSomething = true;
            if (std::all_of(words.begin(), words.end(), [&shown](const QString &w) { return shown.contains(w); }))
                return true;
        }
        return !asksSomething;
    }

    // Whether the lesson's event gives options to choose from (or questions that do).
    static bool hasOptions(const QJsonObject &event)
    {
        return !event.value("multipleChoicesList").toArray().isEmpty() || !event.value("items").toArray().isEmpty();
    }

    // Whether a question of the lesson's event, whose options she is to choose from, was put to her:
    // its sentence, wording or passage shown, or a sound of it heard. An event of no options asks no
    // question of this kind.
    static bool questionPut(const QJsonObject &event, const QStringList &heard, QWidget *window)
    {
        if (!hasOptions(event))
            return true;
        QStringList texts{event.value("text").toString(), event.value("html_text").toString(),
                          event.value("content").toString(), event.value("mt_text").toObject().value("text").toString()};
        for (const QJsonValue &q : event.value("multipleChoicesList").toArray())
            texts << q.toObject().value("text").toObject().value("text").toString();
        return put(texts, soundsOf(event), heard, window);
    }

    // The sound files of the part's introduction: the pupil knows it by what the part gives as its
    // introduction, not by a name.
    static QSet<QString> introductionFiles(const QJsonObject &part)
    {
        QSet<QString> files;
        for (const QJsonValue &v : part.value("systems").toArray()) {
            // The services name a file of the lesson's folder without its ending.
            const QString file = QFileInfo(v.toObject().value("media_filename").toString()).completeBaseName();
            if (!file.isEmpty())
                files << file;
        }
        return files;
    }

    // How a pupil who has nothing left to answer goes on.
    enum class GoingOn {
        // With the next button, as the walk's account assumes, wherever a page waits.
        AsTheWalkAssumes,
        // The way the page shows her: its own button, or the bar's next. Where it shows none, or
        // only the bar's next with something of it she could not answer, the page stands (she is
        // let go on with the next button all the same, to see the rest); a page that never ends by
        // itself she leaves through the top bar once she is through it.
        AsThePageShows,
    };

    // The lesson as the pupil knows it: the part with every event whole, those of its groups and
    // its dataList among them, so that whatever a page asks of the part she can tell as its words.
    static QJsonObject lessonPart(const Shape &shape)
    {
        QJsonObject part = shape.part;
        QJsonArray events;
        // In the lesson's order, the order of their ids: a hash's order changes from run to run.
        QList<int> ids = shape.lesson.keys();
        std::sort(ids.begin(), ids.end());
        for (int id : qAsConst(ids))
            events << shape.lesson.value(id);
        part.insert("events", events);
        return part;
    }

    // The lesson's pictures in its folder, as its package holds them: a game draws a thing only
    // once its picture is read.
    void writePictures(const QJsonValue &value)
    {
        if (value.isArray()) {
            for (const QJsonValue &v : value.toArray())
                writePictures(v);
        } else if (value.isObject()) {
            const QJsonObject o = value.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                writePictures(it.value());
        } else if (value.isString()) {
            const QString name = value.toString();
            if (!name.endsWith(QLatin1String(".png")) || name.contains(QLatin1Char('/')))
                return;
            const QString path = m_dir + QLatin1Char('/') + name;
            if (QFile::exists(path))
                return;
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            picture.save(path);
        }
    }

    // Plays the part as the pupil does.
    // `toReach`: where she is to meet the failure of a refusal, the events she must come to. Until she
    // does, a page before them that shows her no way on (one this pupil cannot finish) is passed
    // with the course page's next, rather than left with the part.
    Play played(const Shape &shape, Pupil pupil, GoingOn goingOn = GoingOn::AsTheWalkAssumes,
                const QSet<int> &toReach = QSet<int>())
    {
        writePictures(shape.part);
        const bool homework = shape.player == PartFileCheck::Player::Homework;
        const bool answering = pupil != Pupil::Silent;
        const bool picksWrong = pupil == Pupil::PicksWrongFirst;
        MasteryTestMainWidget *test = nullptr;
        ZamtoCoursePageCore *page = homework ? homeworkPage() : course();
        Q_ASSERT(page);
        Play play;
        Seen &seen = play.seen;
        QVector<Met> &met = play.met;
        QPointer<QWidget> last;
        int heardBefore = 0;
        const QSet<QString> introduction = introductionFiles(shape.part);
        // She knows every event of the lesson whole, whatever the part file left out of it.
        lessonpupil::LessonPupil knows;
        const QSet<QString> lessonWords = wordsOfLesson(shape);
        const QJsonObject lesson = lessonPart(shape);
        knows.setPart(lesson);
        // The event she is on, by its content id; what she answered; what was asked of each.
        int current = 0;
        QSet<int> answered;
        // The events a row was written for, and those she answered again.
        QSet<int> rowed;
        QSet<int> retried;
        // The sentences asked, by the step she was placed at: a test that draws a question again
        // puts it at a step of its own, a new question; a page asked again at one step is not.
        QHash<QString, int> sentencesAsked;
        int placedStep = -1;
        // The sounds heard and the texts seen of the event she is on, since it was placed.
        QStringList heardOfEvent;
        // Every sound heard, and the events she answered without their question put to her.
        QStringList heard;
        QSet<int> questionChecked;
        // Asked to say a sentence: it, or a sound of the event, was put to her.
        const auto sayingNow = [&](int event, const QString &sentence) {
            if (questionChecked.contains(event))
                return;
            questionChecked << event;
            const QJsonObject lessonEvent = shape.lesson.value(event);
            // Said as the answer to a question of options (one of them), or else the sentence itself.
            const bool asked = hasOptions(lessonEvent) && !lessonEvent.value("items").toArray().isEmpty()
                                   ? questionPut(lessonEvent, heard, ZamtoMainWindow::instance())
                                   : put({sentence}, soundsOf(lessonEvent), heard, ZamtoMainWindow::instance());
            if (!asked)
                seen.meet(Failure::Unasked, event, QStringLiteral("asked to say a sentence never shown or said"));
        };
        // Whether the lesson, as the part gives the event, asks her something of it that is not yet
        // taken by a row.
        const QHash<int, QJsonObject> given = givenEvents(shape.part);
        // The type of the event the page up was built for.
        QString pageType;
        const auto unanswered = [&](int event) {
            QJsonObject givenEvent = given.value(event);
            // A type that keeps the page before it asks what that page asks of its own events.
            const bool keeper =
                findExerciseRow(PartSteps::rowsOf(shape.player), givenEvent.value("type").toString()).noWidget;
            if (keeper && !test)
                givenEvent.insert("type", pageType);
            return event != 0 && !rowed.contains(event) && typeAsks(givenEvent);
        };
        const auto shownNow = [&]() -> QWidget * {
            return test ? static_cast<QWidget *>(test->currentWidget()) : page->currentWidget();
        };
        // The rows there were when she last answered.
        int rowsAtAnswer = -1;
        // The rows as they are written, each taken for the event it names (its own id, an item's or
        // a question's), or else for the event she is on as it comes: a wrong one where she answered
        // only as the lesson says, a right one for an event she gave no answer to.
        const QHash<int, int> eventOf = eventOfIds(shape);
        int rowsRead = 0;
        // The part's own group is the one its player opens: until it opens one (a part that opens
        // none), the router still names the group of the part before, whose rows are none of its.
        ZoRouterManager *router = ZoRouterManager::instance();
        const int groupBefore = router->getGroupId();
        const int rowsBefore = groupRows(groupBefore).size();
        int ownGroup = 0;
        const auto groupNow = [&] {
            if (ownGroup == 0 && router->getGroupId() != groupBefore)
                ownGroup = router->getGroupId();
            return ownGroup;
        };
        // The part's own record is the row written just before its upload starts: no answer.
        QSet<int> partRecords;
        const auto upload = PlayerServices::instance().startUpload;
        PlayerServices::instance().startUpload = [&](QObject *parent) {
            partRecords << groupRows(groupNow()).size() - 1;
            if (upload)
                upload(parent);
        };
        // The group's last row as last read: a group read again only once it has a new one.
        qint64 lastRowRead = 0;
        const auto readRows = [&] {
            const int group = groupNow();
            if (group == 0)
                return;
            const qint64 lastRow = SqlUtlity::instance()->selectStudydataLastRow(group);
            if (lastRow == lastRowRead)
                return;
            lastRowRead = lastRow;
            const QJsonArray rows = groupRows(group);
            for (; rowsRead < rows.size(); ++rowsRead) {
                const QJsonObject r = rows.at(rowsRead).toObject();
                const int id = r.value("content_id").toVariant().toInt();
                const bool right = r.value("iscorrect").toVariant().toInt() == 1;
                play.rows << QStringLiteral("%1 %2").arg(int(right)).arg(id);
                if (partRecords.contains(rowsRead)) {
                    play.rowList << Play::Row{id, 0, right, true};
                    continue;
                }
                const int event = eventOf.value(id, current);
                play.rowList << Play::Row{id, event, right, false};
                rowed << event;
                if (!right && answering && !picksWrong)
                    seen.meet(Failure::JudgedWrong, event, QStringLiteral("a wrong row (%1)").arg(id));
                if (right && !answered.contains(event))
                    seen.meet(Failure::RightForNothing, event, QStringLiteral("a right row, unanswered (%1)").arg(id));
            }
        };
        // A page kept from the event before may leave that one's picture standing (the last sentence's,
        // until another replaces it): only what the page set since she last looked before the event was
        // placed, or set after, is put up for this one.
        StyleSetWatch styleSets;
        qApp->installEventFilter(&styleSets);
        bool pageKept = false;
        PlayerServices::instance().eventPlaced = [&](int step) {
            placedStep = step;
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
                m.introduction = m.introduction
                                 || introduction.contains(
                                     QFileInfo(requests.at(i).section(QLatin1Char(' '), 1, 1)).completeBaseName());
            heardBefore = requests.size();
            last = shown;
            if (m.putUp && !m.kept)
                pageType = given.value(m.contentId).value("type").toString();
            met << m;
            if (m.putUp)
                seen.shown << m.contentId;
            current = m.contentId;
            pageKept = m.kept;
            styleSets.sincePlacing = styleSets.sinceLook;
            // A row its page wrote as it was given the event is the event's.
            readRows();
            knows.setEvent(shape.lesson.value(current));
            heardOfEvent.clear();
        };
        CourseServiceFakes::clearRequests();
        // An empty sentence is answered at once, and a unit test's question so settled inside its
        // load has the next one loaded and told placed before it is: each such request is the
        // question's the test was on when its page asked it, not the one she is on when it is read.
        QVector<int> emptySpeechOf;
        const auto startSpeech = ExerciseServices::instance().startSpeech;
        ExerciseServices::instance().startSpeech = [&](const QString &text, int mode) {
            if (text.trimmed().isEmpty())
                emptySpeechOf << (test ? test->selection().value(test->questionIndex()).content_id : 0);
            return startSpeech(text, mode);
        };
        const auto emptySpeechEvent = [&] {
            const int asked = emptySpeechOf.isEmpty() ? 0 : emptySpeechOf.takeFirst();
            return asked != 0 ? asked : current;
        };
        // The placeholder's notice is read and closed.
        MessageBoxAnswerer answerer;
        lessonpupil::PartEnding ending(page, homework);
        test = open(shape);
        ending.opened(test);
        const auto finished = [&] { return ending.finished(); };
        const auto wasLeft = [&] { return ending.wasLeft(); };
        const auto goOnByNext = [&] {
            if (test)
                test->slot_playNext();
            else
                page->slot_playNext();
        };
        int seenRequests = 0;
        // A bound on the pupil's moves, not a time: a page that starts a step again after each
        // one would otherwise hold the row for ever.
        for (int moves = 0; moves < 400 && !finished() && !wasLeft(); ++moves) {
            // She looks at the page as the window's event loop leaves it before her next move: what
            // a page put up is shown (a widget laid out shows by a posted call), and what it let go
            // of (the cards of its last question) is gone, which processEvents() here never deletes.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            styleSets.sinceLook.clear();
            readRows();
            const QStringList requests = CourseServiceFakes::requests();
            if (seenRequests < requests.size()) {
                const QString request = requests.at(seenRequests++);
                const QStringList words = request.split(QLatin1Char(' '));
                knows.hear(request);
                // Every sound and cue heard out; a sentence said as the lesson gives it, a recording
                // and its playback let end, by a pupil who answers.
                const QString kind = words.value(0);
                if (kind == QLatin1String("speech") || kind == QLatin1String("record")) {
                    play.asked = true;
                    seen.askedNothing = false;
                }
                if ((kind == QLatin1String("audio") || kind == QLatin1String("video"))
                    && words.value(4) != QLatin1String("pause")) {
                    heardOfEvent << words.value(1);
                    heard << words.value(1);
                    CourseServiceFakes::mediaEnds(words.value(4));
                } else if (kind == QLatin1String("cue")) {
                    CourseServiceFakes::cueEnds(words.value(2));
                } else if (kind == QLatin1String("speech")) {
                    const QString sentence = request.mid(7).section(QLatin1Char(' '), 0, -2);
                    // A sentence to say that the page never gave: the service answers it at once.
                    if (sentence.trimmed().isEmpty()) {
                        const int of = emptySpeechEvent();
                        seen.emptySentences << of;
                        seen.meet(Failure::Unasked, of, QStringLiteral("asked to say a sentence never given"));
                    } else if (answering) {
                        sayingNow(current, sentence);
                        const QString said = knows.says(sentence);
                        // Said for the event whose words they are, a word of a grid among them.
                        answered << current;
                        answered.unite(eventsSaying(shape, said));
                        CourseServiceFakes::speechResult(exercisetest::rightSpeechResult(said));
                    }
                    // Asked the same again and again, whatever she says.
                    if (++sentencesAsked[QStringLiteral("%1 %2 %3").arg(placedStep).arg(current).arg(sentence)]
                        == kAskedAgainWithoutEnd + 1)
                        seen.meet(Failure::Stands, current, QStringLiteral("asked the same again and again"));
                } else if (kind == QLatin1String("record")) {
                    QWidget *shown = shownNow();
                    if (heardOfEvent.isEmpty() && !showsOfEvent(shown, pageKept ? &styleSets.sincePlacing : nullptr))
                        seen.meet(Failure::Blank, current, QStringLiteral("recorded with nothing shown or heard"));
                    if (answering)
                        CourseServiceFakes::recordingStops();
                } else if (answering && kind == QLatin1String("replay")) {
                    CourseServiceFakes::playbackStops();
                }
                // A row a report's handler writes is of the event she is on, before the page goes on.
                readRows();
                QCoreApplication::processEvents();
                continue;
            }
            QWidget *shown = shownNow();
            // She answers what she can as soon as the page lets her, before it goes on by itself.
            if (answering && shown && shown->isVisible()) {
                const QJsonObject lessonEvent = shape.lesson.value(current);
                // The answer is the event's she was on, whichever the page goes on to with it.
                const int answeredFor = current;
                // What a page lays out while it is up is shown by a call the event loop delivers
                // to each widget: she sees it as soon as the page has laid it out.
                for (QWidget *w : shown->findChildren<QWidget *>())
                    QCoreApplication::sendPostedEvents(w, QEvent::MetaCall);
                // Whether her question was put is seen before she answers it.
                const bool put =
                    questionChecked.contains(current) || questionPut(lessonEvent, heard, ZamtoMainWindow::instance());
                // A wrong pick answers nothing: a right row for it is written for nothing she answered.
                if (picksWrong && knows.pickWrongOnce(shown, test ? nullptr : page, lessonEvent)) {
                    readRows();
                    QCoreApplication::processEvents();
                    continue;
                }
                lessonpupil::draggedNothing() = false;
                lessonpupil::cardPlaced() = 0;
                if (knows.answerOnce(shown, test ? nullptr : page, lessonEvent, lesson)) {
                    if (!questionChecked.contains(answeredFor)) {
                        questionChecked << answeredFor;
                        if (!put)
                            seen.meet(Failure::Unasked, answeredFor,
                                      QStringLiteral("answered a question never shown or said"));
                    }
                    // A card placed answers its own event, whichever the page was placed on; one that
                    // showed nothing answers nothing the page asked: a right row for it is written
                    // for nothing.
                    if (!lessonpupil::draggedNothing())
                        answered << (lessonpupil::cardPlaced() != 0 ? lessonpupil::cardPlaced() : answeredFor);
                    readRows();
                    rowsAtAnswer = play.rowList.size();
                    QCoreApplication::processEvents();
                    continue;
                }
            }
            if (exercisetest::firePendingStep(shown) || (!test && exercisetest::firePendingStep(page)))
                continue;
            // Asked again, her answer taken by no row, where the page shows no button of its own that
            // would take it: she gives it again, once.
            if (answering && shown && shown->isVisible() && answered.contains(current) && !retried.contains(current)
                && play.rowList.size() == rowsAtAnswer && unanswered(current) && !ownWayOn(shown)) {
                retried << current;
                knows.answerAgain();
                continue;
            }
            // The page waits: for an answer, where it shows something of the lesson, or for her work
            // by a button of its own, its task said to her; with no page up, for nothing but the pupil.
            const bool up = shown && shown->isVisible();
            if (up && (showsOfLesson(shown, lessonWords) || (!heardOfEvent.isEmpty() && ownWayOn(shown)))) {
                play.asked = true;
                seen.askedNothing = false;
            } else if (up) {
                seen.meet(Failure::Blank, current,
                          QStringLiteral("%1 waits, blank").arg(QLatin1String(shown->metaObject()->className())));
                // A blank page that waits stands, with nothing she can answer.
                if (answering)
                    seen.at.insert(Failure::Stands, current);
            }
            if (!up && !met.isEmpty()) {
                met.last().stoodEmpty = true;
                seen.meet(Failure::NoPageUp, current, QStringLiteral("no page up; she goes on by herself"));
            }
            // Played all the same, she goes on the way the page shows her (a unit test's question
            // goes on by itself once its time is out); where it shows none, the page stands, and
            // her one way is out of the part, through the top bar.
            if (goingOn == GoingOn::AsThePageShows && !test) {
                // The bar's next button rests a moment after each press: she waits for it.
                QWidget *next = page->findChild<QWidget *>(QStringLiteral("pushButtonNext"));
                if (next && next->isVisible() && !next->isEnabled())
                    (void)QTest::qWaitFor([next] { return next->isEnabled(); }, 5000);
                if (knows.goOn(up ? shown : nullptr, page)) {
                    // A page's own button that ends what she did on it takes what she did as her
                    // answer; a page that, asking her something her answers did not settle, lets
                    // her on only by the bar's next stands on it.
                    const QString way = knows.moves().constLast();
                    if ((way == QStringLiteral("on: 完成") || way == QStringLiteral("on: 提交")) && up
                        && exercisetest::showsSomething(shown, m_dir))
                        answered << current;
                    else if (answering && way == QLatin1String("on: next") && unanswered(current))
                        seen.meet(Failure::Stands, current,
                                  QStringLiteral("%1 waits on what she could not answer; only the bar's next takes "
                                                 "her on")
                                      .arg(QLatin1String(up ? shown->metaObject()->className() : "the course page")));
                    QCoreApplication::processEvents();
                    continue;
                }
                // A page that never ends by itself is left through the top bar once she is through it.
                const bool leftByDesign = up && answered.contains(current)
                                          && ExerciseClassRegistry::instance()
                                                 .needs(QString::fromLatin1(shown->metaObject()->className()),
                                                        shape.lesson.value(current).value("type").toString())
                                                 .isLeftThroughTopBar();
                play.leftThroughTopBar = play.leftThroughTopBar || leftByDesign;
                if (answering && !leftByDesign)
                    seen.meet(Failure::Stands, current,
                              QStringLiteral("no way on from %1")
                                  .arg(QLatin1String(up ? shown->metaObject()->className() : "the empty course page")));
                if (!toReach.isEmpty() && std::none_of(met.begin(), met.end(), [&](const Met &m) {
                        return toReach.contains(m.contentId);
                    })) {
                    goOnByNext();
                    QCoreApplication::processEvents();
                    continue;
                }
                auto *back = page->topControlWidget()->findChild<QPushButton *>(QStringLiteral("pushButton"));
                if (!back || !back->isVisible() || !back->isEnabled())
                    break;
                QTest::mouseClick(back, Qt::LeftButton);
                QCoreApplication::processEvents();
                continue;
            }
            // In a unit test, too, she hands in what she did by the page's own button where it
            // shows one, and it is her answer, as on the course page.
            if (test && answering && up && knows.handIn(shown)) {
                if (exercisetest::showsSomething(shown, m_dir))
                    answered << current;
                QCoreApplication::processEvents();
                continue;
            }
            // A unit test's question that asks her what she could not give, with nothing of hers to
            // take it on, waits for its time to run out: it stands on it till then. One that asks
            // nothing, as its steps have it, only waits for its time, as a test's questions do; but a
            // page that has her say its right option asks by its options, whatever steps it is given.
            const bool asksBySteps = !(up && shown->inherits("MVocabularyQuizSentenceSrWidget"));
            if (test && answering && up && unanswered(current) && typeAsks(given.value(current), asksBySteps))
                seen.meet(Failure::Stands, current,
                          QStringLiteral("%1 waits on what she could not answer; only its time takes her on")
                              .arg(QLatin1String(shown->metaObject()->className())));
            goOnByNext();
            QCoreApplication::processEvents();
        }
        // What a page asked as the part ended, settled at once by the service and gone past, was
        // asked of her all the same.
        for (const QStringList requests = CourseServiceFakes::requests(); seenRequests < requests.size(); ++seenRequests) {
            const QString request = requests.at(seenRequests);
            const QString kind = request.section(QLatin1Char(' '), 0, 0);
            if (kind != QLatin1String("speech") && kind != QLatin1String("record"))
                continue;
            play.asked = true;
            seen.askedNothing = false;
            if (kind == QLatin1String("speech") && request.mid(7).section(QLatin1Char(' '), 0, -2).trimmed().isEmpty()) {
                const int of = emptySpeechEvent();
                seen.emptySentences << of;
                seen.meet(Failure::Unasked, of, QStringLiteral("asked to say a sentence never given"));
            }
        }
        ExerciseServices::instance().startSpeech = startSpeech;
        play.ending = finished() ? PartSteps::Ending::Finished
                      : wasLeft() ? PartSteps::Ending::Left
                                  : PartSteps::Ending::Stands;
        seen.ended = play.ending != PartSteps::Ending::Stands;
        if (answering && play.ending == PartSteps::Ending::Stands)
            seen.meet(Failure::Stands, current, QStringLiteral("the part stands for good"));
        readRows();
        play.answered = answered;
        play.foreignRows = groupRows(groupBefore).size() - rowsBefore;
        PlayerServices::instance().startUpload = upload;
        play.moves = knows.moves();
        play.requests = CourseServiceFakes::requests();
        // Taken on by the top bar's finish with nothing said, recorded or answered, she was asked
        // nothing, whatever the page showed: the part ends as done with nothing of hers in it.
        const bool saidOrRecorded = std::any_of(play.requests.begin(), play.requests.end(), [](const QString &r) {
            const QString kind = r.section(QLatin1Char(' '), 0, 0);
            return kind == QLatin1String("speech") || kind == QLatin1String("record");
        });
        if (seen.ended && answered.isEmpty() && !saidOrRecorded
            && play.moves.contains(QStringLiteral("on: the top bar's finish")))
            seen.askedNothing = true;
        PlayerServices::instance().eventPlaced = nullptr;
        if (test)
            test->leaveTest();
        if (ZamtoTaskCourseMainWidget *task = ending.task())
            task->leavePart();
        return play;
    }

    // Whether both pupils' plays hold the failure, for the log where they do not.
    static QString missing(Failure failure, const Play &answering, const Play &silent, const QSet<int> &events)
    {
        if (holds(failure, answering.seen, silent.seen, events))
            return QString();
        QStringList ids;
        for (int id : events)
            ids << QString::number(id);
        return QStringLiteral(
                   "played with the check set aside, it does not show %1 at %9;\n  the pupil who answers met "
                   "%2 (%3), rows %4, moves %10:\n    %5\n  the pupil who answers nothing met %6 (%7):\n    %8")
            .arg(failureName(failure), seenText(answering.seen), endingText(answering.ending),
                 answering.rows.join(QStringLiteral(", ")), texts(answering.met).join(QStringLiteral("\n    ")),
                 seenText(silent.seen), endingText(silent.ending), texts(silent.met).join(QStringLiteral("\n    ")),
                 ids.isEmpty() ? QStringLiteral("the part") : ids.join(QLatin1Char(',')))
            .arg(answering.moves.join(QStringLiteral(" | ")));
    }

    // Whether a type names a page the player builds: a row of its table, or of the unit test's.
    static bool registered(const QString &type, PartFileCheck::Player player)
    {
        if (player == PartFileCheck::Player::MasteryTest)
            return !masteryTestClassOf(type).isEmpty();
        const QVector<ExerciseRow> &rows = PartSteps::rowsOf(player);
        return std::any_of(rows.begin(), rows.end(), [&type](const ExerciseRow &r) { return r.types.contains(type); });
    }

    // Whether the part fails by its form, as its player takes it: it has no event to play where it
    // starts (every list it plays empty, or the first), or an event whose type no page is registered
    // for and names none (no letter in it).
    static bool formFails(const kivrangetClassInfo &part, PartFileCheck::Player player)
    {
        const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(part);
        if (played.isEmpty() || played.first()->isEmpty())
            return true;
        for (const QVector<kivranevents> *list : played)
            for (const kivranevents &e : *list)
                if (!registered(e.type, player)
                    && std::none_of(e.type.begin(), e.type.end(), [](QChar c) { return c.isLetter(); }))
                    return true;
        return false;
    }

    // Plays a refused part with the check set aside, in a draw that its walk refuses for the same
    // failure, by both pupils: empty where they meet the failure its refusal names, otherwise the
    // account of what they met.
    QString playRefused(const Shape &shape, const kivrangetClassInfo &part, const Refusal &refusal, unsigned drawSeed,
                        const QString &name, Figures &figures)
    {
        // Refused by its form (no event to play, a type naming no page), not by its pages: it is
        // played as it is drawn.
        PartFileCheck::setPlayerRules({});
        const bool byForm = !PartFileCheck::problem(part, shape.player).isEmpty();
        PartFileCheck::setPlayerRules(PartSteps::playerRules());
        const QString refused =
            QStringLiteral("%1\nrefused (%2): %3").arg(name, failureName(refusal.failure), refusal.reason);
        if (refusal.failure == Failure::HeldWindow)
            return refused + QStringLiteral("\nthis test makes no part whose texts hold the window");
        // Refused by its form, the part must have no event to play where it starts, or an event of a
        // type no page of its player is registered for.
        if (byForm && !formFails(part, shape.player))
            return refused
                   + QStringLiteral("\nrefused by its form, though its player starts it on an event, and a page is "
                                    "registered for the type of each");
        unsigned seed = drawSeed;
        QSet<int> events;
        QStringList walkedDraw;
        if (!byForm) {
            // A draw walked to the very problem refused, where the player can make one: another
            // draw may fail otherwise, at another event, for the same kind of failure.
            bool sameProblem = true;
            const auto walkedTo = [&](const PartSteps::Walked &w, const QVector<QVector<kivranevents>> &lists) {
                const Refusal r = refusalOfWalk(w);
                if (r.isEmpty() || r.failure != refusal.failure || (sameProblem && r.reason != refusal.reason))
                    return false;
                events = problemEvents(w, part, lists);
                for (const QVector<kivranevents> &list : lists) {
                    QStringList ids;
                    for (const kivranevents &e : list)
                        ids << QString::number(e.content_id);
                    walkedDraw << ids.join(QLatin1Char(' '));
                }
                return true;
            };
            seed = findDraw(part, shape.player, drawSeed, walkedTo);
            if (seed == 0) {
                sameProblem = false;
                seed = findDraw(part, shape.player, drawSeed, walkedTo);
            }
            if (seed == 0)
                return refused + QStringLiteral("\nand no draw of it the player can make walks to that failure");
        }
        figures.byForm += byForm ? 1 : 0;
        ++figures.played[refusal.failure];
        Play plays[3];
        for (const Pupil pupil : {Pupil::Answering, Pupil::Silent}) {
            PlayerServices::instance().seed = [seed] { return seed; };
            PartFileCheck::setPlayerRules({});
            // A never-shown event is to be gone past, not come to.
            plays[int(pupil)] = played(shape, pupil, GoingOn::AsThePageShows,
                                       refusal.failure == Failure::NeverShown ? QSet<int>() : events);
            cleanup();
            // Where the pupil who answers meets the failure, the one who answers nothing adds nothing
            // to it (but to nothing asked, which both must meet): the run spares her play.
            Seen none;
            none.askedNothing = false;
            if (pupil == Pupil::Answering && refusal.failure != Failure::NothingAsked
                && holds(refusal.failure, plays[int(Pupil::Answering)].seen, none, events))
                return QString();
        }
        // A page that takes any pick as right writes the right one right: only a wrong pick shows it.
        if (refusal.failure == Failure::RightForNothing
            && !holds(refusal.failure, plays[int(Pupil::Answering)].seen, plays[int(Pupil::Silent)].seen, events)) {
            PlayerServices::instance().seed = [seed] { return seed; };
            PartFileCheck::setPlayerRules({});
            plays[int(Pupil::PicksWrongFirst)] = played(shape, Pupil::PicksWrongFirst, GoingOn::AsThePageShows, events);
            cleanup();
            Seen none;
            none.askedNothing = false;
            if (holds(refusal.failure, plays[int(Pupil::PicksWrongFirst)].seen, none, events))
                return QString();
        }
        const QString notShown =
            missing(refusal.failure, plays[int(Pupil::Answering)], plays[int(Pupil::Silent)], events);
        return notShown.isEmpty() ? QString()
                                  : QStringLiteral("%1\n%2 (the draw of seed %3, walked as %4)")
                                        .arg(refused, notShown)
                                        .arg(seed)
                                        .arg(walkedDraw.join(QStringLiteral(" | ")));
    }

    // Each event of the part file by its content id, as the part gives it.
    static QHash<int, QJsonObject> givenEvents(const QJsonObject &part)
    {
        QHash<int, QJsonObject> of;
        const auto add = [&of](const QJsonArray &list) {
            for (const QJsonValue &v : list)
                of.insert(v.toObject().value("content_id").toInt(), v.toObject());
        };
        add(part.value("events").toArray());
        add(part.value("dataList").toArray());
        for (const QJsonValue &g : part.value("eventLists").toArray())
            add(g.toObject().value("events").toArray());
        return of;
    }

    // What the answering pupil's play of an admitted part left unlike the walk: each event the walk
    // has a page ask her something of (a page that holds the part among them, for the events it lays
    // out) answered and written once under its own ids, none written for an event passed over or
    // never come to, none the walk has shown after a page that holds the part, the part's record once
    // where it ends with it, and no failure of its pages' own met. Empty where it holds.
    static QStringList rowsAsWalked(const Shape &shape, const QVector<Met> &walked, PartSteps::Ending ending,
                                    const Play &play)
    {
        QStringList wrong;
        const QHash<int, QJsonObject> given = givenEvents(shape.part);
        // How often the walk has each event asked, and each event it comes to at all.
        QHash<int, int> due;
        QSet<int> come;
        // The events laid out by a page that holds the part are answered on that page.
        QHash<int, int> answeredOn;
        // The words of a grid, which she may choose in any order and again: the grid goes on from the
        // card she clicks through the words after it, and asks again those it asked before.
        QSet<int> gridWords;
        // An event laid out by a page that holds the part is asked as that page asks its own (a
        // grid's card by its steps, a word browser's tile not at all), whatever its type asks on a
        // page of its own: `pageType` is then the type of the event that page was given.
        const auto meet = [&](int id, PageNeeds::Way way, int on, const QString &pageType = QString()) {
            if (way == PageNeeds::Way::PassesOver)
                return;
            come << id;
            const QJsonObject lessonEvent = shape.lesson.value(id);
            // A type that keeps the page before it asks what that page asks of it: a row of it is
            // due where it asked her something.
            const bool keeper =
                findExerciseRow(PartSteps::rowsOf(shape.player), lessonEvent.value("type").toString()).noWidget;
            QJsonObject asked = given.value(id);
            if (!pageType.isEmpty())
                asked.insert("type", pageType);
            if (way == PageNeeds::Way::Shows && rowDue(asked) && (!keeper || shape.test() || play.answered.contains(id))) {
                ++due[id];
                answeredOn.insert(id, on);
            }
        };
        const int holder = holderAt(walked);
        // A page that takes the run of its type asks its events on it in turn, while the player has
        // it on the first.
        const Met *run = nullptr;
        for (int i = 0; i < walked.size() && (holder < 0 || i <= holder); ++i) {
            const Met &m = walked.at(i);
            const bool inRun = run && m.list == run->list && m.step < run->runEnd;
            if (m.runEnd >= 0 && !inRun)
                run = &m;
            // A grid of the part's words asks its words, the cards it lays out, not its own event.
            meet(m.contentId, m.page.isEmpty() || m.wholeDataList ? PageNeeds::Way::PassesOver : m.way,
                 inRun && !play.answered.contains(m.contentId) ? run->contentId : m.contentId);
            for (const QPair<int, PageNeeds::Way> &o : m.laidOut) {
                meet(o.first, o.second, m.contentId, given.value(m.contentId).value("type").toString());
                if (m.wholeDataList)
                    gridWords << o.first;
            }
        }
        if (holder >= 0) {
            ending = PartSteps::Ending::Finished;
            // What the walk has after it is never come to but where that page lays it out: an event
            // the walk has a page show there is one the learner never meets.
            for (int i = holder + 1; i < walked.size(); ++i)
                if (walked.at(i).way == PageNeeds::Way::Shows && !come.contains(walked.at(i).contentId))
                    wrong << QStringLiteral(
                                 "%1 is shown on %2 after the page that holds the part, and is never come to")
                                 .arg(walked.at(i).contentId)
                                 .arg(walked.at(i).page);
        }
        QHash<int, QHash<int, int>> rowsOf;
        int records = 0;
        for (const Play::Row &r : play.rowList) {
            if (r.partRecord)
                ++records;
            else
                ++rowsOf[r.event][r.id];
        }
        for (auto it = due.begin(); it != due.end(); ++it) {
            const int id = it.key();
            if (!play.answered.contains(answeredOn.value(id, id)))
                wrong << QStringLiteral("%1 is asked, and she answered nothing of it").arg(id);
            const QHash<int, int> rows = rowsOf.value(id);
            if (rows.isEmpty())
                wrong << QStringLiteral("%1 is asked, and no row of it is written").arg(id);
            // A page that has her say each sentence of an event writes a row of it for each.
            const int perMeeting = qMax(1, int(given.value(id).value("items_other").toArray().size()));
            for (auto r = rows.begin(); r != rows.end(); ++r)
                if (r.value() > it.value() * perMeeting && !gridWords.contains(id))
                    wrong << QStringLiteral("%1 is asked %2 times, and its row %3 written %4 times")
                                 .arg(id)
                                 .arg(it.value())
                                 .arg(r.key())
                                 .arg(r.value());
        }
        for (auto it = rowsOf.begin(); it != rowsOf.end(); ++it)
            if (!come.contains(it.key()))
                wrong << QStringLiteral("%1 is passed over or never come to, and a row of it is written").arg(it.key());
        // A course part writes its record as it ends with its finish page; a unit test its own as
        // it ends, here where a question ends it early (a part of it done goes on to the next).
        const PartSteps::Ending withRecord = shape.test() ? PartSteps::Ending::Left : PartSteps::Ending::Finished;
        const int recordsDue = ending == withRecord ? 1 : 0;
        if (records != recordsDue)
            wrong << QStringLiteral("the part's record is written %1 times, not %2").arg(records).arg(recordsDue);
        if (play.foreignRows > 0)
            wrong << QStringLiteral("%1 rows are written into the group of another part").arg(play.foreignRows);
        // What the page itself shows her: a page that stands, an answer judged wrong, no page up, a
        // blank page; but at an event the walk has its page show nothing of, what the page shows
        // there alone. (What was put to her the pupil judges by what she read and heard: it proves
        // a refusal, not an admission.)
        QSet<int> showsNothing;
        for (const Met &m : walked) {
            if (m.way == PageNeeds::Way::ShowsNothing)
                showsNothing << m.contentId;
            for (const QPair<int, PageNeeds::Way> &o : m.laidOut)
                if (o.second == PageNeeds::Way::ShowsNothing)
                    showsNothing << o.first;
        }
        // An empty sentence to say the page asked for, the service answering it at once, is the page's
        // own doing too.
        if (!play.seen.emptySentences.isEmpty())
            wrong << QStringLiteral("she met %1").arg(seenText(play.seen));
        for (const Failure failure : {Failure::Stands, Failure::JudgedWrong, Failure::NoPageUp, Failure::Blank}) {
            const QList<int> at = play.seen.at.values(failure);
            if (std::any_of(at.begin(), at.end(), [&](int event) {
                    return !showsNothing.contains(event) || failure == Failure::JudgedWrong;
                })) {
                wrong << QStringLiteral("she met %1").arg(seenText(play.seen));
                break;
            }
        }
        return wrong;
    }

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        lessonpupil::lessonFolder() = m_dir;
        exercisetest::prepareMasteryTest();
        // A pick is marked at once: the pupil who goes on right after it must not outrun its verdict.
        SelectItemWidget::setFinishDelay(0);
        VocabularyQuizPictureItem::setMarkDelay(0);
        exercisegallery::useSchoolAndSize(4, QSize(960, 600));
        // Work handed in is taken; the talk handed in is a recording of a second and a half.
        QVERIFY(m_server.listen());
        m_server.setDefaultResponse(TestHttpResponse::json(R"({"errcode":0,"errdesc":"","data":{}})"));
        ZamtoWebHttpApi::setBaseUrl(m_server.url("vok/"));
        userInfoMgr::instance()->setToken(QStringLiteral("tok"));
        const QString recording = m_root.filePath("rec/record_9.wav");
        QDir().mkpath(m_root.filePath("rec"));
        QVERIFY(writeRecording(recording, QByteArray(48000, '\0')));
        RecordManager::instance()->setRecordFile(recording);
        // The pupil presses the next button again as soon as the page may take it.
        BottomControlWidget::setPrevNextGuardInterval(0);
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
        const ShapeRun run = shapeRun();
        ShapeMaker maker(run.seed);
        Figures figures;
        QStringList drifts;
        // Qt Test stops printing messages after the first 2,000 (the pages' own debug lines count),
        // which a run of thousands of shapes passes: each drift goes to stderr whole.
        const auto drift = [&](int number, const QString &account) {
            fprintf(stderr, "drift: %s\n", qPrintable(account));
            drifts << QString::number(number);
        };
        for (int number = 0; number < run.count; ++number) {
            const Shape shape = maker.make(number);
            if (number < run.first)
                continue;
            static const char *const players[] = {"course page", "homework", "unit test"};
            const QString name = QStringLiteral("shape %1 of seed %2 (%3): %4")
                                     .arg(number)
                                     .arg(run.seed)
                                     .arg(QLatin1String(players[int(shape.player)]))
                                     .arg(QString::fromUtf8(QJsonDocument(shape.part).toJson(QJsonDocument::Compact)));
            // Each draw sees one number, as within one second of the clock.
            const unsigned drawSeed = 1 + number;
            PlayerServices::instance().seed = [drawSeed] { return drawSeed; };
            const kivrangetClassInfo part = parsed(shape.part);
            const Refusal refusal = PartFileCheck::problem(part, shape.player);
            ToastRecorder toasts;
            if (!refusal.isEmpty()) {
                ++figures.refused;
                // Refused: the pupil is told, and nothing of it is shown.
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("part file cannot be shown"));
                CourseServiceFakes::clearRequests();
                MasteryTestMainWidget *test = open(shape);
                QVERIFY2(toasts.texts().contains(kNotShown), qPrintable(name));
                QVERIFY2(CourseServiceFakes::requests().isEmpty(), qPrintable(name));
                if (test)
                    test->leaveTest();
                cleanup();
                const QString account = playRefused(shape, part, refusal, drawSeed, name, figures);
                if (!account.isEmpty())
                    drift(number, account);
                continue;
            }
            ++figures.admitted;
            PartSteps::Walked walk;
            const QVector<Met> expected = walked(part, shape.player, &walk);
            const Play play = played(shape, Pupil::Answering, GoingOn::AsThePageShows);
            QVERIFY2(!toasts.texts().contains(kNotShown), qPrintable(name));
            cleanup();
            // The part as its player draws it can be shown: what the check admits of every draw
            // holds of this one.
            if (!walk.problem.isEmpty()) {
                drift(number,
                      QStringLiteral("%1\nadmitted, and its draw cannot be shown: %2").arg(name, walk.problem.reason));
                continue;
            }
            // Left through the top bar where the page has her leave so, the part ends as with its
            // finish: its record is written on the way out.
            const PartSteps::Ending playedEnding = play.leftThroughTopBar && play.ending == PartSteps::Ending::Left
                                                       ? PartSteps::Ending::Finished
                                                       : play.ending;
            if (!playedAsWalked(expected, walk.ending, play.met, playedEnding, true)) {
                drift(number, QStringLiteral("%1\nwalked (%2):\n  %3\nplayed (%4):\n  %5\nmet: %6\nrows %7, moves %8")
                                  .arg(name, endingText(walk.ending), texts(expected).join("\n  "),
                                       endingText(play.ending), texts(play.met).join("\n  "), seenText(play.seen),
                                       play.rows.join(QStringLiteral(", ")), play.moves.join(QStringLiteral(" | "))));
                continue;
            }
            const QStringList wrong = rowsAsWalked(shape, expected, walk.ending, play);
            if (!wrong.isEmpty()) {
                drift(number, QStringLiteral("%1\nwalked (%2):\n  %3\nplayed, rows %4, moves %5:\n  %6")
                                  .arg(name, endingText(walk.ending), walkedText(expected).join("\n  "),
                                       play.rows.join(QStringLiteral(", ")), play.moves.join(QStringLiteral(" | ")),
                                       wrong.join("\n  ")));
                continue;
            }
            // Every fourth shape is played again by the pupil who answers nothing and goes on with the
            // next button wherever a page waits, as the walk's account assumes: the pages after one
            // she goes past are those the walk places there.
            if (number % 4 == 0) {
                ++figures.silentlyPlayed;
                const Play silent = played(shape, Pupil::Silent);
                cleanup();
                if (!playedAsWalked(expected, walk.ending, silent.met, silent.ending, false)) {
                    drift(number, QStringLiteral("%1\nwalked (%2):\n  %3\nplayed by the pupil who answers nothing "
                                                 "(%4):\n  %5")
                                      .arg(name, endingText(walk.ending), texts(expected).join("\n  "),
                                           endingText(silent.ending), texts(silent.met).join("\n  ")));
                    continue;
                }
            }
            // Nor does any other draw the player can make fail, where it draws by chance.
            if (PartSteps::draws(part, shape.player).byChance()) {
                QString failed;
                const unsigned failingSeed =
                    findDraw(part, shape.player, drawSeed,
                             [&](const PartSteps::Walked &w, const QVector<QVector<kivranevents>> &) {
                                 // A unit test ends where its draw ends it, having asked something or not.
                                 const Refusal r = shape.test() && w.problem.isEmpty() ? Refusal() : refusalOfWalk(w);
                                 failed = r.reason;
                                 return !r.isEmpty();
                             });
                if (failingSeed != 0)
                    drift(number, QStringLiteral("%1\nadmitted, and its draw of seed %2 fails: %3")
                                      .arg(name)
                                      .arg(failingSeed)
                                      .arg(failed));
            }
        }
        const QString summary = figures.text(run.count - run.first, run.seed, drifts.size());
        // Where CI's log keeps it (CTest keeps a passing test's output only in its own log).
        fprintf(stderr, "%s\n", qPrintable(summary));
        QVERIFY2(drifts.isEmpty(), qPrintable(QStringLiteral("%1 of %2 shapes of seed %3 are not played as the check "
                                                             "says (stderr has the account of each): %4")
                                                  .arg(drifts.size())
                                                  .arg(run.count - run.first)
                                                  .arg(run.seed)
                                                  .arg(drifts.join(' '))));
        // A walk of nothing but refusals would hold nothing together, nor one of no refusal played.
        QVERIFY(figures.admitted > (run.count - run.first) / 10);
        QVERIFY(run.count - run.first < 100 || figures.playedRefusals() > (run.count - run.first) / 5);
    }
};

QTEST_MAIN(TstPartShapes)
#include "tst_partshapes.moc"
