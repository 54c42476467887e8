#include "wordrepetitionsr.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "primarylog.h"
#include "vocabularylookandrepeatitem.h"

WordRepetitionSr::WordRepetitionSr(QWidget *parent) : VocabularyGridPage(parent)
{
    setObjectName(QStringLiteral("WordRepetitionSr"));
    resize(960, 540);
    Form form;
    form.pageStyle = QStringLiteral("background-color: #ffffff;");
    form.stretches = {60, 345, 50, 440, 40};
    form.picture = true;
    form.textStyle = QStringLiteral("color: #554230;");
    form.textPoints = 30;
    setupGrid(form);
}

PageNeeds WordRepetitionSr::pageNeeds(const QString &)
{
    // The learner finds a word by its picture: a card without one is blank, and its word comes only
    // to the panel; the part plays as long as another card shows its picture. She says the words in
    // any order, as often as she likes: the grid never ends by itself (slot_childEventItemFinish
    // leads nowhere), and she leaves it through the top bar.
    return wordNeeds()
        .showsNothingWithout(PageNeeds::Picture, Refusal::Failure::Stands,
                             QStringLiteral("a word card without its picture shows nothing to click"))
        .leftThroughTopBar();
}

void WordRepetitionSr::loadData(const kivranevents event, const int step)
{
    updateStyle();
    loadWords(event, step, 0);
    if (hasIntroduction()) {
        playIntroductionItem();
    } else if (const kivranevents *first = currentWord()) {
        // Without prompts the first word introduces itself with its own sound.
        m_invokerStr.clear();
        operaterMedia(first->media_type, first->media_filename, first->timeRange);
    }
    showWordInPanel(true);
    if (m_videoWidget && widgetVideo->isAncestorOf(m_videoWidget) && !m_videoWidget->isHidden())
        labelPic->hide();
}

ExercisePage::VideoPlace WordRepetitionSr::videoPlace()
{
    return {verticalLayout_Video, nullptr, nullptr};
}

void WordRepetitionSr::showPanel(StepMedia what)
{
    showWordInPanel(true);
    // The panel holds the picture or the clip whole, not both: a clip takes the picture's place
    // while it plays, and the next word's sound brings the picture back.
    if (!m_videoWidget || !widgetVideo->isAncestorOf(m_videoWidget))
        return;
    if (what == StepMedia::Video) {
        labelPic->hide();
        m_videoWidget->show();
    } else {
        m_videoWidget->hide();
    }
}

void WordRepetitionSr::slot_playOverThenNext(QString _invoker)
{
    qCDebug(lcPrimary) << "slot_playOverThenNext _invoker:" << _invoker << m_childIndex;
    if (_invoker == QLatin1String("system")) {
        playNextIntroductionItem();
    } else if (_invoker == QLatin1String("clickEvent")) {
        runCurrentStep();
    }
}

void WordRepetitionSr::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("again"))
        runCurrentStep();
}

void WordRepetitionSr::slot_recordFinish(QString _jsonStr)
{
    const kivranevents *word = currentWord();
    VocabularyLookAndRepeatItem *card = currentItem();
    const Judged j = judgeWord(_jsonStr);
    const QString contentId = QString::number(word ? word->content_id : 0);
    if (j.right) {
        if (card)
            card->setTrophy(AnswerRules::trophies(j.score));
        answer(j.outcome, contentId, RowOrder::OnceCueAsked);
        return;
    }
    // A low score first asks for the moving-on cue and clears the card; the cue of the retry rule
    // asked right after replaces it, and only its hint is awaited.
    if (j.scored) {
        playSystemMedia(26, QStringLiteral("yes"));
        if (card)
            card->setTrophy(0);
    }
    answer(j.outcome, contentId, RowOrder::OnceCueAsked);
}

void WordRepetitionSr::slot_searchItem(kivranevents _data, int _num)
{
    Q_UNUSED(_data)
    if (_num < 0 || _num >= m_dataList.size())
        return;
    prepareWord(_num);
    playClickSound(_num);
}
