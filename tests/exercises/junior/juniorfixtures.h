#pragma once
// Events of realistic length for each junior-middle page, as a lesson's part file holds them
// (data/junior_events.json).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tempdataroot.h"

namespace juniorfixture {

inline QJsonObject all()
{
    static const QJsonObject fixtures = [] {
        QFile f(testsupport::sourceDir() + QStringLiteral("/tests/exercises/junior/data/junior_events.json"));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return fixtures;
}

// The part's spoken instructions.
inline QJsonArray introduction() { return all().value("introduction").toArray(); }
inline QJsonObject comprehension() { return all().value("comprehension").toObject(); }
inline QJsonObject listening() { return all().value("listening").toObject(); }
inline QJsonObject review() { return all().value("review").toObject(); }
inline QJsonObject quizSentence() { return all().value("quizSentence").toObject(); }
inline QJsonObject quizSentenceSr() { return all().value("quizSentenceSr").toObject(); }

} // namespace juniorfixture
