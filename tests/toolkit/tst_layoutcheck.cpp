// The layout check must name what a person would see cut, and nothing else.

#include "layoutcheck.h"

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// Each private slot runs as one QtTest case, and each slot ending in _data supplies the rows for
// the slot of the same name without that suffix; the fixtures are built on widgets that are never
// shown, except where a row shows its window on purpose.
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
    void findsTextOverItsPicture_data();
    void findsTextOverItsPicture();
    void findsOverlaps_data();
    void findsOverlaps();
    void findsCoveredControls_data();
    void findsCoveredControls();
    void findsFontsThatDoNotGrow_data();
    void findsFontsThatDoNotGrow();
    void findsPagesNotOnScreen_data();
    void findsPagesNotOnScreen();
    void knownFaultsPass();
    void settleWaitsForDeferredRelayouts();
};

// A widget of ours that takes clicks without being a button.
class ClickArea : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    // ClickArea adds nothing to QLabel but this signal, yet findsCoveredControls expects a covered
    // ClickArea to be reported where a plain QLabel is not, so within the shown code this signal
    // is what sets the two apart.
    void signal_clicked();
};

namespace {
// The faults of one rule ("[overlap]"), so that a fixture that also shows another does not blur it.
QStringList ofRule(const QStringList &found, const QString &rule)
{
    // Keeps the order of the check's own lines, so a test that expects several faults of one rule
    // can still compare them in sequence.
    QStringList out;
    for (const QString &line : found) {
        // The rule is matched only as the bracketed prefix, so "overlap" matches a line opening
        // "[overlap]" but not one that merely mentions the word later on.
        if (line.startsWith(QLatin1Char('[') + rule + QLatin1Char(']')))
            out << line;
    }
    return out;
}

// Long enough that, at two thirds of its one-line width, a word-wrapped label needs exactly two
// lines for it.
const QString kTwoLines = QStringLiteral("Where is the library? It is next to the playground.");
}

void TestLayoutCheck::findsCutControls_data()
{
    QTest::addColumn<QString>("kind");
    // A non-empty culprit means exactly one fault is expected, and its line must carry
    // "#culprit:".
    QTest::addColumn<QString>("culprit"); // empty: nothing may be reported

    QTest::newRow("child inside") << "inside" << "";
    QTest::newRow("child past the bottom") << "below" << "child";
    QTest::newRow("wrapped label too low") << "wrapShort" << "text";
    QTest::newRow("wrapped label with room") << "wrapRoom" << "";
    QTest::newRow("one-line label too narrow") << "narrow" << "text";
    QTest::newRow("button text cut") << "button" << "button";
    // With the digit rows, the figure "3" fits the square button even though the button is lower
    // than the font's line height; a row fails only once the button is lower than the ink itself.
    QTest::newRow("digit in a small square button") << "digit" << "";
    QTest::newRow("digit in a button lower than its ink") << "digitLow" << "button";
    QTest::newRow("scrolled content taller than its view") << "scroll" << "";
    QTest::newRow("hidden child outside") << "hidden" << "";
    QTest::newRow("child deleted later") << "replaced" << "";
    QTest::newRow("button text beside an icon without room") << "iconButton" << "button";
    QTest::newRow("button text beside an icon with room") << "iconButtonRoom" << "";
    QTest::newRow("wrapped label breaking a word inside") << "longWord" << "text";
    QTest::newRow("wrapped Chinese title over two lines") << "chineseWrap" << "";
}

void TestLayoutCheck::findsCutControls()
{
    QFETCH(QString, kind);
    QFETCH(QString, culprit);

    // The root is a plain box of 300 x 200, so any child reaching past x 299 or y 199 lies outside
    // what it shows.
    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    root.resize(300, 200);
    if (kind == QLatin1String("inside") || kind == QLatin1String("below")
        || kind == QLatin1String("hidden")) {
        auto *child = new QWidget(&root);
        child->setObjectName(QStringLiteral("child"));
        // The rectangle at (10, 150) with height 100 ends at y 249, past the root's bottom at 199;
        // the rectangle at (10, 10) ends at 109, inside.
        child->setGeometry(kind == QLatin1String("inside") ? QRect(10, 10, 100, 100)
                                                           : QRect(10, 150, 100, 100));
        // The hidden row reuses the outside rectangle, so the row passes only if hidden children
        // are not measured.
        if (kind == QLatin1String("hidden"))
            child->hide();
    } else if (kind.startsWith(QLatin1String("wrap"))) {
        auto *label = new QLabel(kTwoLines, &root);
        label->setObjectName(QStringLiteral("text"));
        label->setWordWrap(true);
        // The label gets two thirds of the width its text needs on one line; wrapShort then allows
        // one line's height, so the second line is cut, while wrapRoom allows three lines, one
        // more than needed.
        const int lineHeight = label->fontMetrics().height();
        label->setGeometry(0, 0, label->fontMetrics().horizontalAdvance(kTwoLines) * 2 / 3,
                           kind == QLatin1String("wrapShort") ? lineHeight : lineHeight * 3);
    } else if (kind == QLatin1String("narrow")) {
        auto *label = new QLabel(QStringLiteral("录音中..."), &root);
        label->setObjectName(QStringLiteral("text"));
        // A one-line label without word wrap at half its hinted width cannot move text to a second
        // line, so its text is cut.
        label->setGeometry(0, 0, label->sizeHint().width() / 2, label->sizeHint().height());
    } else if (kind == QLatin1String("button")) {
        auto *button = new QPushButton(QStringLiteral("Continue learning"), &root);
        button->setObjectName(QStringLiteral("button"));
        // Thirty pixels wide cannot hold "Continue learning" in any ordinary font, so exactly this
        // button is reported.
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
        // This guards the fixture's own premise: if the ink of the figure did not fit within side,
        // a report on the square button would be the font's doing rather than a fault of the
        // check.
        QVERIFY(fm.tightBoundingRect(QStringLiteral("3")).height() < side);
        button->setGeometry(0, 0, side, kind == QLatin1String("digit") ? side : side / 2);
    } else if (kind == QLatin1String("scroll")) {
        auto *area = new QScrollArea(&root);
        area->setGeometry(0, 0, 300, 200);
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("content"));
        // The content is 900 tall inside a 200-tall view; because the scroll area can reach it,
        // the row expects no fault.
        content->setFixedSize(280, 900);
        area->setWidget(content);
    } else if (kind.startsWith(QLatin1String("iconButton"))) {
        auto *button = new QPushButton(QStringLiteral("Download"), &root);
        button->setObjectName(QStringLiteral("button"));
        QPixmap icon(24, 24);
        icon.fill(Qt::darkGreen);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(24, 24));
        // The text alone fits; with the icon beside it, only the wider button holds both.
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // The icon alone is 24 wide, so 16 pixels beyond the text cannot hold it and the text
        // beside it is cut; 60 leaves 36 pixels for the icon and its spacing.
        button->setGeometry(0, 0, text + (kind == QLatin1String("iconButton") ? 16 : 60), 40);
    } else if (kind == QLatin1String("longWord") || kind == QLatin1String("chineseWrap")) {
        const QString text = kind == QLatin1String("longWord") ? QStringLiteral("Extraordinarily")
                                                               : QStringLiteral("高中英语必修第一册");
        auto *label = new QLabel(text, &root);
        label->setObjectName(QStringLiteral("text"));
        label->setWordWrap(true);
        // Two thirds of the text's one-line width forces a wrap; a single English word can only
        // wrap by breaking inside the word, which is reported, while Chinese text may break
        // between any two characters, so the title row passes.
        const int width = label->fontMetrics().horizontalAdvance(text) * 2 / 3;
        // The height comes from heightForWidth plus 4, so the height is never what cuts the text;
        // only the break inside the word can count.
        label->setGeometry(0, 0, width, label->heightForWidth(width) + 4);
    } else if (kind == QLatin1String("replaced")) {
        // A button let go of in the same turn still sits outside until it is deleted.
        auto *old = new QPushButton(QStringLiteral("Old"), &root);
        // At (250, 150) with size 100, the button reaches to (349, 249), past both edges of the
        // 300 x 200 root; the row expects nothing reported, so a widget waiting for deferred
        // deletion must not be counted once settle has run.
        old->setGeometry(250, 150, 100, 100);
        old->deleteLater();
    }
    // Without this declaration the root would be reported as "[blank] one flat colour", as
    // findsPagesNotOnScreen shows for a page that draws nothing, which would break the
    // exactly-one-fault count below.
    LayoutCheck::blank(&root, QStringLiteral("bare boxes: what they draw is not what is checked here"));
    // Settling comes before the check so that deferred work, such as the deletion in the replaced
    // row, has been processed.
    LayoutCheck::settle(&root);

    const QStringList found = LayoutCheck::problems(&root);
    if (culprit.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    } else {
        // Exactly one fault: the culprit's, and no echo of it from its parent.
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QLatin1Char('#') + culprit + QLatin1Char(':')),
                 qPrintable(found.first()));
    }
}

// The same cut label is checked twice, before and after it is exempted, so that the exemption is
// the only thing that changes.
void TestLayoutCheck::exemptWidgetIsSkipped()
{
    QWidget root;
    root.resize(100, 100);
    auto *label = new QLabel(QStringLiteral("录音中..."), &root);
    // Five by five pixels cannot hold the text, so the first check must find exactly one fault.
    label->setGeometry(0, 0, 5, 5);
    LayoutCheck::settle(&root);
    QCOMPARE(LayoutCheck::problems(&root).size(), 1);
    // No settle follows, so exempt has to take effect at once for the second check to come back
    // empty.
    LayoutCheck::exempt(label, QStringLiteral("size prescribed"));
    QVERIFY(LayoutCheck::problems(&root).isEmpty());
}

void TestLayoutCheck::findsHiddenControls_data()
{
    QTest::addColumn<QString>("kind");
    // A true value means exactly one fault, which names "#foot:" and contains "hidden".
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
    // The foot button sits 40 pixels above the content's bottom: at a height of 400 it spans y 360
    // to 389, well below a 200-tall window, while at 190 it spans 150 to 179 and fits.
    const int contentHeight = kind == QLatin1String("frameFits") ? 190 : 400;
    // In listWide the content is 400 wide, with a 380-wide button, inside a 200-wide area whose
    // horizontal bar is switched off, so the button is cut across its width and cannot be scrolled
    // to.
    content->setMinimumSize(kind == QLatin1String("listWide") ? 400 : 100, contentHeight);
    auto *button = new QPushButton(QStringLiteral("OK"), content);
    button->setObjectName(QStringLiteral("foot"));
    button->setGeometry(10, contentHeight - 40, kind == QLatin1String("listWide") ? 380 : 80, 30);
    // The page is placed directly in the window at its full 400-pixel height and checked alone;
    // the window's 200-pixel height must still hide the foot button.
    if (kind == QLatin1String("pageAlone")) {
        content->setParent(&window);
        content->setGeometry(0, 0, 300, contentHeight);
        checked = content;
    } else {
        auto *area = new QScrollArea(&window);
        area->setObjectName(QStringLiteral("area"));
        area->setWidgetResizable(true);
        area->setWidget(content);
        // The frame rows fill the whole window with the scroll area; the data's comment holds that
        // such a page is cut if it needs to scroll, even though it can.
        if (kind.startsWith(QLatin1String("frame")))
            area->setGeometry(window.rect());
        else
            area->setGeometry(20, 20, 200, 120);
        if (kind == QLatin1String("listNoBar"))
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (kind == QLatin1String("listWide"))
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // This marks the checked box as drawing nothing on purpose, so only the foot button can be
    // reported.
    LayoutCheck::blank(checked, QStringLiteral("a bare box with a button at its foot"));
    // The whole window is settled even when only the page is checked, because the page's clipping
    // depends on the window around it.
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
    // The sheet columns hold %1 and %2 placeholders for the two pictures, which fill()
    // substitutes.
    QTest::addColumn<QString>("sheet");       // of the widget; %1 and %2 are two pictures
    QTest::addColumn<QString>("parentSheet"); // of its parent
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<QSize>("place");
    // The fragments must match the found lines in order, one fragment per line.
    QTest::addColumn<QStringList>("faults"); // one fragment per line expected
    QTest::addColumn<bool>("lesson");        // a lesson picture, not one of the program's own

    const QString plain = QStringLiteral("border-image: url(%1);");
    // An invalid size makes picture() return the directory itself rather than a file, so
    // %1/missing.png names a file that does not exist.
    const QSize none;
    // Here 64 x 64 is drawn into 32 x 32, exactly twice; the next row draws 204 x 128 into 102 x
    // 64, also exactly twice, and keeps the same shape.
    QTest::newRow("drawn at twice the place") << plain << "" << QSize(64, 64) << none << QSize(32, 32) << QStringList() << false;
    QTest::newRow("drawn at the place's size") << plain << "" << QSize(204, 128) << none << QSize(102, 64) << QStringList() << false;
    // A 280 x 44 picture has a ratio of about 6.4, while the 16 x 16 place has a ratio of 1, so it
    // is distorted; 16 is also less than half of 280, so a second fault follows in that order.
    QTest::newRow("wide pill in a small square") << plain << "" << QSize(280, 44) << none << QSize(16, 16)
                                                 << QStringList{"distorted", "less than half"} << false;
    QTest::newRow("square logo spread wide") << plain << "" << QSize(64, 64) << none << QSize(102, 64)
                                             << QStringList{"distorted"} << false;
    // 108 / 100 is 1.08, within a tenth of the picture's square shape, so it passes.
    QTest::newRow("within a tenth of the shape") << plain << "" << QSize(100, 100) << none << QSize(108, 100)
                                                 << QStringList() << false;
    // A width of -2 asks picture() for a 40 x 40 image whose every row is one colour; stretching
    // it sideways to 160 changes no row's look.
    QTest::newRow("bands of one colour a row stretch freely") << plain << "" << QSize(-2, 40) << none
                                                              << QSize(160, 40) << QStringList() << false;
    // A 16 x 16 picture drawn at 64 x 64 is four times its size.
    QTest::newRow("small picture blown up") << plain << "" << QSize(16, 16) << none << QSize(64, 64)
                                            << QStringList{"more than twice"} << false;
    // The hover picture, 80 x 40, is checked against the same 40 x 40 place as the normal one, so
    // a rule for a state counts as well.
    QTest::newRow("hover picture of another shape")
        << "QPushButton{border-image:url(%1);} QPushButton:hover{border-image:url(%2);}" << ""
        << QSize(40, 40) << QSize(80, 40) << QSize(40, 40) << QStringList{"distorted"} << false;
    QTest::newRow("rule of another widget") << "QWidget#other{border-image:url(%1);}" << "" << QSize(300, 20)
                                            << none << QSize(40, 40) << QStringList() << false;
    // A multi-line rule with a quoted url and the widget's own #pic selector must be read as well
    // as a bare declaration.
    QTest::newRow("rule of its own name") << "QPushButton#pic\n{\n border-image: url(\"%1\");\n}" << ""
                                          << QSize(80, 20) << none << QSize(40, 40) << QStringList{"distorted"} << false;
    QTest::newRow("sub-control only") << "QScrollBar::handle{border-image:url(%1);}" << "" << QSize(300, 20)
                                      << none << QSize(40, 40) << QStringList() << false;
    // A declaration without a selector on the parent reaches its child under Qt's style-sheet
    // cascade, so the 60 x 60 picture lands in a 60 x 30 button.
    QTest::newRow("declaration without selector on the parent reaches the child")
        << "" << plain << QSize(60, 60) << none << QSize(60, 30) << QStringList{"distorted"} << false;
    // The button's own picture, 80 x 40 into 40 x 20, is exactly half in both directions; the
    // parent's 200 x 200 picture would be distorted but is overridden.
    QTest::newRow("own rule wins over the parent's")
        << plain << "border-image: url(%2);" << QSize(80, 40) << QSize(200, 200) << QSize(40, 20) << QStringList() << false;
    // With 8-pixel slices, the corners keep their size and only the pieces between them stretch,
    // so a 40 x 40 picture may fill 160 x 40.
    QTest::newRow("nine pieces") << "border-image: url(%1) 8 8 8 8 stretch;" << "" << QSize(40, 40) << none
                                 << QSize(160, 40) << QStringList() << false;
    // Zero slices leave a single middle piece, so the whole picture is stretched from 40 x 40 to
    // 80 x 40, changing its shape.
    QTest::newRow("zero slices stretch the whole") << "border-image: url(%1) 0 0 0 0 stretch stretch;" << ""
                                                   << QSize(40, 40) << none << QSize(80, 40)
                                                   << QStringList{"distorted"} << false;
    QTest::newRow("picture that cannot be read") << "border-image: url(%1/missing.png);" << "" << none << none
                                                 << QSize(40, 40) << QStringList{"cannot be read"} << false;
    // Lesson pictures come at any resolution, but must have the shape of their place.
    QTest::newRow("lesson picture drawn 4:3 for an upright tile")
        << plain << "" << QSize(480, 360) << none << QSize(138, 173) << QStringList{"distorted"} << true;
    // A 1920 x 1048 picture (ratio about 1.83) in a 96 x 52 place (ratio about 1.85) has the
    // place's shape; at twenty times the size it would fail as one of the program's own pictures,
    // but as a lesson picture it passes.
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
    // Only the program's own pictures are registered, which in these rows is what makes the size
    // limits apply; lesson pictures are held to their shape alone.
    if (!lesson)
        LayoutCheck::addOwnPictures(dir.path());
    auto picture = [&](const QString &name, const QSize &size) {
        // QSize(-2, 40) is itself empty, because its width is not positive, so the -2 case has to
        // be exempted before falling back to the directory path.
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
            // Even rows are light and odd rows keep the cyan fill, so every row is one colour on
            // its own.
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
    // The text is taken by value, so replace changes only the copy, and the fixture strings stay
    // untouched for other uses.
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
    // The button's size is the place column, so each row's ratio compares the picture against
    // exactly this rectangle.
    widget->setGeometry(QRect(QPoint(0, 0), place));
    widget->setStyleSheet(fill(sheet));
    LayoutCheck::settle(&root);

    // Only the picture rules are run here, so no cut-text or overlap fault of the bare button can
    // add lines.
    const QStringList found = LayoutCheck::pictureProblems(&root);
    QVERIFY2(found.size() == faults.size(), qPrintable(found.join('\n')));
    for (int i = 0; i < faults.size(); ++i)
        QVERIFY2(found.at(i).contains(faults.at(i)) && found.at(i).contains(QStringLiteral("#pic:")),
                 qPrintable(found.join('\n')));
}

// A button's text drawn over its own picture: where the picture has a drawing under the text (an
// arrow, the picture's edge), a person reads neither; a plain field or a soft gradient is what a
// text is meant to stand on.
void TestLayoutCheck::findsTextOverItsPicture_data()
{
    QTest::addColumn<QString>("arrow"); // where the picture's arrow is: "middle", "left" or "none"
    QTest::addColumn<QString>("sheet"); // more of the button's style sheet
    // The pill is drawn at twice this width, centred on the 280-pixel image; 140 fills the image
    // from end to end.
    QTest::addColumn<int>("bodyWidth"); // of the pill the picture draws, of the button's 140
    QTest::addColumn<bool>("named");

    QTest::newRow("text over the arrow in the middle") << "middle" << "" << 140 << true;
    // The arrow spans image x 130 to 150, which is 65 to 75 in the button's own pixels; a left
    // padding of 84 starts the text beyond it.
    QTest::newRow("text moved beside the arrow") << "middle" << "padding-left: 84px;" << 140 << false;
    // The left arrow spans image x 24 to 44, which is 12 to 22 on the button, so a padding of 36
    // keeps the text clear of it.
    QTest::newRow("text beside the arrow at the left end") << "left" << "padding-left: 36px;" << 140 << false;
    QTest::newRow("text on a pill of one gradient") << "none" << "" << 140 << false;
    // A 30-wide pill covers only button x 55 to 85, so "Back" runs onto the transparent image
    // beyond the pill's ends.
    QTest::newRow("text running past the pill's ends") << "none" << "" << 30 << true;
}

void TestLayoutCheck::findsTextOverItsPicture()
{
    QFETCH(QString, arrow);
    QFETCH(QString, sheet);
    QFETCH(int, bodyWidth);
    QFETCH(bool, named);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LayoutCheck::addOwnPictures(dir.path());
    // Drawn at twice the button's 140 x 40: a pill darkening downwards, a white arrow on it.
    QImage image(280, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 0, 80);
        shade.setColorAt(0, QColor(0x4f, 0xb8, 0xf0));
        shade.setColorAt(1, QColor(0x3a, 0x9c, 0xd8));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        const int body = 2 * bodyWidth;
        // For example, with bodyWidth 30 the body is 60, and the pill starts at (280 - 60) / 2 =
        // 110.
        p.drawRoundedRect(QRectF((280 - body) / 2.0, 0, body, 80), 40, 40);
        if (arrow != QLatin1String("none")) {
            const qreal x = arrow == QLatin1String("middle") ? 130 : 24;
            p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // A chevron 20 pixels wide, drawn with an 8-pixel pen, from y 18 to 62 around the
            // pill's middle height of 40.
            p.drawPolyline(QPolygonF({QPointF(x + 20, 18), QPointF(x, 40), QPointF(x + 20, 62)}));
        }
    }
    const QString file = dir.filePath(QStringLiteral("back.png"));
    QVERIFY(image.save(file));

    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    root.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("Back"), &root);
    button->setObjectName(QStringLiteral("button"));
    QFont font = button->font();
    // A fixed 18-pixel font keeps the text's width, and so the padding arithmetic, independent of
    // the system's font.
    font.setPixelSize(18);
    button->setFont(font);
    button->setGeometry(10, 10, 140, 40);
    // %1 is the picture file and %2 the row's extra declarations, both inside the rule for the
    // button's own name.
    button->setStyleSheet(QStringLiteral("QPushButton#button{border-image:url(%1);color:#333333;%2}").arg(file, sheet));
    LayoutCheck::settle(&root);

    const QStringList found = ofRule(LayoutCheck::problems(&root), QStringLiteral("text"));
    if (!named) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    } else {
        QVERIFY2(found.size() == 1, qPrintable(found.join('\n')));
        QVERIFY2(found.first().contains(QStringLiteral("#button:"))
                     && found.first().contains(QStringLiteral("own picture")),
                 qPrintable(found.first()));
    }
}

void TestLayoutCheck::findsOverlaps_data()
{
    QTest::addColumn<QString>("kind");
    // A true value means one overlap fault, which names "#upper:".
    QTest::addColumn<bool>("named"); // the upper item

    QTest::newRow("cards piled on each other") << "pile" << true;
    QTest::newRow("cards side by side") << "sideBySide" << false;
    QTest::newRow("cards sharing a border") << "touching" << false;
    QTest::newRow("badge over a title") << "badge" << true;
    QTest::newRow("badge declared an overlay") << "badgeOverlay" << false;
    QTest::newRow("badge the page marks as an overlay") << "badgeProperty" << false;
    QTest::newRow("empty boxes overlapping, their contents apart") << "emptyBoxes" << false;
    QTest::newRow("title on a panel behind it") << "panel" << false;
}

void TestLayoutCheck::findsOverlaps()
{
    QFETCH(QString, kind);
    QFETCH(bool, named);

    QWidget root;
    root.resize(400, 300);
    // Each card is a white, round-cornered frame with a title label inside, so overlapping cards
    // overlap visible content.
    auto card = [&](const QString &name, const QRect &geometry) {
        auto *frame = new QFrame(&root);
        frame->setObjectName(name);
        frame->setStyleSheet(QStringLiteral("QFrame#%1{background:#ffffff;border-radius:8px;}").arg(name));
        frame->setGeometry(geometry);
        auto *title = new QLabel(QStringLiteral("Unit 1"), frame);
        title->setGeometry(10, 10, 100, 30);
        return frame;
    };
    if (kind == QLatin1String("pile")) {
        card(QStringLiteral("first"), QRect(10, 10, 150, 100));
        // The second card, created later, lies above the first across a 130 x 90 area, so it is
        // the one named.
        card(QStringLiteral("upper"), QRect(30, 20, 150, 100));
    } else if (kind == QLatin1String("sideBySide") || kind == QLatin1String("touching")) {
        card(QStringLiteral("first"), QRect(10, 10, 150, 100));
        // At 158 the second card starts inside the first card's last two columns, 158 and 159,
        // since the first ends at 10 + 150 - 1; the row expects that much to pass as a shared
        // border.
        card(QStringLiteral("upper"), QRect(kind == QLatin1String("touching") ? 158 : 170, 10, 150, 100));
    } else if (kind.startsWith(QLatin1String("badge"))) {
        auto *title = new QLabel(QStringLiteral("My Family and Friends"), &root);
        // The title is 4 pixels wider than its text, and the badge at x 30 lies over the text
        // itself, not just over the label's spare edge.
        title->setGeometry(10, 10, title->sizeHint().width() + 4, 30);
        auto *badge = new QLabel(&root);
        badge->setObjectName(QStringLiteral("upper"));
        QPixmap lock(24, 24);
        lock.fill(Qt::darkGray);
        badge->setPixmap(lock);
        badge->setGeometry(30, 12, 24, 24);
        // Both ways of declaring an overlay are checked, the call and the dynamic property set by
        // the page; either one must silence the fault.
        if (kind == QLatin1String("badgeOverlay"))
            LayoutCheck::overlay(badge, QStringLiteral("the lock is laid over the card's corner"));
        if (kind == QLatin1String("badgeProperty"))
            badge->setProperty("layoutCheckOverlay", QStringLiteral("the page lays it over"));
    } else if (kind == QLatin1String("emptyBoxes")) {
        auto *left = new QWidget(&root);
        left->setGeometry(0, 0, 250, 100);
        auto *leftText = new QLabel(QStringLiteral("Left"), left);
        leftText->setGeometry(0, 0, 60, 30);
        auto *right = new QWidget(&root);
        right->setObjectName(QStringLiteral("upper"));
        // The boxes share x 100 to 249, but the left text ends at x 59 and the right text starts
        // at 100 + 180 = 280, so no content overlaps.
        right->setGeometry(100, 0, 250, 100);
        auto *rightText = new QLabel(QStringLiteral("Right"), right);
        rightText->setGeometry(180, 60, 60, 30);
    } else if (kind == QLatin1String("panel")) {
        // The panel is created first, so it lies behind the title; a text standing on its
        // background is not an overlap.
        auto *panel = new QFrame(&root);
        panel->setStyleSheet(QStringLiteral("background:#eef;"));
        panel->setGeometry(0, 0, 300, 200);
        auto *title = new QLabel(QStringLiteral("Lesson 1"), &root);
        title->setObjectName(QStringLiteral("upper"));
        title->setGeometry(20, 20, 120, 30);
    }
    LayoutCheck::settle(&root);

    const QStringList found = ofRule(LayoutCheck::problems(&root), QStringLiteral("overlap"));
    if (!named) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    } else {
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QStringLiteral("#upper:")), qPrintable(found.first()));
    }
}

void TestLayoutCheck::findsCoveredControls_data()
{
    QTest::addColumn<QString>("kind");
    // A true value means one covered fault, which names both "#control:" and "#panel".
    QTest::addColumn<bool>("named"); // the control "control"

    QTest::newRow("button under a later panel") << "underPanel" << true;
    QTest::newRow("button beside the panel") << "besidePanel" << false;
    QTest::newRow("button under a panel that lets clicks through") << "transparentPanel" << false;
    QTest::newRow("button under a declared overlay") << "overlayPanel" << false;
    QTest::newRow("button with a picture of its own inside") << "ownChild" << false;
    QTest::newRow("clickable widget of ours under a panel") << "clickArea" << true;
    QTest::newRow("plain label under a panel") << "plainLabel" << false;
}

void TestLayoutCheck::findsCoveredControls()
{
    QFETCH(QString, kind);
    QFETCH(bool, named);

    QWidget root;
    root.resize(400, 300);
    // Only the control's class changes between the clickArea, plainLabel and button rows, with the
    // same name and place for each.
    QWidget *control = nullptr;
    if (kind == QLatin1String("clickArea"))
        control = new ClickArea(QStringLiteral("Part 1"), &root);
    else if (kind == QLatin1String("plainLabel"))
        control = new QLabel(QStringLiteral("Part 1"), &root);
    else
        control = new QPushButton(QStringLiteral("Start"), &root);
    control->setObjectName(QStringLiteral("control"));
    control->setGeometry(20, 20, 100, 40);
    if (kind == QLatin1String("ownChild")) {
        // The child label covers the whole button, but it belongs to the button and lies inside
        // it, so the row expects no fault.
        auto *picture = new QLabel(control);
        picture->setGeometry(0, 0, 100, 40);
    } else {
        // The panel is a later sibling, so it is stacked above the control; at the origin its 200
        // x 200 covers the control's 20 to 119, while at x 130 it starts beyond the control's
        // right edge at 119.
        auto *panel = new QWidget(&root);
        panel->setObjectName(QStringLiteral("panel"));
        panel->setGeometry(kind == QLatin1String("besidePanel") ? QRect(130, 0, 200, 200) : QRect(0, 0, 200, 200));
        // A panel that lets clicks through does not block the button, so the row expects no fault.
        if (kind == QLatin1String("transparentPanel"))
            panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (kind == QLatin1String("overlayPanel"))
            LayoutCheck::overlay(panel, QStringLiteral("a box over the page"));
    }
    LayoutCheck::settle(&root);

    const QStringList found = ofRule(LayoutCheck::problems(&root), QStringLiteral("covered"));
    if (!named) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    } else {
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QStringLiteral("#control:")) && found.first().contains(QStringLiteral("#panel")),
                 qPrintable(found.first()));
    }
}

void TestLayoutCheck::findsFontsThatDoNotGrow_data()
{
    // At scale 1 every title is 14 pixels; this column is its size in the doubled window.
    QTest::addColumn<int>("largeFontPx");  // at 1920x1200; 14 at 960x600
    QTest::addColumn<bool>("cardGrows");   // the card holding the text doubles with the window
    QTest::addColumn<bool>("declaredFixed"); // the text says its font is fixed by design
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("cards"); // cards of one class and name side by side, as in a grid

    QTest::newRow("text that keeps its size in a doubled card") << 14 << true << false << true << 1;
    // 16 / 14 is only about 1.14 while the card doubles, so even this text counts as not growing.
    QTest::newRow("text that grows a little in a doubled card") << 16 << true << false << true << 1;
    QTest::newRow("text that doubles with its card") << 28 << true << false << false << 1;
    QTest::newRow("text in a card of fixed size") << 14 << false << false << false << 1;
    QTest::newRow("text fixed by design in a doubled card") << 14 << true << true << false << 1;
    QTest::newRow("texts that keep their size in a grid of doubled cards") << 14 << true << false << true << 3;
    QTest::newRow("texts that double with a grid of cards") << 28 << true << false << false << 3;
    QTest::newRow("texts fixed by design in a grid of doubled cards") << 14 << true << true << false << 3;
}

void TestLayoutCheck::findsFontsThatDoNotGrow()
{
    QFETCH(int, largeFontPx);
    QFETCH(bool, cardGrows);
    QFETCH(bool, declaredFixed);
    QFETCH(bool, named);
    QFETCH(int, cards);

    // The galleries check one page at each size in turn; the check keeps the first for the second.
    QStringList found;
    for (const int scale : {1, 2}) {
        // Each window is destroyed at the end of its pass, so the two sizes never exist at once;
        // what links them lies in the check and not in these widgets.
        QWidget window;
        window.resize(960 * scale, 600 * scale);
        // With a card that does not grow, the card keeps its size while the window doubles, so a
        // text that keeps its size there is not a fault.
        const int cardScale = cardGrows ? scale : 1;
        for (int i = 0; i < cards; ++i) {
            auto *card = new QFrame(&window);
            card->setObjectName(QStringLiteral("card"));
            // Cards stand 310 pixels apart, times their scale, so in the grid rows each card stays
            // clear of the others at both sizes.
            card->setGeometry(10 + i * 310 * cardScale, 10, 300 * cardScale, 160 * cardScale);
            auto *title = new QLabel(QStringLiteral("Unit %1").arg(i + 1), card);
            title->setObjectName(QStringLiteral("title"));
            QFont font = title->font();
            font.setPixelSize(scale == 1 ? 14 : largeFontPx);
            title->setFont(font);
            title->setGeometry(10, 10, 200, 40);
            if (declaredFixed)
                LayoutCheck::fixedSize(title, QStringLiteral("a text the lessons fix in points"));
        }
        LayoutCheck::settle(&window);
        found = ofRule(LayoutCheck::problems(&window), QStringLiteral("font"));
        // The first size has nothing to be compared with yet, so it must report nothing.
        if (scale == 1)
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
    if (!named) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    } else {
        // Every card's title, not only a lone one's.
        QCOMPARE(found.size(), cards);
        for (const QString &line : found)
            QVERIFY2(line.contains(QStringLiteral("#title:")), qPrintable(line));
    }
}

void TestLayoutCheck::findsPagesNotOnScreen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault"); // "[rule] ... fragment"; empty: nothing may be reported

    QTest::newRow("page the window shows") << "shown" << "";
    // Each fault string is the rule in brackets followed by one fragment of the expected line.
    QTest::newRow("page the stack does not show") << "otherPage" << "[unseen] it is hidden";
    QTest::newRow("page that left") << "hidden" << "[unseen] it is hidden";
    QTest::newRow("page in a hidden frame") << "hiddenFrame" << "[unseen] QWidget#frame holding it is hidden";
    QTest::newRow("page behind a page laid over it") << "behind" << "[unseen] it lies behind QWidget#window > QLabel#cover";
    QTest::newRow("page partly under a panel") << "partlyBehind" << "";
    QTest::newRow("page outside its window") << "outside" << "[unseen] it lies outside its window's visible area";
    QTest::newRow("window closed") << "windowClosed" << "[unseen] its window QWidget#window is not shown";
    QTest::newRow("window shown, not yet exposed") << "notExposed" << "[unseen] is shown but not exposed";
    QTest::newRow("page that draws nothing") << "empty" << "[blank] one flat colour";
    QTest::newRow("page that fills itself with one colour") << "filled" << "[blank] one flat colour, #336699";
    QTest::newRow("page that draws nothing on purpose") << "emptyDeclared" << "";
}

void TestLayoutCheck::findsPagesNotOnScreen()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(400, 300);
    auto *frame = new QWidget(&window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(window.rect());
    auto *stack = new QStackedWidget(frame);
    stack->setGeometry(frame->rect());
    // A page with content, and the stack's other page.
    auto makePage = [&](const QString &name) {
        auto *page = new QWidget;
        page->setObjectName(name);
        auto *column = new QVBoxLayout(page);
        column->addWidget(new QLabel(QStringLiteral("Unit 1"), page));
        column->addWidget(new QPushButton(QStringLiteral("Start"), page));
        stack->addWidget(page);
        return page;
    };
    QWidget *page = makePage(QStringLiteral("page"));
    QWidget *other = makePage(QStringLiteral("other"));
    if (kind == QLatin1String("empty") || kind == QLatin1String("filled") || kind == QLatin1String("emptyDeclared"))
        qDeleteAll(page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    if (kind == QLatin1String("filled")) {
        // A plain QWidget paints its style-sheet background only with this attribute, so without
        // it the filled row would look the same as the empty one.
        page->setAttribute(Qt::WA_StyledBackground);
        page->setStyleSheet(QStringLiteral("QWidget#page{background: #336699;}"));
    }
    if (kind == QLatin1String("emptyDeclared"))
        LayoutCheck::blank(page, QStringLiteral("a pause between two pages"));
    if (kind == QLatin1String("behind") || kind == QLatin1String("partlyBehind")) {
        // The cover is added to the window after the frame, so it lies above the whole stack, or
        // only over its corner in the partlyBehind row.
        auto *cover = new QLabel(QStringLiteral("Loading"), &window);
        cover->setObjectName(QStringLiteral("cover"));
        cover->setGeometry(kind == QLatin1String("behind") ? window.rect() : QRect(0, 0, 100, 100));
    }
    // The stack moves to x 500, past the window's 400-pixel width.
    if (kind == QLatin1String("outside"))
        stack->move(500, 0);
    // The notExposed row skips settling, so its window is shown below and checked straight away.
    if (kind != QLatin1String("notExposed"))
        LayoutCheck::settle(&window);
    // These changes follow the settle, so the check has to read the widgets' state as it stands
    // now rather than as it was when they were settled.
    if (kind == QLatin1String("otherPage"))
        stack->setCurrentWidget(other);
    if (kind == QLatin1String("hidden"))
        page->hide();
    if (kind == QLatin1String("hiddenFrame"))
        frame->hide();
    if (kind == QLatin1String("windowClosed"))
        window.close();
    if (kind == QLatin1String("notExposed"))
        window.show();

    const QStringList found = LayoutCheck::problems(page);
    if (fault.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        return;
    }
    // A page behind another or past the window's edge also has its controls named by their own rules.
    const QString rule = fault.section(QLatin1Char(' '), 0, 0);
    // Removing the brackets gives the bare name that ofRule wraps in brackets again.
    const QStringList ofIt = ofRule(found, rule.mid(1, rule.size() - 2));
    QVERIFY2(ofIt.size() == 1, qPrintable(found.join('\n')));
    // The line must name the checked page itself, in the class#name form that follows the rule.
    QVERIFY2(ofIt.first().startsWith(rule + QStringLiteral(" QWidget#page: ")), qPrintable(ofIt.first()));
    QVERIFY2(ofIt.first().contains(fault.section(QLatin1Char(' '), 1)), qPrintable(ofIt.first()));
}

void TestLayoutCheck::knownFaultsPass()
{
    // knownfaults.h lists this fixture's fault, so that the allow-list itself is tested: the known
    // fault passes, the same fault of another widget does not.
    QWidget root;
    root.resize(200, 100);
    auto *known = new QLabel(QStringLiteral("录音中..."), &root);
    known->setObjectName(QStringLiteral("knownFaultFixture"));
    known->setGeometry(0, 0, 5, 5);
    auto *fresh = new QLabel(QStringLiteral("录音中..."), &root);
    fresh->setObjectName(QStringLiteral("newFault"));
    fresh->setGeometry(0, 50, 5, 5);
    LayoutCheck::settle(&root);
    const QStringList found = LayoutCheck::problems(&root);
    // Both labels are cut the same way, 5 x 5 for the same text; only the one not on the list of
    // known faults may be reported.
    QCOMPARE(found.size(), 1);
    QVERIFY2(found.first().contains(QStringLiteral("#newFault:")), qPrintable(found.first()));
}

// A page that goes on changing for a few turns of the event loop (a deferred step that adds a row,
// which defers the next): settled, it shows every row laid out, not the rows of the first turns
// with the newest one still at its place of birth.
void TestLayoutCheck::settleWaitsForDeferredRelayouts()
{
    QWidget root;
    root.resize(300, 400);
    auto *column = new QVBoxLayout(&root);
    const int kRows = 8;
    // A std::function lets the lambda refer to itself by reference, so each row can hand the same
    // step on to the next timer.
    std::function<void()> addRow = [&] {
        // The count is read before the row is added, so the rows are numbered from 1 to kRows.
        auto *row = new QLabel(QStringLiteral("Row %1").arg(column->count() + 1), &root);
        row->setObjectName(QStringLiteral("row%1").arg(column->count() + 1));
        // This rectangle ends at y 419, past the 400-pixel root, so a row that was never laid out
        // would be reported as cut.
        row->setGeometry(250, 390, 40, 30); // where a widget stands before its layout places it
        row->show();
        column->addWidget(row);
        // Each row defers the next one until eight exist, so the work spreads over eight turns of
        // the event loop.
        if (column->count() < kRows)
            QTimer::singleShot(0, &root, addRow);
    };
    // The first row is also deferred, so no row exists yet when settle begins.
    QTimer::singleShot(0, &root, addRow);
    LayoutCheck::settle(&root);
    QCOMPARE(column->count(), kRows);
    const QStringList found = LayoutCheck::problems(&root);
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    // Only a layout can move the last row above y 390, so this shows it was laid out, not left
    // where it was born.
    QVERIFY(root.findChild<QLabel *>(QStringLiteral("row%1").arg(kRows))->geometry().bottom() < 390);
}

// The moc output is included because both Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestLayoutCheck)
#include "tst_layoutcheck.moc"
