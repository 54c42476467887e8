/*
 * Shows the mastery test's multiple choice. First the event's own sound plays, then the question's
 * spoken wording if it has one, then each question's options as clickable rows. For
 * MTmultipleChoices, m_choiceIndex walks through multipleChoicesList one question at a time;
 * MTmultipleChoice shows mt_text with the event's items as its single question. A click passes
 * through takeAnswer, so each question takes one answer; that answer writes a study row, adds the
 * question's points to the page score and, after kNextChoiceMs, moves on through
 * slot_showNextChoice. When the questions run out, or there are none, signal_playNext hands over
 * to the next event.
 */
#include "highschoolmtmultiplechoiceswidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "mreadandclickitemwidget.h"
#include "seniorlog.h"
#include "zoroutermanager.h"

HighSchoolMTmultipleChoicesWidget::HighSchoolMTmultipleChoicesWidget(QWidget *parent) : ExercisePage(parent)
{
    setObjectName(QStringLiteral("HighSchoolMTmultipleChoicesWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(654, 442);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(20, 20, 20, 20);
    auto *verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background-color: rgba(220, 235, 240, 25); color: rgb(255, 255, 255);"));
    setWidgetFont(label, 16);
    verticalLayout_2->addWidget(label);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(20, 20, 20, 20);
    // The label sits above verticalLayout, which takes the stretch and holds the option rows that
    // showItems rebuilds.
    verticalLayout_2->addLayout(verticalLayout, 1);
    horizontalLayout->addLayout(verticalLayout_2);
}

PageNeeds HighSchoolMTmultipleChoicesWidget::pageNeeds(const QString &type)
{
    return type == QLatin1String("MTmultipleChoices")
               ? PageNeeds()
                     .leavesIntroduction()
                     .decides([](const kivranevents &event, const EventPlace &) {
                         // An event that has questions is always shown; only an empty
                         // MTmultipleChoices goes on to the sound check below.
                         if (!asksNoQuestion(event))
                             return PageNeeds::Decision::shows();
                         // Its own segment, then the wording's (slot_playerFinished), before it goes on.
                         const bool plays = PageNeeds::segmentPlays(event.media_type, event.media_filename,
                                                                    event.timeRange)
                                            || PageNeeds::segmentPlays(event.mt_text.media_type,
                                                                       event.mt_text.media_filename,
                                                                       event.mt_text.timeRange);
                         // A playable segment of either the event or its wording is enough for the
                         // event to play and go on; with neither, it is passed over without
                         // playing.
                         return plays ? PageNeeds::Decision::goes(
                                            PageNeeds::Way::PlaysAndGoesOn,
                                            QStringLiteral("a test event without questions goes on once its sound "
                                                           "has played"))
                                      : PageNeeds::Decision::goes(
                                            PageNeeds::Way::PassesOver,
                                            QStringLiteral("a test event without questions or a sound to play is "
                                                           "passed over"));
                     })
                     .optionsOfEachQuestion(
                         PageNeeds::ItemShows::Text, 1, Refusal::Failure::Stands,
                         QStringLiteral("the options of a question: without them it waits with nothing to choose"))
               : PageNeeds()
                     .leavesIntroduction()
                     .needsQuestionOfOptions(
                         PageNeeds::MtTextOrSound,
                         QStringLiteral("the question its options answer, shown or said, or a sound of its own "
                                        "they answer: without any the options answer nothing asked"))
                     .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
                            QStringLiteral(
                                "the options to choose: without them the question waits with nothing to click"));
}

bool HighSchoolMTmultipleChoicesWidget::asksNoQuestion(const kivranevents &event)
{
    // Only the several-question type can ask nothing: an MTmultipleChoice with an empty list still
    // returns false.
    return event.type == QLatin1String("MTmultipleChoices") && event.multipleChoicesList.isEmpty();
}

void HighSchoolMTmultipleChoicesWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // All per-event state is reset here, the score included, so the page's score counts only this
    // event's right answers.
    m_currentEvent = event;
    m_choiceIndex = 0;
    m_isMtTextPlayed = false;
    m_usedItems.clear();
    label->hide();
    setScore(0);
    // No options appear from here; they are built in slot_playerFinished, which is reached through
    // slot_playOverThenNext when media ends.
    operaterMedia(event.media_type, event.media_filename, event.timeRange);
}

void HighSchoolMTmultipleChoicesWidget::slot_playOverThenNext(QString)
{
    slot_playerFinished();
}

void HighSchoolMTmultipleChoicesWidget::slot_playerFinished()
{
    // The wording's media plays at most once per event. The options are built at the same moment
    // rather than after it. When that media ends, this slot runs again with the flag set and only
    // rebuilds the rows.
    if (!m_currentEvent.mt_text.media_filename.isEmpty() && !m_isMtTextPlayed) {
        qCDebug(lcSenior) << "播放题目";
        m_isMtTextPlayed = true;
        operaterMedia(m_currentEvent.mt_text.media_type, m_currentEvent.mt_text.media_filename,
                      m_currentEvent.mt_text.timeRange);
    }
    showItems();
}

void HighSchoolMTmultipleChoicesWidget::showItems()
{
    QString question;
    QVector<kivranDataListItem> items;
    if (m_currentEvent.type == QLatin1String("MTmultipleChoices")) {
        const QVector<kivranMultipleChoicesItem> &list = m_currentEvent.multipleChoicesList;
        qCDebug(lcSenior) << "showItems choiceIndex:" << list.size() << m_choiceIndex;
        // An empty list, or an index past the last question, hands over to the next event instead
        // of showing anything.
        if (asksNoQuestion(m_currentEvent) || m_choiceIndex >= list.size()) {
            qCDebug(lcSenior) << "showItems signal_playNext.";
            emit signal_playNext();
            return;
        }
        question = list.at(m_choiceIndex).text.text;
        items = list.at(m_choiceIndex).items;
    } else if (m_currentEvent.type == QLatin1String("MTmultipleChoice")) {
        question = m_currentEvent.mt_text.text;
        items = m_currentEvent.items;
    } else {
        // Any other type shows nothing and emits no signal from here.
        return;
    }
    label->setText(question);
    label->show();
    clearLayout(verticalLayout);
    for (int j = 0; j < items.size(); ++j) {
        auto *row = new MReadAndClickItemWidget(this);
        // Each row receives its index and m_usedItems, which after a click holds the picked item,
        // so the rows drawn again after an answer have the choice made.
        row->setItemInfoWithIndex(j, items.at(j), m_usedItems);
        verticalLayout->addWidget(row);
        connect(row, &MReadAndClickItemWidget::signal_selectFinishWithItemInfo, this,
                &HighSchoolMTmultipleChoicesWidget::slot_didSeletcItem);
    }
    // The question shown waits for one answer; building it again after the answer does not
    // open it a second time.
    if (!laterPending())
        openAnswers();
}

int HighSchoolMTmultipleChoicesWidget::questionScores() const
{
    if (m_currentEvent.type == QLatin1String("MTmultipleChoices")) {
        // -1 means no question is on screen, either because the index is past the list or because
        // the type is one this page does not ask; the click handler treats that as nothing to
        // judge.
        if (m_choiceIndex < 0 || m_choiceIndex >= m_currentEvent.multipleChoicesList.size())
            return -1;
        return m_currentEvent.multipleChoicesList.at(m_choiceIndex).scores;
    }
    if (m_currentEvent.type == QLatin1String("MTmultipleChoice"))
        return m_currentEvent.scores;
    return -1;
}

void HighSchoolMTmultipleChoicesWidget::slot_didSeletcItem(kivranDataListItem itemInfo)
{
    // One answer per question: a second click, or one after the last question, is not judged.
    const int points = questionScores();
    if (points < 0 || !takeAnswer())
        return;
    // The pick replaces m_usedItems before the rebuild below, so the rows are drawn again with the
    // option that was taken.
    m_usedItems = {itemInfo};
    qCDebug(lcSenior) << "点击Items 没崩溃";
    // The next question follows an answer after a moment.
    later(kNextChoiceMs, [this] { slot_showNextChoice(); });
    showItems();
    const QString contentId = QString::number(itemInfo.id);
    // For example, with two questions worth 2 and 3 points both answered right, the score goes 0,
    // 2, 5; a wrong answer writes its row with 0 and leaves the score unchanged.
    if (itemInfo.isCorrect) {
        AnswerRules::writeStudyRow(true, contentId, points);
        setScore(getScore() + points);
    } else {
        AnswerRules::writeStudyRow(false, contentId, 0);
    }
}

void HighSchoolMTmultipleChoicesWidget::slot_showNextChoice()
{
    if (m_currentEvent.type == QLatin1String("MTmultipleChoices")) {
        // The index moves first: with 3 questions, answering the third makes it 3, equal to the
        // size, so signal_playNext is emitted instead of a fourth showItems.
        ++m_choiceIndex;
        if (m_choiceIndex < m_currentEvent.multipleChoicesList.size())
            showItems();
        else
            emit signal_playNext();
        return;
    }
    qCDebug(lcSenior) << "MTmultipleChoice show next choice";
    // A single-question event has nothing to follow its one answer.
    emit signal_playNext();
}

void HighSchoolMTmultipleChoicesWidget::resizeEvent(QResizeEvent *event)
{
    ExercisePage::resizeEvent(event);
    // Two lines of the question at the window's scale.
    setWidgetFont(label, 16);
    // The base handler runs first; then the label's font and its height limit of 80 scaled units
    // are applied again.
    label->setMaximumHeight(getScaleValue(80));
}
