#ifndef PRONOUNCER_H
#define PRONOUNCER_H

#include <QString>
#include <QStringList>
#include <functional>

namespace speechengine {

// Pronunciations (ARPAbet phones, blank-separated) for words the dictionary lacks, and British
// variants of the dictionary's American ones.
class Pronouncer
{
public:
    using Lookup = std::function<QString(const QString &)>;  // phones, or empty when unknown

    // Never empty for a word with a letter: tries British spellings, endings, compounds and
    // finally letter rules.
    static QString pronounce(const QString &word, const Lookup &lookup);
    static QString byLetters(const QString &word);
    // Non-rhotic and broad-A forms of an American pronunciation, without duplicates.
    static QStringList britishVariants(const QString &phones);
    // Every phone of the dictionary.
    static QStringList phones();
};

} // namespace speechengine

#endif
