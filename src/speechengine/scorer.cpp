#include "scorer.h"

#include "loudnessscorer.h"

namespace speechengine {

std::unique_ptr<Scorer> Scorer::create(QString *why)
{
    if (why)
        *why = QStringLiteral("length of the speech against the reference");
    return std::make_unique<LoudnessScorer>();
}

} // namespace speechengine
