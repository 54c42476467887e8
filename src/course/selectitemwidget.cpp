/*
 * Draws one answer option as a tile: a letter or a small picture beside the option's text, turning
 * a click into two signals. One of the setItemInfo calls fills the tile through keepItem and picks
 * either the school type's resting frame or the orange one. A press emits signal_selectItem at
 * once, colours the frame by the item's isCorrect and starts a single-shot timer. When the timer
 * fires, slot_selectFinish either greys a first wrong choice and stops there, or emits
 * signal_selectFinish. All tiles share one delay, set through setFinishDelay.
 */
#include "selectitemwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>

#include "stylesheetutil.h"
#include "zodatamanager.h"

namespace {
// Shared by every tile; setFinishDelay changes only the timers started after the call.
int s_finishDelayMs = 1000;

const char kOrange[] = "background-color: #fbdbb5; color: #000000; border: 1px solid #ec962e;";
const char kRight[] = "background-color: #17B6FE; color: #ffffff;";
const char kWrong[] = "background-color: #FA2323; color: #ffffff;";
const char kGrey[] = "background-color: #ffffff; color: #cccccc;";

// Resting frame rule for each school type; any type not listed falls to the default case.
QString restingStyle(UNIT_ZAMTOSCHOOL_TYPE type)
{
    switch (type) {
    case UNIT_PRIMARY_LETS_START:
        return QStringLiteral("background-color: #b9ea92; color: #000000; border-bottom: 2px solid #a0db71;");
    case UNIT_MIDDLE_SCHOOL:
    case UNIT_MIDDLE_SCHOOL_NEW:
        return QStringLiteral("background-color: #fadbb7; color: #000000; border-color: #ea953b;");
    default:
        return QStringLiteral("background-color: #daf2f5; color: #000000; border-bottom: 2px solid #3eafba;");
    }
}
} // namespace

void SelectItemWidget::setFinishDelay(int ms)
{
    s_finishDelayMs = ms;
}

SelectItemWidget::SelectItemWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // Single-shot, and mousePressEvent ignores presses while it runs, so each press leads to
    // exactly one timeout.
    m_finishTimer = new QTimer(this);
    m_finishTimer->setObjectName(QStringLiteral("finishTimer"));
    m_finishTimer->setSingleShot(true);
    connect(m_finishTimer, &QTimer::timeout, this, &SelectItemWidget::slot_selectFinish);
}

SelectItemWidget::~SelectItemWidget() = default;

void SelectItemWidget::setupUi()
{
    setObjectName(QStringLiteral("SelectItemWidget"));
    resize(377, 59);
    // The page's plain background rule reaches every label; the frame's colour must show through.
    setStyleSheet(QStringLiteral("QFrame#SelectItemWidget{background-color: #DCEBF4; color: #000000;}"
                                 "QLabel{background-color: transparent;}"));
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    horizontalLayout->addWidget(widgetBack);

    horizontalLayout_2 = new QHBoxLayout(widgetBack);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelTitle = new QLabel(widgetBack);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setFixedSize(20, 20);
    labelTitle->setAlignment(Qt::AlignCenter);
    horizontalLayout_2->addWidget(labelTitle);
    labelText = new QLabel(widgetBack);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setWordWrap(true);
    horizontalLayout_2->addWidget(labelText);
    // The spacer, the letter and the text take shares of 1, 1 and 8 of the free width.
    horizontalLayout_2->setStretch(0, 1);
    horizontalLayout_2->setStretch(1, 1);
    horizontalLayout_2->setStretch(2, 8);
    updateFontSize();
    updateStyle();
}

// Shared step of the three setItemInfo calls: the stored item is what a press reports, and
// clickable decides whether a press counts at all.
void SelectItemWidget::keepItem(const kivranDataListItem &item, bool clickable)
{
    m_itemInfo = item;
    m_clickable = clickable;
    labelText->setText(item.text);
}

void SelectItemWidget::setItemInfo(QString letter, kivranDataListItem item, bool clickable)
{
    keepItem(item, clickable);
    labelTitle->setText(letter);
    updateStyle();
}

// Like setItemInfo, but the frame takes the orange style instead of the school type's resting one.
void SelectItemWidget::setItemInfoWithStyle(QString letter, kivranDataListItem item, bool clickable)
{
    keepItem(item, clickable);
    labelTitle->setText(letter);
    setFrameStyle(QLatin1String(kOrange));
}

// The picture becomes the letter label's own style sheet. m_pictureLetter keeps setLabelColour
// from overwriting it and keeps updateFontSize from growing the box past its square.
void SelectItemWidget::setItemInfoWithPicture(QString picture, kivranDataListItem item, bool clickable)
{
    keepItem(item, clickable);
    m_pictureLetter = true;
    labelTitle->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(StyleSheetUtil::urlArgument(picture)));
    setFrameStyle(QLatin1String(kOrange));
    updateFontSize();
}

void SelectItemWidget::setContentText(QString text)
{
    labelText->setText(text);
}

QString SelectItemWidget::getContentText() const
{
    return labelText->text();
}

int SelectItemWidget::contentTextLength() const
{
    return labelText->text().length();
}

void SelectItemWidget::updateFontSize()
{
    getScaleFactor();
    setWidgetFont(labelTitle, 15);
    setWidgetFont(labelText, 13);
    // The letter box grows with its font, or a scaled letter would be cut; a picture in the box
    // (the microphone) keeps the box's own square, which it is drawn for.
    const QSize box = getScaleSize(20, 20);
    // Measured without the box of the window size before, which the label would otherwise keep.
    labelTitle->setMinimumSize(0, 0);
    remeasure(labelTitle);
    // Worked: at a scale that makes box 30 by 30, a letter whose hint is 34 by 28 gets 34 by 30,
    // the larger size in each dimension; a picture stays 30 by 30.
    labelTitle->setFixedSize(m_pictureLetter ? box : box.expandedTo(labelTitle->sizeHint()));
}

void SelectItemWidget::showResultStyle(bool right)
{
    setFrameStyle(QLatin1String(right ? kRight : kWrong));
}

void SelectItemWidget::updateStyle()
{
    // The resting frame follows whatever school type ZoDataManager reports when this is called.
    setFrameStyle(restingStyle(ZoDataManager::instance()->getSchoolType()));
    setLabelColour(QStringLiteral("#000000"));
}

void SelectItemWidget::setFrameStyle(const QString &fields)
{
    // Scoped to the frame itself: a border must not repeat around each label inside it.
    widgetBack->setStyleSheet(QStringLiteral("QWidget#widgetBack{%1}").arg(fields));
}

void SelectItemWidget::setLabelColour(const QString &colour)
{
    const QString style = QStringLiteral("color: %1;").arg(colour);
    labelText->setStyleSheet(style);
    if (!m_pictureLetter)
        labelTitle->setStyleSheet(style);
}

void SelectItemWidget::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    // A press while the last one is still being shown would answer twice for one choice.
    if (!m_clickable || m_finishTimer->isActive())
        return;
    // The signal's receivers may delete this tile. The guard ends the press before any member of a
    // deleted widget is touched.
    QPointer<SelectItemWidget> self(this);
    emit signal_selectItem(m_itemInfo.isCorrect, m_itemInfo.text, m_itemInfo.id);
    if (!self)
        return;
    setLabelColour(QStringLiteral("#ffffff"));
    showResultStyle(m_itemInfo.isCorrect);
    m_finishTimer->start(s_finishDelayMs);
}

void SelectItemWidget::slot_selectFinish()
{
    // Worked: a wrong tile pressed once greys here with m_errorCount set to 1 and emits no
    // signal_selectFinish. It stays clickable, so a second press colours it again and, with
    // m_errorCount already 1, emits signal_selectFinish(false). A right tile emits on its first
    // timeout.
    if (!m_itemInfo.isCorrect && m_errorCount == 0) {
        m_errorCount = 1;
        setFrameStyle(QLatin1String(kGrey));
        setLabelColour(QStringLiteral("#cccccc"));
        return;
    }
    emit signal_selectFinish(m_itemInfo.isCorrect, m_itemInfo.text);
}

// Font sizes and the letter box follow the scale on each resize.
void SelectItemWidget::resizeEvent(QResizeEvent *event)
{
    updateFontSize();
    BaseWidget::resizeEvent(event);
}
