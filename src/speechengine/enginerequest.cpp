/*
 * Turns the start request text into an EngineRequest. Text that is not valid JSON gets a second
 * try. The caller's raw string value is decoded as UTF-8, or else as Latin-1, and re-escaped as
 * ASCII JSON. Any text that is still invalid UTF-8 is then widened from Latin-1 before the text is
 * parsed again. parse then checks the audio format and picks recognition or scoring by coreType.
 */
#include "enginerequest.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace speechengine {

namespace {

// Checks lead bytes and continuation counts. For example, é as C3 A9: C3 masked with E0 gives C0
// and is at least C2, so one extra byte is expected; A9 masked with C0 gives 80, and i advances by
// 2. Leads C0, C1 and anything above F4 are refused.
bool isValidUtf8(const QByteArray &b)
{
    int i = 0;
    const int n = b.size();
    while (i < n) {
        const unsigned char c = uchar(b[i]);
        int extra;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        for (int k = 1; k <= extra; ++k) {
            // The `i + k >= n` test catches a sequence cut off at the end of the buffer.
            if (i + k >= n || (uchar(b[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

QString decode(const QByteArray &b)
{
    // Bytes that fail the check are read as Latin-1, one character per byte, so decoding itself
    // never fails.
    return isValidUtf8(b) ? QString::fromUtf8(b) : QString::fromLatin1(b);
}

// Pure ASCII, so that the rest of the text may still be re-read as Latin-1.
QByteArray escapeJsonString(const QString &s)
{
    QByteArray out = "\"";
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x7f) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        }
    }
    out += '"';
    return out;
}

} // namespace

QJsonObject parseLenientObject(const QByteArray &text, const char *rawStringKey, bool *ok)
{
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    // Well-formed JSON is taken as it stands: escaped quotes and backslashes in the reference text
    // must not be re-read as raw characters.
    if (err.error == QJsonParseError::NoError && doc.isObject()) {
        *ok = true;
        return doc.object();
    }
    if (rawStringKey) {
        QByteArray fixed = text;
        const QByteArray key = QByteArray("\"") + rawStringKey + "\"";
        // Only the first occurrence of the quoted key is used. The next quote after it opens the
        // value, and the quote after that closes it.
        const int k = fixed.indexOf(key);
        if (k >= 0) {
            const int open = fixed.indexOf('"', k + key.size());
            const int close = open >= 0 ? fixed.indexOf('"', open + 1) : -1;
            // A missing quote leaves close at -1, which fails this test and leaves the text
            // unchanged.
            if (close > open) {
                const QString raw = decode(fixed.mid(open + 1, close - open - 1));
                fixed.replace(open, close - open + 1, escapeJsonString(raw));
            }
        }
        // Latin-1 bytes in other values are widened to UTF-8 here. The replaced value passes
        // through unchanged because it is pure ASCII.
        if (!isValidUtf8(fixed))
            fixed = QString::fromLatin1(fixed).toUtf8();
        doc = QJsonDocument::fromJson(fixed, &err);
    }
    *ok = err.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

bool EngineRequest::parse(const QByteArray &param, EngineRequest *out, QString *error)
{
    bool ok = false;
    const QJsonObject o = parseLenientObject(param, "refText", &ok);
    if (!ok) {
        *error = QStringLiteral("start request is not a JSON object");
        return false;
    }
    const QJsonObject audio = o.value("audio").toObject();
    // A missing key counts as a match. A present value that is not an integer number reads as -1
    // and so mismatches.
    const auto mismatch = [&](const char *key, int want) {
        return audio.contains(key) && audio.value(key).toInt(-1) != want;
    };
    if (mismatch("sampleRate", 16000) || mismatch("channel", 1) || mismatch("sampleBytes", 2)) {
        *error = QStringLiteral("only 16 kHz mono 16-bit audio is supported");
        return false;
    }
    const QJsonObject request = o.value("request").toObject();
    EngineRequest r;
    r.coreType = request.value("coreType").toString();
    r.soundIntensity = o.value("soundIntensityEnable").toInt(0) != 0;
    r.userId = o.value("app").toObject().value("userId").toString();
    r.eval.refText = request.value("refText").toString().trimmed();
    // Only coreType "en.sent.rec" chooses among alternatives. Every other value, an empty one
    // included, scores against the words.
    if (r.coreType == QLatin1String("en.sent.rec")) {
        r.eval.mode = Evaluation::Recognise;
        r.eval.alternatives = ReferenceText::alternatives(r.eval.refText);
    } else {
        r.eval.mode = Evaluation::Score;
        r.eval.words = ReferenceText::words(r.eval.refText);
    }
    *out = r;
    return true;
}

} // namespace speechengine
