#include "jsonutil.h"
#include "kivrangetclassinfo.h"
#include "logindetailsinfoentity.h"

#include <QRegularExpression>
#include <QtTest>

#include <climits>

// A record of every field kind, declared the way the program's records are.
#define PROBE_FIELDS(F)                                                                            \
    F(int, i)                                                                                      \
    F(double, d)                                                                                   \
    F(QString, s)                                                                                  \
    F(bool, b)                                                                                     \
    F(QVector<QString>, texts)                                                                     \
    F(QVector<QVector<QString>>, sets)                                                             \
    F(QVector<kivranDataListItem>, items)                                                          \
    F(kivranDataListItem, nested)

struct Probe
{
    YELT_JSON_RECORD_FIELDS(PROBE_FIELDS)
};
void fromJson(const QJsonValue &value, Probe &out);
YELT_JSON_DEFINE_READER(Probe, PROBE_FIELDS)

namespace {

Probe filledProbe()
{
    Probe p;
    p.i = 7;
    p.d = 7.5;
    p.s = QStringLiteral("old");
    p.b = true;
    p.texts = {QStringLiteral("keep")};
    p.sets = {{QStringLiteral("k1"), QStringLiteral("k2")}};
    kivranDataListItem item;
    item.id = 99;
    p.items = {item};
    p.nested.id = 5;
    p.nested.text = QStringLiteral("nested");
    p.nested.isCorrect = true;
    return p;
}

QRegularExpression parseErrorLine(const QString &text)
{
    return QRegularExpression(QStringLiteral("^parse json error:\\d+, json:")
                              + QRegularExpression::escape(text) + QStringLiteral("$"));
}

} // namespace

class TstJsonUtil : public QObject
{
    Q_OBJECT

private slots:
    void scalarConverters_data();
    void scalarConverters();
    void listReaders_data();
    void listReaders();
    void nestedRecord_data();
    void nestedRecord();
    void notJsonLeavesRecordUntouched_data();
    void notJsonLeavesRecordUntouched();
    void topLevelArrayReadsNothing();
    void secondReadAccumulates();
    void baseEntityTellsAbsentErrcodeFromZero_data();
    void baseEntityTellsAbsentErrcodeFromZero();
    void httpEntityEnvelope();
    void loginInfoRoundTrip();
    void md5String_data();
    void md5String();
};

// The same JSON value under the int, double, text and flag keys of a record filled with
// non-default values (7, 7.5, "old", true), so "unchanged" and "reset" differ.
void TstJsonUtil::scalarConverters_data()
{
    QTest::addColumn<QString>("value"); // JSON literal; empty for an absent key
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<QString>("asText");
    QTest::addColumn<bool>("asFlag");

    QTest::newRow("absent") << "" << 7 << 7.5 << "old" << true;
    QTest::newRow("null") << "null" << 0 << 0.0 << "" << false;
    QTest::newRow("true") << "true" << 0 << 0.0 << "" << true;
    QTest::newRow("false") << "false" << 0 << 0.0 << "" << false;
    QTest::newRow("whole number") << "12" << 12 << 12.0 << "12" << false;
    QTest::newRow("negative whole") << "-7" << -7 << -7.0 << "-7" << false;
    QTest::newRow("whole with .0") << "12.0" << 12 << 12.0 << "12" << false;
    QTest::newRow("exponent whole") << "1e2" << 100 << 100.0 << "100" << false;
    QTest::newRow("zero") << "0" << 0 << 0.0 << "0" << false;
    QTest::newRow("number 1 is no flag") << "1" << 1 << 1.0 << "1" << false;
    QTest::newRow("fraction") << "3.5" << 0 << 3.5 << "0" << false;
    QTest::newRow("int max") << "2147483647" << INT_MAX << 2147483647.0 << "2147483647" << false;
    QTest::newRow("int min") << "-2147483648" << INT_MIN << -2147483648.0 << "-2147483648" << false;
    QTest::newRow("above int") << "2147483648" << 0 << 2147483648.0 << "0" << false;
    QTest::newRow("far above int") << "3000000000" << 0 << 3000000000.0 << "0" << false;
    QTest::newRow("below int") << "-3000000000" << 0 << -3000000000.0 << "0" << false;
    QTest::newRow("integer text") << "\"12\"" << 12 << 12.0 << "12" << false;
    QTest::newRow("negative text") << "\"-4\"" << -4 << -4.0 << "-4" << false;
    QTest::newRow("text with suffix") << "\"12abc\"" << 0 << 0.0 << "12abc" << false;
    QTest::newRow("fraction text") << "\"3.5\"" << 0 << 3.5 << "3.5" << false;
    QTest::newRow("out of range text") << "\"3000000000\"" << 0 << 3000000000.0 << "3000000000" << false;
    QTest::newRow("text true") << "\"true\"" << 0 << 0.0 << "true" << false;
    QTest::newRow("empty text") << "\"\"" << 0 << 0.0 << "" << false;
    QTest::newRow("array") << "[1]" << 0 << 0.0 << "" << false;
    QTest::newRow("object") << "{\"a\":1}" << 0 << 0.0 << "" << false;
}

void TstJsonUtil::scalarConverters()
{
    QFETCH(QString, value);
    QFETCH(int, asInt);
    QFETCH(double, asDouble);
    QFETCH(QString, asText);
    QFETCH(bool, asFlag);

    const QString text = value.isEmpty()
        ? QStringLiteral("{\"other\":1}")
        : QStringLiteral("{\"i\":%1,\"d\":%1,\"s\":%1,\"b\":%1}").arg(value);
    Probe p = filledProbe();
    QVERIFY(fromJson(text, p));
    QCOMPARE(p.i, asInt);
    QCOMPARE(p.d, asDouble);
    QCOMPARE(p.s, asText);
    QCOMPARE(p.b, asFlag);
}

void TstJsonUtil::listReaders_data()
{
    QTest::addColumn<QString>("value"); // JSON literal under "texts", "sets" and "items"; empty: absent
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("sets"); // inner lists joined with "|"
    QTest::addColumn<QList<int>>("itemIds");

    QTest::newRow("absent keeps") << "" << QStringList{"keep"} << QStringList{"k1|k2"} << QList<int>{99};
    QTest::newRow("null empties") << "null" << QStringList{} << QStringList{} << QList<int>{};
    QTest::newRow("text empties") << "\"abc\"" << QStringList{} << QStringList{} << QList<int>{};
    QTest::newRow("object empties") << "{\"id\":3}" << QStringList{} << QStringList{} << QList<int>{};
    QTest::newRow("empty array") << "[]" << QStringList{} << QStringList{} << QList<int>{};
    // Number, object: a number as a record element gives a default record; as a text the
    // whole number; an object as a text or an inner list gives an empty one.
    QTest::newRow("number then object")
        << "[5,{\"id\":3}]" << QStringList{"5", ""} << QStringList{"", ""} << QList<int>{0, 3};
    QTest::newRow("mixed scalars")
        << "[1,\"a\",2.5,null]" << QStringList{"1", "a", "0", ""} << QStringList{"", "", "", ""}
        << QList<int>{0, 0, 0, 0};
    QTest::newRow("nested arrays")
        << "[[\"3\",1],\"x\",[]]" << QStringList{"", "x", ""} << QStringList{"3|1", "", ""}
        << QList<int>{0, 0, 0};
}

void TstJsonUtil::listReaders()
{
    QFETCH(QString, value);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, sets);
    QFETCH(QList<int>, itemIds);

    const QString text = value.isEmpty()
        ? QStringLiteral("{}")
        : QStringLiteral("{\"texts\":%1,\"sets\":%1,\"items\":%1}").arg(value);
    Probe p = filledProbe();
    QVERIFY(fromJson(text, p));

    QCOMPARE(QStringList(p.texts.toList()), texts);
    QStringList joined;
    for (const QVector<QString> &set : qAsConst(p.sets))
        joined << QStringList(set.toList()).join(QLatin1Char('|'));
    QCOMPARE(joined, sets);
    QList<int> ids;
    for (const kivranDataListItem &item : qAsConst(p.items))
        ids << item.id;
    QCOMPARE(ids, itemIds);
}

void TstJsonUtil::nestedRecord_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isCorrect");

    QTest::newRow("absent") << "" << 5 << "nested" << true;
    QTest::newRow("null keeps") << "null" << 5 << "nested" << true;
    QTest::newRow("text keeps") << "\"plain\"" << 5 << "nested" << true;
    QTest::newRow("array keeps") << "[{\"id\":1}]" << 5 << "nested" << true;
    QTest::newRow("object overwrites present keys only") << "{\"id\":\"8\"}" << 8 << "nested" << true;
    QTest::newRow("object with null resets") << "{\"text\":null,\"isCorrect\":1}" << 5 << "" << false;
}

void TstJsonUtil::nestedRecord()
{
    QFETCH(QString, value);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, isCorrect);

    const QString json =
        value.isEmpty() ? QStringLiteral("{}") : QStringLiteral("{\"nested\":%1}").arg(value);
    Probe p = filledProbe();
    QVERIFY(fromJson(json, p));
    QCOMPARE(p.nested.id, id);
    QCOMPARE(p.nested.text, text);
    QCOMPARE(p.nested.isCorrect, isCorrect);
}

void TstJsonUtil::notJsonLeavesRecordUntouched_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("plain words") << "not json";
    QTest::newRow("cut off") << "{\"i\":1,\"s\":";
    QTest::newRow("bare number") << "12";
    QTest::newRow("trailing garbage") << "{\"i\":1} x";
    QTest::newRow("chinese text") << "你好";
}

void TstJsonUtil::notJsonLeavesRecordUntouched()
{
    QFETCH(QString, text);
    Probe p = filledProbe();
    QTest::ignoreMessage(QtCriticalMsg, parseErrorLine(text));
    QVERIFY(!fromJson(text, p));
    QCOMPARE(p.i, 7);
    QCOMPARE(p.s, QStringLiteral("old"));
    QCOMPARE(p.b, true);
    QCOMPARE(p.texts.size(), 1);
    QCOMPARE(p.nested.id, 5);
}

void TstJsonUtil::topLevelArrayReadsNothing()
{
    Probe p = filledProbe();
    QVERIFY(fromJson(QStringLiteral("[1,2]"), p));
    QCOMPARE(p.i, 7);
    QCOMPARE(p.texts.size(), 1);
    QCOMPARE(p.items.size(), 1);
}

void TstJsonUtil::secondReadAccumulates()
{
    Probe p;
    QVERIFY(fromJson(QStringLiteral("{\"i\":1,\"s\":\"first\",\"texts\":[\"a\",\"b\"]}"), p));
    QVERIFY(fromJson(QStringLiteral("{\"i\":2,\"texts\":[\"c\"]}"), p));
    QCOMPARE(p.i, 2);
    QCOMPARE(p.s, QStringLiteral("first"));
    QCOMPARE(p.texts, QVector<QString>{QStringLiteral("c")});
}

// The reply holder decides success by errcode alone, so a reply that is not JSON or has no
// "errcode" must not read as 0.
void TstJsonUtil::baseEntityTellsAbsentErrcodeFromZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("errcode");
    QTest::addColumn<QString>("errdesc");

    QTest::newRow("success") << "{\"errcode\":0,\"errdesc\":\"ok\",\"data\":{}}" << true << 0 << "ok";
    QTest::newRow("server error") << "{\"errcode\":999999,\"errdesc\":\"relogin\"}" << true << 999999
                                  << "relogin";
    QTest::newRow("code as text") << "{\"errcode\":\"1001\"}" << true << 1001 << "";
    QTest::newRow("no errcode") << "{\"errdesc\":\"x\",\"data\":[]}" << true
                                << int(BaseEntity::errcodeAbsent) << "x";
    QTest::newRow("empty object") << "{}" << true << int(BaseEntity::errcodeAbsent) << "";
    QTest::newRow("array") << "[0]" << true << int(BaseEntity::errcodeAbsent) << "";
    QTest::newRow("html page") << "<html>502</html>" << false << int(BaseEntity::errcodeAbsent) << "";
}

void TstJsonUtil::baseEntityTellsAbsentErrcodeFromZero()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(int, errcode);
    QFETCH(QString, errdesc);

    QVERIFY(BaseEntity::errcodeAbsent != 0);
    BaseEntity entity;
    QCOMPARE(entity.errcode, int(BaseEntity::errcodeAbsent));
    if (!parses)
        QTest::ignoreMessage(QtCriticalMsg, parseErrorLine(text));
    QCOMPARE(fromJson(text, entity), parses);
    QCOMPARE(entity.errcode, errcode);
    QCOMPARE(entity.errdesc, errdesc);

    const BaseEntity given(-5, QStringLiteral("net"));
    QCOMPARE(given.errcode, -5);
    QCOMPARE(given.errdesc, QStringLiteral("net"));
}

void TstJsonUtil::httpEntityEnvelope()
{
    HttpEntity<QVector<kivrangetLevelInfo>> levels;
    QCOMPARE(levels.errcode, 0);
    QVERIFY(fromJson(QStringLiteral("{\"errcode\":3,\"errdesc\":\"busy\",\"data\":"
                                    "[{\"id\":1,\"name\":\"L1\"},{\"id\":\"2\",\"accuracy\":87.5}]}"),
                     levels));
    QCOMPARE(levels.errcode, 3);
    QCOMPARE(levels.errdesc, QStringLiteral("busy"));
    QCOMPARE(levels.data.size(), 2);
    QCOMPARE(levels.data.at(0).name, QStringLiteral("L1"));
    QCOMPARE(levels.data.at(1).id, 2);
    QCOMPARE(levels.data.at(1).accuracy, QStringLiteral("0"));

    HttpEntity<ServerData> server;
    server.data.VOK = QStringLiteral("http://old");
    QVERIFY(fromJson(QStringLiteral("{\"errcode\":0,\"data\":\"oops\"}"), server));
    QCOMPARE(server.data.VOK, QStringLiteral("http://old"));
}

void TstJsonUtil::loginInfoRoundTrip()
{
    LoginInfo info;
    info.username = QStringLiteral("小明01");
    info.password = QStringLiteral("p\"w:1");
    info.shouldRememberPassword = 1;
    info.shouldAutoLogin = 0;
    info.shouldProxy = 1;

    const QByteArray compact = QJsonDocument(toJson(info).toObject()).toJson(QJsonDocument::Compact);
    QCOMPARE(compact,
             QStringLiteral("{\"password\":\"p\\\"w:1\",\"shouldAutoLogin\":0,\"shouldProxy\":1,"
                            "\"shouldRememberPassword\":1,\"username\":\"小明01\"}")
                 .toUtf8());

    LoginInfo back;
    QVERIFY(fromJson(QString::fromUtf8(compact), back));
    QCOMPARE(back.username, info.username);
    QCOMPARE(back.password, info.password);
    QCOMPARE(back.shouldRememberPassword, 1);
    QCOMPARE(back.shouldAutoLogin, 0);
    QCOMPARE(back.shouldProxy, 1);
}

void TstJsonUtil::md5String_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("md5");
    QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
}

void TstJsonUtil::md5String()
{
    QFETCH(QString, text);
    QFETCH(QString, md5);
    QCOMPARE(getMd5String(text), md5);
}

QTEST_GUILESS_MAIN(TstJsonUtil)
#include "tst_jsonutil.moc"
