#ifndef REFERENCETEXT_H
#define REFERENCETEXT_H

#include <QString>
#include <QStringList>
#include <vector>

namespace speechengine {

// One word of the reference as the learner sees it, with what is actually said for it:
// "3" is said "three", "ice-cream" is "ice cream", "!" is nothing.
struct RefWord {
    QString text;
    QStringList spoken;
};

class ReferenceText
{
public:
    // Splits at white space; every token becomes one word so that callers can match the
    // scores to their own words by position.
    static std::vector<RefWord> words(const QString &text);
    // The "|"-separated alternatives of a recognition request, trimmed, empty ones dropped.
    static QStringList alternatives(const QString &text);
    // Lower-case words to pronounce for one token (digits spelt, punctuation dropped).
    static QStringList spokenWords(const QString &token);
    static QString spellNumber(qint64 n);
    // Rough syllable count, used to estimate how long a text takes to say.
    static int syllables(const QString &word);
};

} // namespace speechengine

#endif
