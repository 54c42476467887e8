/*
 * Checks Pronouncer's two static functions against tables of expected phone strings, written as
 * space-separated phone symbols. pronounce takes a word and a lookup that returns an empty string
 * for unknown words, and must give phones even for words the lookup lacks. britishVariants turns
 * an American phone string into its British alternatives.
 */
#include "pronouncer.h"

#include <QHash>
#include <QtTest>

using speechengine::Pronouncer;

class TestPronouncer : public QObject
{
    Q_OBJECT

private slots:
    void missingWords_data();
    void missingWords();
    void britishVariants_data();
    void britishVariants();
};

void TestPronouncer::missingWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("phones");
    // The rows expect British spellings to be mapped to the American entries. Suffixes are
    // stripped, with a doubled consonant undone, and their phones added: S after TH in maths but Z
    // after L in footballs, IH D after T. Compounds are split into known words, and words with no
    // known part are read by letter rules such as magic e and soft c.
    QTest::newRow("known word untouched") << "math" << "M AE TH";
    QTest::newRow("plural of a known word") << "maths" << "M AE TH S";
    QTest::newRow("british spelling, whole word") << "pyjamas" << "P AH JH AA M AH Z";
    QTest::newRow("british spelling, aero") << "aeroplane" << "EH R P L EY N";
    QTest::newRow("british spelling, our") << "colour" << "K AH L ER";
    QTest::newRow("doubled consonant before ing") << "running" << "R AH N IH NG";
    QTest::newRow("past tense") << "played" << "P L EY D";
    QTest::newRow("past tense after t") << "wanted" << "W AA N T IH D";
    QTest::newRow("compound with plural") << "footballs" << "F UH T B AO L Z";
    QTest::newRow("letters only") << "zorblax" << "Z AO R B L AE K S";
    QTest::newRow("magic e") << "blime" << "B L AY M";
    QTest::newRow("soft c") << "cib" << "S IH B";
}

void TestPronouncer::missingWords()
{
    QFETCH(QString, word);
    QFETCH(QString, phones);
    // An absent word yields an empty QString from value, which stands for a missing dictionary
    // entry.
    static const QHash<QString, QString> dict = {
        {"math", "M AE TH"}, {"pajamas", "P AH JH AA M AH Z"}, {"airplane", "EH R P L EY N"},
        {"color", "K AH L ER"}, {"run", "R AH N"}, {"foot", "F UH T"}, {"ball", "B AO L"},
        {"play", "P L EY"}, {"want", "W AA N T"}};
    QCOMPARE(Pronouncer::pronounce(word, [](const QString &w) { return dict.value(w); }), phones);
}

void TestPronouncer::britishVariants_data()
{
    QTest::addColumn<QString>("american");
    QTest::addColumn<QStringList>("variants");
    // A final R and ER become British forms, while an R before a vowel stays. AE may become AA and
    // AA becomes AO, except an AA before R, as in party. With two possible changes, the list gives
    // the R change alone first, then both changes; no change gives an empty list.
    QTest::newRow("final r dropped") << "K AA R" << QStringList{"K AA"};
    QTest::newRow("r-coloured vowel") << "W AO T ER" << QStringList{"W AO T AH"};
    QTest::newRow("r before a vowel kept") << "V EH R IY" << QStringList{};
    QTest::newRow("broad a") << "D AE N S" << QStringList{"D AA N S"};
    QTest::newRow("short o") << "HH AA T" << QStringList{"HH AO T"};
    QTest::newRow("long a of party stays") << "P AA R T IY" << QStringList{"P AA T IY"};
    QTest::newRow("both changes") << "S T AA R T AE S K" << QStringList{"S T AA T AE S K", "S T AA T AA S K"};
    QTest::newRow("nothing to change") << "R EH D" << QStringList{};
}

void TestPronouncer::britishVariants()
{
    QFETCH(QString, american);
    QFETCH(QStringList, variants);
    QCOMPARE(Pronouncer::britishVariants(american), variants);
}

QTEST_GUILESS_MAIN(TestPronouncer)
#include "tst_pronouncer.moc"
