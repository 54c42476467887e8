// The text and time helpers: no input makes them misbehave, and the clock texts say the seconds
// they were given.
#include "fuzzsupport.h"
#include "stringutility.h"

#include <QRegularExpression>

#include <climits>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // Both start at a negative value, so a successful parse that never writes them skips the round
    // trip below, which runs only when both are zero or more.
    int start = -7;
    int end = -7;
    if (StringUtility::stringToTime(text, start, end)) {
        // The same range written plainly reads back the same.
        int again = 0;
        int againEnd = 0;
        // Each value goes into the last field with both other fields zero: start 75 and end 130
        // give "0:0:75-0:0:130". Values past 59 must therefore also read back unchanged.
        const QString plain = QStringLiteral("0:0:%1-0:0:%2").arg(start).arg(end);
        if (start >= 0 && end >= 0) {
            FUZZ_CHECK(StringUtility::stringToTime(plain, again, againEnd));
            FUZZ_CHECK(again == start && againEnd == end);
        }
    }
    // Run only to reach any crash; its result is not checked.
    StringUtility::hasNewVersion(text);

    int seconds = 0;
    // The first sizeof(int) bytes of the input, or fewer, become the seconds, so negative and very
    // large values are both reached. Bytes not copied stay zero.
    std::memcpy(&seconds, data, qMin(size, sizeof seconds));
    const QString clock = StringUtility::getTimeText(seconds);
    // The parity of the input length picks the flag, so both study prefixes are reached.
    const QString study = StringUtility::getStudyTimeText(seconds, size % 2 == 0);
    const QString minutes = StringUtility::getMinuteSecondText(seconds);
    if (seconds < 0) {
        FUZZ_CHECK(clock.isEmpty() && study.isEmpty() && minutes.isEmpty());
        return 0;
    }
    static const QRegularExpression clockForm(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch c = clockForm.match(clock);
    FUZZ_CHECK(c.hasMatch());
    // The clock text holds minutes and seconds within the hour: 3725 seconds gives 3725 % 3600 =
    // 125, which is "02:05".
    FUZZ_CHECK(c.captured(1).toInt() * 60 + c.captured(2).toInt() == seconds % 3600);
    static const QRegularExpression studyForm(
        QStringLiteral("^(?:本次学习|学习时间 )(?:(\\d+)时:)?(\\d\\d)分:(\\d\\d)秒$"));
    const QRegularExpressionMatch m = studyForm.match(study);
    FUZZ_CHECK(m.hasMatch());
    // The hours group is optional, and an absent group captures an empty string that reads as 0.
    // For example, "学习时间 02分:05秒" reads back as 0 + 120 + 5 = 125. qint64 keeps hours times 3600
    // from overflowing.
    const qint64 back = m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 + m.captured(3).toLongLong();
    FUZZ_CHECK(back == seconds);
    return 0;
}
