#include "partfilecheck.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <algorithm>

#include "courselog.h"
#include "stringutility.h"

namespace {

// Where the first text over the bound lies ("events[3].items[1].text") and its length.
struct LongText
{
    QString where;
    int length = 0;
};

bool findLong(const QString &text, LongText &found)
{
    if (text.size() <= PartFileCheck::kMaxTextChars)
        return false;
    found.length = text.size();
    return true;
}
bool findLong(int, LongText &)
{
    return false;
}
bool findLong(bool, LongText &)
{
    return false;
}
bool findLong(const kivranDataListItem &record, LongText &found);
bool findLong(const kivranchildEventsItem &record, LongText &found);
bool findLong(const kivranSelectEvents &record, LongText &found);
bool findLong(const kivranClickEvents &record, LongText &found);
bool findLong(const kivranRolePictures &record, LongText &found);
bool findLong(const kivranMtText &record, LongText &found);
bool findLong(const kivranMultipleChoicesItem &record, LongText &found);
bool findLong(const kivranevents &record, LongText &found);
bool findLong(const kivranEventListItem &record, LongText &found);
bool findLong(const kivranCategoryItem &record, LongText &found);
bool findLong(const kivranKeyRandItem &record, LongText &found);
bool findLong(const kivranKeyRand &record, LongText &found);

template <typename T>
bool findLong(const QVector<T> &list, LongText &found)
{
    for (int i = 0; i < list.size(); ++i) {
        if (findLong(list.at(i), found)) {
            found.where.prepend(QStringLiteral("[%1]").arg(i));
            return true;
        }
    }
    return false;
}

#define PART_TEXT_FIELD(type, name)                                                                                    \
    if (findLong(record.name, found)) {                                                                                \
        found.where.prepend(QLatin1String("." #name));                                                                 \
        return true;                                                                                                   \
    }
#define PART_TEXT_RECORD(Record, FIELDS)                                                                               \
    bool findLong(const Record &record, LongText &found)                                                               \
    {                                                                                                                  \
        FIELDS(PART_TEXT_FIELD)                                                                                        \
        return false;                                                                                                  \
    }

PART_TEXT_RECORD(kivranDataListItem, KIVRAN_DATALISTITEM_FIELDS)
PART_TEXT_RECORD(kivranchildEventsItem, KIVRAN_CHILDEVENTSITEM_FIELDS)
PART_TEXT_RECORD(kivranSelectEvents, KIVRAN_SELECTEVENTS_FIELDS)
PART_TEXT_RECORD(kivranClickEvents, KIVRAN_CLICKEVENTS_FIELDS)
PART_TEXT_RECORD(kivranRolePictures, KIVRAN_ROLEPICTURES_FIELDS)
PART_TEXT_RECORD(kivranMtText, KIVRAN_MTTEXT_FIELDS)
PART_TEXT_RECORD(kivranMultipleChoicesItem, KIVRAN_MULTIPLECHOICESITEM_FIELDS)
PART_TEXT_RECORD(kivranevents, KIVRAN_EVENTS_FIELDS)
PART_TEXT_RECORD(kivranEventListItem, KIVRAN_EVENTLISTITEM_FIELDS)
PART_TEXT_RECORD(kivranCategoryItem, KIVRAN_CATEGORYITEM_FIELDS)
PART_TEXT_RECORD(kivranKeyRandItem, KIVRAN_KEYRANDITEM_FIELDS)
PART_TEXT_RECORD(kivranKeyRand, KIVRAN_KEYRAND_FIELDS)
PART_TEXT_RECORD(kivrangetClassInfo, KIVRAN_GETCLASSINFO_FIELDS)

// The characters of every text of a record, its lists and the records it holds.
void addChars(const QString &text, qint64 &total)
{
    total += text.size();
}
void addChars(int, qint64 &) {}
void addChars(bool, qint64 &) {}
void addChars(const kivranDataListItem &record, qint64 &total);
void addChars(const kivranchildEventsItem &record, qint64 &total);
void addChars(const kivranSelectEvents &record, qint64 &total);
void addChars(const kivranClickEvents &record, qint64 &total);
void addChars(const kivranRolePictures &record, qint64 &total);
void addChars(const kivranMtText &record, qint64 &total);
void addChars(const kivranMultipleChoicesItem &record, qint64 &total);
void addChars(const kivranevents &record, qint64 &total);
void addChars(const kivranEventListItem &record, qint64 &total);
void addChars(const kivranCategoryItem &record, qint64 &total);
void addChars(const kivranKeyRandItem &record, qint64 &total);
void addChars(const kivranKeyRand &record, qint64 &total);

template <typename T>
void addChars(const QVector<T> &list, qint64 &total)
{
    for (const T &item : list)
        addChars(item, total);
}

#define PART_CHARS_FIELD(type, name) addChars(record.name, total);
#define PART_CHARS_RECORD(Record, FIELDS)                                                                              \
    void addChars(const Record &record, qint64 &total)                                                                 \
    {                                                                                                                  \
        FIELDS(PART_CHARS_FIELD)                                                                                       \
    }

PART_CHARS_RECORD(kivranDataListItem, KIVRAN_DATALISTITEM_FIELDS)
PART_CHARS_RECORD(kivranchildEventsItem, KIVRAN_CHILDEVENTSITEM_FIELDS)
PART_CHARS_RECORD(kivranSelectEvents, KIVRAN_SELECTEVENTS_FIELDS)
PART_CHARS_RECORD(kivranClickEvents, KIVRAN_CLICKEVENTS_FIELDS)
PART_CHARS_RECORD(kivranRolePictures, KIVRAN_ROLEPICTURES_FIELDS)
PART_CHARS_RECORD(kivranMtText, KIVRAN_MTTEXT_FIELDS)
PART_CHARS_RECORD(kivranMultipleChoicesItem, KIVRAN_MULTIPLECHOICESITEM_FIELDS)
PART_CHARS_RECORD(kivranevents, KIVRAN_EVENTS_FIELDS)
PART_CHARS_RECORD(kivranEventListItem, KIVRAN_EVENTLISTITEM_FIELDS)
PART_CHARS_RECORD(kivranCategoryItem, KIVRAN_CATEGORYITEM_FIELDS)
PART_CHARS_RECORD(kivranKeyRandItem, KIVRAN_KEYRANDITEM_FIELDS)
PART_CHARS_RECORD(kivranKeyRand, KIVRAN_KEYRAND_FIELDS)
PART_CHARS_RECORD(kivrangetClassInfo, KIVRAN_GETCLASSINFO_FIELDS)

// An event opens the page its type names, and every name of a page has letters. The readers
// turn a type given as an object, a list or a flag into an empty text and one given as a number
// into its digits: such an event could only open the placeholder, which tells the learner that
// the course is not open yet, the wrong reason.
QString typeProblem(const QVector<kivranevents> &events, const QString &list)
{
    for (int i = 0; i < events.size(); ++i) {
        const QString &type = events.at(i).type;
        if (type.trimmed().isEmpty())
            return QStringLiteral("%1[%2] has no type").arg(list).arg(i);
        if (std::none_of(type.begin(), type.end(), [](QChar c) { return c.isLetter(); }))
            return QStringLiteral("the type of %1[%2] names no page: \"%3\"").arg(list).arg(i).arg(type);
    }
    return QString();
}

// What an event's page shows of it and cannot do without. A page shown without it stood blank
// with the study clock running, or asked for an answer nobody could give (a sentence to say that
// was never given, options that show nothing), and the part's rows then said it was studied.
enum Field : unsigned {
    Text = 1u << 0,         // the sentence, word or line the page shows: `text`
    Answer = 1u << 1,       // what the learner says or forms: `answer`
    TextOrAnswer = 1u << 2, // a sentence read aloud: `text`, its rich form or `answer`
    Passage = 1u << 3,      // the passage with its blanks: `content` or `html_text`
    ClozeAnswer = 1u << 4,  // the words of the blanks: `cloze_answer`
    Picture = 1u << 5,      // the page's picture: `picture`
    Shown = 1u << 6,        // something of its own to show or play: a text, a picture or a segment
    Questions = 1u << 7,    // `multipleChoicesList`; the option rule holds for each question's options
    OtherTexts = 1u << 8,   // the sentences of `items_other`
    Answers = 1u << 9,      // `answers` with a text
    MtText = 1u << 10,      // the test question: `mt_text.text`
    // With Questions: or, without questions, options of its own. The mastery test asks
    // "review_multipleChoices_speak" on the spoken quiz's page, with the event's own options.
    OrOwnOptions = 1u << 11,
};

// What an option or item shows: an item without it is an empty box, whatever the file held there
// (a word, null, a number or an object with the wrong kinds, all of which read as an empty item).
enum class ItemShows { Nothing, Text, Picture, TextAndPicture, TextOrPicture, TextOrFile };

// An option may be passed over and the question still asked with the others, unless it was the
// right one; a piece (a word of the sentence to form, a step of the order) may not: without it the
// answer cannot be made.
enum class ItemRole { Option, Piece };

struct PageNeeds
{
    QStringList types;
    unsigned fields = 0;
    // Needed only when a step of the event asks the learner to say it ("sr").
    unsigned whenSpoken = 0;
    ItemShows items = ItemShows::Nothing;
    ItemRole role = ItemRole::Option;
    // The fewest items the page can work with, once those that show nothing are passed over.
    int minItems = 0;
};

PageNeeds needs(QStringList types, unsigned fields, ItemShows items = ItemShows::Nothing,
                ItemRole role = ItemRole::Option, int minItems = 0)
{
    PageNeeds n;
    n.types = std::move(types);
    n.fields = fields;
    n.items = items;
    n.role = role;
    n.minItems = minItems;
    return n;
}

PageNeeds spoken(PageNeeds n, unsigned whenSpoken)
{
    n.whenSpoken = whenSpoken;
    return n;
}

// Per event type, what the page that the course page, the homework page and the mastery test build
// for it needs (the types of a page row together). A type not named here needs nothing more than
// its page (the rows that keep the page before, the placeholder).
const QVector<PageNeeds> &pageNeeds()
{
    using S = ItemShows;
    using R = ItemRole;
    // The games pass over an event of fewer than three things themselves, showing nothing.
    constexpr int kGameItems = 3;
    static const QVector<PageNeeds> table = {
        // junior middle
        needs({"read_and_click_fill_in"}, Text | Answer, S::Text, R::Option, 1),
        needs({"read_and_speak_fill_in_sr", "read_and_speak_cloze_sr"}, Text | Answer, S::Text),
        needs({"read_and_speak_sentence_formation_sr", "middle_read_and_speak_sentence_formation_sr",
               "read_and_click_sentence_formation", "middle_read_and_click_sentence_formation"},
              Answer, S::Text, R::Piece, 1),
        needs({"read_and_click_cloze"}, Passage | ClozeAnswer, S::Text, R::Option, 1),
        needs({"read_and_speak_sentence_formation"}, 0, S::Text, R::Piece, 1),
        needs({"passage_listening", "look_and_listen", "text"}, Shown),
        needs({"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices",
               "primary_review_multipleChoices_speak"},
              Questions, S::Text),
        needs({"review_multipleChoices_speak"}, Questions | OrOwnOptions, S::Text),
        needs({"reading_sr", "vocabulary_reading_sr"}, TextOrAnswer),
        spoken(needs({"recap_passage_repetition_sr"}, Shown), Text),
        needs({"recap_passage_reading_sr"}, Text | Answer),
        needs({"vocabulary_listening"}, 0, S::TextOrFile, R::Option, 1),
        needs({"vocabulary_quiz_sentence"}, Shown, S::Text, R::Option, 1),
        needs({"vocabulary_quiz_picture"}, Shown, S::Picture, R::Option, 1),
        needs({"vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"}, 0, S::Text, R::Option, 1),
        needs({"click_to_change_photo"}, Picture, S::Picture, R::Option, 1),
        needs({"click_to_correct_photo"}, 0, S::Picture, R::Option, 1),
        needs({"multiple_choice_questions"}, Shown, S::TextOrFile, R::Option, 1),
        // primary
        needs({"dialogue_reading_sr", "primary_dialogue_reading_sr"}, Answer),
        needs({"primary_reading"}, Text),
        spoken(needs({"primary_sr_reading", "middle_sr_reading", "middle_look_and_listen"}, Shown), Answer),
        spoken(needs({"sentence_by_sentence", "role_listen_and_repeat_sr", "sentence_repetition"}, Shown), Text),
        spoken(needs({"question_and_answer_sr"}, Shown), Answers),
        needs({"look_listen_record"}, Shown),
        needs({"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"}, Picture),
        needs({"primary_vocabulary_quiz_sentence"}, 0, S::TextOrPicture, R::Option, 1),
        // the primary games
        needs({"primary_select_school_bag", "primary_task_school_bag", "primary_task_writing_case",
               "primary_color_to_trash", "primary_garbage_bin_classification", "primary_common_classification",
               "primary_feed_an_animal", "primary_pet_shop"},
              0, S::Picture, R::Option, kGameItems),
        needs({"primary_listen_and_match"}, 0, S::TextAndPicture, R::Option, kGameItems),
        needs({"primary_task_sort"}, 0, S::Picture, R::Piece, 1),
        // senior high
        needs({"fill_in"}, Text | ClozeAnswer, S::Text, R::Option, 1),
        needs({"click_ordering"}, ClozeAnswer, S::Text, R::Piece, 1),
        needs({"sr_ordering"}, Answer, S::Text, R::Piece, 1),
        needs({"sr_conjunction_clause"}, Answer | OtherTexts, S::Text, R::Piece),
        needs({"sr_readings"}, OtherTexts),
        needs({"sr_reading", "sr_repetition"}, Answer),
        needs({"MTmultipleChoices"}, Questions, S::Text, R::Option, 1),
        needs({"MTmultipleChoice", "SRmultipleChoice"}, MtText, S::Text, R::Option, 1),
        // new junior middle
        needs({"middle_new_sort"}, 0, S::Text, R::Piece, 1),
        needs({"middle_common_classification_new_1", "middle_common_classification_new_2", "match_and_listen"}, Text),
        needs({"middle_school_new_writing"}, Shown),
        needs({"middle_new_cloze"}, Text, S::Text),
        needs({"middle_new_interaction"}, Shown, S::Text),
        needs({"middle_vocabulary_reading_sr"}, Answer),
    };
    return table;
}

const PageNeeds *needsOf(const QString &type)
{
    static const QHash<QString, const PageNeeds *> byType = [] {
        QHash<QString, const PageNeeds *> map;
        for (const PageNeeds &n : pageNeeds())
            for (const QString &t : n.types)
                map.insert(t, &n);
        return map;
    }();
    return byType.value(type, nullptr);
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A segment that plays and ends by itself, or a picture; anything else the page counts as heard at
// once, having shown nothing.
bool playable(const kivranevents &event)
{
    if (event.media_filename.isEmpty())
        return false;
    if (event.media_type == QLatin1String("image"))
        return true;
    if (event.media_type != QLatin1String("audio") && event.media_type != QLatin1String("video"))
        return false;
    int start = 0;
    int end = 0;
    return StringUtility::stringToTime(event.timeRange, start, end) && end > start;
}

bool hasText(const kivranDataListItem &item)
{
    return !blank(item.text);
}

bool spokenStep(const kivranevents &event)
{
    return std::any_of(event.childEvents.begin(), event.childEvents.end(),
                       [](const kivranchildEventsItem &step) { return step.type == QLatin1String("sr"); });
}

// The first field of `wanted` that the event lacks, by its name for the log; empty when none.
QString missingField(const kivranevents &event, unsigned wanted)
{
    if ((wanted & Text) && blank(event.text))
        return QStringLiteral("text");
    if ((wanted & Answer) && blank(event.answer))
        return QStringLiteral("answer");
    if ((wanted & TextOrAnswer) && blank(event.text) && blank(event.html_text) && blank(event.answer))
        return QStringLiteral("text or answer");
    if ((wanted & Passage) && blank(event.content) && blank(event.html_text))
        return QStringLiteral("content");
    if ((wanted & ClozeAnswer) && blank(QString(event.cloze_answer).remove(QLatin1Char(','))))
        return QStringLiteral("cloze_answer");
    if ((wanted & Picture) && blank(event.picture))
        return QStringLiteral("picture");
    if ((wanted & Shown) && blank(event.text) && blank(event.html_text) && blank(event.content) && blank(event.picture)
        && !playable(event))
        return QStringLiteral("text, picture or media segment");
    if ((wanted & Questions) && event.multipleChoicesList.isEmpty()
        && !((wanted & OrOwnOptions) && !event.items.isEmpty()))
        return QStringLiteral("multipleChoicesList");
    if ((wanted & OtherTexts)
        && (event.items_other.isEmpty() || std::any_of(event.items_other.begin(), event.items_other.end(), blank)))
        return QStringLiteral("items_other");
    if ((wanted & Answers) && std::none_of(event.answers.begin(), event.answers.end(), hasText))
        return QStringLiteral("answers");
    if ((wanted & MtText) && blank(event.mt_text.text))
        return QStringLiteral("mt_text");
    return QString();
}

bool itemShows(const kivranDataListItem &item, ItemShows shows)
{
    switch (shows) {
    case ItemShows::Nothing:
        return true;
    case ItemShows::Text:
        return !blank(item.text);
    case ItemShows::Picture:
        return !blank(item.picture);
    case ItemShows::TextAndPicture:
        return !blank(item.text) && !blank(item.picture);
    case ItemShows::TextOrPicture:
        return !blank(item.text) || !blank(item.picture);
    case ItemShows::TextOrFile:
        return !blank(item.text) || !blank(item.media_filename);
    }
    return true;
}

// Passes over the items that show nothing, where the page can do without them; what is wrong
// when it cannot. `where` names the list for the log ("events[2].items").
QString itemsProblem(QVector<kivranDataListItem> &items, const PageNeeds &n, const QString &where)
{
    if (n.items == ItemShows::Nothing)
        return QString();
    QVector<kivranDataListItem> kept;
    kept.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const kivranDataListItem &item = items.at(i);
        if (itemShows(item, n.items)) {
            kept << item;
            continue;
        }
        if (n.role == ItemRole::Piece)
            return QStringLiteral("%1[%2] shows nothing, and the answer needs it").arg(where).arg(i);
        if (item.isCorrect)
            return QStringLiteral("%1[%2] is the right option and shows nothing").arg(where).arg(i);
        qCWarning(lcCourse) << "part file:" << where + QStringLiteral("[%1]").arg(i)
                            << "shows nothing and is passed over";
    }
    // A list the file gave but of which nothing can be shown was meant to be asked with.
    if (kept.isEmpty() && !items.isEmpty())
        return QStringLiteral("none of the %1 items at %2 can be shown").arg(items.size()).arg(where);
    if (kept.size() < n.minItems)
        return QStringLiteral("%1 hold %2 that can be shown, fewer than %3").arg(where).arg(kept.size()).arg(n.minItems);
    if (kept.size() != items.size())
        items = kept;
    return QString();
}

QString needsProblem(QVector<kivranevents> &events, const QString &list)
{
    for (int i = 0; i < events.size(); ++i) {
        kivranevents &event = events[i];
        const PageNeeds *n = needsOf(event.type);
        if (!n)
            continue;
        const QString where = QStringLiteral("%1[%2]").arg(list).arg(i);
        const unsigned wanted = n->fields | (spokenStep(event) ? n->whenSpoken : 0u);
        const QString missing = missingField(event, wanted);
        if (!missing.isEmpty())
            return QStringLiteral("%1 (%2) has no %3").arg(where, event.type, missing);
        if (!(n->fields & Questions) || event.multipleChoicesList.isEmpty()) {
            const QString problem = itemsProblem(event.items, *n, where + QStringLiteral(".items"));
            if (!problem.isEmpty())
                return problem + QStringLiteral(" (%1)").arg(event.type);
            continue;
        }
        for (int q = 0; q < event.multipleChoicesList.size(); ++q) {
            kivranMultipleChoicesItem &question = event.multipleChoicesList[q];
            const QString at = where + QStringLiteral(".multipleChoicesList[%1]").arg(q);
            const QString problem = itemsProblem(question.items, *n, at + QStringLiteral(".items"));
            if (!problem.isEmpty())
                return problem + QStringLiteral(" (%1)").arg(event.type);
            // A question that neither says, shows nor plays anything asks nothing.
            if (question.items.isEmpty() && blank(question.text.text) && blank(question.media_filename))
                return QStringLiteral("%1 (%2) asks nothing").arg(at, event.type);
        }
    }
    return QString();
}

} // namespace

QString PartFileCheck::problem(kivrangetClassInfo &part)
{
    LongText found;
    if (findLong(part, found))
        return QStringLiteral("the text at %1 holds %2 characters, more than %3")
            .arg(found.where.mid(1))
            .arg(found.length)
            .arg(kMaxTextChars);
    qint64 total = 0;
    addChars(part, total);
    if (total > kMaxPartTextChars)
        return QStringLiteral("its texts hold %1 characters in all, more than %2").arg(total).arg(kMaxPartTextChars);

    // The lists the router and the course page play: the first of them that holds an event, and
    // every group of a summary part, which plays them in turn. A group is named by its place in
    // eventLists, the other two by the two before it.
    constexpr int kEvents = -2;
    constexpr int kDataList = -1;
    QVector<int> played;
    if (!part.events.isEmpty())
        played << kEvents;
    else if (!part.dataList.isEmpty())
        played << kDataList;
    else if (!part.eventLists.isEmpty() && !part.eventLists.first().events.isEmpty())
        played << 0;
    else
        return QStringLiteral("it has no event to play");
    if (part.part_type == QLatin1String("summary")) {
        for (int g = 0; g < part.eventLists.size(); ++g)
            if (!played.contains(g))
                played << g;
    }
    const auto list = [&part](int which) -> QVector<kivranevents> & {
        return which == kEvents ? part.events : which == kDataList ? part.dataList : part.eventLists[which].events;
    };
    const auto name = [](int which) {
        return which == kEvents     ? QStringLiteral("events")
               : which == kDataList ? QStringLiteral("dataList")
                                    : QStringLiteral("eventLists[%1].events").arg(which);
    };
    for (int which : qAsConst(played)) {
        const QString problem = typeProblem(list(which), name(which));
        if (!problem.isEmpty())
            return problem;
    }
    for (int which : qAsConst(played)) {
        const QString problem = needsProblem(list(which), name(which));
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

QString PartFileCheck::fileSizeProblem(qint64 bytes)
{
    if (bytes <= kMaxPartFileBytes)
        return QString();
    return QStringLiteral("its file holds %1 bytes, more than %2, too many for the texts a part may hold")
        .arg(bytes)
        .arg(kMaxPartFileBytes);
}
