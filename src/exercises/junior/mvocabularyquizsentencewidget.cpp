/*
 * Shows a vocabulary sentence quiz page with a centred, fixed-width column of options. loadData
 * resets the retry rule and fills that column with one lettered SelectItemWidget tile per option,
 * then plays either the introduction or the event's own media. Each tile's signal_selectFinish
 * lands in slot_selectFinish, which settles a right pick at once, settles a wrong pick on the
 * first try in the test, and otherwise passes it to m_retry. Finished system sounds come back
 * through slot_playSystemFinish, which either asks for the next event or reopens the answers.
 */
#include "mvocabularyquizsentencewidget.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "answerrules.h"
#include "selectitemwidget.h"

MVocabularyQuizSentenceWidget::MVocabularyQuizSentenceWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

// Builds a 1:3:1 split of spacers in both directions, so the option column sits centred in the
// middle three fifths of the height. Its width is capped at 420 so the horizontal stretch cannot
// widen it past the design size; resizeEvent rescales that cap.
void MVocabularyQuizSentenceWidget::setupUi()
{
    setObjectName(QStringLiteral("MVocabularyQuizSentenceWidget"));
    resize(900, 480);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    widgetPic->setMinimumSize(420, 270);
    widgetPic->setMaximumWidth(420);
    verticalLayout_item = new QVBoxLayout(widgetPic);
    verticalLayout_item->setObjectName(QStringLiteral("verticalLayout_item"));
    verticalLayout_item->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addWidget(widgetPic);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 3);
    horizontalLayout->setStretch(2, 1);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(1, 3);
    verticalLayout->setStretch(2, 1);
    verticalLayout_2->addLayout(verticalLayout);
}

// The type argument is unused, so every event gets the same needs: a question heard as sound, and
// text options, each with the reason given when it is missing.
PageNeeds MVocabularyQuizSentenceWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .needsQuestionOfOptions(PageNeeds::Sound,
                                QStringLiteral("the question its options answer, which the page says and never shows: "
                                               "without it the options answer nothing asked"))
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
               QStringLiteral(
                   "without options the tiles of the event before stay on screen, to be answered for this one"));
}

// The event state and the retry count are reset before the tiles are built, so a pick on a new
// tile never counts against the previous event's tries.
void MVocabularyQuizSentenceWidget::loadData(const kivranevents _event, const int _step)
{
    beginEvent(_event, _step);
    m_retry.reset();
    m_invokerStr.clear();
    takeIntroduction();
    // A reused page must not leave the last event's options to answer this one.
    showItems(_event.items);
    // When an introduction item starts, playIntroductionItem returns true and the event's own
    // media is not played here; m_invokerStr is cleared again just before that media plays.
    if (playIntroductionItem())
        return;
    m_invokerStr.clear();
    operaterMedia(_event.media_type, _event.media_filename, _event.timeRange);
}

// Tiles are lettered from 'A' by their index (65 is the character code of 'A'), so the third
// option gets 'C'. clearLayout empties the column first. With no items, no tile is added and
// openAnswers is not called.
void MVocabularyQuizSentenceWidget::showItems(kivranDataListItem_t _items)
{
    clearLayout(verticalLayout_item);
    for (int i = 0; i < _items.size(); ++i) {
        auto *tile = new SelectItemWidget(this);
        tile->setItemInfoWithStyle(QString(QChar(65 + i)), _items.at(i), true);
        verticalLayout_item->addWidget(tile);
        connect(tile, &SelectItemWidget::signal_selectItem, this, &MVocabularyQuizSentenceWidget::slot_selectFinish);
    }
    if (!_items.isEmpty())
        openAnswers();
}

// Only the "system" invoker advances the introduction; any other finished play does nothing on
// this page.
void MVocabularyQuizSentenceWidget::slot_playOverThenNext(QString _str)
{
    if (_str == QLatin1String("system"))
        continueIntroduction();
}

// When takeAnswer returns false, the pick is dropped. In the mastery test, the question's score is
// replaced by m_masteryTestScore before a right pick is settled with it. The tile's questionID
// serves as the content id, and the tile's text is ignored.
void MVocabularyQuizSentenceWidget::slot_selectFinish(bool _isCorrect, QString _str, int questionID)
{
    Q_UNUSED(_str)
    if (!takeAnswer())
        return;
    const bool testMode = m_isMasteryTest != 0;
    if (testMode)
        m_operateDataInfo.scores = m_masteryTestScore;
    setCorrectFlag(_isCorrect);
    const QString contentId = QString::number(questionID);
    if (_isCorrect) {
        settleRight(contentId, m_operateDataInfo.scores, kFirstCues.right);
        return;
    }
    // A wrong pick scores zero whether it is settled now or retried.
    setScore(0);
    // A test question is settled by its first pick.
    if (settleWrongInTest(contentId))
        return;
    answer(m_retry, false, contentId, 0);
}

// A "playNext" cue moves to the next event. Every other finished system sound reopens the answers
// for another pick.
void MVocabularyQuizSentenceWidget::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("playNext"))
        emit signal_playNext();
    else
        openAnswers();
}

// Scales the column's 420 x 270 design size by getScaleFactor before the base class handles the
// resize. At a factor of 1.5 the column becomes at least 630 x 405, with its width capped at 630.
void MVocabularyQuizSentenceWidget::resizeEvent(QResizeEvent *event)
{
    const float f = getScaleFactor();
    widgetPic->setMinimumSize(int(420 * f), int(270 * f));
    widgetPic->setMaximumWidth(int(420 * f));
    JuniorPage::resizeEvent(event);
}
