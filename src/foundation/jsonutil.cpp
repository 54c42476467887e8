/*
 * Turns JSON values into C++ fields and offers a streaming reader, yeltjson::Cursor, that walks a
 * JSON text without building a tree. The fromJson and fastRead overloads share conversion rules:
 * missing keeps the field, a whole number in range becomes an int, a numeric string is parsed,
 * anything else becomes zero or empty. A cursor is driven by peeking with kind(), then
 * beginObject/nextMember or beginArray/nextElement loops, and each value is read or skipped before
 * the next separator. A failure sets m_failed for good, and it is checked at atCleanEnd. The
 * reader rejects whatever QJsonDocument might read differently: deep nesting, very long or
 * subnormal numbers, unusual code points. The file also holds whole-document parsing, LoginInfo
 * serialisation and an MD5 helper.
 */
#include "jsonutil.h"

#include "foundationlog.h"
#include "logindetailsinfoentity.h"

#include <QCryptographicHash>
#include <QtDebug>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// A JSON number counts as an int only when it is whole and fits; anything else is not an int.
bool wholeInt(double d, int &out)
{
    // NaN fails the range test, since every comparison with it is false; 2.5 fails the floor test,
    // and 3e9 lies past INT_MAX.
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX)) || std::floor(d) != d)
        return false;
    out = int(d);
    return true;
}

// A numeric text for a double field. QString::toDouble also takes "NaN" and "inf", and gives
// infinity for a text too large; none of them is a number a rate or a level can hold, so 0.
double textToDouble(const QString &text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    // Example: "1e400" gives infinity and so 0, like "NaN" or "abc".
    return ok && std::isfinite(d) ? d : 0;
}

} // namespace

void fromJson(const QJsonValue &value, int &out)
{
    switch (value.type()) {
    // A missing key leaves out as it was, so the field keeps its default; null, bool, array and
    // object give 0.
    case QJsonValue::Undefined:
        return;
    case QJsonValue::Double: {
        int n = 0;
        out = wholeInt(value.toDouble(), n) ? n : 0;
        return;
    }
    case QJsonValue::String:
        // Base 10 and all-or-nothing: "12" gives 12, while "12.5" and " x" give 0.
        out = value.toString().toInt(nullptr, 10);
        return;
    default:
        out = 0;
        return;
    }
}

void fromJson(const QJsonValue &value, double &out)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return;
    case QJsonValue::Double:
        out = value.toDouble();
        return;
    case QJsonValue::String:
        out = textToDouble(value.toString());
        return;
    default:
        out = 0;
        return;
    }
}

void fromJson(const QJsonValue &value, QString &out)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return;
    case QJsonValue::String:
        out = value.toString();
        return;
    case QJsonValue::Double: {
        int n = 0;
        // 3.0 becomes "3"; 2.5 or 1e20 become "0".
        out = wholeInt(value.toDouble(), n) ? QString::number(n) : QStringLiteral("0");
        return;
    }
    default:
        out.clear();
        return;
    }
}

void fromJson(const QJsonValue &value, bool &out)
{
    if (value.isUndefined())
        return;
    // Only a JSON true gives true: the string "true" or the number 1 give false.
    out = value.isBool() && value.toBool();
}

namespace yeltjson {

namespace {

// Deeper documents go to QJsonDocument, which has its own limit.
const int maxDepth = 512;
// 2^26, about 67 million UTF-16 units; a longer text fails at construction.
const int maxTextSize = 1 << 26;

bool isSpace(ushort c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(ushort c)
{
    return c >= '0' && c <= '9';
}

// Code points QJsonDocument may treat differently from a plain copy are left to it.
bool unusualCodePoint(uint cp)
{
    // NUL, the noncharacters U+FDD0 to U+FDEF, and any code point ending in FFFE or FFFF, in every
    // plane.
    return cp == 0 || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

int hexValue(ushort c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Cursor::Cursor(const QString &text)
    : m_pos(text.constData()), m_end(text.constData() + text.size())
{
    // m_failed never clears again, so every later call on this cursor fails or returns Invalid.
    if (text.size() > maxTextSize)
        m_failed = true;
}

void Cursor::skipSpace()
{
    while (m_pos < m_end && isSpace(m_pos->unicode()))
        ++m_pos;
}

Cursor::Kind Cursor::kind()
{
    skipSpace();
    // Peeks without consuming and decides by the first character alone, so "nul" is Null here and
    // fails only when the literal is read.
    if (m_failed || m_pos >= m_end)
        return Invalid;
    const ushort c = m_pos->unicode();
    switch (c) {
    case '{':
        return Object;
    case '[':
        return Array;
    case '"':
        return String;
    case 'n':
        return Null;
    case 't':
        return True;
    case 'f':
        return False;
    default:
        return (c == '-' || isDigit(c)) ? Number : Invalid;
    }
}

bool Cursor::enter()
{
    // Depth is counted up here and down when nextMember or nextElement meets the closing bracket.
    if (++m_depth > maxDepth) {
        m_failed = true;
        return false;
    }
    ++m_pos;
    // m_first makes the next nextMember or nextElement reject a leading comma and skip the comma
    // check.
    m_first = true;
    return true;
}

void Cursor::beginObject()
{
    // A depth failure shows only through m_failed; the next nextMember then returns false.
    enter();
}

void Cursor::beginArray()
{
    enter();
}

bool Cursor::nextMember(QStringView &key)
{
    if (m_failed)
        return false;
    skipSpace();
    if (m_pos >= m_end) {
        m_failed = true;
        return false;
    }
    // The closing brace ends the member loop; in {"a":1,} the comma is taken, and then the missing
    // quote fails the read.
    if (m_pos->unicode() == '}') {
        ++m_pos;
        --m_depth;
        m_first = false;
        return false;
    }
    if (!m_first) {
        if (m_pos->unicode() != ',') {
            m_failed = true;
            return false;
        }
        ++m_pos;
        skipSpace();
    } else if (m_pos->unicode() == ',') {
        m_failed = true;
        return false;
    }
    m_first = false;
    if (m_pos >= m_end || m_pos->unicode() != '"') {
        m_failed = true;
        return false;
    }
    QStringView view;
    // The key may point into m_keyBuffer, so it stays valid only until the next nextMember call.
    m_keyBuffer.clear();
    if (!scanString(&m_keyBuffer, &view))
        return false;
    key = view.isNull() ? QStringView(m_keyBuffer) : view;
    skipSpace();
    if (m_pos >= m_end || m_pos->unicode() != ':') {
        m_failed = true;
        return false;
    }
    ++m_pos;
    // The value is left unread; the caller must read or skip it before calling nextMember again.
    return true;
}

bool Cursor::nextElement()
{
    if (m_failed)
        return false;
    skipSpace();
    if (m_pos >= m_end) {
        m_failed = true;
        return false;
    }
    const ushort c = m_pos->unicode();
    // In [1,] the comma returns true and the caller's kind() then sees ']' as Invalid, so a
    // trailing comma fails there.
    if (c == ']') {
        ++m_pos;
        --m_depth;
        m_first = false;
        return false;
    }
    if (!m_first) {
        if (c != ',') {
            m_failed = true;
            return false;
        }
        // White space after the comma is skipped by the value read that follows.
        ++m_pos;
    } else if (c == ',') {
        m_failed = true;
        return false;
    }
    m_first = false;
    return true;
}

// Reads a string at m_pos (the opening quote). Without escapes it only sets *view to the text
// between the quotes; with escapes it decodes into *decoded (when given) and leaves *view null.
bool Cursor::scanString(QString *decoded, QStringView *view)
{
    ++m_pos; // opening quote
    const QChar *start = m_pos;
    bool escaped = false;
    while (m_pos < m_end) {
        const ushort c = m_pos->unicode();
        if (c == '"') {
            // Without escapes the view points into the source text, and nothing is copied.
            if (!escaped) {
                if (view)
                    *view = QStringView(start, m_pos - start);
            }
            ++m_pos;
            return true;
        }
        // A raw control character inside a string is not JSON, so it fails.
        if (c < 0x20)
            break;
        if (QChar::isHighSurrogate(c)) {
            // A lone high surrogate, or a pair forming an unusual code point, fails.
            if (m_pos + 1 >= m_end || !QChar::isLowSurrogate(m_pos[1].unicode())
                || unusualCodePoint(QChar::surrogateToUcs4(c, m_pos[1].unicode())))
                break;
            if (escaped && decoded)
                decoded->append(m_pos, 2);
            m_pos += 2;
            continue;
        }
        if (QChar::isLowSurrogate(c) || unusualCodePoint(c))
            break;
        if (c != '\\') {
            if (escaped && decoded)
                decoded->append(*m_pos);
            ++m_pos;
            continue;
        }
        if (!escaped) {
            escaped = true;
            // At the first backslash the plain text before it is copied, and from then on every
            // character goes to decoded.
            if (decoded)
                decoded->append(start, m_pos - start);
        }
        if (m_pos + 1 >= m_end)
            break;
        const ushort e = m_pos[1].unicode();
        m_pos += 2;
        QChar plain;
        switch (e) {
        case '"': plain = QLatin1Char('"'); break;
        case '\\': plain = QLatin1Char('\\'); break;
        case '/': plain = QLatin1Char('/'); break;
        case 'b': plain = QLatin1Char('\b'); break;
        case 'f': plain = QLatin1Char('\f'); break;
        case 'n': plain = QLatin1Char('\n'); break;
        case 'r': plain = QLatin1Char('\r'); break;
        case 't': plain = QLatin1Char('\t'); break;
        case 'u': {
            auto hex4 = [this](uint &out) {
                if (m_end - m_pos < 4)
                    return false;
                out = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = hexValue(m_pos[i].unicode());
                    if (h < 0)
                        return false;
                    out = out * 16 + uint(h);
                }
                m_pos += 4;
                return true;
            };
            uint cp = 0;
            if (!hex4(cp))
                goto bad;
            if (QChar::isHighSurrogate(cp)) {
                uint low = 0;
                if (m_end - m_pos < 6 || m_pos[0].unicode() != '\\' || m_pos[1].unicode() != 'u')
                    goto bad;
                m_pos += 2;
                if (!hex4(low) || !QChar::isLowSurrogate(low))
                    goto bad;
                const uint full = QChar::surrogateToUcs4(ushort(cp), ushort(low));
                if (unusualCodePoint(full))
                    goto bad;
                if (decoded) {
                    decoded->append(QChar(ushort(cp)));
                    decoded->append(QChar(ushort(low)));
                }
                continue;
            }
            if (QChar::isLowSurrogate(cp) || unusualCodePoint(cp))
                goto bad;
            plain = QChar(ushort(cp));
            break;
        }
        default:
            goto bad;
        }
        if (decoded)
            decoded->append(plain);
    }
// Also reached by break, including text that ends before the closing quote.
bad:
    m_failed = true;
    return false;
}

bool Cursor::readString(QString &out)
{
    if (kind() != String) {
        m_failed = true;
        return false;
    }
    QStringView view;
    QString decoded;
    if (!scanString(&decoded, &view))
        return false;
    // A null view means escapes were decoded.
    out = view.isNull() ? decoded : view.toString();
    return true;
}

bool Cursor::readNumber(double &out)
{
    if (kind() != Number) {
        m_failed = true;
        return false;
    }
    // Strict JSON numbers only; QJsonDocument takes anything looser.
    char buffer[40];
    // The buffer holds 39 characters; a longer number fails rather than being cut short.
    int n = 0;
    bool integerForm = true;
    bool nonZeroDigit = false;
    int digits = 0;
    auto take = [&](ushort c) {
        if (n >= int(sizeof buffer) - 1)
            return false;
        buffer[n++] = char(c);
        return true;
    };
    const QChar *p = m_pos;
    if (p < m_end && p->unicode() == '-') {
        take('-');
        ++p;
    }
    if (p >= m_end || !isDigit(p->unicode()))
        goto bad;
    // After a leading 0 no more digits are taken, so "01" leaves "1" unread and the next separator
    // check fails.
    if (p->unicode() == '0') {
        take('0');
        ++p;
        ++digits;
    } else {
        while (p < m_end && isDigit(p->unicode())) {
            nonZeroDigit = nonZeroDigit || p->unicode() != '0';
            if (!take(p->unicode()))
                goto bad;
            ++p;
            ++digits;
        }
    }
    if (p < m_end && p->unicode() == '.') {
        integerForm = false;
        take('.');
        ++p;
        if (p >= m_end || !isDigit(p->unicode()))
            goto bad;
        while (p < m_end && isDigit(p->unicode())) {
            nonZeroDigit = nonZeroDigit || p->unicode() != '0';
            if (!take(p->unicode()))
                goto bad;
            ++p;
        }
    }
    if (p < m_end && (p->unicode() == 'e' || p->unicode() == 'E')) {
        integerForm = false;
        take('e');
        ++p;
        if (p < m_end && (p->unicode() == '+' || p->unicode() == '-')) {
            take(p->unicode());
            ++p;
        }
        if (p >= m_end || !isDigit(p->unicode()))
            goto bad;
        while (p < m_end && isDigit(p->unicode())) {
            if (!take(p->unicode()))
                goto bad;
            ++p;
        }
    }
    // Whole numbers past 15 digits: leave their exact rounding to QJsonDocument.
    if (integerForm && digits > 15)
        goto bad;
    {
        double d = 0;
        // from_chars must use the whole buffer and give a finite value; "1e999" fails.
        const auto result = std::from_chars(buffer, buffer + n, d);
        if (result.ec != std::errc() || result.ptr != buffer + n || !std::isfinite(d))
            goto bad;
        // "0.000" gives 0 with no nonzero digit and is kept; "1e-400" gives zero from nonzero
        // digits and fails.
        if (d == 0) {
            if (nonZeroDigit)
                goto bad; // underflow
            // "-0" is stored as plain 0.
            d = 0; // no negative zero, as QJsonDocument gives none
        } else if (std::fabs(d) < DBL_MIN) {
            goto bad; // subnormal
        }
        out = d;
    }
    // The position moves only on success; a failure leaves m_pos at the number with m_failed set.
    m_pos = p;
    return true;
bad:
    m_failed = true;
    return false;
}

bool Cursor::readLiteral(const char *word, int size)
{
    if (m_end - m_pos < size) {
        m_failed = true;
        return false;
    }
    for (int i = 0; i < size; ++i) {
        if (m_pos[i].unicode() != ushort(word[i])) {
            m_failed = true;
            return false;
        }
    }
    m_pos += size;
    return true;
}

void Cursor::skipValue()
{
    // Skipping still checks the whole value, so malformed nested content fails the cursor.
    switch (kind()) {
    case Null:
        // kind() saw only the first letter; the whole word is checked here.
        readLiteral("null", 4);
        return;
    case True:
        readLiteral("true", 4);
        return;
    case False:
        readLiteral("false", 5);
        return;
    case Number: {
        double d;
        readNumber(d);
        return;
    }
    case String:
        scanString(nullptr, nullptr);
        return;
    case Array:
        beginArray();
        // The loop ends at the closing bracket or on failure; the failure shows in m_failed.
        while (nextElement())
            skipValue();
        return;
    case Object: {
        beginObject();
        QStringView key;
        while (nextMember(key))
            skipValue();
        return;
    }
    case Invalid:
        m_failed = true;
        return;
    }
}

QJsonValue Cursor::readDomValue()
{
    skipSpace();
    // The start is taken after white space, so the slice holds just the value.
    const QChar *start = m_pos;
    skipValue();
    if (m_failed)
        return QJsonValue();
    QString wrapped;
    wrapped.reserve(int(m_pos - start) + 2);
    // QJsonDocument holds only an object or array at the top, so a scalar value is wrapped in a
    // one-element array.
    wrapped.append(QLatin1Char('[')).append(start, int(m_pos - start)).append(QLatin1Char(']'));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        m_failed = true;
        return QJsonValue();
    }
    return doc.array().at(0);
}

bool Cursor::atCleanEnd()
{
    skipSpace();
    // True only if no read failed and nothing but white space is left.
    return !m_failed && m_pos == m_end;
}

bool startDocument(Cursor &c)
{
    // It only peeks; the caller still calls beginObject.
    return c.kind() == Cursor::Object;
}

void fastRead(Cursor &c, int &out)
{
    switch (c.kind()) {
    case Cursor::Number: {
        double d = 0;
        int n = 0;
        // A failed read leaves out unchanged; 2.5 gives 0.
        if (c.readNumber(d))
            out = wholeInt(d, n) ? n : 0;
        return;
    }
    case Cursor::String: {
        QString s;
        if (c.readString(s))
            out = s.toInt(nullptr, 10);
        return;
    }
    default:
        // Null, bool, array and object values are consumed and give 0.
        c.skipValue();
        out = 0;
        return;
    }
}

void fastRead(Cursor &c, double &out)
{
    switch (c.kind()) {
    case Cursor::Number:
        c.readNumber(out);
        return;
    case Cursor::String: {
        QString s;
        if (c.readString(s))
            out = textToDouble(s);
        return;
    }
    default:
        c.skipValue();
        out = 0;
        return;
    }
}

void fastRead(Cursor &c, QString &out)
{
    switch (c.kind()) {
    case Cursor::String:
        c.readString(out);
        return;
    case Cursor::Number: {
        double d = 0;
        int n = 0;
        if (c.readNumber(d))
            out = wholeInt(d, n) ? QString::number(n) : QStringLiteral("0");
        return;
    }
    default:
        c.skipValue();
        out.clear();
        return;
    }
}

void fastRead(Cursor &c, bool &out)
{
    const Cursor::Kind k = c.kind();
    // The value is consumed whatever it is, and anything but true gives false.
    c.skipValue();
    out = k == Cursor::True;
}

} // namespace yeltjson

bool yeltParseJsonObject(const QString &text, QJsonObject &object)
{
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error;
    // The whole text is parsed at once; on error the code and the text are logged.
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        qCCritical(lcFoundation, "parse json error:%d, json:%s", int(error.error), utf8.constData());
        return false;
    }
    // A top-level array parses but gives an empty object, and still returns true.
    object = doc.object();
    return true;
}

YELT_JSON_DEFINE_READER(BaseEntity, YELT_BASEENTITY_FIELDS)

QJsonValue toJson(const LoginInfo &info)
{
    QJsonObject object;
    object.insert(QStringLiteral("username"), info.username);
    object.insert(QStringLiteral("password"), info.password);
    object.insert(QStringLiteral("shouldRememberPassword"), info.shouldRememberPassword);
    object.insert(QStringLiteral("shouldAutoLogin"), info.shouldAutoLogin);
    object.insert(QStringLiteral("shouldProxy"), info.shouldProxy);
    return QJsonValue(object);
}

QString getMd5String(const QString &text)
{
    // The text's bytes depend on the local 8-bit encoding; the result is 32 lower-case hex digits.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toLocal8Bit(), QCryptographicHash::Md5).toHex());
}
