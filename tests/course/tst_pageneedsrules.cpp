// How a page's statement of its needs is read when it states a rule more than once: rules that
// can stand together (events passed over, events that show nothing) all hold; one that cannot
// (two ways of counting items, two decisions) makes the statement faulty, and every event of
// that page is refused with the fault named, rather than judged by whichever rule came last.

#include <QtTest>

#include "pageneeds.h"

namespace {

kivranevents probe(const QString &text, const QString &picture = QString())
{
    kivranevents e;
    e.type = QStringLiteral("probe");
    e.text = text;
    e.picture = picture;
    return e;
}

bool textIs(const kivranevents &e, const char *text)
{
    return e.text == QLatin1String(text);
}

} // namespace

class TstPageNeedsRules : public QObject
{
    Q_OBJECT

private slots:
    void rulesStatedTwice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("way");
        QTest::newRow("passed over by the first rule") << "first" << "a.png" << int(PageNeeds::Way::PassesOver);
        QTest::newRow("passed over by the second rule") << "second" << "a.png" << int(PageNeeds::Way::PassesOver);
        QTest::newRow("shown by both") << "other" << "a.png" << int(PageNeeds::Way::Shows);
        QTest::newRow("shows nothing by the first") << "other" << "" << int(PageNeeds::Way::ShowsNothing);
        QTest::newRow("shows nothing by the second") << "unsaid" << "a.png" << int(PageNeeds::Way::ShowsNothing);
    }
    void rulesStatedTwice()
    {
        QFETCH(QString, text);
        QFETCH(QString, picture);
        QFETCH(int, way);
        const PageNeeds needs =
            PageNeeds()
                .passesOver([](const kivranevents &e) { return textIs(e, "first"); }, QStringLiteral("first rule"))
                .passesOver([](const kivranevents &e) { return textIs(e, "second"); }, QStringLiteral("second rule"))
                .showsNothingWithout(PageNeeds::Picture, Refusal::Failure::Blank, QStringLiteral("no picture"))
                .showsNothingWithout([](const kivranevents &e, const EventPlace &) { return !textIs(e, "unsaid"); },
                                     Refusal::Failure::Blank, QStringLiteral("said nothing"));
        QVERIFY(needs.fault().isEmpty());
        const PageNeeds::Verdict v = needs.judge(probe(text, picture), QStringLiteral("events[0]"));
        QVERIFY2(v.problem.isEmpty(), qPrintable(v.problem.reason));
        QCOMPARE(int(v.way), way);
        QCOMPARE(needs.passesOver(probe(text, picture)), way == int(PageNeeds::Way::PassesOver));
    }

    // Options that show nothing: a wrong one goes and the question is asked with the others; a
    // right one cannot go, and the learner cannot find it among those that show; where none shows,
    // the page shows no option at all, and the learner meets what the page says of that.
    void blankOptions_data()
    {
        QTest::addColumn<QString>("shown"); // per option, right first: 'p' a picture, '-' nothing
        QTest::addColumn<int>("role");      // PageNeeds::ItemRole
        QTest::addColumn<int>("failure");   // -1: none
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("kept");
        const int picked = int(PageNeeds::ItemRole::Option);
        const int said = int(PageNeeds::ItemRole::Said);
        QTest::newRow("a wrong one blank") << "pp-" << picked << -1 << "" << 2;
        QTest::newRow("the right one blank")
            << "-pp" << picked << int(Refusal::Failure::Stands) << "is the right option and shows nothing" << 0;
        QTest::newRow("none shows") << "---" << picked << int(Refusal::Failure::Blank)
                                    << "none of the 3 items at events\\[0\\]\\.items can be shown: no thing shows" << 0;
        // Named by its word, the right one may be heard: the page's own decision weighs it, and
        // nothing goes where it, or every one, shows nothing.
        QTest::newRow("a wrong one said blank") << "pp-" << said << -1 << "" << 2;
        QTest::newRow("the right one said blank") << "-pp" << said << -1 << "" << 3;
        QTest::newRow("none said shows") << "---" << said << -1 << "" << 3;
    }
    void blankOptions()
    {
        QFETCH(QString, shown);
        QFETCH(int, role);
        QFETCH(int, failure);
        QFETCH(QString, reason);
        QFETCH(int, kept);
        const PageNeeds needs = PageNeeds().items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole(role), 0,
                                                  Refusal::Failure::Blank, QStringLiteral("no thing shows"));
        kivranevents e = probe(QStringLiteral("Which one?"));
        for (int i = 0; i < shown.size(); ++i) {
            kivranDataListItem item;
            item.id = i + 1;
            item.isCorrect = i == 0;
            if (shown.at(i) == QLatin1Char('p'))
                item.picture = QStringLiteral("thing%1.png").arg(i);
            e.items << item;
        }
        const PageNeeds::Verdict v = needs.judge(e, QStringLiteral("events[0]"));
        if (failure < 0) {
            QVERIFY2(v.problem.isEmpty(), qPrintable(v.problem.reason));
            needs.dropBlankOptions(e, QStringLiteral("events[0]"));
            QCOMPARE(e.items.size(), kept);
            return;
        }
        QCOMPARE(int(v.problem.failure), failure);
        QVERIFY2(v.problem.reason.contains(QRegularExpression(reason)), qPrintable(v.problem.reason));
    }

    // Two ways of counting items, or two decisions, cannot both be the page's: every event is
    // refused with the fault, and the statement names it for the registration's test.
    void conflictingRulesRefuseEveryEvent_data()
    {
        QTest::addColumn<int>("statement");
        QTest::newRow("items stated twice") << 0;
        QTest::newRow("options of questions after items") << 1;
        QTest::newRow("two decisions") << 2;
    }
    void conflictingRulesRefuseEveryEvent()
    {
        QFETCH(int, statement);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("page needs stated wrongly"));
        PageNeeds needs;
        const auto decision = [](const kivranevents &, const EventPlace &) { return PageNeeds::Decision::shows(); };
        switch (statement) {
        case 0:
            needs
                .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
                       QStringLiteral("words"))
                .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Option, 2, Refusal::Failure::Stands,
                       QStringLiteral("pictures"));
            break;
        case 1:
            needs
                .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
                       QStringLiteral("words"))
                .optionsOfEachQuestion(PageNeeds::ItemShows::Text, 1, Refusal::Failure::Stands,
                                       QStringLiteral("options"));
            break;
        default:
            needs.decides(decision).decides(decision);
            break;
        }
        QVERIFY(!needs.fault().isEmpty());
        kivranevents full = probe(QStringLiteral("A sentence."), QStringLiteral("a.png"));
        kivranDataListItem item;
        item.text = QStringLiteral("a word");
        item.picture = QStringLiteral("word.png");
        full.items << item << item << item;
        const PageNeeds::Verdict v = needs.judge(full, QStringLiteral("events[0]"));
        QVERIFY(v.problem.reason.contains(QStringLiteral("states its needs wrongly")));
    }
};

QTEST_MAIN(TstPageNeedsRules)
#include "tst_pageneedsrules.moc"
