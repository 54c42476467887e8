#pragma once
// Damaged part files, each made from a real part of the sample course as the course tables give
// it, most from the junior-middle fill-in part "3a Complete the conversation". The part reader and
// every part list are tried with the same ones.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include "tempdataroot.h"

namespace brokenparts {

// The file of the part `name` of `content` in the sample course's table `table` (a file of
// tools/demo-server/course/parts); empty when it is not found.
inline QJsonObject samplePart(const QString &table, const QString &content, const QString &name)
{
    const QString path = testsupport::sourceDir() + QStringLiteral("/tools/demo-server/course/parts/") + table;
    const QJsonObject contents =
        QJsonDocument::fromJson(testsupport::readFile(path)).object().value("contents").toObject();
    for (const QJsonValue &part : contents.value(content).toObject().value("parts").toArray())
        if (part.toObject().value("name").toString() == name)
            return part.toObject().value("file").toObject();
    return QJsonObject();
}

// The junior-middle fill-in part.
inline QJsonObject samplePart()
{
    return samplePart(QStringLiteral("junior-middle.json"), QStringLiteral("middle-listening"),
                      QStringLiteral("3a Complete the conversation"));
}

inline QByteArray text(const QJsonObject &part)
{
    return QJsonDocument(part).toJson();
}

// `part` with one key of one event set to `value` (removed when undefined).
inline QJsonObject withEventKey(QJsonObject part, int event, const QString &key, const QJsonValue &value)
{
    QJsonArray events = part.value("events").toArray();
    QJsonObject e = events.at(event).toObject();
    if (value.isUndefined())
        e.remove(key);
    else
        e.insert(key, value);
    events.replace(event, e);
    part.insert("events", events);
    return part;
}

// The junior-middle fill-in part with one key of one event set to `value` (removed when undefined).
inline QJsonObject withEventKey(int event, const QString &key, const QJsonValue &value)
{
    return withEventKey(samplePart(), event, key, value);
}

// `part` with the items of one event replaced, each at its place.
inline QJsonObject withItems(const QJsonObject &part, int event, const QMap<int, QJsonValue> &replaced)
{
    QJsonArray items = part.value("events").toArray().at(event).toObject().value("items").toArray();
    for (auto it = replaced.begin(); it != replaced.end(); ++it)
        items.replace(it.key(), it.value());
    return withEventKey(part, event, "items", items);
}

// The sample part with the text of option `item` of its first event replaced.
inline QJsonObject withOptionText(int item, const QString &optionText)
{
    QJsonObject part = samplePart();
    QJsonArray events = part.value("events").toArray();
    QJsonObject e = events.at(0).toObject();
    QJsonArray items = e.value("items").toArray();
    QJsonObject option = items.at(item).toObject();
    option.insert("text", optionText);
    items.replace(item, option);
    e.insert("items", items);
    events.replace(0, e);
    part.insert("events", events);
    return part;
}

// The characters of every text in a part file's JSON: what the part reader counts against its
// bound on a part's whole text, for a part that holds only keys its records read.
inline int textChars(const QJsonValue &value)
{
    int n = 0;
    if (value.isString())
        n = value.toString().size();
    else if (value.isArray())
        for (const QJsonValue &v : value.toArray())
            n += textChars(v);
    else if (value.isObject())
        for (const QJsonValue &v : value.toObject())
            n += textChars(v);
    return n;
}

// `part` with `count` events of `type`, sentence i beginning "Sentence i.", whose words bring
// the part's texts to `total` characters in all.
inline QJsonObject withSentences(QJsonObject part, const QString &type, int count, int total)
{
    QJsonArray events;
    for (int i = 0; i < count; ++i)
        events.append(QJsonObject{{"type", type}, {"text", QString()}});
    part.insert("events", events);
    int left = total - textChars(part);
    for (int i = 0; i < count; ++i) {
        const int length = left / (count - i);
        QString text = QStringLiteral("Sentence %1.").arg(i + 1);
        while (text.size() < length)
            text += QStringLiteral(" My name is Gina.");
        text.truncate(length);
        left -= text.size();
        events.replace(i, QJsonObject{{"type", type}, {"text", text}});
    }
    part.insert("events", events);
    return part;
}

struct Variant
{
    QString name;
    QByteArray file;
    // What the log says is wrong with it (a regular expression).
    QString reason;
    // Refused for what the pages that play it need: only where the player's pages are registered.
    bool byPages = false;
    // Refused in a unit test too, whose page for each type is the mastery test's: false for a part
    // of a family the test has no page for (the test ends at such an event, as at any other).
    bool inTests = true;
};

// Every way a damaged package has given a part that the player cannot show.
inline QList<Variant> variants();

// The variant's file as a part of a unit test, whose draw takes each of its events (mt_3): a test
// is judged by what its draw may ask. A file refused for its form is left as it is.
inline QByteArray asTestPart(const Variant &v)
{
    const QJsonDocument doc = QJsonDocument::fromJson(v.file);
    if (!v.byPages || !doc.isObject())
        return v.file;
    QJsonObject part = doc.object();
    part.insert("part_script_type", "mt_3");
    part.insert("content_totalcount", qMax(1, part.value("events").toArray().size()));
    return text(part);
}

inline QList<Variant> variants()
{
    QJsonObject eventsText = samplePart();
    eventsText.insert("events", QStringLiteral("read_and_click_fill_in"));
    QJsonObject noEvents = samplePart();
    noEvents.remove("events");
    QJsonObject notObjects = samplePart();
    notObjects.insert("events", QJsonArray{1, QStringLiteral("two")});
    QJsonObject keyless = samplePart();
    keyless.insert("events", QJsonArray{QJsonObject(), QJsonObject()});
    const QByteArray whole = text(samplePart());
    // Five megabytes of words: a page laid it out for minutes with the window frozen.
    QString huge;
    huge.reserve(5 << 20);
    while (huge.size() < (5 << 20))
        huge += QStringLiteral("My name is Gina. ");
    const QByteArray hugeFile = text(withOptionText(1, huge));
    // Events that keep their type but lack what their page shows or asks with, in parts of each
    // family: a blank page with the study clock running, and rows as if the part was studied.
    const QJsonObject listening = samplePart("junior-middle.json", "middle-listening", "1b Listen and repeat");
    // Events with nothing of their own to show or play: each passed over, they leave nothing.
    QJsonObject unheard = listening;
    for (int i = 0; i < unheard.value("events").toArray().size(); ++i)
        for (const char *key : {"text", "picture", "media_filename", "timeRange"})
            unheard = withEventKey(unheard, i, key, QJsonValue::Undefined);
    const QJsonObject talk = samplePart("primary.json", "primary-talk", "Ask and answer");
    // A part of one game: passed over, it leaves nothing to play.
    const QJsonObject bag = samplePart("primary-games.json", "primary-games", "Pick the bag");
    QJsonArray twoThings = bag.value("events").toArray().at(0).toObject().value("items").toArray();
    twoThings.removeLast();
    const QJsonObject order = samplePart("senior-high.json", "high-speaking", "Put the sentence in order");
    const QJsonObject story = samplePart("new-middle.json", "newmiddle-practice", "Put the story in order");
    // Options that are no records of options: each reads as an empty option.
    const QJsonObject choices = samplePart("junior-middle.json", "middle-choices", "1c Listen and answer");
    QJsonArray questions = choices.value("events").toArray().at(1).toObject().value("multipleChoicesList").toArray();
    QJsonObject question = questions.at(0).toObject();
    question.insert("items", QJsonArray{QStringLiteral("In the park."), QJsonValue::Null, 3});
    questions.replace(0, question);
    const QJsonObject wrongKinds{{"id", 1}, {"text", QJsonArray{QStringLiteral("My")}}, {"isCorrect", true}};
    const auto byPages = [](const QString &name, const QByteArray &file, const QString &reason, bool inTests = true) {
        return Variant{name, file, reason, true, inTests};
    };
    return {
        {QStringLiteral("events a text"), text(eventsText), QStringLiteral("no event to play")},
        byPages(QStringLiteral("fill-in without its options"), text(withEventKey(0, "items", QJsonValue::Undefined)),
                QStringLiteral("events\\[0\\]\\.items hold 0 that can be shown")),
        byPages(QStringLiteral("fill-in without its answer"), text(withEventKey(1, "answer", QJsonValue::Undefined)),
                QStringLiteral("events\\[1\\] \\(read_and_click_fill_in\\) has no answer")),
        byPages(QStringLiteral("listening of events without words, picture or sound"), text(unheard),
                QStringLiteral("its pages ask nothing of any event it plays: events\\[0\\] \\(passage_listening\\)")),
        byPages(QStringLiteral("question to answer aloud without its answers"),
                text(withEventKey(talk, 0, "answers", QJsonArray())),
                QStringLiteral("events\\[0\\] \\(question_and_answer_sr\\) has no answers")),
        byPages(
            QStringLiteral("a game of two things alone"), text(withEventKey(bag, 0, "items", twoThings)),
            QStringLiteral("its pages ask nothing of any event it plays: events\\[0\\] \\(primary_select_school_bag\\)")),
        byPages(QStringLiteral("sentence to order without its answer"), text(withEventKey(order, 0, "answer", QString())),
                QStringLiteral("events\\[0\\] \\(sr_ordering\\) has no answer")),
        byPages(QStringLiteral("story to order without its sentences"),
                text(withEventKey(story, 4, "items", QJsonArray())),
                QStringLiteral("events\\[4\\]\\.items hold 0 that can be shown"), false),
        byPages(QStringLiteral("fill-in options not records"),
                text(withEventKey(
                    0, "items",
                    QJsonArray{QStringLiteral("My"), QJsonValue::Null, 3, QJsonObject{{"text", QJsonObject()}}})),
                QStringLiteral("none of the 4 items at events\\[0\\]\\.items can be shown")),
        byPages(QStringLiteral("fill-in right option of the wrong kinds"),
                text(withItems(samplePart(), 0, {{0, wrongKinds}})),
                QStringLiteral("events\\[0\\]\\.items\\[0\\] is the right option and shows nothing")),
        byPages(
            QStringLiteral("a game alone whose things are not records"),
            text(withItems(bag, 0, {{0, QStringLiteral("pencil")}, {2, QJsonObject{{"picture", QJsonArray{"book.png"}}}}})),
            QStringLiteral("its pages ask nothing of any event it plays: events\\[0\\] \\(primary_select_school_bag\\)")),
        byPages(QStringLiteral("sentence to order with a piece not a record"),
                text(withItems(order, 0, {{1, QJsonValue::Null}})),
                QStringLiteral("events\\[0\\]\\.items\\[1\\] shows nothing, and the answer needs it")),
        byPages(
            QStringLiteral("question with options not records"),
            text(withEventKey(choices, 1, "multipleChoicesList", questions)),
            QStringLiteral("none of the 3 items at events\\[1\\]\\.multipleChoicesList\\[0\\]\\.items can be shown")),
        {QStringLiteral("events left out"), text(noEvents), QStringLiteral("no event to play")},
        {QStringLiteral("events not objects"), text(notObjects), QStringLiteral("events\\[0\\] has no type")},
        {QStringLiteral("events without their keys"), text(keyless), QStringLiteral("events\\[0\\] has no type")},
        {QStringLiteral("second event without its type"), text(withEventKey(1, "type", QJsonValue::Undefined)),
         QStringLiteral("events\\[1\\] has no type")},
        {QStringLiteral("type a number"), text(withEventKey(0, "type", 12)),
         QStringLiteral("type of events\\[0\\] names no page")},
        {QStringLiteral("type an object"), text(withEventKey(0, "type", QJsonObject{{"name", "read_and_click_fill_in"}})),
         QStringLiteral("events\\[0\\] has no type")},
        {QStringLiteral("type empty"), text(withEventKey(0, "type", QString())),
         QStringLiteral("events\\[0\\] has no type")},
        {QStringLiteral("not JSON"), whole.left(whole.size() / 2), QStringLiteral("not JSON")},
        // Refused by its size before it is read.
        {QStringLiteral("an option of 5 MB"), hugeFile, QStringLiteral("its file holds %1 bytes").arg(hugeFile.size())},
    };
}

} // namespace brokenparts
