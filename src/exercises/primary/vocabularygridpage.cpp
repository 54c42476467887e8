/*
 * Shared base of the vocabulary grids. setupGrid builds a panel (clip area, optional picture, word
 * text) beside a scroll area holding a two-column grid of cards. loadWords fills that grid with
 * one card per word of the class's dataList, and the click, step and judging helpers all act on
 * the card at m_currentIndex. Card clicks come back through slot_searchItem, which each grid
 * implements. The current word's steps run from m_childEvents at m_childIndex through
 * runCurrentStep, m_retry is reset for each word, and zoom keeps card and picture sizes in step
 * with the window's scale.
 */
#include "vocabularygridpage.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

#include "primarylog.h"
#include "primaryspeakingpage.h"
#include "stylesheetutil.h"
#include "vocabularylookandrepeatitem.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace {

// Scroll bar look: an 8-pixel vertical bar whose handle darkens from 25% to 50% black on hover,
// with the arrow buttons collapsed to zero height.
const char *const kScrollAreaStyle =
    "#QScrollBar::scrollArea{border-radius:5px;border:0px;}"
    "QScrollBar::vertical{width:8px;background:rgba(0,0,0,0%);padding-top:9px;padding-bottom:9px;}"
    "QScrollBar::handle:vertical{width:8px;background:rgba(0,0,0,25%);border-radius:4px;min-height:20;}"
    "QScrollBar::handle:vertical:hover{width:8px;background:rgba(0,0,0,50%);border-radius:4px;min-height:20;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:rgba(0,0,0,10%);border-radius:4px;}";

// Border-image style for a picture name: resolved to a file path through the router, then passed
// through StyleSheetUtil::urlArgument for the url() argument.
QString pictureStyle(const QString &picture)
{
    return QStringLiteral("border-image: url(%1);")
        .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(picture)));
}

} // namespace

// m_retry starts from PrimarySpeakingPage::kRetryRule, so the grids judge speech with the same
// retry rule as the speaking pages.
VocabularyGridPage::VocabularyGridPage(QWidget *parent)
    : ExercisePage(parent), m_retry(PrimarySpeakingPage::kRetryRule)
{
    // A word's clip shares the page with the grid: the small video size.
    m_isLargeVideo = false;
}

// Must run before loadWords, which uses gridLayout and scrollAreaWidgetContents without a null
// check.
void VocabularyGridPage::setupGrid(const Form &form)
{
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(form.pageStyle);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    horizontalLayout->addWidget(widgetBg);
    auto *horizontalLayout_2 = new QHBoxLayout(widgetBg);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    widgetVideoBg = new QWidget(widgetBg);
    widgetVideoBg->setObjectName(QStringLiteral("widgetVideoBg"));
    widgetVideoBg->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout = new QVBoxLayout(widgetVideoBg);
    widgetVideo = new QWidget(widgetVideoBg);
    widgetVideo->setObjectName(QStringLiteral("widgetVideo"));
    verticalLayout_Video = new QVBoxLayout(widgetVideo);
    verticalLayout_Video->setSpacing(0);
    labelText = new QLabel(widgetVideoBg);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setAlignment(Qt::AlignCenter);
    labelText->setStyleSheet(form.textStyle);
    m_textPoints = form.textPoints;
    m_partFinishMs = form.partFinishMs;
    setWidgetFont(labelText, m_textPoints);
    // With a picture, the clip area (holding the 210-pixel picture label) and the text share
    // height 200:100, and a spacer takes the rest. Without one they share 4:1 with no spacer, and
    // labelPic stays null, which zoom and showWordInPanel check.
    if (form.picture) {
        verticalLayout->setContentsMargins(25, 28, 20, 0);
        verticalLayout_Video->setContentsMargins(0, 25, 0, 25);
        labelPic = new QLabel(widgetVideo);
        labelPic->setObjectName(QStringLiteral("labelPic"));
        labelPic->setFixedHeight(210);
        verticalLayout_Video->addWidget(labelPic);
        labelText->setWordWrap(true);
        verticalLayout->addWidget(widgetVideo, 200);
        verticalLayout->addWidget(labelText, 100);
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    } else {
        verticalLayout_Video->setContentsMargins(0, 0, 0, 0);
        verticalLayout->addWidget(widgetVideo, 4);
        verticalLayout->addWidget(labelText, 1);
    }
    // An empty panelStyle leaves the panel's colour to updateStyle; a non-empty one is fixed here,
    // and updateStyle then returns at once.
    m_coloursBySchool = form.panelStyle.isEmpty();
    if (!m_coloursBySchool)
        widgetVideoBg->setStyleSheet(form.panelStyle);

    scrollArea = new QScrollArea(widgetBg);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setStyleSheet(QLatin1String(kScrollAreaStyle));
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    gridLayout = new QGridLayout(scrollAreaWidgetContents);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(30);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidget(scrollAreaWidgetContents);

    // Stretches apply by item index in the order added below. Entries past the fifth are ignored,
    // and missing ones leave that item at stretch 0. With {1, 9, 1, 9, 1}, the panel and the grid
    // each get 9 of 21 parts of the width.
    const QList<int> &s = form.stretches;
    horizontalLayout_2->addItem(new QSpacerItem(32, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(widgetVideoBg);
    horizontalLayout_2->addItem(new QSpacerItem(32, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(scrollArea);
    horizontalLayout_2->addItem(new QSpacerItem(32, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (int i = 0; i < s.size() && i < 5; ++i)
        horizontalLayout_2->setStretch(i, s.at(i));
}

// PartDataList is always taken as a whole list. With All, the text need comes from
// needsSentenceSaidWhenSpoken; with AfterHerRecording, the custom check below decides.
PageNeeds VocabularyGridPage::wordNeeds(bool goesThroughWords, WordSteps steps)
{
    PageNeeds needs;
    needs.takesWholeList(PageNeeds::Whole::PartDataList);
    // The word said is its card's (currentWord).
    if (steps == WordSteps::All)
        needs.needsSentenceSaidWhenSpoken(PageNeeds::Text);
    else
        needs.needs(
            [](const kivranevents &word) {
                // The first step is skipped, and qMin keeps the start inside a short list: with 0
                // steps the range is empty, with 3 steps it covers steps 1 and 2. A word fails
                // only when such a later step is "sr" and its trimmed text is empty.
                const bool saidAfterHer =
                    std::any_of(word.childEvents.begin() + qMin(1, int(word.childEvents.size())), word.childEvents.end(),
                                [](const kivranchildEventsItem &step) { return step.type == QLatin1String("sr"); });
                return !saidAfterHer || !word.text.trimmed().isEmpty();
            },
            QStringLiteral("text"), Refusal::Failure::Unasked,
            QStringLiteral("a step \"sr\" after her recording has her say it for a score: without it she is asked to "
                           "say a sentence the page never gave"));
    // Decision order: no part, or a part with words, shows. An empty part of a self-running grid
    // with an introduction left ends the part. Every other empty part is refused as blank.
    return needs.decides([goesThroughWords](const kivranevents &, const EventPlace &place) {
        if (!place.part || !place.part->dataList.isEmpty())
            return PageNeeds::Decision::shows();
        if (goesThroughWords && place.introductionLeft)
            return PageNeeds::Decision::goes(
                PageNeeds::Way::EndsPart,
                QStringLiteral("its cards are the words of the part's dataList (loadWords), which holds none: the "
                               "grid plays the part's introduction, goes through no word and ends the part"));
        return PageNeeds::Decision::refused(
            Refusal::Failure::Blank,
            QStringLiteral("its cards are the words of the part's dataList (loadWords), which holds none: the grid "
                           "shows no word and waits, blank"));
    });
}

void VocabularyGridPage::updateStyle()
{
    if (!m_coloursBySchool)
        return;
    // The school type is read on each call, so a later call picks up a changed type: green for
    // UNIT_PRIMARY_LETS_START, teal for any other.
    widgetVideoBg->setStyleSheet(ZoDataManager::instance()->getSchoolType() == UNIT_PRIMARY_LETS_START
                                     ? QStringLiteral("background-color: #6baa3a;border-radius: 4px")
                                     : QStringLiteral("background-color: #3eafba;border-radius: 4px"));
}

void VocabularyGridPage::loadWords(const kivranevents &event, int step, int cardMinHeight)
{
    // The grid's words come from the router's class info dataList, not from the event passed in.
    beginEvent(event, step);
    takeIntroduction();
    m_dataList = ZoRouterManager::instance()->getClassInfo().dataList;
    m_currentIndex = 0;
    m_childIndex = 0;
    // The first word's steps are loaded now, so the first finished sound has steps to run. With no
    // words the list is empty, and runCurrentStep returns false.
    m_childEvents = m_dataList.isEmpty() ? QVector<kivranchildEventsItem>() : m_dataList.first().childEvents;
    // Every word gets its retry: a word given up on does not cost the next load its try.
    m_retry.reset();

    // The cards of the last load go at once: until they are deleted they must neither show nor
    // answer a click with an index of the old list.
    for (VocabularyLookAndRepeatItem *old : qAsConst(m_itemList)) {
        old->disconnect(this);
        old->hide();
        old->deleteLater();
    }
    m_itemList.clear();
    m_cardMinHeight = cardMinHeight;
    clearLayout(gridLayout);
    for (int i = 0; i < m_dataList.size(); ++i) {
        auto *card = new VocabularyLookAndRepeatItem(scrollAreaWidgetContents);
        card->bindData(m_dataList.at(i), i);
        connect(card, &VocabularyLookAndRepeatItem::signal_searchItem, this, &VocabularyGridPage::slot_searchItem);
        // Two cards a row: index 5 goes to row 2, column 1.
        gridLayout->addWidget(card, i / 2, i % 2);
        m_itemList << card;
    }
    // The new cards were created after the last resize, so zoom sizes them now.
    zoom();
}

int VocabularyGridPage::currentCard() const
{
    if (m_dataList.isEmpty())
        return -1;
    // No card current (after a load or a second click): the panel and the steps use the first.
    if (m_currentIndex < 0 || m_currentIndex >= m_dataList.size())
        return 0;
    return m_currentIndex;
}

const kivranevents *VocabularyGridPage::currentWord() const
{
    const int i = currentCard();
    return i < 0 ? nullptr : &m_dataList.at(i);
}

VocabularyLookAndRepeatItem *VocabularyGridPage::currentItem() const
{
    const int i = currentCard();
    return i < 0 || i >= m_itemList.size() ? nullptr : m_itemList.at(i);
}

// prepareWord runs before the index moves. With i past the end, m_childEvents is emptied and the
// index still moves past the end, which nextItem reads as the end of the part.
void VocabularyGridPage::turnToWord(int i)
{
    prepareWord(i);
    m_currentIndex = i;
}

// From index -1 this turns to card 0. From the last card, n - 1, it moves to n and schedules the
// part's end after m_partFinishMs instead of playing a sound.
void VocabularyGridPage::nextItem()
{
    turnToWord(m_currentIndex + 1);
    if (m_currentIndex >= m_dataList.size()) {
        delayPartFinish(m_partFinishMs);
        return;
    }
    m_invokerStr = QStringLiteral("clickEvent");
    playSound(m_dataList.at(m_currentIndex).clickEvents.click_1);
}

void VocabularyGridPage::prepareWord(int i)
{
    forgetReports();
    m_childIndex = 0;
    // An index outside the list leaves no steps, so runCurrentStep returns false at once.
    m_childEvents = i >= 0 && i < m_dataList.size() ? m_dataList.at(i).childEvents : QVector<kivranchildEventsItem>();
    m_retry.reset();
}

void VocabularyGridPage::showWordInPanel(bool picture)
{
    const kivranevents *word = currentWord();
    if (!word)
        return;
    // labelPic exists only in the picture form; the plain form updates the text alone.
    if (picture && labelPic) {
        labelPic->setStyleSheet(pictureStyle(word->picture));
        labelPic->show();
    }
    labelText->setText(word->text);
}

void VocabularyGridPage::playSound(const kivranchildEventsItem &sound)
{
    operaterMedia(sound.media_type, sound.media_filename, sound.timeRange);
}

void VocabularyGridPage::operaterchildEvents(const kivranchildEventsItem &item)
{
    qCDebug(lcPrimary) << "operaterchildEvents..." << item.type;
    const kivranevents *word = currentWord();
    if (item.type == QLatin1String("sr")) {
        startSpeech(word ? word->text : QString(), 0);
    } else if (item.type == QLatin1String("repeat")) {
        if (!word)
            return;
        // The "end" tag lets the grid's finish handler tell this sound apart from a card's click
        // sound.
        m_invokerStr = QStringLiteral("end");
        playSound(word->clickEvents.click_1);
    } else if (item.type == QLatin1String("record") || item.type == QLatin1String("replay")) {
        runChildStep(item, QString(), 0);
    }
}

bool VocabularyGridPage::runCurrentStep()
{
    // The grids advance m_childIndex after each step; once it passes the end this returns false
    // and the caller moves on.
    if (m_childIndex < 0 || m_childIndex >= m_childEvents.size())
        return false;
    operaterchildEvents(m_childEvents.at(m_childIndex));
    return true;
}

bool VocabularyGridPage::playClickSound(int _num)
{
    // Worked trace: clicking card 2 three times sets the flag false, true, false, so the sounds
    // alternate click_1, click_2, click_1; clicking another card resets it to false. The styles
    // change before the range check, so an out-of-range index unselects every card and plays
    // nothing.
    m_isSecondClick = _num == m_currentIndex ? !m_isSecondClick : false;
    m_currentIndex = _num;
    qCDebug(lcPrimary) << "allItemssize" << m_itemList.size();
    for (int i = 0; i < m_itemList.size(); ++i) {
        if (i == _num)
            m_itemList.at(i)->setSelectedStyle();
        else
            m_itemList.at(i)->setNormalStyle();
    }
    m_invokerStr = QStringLiteral("clickEvent");
    if (_num < 0 || _num >= m_dataList.size())
        return false;
    const kivranClickEvents &sounds = m_dataList.at(_num).clickEvents;
    // A repeated click on a card without a second sound plays click_1 again and returns false.
    if (m_isSecondClick && !sounds.click_2.media_filename.isEmpty()) {
        qCDebug(lcPrimary) << "click_event 2";
        playSound(sounds.click_2);
        return true;
    }
    qCDebug(lcPrimary) << "click_event 1";
    playSound(sounds.click_1);
    return false;
}

VocabularyGridPage::Judged VocabularyGridPage::judgeWord(const QString &json)
{
    // m_retry.judge gets whether the attempt was right and the word's scores (0 with no current
    // word). The grids pass its outcome on to answer.
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(json);
    const int score = verdict.info.result.overall;
    const bool right = verdict.right;
    const kivranevents *word = currentWord();
    const AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(right, word ? word->scores : 0);
    return {verdict.scored, score, right, o};
}

void VocabularyGridPage::zoom()
{
    if (!labelText)
        return;
    // The panel picture keeps 210 of a 600-high design: a main rect 900 high gives 315.
    if (labelPic)
        labelPic->setFixedHeight(int(ZoRouterManager::instance()->getMainWidgetRect().height() * 210.0 / 600.0));
    setWidgetFont(labelText, m_textPoints);
    const float f = getScaleFactor();
    for (VocabularyLookAndRepeatItem *card : qAsConst(m_itemList)) {
        // Worked example: a scale factor of 1.5 gives pictures of 270 x 189. With m_cardMinHeight
        // 100, the card's minimum is the larger of getScaleValue(100) and 189.
        card->setPictureSize(int(f * 180), int(f * 126));
        // A long list scrolls: no card is squeezed below its picture.
        if (m_cardMinHeight > 0)
            card->setMinimumHeight(qMax(getScaleValue(m_cardMinHeight), int(f * 126)));
    }
}

void VocabularyGridPage::resizeEvent(QResizeEvent *event)
{
    ExercisePage::resizeEvent(event);
    zoom();
}
