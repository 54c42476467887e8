#pragma once
// Damaged part files, each made from a real part of the sample course: the junior-middle fill-in
// part "3a Complete the conversation" as the course tables give it. The part reader and every
// part list are tried with the same ones.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "tempdataroot.h"

namespace brokenparts {

// The part's file in the sample course's junior-middle table; empty when the table is not found.
inline QJsonObject samplePart()
{
    const QString table = testsupport::sourceDir() + QStringLiteral("/tools/demo-server/course/parts/junior-middle.json");
    const QJsonObject contents =
        QJsonDocument::fromJson(testsupport::readFile(table)).object().value("contents").toObject();
    for (const QJsonValue &part : contents.value("middle-listening").toObject().value("parts").toArray())
        if (part.toObject().value("name").toString() == QLatin1String("3a Complete the conversation"))
            return part.toObject().value("file").toObject();
    return QJsonObject();
}

inline QByteArray text(const QJsonObject &part)
{
    return QJsonDocument(part).toJson();
}

// The sample part with one key of one event set to `value` (removed when undefined).
inline QJsonObject withEventKey(int event, const QString &key, const QJsonValue &value)
{
    QJsonObject part = samplePart();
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
};

// Every way a damaged package has given a part that the player cannot show.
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
    return {
        {QStringLiteral("events a text"), text(eventsText), QStringLiteral("no event to play")},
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
