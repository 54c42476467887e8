/*
 * Builds one fixed-size answer card that shows either a picture or a word, and tells the quiz when
 * it is pressed. bindData has to run before the first press: it stores the option's correctness
 * and index, chooses which of the two labels shows, and sets the mark to a tick or a cross ahead
 * of time. A press then only centres and shows that mark and emits signal_searchItem with the
 * stored values, and slot_resetChoose hides the mark again. resizeEvent rescales the card, the
 * mark and the word's font, and re-centres a mark that is already showing.
 */
#include "primaryvocabularyquizsentenceitem.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "primarylog.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// Base sizes in unscaled pixels; setupUi and the constructor use them as they are, and resizeEvent
// hands them to setWidgetSize after getScaleFactor.
constexpr int kCardWidth = 300;
constexpr int kCardHeight = 210;
constexpr int kMarkSide = 70;
} // namespace

PrimaryVocabularyQuizSentenceItem::PrimaryVocabularyQuizSentenceItem(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // The mark is created after setupUi and belongs to no layout, so it floats over the card at
    // the spot centreMark gives it and stays hidden until the first press.
    m_labelFlag = new QLabel(this);
    m_labelFlag->setObjectName(QStringLiteral("m_labelFlag"));
    m_labelFlag->setFixedSize(kMarkSide, kMarkSide);
    m_labelFlag->hide();
}

void PrimaryVocabularyQuizSentenceItem::setupUi()
{
    setObjectName(QStringLiteral("PrimaryVocabularyQuizSentenceItem"));
    setFixedSize(kCardWidth, kCardHeight);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    // Without this attribute a plain QWidget does not paint the border that updateStyle puts in
    // its style sheet.
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout_2 = new QVBoxLayout(widgetBg);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    // The 1-pixel margins keep both labels inside the 1-pixel border.
    verticalLayout_2->setContentsMargins(1, 1, 1, 1);
    labelText = new QLabel(widgetBg);
    labelText->setObjectName(QStringLiteral("labelText"));
    QFont font = labelText->font();
    font.setPointSize(24);
    labelText->setFont(font);
    labelText->setAlignment(Qt::AlignCenter);
    labelText->setWordWrap(true);
    // This text shows only until bindData fills a word option; a picture option hides the label.
    labelText->setText(QStringLiteral("TextLabel"));
    verticalLayout_2->addWidget(labelText);
    imageLabel = new QLabel(widgetBg);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    verticalLayout_2->addWidget(imageLabel);
    verticalLayout->addWidget(widgetBg);
}

void PrimaryVocabularyQuizSentenceItem::updateStyle()
{
    widgetBg->setStyleSheet(QStringLiteral("border:1px solid #3eafba;border-radius: 2px"));
}

void PrimaryVocabularyQuizSentenceItem::bindData(const kivranDataListItem item, int index)
{
    // The frame style is set again on every bind, not once at construction.
    updateStyle();
    m_isCorrect = item.isCorrect;
    m_num = index;
    // Any media_type other than "image" counts as a word, and after either branch exactly one of
    // the two labels is visible.
    if (item.media_type == QLatin1String("image")) {
        imageLabel->setStyleSheet(
            QStringLiteral("border-image: url(%1);")
                .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(item.picture))));
        imageLabel->show();
        labelText->hide();
    } else {
        labelText->setText(item.text);
        imageLabel->hide();
        labelText->show();
    }
    qCDebug(lcPrimary) << "PrimaryVocabularyQuizSentenceItem bindData:" << item.media_type << item.text;
    // The mark's image is chosen now from the option's correctness, so a press only has to show
    // it: right.png for a correct option, error.png for any other.
    m_labelFlag->setStyleSheet(
        m_isCorrect ? QStringLiteral("QLabel#m_labelFlag{background-color: rgba(255, 255, 255,0);border-image: "
                                     "url(:/images/game/right.png);}")
                    : QStringLiteral("QLabel#m_labelFlag{background-color: rgba(255, 255, 255,0);border-image: "
                                     "url(:/images/game/error.png);}"));
}

void PrimaryVocabularyQuizSentenceItem::slot_resetChoose()
{
    m_labelFlag->hide();
}

void PrimaryVocabularyQuizSentenceItem::mousePressEvent(QMouseEvent *event)
{
    // Nothing here stops a second press; each one shows the mark and emits again, and the quiz's
    // slot_searchItem decides what a repeated pick means.
    Q_UNUSED(event)
    centreMark();
    m_labelFlag->show();
    m_labelFlag->raise();
    emit signal_searchItem(m_isCorrect, m_num);
}

void PrimaryVocabularyQuizSentenceItem::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    getScaleFactor();
    setWidgetSize(kCardWidth, kCardHeight, this, true);
    setWidgetSize(kMarkSide, kMarkSide, m_labelFlag, true);
    setWidgetFont(labelText, 24);
    // A mark shown before the window changed its size stays in the middle of the card.
    centreMark();
}

void PrimaryVocabularyQuizSentenceItem::centreMark()
{
    // Example: on a 300 x 210 card with a 70-pixel mark this gives (115, 70).
    m_labelFlag->move((width() - m_labelFlag->width()) / 2, (height() - m_labelFlag->height()) / 2);
}
