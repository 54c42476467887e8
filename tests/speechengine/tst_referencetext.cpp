/*
 * Checks ReferenceText's static helpers. spokenWords turns one token of a reference text into the
 * lowercase words a learner would say, and alternatives splits a bar-separated recognition
 * reference into its choices.
 */
#include "referencetext.h"

#include <QtTest>

using speechengine::ReferenceText;

class TestReferenceText : public QObject
{
    Q_OBJECT

private slots:
    void spokenWords_data();
    void spokenWords();
    void alternatives();
};

void TestReferenceText::spokenWords_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("spoken");
    // Punctuation and quoting apostrophes go, while inner apostrophes stay, with a curly
    // apostrophe made straight. Numbers are read in words with "and" after hundreds and thousands,
    // commas between digit groups of three act as separators, and a leading zero makes the digits
    // be read one by one. Accents are folded, and characters with no Latin reading are dropped.
    QTest::newRow("punctuation stripped") << "Hello," << "hello";
    QTest::newRow("apostrophe kept inside") << "Don't" << "don't";
    QTest::newRow("quoting apostrophes dropped") << "'dogs'" << "dogs";
    QTest::newRow("curly apostrophe") << QString::fromUtf8("it\xe2\x80\x99s") << "it's";
    QTest::newRow("nothing to say") << "-" << "";
    QTest::newRow("hyphenated") << "ice-cream" << "ice cream";
    QTest::newRow("digit") << "3" << "three";
    QTest::newRow("teens") << "15" << "fifteen";
    QTest::newRow("tens") << "42" << "forty two";
    QTest::newRow("hundreds") << "105" << "one hundred and five";
    QTest::newRow("thousands") << "2024" << "two thousand and twenty four";
    QTest::newRow("ordinal") << "21st" << "twenty first";
    QTest::newRow("ordinal twelfth") << "12th" << "twelfth";
    QTest::newRow("ordinal tens") << "20th" << "twentieth";
    QTest::newRow("thousands separator") << "1,000" << "one thousand";
    QTest::newRow("millions separated") << "2,500,000" << "two million five hundred thousand";
    QTest::newRow("comma between numbers") << "1,2" << "one two";
    QTest::newRow("decimal") << "3.5" << "three point five";
    QTest::newRow("time") << "7:30" << "seven thirty";
    QTest::newRow("leading zero read digit by digit") << "007" << "zero zero seven";
    QTest::newRow("letters and digits") << "A4" << "a four";
    QTest::newRow("accent folded") << QString::fromUtf8("caf\xc3\xa9") << "cafe";
    QTest::newRow("ampersand") << "&" << "and";
    QTest::newRow("percent") << "50%" << "fifty percent";
    QTest::newRow("chinese dropped") << QString::fromUtf8("\xe8\x8b\xb9\xe6\x9e\x9c") << "";
}

void TestReferenceText::spokenWords()
{
    QFETCH(QString, token);
    QFETCH(QString, spoken);
    // Joining with spaces lets each row compare the whole word list, and "" stands for a token
    // with nothing to say.
    QCOMPARE(ReferenceText::spokenWords(token).join(' '), spoken);
}

void TestReferenceText::alternatives()
{
    // Alternatives are trimmed and inner runs of spaces collapsed; empty and repeated ones are
    // dropped, and the first order is kept.
    QCOMPARE(ReferenceText::alternatives("|cat|  big   dog |cat||"), QStringList({"cat", "big dog"}));
    QCOMPARE(ReferenceText::alternatives(" | "), QStringList());
}

QTEST_GUILESS_MAIN(TestReferenceText)
#include "tst_referencetext.moc"
