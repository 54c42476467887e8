/*
 * Tests how JSON text is read into records and holds two reading roads to the same result:
 * yeltjson::readDirect, and recorddump::throughDocument, which goes through QJsonDocument, with
 * dump::of giving each record a text image so whole records can be compared. Probe carries one
 * field of every kind, and filledProbe fills it with non-default values so a test can tell a field
 * left alone from one reset. The tests pin the conversion rules (absent keys keep values, wrong
 * kinds reset, ints only from whole numbers in range), what a failed parse leaves behind, the
 * errcode envelopes, login info written and read back, and a seeded run over damaged texts.
 */
#include "jsonutil.h"
#include "recorddump.h"
#include "kivrangetclassinfo.h"
#include "logindetailsinfoentity.h"
#include "speechrecognitioninfo.h"
#include "tempdataroot.h"

#include <QRegularExpression>
#include <QtTest>

#include <climits>
#include <cmath>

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

// All three macro uses take PROBE_FIELDS, so the fields, the reader and the text image walk the
// same list; a field added to the macro reaches all three.
struct Probe
{
    YELT_JSON_RECORD_FIELDS(PROBE_FIELDS)
};
void fromJson(const QJsonValue &value, Probe &out);
YELT_JSON_DEFINE_READER(Probe, PROBE_FIELDS)

// The records' text images, and the probe's.
namespace recorddump {
// dump::of(Probe) is the image compared between the two roads, placed beside the images of the
// program's records.
RECORDDUMP_RECORD(Probe, PROBE_FIELDS)
}
namespace dump = recorddump;

namespace {

// Every field off its default: 7, 7.5, "old", true, one text, one two-text set, one item with id
// 99 and a nested record with id 5; seeing these after a read shows the read left that field
// alone.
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

// Matches the whole critical line logged for text that does not parse; the text is escaped because
// JSON punctuation such as {, [ and . are regex characters, and the anchors stop a longer message
// from matching.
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
    void directReaderAgreesWithDocument_data();
    void directReaderAgreesWithDocument();
    void directReaderTakesEveryRecordKind();
    void directReaderAgreesOnDamagedTexts();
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

    // An absent key leaves the filled values; null resets each field to its type's default.
    QTest::newRow("absent") << "" << 7 << 7.5 << "old" << true;
    QTest::newRow("null") << "null" << 0 << 0.0 << "" << false;
    QTest::newRow("true") << "true" << 0 << 0.0 << "" << true;
    QTest::newRow("false") << "false" << 0 << 0.0 << "" << false;
    QTest::newRow("whole number") << "12" << 12 << 12.0 << "12" << false;
    QTest::newRow("negative whole") << "-7" << -7 << -7.0 << "-7" << false;
    QTest::newRow("whole with .0") << "12.0" << 12 << 12.0 << "12" << false;
    QTest::newRow("exponent whole") << "1e2" << 100 << 100.0 << "100" << false;
    QTest::newRow("zero") << "0" << 0 << 0.0 << "0" << false;
    // A flag comes only from JSON true: the number 1 reads false, as does the text "true" below.
    QTest::newRow("number 1 is no flag") << "1" << 1 << 1.0 << "1" << false;
    // An int takes only whole values in int range; 3.5 and anything past INT_MAX or below INT_MIN
    // read 0, and the text field shows "0" for them too, while 1e2 shows "100".
    QTest::newRow("fraction") << "3.5" << 0 << 3.5 << "0" << false;
    QTest::newRow("int max") << "2147483647" << INT_MAX << 2147483647.0 << "2147483647" << false;
    QTest::newRow("int min") << "-2147483648" << INT_MIN << -2147483648.0 << "-2147483648" << false;
    QTest::newRow("above int") << "2147483648" << 0 << 2147483648.0 << "0" << false;
    QTest::newRow("far above int") << "3000000000" << 0 << 3000000000.0 << "0" << false;
    QTest::newRow("below int") << "-3000000000" << 0 << -3000000000.0 << "0" << false;
    // Text holding a whole number converts to int and double; "12abc" converts to neither, and
    // "3.5" only to double.
    QTest::newRow("integer text") << "\"12\"" << 12 << 12.0 << "12" << false;
    QTest::newRow("negative text") << "\"-4\"" << -4 << -4.0 << "-4" << false;
    QTest::newRow("text with suffix") << "\"12abc\"" << 0 << 0.0 << "12abc" << false;
    QTest::newRow("fraction text") << "\"3.5\"" << 0 << 3.5 << "3.5" << false;
    QTest::newRow("out of range text") << "\"3000000000\"" << 0 << 3000000000.0 << "3000000000" << false;
    // Texts that QString::toDouble takes but that are no number: a double field must not carry
    // NaN or infinity into rates and level meters.
    QTest::newRow("nan text") << "\"NaN\"" << 0 << 0.0 << "NaN" << false;
    QTest::newRow("infinity text") << "\"-inf\"" << 0 << 0.0 << "-inf" << false;
    QTest::newRow("overflowing text") << "\"1e400\"" << 0 << 0.0 << "1e400" << false;
    QTest::newRow("text true") << "\"true\"" << 0 << 0.0 << "true" << false;
    QTest::newRow("empty text") << "\"\"" << 0 << 0.0 << "" << false;
    // Arrays and objects reset every scalar field.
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

    // {"other":1} still parses as an object, so the absent row is a successful read naming none of
    // the fields; otherwise the same literal sits under all four keys.
    const QString text = value.isEmpty()
        ? QStringLiteral("{\"other\":1}")
        : QStringLiteral("{\"i\":%1,\"d\":%1,\"s\":%1,\"b\":%1}").arg(value);
    // Both reading roads: the direct one and the one through QJsonDocument.
    Probe p = filledProbe();
    QVERIFY(fromJson(text, p));
    Probe q = filledProbe();
    QVERIFY(recorddump::throughDocument(text, q));
    // Each expectation must hold on both roads.
    for (const Probe &r : {p, q}) {
        QCOMPARE(r.i, asInt);
        QCOMPARE(r.d, asDouble);
        QCOMPARE(r.s, asText);
        QCOMPARE(r.b, asFlag);
    }
}

void TstJsonUtil::listReaders_data()
{
    QTest::addColumn<QString>("value"); // JSON literal under "texts", "sets" and "items"; empty: absent
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("sets"); // inner lists joined with "|"
    QTest::addColumn<QList<int>>("itemIds");

    // An absent key keeps the lists; any value that is not an array empties all three.
    QTest::newRow("absent keeps") << "" << QStringList{"keep"} << QStringList{"k1|k2"} << QList<int>{99};
    QTest::newRow("null empties") << "null" << QStringList{} << QStringList{} << QList<int>{};
    QTest::newRow("text empties") << "\"abc\"" << QStringList{} << QStringList{} << QList<int>{};
    QTest::newRow("object empties") << "{\"id\":3}" << QStringList{} << QStringList{} << QList<int>{};
    QTest::newRow("empty array") << "[]" << QStringList{} << QStringList{} << QList<int>{};
    // Number, object: a number as a record element gives a default record; as a text the
    // whole number; an object as a text or an inner list gives an empty one.
    QTest::newRow("number then object")
        << "[5,{\"id\":3}]" << QStringList{"5", ""} << QStringList{"", ""} << QList<int>{0, 3};
    // Each array element gives one element whatever its kind: a fraction reads "0" as text, null
    // reads empty, and nothing is dropped.
    QTest::newRow("mixed scalars")
        << "[1,\"a\",2.5,null]" << QStringList{"1", "a", "0", ""} << QStringList{"", "", "", ""}
        << QList<int>{0, 0, 0, 0};
    // Only an inner array fills a set; any other element gives an empty set, and an array as a
    // text or record element gives an empty text or a default record.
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

    // Converted so both sides have the same type for QCOMPARE.
    QCOMPARE(QStringList(p.texts.toList()), texts);
    QStringList joined;
    // Each set is joined with "|" to match the data column.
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
    // The nested record changes only for an object value; null, text and arrays leave all of it.
    QTest::newRow("null keeps") << "null" << 5 << "nested" << true;
    QTest::newRow("text keeps") << "\"plain\"" << 5 << "nested" << true;
    QTest::newRow("array keeps") << "[{\"id\":1}]" << 5 << "nested" << true;
    // Only keys present are written: "8" as text gives id 8, while text and isCorrect stay.
    QTest::newRow("object overwrites present keys only") << "{\"id\":\"8\"}" << 8 << "nested" << true;
    // Null resets text to empty and the number 1 reads false, while the absent id keeps 5.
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
    // A bare number at the top level also fails and is logged.
    QTest::newRow("bare number") << "12";
    QTest::newRow("trailing garbage") << "{\"i\":1} x";
    QTest::newRow("chinese text") << "你好";
}

void TstJsonUtil::notJsonLeavesRecordUntouched()
{
    QFETCH(QString, text);
    Probe p = filledProbe();
    // Each failing text logs one critical line naming it; ignoreMessage fails the test if that
    // line is missing.
    QTest::ignoreMessage(QtCriticalMsg, parseErrorLine(text));
    QVERIFY(!fromJson(text, p));
    // A failed read leaves every field as filledProbe set it.
    QCOMPARE(p.i, 7);
    QCOMPARE(p.s, QStringLiteral("old"));
    QCOMPARE(p.b, true);
    QCOMPARE(p.texts.size(), 1);
    QCOMPARE(p.nested.id, 5);
}

void TstJsonUtil::topLevelArrayReadsNothing()
{
    Probe p = filledProbe();
    // An array parses, so the read succeeds, but there is no object to take fields from.
    QVERIFY(fromJson(QStringLiteral("[1,2]"), p));
    QCOMPARE(p.i, 7);
    QCOMPARE(p.texts.size(), 1);
    QCOMPARE(p.items.size(), 1);
}

void TstJsonUtil::secondReadAccumulates()
{
    Probe p;
    QVERIFY(fromJson(QStringLiteral("{\"i\":1,\"s\":\"first\",\"texts\":[\"a\",\"b\"]}"), p));
    // The second read changes only its own keys: s keeps "first", and texts is replaced rather
    // than appended.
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
    // A code given as text still converts.
    QTest::newRow("code as text") << "{\"errcode\":\"1001\"}" << true << 1001 << "";
    QTest::newRow("no errcode") << "{\"errdesc\":\"x\",\"data\":[]}" << true
                                << int(BaseEntity::errcodeAbsent) << "x";
    QTest::newRow("empty object") << "{}" << true << int(BaseEntity::errcodeAbsent) << "";
    // An array parses but carries no errcode, so the marker stays.
    QTest::newRow("array") << "[0]" << true << int(BaseEntity::errcodeAbsent) << "";
    QTest::newRow("html page") << "<html>502</html>" << false << int(BaseEntity::errcodeAbsent) << "";
}

void TstJsonUtil::baseEntityTellsAbsentErrcodeFromZero()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(int, errcode);
    QFETCH(QString, errdesc);

    // The marker must differ from 0, or a reply without errcode would read as success.
    QVERIFY(BaseEntity::errcodeAbsent != 0);
    BaseEntity entity;
    // A fresh entity starts at the marker, so a failed parse leaves it there.
    QCOMPARE(entity.errcode, int(BaseEntity::errcodeAbsent));
    if (!parses)
        QTest::ignoreMessage(QtCriticalMsg, parseErrorLine(text));
    QCOMPARE(fromJson(text, entity), parses);
    QCOMPARE(entity.errcode, errcode);
    QCOMPARE(entity.errdesc, errdesc);

    // The two-argument constructor sets both fields as given.
    const BaseEntity given(-5, QStringLiteral("net"));
    QCOMPARE(given.errcode, -5);
    QCOMPARE(given.errdesc, QStringLiteral("net"));
}

void TstJsonUtil::httpEntityEnvelope()
{
    HttpEntity<QVector<kivrangetLevelInfo>> levels;
    // Unlike a default BaseEntity, this envelope starts at errcode 0.
    QCOMPARE(levels.errcode, 0);
    QVERIFY(fromJson(QStringLiteral("{\"errcode\":3,\"errdesc\":\"busy\",\"data\":"
                                    "[{\"id\":1,\"name\":\"L1\"},{\"id\":\"2\",\"accuracy\":87.5}]}"),
                     levels));
    QCOMPARE(levels.errcode, 3);
    QCOMPARE(levels.errdesc, QStringLiteral("busy"));
    QCOMPARE(levels.data.size(), 2);
    QCOMPARE(levels.data.at(0).name, QStringLiteral("L1"));
    QCOMPARE(levels.data.at(1).id, 2);
    // 87.5 is no whole number, so the text field accuracy reads "0", the same rule as for scalars.
    QCOMPARE(levels.data.at(1).accuracy, QStringLiteral("0"));

    HttpEntity<ServerData> server;
    server.data.VOK = QStringLiteral("http://old");
    // data that is not an object leaves the record untouched while the read itself succeeds.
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
    // Keys come out sorted, as QJsonObject keeps them; the quote is escaped and the Chinese name
    // is written as raw UTF-8.
    QCOMPARE(compact,
             QStringLiteral("{\"password\":\"p\\\"w:1\",\"shouldAutoLogin\":0,\"shouldProxy\":1,"
                            "\"shouldRememberPassword\":1,\"username\":\"小明01\"}")
                 .toUtf8());

    // Reading the compact text back must restore each field.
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
    // Lowercase hex of the MD5 digest; both inputs have widely known digests.
    QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
}

void TstJsonUtil::md5String()
{
    QFETCH(QString, text);
    QFETCH(QString, md5);
    QCOMPARE(getMd5String(text), md5);
}

// Part files are read without building a document; whatever that road takes must come out exactly
// as through QJsonDocument, and whatever it is unsure of must be left to QJsonDocument.
void TstJsonUtil::directReaderAgreesWithDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("direct"); // the direct road takes the text

    // Every field in a form needing conversion: numbers as text, text from numbers, null elements,
    // and a number where a record or set is expected.
    QTest::newRow("every kind") << "{\"i\":\"12\",\"d\":2.5e1,\"s\":3,\"b\":true,\"texts\":[1,\"a\",null],"
                                   "\"sets\":[[\"3\"],5],\"items\":[7,{\"id\":2,\"isCorrect\":1}],"
                                   "\"nested\":{\"text\":null}}" << true;
    // Every field of a wrong kind; both roads must reset them alike.
    QTest::newRow("wrong kinds everywhere") << "{\"i\":[1],\"d\":{},\"s\":false,\"b\":\"true\",\"texts\":{},"
                                               "\"sets\":null,\"items\":\"x\",\"nested\":[1]}" << true;
    QTest::newRow("unknown keys skipped") << "{\"z\":{\"a\":[1,{\"b\":null}],\"c\":\"\\\"\"},\"z\":2,\"i\":4}" << true;
    QTest::newRow("white space") << " \t\r\n{ \"i\" :\n1 ,\"s\"\t: \"x\" }\n " << true;
    QTest::newRow("escapes") << "{\"s\":\"a\\n\\t\\\"\\\\\\/\\u00e9\\ud83d\\ude00\"}" << true;
    QTest::newRow("escaped key") << "{\"\\u0069\":5}" << true;
    QTest::newRow("non-ascii text") << "{\"s\":\"\u4f60\u597d \U0001F600\"}" << true;
    QTest::newRow("negative zero") << "{\"i\":-0,\"d\":-0.0,\"s\":-0}" << true;
    QTest::newRow("exponents") << "{\"i\":1E2,\"d\":-1.5e-3,\"s\":2e+1}" << true;
    QTest::newRow("int limits") << "{\"i\":-2147483648,\"d\":2147483648,\"s\":2147483647}" << true;
    QTest::newRow("empty object") << "{}" << true;
    // Repeated keys: the last one wins on both roads, and the direct one takes them (the other
    // leaks an array or object given before the last value).
    QTest::newRow("duplicate field") << "{\"i\":1,\"i\":2}" << true;
    QTest::newRow("duplicate nested field") << "{\"nested\":{\"id\":1,\"id\":\"2\"}}" << true;
    QTest::newRow("duplicate list, then a number") << "{\"texts\":[\"a\"],\"texts\":2,\"sets\":[[\"b\"]],"
                                                      "\"sets\":[]}" << true;
    QTest::newRow("duplicate record lacking a key")
        << "{\"nested\":{\"id\":1,\"text\":\"x\"},\"i\":3,\"nested\":{\"isCorrect\":false}}" << true;
    QTest::newRow("duplicate record, then no object") << "{\"nested\":{\"id\":1},\"nested\":5}" << true;
    QTest::newRow("duplicate inside a list element") << "{\"items\":[{\"id\":1,\"text\":\"a\",\"id\":2}]}" << true;
    QTest::newRow("duplicate of every kind")
        << "{\"s\":\"a\",\"d\":1,\"b\":true,\"s\":null,\"d\":\"2\",\"b\":false,\"items\":[{}],\"items\":{}}" << true;
    // Texts the direct road refuses; where one is still JSON, only the document road reads it.
    QTest::newRow("lone surrogate escape") << "{\"s\":\"\\ud800\"}" << false;
    QTest::newRow("unknown escape") << "{\"s\":\"\\x\"}" << false;
    QTest::newRow("raw control character") << "{\"s\":\"a\u0001b\"}" << false;
    QTest::newRow("escaped nul") << "{\"s\":\"a\\u0000b\"}" << false;
    QTest::newRow("noncharacter") << "{\"s\":\"\uffff\"}" << false;
    // Integers past the signed 64-bit range and doubles below the normal range are refused too.
    QTest::newRow("long whole number") << "{\"i\":12345678901234567890,\"d\":12345678901234567890,"
                                          "\"s\":12345678901234567890}" << false;
    QTest::newRow("subnormal") << "{\"d\":1e-310}" << false;
    QTest::newRow("bare fraction point") << "{\"d\":1.}" << false;
    QTest::newRow("byte order mark") << QChar(0xFEFF) + QStringLiteral("{\"i\":1}") << false;
    QTest::newRow("top-level array") << "[{\"i\":1}]" << false;
    // 600 nested arrays under an unknown key.
    QTest::newRow("deep nesting") << "{\"z\":" + QString(600, '[') + QString(600, ']') + ",\"i\":3}" << false;
    QTest::newRow("too large") << "{\"z\":1e400}" << false;
    QTest::newRow("too small") << "{\"z\":1e-400}" << false;
    QTest::newRow("leading zero") << "{\"i\":012}" << false;
    QTest::newRow("trailing comma in list") << "{\"texts\":[1,]}" << false;
    QTest::newRow("trailing comma in object") << "{\"i\":1,}" << false;
    QTest::newRow("missing comma after empty object") << "{\"nested\":{} \"i\":1}" << false;
    QTest::newRow("missing colon") << "{\"i\" 1}" << false;
    QTest::newRow("cut off") << "{\"texts\":[\"a\"" << false;
    QTest::newRow("second document") << "{}{}" << false;
}

void TstJsonUtil::directReaderAgreesWithDocument()
{
    QFETCH(QString, text);
    QFETCH(bool, direct);

    Probe throughDocument = filledProbe();
    // Only when QJsonDocument rejects the text does the document road log a parse error, which
    // must then be ignored.
    const bool isJson = recorddump::isJsonText(text);
    if (!isJson)
        QTest::ignoreMessage(QtCriticalMsg, parseErrorLine(text));
    QCOMPARE(recorddump::throughDocument(text, throughDocument), isJson);

    Probe directly = filledProbe();
    // The image before the read, to show that a refused text changes nothing.
    const QString before = dump::of(directly);
    QCOMPARE(yeltjson::readDirect(text, directly), direct);
    // A refused text must leave the record exactly as it was, whether or not it is JSON.
    if (!direct) {
        QCOMPARE(dump::of(directly), before);
        return;
    }
    // Anything the direct road takes must be JSON and read exactly as the document road reads it.
    QVERIFY(isJson);
    QCOMPARE(dump::of(directly), dump::of(throughDocument));
}

namespace {
// Empty when the direct road takes the text and reads what QJsonDocument reads; else why not.
template <typename T>
QString roadsDiffer(const QString &text, T *direct = nullptr)
{
    // Both records start default-constructed, unlike the Probe tests.
    T viaDocument;
    T read;
    if (!recorddump::throughDocument(text, viaDocument))
        return QStringLiteral("not JSON");
    if (!yeltjson::readDirect(text, read))
        return QStringLiteral("the direct road did not take it");
    // Hands out the direct result so the caller can check a field after the comparison.
    if (direct)
        *direct = read;
    // An empty result means agreement; otherwise both images, joined by " <> ", form the failure
    // message.
    return dump::of(read) == dump::of(viaDocument) ? QString() : dump::of(read) + " <> " + dump::of(viaDocument);
}
} // namespace

void TstJsonUtil::directReaderTakesEveryRecordKind()
{
    const QString part = QString::fromUtf8(
        testsupport::readFile(testsupport::sourceDir() + "/tests/foundation/data/part_every_record.json"));
    // An empty read means the data file was not found; without this check the comparison would
    // fail only with "not JSON".
    QVERIFY(!part.isEmpty());
    QCOMPARE(roadsDiffer<kivrangetClassInfo>(part), QString());

    // A text id, an unknown key holding a list, a fractional time and a null field in one login
    // reply.
    const QString login = QStringLiteral(
        "{\"errcode\":0,\"errdesc\":\"ok\",\"data\":{\"id\":\"42\",\"username\":\"u\",\"class_id\":7,"
        "\"mt_time\":1.5,\"sound_count\":null,\"extra\":[1,2]}}");
    QCOMPARE(roadsDiffer<HttpEntity<loginDetailsInfoEntity>>(login), QString());
    // The envelope's keys repeated: the last one wins on both roads.
    const QString repeated = QStringLiteral(
        "{\"errcode\":5,\"data\":{\"id\":7,\"username\":\"first\"},\"errdesc\":\"a\",\"errcode\":0,"
        "\"data\":{\"class_id\":3},\"errdesc\":null}");
    QCOMPARE(roadsDiffer<HttpEntity<loginDetailsInfoEntity>>(repeated), QString());
    // errcode as text, and a bare number among the course records.
    const QString courses = QStringLiteral(
        "{\"errcode\":\"3\",\"data\":[{\"id\":1,\"accuracy\":\"87.5\",\"last_study_record\":"
        "{\"unit_id\":7,\"parts\":[{\"id\":2,\"partLock\":true}]}},5]}");
    QCOMPARE(roadsDiffer<HttpEntity<QVector<kivrangetCourseInfo>>>(courses), QString());
    // Scores as text, and a details entry keyed "char" instead of "word".
    const QString speech = QStringLiteral(
        "{\"refText\":\"I like\",\"result\":{\"overall\":\"85\",\"details\":[{\"word\":\"I\",\"score\":90},"
        "{\"char\":\"like\",\"score\":70.5}]}}");
    QCOMPARE(roadsDiffer<SpeechRecognitionInfo>(speech), QString());

    BaseEntity status;
    // T is deduced as BaseEntity from the pointer.
    QCOMPARE(roadsDiffer(QStringLiteral("{\"errdesc\":\"no code\"}"), &status), QString());
    // Read directly, a reply without errcode keeps the absent marker.
    QCOMPARE(status.errcode, int(BaseEntity::errcodeAbsent));
}

// Seeded damage to a small text (characters dropped, doubled or replaced by JSON punctuation): the
// direct road may refuse a text but must never take one differently from QJsonDocument.
void TstJsonUtil::directReaderAgreesOnDamagedTexts()
{
    const QString base = QStringLiteral(
        "{\"i\":\"12\",\"d\":-2.5e-1,\"s\":\"a\\u00e9\\n\u4f60\",\"b\":true,\"texts\":[1,\"x\",null,2.5],"
        "\"sets\":[[\"3\",\"1\"],[]],\"items\":[{\"id\":2,\"isCorrect\":false,\"text\":\"t\"},7],"
        "\"nested\":{\"category_first_id\":\"4\",\"picture\":\"p.png\"},\"z\":{\"q\":[true,{}]}}");
    // Replacements are JSON punctuation, digits, the letters of true, false, null and exponents,
    // and one non-ASCII letter, so damaged texts often stay near valid.
    const QString alphabet = QStringLiteral("{}[],:\"\\ -.0123456789eEtrufalsn\u00e9");
    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture; the
    // previous handler sits in a static it can reach.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &ctx, const QString &msg) {
        // Critical messages, which the document road logs for each text it rejects, are dropped;
        // all others go on to the previous handler.
        if (type != QtCriticalMsg)
            previous(type, ctx, msg);
    });
    // A fixed seed makes the 4000 damaged texts the same on each run, so a failure repeats.
    QRandomGenerator random(20240601);
    int taken = 0;
    for (int round = 0; round < 4000; ++round) {
        QString text = base;
        // One to three edits per round; bounded(n) gives 0 to n - 1.
        const int edits = 1 + random.bounded(3);
        for (int e = 0; e < edits; ++e) {
            // at is below text.size(), so text.at(at) and the index assignment stay in range.
            const int at = random.bounded(text.size());
            switch (random.bounded(3)) {
            case 0:
                text.remove(at, 1);
                break;
            case 1:
                text.insert(at, text.at(at));
                break;
            default:
                text[at] = alphabet.at(random.bounded(alphabet.size()));
                break;
            }
        }
        Probe direct = filledProbe();
        // Texts the direct road refuses are skipped; only taken texts must agree.
        if (!yeltjson::readDirect(text, direct))
            continue;
        ++taken;
        Probe viaDocument = filledProbe();
        if (!recorddump::throughDocument(text, viaDocument) || dump::of(direct) != dump::of(viaDocument)) {
            // The handler is restored first because QFAIL returns from the test at once.
            qInstallMessageHandler(previous);
            QFAIL(qPrintable(QStringLiteral("roads differ on: ") + text));
        }
    }
    qInstallMessageHandler(previous);
    qInfo("damaged texts taken directly: %d", taken);
    // Guards against damage so heavy that almost nothing is taken, which would leave the
    // comparison nearly empty.
    QVERIFY2(taken > 100, "too few damaged texts were still valid");
}

QTEST_GUILESS_MAIN(TstJsonUtil)
#include "tst_jsonutil.moc"
