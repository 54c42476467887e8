// The JSON readers of the part-file, account and speech records: whatever the text, reading does
// not fail half-way, and when the direct reader takes a text, QJsonDocument reads the same record
// from it; when it does not, the record is left as it was. With a key repeated in one object the
// direct reader takes the last one; QJsonDocument does too in objects of up to 16 members but
// picks by its unstable sort in larger ones, so such texts are not compared.
#include "fuzzsupport.h"
#include "recorddump.h"

#include <QSet>

#include <cstdint>

namespace {
// True when some object of the (strict) text repeats a key.
bool repeatsKey(yeltjson::Cursor &c)
{
    switch (c.kind()) {
    case yeltjson::Cursor::Array:
        c.beginArray();
        while (c.nextElement()) {
            if (repeatsKey(c))
                return true;
        }
        return false;
    case yeltjson::Cursor::Object: {
        QSet<QString> keys;
        QStringView key;
        c.beginObject();
        while (c.nextMember(key)) {
            if (keys.contains(key.toString()))
                return true;
            keys.insert(key.toString());
            if (repeatsKey(c))
                return true;
        }
        return false;
    }
    default:
        c.skipValue();
        return false;
    }
}

bool repeatsKey(const QString &text)
{
    yeltjson::Cursor c(text);
    return repeatsKey(c);
}

template <typename T>
void check(const QString &text, const T &start)
{
    const QString before = recorddump::of(start);
    T direct = start;
    const bool tookDirect = yeltjson::readDirect(text, direct);
    T viaDocument = start;
    const bool tookDocument = recorddump::throughDocument(text, viaDocument);
    if (tookDirect) {
        FUZZ_CHECK(tookDocument);
        FUZZ_CHECK(repeatsKey(text) || recorddump::of(direct) == recorddump::of(viaDocument));
    } else {
        FUZZ_CHECK(recorddump::of(direct) == before);
    }
    if (!tookDocument)
        FUZZ_CHECK(recorddump::of(viaDocument) == before);
}

// Read once from empty, then again over the result: keys a text lacks keep the earlier values.
template <typename T>
void checkTwice(const QString &text)
{
    T first;
    check(text, first);
    // fromJson's two roads, the second one as in check().
    if (!yeltjson::readDirect(text, first))
        recorddump::throughDocument(text, first);
    check(text, first);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    checkTwice<kivrangetClassInfo>(text);
    checkTwice<HttpEntity<loginDetailsInfoEntity>>(text);
    checkTwice<HttpEntity<QVector<kivrangetCourseInfo>>>(text);
    checkTwice<SpeechRecognitionInfo>(text);
    return 0;
}
