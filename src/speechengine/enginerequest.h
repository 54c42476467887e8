#ifndef ENGINEREQUEST_H
#define ENGINEREQUEST_H

#include "scorer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace speechengine {

// The start request as the engine needs it.
struct EngineRequest {
    Evaluation eval;
    QString coreType;
    bool soundIntensity = false;
    QString userId;

    // False (with `error`) when the text is no request this engine can serve.
    static bool parse(const QByteArray &param, EngineRequest *out, QString *error);
};

// Reads a JSON object from texts built by filling a template without escaping: a reference text
// or a folder may bring backslashes, control characters or Latin-1 bytes. `rawStringKey` names
// the one string value that is taken literally, backslashes included; its writer removes double
// quotes from it, so the next quote ends it.
QJsonObject parseLenientObject(const QByteArray &text, const char *rawStringKey, bool *ok);

} // namespace speechengine

#endif
