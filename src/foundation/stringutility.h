#pragma once

#include <QMap>
#include <QString>

// Stateless text and time helpers.
class StringUtility
{
public:
    // Hardware address of the first interface that is up, running and not loop-back; empty if none.
    static QString getHostMacAddress();
    // True only when the server's three-part version is newer than the program's own.
    static bool hasNewVersion(const QString &serverVersion);
    // Reads "m:s[:ms]-m:s[:ms]" into milliseconds. On a bad second side start is already written.
    static bool stringToTime(const QString &timeStr, int &start, int &end);
    static QString getStudyTimeText(int seconds, bool thisSession);
    static QString getMinuteSecondText(int seconds);
    // A rate (1 is all) as a percentage with up to six significant digits, "75.5%", "12.3457%".
    static QString getPercentText(double rate);
    // "mm:ss"; whole hours are dropped.
    static QString getTimeText(int seconds);
    static bool splitPair(const QString &text, const QString &separator, QString &key, QString &value);
    static QString mapToString(const QMap<QString, QString> &map);

    static const char *const appVersion;
};
