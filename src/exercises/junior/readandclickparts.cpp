/*
 * Gives read-and-click pages shared building blocks: a sentence form with a wrapping label, grids
 * and columns of MReadAndClickItemWidget tiles rebuilt from an event's items, helpers that compose
 * sentence text, a result card that veils a handed-in page, and a submit bar. Each build function
 * creates widgets and returns them in a plain struct. The matching fit function resizes those same
 * widgets with BaseWidget scale values, so a page pairs buildResultCard with fitResultCard and
 * buildSubmitBar with fitSubmitBar. Each fill empties its layout before adding tiles, so the list
 * it returns holds exactly the tiles it just added.
 */
#include "readandclickparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QVBoxLayout>

#include "basewidget.h"
#include "mreadandclickitemwidget.h"

namespace ReadAndClickParts {

namespace {
// The tile is parented to the page, so Qt deletes it with the page. It receives its index and the
// items already used along with its own item.
MReadAndClickItemWidget *makeTile(BaseWidget *page, int i, const kivranDataListItem &item,
                                  const QList<kivranDataListItem> &used)
{
    auto *tile = new MReadAndClickItemWidget(page);
    tile->setItemInfoWithUsedList(i, item, used);
    return tile;
}
} // namespace

// Names the page and sizes it to its design size. Then it nests a vertical column inside a
// horizontal page layout and puts the sentence label at the top of the column. The label's height
// is capped at 120.
SentenceForm buildSentenceForm(QWidget *page, const QString &name, const QSize &designSize)
{
    SentenceForm form;
    page->setObjectName(name);
    page->resize(designSize);
    page->setWindowTitle(QStringLiteral("Form"));
    form.horizontalLayout = new QHBoxLayout(page);
    form.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    form.verticalLayout = new QVBoxLayout();
    form.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    form.label = new QLabel(page);
    form.label->setObjectName(QStringLiteral("label"));
    form.label->setMaximumHeight(120);
    // A long sentence or row of blanks wraps instead of running off the page.
    form.label->setWordWrap(true);
    form.verticalLayout->addWidget(form.label);
    form.horizontalLayout->addLayout(form.verticalLayout);
    return form;
}

// Hides every widget before clearLayout, so a tile taken out of the layout is no longer painted
// where it last stood. Layout items without a widget, such as spacers, are skipped by the loop.
void emptyLayout(BaseWidget *page, QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *w = layout->itemAt(i)->widget())
            w->hide();
    }
    page->clearLayout(layout);
}

// Lays tiles out two per row: index i goes to row i / 2, column i % 2. Five items therefore fill
// rows 0 and 1 and put the fifth tile at row 2, column 0.
QList<MReadAndClickItemWidget *> fillGrid(BaseWidget *page, QGridLayout *grid, const kivranDataListItem_t &items,
                                          const QList<kivranDataListItem> &used)
{
    emptyLayout(page, grid);
    QList<MReadAndClickItemWidget *> tiles;
    for (int i = 0; i < items.size(); ++i) {
        tiles << makeTile(page, i, items.at(i), used);
        grid->addWidget(tiles.last(), i / 2, i % 2);
    }
    return tiles;
}

// Same as fillGrid, but the tiles stand one under another in the order of the items.
QList<MReadAndClickItemWidget *> fillColumn(BaseWidget *page, QBoxLayout *column, const kivranDataListItem_t &items,
                                            const QList<kivranDataListItem> &used)
{
    emptyLayout(page, column);
    QList<MReadAndClickItemWidget *> tiles;
    for (int i = 0; i < items.size(); ++i) {
        tiles << makeTile(page, i, items.at(i), used);
        column->addWidget(tiles.last());
    }
    return tiles;
}

// Finds the option whose text equals the event's answer once both are simplified, so "red  car"
// matches " red car". Among duplicates the first match wins. With no match, the event's content_id
// is returned instead.
int answerItemId(const kivranevents &event)
{
    const QString answer = event.answer.simplified();
    for (const kivranDataListItem &item : event.items) {
        if (item.text.simplified() == answer)
            return item.id;
    }
    return event.content_id;
}

// Empty text gives an empty string; otherwise the result is the last UTF-16 code unit.
QString lastCharacter(const QString &text)
{
    return text.isEmpty() ? QString() : text.right(1);
}

// Builds a row of count slots. The first placed.size() slots show the placed items' text followed
// by a space; the rest show a twelve-underscore line, with end after the last slot. For count 3,
// one placed "cat" and end ".", the row is "cat " + " ____________ " + " ____________.". When the
// last slot is filled, end is not added, and placed items beyond count are not shown.
QString blankRow(const QList<kivranDataListItem> &placed, int count, const QString &end)
{
    const QString line = QStringLiteral("____________");
    QString row;
    for (int i = 0; i < count; ++i) {
        if (i < placed.size())
            row += placed.at(i).text + QLatin1Char(' ');
        else
            row += QLatin1Char(' ') + line + (i == count - 1 ? end : QStringLiteral(" "));
    }
    return row;
}

// Joins the sentences as rich text with no separator: the current one in black and the rest in
// grey. A current index outside the list leaves every sentence grey.
QString sentencesWithCurrent(const QStringList &sentences, int current)
{
    QString text;
    for (int i = 0; i < sentences.size(); ++i)
        text += QStringLiteral("<font color=\"%1\">%2</font>")
                    .arg(QLatin1String(i == current ? "#000000" : "#999999"), sentences.at(i));
    return text;
}

// The veil starts at a fixed 960 x 540 and hidden; fitResultCard later sizes it to the page.
// widget_3 is the card column centred between two spacers. widget_5 inside it holds the label_3
// background and label_result, which fitResultCard places by hand rather than through a layout. A
// columnStretch of 0 or less leaves the row to its size hints. cardStretch sets widget_5's share
// of the column against 5 parts above and 5 below.
ResultCard buildResultCard(QWidget *page, int columnStretch, int cardStretch, int resultX)
{
    ResultCard card;
    card.resultX = resultX;
    card.widget_result = new QWidget(page);
    card.widget_result->setObjectName(QStringLiteral("widget_result"));
    card.widget_result->setAttribute(Qt::WA_StyledBackground, true);
    card.widget_result->setGeometry(0, 0, 960, 540);
    card.widget_result->setStyleSheet(QStringLiteral("#widget_result{background-color: rgba(176, 176, 176, 100);}"));
    // The handed-in page lies under a grey veil with the share on it until the page moves on; the
    // submit button under it has done its work (a passage is handed in once).
    card.widget_result->setProperty("layoutCheckOverlay", QStringLiteral("the score's veil over the handed-in page"));
    auto *row = new QHBoxLayout(card.widget_result);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(148, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *widget_3 = new QWidget(card.widget_result);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setStyleSheet(QStringLiteral("background-color: rgba(176, 176, 176, 0);"));
    auto *column = new QVBoxLayout(widget_3);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(new QSpacerItem(20, 75, QSizePolicy::Minimum, QSizePolicy::Expanding));
    card.widget_5 = new QWidget(widget_3);
    card.widget_5->setObjectName(QStringLiteral("widget_5"));
    column->addWidget(card.widget_5);
    column->addItem(new QSpacerItem(20, 75, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->setStretch(0, 5);
    column->setStretch(1, cardStretch);
    column->setStretch(2, 5);
    row->addWidget(widget_3);
    row->addItem(new QSpacerItem(147, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (columnStretch > 0) {
        row->setStretch(0, 5);
        row->setStretch(1, columnStretch);
        row->setStretch(2, 5);
    }
    card.label_3 = new QLabel(card.widget_5);
    card.label_3->setObjectName(QStringLiteral("label_3"));
    card.label_3->setStyleSheet(QStringLiteral("border-image: url(:/images/score_low_bg.png);"));
    card.label_result = new QLabel(QString::fromUtf8("正确率 60%"), card.widget_5);
    card.label_result->setObjectName(QStringLiteral("label_result"));
    card.label_result->setStyleSheet(QStringLiteral("color:#fdad2a;"));
    card.label_result->setAlignment(Qt::AlignCenter);
    card.widget_result->hide();
    return card;
}

// Stretches the veil over the whole page, then places the background image and the share by scaled
// design coordinates. widget_5 is given a least size that holds both labels.
void fitResultCard(const ResultCard &card, const QSize &pageSize)
{
    card.widget_result->setFixedSize(pageSize);
    card.widget_result->move(0, 0);
    const auto v = [](int x) { return BaseWidget::getScaleValue(x); };
    card.label_3->setGeometry(v(20), 0, v(161), v(156));
    // The share may need more room than the card's design gives its line.
    const int width = qMax(v(141), card.label_result->sizeHint().width());
    const int height = qMax(v(41), card.label_result->sizeHint().height());
    // When getScaleValue returns its argument unchanged, with resultX 30 and a share hinted 161
    // wide, width is 161 and x is 30 + (141 - 161) / 2 = 20, so wider text stays centred on the
    // design line.
    card.label_result->setGeometry(v(card.resultX) + (v(141) - width) / 2, v(55), width, height);
    // QRect::right() is the last pixel column, hence the + 1, so neither label is cut off at its
    // right edge.
    card.widget_5->setMinimumSize(qMax(card.label_3->geometry().right(), card.label_result->geometry().right()) + 1,
                                  v(156));
}

// A 54-pixel bar with the grey hint on the left, the submit button in the middle and a spacer on
// the right, shared 108:150:108. The button therefore takes the widest share.
SubmitBar buildSubmitBar(QWidget *parent, const QString &hint)
{
    SubmitBar bar;
    bar.widget_4 = new QWidget(parent);
    bar.widget_4->setObjectName(QStringLiteral("widget_4"));
    bar.widget_4->setFixedHeight(54);
    auto *row = new QHBoxLayout(bar.widget_4);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(9, 0, 9, 0);
    bar.label_2 = new QLabel(hint, bar.widget_4);
    bar.label_2->setObjectName(QStringLiteral("label_2"));
    QFont font = bar.label_2->font();
    font.setPointSize(12);
    bar.label_2->setFont(font);
    bar.label_2->setStyleSheet(QStringLiteral("color:#acacac;"));
    row->addWidget(bar.label_2);
    bar.pushButton = new QPushButton(QString::fromUtf8("提交"), bar.widget_4);
    bar.pushButton->setObjectName(QStringLiteral("pushButton"));
    bar.pushButton->setMinimumHeight(33);
    bar.pushButton->setStyleSheet(QStringLiteral("background-color: #fcac2a;\nborder:none;\ncolor:#ffffff;"));
    row->addWidget(bar.pushButton);
    row->addItem(new QSpacerItem(117, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->setStretch(0, 108);
    row->setStretch(1, 150);
    row->setStretch(2, 108);
    return bar;
}

// Rescales only the heights. Widths follow the row's stretch factors, and the hint's 12-point font
// from buildSubmitBar stays as it is.
void fitSubmitBar(const SubmitBar &bar)
{
    bar.widget_4->setFixedHeight(BaseWidget::getScaleValue(54));
    bar.pushButton->setMinimumHeight(BaseWidget::getScaleValue(33));
}

} // namespace ReadAndClickParts
