/*
 * Presents a review question as option tiles beside the event's picture or video, answered either
 * by clicking a tile or by saying the right option. loadData takes the event's first question and
 * builds shuffled tiles in showItems, which also joins the right options' text into m_srText for
 * the speaking steps. It then plays the introduction, the event audio and the child steps in
 * order, each playback end routed by its invoker string through slot_playOverThenNext. Clicks and
 * recordings pass the page's answer gate and share one two-try rule, with separate cues for spoken
 * answers. A button can swap in the reading passage.
 */
#include "mreviewmultiplechoicesspeakwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "answerrules.h"
#include "qrichtext.h"
#include "selectitemwidget.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// This is how many characters a tile is taken to fit on one line when its height is worked out.
const int kLineChars = 35;

// Returns the ceiling of length over kLineChars, never below 1: 0 characters give 1 line, 35 give
// 1, 36 give 2 and 71 give 3.
int lineCount(int length)
{
    // A tile keeps room for one line even without text.
    return qMax(1, (length + kLineChars - 1) / kLineChars);
}
} // namespace

MReviewMultipleChoicesSpeakWidget::MReviewMultipleChoicesSpeakWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
    // The page's scaling is applied to the picture label straight after it is built.
    scaleWidgetSize(labelPic, true);
}

void MReviewMultipleChoicesSpeakWidget::setupUi()
{
    setObjectName(QStringLiteral("MReviewMultipleChoicesSpeakWidget"));
    resize(803, 415);
    verticalLayout_page = new QVBoxLayout(this);
    verticalLayout_page->setContentsMargins(0, 0, 0, 0);
    verticalLayout_page->setSpacing(0);

    buttonRow = new QHBoxLayout();
    // The leading stretch pushes the text button to the right edge; it stays hidden until
    // setKivranEvents shows it.
    buttonRow->addStretch();
    pushButtonText = new QPushButton(this);
    pushButtonText->setObjectName(QStringLiteral("pushButtonText"));
    pushButtonText->setStyleSheet(QStringLiteral("color:#7f4e4a;\nborder:none;"));
    pushButtonText->setCursor(Qt::PointingHandCursor);
    pushButtonText->hide();
    buttonRow->addWidget(pushButtonText);
    verticalLayout_page->addLayout(buttonRow);
    connect(pushButtonText, &QPushButton::clicked, this, &MReviewMultipleChoicesSpeakWidget::on_pushButtonText_clicked);

    widget_choose = new QWidget(this);
    widget_choose->setObjectName(QStringLiteral("widget_choose"));
    chooseColumn = new QVBoxLayout(widget_choose);
    labelText = new QLabel(widget_choose);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setStyleSheet(QStringLiteral("color:#000000;"));
    labelText->setMaximumHeight(700);
    labelText->setWordWrap(true);
    chooseColumn->addWidget(labelText);
    widget = new QWidget(widget_choose);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumHeight(111);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(36);
    row->addStretch(1);
    widget_pic = new QWidget(widget);
    widget_pic->setObjectName(QStringLiteral("widget_pic"));
    widget_pic->setFixedSize(400, 243);
    horizontalLayout_video = new QHBoxLayout(widget_pic);
    horizontalLayout_video->setObjectName(QStringLiteral("horizontalLayout_video"));
    horizontalLayout_video->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(widget_pic);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(400, 243);
    // A built-in default picture stands until showPicture sets the event's own.
    labelPic->setStyleSheet(QStringLiteral("border-image: url(:/images/defaultCourse.png);"));
    horizontalLayout_video->addWidget(labelPic);
    // The picture and the options column share the row 6 to 6, between end stretches of 1 each.
    row->addWidget(widget_pic, 6);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(getScaleValue(20));
    row->addLayout(verticalLayout, 6);
    row->addStretch(1);
    chooseColumn->addWidget(widget, 1);
    verticalLayout_page->addWidget(widget_choose, 1);

    widget_reading = new QWidget(this);
    widget_reading->setObjectName(QStringLiteral("widget_reading"));
    auto *readingColumn = new QVBoxLayout(widget_reading);
    readingColumn->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(widget_reading);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    auto *passage = new QWidget();
    passage->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    passageColumn = new QVBoxLayout(passage);
    title_label = new QLabel(passage);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setMinimumHeight(40);
    title_label->setAlignment(Qt::AlignCenter);
    passageColumn->addWidget(title_label, 40);
    contentLabel = new QRichText(passage);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setWordWrap(true);
    passageColumn->addWidget(contentLabel, 304);
    scrollArea->setWidget(passage);
    readingColumn->addWidget(scrollArea);
    verticalLayout_page->addWidget(widget_reading, 1);
    // The question view and the passage view get equal stretch, but only one of them is visible at
    // a time.
    widget_reading->hide();
}

void MReviewMultipleChoicesSpeakWidget::setEventType(QString _type)
{
    m_eventType = _type;
}

void MReviewMultipleChoicesSpeakWidget::setKivranEvents(kivranevents_t _events, int _displayArticle)
{
    // A part that does not start with a reading_sr event shows only the question view, and the
    // button is left as it was.
    if (_events.isEmpty() || _events.first().type != QLatin1String("reading_sr")) {
        widget_reading->hide();
        widget_choose->show();
        return;
    }
    widget_choose->show();
    widget_reading->hide();
    // The button appears only when _displayArticle is non-zero.
    pushButtonText->setVisible(_displayArticle != 0);
    pushButtonText->setText(QString::fromUtf8("查看原文"));
    title_label->hide();
    const kivranevents &first = _events.first();
    // A title needs more than one event and a first event with is_title equal to 1. It shows that
    // event's text in grey, or its answer when the text is empty.
    if (_events.size() > 1 && first.is_title == 1) {
        title_label->setText(QStringLiteral("<font color=\"#666666\"  style=\"font-size:20px;\">")
                             + (first.text.isEmpty() ? first.answer : first.text) + QStringLiteral("</font>"));
        title_label->show();
    }
    // The passage is built from all the events, the title event included.
    contentLabel->setTextWithEvents(_events);
}

void MReviewMultipleChoicesSpeakWidget::on_pushButtonText_clicked()
{
    // Each click swaps which view is visible, and the button label alternates between its two
    // strings to match.
    m_isShowReading = !m_isShowReading;
    widget_choose->setVisible(!m_isShowReading);
    widget_reading->setVisible(m_isShowReading);
    pushButtonText->setText(QString::fromUtf8(m_isShowReading ? "查看题目" : "查看原文"));
}

// A spoken answer shares the question's one retry, with cues of its own and without starting the
// count again.
const AnswerRules::TwoStrikeRetry::Rule MReviewMultipleChoicesSpeakWidget::kSpokenRule{
    {JuniorPage::kSecondCues.right, QString()},
    {JuniorPage::kSecondCues.again, QStringLiteral("srAgain")},
    {JuniorPage::kSecondCues.settled, QString()},
    true,
    false,
    false};

PageNeeds MReviewMultipleChoicesSpeakWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .passesOver(&MReviewMultipleChoicesSpeakWidget::passesOver,
                    QStringLiteral("an event without questions is passed over"))
        .optionsOfEachQuestion(
            PageNeeds::ItemShows::Text, 0, Refusal::Failure::Stands,
            QStringLiteral("an option tile shows its text, and the right one is the sentence to say"));
}

bool MReviewMultipleChoicesSpeakWidget::passesOver(const kivranevents &event)
{
    // pageNeeds uses this as its pass-over predicate, and loadData checks the same condition and
    // returns early.
    return event.multipleChoicesList.isEmpty();
}

void MReviewMultipleChoicesSpeakWidget::loadData(const kivranevents _event, const int _step)
{
    // Both view flags start cleared for every event.
    m_isShowReading = false;
    m_isLargeVideo = false;
    beginEvent(_event, _step);
    // The event gets fresh tries here, and showItems and PlayItemMedia reset them again.
    m_retry.reset();
    // An event without questions is passed over by the page's player, never loaded (pageNeeds).
    if (_event.multipleChoicesList.isEmpty())
        return;
    takeIntroduction();
    m_multipleChoicesList = _event.multipleChoicesList;
    // m_questionIndex is only ever set to 0, so question() always returns the event's first
    // question.
    m_questionIndex = 0;
    if (!question().items.isEmpty())
        showItems();
    // Spoken answers count even for a question without tiles.
    openAnswers();
    // With no introduction, the item media plays at once. Otherwise the introduction's end,
    // arriving as "system", leads to PlayItemMedia.
    if (!hasIntroduction()) {
        m_invokerStr = QStringLiteral("item");
        PlayItemMedia();
    } else {
        playIntroductionItem();
    }
}

void MReviewMultipleChoicesSpeakWidget::showItems()
{
    m_retry.reset();
    m_invokerStr = QStringLiteral("item");
    // The previous question's tiles and stretches are removed before the new ones are added.
    clearLayout(verticalLayout);
    const QString sentence = question().text.text;
    labelText->setText(sentence);
    // The question text is hidden when it is empty, and always for the
    // review_multipleChoices_speak type.
    labelText->setVisible(!sentence.isEmpty() && m_operateDataInfo.type != QLatin1String("review_multipleChoices_speak"));

    // The options are shuffled, so the letters from optionLetter follow the shuffled order rather
    // than the data's order.
    const QVector<kivranDataListItem> items = randomSortDataList(question().items);
    // Stretches before and after the tiles keep them centred vertically in the column.
    verticalLayout->addStretch();
    m_itemWidgets.clear();
    m_rightItemWidget = nullptr;
    m_isMultipleAnswers = false;
    m_srText.clear();
    for (int n = 0; n < items.size(); ++n) {
        const kivranDataListItem &item = items.at(n);
        auto *tile = new SelectItemWidget(this);
        // Height grows with the line count. With getScaleValue(46) at 46 and 50 characters,
        // lineCount gives 2, so the tile is (46-5)*2+5 = 87.
        tile->setFixedHeight((getScaleValue(46) - 5) * lineCount(item.text.length()) + 5);
        tile->setItemInfo(optionLetter(n), item, true);
        m_itemWidgets << tile;
        verticalLayout->addWidget(tile);
        // The right options' texts are joined with "|" into m_srText, for example "cat|dog". A
        // second right option sets m_isMultipleAnswers, and m_rightItemWidget ends on the last
        // right tile built.
        if (item.isCorrect) {
            if (m_srText.isEmpty()) {
                m_srText = item.text;
            } else {
                m_isMultipleAnswers = true;
                m_srText += QStringLiteral("|") + item.text;
            }
            m_rightItemWidget = tile;
        }
        connect(tile, &SelectItemWidget::signal_selectItem, this, &MReviewMultipleChoicesSpeakWidget::slot_chooseFinish);
    }
    verticalLayout->addStretch();
}

void MReviewMultipleChoicesSpeakWidget::showPicture()
{
    // With no picture, the whole picture place is hidden rather than left showing the default
    // image.
    if (m_operateDataInfo.picture.isEmpty()) {
        widget_pic->hide();
        return;
    }
    widget_pic->show();
    labelPic->setStyleSheet(QStringLiteral("border-image: url(%1);")
                                .arg(StyleSheetUtil::urlArgument(
                                    ZoRouterManager::instance()->getResourceFilePath(m_operateDataInfo.picture))));
}

void MReviewMultipleChoicesSpeakWidget::PlayItemMedia()
{
    m_retry.reset();
    m_invokerStr = QStringLiteral("item");
    // Audio plays the event media, and its end ("item") starts the child steps. Other media types
    // go straight to the first child step, and with neither, nothing plays.
    if (m_operateDataInfo.media_type == QLatin1String("audio")) {
        operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
        // The options row is opened for clicks while the audio plays.
        widget->setEnabled(true);
    } else if (!m_operateDataInfo.childEvents.isEmpty()) {
        m_childEventNum = 0;
        operaterchildEvents(m_operateDataInfo.childEvents.first());
    }
    showPicture();
}

ExercisePage::VideoPlace MReviewMultipleChoicesSpeakWidget::videoPlace()
{
    return {horizontalLayout_video, labelPic, nullptr};
}

void MReviewMultipleChoicesSpeakWidget::mediaShown(StepMedia what, const QString &)
{
    // The picture place shows the event's picture beside a sound, or the video; else nothing.
    if (what == StepMedia::Video)
        widget_pic->show();
    else if (what == StepMedia::Sound && !m_operateDataInfo.picture.isEmpty())
        showPicture();
    else
        widget_pic->hide();
}

void MReviewMultipleChoicesSpeakWidget::operaterSelect()
{
    // The end of this media comes back as "select", which advances to the next child step.
    m_invokerStr = QStringLiteral("select");
    const kivranDataListItem &yes = question().selectEvents.Yes;
    operaterMedia(yes.media_type, yes.media_filename, yes.timeRange);
}

void MReviewMultipleChoicesSpeakWidget::operaterchildEvents(const kivranchildEventsItem _step)
{
    // Every child step is run with the right options' joined text as its target sentence.
    runChildStep(_step, m_srText, m_isMultipleAnswers ? 1 : 0);
}

void MReviewMultipleChoicesSpeakWidget::nextChildStep()
{
    ++m_childEventNum;
    // Past the last step, the page moves on after one second.
    if (m_childEventNum < m_operateDataInfo.childEvents.size()) {
        operaterchildEvents(m_operateDataInfo.childEvents.at(m_childEventNum));
        return;
    }
    delayPlayNext(1000);
}

void MReviewMultipleChoicesSpeakWidget::slot_childEventItemFinish()
{
    nextChildStep();
}

void MReviewMultipleChoicesSpeakWidget::slot_playOverThenNext(QString _invoker)
{
    // Any playback end reopens the options row that a click disabled.
    widget->setEnabled(true);
    if (_invoker == QLatin1String("system")) {
        if (!playNextIntroductionItem())
            PlayItemMedia();
    } else if (_invoker == QLatin1String("item")) {
        // After the item audio, the child steps start from the first one.
        if (!m_operateDataInfo.childEvents.isEmpty()) {
            m_childEventNum = 0;
            operaterchildEvents(m_operateDataInfo.childEvents.first());
        }
    } else if (_invoker == QLatin1String("select")) {
        nextChildStep();
    }
}

void MReviewMultipleChoicesSpeakWidget::slot_chooseFinish(bool _isCorrect, QString _str)
{
    Q_UNUSED(_str)
    if (!takeAnswer())
        return;
    // The options row is disabled so a second click cannot come in before the cue plays;
    // slot_playSystemFinish enables it again.
    widget->setEnabled(false);
    const AnswerRules::TwoStrikeRetry::Verdict verdict =
        answer(m_retry, _isCorrect, question().content_id, m_operateDataInfo.scores);
    // Only a settled wrong click marks a right tile, and with several right options only the last
    // one built is marked.
    if (verdict == AnswerRules::TwoStrikeRetry::SettledWrong && m_rightItemWidget)
        m_rightItemWidget->showResultStyle(true);
}

void MReviewMultipleChoicesSpeakWidget::markRight(const QString &text)
{
    for (const QPointer<SelectItemWidget> &tile : m_itemWidgets) {
        // The match is exact; QPointer skips tiles that have already been deleted.
        if (tile && tile->getContentText() == text)
            tile->showResultStyle(true);
    }
}

void MReviewMultipleChoicesSpeakWidget::slot_recordFinish(QString _jsonStr)
{
    if (!takeAnswer())
        return;
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(_jsonStr);
    // Spoken, the question shows its right options as soon as it is settled.
    const AnswerRules::TwoStrikeRetry::Verdict settled =
        answer(m_retry, verdict.right, question().content_id, m_operateDataInfo.scores, &kSpokenRule);
    // While a try remains, nothing is marked, and the "srAgain" cue reopens answering in
    // slot_playSystemFinish.
    if (settled == AnswerRules::TwoStrikeRetry::TryAgain)
        return;
    // Once the answer is settled, a single right option is marked. With several, a right reading
    // marks the tile whose text equals the recognised text, and a wrong one marks every tile whose
    // text occurs within the joined m_srText.
    if (!m_isMultipleAnswers) {
        if (m_rightItemWidget)
            m_rightItemWidget->showResultStyle(true);
    } else if (verdict.right) {
        markRight(verdict.info.result.rec);
    } else {
        for (const QPointer<SelectItemWidget> &tile : m_itemWidgets) {
            if (tile && m_srText.contains(tile->getContentText()))
                tile->showResultStyle(true);
        }
    }
}

void MReviewMultipleChoicesSpeakWidget::slot_playSystemFinish(QString _str)
{
    widget->setEnabled(true);
    // "srAgain" reruns the current child step and "chooseAgain" reopens clicking. Anything else,
    // such as "yes" or the spoken rule's empty cue, plays the question's Yes media when it has
    // one, or else moves on after one second.
    if (_str == QLatin1String("srAgain")) {
        openAnswers();
        // The range check keeps a rerun from indexing past the child steps, for example while
        // m_childEventNum is still at its initial value.
        if (m_childEventNum >= 0 && m_childEventNum < m_operateDataInfo.childEvents.size())
            operaterchildEvents(m_operateDataInfo.childEvents.at(m_childEventNum));
    } else if (_str == QLatin1String("chooseAgain")) {
        openAnswers();
    } else if (question().selectEvents.Yes.media_filename.isEmpty()) {
        delayPlayNext(1000);
    } else {
        operaterSelect();
    }
}

void MReviewMultipleChoicesSpeakWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    setWidgetFont(contentLabel, 18);
    setWidgetFont(title_label, 18);
    setWidgetFont(labelText, 14);
    setWidgetFont(pushButtonText, 15);
    // Fonts, margins and sizes are recomputed from their design values on every resize.
    const float f = getScaleFactor();
    buttonRow->setContentsMargins(0, 0, getScaleValue(20), 0);
    chooseColumn->setContentsMargins(getScaleValue(40), 0, getScaleValue(40), 0);
    verticalLayout->setSpacing(getScaleValue(20));
    passageColumn->setContentsMargins(getScaleValue(40), 0, getScaleValue(40), getScaleValue(10));
    const bool square = m_eventType == QLatin1String("review_multipleChoices_speak");
    // The picture is a square 350 by 350 for review_multipleChoices_speak, otherwise 400 by 243,
    // times the scale factor. At 1.5 the latter becomes 600 by 364 after truncation.
    const QSize picture(int((square ? 350 : 400) * f), int((square ? 350 : 243) * f));
    widget_pic->setFixedSize(picture);
    labelPic->setFixedSize(picture);
    int lines = 1;
    // Every tile takes the height of the longest option's line count, using a 35-unit line here
    // instead of showItems' 46. For example, 3 lines at a scale value of 35 give 30*3+5 = 95.
    for (const QPointer<SelectItemWidget> &tile : m_itemWidgets) {
        if (tile)
            lines = qMax(lines, lineCount(tile->contentTextLength()));
    }
    for (const QPointer<SelectItemWidget> &tile : m_itemWidgets) {
        if (!tile)
            continue;
        tile->setFixedHeight((getScaleValue(35) - 5) * lines + 5);
        tile->updateFontSize();
    }
}
