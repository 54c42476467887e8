#include "vocabularylooklisten.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

VocabularyLookListen::VocabularyLookListen(QWidget *parent) : VocabularyGridPage(parent)
{
    setObjectName(QStringLiteral("VocabularyLookListen"));
    resize(960, 540);
    Form form;
    form.pageStyle = QStringLiteral("background-color: #ffffff;");
    form.stretches = {60, 345, 50, 440, 40};
    form.picture = true;
    form.textStyle = QStringLiteral("color: #ffffff;");
    form.textPoints = 30;
    form.partFinishMs = 2000;
    setupGrid(form);
    awaitLearnerRecordings(true);
}

PageNeeds VocabularyLookListen::pageNeeds(const QString &)
{
    // The grid goes from word to word on her own recordings alone, whichever card she clicks: a
    // card without its picture only keeps its sound from her, and the panel shows each word as the
    // grid turns to it. A grid of none is blank cards beside a panel that shows nothing until a
    // word plays: blank where no introduction plays first; after one the panel shows the first
    // word, and she says word after word from it.
    return wordNeeds(false, WordSteps::AfterHerRecording)
        .showsNothingWithout(
            [](const kivranevents &word, const EventPlace &grid) {
                return !word.picture.trimmed().isEmpty() || grid.introductionLeft;
            },
            Refusal::Failure::Blank,
            QStringLiteral("a word card without its picture shows nothing to click, and with no "
                           "introduction played the panel beside the cards shows nothing either"));
}

void VocabularyLookListen::loadData(const kivranevents event, const int step)
{
    updateStyle();
    loadWords(event, step, 0);
    // No card is current until the pupil clicks one; the first word stands in meanwhile.
    m_currentIndex = -1;
    playIntroductionItem();
}

ExercisePage::VideoPlace VocabularyLookListen::videoPlace()
{
    return {verticalLayout_Video, labelPic, nullptr};
}

void VocabularyLookListen::showPanel(StepMedia what)
{
    if (what != StepMedia::Video)
        showWordInPanel(true);
    if (const kivranevents *word = currentWord())
        labelText->setText(word->text);
}


void VocabularyLookListen::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        playNextIntroductionItem();
    }
}

void VocabularyLookListen::slot_childEventItemFinish()
{
    ++m_childIndex;
    if (!runCurrentStep())
        nextItem();
}

void VocabularyLookListen::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("again")) {
        kivranchildEventsItem sr;
        sr.type = QStringLiteral("sr");
        operaterchildEvents(sr);
    }
}

void VocabularyLookListen::slot_recordFinish(QString _jsonStr)
{
    // A reading here is practice: it is answered by its cue alone, without a row.
    Judged j = judgeWord(_jsonStr);
    j.outcome.writesRow = false;
    answer(j.outcome, QString());
}

void VocabularyLookListen::slot_searchItem(kivranevents _data, int _num)
{
    Q_UNUSED(_data)
    if (_num < 0 || _num >= m_dataList.size())
        return;
    if (playClickSound(_num))
        m_currentIndex = -1;
}
