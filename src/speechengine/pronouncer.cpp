/*
 * Builds ARPAbet pronunciations for words the caller's lookup does not know, and British forms of
 * known ones. pronounce goes from surest to roughest: the word and its British spellings, then a
 * known base with a rebuilt ending, then two known parts of a compound, and last the letter rules
 * of byLetters. Each stage returns its first non-empty result, so the order of the tables decides
 * which reading wins.
 */
#include "pronouncer.h"

#include <QHash>
#include <QVector>

namespace speechengine {

namespace {

// ER counts as a vowel here, so britishVariants treats an R after it as following a vowel.
const QStringList kVowels = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY",
                             "OW", "OY", "UH", "UW"};

const QStringList kConsonants = {"B", "CH", "D", "DH", "F", "G", "HH", "JH", "K", "L", "M", "N", "NG", "P",
                                 "R", "S", "SH", "T", "TH", "V", "W", "Y", "Z", "ZH"};

bool isVowelPhone(const QString &p) { return kVowels.contains(p); }

// The ending follows the last phone: a syllable after a sibilant, S after a voiceless consonant,
// otherwise Z; "K AE T" becomes "K AE T S", "D AO G" becomes "D AO G Z".
QString withSuffixS(const QString &phones)
{
    const QString last = phones.section(' ', -1);
    if (QStringList{"S", "Z", "SH", "ZH", "CH", "JH"}.contains(last))
        return phones + " IH Z";
    if (QStringList{"P", "T", "K", "F", "TH"}.contains(last))
        return phones + " S";
    return phones + " Z";
}

// After T or D a syllable, after a voiceless consonant T, otherwise D; "W AO K" becomes "W AO K
// T", "W AA N T" becomes "W AA N T IH D".
QString withSuffixEd(const QString &phones)
{
    const QString last = phones.section(' ', -1);
    if (last == "T" || last == "D")
        return phones + " IH D";
    if (QStringList{"P", "K", "F", "TH", "S", "SH", "CH"}.contains(last))
        return phones + " T";
    return phones + " D";
}

// British spellings and a few school words with their dictionary spelling.
QStringList spellingVariants(const QString &w)
{
    static const QList<QPair<QString, QString>> whole = {
        {"aeroplane", "airplane"}, {"aeroplanes", "airplanes"}, {"pyjamas", "pajamas"},
        {"pyjama", "pajama"}, {"tyre", "tire"}, {"tyres", "tires"}, {"grey", "gray"},
        {"mum", "mom"}, {"mums", "moms"}, {"programme", "program"}, {"cheque", "check"},
        {"kerb", "curb"}, {"plough", "plow"}, {"storey", "story"}, {"aluminium", "aluminum"}};
    QStringList out;
    for (const auto &p : whole) {
        if (w == p.first)
            out << p.second;
    }
    // Each fragment found yields its own variant with all its occurrences replaced, but fragments
    // are never combined: "colourise" gives "colorise" and "colourize", not "colorize".
    static const QList<QPair<QString, QString>> parts = {
        {"our", "or"}, {"ise", "ize"}, {"isation", "ization"}, {"yse", "yze"}, {"ae", "e"},
        {"oe", "e"}, {"ll", "l"}, {"ogue", "og"}, {"tre", "ter"}, {"bre", "ber"}, {"nce", "nse"}};
    for (const auto &p : parts) {
        if (w.contains(p.first)) {
            QString v = w;
            out << v.replace(p.first, p.second);
        }
    }
    return out;
}

// The exact word wins; variants are tried in the order spellingVariants returned them.
QString lookupWithSpellings(const QString &w, const Pronouncer::Lookup &lookup)
{
    QString p = lookup(w);
    if (!p.isEmpty())
        return p;
    for (const QString &v : spellingVariants(w)) {
        p = lookup(v);
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

QString withEndings(const QString &w, const Pronouncer::Lookup &lookup)
{
    QString p = lookupWithSpellings(w, lookup);
    if (!p.isEmpty())
        return p;
    struct Ending { const char *suffix; const char *replace; int kind; };
    // kind: 0 plain phones appended, 1 plural/3rd person, 2 past
    static const Ending endings[] = {
        {"'s", "", 1}, {"s", "", 1}, {"es", "", 1}, {"ies", "y", 1}, {"ed", "", 2}, {"ed", "e", 2},
        {"ied", "y", 2}, {"ing", "", 0}, {"ing", "e", 0}, {"er", "", 0}, {"ers", "", 0},
        {"ly", "", 0}, {"ness", "", 0}, {"ful", "", 0}};
    // Endings are tried in table order and the first with a known base wins; "replace" restores
    // letters the suffix absorbed, as "making" to "make" or "tries" to "try".
    for (const Ending &e : endings) {
        const QString suffix = e.suffix;
        // The base must keep at least two letters, so "is" is never read as "i" plus s.
        if (!w.endsWith(suffix) || w.size() <= suffix.size() + 1)
            continue;
        QString base = w.left(w.size() - suffix.size()) + e.replace;
        p = lookupWithSpellings(base, lookup);
        // Only tried when the base as cut is unknown, so a known base such as "fall" is not
        // shortened.
        if (p.isEmpty() && base.size() > 2 && base.at(base.size() - 1) == base.at(base.size() - 2)) {
            base.chop(1);   // running -> run
            p = lookupWithSpellings(base, lookup);
        }
        if (p.isEmpty())
            continue;
        if (e.kind == 1)
            return withSuffixS(p);
        if (e.kind == 2)
            return withSuffixEd(p);
        static const QHash<QString, QString> tails = {{"ing", "IH NG"}, {"er", "ER"}, {"ers", "ER Z"},
                                                     {"ly", "L IY"}, {"ness", "N AH S"}, {"ful", "F AH L"}};
        return p + ' ' + tails.value(suffix);
    }
    return QString();
}

} // namespace

QString Pronouncer::pronounce(const QString &word, const Lookup &lookup)
{
    QString p = withEndings(word, lookup);
    if (!p.isEmpty())
        return p;
    // Compounds: the longest known first part with a known rest.
    for (int i = word.size() - 2; i >= 2; --i) {
        // Both parts go through withEndings, so a word can split into "foot" and "balls"; the rest
        // always has at least two letters.
        const QString a = withEndings(word.left(i), lookup);
        if (a.isEmpty())
            continue;
        const QString b = withEndings(word.mid(i), lookup);
        if (!b.isEmpty())
            return a + ' ' + b;
    }
    return byLetters(word);
}

QString Pronouncer::byLetters(const QString &input)
{
    // Only a to z survive, so capitals, digits and apostrophes are dropped before the rules run.
    QString w;
    for (QChar c : input) {
        if (c >= 'a' && c <= 'z')
            w += c;
    }
    // Groups are matched in list order at each position, so "tch" must stay before "ch"; a match
    // consumes all its letters.
    static const QList<QPair<QString, QString>> groups = {
        {"tch", "CH"}, {"igh", "AY"}, {"sh", "SH"}, {"ch", "CH"}, {"th", "TH"}, {"ph", "F"},
        {"ck", "K"}, {"ng", "NG"}, {"qu", "K W"}, {"wh", "W"}, {"wr", "R"}, {"kn", "N"},
        {"ee", "IY"}, {"ea", "IY"}, {"oo", "UW"}, {"ou", "AW"}, {"ow", "OW"}, {"ai", "EY"},
        {"ay", "EY"}, {"oi", "OY"}, {"oy", "OY"}, {"au", "AO"}, {"aw", "AO"}, {"er", "ER"},
        {"ir", "ER"}, {"ur", "ER"}, {"ar", "AA R"}, {"or", "AO R"}};
    static const QHash<QChar, QString> single = {
        {'a', "AE"}, {'b', "B"}, {'c', "K"}, {'d', "D"}, {'e', "EH"}, {'f', "F"}, {'g', "G"},
        {'h', "HH"}, {'i', "IH"}, {'j', "JH"}, {'k', "K"}, {'l', "L"}, {'m', "M"}, {'n', "N"},
        {'o', "AA"}, {'p', "P"}, {'q', "K"}, {'r', "R"}, {'s', "S"}, {'t', "T"}, {'u', "AH"},
        {'v', "V"}, {'w', "W"}, {'x', "K S"}, {'y', "IH"}, {'z', "Z"}};
    static const QHash<QChar, QString> longVowel = {
        {'a', "EY"}, {'e', "IY"}, {'i', "AY"}, {'o', "OW"}, {'u', "UW"}};
    const auto isVowel = [](QChar c) { return QString("aeiou").contains(c); };

    QStringList phones;
    int i = 0;
    const int n = w.size();
    while (i < n) {
        bool matched = false;
        for (const auto &g : groups) {
            if (w.midRef(i, g.first.size()) == g.first) {
                phones << g.second.split(' ');
                i += g.first.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        const QChar c = w.at(i);
        const QChar next = i + 1 < n ? w.at(i + 1) : QChar();
        // The second of two equal consonants adds nothing: "happy" gives "HH AE P IY".
        if (i > 0 && c == w.at(i - 1) && !isVowel(c)) {
            ++i;   // doubled consonant
            continue;
        }
        // A three-letter word keeps its final e, so "the" ends in EH.
        if (c == 'e' && i == n - 1 && n > 3) {
            ++i;   // silent final e
            continue;
        }
        // The vowel must be third from the end, before one consonant and a final e: "time" gives
        // "T AY M".
        if (isVowel(c) && i + 2 == n - 1 && w.at(n - 1) == 'e' && !isVowel(next)) {
            phones << longVowel.value(c);   // magic e: make, time, home
        } else if (c == 'c' && QString("eiy").contains(next)) {
            phones << "S";
        } else if (c == 'g' && QString("eiy").contains(next)) {
            phones << "JH";
        } else if (c == 'y') {
            phones << (i == 0 ? "Y" : (i == n - 1 ? "IY" : "IH"));
        } else {
            phones << single.value(c).split(' ');
        }
        ++i;
    }
    return phones.join(' ');
}

// Fifteen vowels then twenty-four consonants.
QStringList Pronouncer::phones()
{
    return kVowels + kConsonants;
}

QStringList Pronouncer::britishVariants(const QString &phones)
{
    // Drops an R that follows a vowel phone and precedes none, and turns ER not before a vowel
    // into AH: "K AA R" becomes "K AA", "W AO T ER" becomes "W AO T AH".
    const auto nonRhotic = [](const QStringList &p) {
        QStringList out;
        for (int i = 0; i < p.size(); ++i) {
            const bool beforeVowel = i + 1 < p.size() && isVowelPhone(p[i + 1]);
            if (p[i] == "R" && i > 0 && isVowelPhone(p[i - 1]) && !beforeVowel)
                continue;
            out << (p[i] == "ER" && !beforeVowel ? QString("AH") : p[i]);
        }
        return out;
    };
    // Vowel changes look at the American form, where "AA R" still marks the long a of "party".
    QStringList broad = phones.split(' ', Qt::SkipEmptyParts);
    // The last phone is never rewritten, having no next phone to test; "B AE TH" becomes "B AA
    // TH", "HH AA T" becomes "HH AO T".
    for (int i = 0; i + 1 < broad.size(); ++i) {
        const QString next = broad[i + 1];
        const QString after = i + 2 < broad.size() ? broad[i + 2] : QString();
        if (broad[i] == "AE"
            && (next == "F" || next == "S" || next == "TH"
                || (next == "N" && (after == "T" || after == "S" || after == "CH"))))
            broad[i] = "AA";
        else if (broad[i] == "AA" && next != "R")
            broad[i] = "AO";   // the short o of "hot", "dog"
    }
    QStringList out;
    // At most two results; one equal to the input, already present or empty is dropped, so "K AA
    // R" yields only "K AA".
    for (const QStringList &v : {nonRhotic(phones.split(' ', Qt::SkipEmptyParts)), nonRhotic(broad)}) {
        const QString s = v.join(' ');
        if (s != phones && !out.contains(s) && !s.isEmpty())
            out << s;
    }
    return out;
}

} // namespace speechengine
