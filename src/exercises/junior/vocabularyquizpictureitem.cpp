/*
 * Builds one picture tile for the vocabulary picture quiz and reports the choice made on it.
 * setImage stores the option's correctness and id and sets the resolved picture as the tile's
 * border image. A press puts a right or wrong mark in the top-right corner and starts a
 * single-shot timer. When the timer fires, slot_selectFinish judges the press with the tile's own
 * two-strike retry, emits the choice and hides the mark again. Every tile reads its mark delay
 * from one file-level value.
 */
#include "vocabularyquizpictureitem.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// Shared by every tile. A change through setMarkDelay only affects presses made after it, because
// each timer takes the value when it starts.
int s_markDelayMs = 100;
}

void VocabularyQuizPictureItem::setMarkDelay(int ms)
{
    s_markDelayMs = ms;
}

VocabularyQuizPictureItem::VocabularyQuizPictureItem(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // The mark stays hidden until the first press, which replaces the close image set in setupUi
    // with a right or wrong one.
    labelType->hide();
}

VocabularyQuizPictureItem::~VocabularyQuizPictureItem() = default;

void VocabularyQuizPictureItem::setupUi()
{
    setObjectName(QStringLiteral("VocabularyQuizPictureItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(309, 242);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    widgetPic->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout_2 = new QVBoxLayout(widgetPic);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // The mark sits in the picture's corner, not inset by default margins.
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    labelType = new QLabel(widgetPic);
    labelType->setObjectName(QStringLiteral("labelType"));
    labelType->setFixedSize(40, 40);
    labelType->setStyleSheet(QStringLiteral("QLabel#labelType\n{\nborder-image: url(:/images/btn_closeOn.png);\n}"));
    verticalLayout_2->addWidget(labelType, 0, Qt::AlignRight | Qt::AlignTop);
    verticalLayout->addWidget(widgetPic);
}

// The first argument is ignored. Until this is called, a press is judged wrong and reports id 0,
// the fields' defaults.
void VocabularyQuizPictureItem::setImage(QString, kivranDataListItem item)
{
    m_isCorrect = item.isCorrect;
    m_id = item.id;
    widgetPic->setStyleSheet(
        QStringLiteral("border-image: url(%1);")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(item.picture))));
}

// A fixed size keeps the layout from stretching the tile; the mark is always square.
void VocabularyQuizPictureItem::fitTo(const QSize &size, int markSide)
{
    setFixedSize(size);
    labelType->setFixedSize(markSide, markSide);
}

void VocabularyQuizPictureItem::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    labelType->setStyleSheet(
        m_isCorrect ? QStringLiteral("QLabel#labelType{background-color: rgba(255, 255, 255,0);border-image: "
                                     "url(:/images/game/right.png);}")
                    : QStringLiteral("QLabel#labelType{background-color: rgba(255, 255, 255,0);border-image: "
                                     "url(:/images/game/error.png);}"));
    labelType->show();
    // Each press starts its own timer, so two quick presses give two reports, each judged in turn
    // by the retry count.
    QTimer::singleShot(s_markDelayMs, this, &VocabularyQuizPictureItem::slot_selectFinish);
}

void VocabularyQuizPictureItem::slot_selectFinish()
{
    // The press before it on a wrong picture: 0 for a first one (try again), 1 for the second,
    // which settles the question and starts the count again.
    m_outcome = m_retry.judge(m_isCorrect, 0);
    emit signal_selectFinish(m_isCorrect, m_outcome.verdict == AnswerRules::TwoStrikeRetry::SettledWrong ? 1 : 0, m_id);
    labelType->hide();
}
