/*
 * Runs a fill-in page, with a sentence of "_" blanks above a two-column grid of lettered chips.
 * loadData shuffles the chips once, and showItems lays them out and plays the event's sound. Each
 * chip click, let through by takeAnswer, fills the first blank left in two copies of the sentence:
 * the shown copy gets the picked word and the judged copy gets the chip's full text. When no blank
 * is left, judge compares the judged copy with the event's answer and settles it right, wrong in
 * the test, or through the two-strike retry, whose cues come back to slot_playSystemFinished.
 */
#include "mreadandclickfillinwidget.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "answerrules.h"
#include "clickitemwidget.h"
#include "juniorlog.h"
#include "readandclickparts.h"

namespace {
// A blank of the sentence is a "_" word, also one written against its punctuation ("_.").
const QString kBlank = QStringLiteral("_");

QString withoutBlanks(QString text)
{
    for (const char *c : {"\n", "\t", "\\", " "})
        text.remove(QLatin1String(c));
    return text;
}
} // namespace

MreadAndClickFillInWidget::MreadAndClickFillInWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MreadAndClickFillInWidget::setupUi()
{
    setObjectName(QStringLiteral("MreadAndClickFillInWidget"));
    resize(743, 364);
    setWindowTitle(QStringLiteral("Form"));
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(67, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(40);
    labelText = new QLabel(this);
    labelText->setObjectName(QStringLiteral("labelText"));
    QFont font = labelText->font();
    font.setPointSize(16);
    labelText->setFont(font);
    labelText->setWordWrap(true);
    verticalLayout->addWidget(labelText);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(30);
    gridLayout->setVerticalSpacing(20);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setAlignment(Qt::AlignTop);
    verticalLayout->addWidget(widget);
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(1, 3);
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->addItem(new QSpacerItem(67, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 8);
    horizontalLayout->setStretch(2, 1);
}

PageNeeds MreadAndClickFillInWidget::pageNeeds(const QString &)
{
    // Without chips the page never comes to the sentence: each demand holds of such an event, and
    // the items' rule tells what the learner meets then.
    const auto noChips = [](const kivranevents &e) { return e.items.isEmpty(); };
    // A sentence of nothing but spaces counts as no sentence.
    const auto noText = [](const kivranevents &e) { return e.text.trimmed().isEmpty(); };
    return PageNeeds()
        .silencesIntroduction()
        .needs([=](const kivranevents &e) { return noChips(e) || !noText(e) || PageNeeds::playsSound(e); },
               QStringLiteral("text or sound"), Refusal::Failure::Unasked,
               QStringLiteral("the sentence the chips fill, shown or said: without either the learner picks a word "
                              "for a sentence never shown or said"))
        .needs([=](const kivranevents &e) { return noChips(e) || !noText(e) || isAnswer(e.text, e.answer); },
               QStringLiteral("text"), Refusal::Failure::JudgedWrong,
               QStringLiteral("the sentence with its blanks: without it the first pick is judged at once, as an "
                              "empty sentence, against the answer, and no pick can be right"))
        .needs([=](const kivranevents &e) { return noChips(e) || hasBlankToFill(e) || isAnswer(e.text, e.answer); },
               QStringLiteral("blank in its text"), Refusal::Failure::JudgedWrong,
               QStringLiteral("a pick fills the sentence's first blank: a sentence of none is judged at the first "
                              "pick, as it stands, against the answer, and it is not the answer"))
        .needs([=](const kivranevents &e) { return noChips(e) || !hasBlankToFill(e) || !judged(e.answer).isEmpty(); },
               QStringLiteral("answer"), Refusal::Failure::JudgedWrong,
               QStringLiteral("the filled sentence is judged against it: without it no filling is right"))
        .needs([=](const kivranevents &e) { return noChips(e) || hasBlankToFill(e) || !isAnswer(e.text, e.answer); },
               QStringLiteral("answer to judge a pick by"), Refusal::Failure::RightForNothing,
               QStringLiteral("its sentence, with no blank a pick fills, is its answer as it stands (neither of "
                              "them given, or the two the same): the first pick is written right, whichever chip "
                              "it is"))
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Blank,
               QStringLiteral("without chips the page clears its sentence and waits, blank, with nothing to click"));
}

bool MreadAndClickFillInWidget::hasBlankToFill(const kivranevents &event)
{
    return AnswerRules::hasBlank(event.text, kBlank);
}

QString MreadAndClickFillInWidget::judged(const QString &sentence)
{
    return withoutBlanks(sentence);
}

bool MreadAndClickFillInWidget::isAnswer(const QString &filled, const QString &answer)
{
    // Both sides go through the same stripping, so an empty answer matches a sentence that is
    // empty or all whitespace.
    return judged(filled) == judged(answer);
}

void MreadAndClickFillInWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // The retry count starts afresh for each event, so a wrong pick on the last event gives no
    // strike here.
    m_retry.reset();
    // showItems sets both copies again, so these lines matter only on the path with no chips,
    // where questionText() then returns the unfilled sentence.
    m_QuestionText = event.text;
    m_AnswerText = event.text;
    qCDebug(lcJunior) << "currentEventInfo text is:" << event.answer;
    // The introduction is taken so that no later page of the part plays it, and never played.
    takeIntroduction();
    if (event.items.isEmpty()) {
        // Nothing to choose: the last event's sentence and chips must not stand for this one.
        labelText->clear();
        ReadAndClickParts::emptyLayout(this, gridLayout);
        return;
    }
    // Shuffled once per load: a replay through showItems keeps this order.
    m_currentEventInfo.items = randomSortDataList(m_currentEventInfo.items);
    showItems();
}

void MreadAndClickFillInWidget::showItems()
{
    // Resetting both copies here is what makes a "playAgain" replay start from the unfilled
    // sentence rather than from the wrong one.
    m_QuestionText = m_currentEventInfo.text;
    m_AnswerText = m_currentEventInfo.text;
    labelText->setText(m_QuestionText);
    m_invokerStr.clear();
    operaterMedia(m_currentEventInfo.media_type, m_currentEventInfo.media_filename, m_currentEventInfo.timeRange);
    // The old chips go before new ones are made, so a replay does not double the grid.
    ReadAndClickParts::emptyLayout(this, gridLayout);
    const kivranDataListItem_t &items = m_currentEventInfo.items;
    for (int i = 0; i < items.size(); ++i) {
        auto *chip = new ClickItemWidget(this);
        // Each chip is lettered from 'A' by its place after the shuffle: the third chip shows "C".
        chip->bindData(QString(QChar(65 + i)), items.at(i), true);
        // Two chips per row: with five chips the fifth sits alone at row 2, column 0.
        gridLayout->addWidget(chip, i / 2, i % 2);
        connect(chip, &ClickItemWidget::signal_selectItem, this, &MreadAndClickFillInWidget::slot_chooseFinish);
        // Every chip listens to signal_resetItem, which judge emits to clear the picks after a
        // wrong sentence.
        connect(this, &MreadAndClickFillInWidget::signal_resetItem, chip, &ClickItemWidget::slot_resetItem);
    }
    // Answers are opened only once the grid is built; slot_chooseFinish passes through takeAnswer
    // before taking a pick.
    openAnswers();
    fitChips();
}

void MreadAndClickFillInWidget::showQuestion()
{
    labelText->setText(m_QuestionText);
}

void MreadAndClickFillInWidget::slot_chooseFinish(bool _isCorrect, QString _str, int id)
{
    // The chip's own verdict is ignored: only the whole filled sentence is judged.
    Q_UNUSED(_isCorrect)
    if (!takeAnswer())
        return;
    // The judged copy takes the chip's whole text, while the shown copy takes only
    // AnswerRules::pickedWord of it, so what is compared may differ from what the learner sees.
    m_AnswerText = AnswerRules::fillFirstBlank(m_AnswerText, kBlank, _str);
    m_QuestionText = AnswerRules::fillFirstBlank(m_QuestionText, kBlank, AnswerRules::pickedWord(_str));
    showQuestion();
    // Blanks remain, so answers are reopened for the next pick and nothing is judged yet.
    if (AnswerRules::hasBlank(m_QuestionText, kBlank)) {
        openAnswers();
        return;
    }
    judge(id);
}

void MreadAndClickFillInWidget::judge(int id)
{
    qCDebug(lcJunior) << "m_AnswerText text is:" << judged(m_AnswerText);
    qCDebug(lcJunior) << "answer text is:" << judged(m_currentEventInfo.answer);
    // This is compared before m_AnswerText is replaced by its stripped form on the next line.
    const bool right = isAnswer(m_AnswerText, m_currentEventInfo.answer);
    m_AnswerText = judged(m_AnswerText);
    const bool testMode = m_isMasteryTest != 0;
    // In the test the event's own scores give way to the test score, which settleRight then
    // writes.
    if (testMode)
        m_currentEventInfo.scores = m_masteryTestScore;
    const QString contentId = QString::number(id);
    if (right) {
        m_QuestionText = AnswerRules::recolourPicks(m_QuestionText, true);
        showQuestion();
        settleRight(contentId, m_currentEventInfo.scores, kFirstCues.right);
        return;
    }
    // A wrong sentence is scored zero and flagged wrong before it is settled either way.
    setScore(0);
    setCorrectFlag(false);
    if (testMode) {
        // A test question is settled by its first answer.
        emit signal_resetItem();
        settleWrongInTest(contentId);
    } else if (this->answer(m_retry, false, contentId, 0) == AnswerRules::TwoStrikeRetry::TryAgain) {
        emit signal_resetItem();
    }
    // In both wrong cases the shown sentence recolours its picks as wrong.
    m_QuestionText = AnswerRules::recolourPicks(m_QuestionText, false);
    showQuestion();
}

void MreadAndClickFillInWidget::slot_playSystemFinished(QString _str)
{
    if (_str == QLatin1String("playNext"))
        emit signal_playNext();
    else if (_str == QLatin1String("playAgain"))
        showItems(); // the same chips in the same order
}

void MreadAndClickFillInWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    setWidgetFont(labelText, 16);
    // Spacings follow the scale factor from their design values: 40 between sentence and grid, and
    // 30 and 20 between chips.
    verticalLayout->setSpacing(getScaleValue(40));
    gridLayout->setHorizontalSpacing(getScaleValue(30));
    gridLayout->setVerticalSpacing(getScaleValue(20));
    fitChips();
}

void MreadAndClickFillInWidget::fitChips()
{
    for (ClickItemWidget *chip : widget->findChildren<ClickItemWidget *>()) {
        setWidgetFont(chip->textLabel(), 16);
        setWidgetFont(chip->titleLabel(), 16);
        // A letter at its point size is taller than its design box: the box grows rather than cut it.
        setWidgetSize(20, 20, chip->titleLabel(), true);
        chip->titleLabel()->setFixedSize(chip->titleLabel()->size().expandedTo(chip->titleLabel()->sizeHint()));
        // A chip is at most the scaled 46 px tall, unless the wrapped height of its text needs
        // more.
        chip->setMaximumHeight(qMax(getScaleValue(46), chip->textLabel()->sizeHint().height()));
    }
}
