#include "vocabularylookandrepeat.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

VocabularyLookAndRepeat::VocabularyLookAndRepeat(QWidget *parent) : VocabularyGridPage(parent)
{
    setObjectName(QStringLiteral("VocabularyLookAndRepeat"));
    resize(759, 385);
    Form form;
    form.pageStyle = QStringLiteral("background-color: #e6dec6;");
    form.stretches = {1, 9, 1, 9, 1};
    form.panelStyle = QStringLiteral("background-color: #cdbe92;");
    form.textStyle = QStringLiteral("color: #554230;");
    form.textPoints = 15;
    form.partFinishMs = 200;
    setupGrid(form);
}

PageNeeds VocabularyLookAndRepeat::pageNeeds(const QString &)
{
    // Each word in turn is shown and said in the panel, its click sound heard and its steps run,
    // whether or not its card shows a picture: a word shows or asks nothing only without any of
    // them.
    return wordNeeds(true).showsNothingWithout(
        [](const kivranevents &word, const EventPlace &) {
            const kivranchildEventsItem &sound = word.clickEvents.click_1;
            return PageNeeds::hasOwnContent(word) || PageNeeds::asksToSpeak(word)
                   || PageNeeds::segmentPlays(sound.media_type, sound.media_filename, sound.timeRange);
        },
        Refusal::Failure::NothingAsked,
        QStringLiteral("a word with nothing of its own, no sound and no step that has the learner say it shows and "
                       "asks nothing"));
}

void VocabularyLookAndRepeat::loadData(const kivranevents event, const int step)
{
    loadWords(event, step, 100);
    if (hasIntroduction()) {
        playIntroductionItem();
        return;
    }
    m_invokerStr = QStringLiteral("clickEvent");
    if (const kivranevents *word = currentWord())
        playSound(word->clickEvents.click_1);
}

ExercisePage::VideoPlace VocabularyLookAndRepeat::videoPlace()
{
    return {verticalLayout_Video, nullptr, nullptr};
}

void VocabularyLookAndRepeat::showPanel(StepMedia what)
{
    // A word heard without a clip leaves the clip's place empty: the word has the panel to itself.
    if (what == StepMedia::Video)
        widgetVideo->show();
    else if (what == StepMedia::Sound)
        widgetVideo->hide();
    if (const kivranevents *word = currentWord())
        labelText->setText(word->text);
    fitWord();
}

void VocabularyLookAndRepeat::resizeEvent(QResizeEvent *event)
{
    VocabularyGridPage::resizeEvent(event);
    fitWord();
}

void VocabularyLookAndRepeat::fitWord()
{
    // The panel's share of the page is known from the page's layout; the word's box is the
    // panel's fifth under a clip (the layout's stretches) and the whole panel without one.
    layout()->activate();
    widgetBg->layout()->activate();
    const QMargins margins = verticalLayout->contentsMargins();
    const int width = widgetVideoBg->width() - margins.left() - margins.right();
    const int height = widgetVideoBg->height() - margins.top() - margins.bottom();
    if (width <= 0 || height <= 0)
        return;
    const int box = widgetVideo->isHidden() ? height : (height - verticalLayout->spacing()) / 5;
    // The form's design size (points at 96 dpi) is the least a long word shrinks to; it wraps below it.
    const int design = getScaleValue(m_textPoints * 4 / 3);
    // Large and clear, but a word alone in a tall panel is still a word, not a poster.
    int pixels = qMin(box / 2, getScaleValue(48));
    QFont font = labelText->font();
    font.setPixelSize(qMax(pixels, 1));
    const QString word = labelText->text();
    while (pixels > design && QFontMetrics(font).horizontalAdvance(word) > width * 9 / 10) {
        pixels -= 1;
        font.setPixelSize(pixels);
    }
    font.setPixelSize(qMax(pixels, design));
    labelText->setFont(font);
    labelText->setWordWrap(true);
}


void VocabularyLookAndRepeat::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        if (playNextIntroductionItem())
            return;
        // After the prompts, the sound of the word the page was loaded with.
        m_invokerStr = QStringLiteral("clickEvent");
        playSound(m_operateDataInfo.clickEvents.click_1);
    } else if (_invoker == QLatin1String("clickEvent")) {
        if (!runCurrentStep())
            nextItem();
    } else if (_invoker == QLatin1String("end")) {
        nextItem();
    }
}

void VocabularyLookAndRepeat::slot_childEventItemFinish()
{
    ++m_childIndex;
    if (!runCurrentStep())
        nextItem();
}

void VocabularyLookAndRepeat::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("again")) {
        kivranchildEventsItem sr;
        sr.type = QStringLiteral("sr");
        operaterchildEvents(sr);
        return;
    }
    nextItem();
}

void VocabularyLookAndRepeat::slot_recordFinish(QString _jsonStr)
{
    const kivranevents *word = currentWord();
    const Judged j = judgeWord(_jsonStr);
    const QString contentId = word ? QString::number(word->content_id) : QString::number(0);
    // The row of a right word goes first, a settled wrong one after its cue is asked for.
    answer(j.outcome, contentId, j.right ? RowOrder::BeforeCue : RowOrder::OnceCueAsked);
}

void VocabularyLookAndRepeat::slot_searchItem(kivranevents _data, int _num)
{
    Q_UNUSED(_data)
    if (_num < 0 || _num >= m_dataList.size())
        return;
    m_currentIndex = _num - 1;
    nextItem();
}
