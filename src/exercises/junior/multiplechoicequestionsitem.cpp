/*
 * Builds one fixed-size answer tile: a styled back panel holding a centred content label, which
 * shows either text or a picture, above a short letter label. setItemInfo fills the tile from an
 * item and its letter. The first mouse press recolours the panel and emits the letter together
 * with the tile itself. showResultMark later lays a right or wrong image over the middle of the
 * tile, chosen by the stored item's isCorrect. resizeEvent shrinks the fonts when the tile is
 * shorter than designed and moves the mark to fit.
 */
#include "multiplechoicequestionsitem.h"

#include <QLabel>
#include <QVBoxLayout>

#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// Equals the fixed height set in setupUi, so fonts shrink only when the tile ends up shorter than
// 190 times the scale factor.
const int kDesignHeight = 190;
// Used once, in setupUi; mousePressEvent replaces it with a plain background colour, and nothing
// in this class puts it back.
const char kRestingStyle[] =
    "QWidget#widgetBack{background-color: #fdf6e8; border: 1px solid #ead9b8; border-radius: 8px;}";
}

MultipleChoiceQuestionsItem::MultipleChoiceQuestionsItem(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
}

void MultipleChoiceQuestionsItem::setupUi()
{
    setObjectName(QStringLiteral("MultipleChoiceQuestionsItem"));
    setFixedSize(219, 190);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    // Without this attribute a plain QWidget does not paint its style-sheet background, border or
    // radius.
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    widgetBack->setStyleSheet(QLatin1String(kRestingStyle));
    verticalLayout_2 = new QVBoxLayout(widgetBack);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    labelContent = new QLabel(widgetBack);
    labelContent->setObjectName(QStringLiteral("labelContent"));
    labelContent->setAlignment(Qt::AlignCenter);
    labelContent->setWordWrap(true);
    // Stretch 1 gives the content label all the height the letter label leaves, since that label
    // is capped at 20 pixels in setupUi.
    verticalLayout_2->addWidget(labelContent, 1);
    label_options = new QLabel(widgetBack);
    label_options->setObjectName(QStringLiteral("label_options"));
    label_options->setMaximumHeight(20);
    label_options->setAlignment(Qt::AlignCenter);
    label_options->setStyleSheet(QStringLiteral("color: #986333;"));
    verticalLayout_2->addWidget(label_options);
    verticalLayout->addWidget(widgetBack);
}

void MultipleChoiceQuestionsItem::setItemInfo(kivranDataListItem item, QString letter)
{
    m_itemInfo = item;
    m_letter = letter;
    label_options->setText(letter);
    if (!item.media_filename.isEmpty()) {
        labelContent->setText(QString());
        // border-image scales the picture to the label's rectangle; the text is cleared first so
        // nothing is drawn over the picture.
        labelContent->setStyleSheet(QStringLiteral("border-image: url(%1);")
                                        .arg(StyleSheetUtil::urlArgument(
                                            ZoRouterManager::instance()->getResourceFilePath(item.media_filename))));
    } else {
        labelContent->setText(item.text);
    }
}

void MultipleChoiceQuestionsItem::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    if (m_isClicked)
        return;
    // The flag is set before the emit, so a press that arrives while the receiver is handling the
    // signal returns early, and the tile reports at most one press.
    m_isClicked = true;
    widgetBack->setStyleSheet(QStringLiteral("background-color:#5ac8fc"));
    emit signal_selectFinishWithItemInfo(m_letter, this);
}

void MultipleChoiceQuestionsItem::showResultMark()
{
    // The mark label is created on the first call and reused afterwards; later calls change only
    // its style sheet and position.
    if (!m_mark) {
        m_mark = new QLabel(widgetBack);
        m_mark->setObjectName(QStringLiteral("labelMark"));
        // The tick or cross is stamped over the answer it judges; the answer stays readable around it.
        m_mark->setProperty("layoutCheckOverlay", QStringLiteral("the right or wrong mark over the chosen answer"));
    }
    // The image depends on whether this tile's own option is correct, not on whether this tile was
    // the one pressed.
    m_mark->setStyleSheet(m_itemInfo.isCorrect
                              ? QStringLiteral("QLabel{background-color: rgba(255, 255, 255,0);border-image: "
                                               "url(:/images/game/right.png);}")
                              : QStringLiteral("QLabel{background-color: rgba(255, 255, 255,0);border-image: "
                                               "url(:/images/game/error.png);}"));
    placeMark();
    m_mark->show();
    // raise puts the mark above labelContent and label_options, which are its siblings inside
    // widgetBack.
    m_mark->raise();
}

// Covers the middle half of the tile; for example, at 219 by 190 the mark is at (54, 47) and is
// 109 by 95, using integer division.
void MultipleChoiceQuestionsItem::placeMark()
{
    // The panel fills the tile.
    if (m_mark)
        m_mark->setGeometry(width() / 4, height() / 4, width() / 2, height() / 2);
}

void MultipleChoiceQuestionsItem::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // A tile made smaller than designed to fit its page writes smaller too.
    const float shrink = qMin(1.0f, height() / (kDesignHeight * getScaleFactor()));
    // Example: at scale 1 with a height of 142.5, shrink is 0.75, giving a letter size of
    // qRound(10.5) = 11 and a content size of qRound(13.5) = 14; any result below 9 is raised to
    // 9.
    setWidgetFont(label_options, qMax(9, qRound(14 * shrink)));
    setWidgetFont(labelContent, qMax(9, qRound(18 * shrink)));
    // The letter keeps its whole line where the font is taller than the designed 20 pixels.
    label_options->setMaximumHeight(qMax(getScaleValue(20), label_options->fontMetrics().height()));
    // The mark's geometry comes from width() and height(), so it has to be placed again on every
    // resize.
    placeMark();
}
