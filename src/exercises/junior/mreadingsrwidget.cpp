#include "mreadingsrwidget.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "answerrules.h"
#include "qrichtext.h"
#include "stylesheetutil.h"
#include "topcontrolwidget.h"
#include "zoroutermanager.h"

namespace {
const QString kReading = QStringLiteral("reading_sr");
const QString kBreak = QStringLiteral("< br />");

QString eventText(const kivranevents &e)
{
    return !e.html_text.isEmpty() ? e.html_text : !e.text.isEmpty() ? e.text : e.answer;
}

// Whether the event at `step` is the last reading of its list, by its place, as the course page
// finds where the passage button sends it. Counting the readings told it only where they open the
// list: after an event of another type the page waited, with its finish bar, on the reading before
// the last, and its "完成" passed over the last one unread.
bool lastReading(const QVector<kivranevents> &events, int step)
{
    return step >= 0 && ExercisePage::lastOfType(events, kReading) == step;
}

bool playsOwnSound(const kivranevents &e)
{
    return !e.media_type.isEmpty() && !e.media_filename.isEmpty() && !e.timeRange.isEmpty();
}

// A line the page has something to run for: its own sound, or a step.
bool runsSomething(const kivranevents &e)
{
    return playsOwnSound(e) || !e.childEvents.isEmpty();
}

bool hasWords(const kivranevents &e)
{
    return !e.text.trimmed().isEmpty() || !e.answer.trimmed().isEmpty() || !e.html_text.trimmed().isEmpty();
}
} // namespace

MReadingSrWidget::MReadingSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
    widget->hide();
    label->hide();
}

void MReadingSrWidget::setupUi()
{
    setObjectName(QStringLiteral("MReadingSrWidget"));
    resize(897, 494);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout_5 = new QVBoxLayout(widgetBg);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));

    widget = new QWidget(widgetBg);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(36);
    widget->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,0);"));
    horizontalLayout_5 = new QHBoxLayout(widget);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(12, 0, 0, 0);
    horizontalLayout_5->addItem(new QSpacerItem(471, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_finish = new QPushButton(QString::fromUtf8("完成"), widget);
    pushButton_finish->setObjectName(QStringLiteral("pushButton_finish"));
    pushButton_finish->setMinimumSize(150, 36);
    pushButton_finish->setStyleSheet(
        QStringLiteral("QPushButton{color: rgb(255, 255, 255);background-color: #fead00;border-radius: 8px;}"
                       "QPushButton:hover{background-color: #ffb800;}"));
    horizontalLayout_5->addWidget(pushButton_finish);
    verticalLayout_5->addWidget(widget);

    label = new QLabel(widgetBg);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background-color: transparent;"));
    verticalLayout_5->addWidget(label);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    labelPic = new QLabel(widgetBg);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(200, 300);
    labelPic->hide();
    horizontalLayout->addWidget(labelPic, 0, Qt::AlignTop);
    scrollArea = new QScrollArea(widgetBg);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);\nbackground-color: rgba(255, 255, 255,0);"));
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    verticalLayout_4 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    QFont font;
    font.setPointSize(18);
    title_label = new QLabel(scrollAreaWidgetContents);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setFixedHeight(40);
    title_label->setFont(font);
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setWordWrap(true);
    title_label->hide();
    verticalLayout_4->addWidget(title_label);
    contentLabel = new QRichText(scrollAreaWidgetContents);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setFont(font);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setWordWrap(true);
    verticalLayout_4->addWidget(contentLabel, 1);
    scrollArea->setWidget(scrollAreaWidgetContents);
    horizontalLayout->addWidget(scrollArea);
    verticalLayout_5->addLayout(horizontalLayout);
    verticalLayout_5->setStretch(0, 40);
    verticalLayout_5->setStretch(1, 30);
    verticalLayout_5->setStretch(2, 400);
    verticalLayout->addWidget(widgetBg);
    connect(pushButton_finish, &QPushButton::clicked, this, &MReadingSrWidget::on_pushButton_finish_clicked);
}

void MReadingSrWidget::setKivranEvents(QVector<kivranevents> events, int step)
{
    contentLabel->setTextWithEventsAndCurrentStep(events, -1);
    m_allEventsList = events;
    m_currentStep = step;
    title_label->hide();
    label->clear();
    if (titleDue())
        title_label->show();
}

void MReadingSrWidget::setTopControlWidget(TopControlWidget *topControlWidget)
{
    m_topControlWidget = topControlWidget;
    if (m_topControlWidget)
        m_topControlWidget->hideTrophys();
}

void MReadingSrWidget::showOrHideFinishWidget()
{
    widget->setVisible(widget->isHidden());
}

void MReadingSrWidget::setBackGroundIamge()
{
    const QString sheet = AnswerRules::partBackgroundStyle();
    if (!sheet.isEmpty())
        widgetBg->setStyleSheet(sheet);
}

bool MReadingSrWidget::titleDue() const
{
    return m_allEventsList.size() > 1 && m_allEventsList.at(1).is_title == 1;
}

void MReadingSrWidget::showTitle(const QString &colour)
{
    title_label->setText(QStringLiteral("<font color=\"%1\"  style=\"font-size:20px;\">").arg(colour)
                         + eventText(m_allEventsList.value(0)) + QStringLiteral("</font>"));
    title_label->show();
}

void MReadingSrWidget::showTitleByStep()
{
    if (titleDue())
        showTitle(m_currentStep > 0 ? QStringLiteral("#c6c8c9")
                  : m_currentStep == 0 ? QStringLiteral("#fead00")
                                       : QStringLiteral("#666666"));
}

void MReadingSrWidget::showPassage(int index)
{
    contentLabel->setTextWithEventsAndCurrentStep(m_allEventsList, index);
}

kivranevents MReadingSrWidget::listEvent(int index) const
{
    return m_allEventsList.value(index, m_currentEventInfo);
}

MReadingSrWidget::LineStart MReadingSrWidget::lineStart(const kivranevents &line, const QVector<kivranevents> &passage)
{
    if (playsOwnSound(line))
        return LineStart::OwnSound;
    if (!line.childEvents.isEmpty())
        return LineStart::FirstStep;
    // A line with nothing to run (most titles come without their sound) goes on as a line does after
    // its last step. Were it to wait on the finish bar, the learner's "完成" would go past the whole
    // passage: the lines after it never heard, read or written, and the part counted as done. The
    // bar waits only where no line would ever be read.
    const bool othersRun = std::any_of(passage.begin(), passage.end(),
                                       [](const kivranevents &r) { return r.type == kReading && runsSomething(r); });
    return othersRun ? LineStart::GoesOn : LineStart::WaitsOnFinishBar;
}

PageNeeds MReadingSrWidget::pageNeeds(const QString &)
{
    // Only a step that has the learner say it scores the sentence: a title or a line shown in its
    // rich text alone, with no such step, is read and goes on. A line of no words at all is an empty
    // line of the passage: the others still read, but a passage of nothing else is a blank page.
    return PageNeeds()
        // A line with nothing to run goes on, as the page starts it (lineStart); in a passage where
        // no line runs anything it waits on the finish bar, over the passage, and in a passage of no
        // words the page is blank while it waits, unless the part's introduction is played first:
        // that says what the page is for, and "完成" takes her on.
        .decides([](const kivranevents &e, const EventPlace &place) {
            if (place.laidOut || !place.list)
                return PageNeeds::Decision::shows();
            const LineStart start = lineStart(e, *place.list);
            if (start == LineStart::GoesOn)
                return PageNeeds::Decision::goes(
                    PageNeeds::Way::PlaysAndGoesOn,
                    QStringLiteral("a line with no sound of its own and no step goes on, as after a line's last "
                                   "step"));
            if (start != LineStart::WaitsOnFinishBar || place.test || place.introductionLeft
                || std::any_of(place.list->begin(), place.list->end(),
                               [](const kivranevents &r) { return r.type == kReading && hasWords(r); }))
                return PageNeeds::Decision::shows();
            return PageNeeds::Decision::refused(
                Refusal::Failure::Blank,
                QStringLiteral("a line with no sound of its own and no step, in a passage of no "
                               "words: its page waits on the finish bar, blank"));
        })
        // A line of no words that plays its sound and goes on, with no step, asks nothing; one the
        // page waits on, or whose steps it runs, is a blank line, unless she hears something there
        // first: its own sound before its steps, or the part's introduction before the finish bar.
        .showsNothingWithout(
            [](const kivranevents &e, const EventPlace &place) {
                return hasWords(e) || !e.childEvents.isEmpty() || place.laidOut || !place.list
                       || lineStart(e, *place.list) == LineStart::WaitsOnFinishBar;
            },
            Refusal::Failure::NothingAsked, QStringLiteral("a reading line without any words, played and gone on from"))
        .showsNothingWithout(
            [](const kivranevents &e, const EventPlace &place) {
                if (hasWords(e) || (!e.childEvents.isEmpty() && PageNeeds::playsSound(e)))
                    return true;
                return !place.laidOut && place.list && !place.test && place.introductionLeft
                       && lineStart(e, *place.list) == LineStart::WaitsOnFinishBar;
            },
            Refusal::Failure::Blank, QStringLiteral("a reading line without any words"))
        // Scored against its answer, or else its text: a sentence only in html_text is shown but not
        // scored against.
        .needsSentenceSaidWhenSpoken(PageNeeds::AnswerOrText);
}

void MReadingSrWidget::loadData(const kivranevents event, const int step)
{
    widget->hide();
    label->clear();
    beginEvent(event, step);
    m_retry.reset();
    setBackGroundIamge();
    m_childEventList = event.childEvents;
    m_srText = spokenSentence(event);
    takeIntroduction();
    if (lastReading(m_allEventsList, step))
        widget->show();
    if (!hasIntroduction()) {
        showPassage(m_currentStep);
        m_invokerStr = QStringLiteral("event");
        startEvent();
        showTitleByStep();
        return;
    }
    showPassage(-1);
    if (titleDue())
        showTitle(QStringLiteral("#666666"));
    // A first item without its file or its time range is passed over as if it had been heard.
    const kivranevents intro = introductionItem(0);
    if (!intro.media_filename.isEmpty() && !intro.timeRange.isEmpty())
        playIntroductionItem();
    else
        slot_showSR(QStringLiteral("system"));
}

void MReadingSrWidget::startEvent()
{
    const kivranevents &e = m_currentEventInfo;
    switch (lineStart(e, m_allEventsList)) {
    case LineStart::OwnSound:
        operaterMedia(e.media_type, e.media_filename, e.timeRange);
        break;
    case LineStart::FirstStep:
        nextChildStepOrEnd();
        break;
    case LineStart::GoesOn:
        // Once the page is up with the line. Gone on inside its load, the line would be met on no
        // page: the course page drops a page built for it unseen, and the unit test places the next
        // question before this one.
        later(0, [this] { endReading(); });
        break;
    case LineStart::WaitsOnFinishBar:
        widget->show();
        break;
    }
}

void MReadingSrWidget::mediaShown(StepMedia, const QString &)
{
    const QString picture = m_currentEventInfo.picture;
    if (picture.isEmpty()) {
        labelPic->hide();
        return;
    }
    labelPic->setStyleSheet(
        QStringLiteral("border-image: url(%1);background-color: rgba(255, 255, 255,0);")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(picture))));
    labelPic->show();
}

void MReadingSrWidget::startReading()
{
    startSpeech(m_srText.simplified(), 0);
}

void MReadingSrWidget::operaterchildEvents(const kivranchildEventsItem item)
{
    ++m_childEventNum;
    if (item.type == QLatin1String("sr"))
        startReading();
    else if (item.type == QLatin1String("record") || item.type == QLatin1String("replay"))
        runChildStep(item, m_srText, 0);
    else if (item.type == QLatin1String("repeat"))
        operaterMedia(m_currentEventInfo.media_type, m_currentEventInfo.media_filename, m_currentEventInfo.timeRange);
}

void MReadingSrWidget::slot_childEventItemFinish()
{
    // The end of a recording or of its playback goes on with the event's next step.
    nextChildStepOrEnd();
}

void MReadingSrWidget::nextChildStepOrEnd()
{
    if (m_childEventNum < m_childEventList.size())
        operaterchildEvents(m_childEventList.at(m_childEventNum));
    else
        endReading();
}

void MReadingSrWidget::endReading()
{
    if (lastReading(m_allEventsList, m_currentStep)
        && ZoRouterManager::instance()->getCurrentClassType() == UNIT_MIDDLE_SCHOOL_NEW) {
        widget->show();
        showPassage(m_allEventsList.size());
        return;
    }
    emit signal_playNext();
}

void MReadingSrWidget::slot_showSR(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        if (playNextIntroductionItem())
            return;
        m_invokerStr = QStringLiteral("event");
        if (m_allEventsList.size() > 1) {
            if (titleDue())
                showTitleByStep();
            else
                showPassage(m_currentStep);
        }
        startEvent();
    } else if (_invoker == QLatin1String("event")) {
        nextChildStepOrEnd();
    } else if (_invoker == QLatin1String("end")) {
        endReading();
    }
}

void MReadingSrWidget::slot_finishSR(QString jsonStr)
{
    fillTextWithSRResult(jsonStr);
}

void MReadingSrWidget::fillTextWithSRResult(QString jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    if (!verdict.scored)
        return;
    QString passage;
    for (int i = 0; i < m_allEventsList.size(); ++i) {
        const kivranevents &e = m_allEventsList.at(i);
        if (i == 0 && e.is_title == 1)
            continue;
        if (i < m_currentStep)
            passage += QStringLiteral("<font color=\"#c6c8c9\">") + eventText(e) + QStringLiteral("</font>");
        else if (i == m_currentStep)
            passage += AnswerRules::colourReadSentence(m_srText, verdict.info.result);
        else
            passage += QStringLiteral("<font color=\"#666666\">") + eventText(e) + QStringLiteral("</font>");
        if (e.is_title == 1)
            passage += kBreak;
    }
    passage.replace(QLatin1String("\n"), kBreak);
    contentLabel->setText(passage);
    const bool testMode = m_isMasteryTest != 0;
    if (testMode)
        label->hide();
    const kivranevents current = listEvent(m_currentStep);
    const QString contentId = QString::number(current.content_id);
    if (verdict.right) {
        settleRight(contentId, testMode ? m_masteryTestScore : current.scores, kSecondCues.right);
        return;
    }
    setScore(0);
    const AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(false, 0);
    if (o.verdict == AnswerRules::TwoStrikeRetry::TryAgain) {
        setCorrectFlag(false);
        // A test reading is settled by its first attempt, without a cue.
        if (settleWrongInTest(contentId))
            return;
    }
    answer(o, contentId);
}

void MReadingSrWidget::slot_playSystemFinished(QString _str)
{
    if (_str == QLatin1String("playNext"))
        endReading();
    else if (_str == QLatin1String("repeat"))
        startReading();
}

void MReadingSrWidget::on_pushButton_finish_clicked()
{
    emit signal_type_finish(m_currentEventInfo.type);
}

void MReadingSrWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    setWidgetFont(label, 13);
    setWidgetFont(pushButton_finish, 13);
    setWidgetFont(contentLabel, 18);
    setWidgetFont(title_label, 18);
    widget->setFixedHeight(getScaleValue(36));
    setWidgetSize(150, 36, pushButton_finish, false);
    setWidgetSize(200, 300, labelPic, true);
    title_label->setFixedHeight(getScaleValue(40));
}
