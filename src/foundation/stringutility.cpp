/*
 * Stateless conversions between texts and numbers: the host's hardware address, a version check
 * against appVersion, time ranges parsed into milliseconds, and seconds or rates turned into
 * display texts. Only getHostMacAddress looks outside its arguments, at the network interfaces.
 */
#include "stringutility.h"

#include <QNetworkInterface>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundationlog.h"

const char *const StringUtility::appVersion = "1.1.3";

QString StringUtility::getHostMacAddress()
{
    QString strMacAddr;
    const auto interfaces = QNetworkInterface::allInterfaces();
    // The first interface, in the order allInterfaces gives, that passes the test wins.
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack)) {
            strMacAddr = iface.hardwareAddress();
            break;
        }
    }
    qCDebug(lcFoundation) << "getHostMacAddress strMacAddr:" << strMacAddr;
    return strMacAddr;
}

bool StringUtility::hasNewVersion(const QString &serverVersion)
{
    qCInfo(lcFoundation, "hasNewVersion:%s", serverVersion.toUtf8().constData());
    const QStringList local = QString::fromLatin1(appVersion).split(QLatin1Char('.'));
    const QStringList server = serverVersion.split(QLatin1Char('.'));
    if (local.size() != 3 || server.size() != 3) {
        qCCritical(lcFoundation, "version parts size incorrect");
        return false;
    }
    // Parts compare as numbers, leftmost first, and the first that differs decides. Against 1.1.3,
    // "1.2.0" and "1.1.10" are newer and "1.1.3" is not.
    for (int i = 0; i < 3; ++i) {
        const int mine = local.at(i).toInt(nullptr, 10);
        const int theirs = server.at(i).toInt(nullptr, 10);
        if (mine != theirs)
            return theirs > mine;
    }
    return false;
}

namespace {

// One field of a side. A text that is not a number reads 0; a run of digits past the int range
// (which toInt would also read as 0) makes the side unreadable.
bool fieldValue(const QString &field, qint64 &out)
{
    // For example, "abc" and "" read 0 and pass. "3000000000" parses but fails the int range.
    // Twenty nines overflow qint64, are all digits and fail.
    bool ok = false;
    out = field.toLongLong(&ok, 10);
    if (!ok) {
        out = 0;
        const bool digitsOnly = std::all_of(field.begin(), field.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        return field.isEmpty() || !digitsOnly;
    }
    return out >= INT_MIN && out <= INT_MAX;
}

// One side of a range: "m:s" or "m:s:ms".
bool sideToMs(const QString &side, int &ms)
{
    // "1:30" gives 90000 and "1:30:500" gives 90500. One field, or four, fails.
    const QStringList parts = side.split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    qint64 field[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        if (!fieldValue(parts.at(i), field[i]))
            return false;
    }
    // Fields within int cannot overflow here; the sum may still leave the int range.
    const qint64 total = field[0] * 60000 + field[1] * 1000 + field[2];
    if (total < INT_MIN || total > INT_MAX)
        return false;
    ms = int(total);
    return true;
}

} // namespace

bool StringUtility::stringToTime(const QString &timeStr, int &start, int &end)
{
    qCInfo(lcFoundation).noquote() << "stringToTime _timeStr: " << timeStr;
    if (timeStr.isEmpty())
        return false;
    // Splitting at every '-' means a minus sign in any field makes more than two sides, so no
    // field is ever negative.
    const QStringList sides = timeStr.split(QLatin1Char('-'));
    if (sides.size() != 2)
        return false;
    int ms = 0;
    if (!sideToMs(sides.at(0), ms))
        return false;
    start = ms;
    if (!sideToMs(sides.at(1), ms))
        return false;
    end = ms;
    qCInfo(lcFoundation) << "stringToTime _timeStr: " << start << end;
    return true;
}

QString StringUtility::getStudyTimeText(int seconds, bool thisSession)
{
    if (seconds < 0)
        return QString();
    // For example, 3725 gives 1 h, 2 min, 5 s and the form with hours, while 125 gives the form
    // with minutes and seconds only.
    const int h = seconds / 3600;
    const int m = seconds % 3600 / 60;
    const int s = seconds % 60;
    if (h > 0) {
        return thisSession ? QString::asprintf("本次学习%02d时:%02d分:%02d秒", h, m, s)
                           : QString::asprintf("学习时间 %02d时:%02d分:%02d秒", h, m, s);
    }
    return thisSession ? QString::asprintf("本次学习%02d分:%02d秒", m, s)
                       : QString::asprintf("学习时间 %02d分:%02d秒", m, s);
}

QString StringUtility::getPercentText(double rate)
{
    // A rate read from a text ("nan") is no number; the card still shows one.
    if (!std::isfinite(rate))
        return QStringLiteral("0%");
    // 'g' switches to exponent form for tiny rates, so 1e-7 gives "1e-05%".
    return QString::number(rate * 100, 'g', 6) + QLatin1Char('%');
}

QString StringUtility::getMinuteSecondText(int seconds)
{
    if (seconds < 0)
        return QString();
    // Minutes are not capped, so 3725 gives 62 minutes and 05 seconds.
    return QString::asprintf("%d分%02d秒", seconds / 60, seconds % 60);
}

QString StringUtility::getTimeText(int seconds)
{
    if (seconds < 0)
        return QString();
    // For example, 3725 gives "02:05".
    return QString::asprintf("%02d:%02d", seconds % 3600 / 60, seconds % 60);
}

bool StringUtility::splitPair(const QString &text, const QString &separator, QString &key, QString &value)
{
    // Only the first occurrence splits: "a:b:c" with ":" gives key "a" and value "b:c".
    const int at = text.indexOf(separator, 0, Qt::CaseSensitive);
    if (at < 0) {
        qCCritical(lcFoundation, "style:%s doesn't contain : sign", text.toUtf8().constData());
        return false;
    }
    key = text.left(at).trimmed();
    value = text.mid(at + 1).trimmed();
    return true;
}

QString StringUtility::mapToString(const QMap<QString, QString> &map)
{
    QString line;
    // Pairs come in QMap's ascending key order, joined with nothing between them. An empty map
    // gives empty text.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        line += QStringLiteral("key:%1, value:%2").arg(it.key(), it.value());
    return line;
}
