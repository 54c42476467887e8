// The resize case must name a page that looks otherwise after the window changed its size than
// when opened at that size, and nothing that only differs from one open to the next.

#include "basewidget.h"
#include "resizecase.h"
#include "toolkitinit.h"
#include "zamtomainwindow.h"

#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

using LayoutCheck::Place;
using LayoutCheck::Snapshot;

const QString kCard = QStringLiteral("Page#page > Card#card");

Place place(const QRect &geometry, int fontPx = 0, bool cut = false)
{
    Place p;
    p.geometry = geometry;
    p.fontPx = fontPx;
    p.cut = cut;
    return p;
}

// A page of the main window with a title sized from the window's scale, as the lesson cards are:
// when it is filled only, or again whenever it is resized.
class ScaledPage : public QWidget
{
public:
    explicit ScaledPage(bool followsResizes) : m_follows(followsResizes)
    {
        setObjectName(QStringLiteral("page"));
        m_title = new QLabel(QStringLiteral("Unit 3"), this);
        m_title->setObjectName(QStringLiteral("title"));
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_follows)
            fit();
    }

private:
    void fit()
    {
        m_title->setGeometry(10, 10, BaseWidget::getScaleValue(200), BaseWidget::getScaleValue(30));
        BaseWidget::setWidgetFont(m_title, 12);
    }

    QLabel *m_title = nullptr;
    bool m_follows = false;
};

} // namespace

Q_DECLARE_METATYPE(Snapshot)

class TestResizeCase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initToolkit(); }
    void differences_data();
    void differences();
    void pageThatKeepsItsSizes_data();
    void pageThatKeepsItsSizes();
    void rowRunAloneNamesTheRunOfItsPage();
};

void TestResizeCase::differences_data()
{
    QTest::addColumn<Snapshot>("fresh");
    QTest::addColumn<Snapshot>("resized");
    QTest::addColumn<QString>("named"); // the words the one line must hold; empty: no line

    const QString title = kCard + QStringLiteral(" > QLabel#title");
    QTest::newRow("the same") << Snapshot{{title, place(QRect(10, 10, 200, 30), 16)}}
                              << Snapshot{{title, place(QRect(10, 10, 200, 30), 16)}} << QString();
    QTest::newRow("an edge a pixel off") << Snapshot{{title, place(QRect(10, 10, 200, 30))}}
                                         << Snapshot{{title, place(QRect(10, 11, 201, 30))}} << QString();
    QTest::newRow("kept the old window's width")
        << Snapshot{{title, place(QRect(10, 10, 400, 60))}} << Snapshot{{title, place(QRect(10, 10, 200, 30))}}
        << QStringLiteral("#title: stands at (10,10 200x30)");
    QTest::newRow("kept the old window's font")
        << Snapshot{{title, place(QRect(10, 10, 200, 30), 24)}} << Snapshot{{title, place(QRect(10, 10, 200, 30), 16)}}
        << QStringLiteral("#title: its text is 16 px");
    QTest::newRow("cut short after the resize") << Snapshot{{title, place(QRect(10, 10, 200, 30), 16)}}
                                                << Snapshot{{title, place(QRect(10, 10, 200, 30), 16, true)}}
                                                << QStringLiteral("#title: its text is cut short");
    QTest::newRow("cut short at a fresh open as well")
        << Snapshot{{title, place(QRect(10, 10, 200, 30), 16, true)}}
        << Snapshot{{title, place(QRect(10, 10, 200, 30), 16, true)}} << QString();
    QTest::newRow("a veil that no longer shows") << Snapshot{{kCard + " > QWidget#veil", place(QRect(0, 0, 434, 251))}}
                                                 << Snapshot{} << QStringLiteral("#veil: a fresh open shows it");
    QTest::newRow("a mark that shows only after the resize")
        << Snapshot{} << Snapshot{{kCard + " > QLabel#mark", place(QRect(5, 5, 20, 20))}}
        << QStringLiteral("#mark: shows at (5,5 20x20)");
    // A page that shuffles its options: the same cards in the same places in another order.
    QTest::newRow("shuffled cards") << Snapshot{{"Page#page > Card#card[0]", place(QRect(0, 0, 100, 50))},
                                                {"Page#page > Card#card[1]", place(QRect(0, 60, 100, 50))},
                                                {"Page#page > Card#card[0] > QLabel#mark", place(QRect(40, 15, 20, 20))}}
                                    << Snapshot{{"Page#page > Card#card[0]", place(QRect(0, 60, 100, 50))},
                                                {"Page#page > Card#card[1]", place(QRect(0, 0, 100, 50))},
                                                {"Page#page > Card#card[1] > QLabel#mark", place(QRect(40, 15, 20, 20))}}
                                    << QString();
    QTest::newRow("one of two cards kept its size")
        << Snapshot{{"Page#page > Card#card[0]", place(QRect(0, 0, 100, 50))},
                    {"Page#page > Card#card[1]", place(QRect(0, 60, 100, 50))}}
        << Snapshot{{"Page#page > Card#card[0]", place(QRect(0, 0, 100, 50))},
                    {"Page#page > Card#card[1]", place(QRect(0, 60, 50, 25))}}
        << QStringLiteral("Card#card[1]: stands at (0,60 50x25), where a fresh open puts it at (0,60 100x50)");
}

void TestResizeCase::differences()
{
    QFETCH(Snapshot, fresh);
    QFETCH(Snapshot, resized);
    QFETCH(QString, named);
    const QStringList found = LayoutCheck::differences(fresh, resized);
    if (named.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        return;
    }
    QCOMPARE(found.size(), 1);
    QVERIFY2(found.first().startsWith(QStringLiteral("[resize] ")), qPrintable(found.first()));
    QVERIFY2(found.first().contains(named), qPrintable(found.first()));
}

// The rows run as a gallery's do, one per window size: each opens the page afresh, and the row of
// each size holds the pages resized to it against its own fresh open.
void TestResizeCase::pageThatKeepsItsSizes_data()
{
    QTest::addColumn<bool>("follows");
    QTest::addColumn<QSize>("size");
    for (const bool follows : {false, true})
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(follows ? "follows the window" : "sized once").arg(LayoutCheck::sizeTag(size))))
                << follows << size;
}

void TestResizeCase::pageThatKeepsItsSizes()
{
    QFETCH(bool, follows);
    QFETCH(QSize, size);
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    LayoutCheck::setMainWindowSize(size);
    QPointer<ScaledPage> page = new ScaledPage(follows);
    window->addWidget(PAGE_MAIN, page);
    window->showWidgetPage(PAGE_MAIN);
    LayoutCheck::settle(window);
    const QStringList found = LayoutCheck::resizeCase(page);
    window->removeWidget(page);
    delete page;
    QCOMPARE(window->size(), size);
    // The first size has no fresh open of another size to hold its resizes against yet.
    if (follows || size == LayoutCheck::standardSizes().first()) {
        YELT_VERIFY_RESIZE_FAULTS(found);
        return;
    }
    QVERIFY(!found.filter(QStringLiteral("[resize] QWidget#page > QLabel#title: stands at")).isEmpty());
    for (const QString &line : found)
        QVERIFY2(line.contains(QStringLiteral("QWidget#page > QLabel#title: ")), qPrintable(line));
}

// A person reruns the row that failed, alone, with Qt Test's row selector: at the last size its
// page was never opened at the others, which it says, with the command that runs the page's rows
// of every size together; that command, typed into a shell, runs them and they pass.
void TestResizeCase::rowRunAloneNamesTheRunOfItsPage()
{
    // The faults are what this case reads: a survey would only list them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("YELT_LAYOUT_SURVEY"));
    QProcess alone;
    alone.setProcessEnvironment(environment);
    alone.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("pageThatKeepsItsSizes:follows the window 1920x1200")});
    QVERIFY(alone.waitForFinished(120000));
    const QString said = QString::fromLocal8Bit(alone.readAllStandardError());
    QVERIFY2(alone.exitCode() != 0, qPrintable(said));
    static const QRegularExpression fault(
        QStringLiteral(
            "^resize fault in pageThatKeepsItsSizes\\(follows the window 1920x1200\\): \\[resize\\] .*: not opened at "
            "(960x600|1280x800) in this run, .*; run the page's rows at every size together: (.+)$"),
        QRegularExpression::MultilineOption);
    QStringList missing;
    QString command;
    for (auto it = fault.globalMatch(said); it.hasNext();) {
        const QRegularExpressionMatch line = it.next();
        missing << line.captured(1);
        command = line.captured(2);
    }
    QCOMPARE(missing, (QStringList{"960x600", "1280x800"}));

    QProcess together;
    together.setProcessEnvironment(environment);
    together.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    QVERIFY(together.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(together.readAllStandardOutput());
    QVERIFY2(together.exitCode() == 0, qPrintable(command + '\n' + output + together.readAllStandardError()));
    for (const char *size : {"960x600", "1280x800", "1920x1200"})
        QVERIFY2(output.contains(
                     QStringLiteral("PASS   : TestResizeCase::pageThatKeepsItsSizes(follows the window %1)").arg(size)),
                 qPrintable(output));
}

QTEST_MAIN(TestResizeCase)
#include "tst_resizecase.moc"
