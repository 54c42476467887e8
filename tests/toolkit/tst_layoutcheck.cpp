// The layout check must name what a person would see cut, and nothing else.

#include "layoutcheck.h"

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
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
    void findsHiddenControls_data();
    void findsHiddenControls();
    void findsStretchedPictures_data();
    void findsStretchedPictures();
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

void TestLayoutCheck::findsHiddenControls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("named"); // the button at the content's foot

    // A scroll area filling the window is its frame: a page that needs it to scroll is cut.
    QTest::newRow("page taller than its window's frame") << "frame" << true;
    QTest::newRow("page that fits its window's frame") << "frameFits" << false;
    // A list scrolls to what lies below its view.
    QTest::newRow("list item below a list with a scroll bar") << "list" << false;
    QTest::newRow("list item below a list without a scroll bar") << "listNoBar" << true;
    QTest::newRow("list item cut across a list that scrolls only down") << "listWide" << true;
    // A page checked alone still lives in its window.
    QTest::newRow("page checked alone, reaching past its window") << "pageAlone" << true;
}

void TestLayoutCheck::findsHiddenControls()
{
    QFETCH(QString, kind);
    QFETCH(bool, named);

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(300, 200);
    QWidget *checked = &window;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    const int contentHeight = kind == QLatin1String("frameFits") ? 190 : 400;
    content->setMinimumSize(kind == QLatin1String("listWide") ? 400 : 100, contentHeight);
    auto *button = new QPushButton(QStringLiteral("OK"), content);
    button->setObjectName(QStringLiteral("foot"));
    button->setGeometry(10, contentHeight - 40, kind == QLatin1String("listWide") ? 380 : 80, 30);
    if (kind == QLatin1String("pageAlone")) {
        content->setParent(&window);
        content->setGeometry(0, 0, 300, contentHeight);
        checked = content;
    } else {
        auto *area = new QScrollArea(&window);
        area->setObjectName(QStringLiteral("area"));
        area->setWidgetResizable(true);
        area->setWidget(content);
        if (kind.startsWith(QLatin1String("frame")))
            area->setGeometry(window.rect());
        else
            area->setGeometry(20, 20, 200, 120);
        if (kind == QLatin1String("listNoBar"))
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (kind == QLatin1String("listWide"))
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    LayoutCheck::settle(&window);

    const QStringList found = LayoutCheck::problems(checked);
    if (!named) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    } else {
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QStringLiteral("#foot:")) && found.first().contains(QStringLiteral("hidden")),
                 qPrintable(found.first()));
    }
}

void TestLayoutCheck::findsStretchedPictures_data()
{
    QTest::addColumn<QString>("sheet");       // of the widget; %1 and %2 are two pictures
    QTest::addColumn<QString>("parentSheet"); // of its parent
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<QSize>("place");
    QTest::addColumn<QStringList>("faults"); // one fragment per line expected
    QTest::addColumn<bool>("lesson");        // a lesson picture, not one of the program's own

    const QString plain = QStringLiteral("border-image: url(%1);");
    const QSize none;
    QTest::newRow("drawn at twice the place") << plain << "" << QSize(64, 64) << none << QSize(32, 32) << QStringList() << false;
    QTest::newRow("drawn at the place's size") << plain << "" << QSize(204, 128) << none << QSize(102, 64) << QStringList() << false;
    QTest::newRow("wide pill in a small square") << plain << "" << QSize(280, 44) << none << QSize(16, 16)
                                                 << QStringList{"distorted", "less than half"} << false;
    QTest::newRow("square logo spread wide") << plain << "" << QSize(64, 64) << none << QSize(102, 64)
                                             << QStringList{"distorted"} << false;
    QTest::newRow("within a tenth of the shape") << plain << "" << QSize(100, 100) << none << QSize(108, 100)
                                                 << QStringList() << false;
    QTest::newRow("bands of one colour a row stretch freely") << plain << "" << QSize(-2, 40) << none
                                                              << QSize(160, 40) << QStringList() << false;
    QTest::newRow("small picture blown up") << plain << "" << QSize(16, 16) << none << QSize(64, 64)
                                            << QStringList{"more than twice"} << false;
    QTest::newRow("hover picture of another shape")
        << "QPushButton{border-image:url(%1);} QPushButton:hover{border-image:url(%2);}" << ""
        << QSize(40, 40) << QSize(80, 40) << QSize(40, 40) << QStringList{"distorted"} << false;
    QTest::newRow("rule of another widget") << "QWidget#other{border-image:url(%1);}" << "" << QSize(300, 20)
                                            << none << QSize(40, 40) << QStringList() << false;
    QTest::newRow("rule of its own name") << "QPushButton#pic\n{\n border-image: url(\"%1\");\n}" << ""
                                          << QSize(80, 20) << none << QSize(40, 40) << QStringList{"distorted"} << false;
    QTest::newRow("sub-control only") << "QScrollBar::handle{border-image:url(%1);}" << "" << QSize(300, 20)
                                      << none << QSize(40, 40) << QStringList() << false;
    QTest::newRow("declaration without selector on the parent reaches the child")
        << "" << plain << QSize(60, 60) << none << QSize(60, 30) << QStringList{"distorted"} << false;
    QTest::newRow("own rule wins over the parent's")
        << plain << "border-image: url(%2);" << QSize(80, 40) << QSize(200, 200) << QSize(40, 20) << QStringList() << false;
    QTest::newRow("nine pieces") << "border-image: url(%1) 8 8 8 8 stretch;" << "" << QSize(40, 40) << none
                                 << QSize(160, 40) << QStringList() << false;
    QTest::newRow("zero slices stretch the whole") << "border-image: url(%1) 0 0 0 0 stretch stretch;" << ""
                                                   << QSize(40, 40) << none << QSize(80, 40)
                                                   << QStringList{"distorted"} << false;
    QTest::newRow("picture that cannot be read") << "border-image: url(%1/missing.png);" << "" << none << none
                                                 << QSize(40, 40) << QStringList{"cannot be read"} << false;
    // Lesson pictures come at any resolution, but must have the shape of their place.
    QTest::newRow("lesson picture drawn 4:3 for an upright tile")
        << plain << "" << QSize(480, 360) << none << QSize(138, 173) << QStringList{"distorted"} << true;
    QTest::newRow("lesson picture far larger than its place") << plain << "" << QSize(1920, 1048) << none
                                                              << QSize(96, 52) << QStringList() << true;
}

void TestLayoutCheck::findsStretchedPictures()
{
    QFETCH(QString, sheet);
    QFETCH(QString, parentSheet);
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(QSize, place);
    QFETCH(QStringList, faults);
    QFETCH(bool, lesson);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!lesson)
        LayoutCheck::addOwnPictures(dir.path());
    auto picture = [&](const QString &name, const QSize &size) {
        if (size.isEmpty() && size.width() != -2)
            return dir.path();
        // A width of -2 asks for a picture of 40 x 40 whose rows are bands (one colour each).
        QImage image(size.width() == -2 ? QSize(40, 40) : size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        if (size.width() != -2) {
            // A mark in one corner, as real pictures have, so that no row is one colour.
            image.setPixel(0, 0, qRgb(255, 255, 255));
            image.setPixel(image.width() - 1, image.height() - 1, qRgb(255, 255, 255));
        } else {
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb(200, 230, 255));
        }
        const QString file = dir.filePath(name);
        image.save(file);
        return file;
    };
    const QString a = picture(QStringLiteral("a.png"), first);
    const QString b = picture(QStringLiteral("b.png"), second);
    auto fill = [&](QString text) {
        return text.replace(QLatin1String("%1"), a).replace(QLatin1String("%2"), b);
    };

    QWidget root;
    root.resize(400, 300);
    auto *parent = new QWidget(&root);
    parent->setObjectName(QStringLiteral("parent"));
    parent->setGeometry(0, 0, 100, 100);
    parent->setStyleSheet(fill(parentSheet));
    auto *widget = new QPushButton(parent);
    widget->setObjectName(QStringLiteral("pic"));
    widget->setGeometry(QRect(QPoint(0, 0), place));
    widget->setStyleSheet(fill(sheet));
    LayoutCheck::settle(&root);

    const QStringList found = LayoutCheck::pictureProblems(&root);
    QVERIFY2(found.size() == faults.size(), qPrintable(found.join('\n')));
    for (int i = 0; i < faults.size(); ++i)
        QVERIFY2(found.at(i).contains(faults.at(i)) && found.at(i).contains(QStringLiteral("#pic:")),
                 qPrintable(found.join('\n')));
}

QTEST_MAIN(TestLayoutCheck)
#include "tst_layoutcheck.moc"
