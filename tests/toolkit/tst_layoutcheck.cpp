// The layout check must name what a person would see cut, and nothing else.

#include "layoutcheck.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

class TestLayoutCheck : public QObject
{
    Q_OBJECT
private slots:
    void findsCutControls_data();
    void findsCutControls();
    void exemptWidgetIsSkipped();
};

namespace {
const QString kTwoLines = QStringLiteral("Where is the library? It is next to the playground.");
}

void TestLayoutCheck::findsCutControls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("culprit"); // empty: nothing may be reported

    QTest::newRow("child inside") << "inside" << "";
    QTest::newRow("child past the bottom") << "below" << "child";
    QTest::newRow("wrapped label too low") << "wrapShort" << "text";
    QTest::newRow("wrapped label with room") << "wrapRoom" << "";
    QTest::newRow("one-line label too narrow") << "narrow" << "text";
    QTest::newRow("button text cut") << "button" << "button";
    QTest::newRow("digit in a small square button") << "digit" << "";
    QTest::newRow("digit in a button lower than its ink") << "digitLow" << "button";
    QTest::newRow("scrolled content taller than its view") << "scroll" << "";
    QTest::newRow("hidden child outside") << "hidden" << "";
    QTest::newRow("child deleted later") << "replaced" << "";
}

void TestLayoutCheck::findsCutControls()
{
    QFETCH(QString, kind);
    QFETCH(QString, culprit);

    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    root.resize(300, 200);
    if (kind == QLatin1String("inside") || kind == QLatin1String("below")
        || kind == QLatin1String("hidden")) {
        auto *child = new QWidget(&root);
        child->setObjectName(QStringLiteral("child"));
        child->setGeometry(kind == QLatin1String("inside") ? QRect(10, 10, 100, 100)
                                                           : QRect(10, 150, 100, 100));
        if (kind == QLatin1String("hidden"))
            child->hide();
    } else if (kind.startsWith(QLatin1String("wrap"))) {
        auto *label = new QLabel(kTwoLines, &root);
        label->setObjectName(QStringLiteral("text"));
        label->setWordWrap(true);
        const int lineHeight = label->fontMetrics().height();
        label->setGeometry(0, 0, label->fontMetrics().horizontalAdvance(kTwoLines) * 2 / 3,
                           kind == QLatin1String("wrapShort") ? lineHeight : lineHeight * 3);
    } else if (kind == QLatin1String("narrow")) {
        auto *label = new QLabel(QStringLiteral("录音中..."), &root);
        label->setObjectName(QStringLiteral("text"));
        label->setGeometry(0, 0, label->sizeHint().width() / 2, label->sizeHint().height());
    } else if (kind == QLatin1String("button")) {
        auto *button = new QPushButton(QStringLiteral("Continue learning"), &root);
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(0, 0, 30, 40);
    } else if (kind.startsWith(QLatin1String("digit"))) {
        auto *button = new QPushButton(QStringLiteral("3"), &root);
        button->setObjectName(QStringLiteral("button"));
        QFont font = button->font();
        font.setPointSize(12);
        button->setFont(font);
        const QFontMetrics fm(font);
        // Lower than the font's line, as the numbered part buttons are; the figure still fits.
        const int side = fm.height() - 3;
        QVERIFY(fm.tightBoundingRect(QStringLiteral("3")).height() < side);
        button->setGeometry(0, 0, side, kind == QLatin1String("digit") ? side : side / 2);
    } else if (kind == QLatin1String("scroll")) {
        auto *area = new QScrollArea(&root);
        area->setGeometry(0, 0, 300, 200);
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("content"));
        content->setFixedSize(280, 900);
        area->setWidget(content);
    } else if (kind == QLatin1String("replaced")) {
        // A button let go of in the same turn still sits outside until it is deleted.
        auto *old = new QPushButton(QStringLiteral("Old"), &root);
        old->setGeometry(250, 150, 100, 100);
        old->deleteLater();
    }
    LayoutCheck::settle(&root);

    const QStringList found = LayoutCheck::problems(&root);
    if (culprit.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    } else {
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QLatin1Char('#') + culprit + QLatin1Char(':')),
                 qPrintable(found.first()));
    }
}

void TestLayoutCheck::exemptWidgetIsSkipped()
{
    QWidget root;
    root.resize(100, 100);
    auto *label = new QLabel(QStringLiteral("录音中..."), &root);
    label->setGeometry(0, 0, 5, 5);
    LayoutCheck::settle(&root);
    QCOMPARE(LayoutCheck::problems(&root).size(), 1);
    LayoutCheck::exempt(label, QStringLiteral("size prescribed"));
    QVERIFY(LayoutCheck::problems(&root).isEmpty());
}

QTEST_MAIN(TestLayoutCheck)
#include "tst_layoutcheck.moc"
