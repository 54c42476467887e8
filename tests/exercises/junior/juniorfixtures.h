#pragma once
// Events of realistic length for each junior-middle page, as a lesson's part file holds them
// (data/junior_events.json).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tempdataroot.h"

namespace juniorfixture {

inline QJsonObject read(const char *name)
{
    QFile f(testsupport::sourceDir() + QStringLiteral("/tests/exercises/junior/data/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

inline QJsonObject all()
{
    static const QJsonObject fixtures = read("junior_events.json");
    return fixtures;
}

// The part's spoken instructions.
inline QJsonArray introduction() { return all().value("introduction").toArray(); }
inline QJsonObject comprehension() { return all().value("comprehension").toObject(); }
inline QJsonObject listening() { return all().value("listening").toObject(); }
inline QJsonObject review() { return all().value("review").toObject(); }
inline QJsonObject quizSentence() { return all().value("quizSentence").toObject(); }
inline QJsonObject quizSentenceSr() { return all().value("quizSentenceSr").toObject(); }

// Fill-in, sentence formation, cloze, reading aloud and recap (data/junior_passage_events.json).
inline QJsonObject passages()
{
    static const QJsonObject fixtures = read("junior_passage_events.json");
    return fixtures;
}
inline QJsonObject fillIn() { return passages().value("fillIn").toObject(); }
inline QJsonObject speakFillIn() { return passages().value("speakFillIn").toObject(); }
inline QJsonObject clickFormation() { return passages().value("clickFormation").toObject(); }
inline QJsonObject speakFormationSr() { return passages().value("speakFormationSr").toObject(); }
inline QJsonObject speakFormation() { return passages().value("speakFormation").toObject(); }
inline QJsonObject clickCloze() { return passages().value("clickCloze").toObject(); }
inline QJsonObject speakCloze() { return passages().value("speakCloze").toObject(); }
// A titled passage of four sentences, one event each; the first sentence has 20 words.
inline QJsonArray reading() { return passages().value("reading").toArray(); }
inline QJsonObject recapRepetition() { return passages().value("recapRepetition").toObject(); }
// A passage of five sentences, one event each.
inline QJsonArray recapReading() { return passages().value("recapReading").toArray(); }

} // namespace juniorfixture
