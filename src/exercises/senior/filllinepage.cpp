#include "filllinepage.h"

#include <algorithm>

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "fillinitemwidget.h"
#include "seniorlog.h"

using namespace SeniorChecks;

FillLinePage::FillLinePage(const QString &objectName, QWidget *parent) : OptionColumnsPage(objectName, parent) {}

void FillLinePage::setKivranEvents(QVector<kivranevents> events)
{
    m_eventList = events;
}

void FillLinePage::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    widget_result->hide();
    m_retry.reset();
    m_currentEvent = event;
    m_step = step;
    startAttempt();
    startQuestion();
}

void FillLinePage::startAttempt()
{
    m_judged = false;
    m_completedBy.clear();
    const QString line = QStringLiteral("<html><head/><body><p style='line-height:8px'> %1 </p></body></html>")
                             .arg(sourceLine())
                             .replace(QLatin1Char('_'), QStringLiteral("_____"));
    m_check.start(line, m_currentEvent.cloze_answer);
    m_displayText = line;
    textLabel->setText(m_displayText);
    textLabel->show();
    showFillItems();
    setOptionsEnabled(true);
}

void FillLinePage::showFillItems()
{
    clearOptions();
    m_currentEvent.items = randomSortDataList(m_currentEvent.items);
    for (int i = 0; i < m_currentEvent.items.size(); ++i) {
        FillInItemWidget *row = addOption(i);
        row->bindData(optionLetter(i), m_currentEvent.items.at(i));
        connect(row, &FillInItemWidget::signal_selectFinish, this, &FillLinePage::slot_chooseFinish);
    }
}

void FillLinePage::slot_chooseFinish(kivranDataListItem event)
{
    // A question is answered once: clicks after its verdict are not judged.
    if (m_judged || !m_check.pick(event.text, event.answer))
        return;
    qCDebug(lcSenior) << "chioseInStr text is:" << event.text << event.answer;
    m_displayText = m_check.shown();
    textLabel->setText(m_displayText);
    if (!m_check.complete())
        return;
    m_judged = true;
    m_completedBy = QString::number(event.id);
    setOptionsEnabled(false);
    m_rightFlag = m_check.right();
    m_displayText = m_check.judged();
    textLabel->setText(m_displayText);
    answer(m_retry, m_rightFlag, m_completedBy, m_currentEvent.scores);
}

void FillLinePage::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String(kSrAgain))
        return;
    if (_str == QLatin1String(kChooseAgain)) {
        // The fail count stays: the next wrong verdict is final.
        startAttempt();
        return;
    }
    if (hasReply(m_currentEvent))
        showSelect();
    else
        closingStep();
}

void FillLinePage::showSelect()
{
    m_operateDataInfo = m_currentEvent;
    operaterSelect();
}

void FillLinePage::slot_playOverThenNext(QString)
{
    if (m_invokerStr == QLatin1String("item"))
        setOptionsEnabled(!m_judged);
    else if (m_invokerStr == QLatin1String("select"))
        closingStep();
}

void FillLinePage::closingStep()
{
    if (!m_eventList.isEmpty() && m_step == m_eventList.size() - 1) {
        m_currentIndex = m_step;
        showAccuracyPanel();
        delayPlayNext(3000);
    } else {
        delayPlayNext(1000);
    }
}

heighSchoolFill_in::heighSchoolFill_in(QWidget *parent) : FillLinePage(QStringLiteral("heighSchoolFill_in"), parent) {}

QString heighSchoolFill_in::sourceLine() const
{
    return m_currentEvent.text;
}

void heighSchoolFill_in::startQuestion()
{
    // Options wait for the question's audio; anything else cannot end, so they are usable at once.
    if (m_currentEvent.media_type != QLatin1String("audio"))
        return;
    m_invokerStr = QStringLiteral("item");
    setOptionsEnabled(false);
    playAudio(m_currentEvent.media_filename, m_currentEvent.timeRange);
}

heightSchoolFillOrderWidget::heightSchoolFillOrderWidget(QWidget *parent)
    : FillLinePage(QStringLiteral("heightSchoolFillOrderWidget"), parent)
{
}

QString heightSchoolFillOrderWidget::sourceLine() const
{
    QString line;
    for (int i = 0; i < m_currentEvent.items.size(); ++i)
        line += QStringLiteral("_ ");
    return line;
}

void heightSchoolFillOrderWidget::startQuestion()
{
    // The line is the question: a video here would hold the options back with no end to wait
    // for, so they are usable at once.
}

namespace {
// Without options nothing is chosen to be judged (the options' own rule tells what then); with
// neither the words of the blanks nor an answer of an option's own, any choice is right.
bool hasAnswerKey(const kivranevents &e)
{
    return e.items.isEmpty() || !ChoiceCheck::rightWhateverPicked(e.cloze_answer, e.items);
}
const char *const kAnswerKey = "cloze_answer, nor an option with an answer of its own";
const char *const kJudgedByKey = "each choice is judged against the words of the blanks and its own answer: with "
                                 "neither, every choice is written right, whichever option it is";
} // namespace

PageNeeds heighSchoolFill_in::pageNeeds(const QString &)
{
    return PageNeeds()
        .leavesIntroduction()
        // Of no options and no sentence the page shows an empty line; one of a sentence stands on it
        // (the options' own rule).
        .decides([](const kivranevents &e, const EventPlace &) {
            if (!e.items.isEmpty() || !e.text.trimmed().isEmpty())
                return PageNeeds::Decision::shows();
            return PageNeeds::Decision::refused(
                Refusal::Failure::Blank,
                QStringLiteral("it has neither options nor a sentence: the page shows an empty line and waits, blank"));
        })
        // A sentence said by its sound is filled as heard, the picks in its order.
        .needs(PageNeeds::TextOrSound, Refusal::Failure::Unasked,
               QStringLiteral("the sentence with its blanks, shown or said: without either the learner fills blanks "
                              "never shown or said"))
        // Without options nothing is chosen to be judged: the options' own rule tells what then. Without
        // the words of the blanks the first choice completes the line, judged against no word: wrong for
        // an option with an answer of its own, right for one of none (as the options of a question kept
        // on this page are).
        .needs(
            [](const kivranevents &e) {
                return e.items.isEmpty() || ChoiceCheck::holdsWord(e.cloze_answer)
                       || std::none_of(e.items.begin(), e.items.end(), [](const kivranDataListItem &option) {
                              return ChoiceCheck::holdsWord(option.answer);
                          });
            },
            QStringLiteral("cloze_answer"), Refusal::Failure::JudgedWrong,
            QStringLiteral("the words of the blanks, against which each choice is judged: without them the first "
                           "choice is judged against no word, and an option with an answer of its own is judged "
                           "wrong"))
        .needs(hasAnswerKey, QLatin1String(kAnswerKey), Refusal::Failure::RightForNothing, QLatin1String(kJudgedByKey))
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
               QStringLiteral("the options to fill the blanks with: without them nothing can be chosen"));
}

PageNeeds heightSchoolFillOrderWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .leavesIntroduction()
        .needs(hasAnswerKey, QLatin1String(kAnswerKey), Refusal::Failure::RightForNothing, QLatin1String(kJudgedByKey))
        // Without pieces nothing is chosen to be judged against the order: what is missing then is
        // the pieces' (the line is empty and the page stands). Of pieces with an answer of their own,
        // without the order, the first is judged wrong.
        .needs([](const kivranevents &e) { return e.items.isEmpty() || ChoiceCheck::holdsWord(e.cloze_answer); },
               QStringLiteral("cloze_answer"), Refusal::Failure::JudgedWrong,
               QStringLiteral("the order of the pieces, against which each choice is judged"))
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Piece, 1, Refusal::Failure::Stands,
               QStringLiteral("the pieces to put in order"));
}
