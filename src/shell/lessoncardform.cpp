/*
 * Builds and fills the text column of a lesson card: name, description, and accuracy and
 * completion rows, each a caption and percentage over a bar. build makes the widgets in a panel
 * and returns their handles. fill shows either the description or the two rate rows, and
 * scaleTexts resets their pixel fonts and bar heights. showElided keeps a label's full text in a
 * property and cuts it to the label's width, again on each resize or font change.
 */
#include "lessoncardform.h"

#include "zamtolessonitembase.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QLabel *makeLabel(QWidget *parent, const char *name, int points, const QString &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(points);
    font.setBold(false);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}

// A caption and its percentage over a bar.
QWidget *makeRateRow(QWidget *panel, const char *rowName, const char *captionName, const char *percentName,
                     const char *barName, const LessonCardForm::Look &look, const QString &chunk, QLabel **caption,
                     QLabel **percent, QProgressBar **bar)
{
    auto *row = new QWidget(panel);
    row->setObjectName(QLatin1String(rowName));
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    auto *texts = new QHBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    *caption = makeLabel(row, captionName, look.textPoints, QStringLiteral("#999999"));
    (*caption)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    *percent = makeLabel(row, percentName, look.textPoints, QStringLiteral("#999999"));
    (*percent)->setAlignment(look.percentAlignment | Qt::AlignVCenter);
    texts->addWidget(*caption);
    // The percentage takes the stretch, so it fills the rest of the line; look.percentAlignment
    // decides whether it sits beside the caption or at the right end.
    texts->addWidget(*percent, 1);
    rowLayout->addLayout(texts);
    *bar = new QProgressBar(row);
    (*bar)->setObjectName(QLatin1String(barName));
    (*bar)->setRange(0, 100);
    (*bar)->setValue(0);
    (*bar)->setTextVisible(false);
    (*bar)->setMaximumHeight(10);
    (*bar)->setStyleSheet(QStringLiteral("QProgressBar{border-radius:%1px;background-color: rgb(210, 210, 210);}"
                                         "QProgressBar::chunk{border-radius:%1px;background-color:%2;}")
                              .arg(look.barRadius)
                              .arg(chunk));
    rowLayout->addWidget(*bar);
    return row;
}

// This property holds the uncut text; its presence also shows that the filter is already
// installed.
const char kFullText[] = "fullText";

// A name too wide for the label is cut with a trailing ellipsis, and its tooltip holds the full
// text. Once the label is wide enough, the tooltip is cleared. setText is skipped when the cut
// text is unchanged.
void elide(QLabel *label)
{
    const QString full = label->property(kFullText).toString();
    const QString shown = label->fontMetrics().elidedText(full, Qt::ElideRight, label->width());
    label->setToolTip(shown == full ? QString() : full);
    if (shown != label->text())
        label->setText(shown);
}

// Cuts the text again when the label is resized or its font changes.
class ElideAgain : public QObject
{
public:
    using QObject::QObject;
    // Returning false lets the label still handle the event itself. The cast holds because only
    // showElided installs this filter, and only on labels.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            elide(static_cast<QLabel *>(watched));
        return false;
    }
};

// A fresh font from the application's family drops any earlier point size or weight. The floor of
// 1 keeps the pixel size positive.
void setPixelFont(QWidget *widget, int pixels)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(qMax(1, pixels));
    widget->setFont(font);
}

// After the two limits the bar is height pixels tall, so the radius is half of that: 12 gives 6,
// which rounds both ends.
void styleBar(QProgressBar *bar, int height)
{
    bar->setMinimumHeight(height);
    bar->setMaximumHeight(height);
    bar->setStyleSheet(QStringLiteral("QProgressBar{\nborder-radius:%1px;\ntext-align:center;\nbackground-color: "
                                      "rgb(210, 210, 210);\n}\n\nQProgressBar::chunk{\nborder-radius:%1px;\n"
                                      "background-color:#17b6fe;\n}")
                           .arg(bar->height() / 2));
}
} // namespace

namespace LessonCardForm {

void showElided(QLabel *label, const QString &text)
{
    // The filter is installed only on the first call, parented to the label so it is deleted with
    // it. Later calls just replace the text.
    if (!label->property(kFullText).isValid())
        label->installEventFilter(new ElideAgain(label));
    label->setProperty(kFullText, text);
    elide(label);
}

// WA_StyledBackground lets a plain QWidget paint its style-sheet background. The object-name
// selector keeps the rule off child widgets, and an empty rule leaves the style untouched.
QWidget *makePanel(QWidget *parent, const char *name, const QString &rule, const QRect &geometry)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    if (!rule.isEmpty())
        panel->setStyleSheet(QStringLiteral("QWidget#%1{%2}").arg(QLatin1String(name), rule));
    panel->setGeometry(geometry);
    return panel;
}

void layLockOver(QWidget *lock, const QRect &place)
{
    lock->setGeometry(place);
    lock->raise();
    // Read by the layout check: the lock lies over the whole card on purpose.
    lock->setProperty("layoutCheckOverlay", QStringLiteral("the lock lies over the whole locked card"));
}

// Equal minimum and maximum sizes stop layouts from stretching or shrinking the card.
void fixCardSize(QWidget *card, const char *name, int width, int height)
{
    card->setObjectName(QLatin1String(name));
    card->resize(width, height);
    card->setMinimumSize(width, height);
    card->setMaximumSize(width, height);
}

// The widgets are parented to the panel, but the column layout is returned unattached; the caller
// must place t.column itself.
Texts build(QWidget *panel, const Look &look)
{
    Texts t;
    t.column = new QVBoxLayout;
    t.column->setSpacing(2);
    t.label_name = makeLabel(panel, "label_name", look.namePoints, look.nameColour);
    t.label_name->setMinimumWidth(look.nameMinWidth);
    t.column->addWidget(t.label_name);
    t.label_description = makeLabel(panel, "label_description", 12, QStringLiteral("#999999"));
    t.label_description->setWordWrap(true);
    t.label_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t.column->addWidget(t.label_description, 1);
    t.widget = makeRateRow(panel, "widget", "label_3", "label_accuracy", "progressAccuracy", look, look.accuracyChunk,
                           &t.label_3, &t.label_accuracy, &t.progressAccuracy);
    t.column->addWidget(t.widget);
    t.widget_2 = makeRateRow(panel, "widget_2", "label_5", "label_completion", "progressCompletion", look,
                             look.completionChunk, &t.label_5, &t.label_completion, &t.progressCompletion);
    t.column->addWidget(t.widget_2);
    t.label_3->setText(QStringLiteral("Accuracy"));
    t.label_5->setText(QStringLiteral("Completion"));
    return t;
}

// When rates is false only the description shows, and the percentages and bars keep whatever they
// showed before.
void fill(const Texts &texts, const kivrangetLessonInfo &info, bool rates)
{
    showElided(texts.label_name, info.name);
    texts.label_description->setText(info.description);
    texts.label_description->setVisible(!rates);
    texts.widget->setVisible(rates);
    texts.widget_2->setVisible(rates);
    if (!rates)
        return;
    texts.label_accuracy->setText(ZamtoLessonItemBase::percentText(info.accuracy));
    texts.progressAccuracy->setValue(ZamtoLessonItemBase::percentValue(info.accuracy));
    texts.label_completion->setText(ZamtoLessonItemBase::percentText(info.completion_rate));
    texts.progressCompletion->setValue(ZamtoLessonItemBase::percentValue(info.completion_rate));
}

// All four rate labels share textPixels, and both bars are restyled so their rounding follows the
// new height.
void scaleTexts(const Texts &texts, int namePixels, int descriptionPixels, int textPixels, int barHeight)
{
    setPixelFont(texts.label_name, namePixels);
    setPixelFont(texts.label_description, descriptionPixels);
    for (QLabel *label : {texts.label_3, texts.label_accuracy, texts.label_5, texts.label_completion})
        setPixelFont(label, textPixels);
    styleBar(texts.progressAccuracy, barHeight);
    styleBar(texts.progressCompletion, barHeight);
}

} // namespace LessonCardForm
