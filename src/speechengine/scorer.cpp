/*
 * Chooses the scorer: an acoustic model from YELT_SPEECH_MODEL_DIR, or the default directory when
 * that is empty, unless it reads "none"; otherwise LoudnessScorer. `why` is written on every path,
 * so it must not be null.
 */
#include "scorer.h"

#include "loudnessscorer.h"
#include "sphinxscorer.h"

namespace speechengine {

std::unique_ptr<Scorer> Scorer::create(QString *why)
{
    QString dir = qEnvironmentVariable("YELT_SPEECH_MODEL_DIR");
    if (dir.isEmpty())
        dir = SphinxScorer::defaultModelDir();
    QString error;
    if (dir != QLatin1String("none")) {
        if (std::unique_ptr<SphinxScorer> s = SphinxScorer::load(dir, &error)) {
            *why = QStringLiteral("acoustic model %1").arg(dir);
            return s;
        }
    } else {
        error = QStringLiteral("acoustic model switched off");
    }
    *why = QStringLiteral("fallback, scores by speech length only: %1").arg(error);
    return std::make_unique<LoudnessScorer>();
}

} // namespace speechengine
