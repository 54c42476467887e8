/*
 * Table-driven QtTest cases for the static helpers of StringUtility. Each *_data slot builds named
 * rows, and the matching slot runs once per row, fetches the columns with QFETCH and compares the
 * helper's result. The cases cover reading a time range into milliseconds, comparing a server
 * version string, formatting seconds and rates as text, splitting a key and value at a separator,
 * and printing a map. Where a helper reports failure through a critical log message, the slot
 * announces that message first with QTest::ignoreMessage.
 */
#include "stringutility.h"

#include <QtTest>

class TstStringUtility : public QObject
{
    Q_OBJECT

private slots:
    void stringToTime_data();
    void stringToTime();
    void hasNewVersion_data();
    void hasNewVersion();
    void timeTexts_data();
    void timeTexts();
    void percentTexts_data();
    void percentTexts();
    void splitPair_data();
    void splitPair();
    void mapToString();
};

void TstStringUtility::stringToTime_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("start"); // -1: not written
    QTest::addColumn<int>("end");

    // Each side is minutes:seconds[:milliseconds]. Here 0 min 1 s 500 ms gives 1*1000+500 = 1500,
    // and the end gives 3*1000+200 = 3200.
    QTest::newRow("with milliseconds") << "00:01:500-00:03:200" << true << 1500 << 3200;
    QTest::newRow("minutes and seconds") << "1:05-1:10" << true << 65000 << 70000;
    QTest::newRow("mixed sides") << "00:59-01:00:250" << true << 59000 << 60250;
    // Leading zeros don't limit the width: 120 min is 7200000 ms, plus 5 ms gives 7200005, and the
    // end is 7200000 + 1000 = 7201000.
    QTest::newRow("many digits") << "0120:00:0005-0120:01" << true << 7200005 << 7201000;
    QTest::newRow("zero") << "00:00-00:00" << true << 0 << 0;
    QTest::newRow("empty") << "" << false << -1 << -1;
    QTest::newRow("no hyphen") << "00:01" << false << -1 << -1;
    QTest::newRow("three sides") << "1-2-3" << false << -1 << -1;
    QTest::newRow("bad first side") << "5-00:02" << false << -1 << -1;
    QTest::newRow("four fields") << "0:0:1:0-0:2" << false << -1 << -1;
    // The start is written before the end is read, so a failure in the end leaves 1500 in start
    // while end keeps its -1 seed.
    QTest::newRow("bad second side keeps start") << "00:01:500-7" << false << 1500 << -1;
    // Would overflow an int: unreadable, not a wrapped negative time.
    QTest::newRow("overflowing minutes") << "99999999:00-00:01" << false << -1 << -1;
    // 40000 min is 2400000000 ms, which is past INT_MAX (2147483647), so the end fails after the
    // start already holds 1000.
    QTest::newRow("overflowing end") << "00:01-40000:00" << false << 1000 << -1;
    // Digit runs past the int range are just as unreadable, not a text that reads 0.
    QTest::newRow("ten-digit seconds") << "00:3000000000-00:02" << false << -1 << -1;
    QTest::newRow("twenty-digit minutes") << "99999999999999999999:00-00:01" << false << -1 << -1;
    QTest::newRow("long run in end") << "00:01-00:00:99999999999" << false << 1000 << -1;
    // A non-number field reads as 0 rather than failing, so 0 min 1 s gives 1000.
    QTest::newRow("letters read as 0") << "a:01-00:02" << true << 1000 << 2000;
}

void TstStringUtility::stringToTime()
{
    QFETCH(QString, range);
    QFETCH(bool, ok);
    QFETCH(int, start);
    QFETCH(int, end);

    // Seeding both outputs with -1 lets the rows tell an output left untouched from one written as
    // 0.
    int gotStart = -1;
    int gotEnd = -1;
    QCOMPARE(StringUtility::stringToTime(range, gotStart, gotEnd), ok);
    QCOMPARE(gotStart, start);
    QCOMPARE(gotEnd, end);
}

void TstStringUtility::hasNewVersion_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<bool>("badParts");

    // The row named "same" returns false for 1.1.3, so the rows assume that as the running
    // version, compared part by part as numbers from major to patch.
    QTest::newRow("patch newer") << "1.1.4" << true << false;
    QTest::newRow("minor newer") << "1.2.0" << true << false;
    QTest::newRow("major newer") << "2.0.0" << true << false;
    QTest::newRow("numeric not textual") << "1.1.10" << true << false;
    QTest::newRow("same") << "1.1.3" << false << false;
    // The minor part decides before the patch is looked at, so 1.0.9 against 1.1.3 is not newer.
    QTest::newRow("older patch over newer minor") << "1.0.9" << false << false;
    QTest::newRow("older major") << "0.9.9" << false << false;
    // 1.1.x reads as 1.1.0, which is older than 1.1.3, so an unreadable part lowers the version
    // instead of failing.
    QTest::newRow("non-number part counts 0") << "1.1.x" << false << false;
    QTest::newRow("empty part counts 0") << "1..9" << false << false;
    // Only exactly three parts are compared. Any other count logs the critical message and returns
    // false.
    QTest::newRow("two parts") << "1.2" << false << true;
    QTest::newRow("four parts") << "1.1.3.1" << false << true;
    QTest::newRow("empty") << "" << false << true;
}

void TstStringUtility::hasNewVersion()
{
    QFETCH(QString, server);
    QFETCH(bool, newer);
    QFETCH(bool, badParts);

    // ignoreMessage hides the expected critical log, and it also makes the row fail if that
    // message is never logged.
    if (badParts)
        QTest::ignoreMessage(QtCriticalMsg, "version parts size incorrect");
    QCOMPARE(StringUtility::hasNewVersion(server), newer);
}

void TstStringUtility::timeTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("minuteSecond");
    QTest::addColumn<QString>("clock");

    // 3725 s is 1 h 2 min 5 s. The minute-second text counts all 62 minutes, while the clock text
    // drops the hours and shows only 02:05.
    QTest::newRow("over an hour") << 3725 << "本次学习01时:02分:05秒" << "学习时间 01时:02分:05秒"
                                  << "62分05秒" << "02:05";
    QTest::newRow("minutes") << 125 << "本次学习02分:05秒" << "学习时间 02分:05秒" << "2分05秒"
                             << "02:05";
    // Below an hour the study-time texts leave out the hour field, while minutes and seconds stay
    // two digits wide.
    QTest::newRow("zero") << 0 << "本次学习00分:00秒" << "学习时间 00分:00秒" << "0分00秒" << "00:00";
    QTest::newRow("last second of a minute") << 59 << "本次学习00分:59秒" << "学习时间 00分:59秒"
                                             << "0分59秒" << "00:59";
    QTest::newRow("exact hour") << 3600 << "本次学习01时:00分:00秒" << "学习时间 01时:00分:00秒"
                                << "60分00秒" << "00:00";
    // Hours grow past two digits: 360061 s is 100 h 1 min 1 s, which is 6001 total minutes in the
    // minute-second text.
    QTest::newRow("hundred hours") << 360061 << "本次学习100时:01分:01秒" << "学习时间 100时:01分:01秒"
                                   << "6001分01秒" << "01:01";
    // A negative count gives empty text from all four helpers.
    QTest::newRow("negative") << -1 << "" << "" << "" << "";
}

void TstStringUtility::timeTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, session);
    QFETCH(QString, total);
    QFETCH(QString, minuteSecond);
    QFETCH(QString, clock);

    QCOMPARE(StringUtility::getStudyTimeText(seconds, true), session);
    QCOMPARE(StringUtility::getStudyTimeText(seconds, false), total);
    QCOMPARE(StringUtility::getMinuteSecondText(seconds), minuteSecond);
    QCOMPARE(StringUtility::getTimeText(seconds), clock);
}

void TstStringUtility::percentTexts_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");

    // The text is rate*100 with at most six significant digits and trailing zeros dropped, so
    // 0.1234567 gives 12.3457.
    QTest::newRow("three quarters and a half") << 0.755 << "75.5%";
    QTest::newRow("six significant digits") << 0.1234567 << "12.3457%";
    QTest::newRow("one of three") << 0.333333 << "33.3333%";
    QTest::newRow("two of three") << 2.0 / 3 << "66.6667%";
    QTest::newRow("half") << 0.5 << "50%";
    // In double, 0.29*100 is 28.999999999999996, which rounds to 29 at six significant digits.
    QTest::newRow("just under a whole number") << 0.29 << "29%";
    QTest::newRow("all") << 1.0 << "100%";
    QTest::newRow("nothing") << 0.0 << "0%";
    QTest::newRow("almost all") << 0.9999 << "99.99%";
    QTest::newRow("above all") << 1.5 << "150%";
    // NaN and infinity both print as 0%.
    QTest::newRow("not a number") << qQNaN() << "0%";
    QTest::newRow("endless") << qInf() << "0%";
}

void TstStringUtility::percentTexts()
{
    QFETCH(double, rate);
    QFETCH(QString, text);
    QCOMPARE(StringUtility::getPercentText(rate), text);
}

void TstStringUtility::splitPair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Key and value are trimmed of surrounding spaces.
    QTest::newRow("spaces trimmed") << " color : red " << true << "color" << "red";
    // Only the first separator splits, so the colon inside the resource path stays in the value.
    QTest::newRow("first colon splits") << "border-image:url(:/a.png)" << true << "border-image"
                                        << "url(:/a.png)";
    QTest::newRow("empty key") << ":x" << true << "" << "x";
    // Without a separator the call returns false and the outputs keep their earlier contents,
    // which the oldKey/oldValue seeds reveal.
    QTest::newRow("no colon") << "color red" << false << "oldKey" << "oldValue";
}

void TstStringUtility::splitPair()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QString gotKey = QStringLiteral("oldKey");
    QString gotValue = QStringLiteral("oldValue");
    if (!ok)
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("style:%1 doesn't contain : sign").arg(text)));
    QCOMPARE(StringUtility::splitPair(text, QStringLiteral(":"), gotKey, gotValue), ok);
    QCOMPARE(gotKey, key);
    QCOMPARE(gotValue, value);
}

void TstStringUtility::mapToString()
{
    QMap<QString, QString> map;
    QCOMPARE(StringUtility::mapToString(map), QString());
    // Inserting b before a checks that entries come out in QMap key order, joined with no
    // separator between them.
    map.insert(QStringLiteral("b"), QStringLiteral("2"));
    map.insert(QStringLiteral("a"), QStringLiteral("1"));
    QCOMPARE(StringUtility::mapToString(map), QStringLiteral("key:a, value:1key:b, value:2"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstStringUtility)
#include "tst_stringutility.moc"
