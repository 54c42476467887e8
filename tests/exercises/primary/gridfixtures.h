#pragma once
// The words of a vocabulary part as its part file lists them: one entry of "dataList" each, with
// the word's sound (and a second one when asked for), its steps and its ids.
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "primaryfixtures.h"

namespace gridfixture {

inline const QStringList &wordTexts()
{
    static const QStringList texts{"apple", "book", "cat", "dog", "egg", "fish", "girl", "hat", "ice cream", "juice",
                                   "kite", "lion"};
    return texts;
}

inline QJsonObject sound(const QString &file, const QString &range = "0:00:000-0:01:500")
{
    return {{"media_type", "audio"}, {"media_filename", file}, {"timeRange", range}};
}

// Word i: content id 7100 + i, scores 10 + i, sounds "w<i>a.mp3" (and "w<i>b.mp3").
inline QJsonObject word(int i, const QStringList &childSteps = {"record", "replay", "sr"}, bool secondSound = true)
{
    const QString text = wordTexts().at(i % wordTexts().size());
    QJsonObject clicks{{"click_1", sound(QStringLiteral("w%1a.mp3").arg(i))}};
    clicks.insert("click_2", secondSound ? sound(QStringLiteral("w%1b.mp3").arg(i), "0:01:500-0:03:000")
                                         : QJsonObject{{"media_type", "audio"}, {"media_filename", ""}});
    return {{"type", "vocabulary_look_and_repeat"},
            {"text", text},
            {"picture", QStringLiteral("w%1.png").arg(i)},
            {"media_type", "audio"},
            {"media_filename", QStringLiteral("w%1own.mp3").arg(i)},
            {"timeRange", "0:00:000-0:02:000"},
            {"content_id", 7100 + i},
            {"scores", 10 + i},
            {"clickEvents", clicks},
            {"childEvents", primaryfixture::steps(childSteps)}};
}

inline QJsonArray words(int n, const QStringList &childSteps = {"record", "replay", "sr"}, const QString &type = {})
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        QJsonObject w = word(i, childSteps);
        if (!type.isEmpty())
            w.insert("type", type);
        list.append(w);
    }
    return list;
}

// A part of n words, with the prompts when asked for.
inline QJsonObject part(int n, const QStringList &childSteps = {"record", "replay", "sr"}, bool prompts = false,
                        const QString &type = {})
{
    QJsonObject p{{"dataList", words(n, childSteps, type)}};
    if (prompts)
        p.insert("systems", primaryfixture::prompts());
    return p;
}

// The event a grid is loaded with when it is not one of the words: ids of its own, so that a row
// written with them instead of the word's shows.
inline QJsonObject loadedEvent(const QString &type)
{
    QJsonObject e = word(0);
    e.insert("type", type);
    e.insert("content_id", 900);
    e.insert("scores", 90);
    return e;
}

} // namespace gridfixture
