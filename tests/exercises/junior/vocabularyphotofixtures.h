#pragma once
// Events of realistic length for the vocabulary, picture quiz, multiple-choice and photo pages,
// as a lesson's part file holds them (data/vocabulary_photo_events.json).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tempdataroot.h"

namespace vocabularyfixture {

inline QJsonObject all()
{
    static const QJsonObject fixtures = [] {
        QFile f(testsupport::sourceDir() + QStringLiteral("/tests/exercises/junior/data/vocabulary_photo_events.json"));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return fixtures;
}

inline QJsonArray introduction() { return all().value("introduction").toArray(); }
// Five words of a vocabulary listening part.
inline QJsonArray words() { return all().value("words").toArray(); }
inline QJsonObject reading() { return all().value("reading").toObject(); }
inline QJsonObject quizPicture() { return all().value("quizPicture").toObject(); }
inline QJsonObject multipleChoice() { return all().value("multipleChoice").toObject(); }
// The reading passage a part of multiple-choice or photo questions opens with.
inline QJsonArray passage() { return all().value("passage").toArray(); }
inline QJsonObject changePhoto() { return all().value("changePhoto").toObject(); }
inline QJsonObject correctPhoto() { return all().value("correctPhoto").toObject(); }

// A copy of the event with key set.
inline QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &value)
{
    o.insert(key, value);
    return o;
}

} // namespace vocabularyfixture
