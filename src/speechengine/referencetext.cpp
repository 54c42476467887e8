/*
 * Turns the text a learner reads into the lower-case words actually said. Each whitespace token is
 * folded to ASCII, a few symbols become words, letter runs are kept and digit runs are spelt as a
 * cardinal, an ordinal, a decimal or digit by digit. alternatives and syllables serve recognition
 * requests and length estimates.
 */
#include "referencetext.h"

#include <QRegularExpression>

namespace speechengine {

namespace {

// Indexed by value 0 to 19, and by single digit where numbers are read digit by digit.
const char *const kOnes[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
                             "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen",
                             "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; entries 0 and 1 are unused, as values below twenty come from kOnes.
const char *const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
                             "eighty", "ninety"};

// Expects 0 to 999: 305 gives "three hundred and five", 300 "three hundred", and "zero" appears
// only for 0 itself.
QString spellBelowThousand(int n)
{
    QStringList out;
    if (n >= 100) {
        out << kOnes[n / 100] << "hundred";
        n %= 100;
        if (n)
            out << "and";
    }
    if (n >= 20) {
        out << kTens[n / 10];
        if (n % 10)
            out << kOnes[n % 10];
    } else if (n > 0 || out.isEmpty()) {
        out << kOnes[n];
    }
    return out.join(' ');
}

// Only the last word changes: "twenty one" becomes "twenty first", "twenty" "twentieth", "four"
// "fourth".
QString ordinal(const QString &cardinal)
{
    QStringList parts = cardinal.split(' ');
    QString &last = parts.last();
    static const QList<QPair<QString, QString>> irregular = {
        {"one", "first"}, {"two", "second"}, {"three", "third"}, {"five", "fifth"},
        {"eight", "eighth"}, {"nine", "ninth"}, {"twelve", "twelfth"}};
    bool done = false;
    for (const auto &p : irregular) {
        if (last == p.first) {
            last = p.second;
            done = true;
            break;
        }
    }
    if (!done) {
        if (last.endsWith('y'))
            last = last.left(last.size() - 1) + "ieth";
        else
            last += "th";
    }
    return parts.join(' ');
}

QString foldToAscii(const QString &s)
{
    QString out;
    // Decomposition splits accents off their letters, so dropping non-spacing marks turns "café"
    // into "cafe"; curly quotes and backticks become the apostrophe the word scanner keeps.
    const QString d = s.normalized(QString::NormalizationForm_D);
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x2019) || c == QChar(0x2018) || c == QChar('`'))
            c = '\'';
        out += c;
    }
    return out.toLower();
}

bool isAsciiLetter(QChar c) { return c >= 'a' && c <= 'z'; }
bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

} // namespace

// Each scale's multiple is spelt recursively and "and" precedes a remainder below 100: 1005 gives
// "one thousand and five", 2350 "two thousand three hundred and fifty".
QString ReferenceText::spellNumber(qint64 n)
{
    if (n < 0)
        return "minus " + spellNumber(-n);
    if (n < 1000)
        return spellBelowThousand(int(n));
    static const struct { qint64 value; const char *name; } scales[] = {
        {1000000000LL, "billion"}, {1000000LL, "million"}, {1000LL, "thousand"}};
    QStringList out;
    for (const auto &s : scales) {
        if (n >= s.value) {
            out << spellNumber(n / s.value) << s.name;
            n %= s.value;
        }
    }
    if (n > 0) {
        if (n < 100)
            out << "and";
        out << spellBelowThousand(int(n));
    }
    return out.join(' ');
}

QStringList ReferenceText::spokenWords(const QString &token)
{
    QString t = foldToAscii(token);
    // Padding with blanks keeps the new words apart from their neighbours.
    t.replace('&', " and ").replace('%', " percent ").replace('+', " plus ").replace('@', " at ");

    QStringList out;
    int i = 0;
    const int n = t.size();
    while (i < n) {
        const QChar c = t.at(i);
        // Letters and apostrophes form one word; other characters such as hyphens only separate,
        // so "ice-cream" gives two words.
        if (isAsciiLetter(c) || c == '\'') {
            int j = i;
            while (j < n && (isAsciiLetter(t.at(j)) || t.at(j) == '\''))
                ++j;
            QString w = t.mid(i, j - i);
            // Quotes around a word are stripped, inner ones as in "don't" kept.
            while (w.startsWith('\''))
                w.remove(0, 1);
            while (w.endsWith('\''))
                w.chop(1);
            if (!w.isEmpty())
                out << w;
            i = j;
        } else if (isDigit(c)) {
            int j = i;
            while (j < n && isDigit(t.at(j)))
                ++j;
            QString digits = t.mid(i, j - i);
            // "1,000" is said as one number; a comma only groups three digits after a short lead.
            bool grouped = false;
            if (digits.size() <= 3 && !digits.startsWith('0')) {
                // A group is a comma, exactly three digits, then a non-digit or the end:
                // "1,000,000" becomes 1000000, while "1,00" is not joined.
                const auto group = [&](int at) {
                    return at + 3 < n && t.at(at) == ',' && isDigit(t.at(at + 1)) && isDigit(t.at(at + 2))
                        && isDigit(t.at(at + 3)) && (at + 4 >= n || !isDigit(t.at(at + 4)));
                };
                while (digits.size() <= 9 && group(j)) {
                    digits += t.mid(j + 1, 3);
                    j += 4;
                    grouped = true;
                }
            }
            // Long digit runs (phone numbers, codes) are read digit by digit.
            QString spelt;
            // "007" gives "zero zero seven"; a lone "0" is still "zero".
            if ((digits.size() > 9 && !grouped) || (digits.size() > 1 && digits.startsWith('0'))) {
                QStringList each;
                for (QChar d : digits)
                    each << kOnes[d.digitValue()];
                spelt = each.join(' ');
            } else {
                spelt = spellNumber(digits.toLongLong());
            }
            const QString rest = t.mid(j, 2);
            // The suffix counts only when no letter follows it: "21st" gives "twenty first".
            if (rest == "st" || rest == "nd" || rest == "rd" || rest == "th") {
                if (j + 2 >= n || !isAsciiLetter(t.at(j + 2))) {
                    spelt = ordinal(spelt);
                    j += 2;
                }
            } else if (j + 1 < n && t.at(j) == '.' && isDigit(t.at(j + 1))) {
                QStringList each;
                int k = j + 1;
                while (k < n && isDigit(t.at(k)))
                    each << kOnes[t.at(k++).digitValue()];
                spelt += " point " + each.join(' ');
                j = k;
            }
            out << spelt.split(' ');
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<RefWord> ReferenceText::words(const QString &text)
{
    std::vector<RefWord> out;
    const QStringList tokens = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString &tok : tokens)
        out.push_back({tok, spokenWords(tok)});
    return out;
}

QStringList ReferenceText::alternatives(const QString &text)
{
    QStringList out;
    for (const QString &a : text.split('|')) {
        // simplified also collapses inner white space, so alternatives differing only in spacing
        // are duplicates; first order is kept.
        const QString s = a.simplified();
        if (!s.isEmpty() && !out.contains(s))
            out << s;
    }
    return out;
}

// Counts runs of lower-case vowels, y included, less one for a final silent e: "make" gives 1,
// "table" keeps 2, a word without vowels still 1.
int ReferenceText::syllables(const QString &word)
{
    int count = 0;
    bool prevVowel = false;
    for (QChar c : word) {
        const bool v = QString("aeiouy").contains(c);
        if (v && !prevVowel)
            ++count;
        prevVowel = v;
    }
    if (word.size() > 2 && word.endsWith('e') && !word.endsWith("le") && count > 1)
        --count;
    return qMax(1, count);
}

} // namespace speechengine
