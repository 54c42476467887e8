// The style-sheet editor: a change is applied once whatever the sheet, and nothing it could not
// read is dropped or rewritten.
//   - a sheet it refuses comes back unchanged;
//   - the same change twice gives the sheet of the first (no copy is appended each time);
//   - the written sheet reads back as exactly the sections and fields it was written from
//     (quoted text, comment marks inside it, unreadable declarations and unclosed brackets all
//     survive);
//   - every section whose name differs from the one changed, be it only in case, stays as it was.
// The first input byte picks the section, key and value of the change; the rest is the sheet.
#include "fuzzsupport.h"
#include "stylesheetutil.h"

#include <QStringList>

#include <cstdint>

namespace {
bool sameSections(const QVector<StyleSheetSection> &a, const QVector<StyleSheetSection> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).name != b.at(i).name || a.at(i).fields.size() != b.at(i).fields.size())
            return false;
        for (int j = 0; j < a.at(i).fields.size(); ++j) {
            const auto &x = a.at(i).fields.at(j);
            const auto &y = b.at(i).fields.at(j);
            if (x.first != y.first || x.second != y.second || x.second.isNull() != y.second.isNull())
                return false;
        }
    }
    return true;
}

QString swapCase(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t control = data[0];
    const QString old = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));

    StyleSheetUtil util;
    QVector<StyleSheetSection> before;
    const bool readable = util.parseStyleSheet(old, before);

    // The change: mostly a section and key the sheet has, sometimes in another case.
    QString section = QStringLiteral("QLabel#cover");
    QString key = (control & 0x10) ? QStringLiteral("border-image") : QStringLiteral("background-image");
    if (readable && !before.isEmpty()) {
        const StyleSheetSection &s = before.at((control >> 1) % before.size());
        section = (control & 0x20) ? swapCase(s.name) : s.name;
        // Declarations kept whole (a null value) are no fields to name.
        QStringList names;
        for (const auto &field : s.fields) {
            if (!field.second.isNull())
                names << field.first;
        }
        if (!names.isEmpty() && (control & 0x40))
            key = swapCase(names.at((control >> 2) % names.size()));
    }
    static const char *const values[] = {"url(D:/a.png)", "url(\"p/*x*/q.png\")", "url(\"it's;x.png\")", "8px"};
    const QString value = QString::fromLatin1(values[control & 3]);

    bool ok = false;
    const QString once = util.modifyStyleSheet(old, section, key, value, &ok);
    if (!ok) {
        FUZZ_CHECK(once == old);
        return 0;
    }
    bool okAgain = false;
    const QString twice = util.modifyStyleSheet(once, section, key, value, &okAgain);
    FUZZ_CHECK(okAgain);
    FUZZ_CHECK(twice == once);

    QVector<StyleSheetSection> written;
    FUZZ_CHECK(util.parseStyleSheet(once, written));
    FUZZ_CHECK(util.toStyleSheet(written) == once);
    if (old.trimmed().isEmpty())
        return 0;
    QVector<StyleSheetSection> expected = before;
    util.setField(expected, section, key, value);
    FUZZ_CHECK(sameSections(written, expected));
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i).name != section)
            FUZZ_CHECK(sameSections({written.at(i)}, {before.at(i)}));
    }
    return 0;
}
