/*
 * Reads one sentence aloud under a large picture or the event's video, with a caption bar under
 * it. loadData resets the per-event state, sets the caption and plays the part's introduction
 * items. "system" reports step through those items, then the event's media plays with the invoker
 * "event". When that media reports back as "event", the child steps run in order through
 * operaterchildEvents. An "sr" step opens the answers and starts speech on the answer text.
 * slot_recordFinish colours the caption from the result and lets m_retry pick the cue.
 * slot_playSystemFinish then continues the steps ("playNext") or clears the caption and reads
 * again ("repeat"). After the last step, playNextChildEvent hands over after kLastStepDelayMs.
 */
#include "primaryreadingsrwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "answerrules.h"
#include "primarylog.h"
#include "primaryspeakingpage.h"
#include "stylesheetutil.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

PrimaryReadingSRWidget::PrimaryReadingSRWidget(QWidget *parent) : ExercisePage(parent)
{
    setupUi();
    // This has to run after setupUi, because it styles widget_2, which setupUi creates.
    updateStyle();
}

void PrimaryReadingSRWidget::setupUi()
{
    setObjectName(QStringLiteral("PrimaryReadingSRWidget"));
    resize(824, 605);
    setWindowTitle(QStringLiteral("Form"));
    horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    // Together with the matching spacer added last, this centres the fixed-size column
    // horizontally.
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget1 = new QWidget(widget);
    widget1->setObjectName(QStringLiteral("widget1"));
    horizontalLayout_video = new QHBoxLayout(widget1);
    horizontalLayout_video->setObjectName(QStringLiteral("horizontalLayout_video"));
    horizontalLayout_video->setSpacing(0);
    horizontalLayout_video->setContentsMargins(0, 0, 0, 0);
    labelPicBg = new QLabel(widget1);
    labelPicBg->setObjectName(QStringLiteral("labelPicBg"));
    labelPicBg->setStyleSheet(QStringLiteral("border-image: url(:/images/defaultCourse.png);"));
    horizontalLayout_video->addWidget(labelPicBg);
    verticalLayout_2->addWidget(widget1);
    widget3 = new QWidget(widget);
    widget3->setObjectName(QStringLiteral("widget3"));
    horizontalLayout = new QHBoxLayout(widget3);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widget_2 = new QWidget(widget3);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    // Without this attribute, a plain QWidget does not paint the background that the caption bar's
    // style sheet sets.
    widget_2->setAttribute(Qt::WA_StyledBackground, true);
    horizontalLayout_2 = new QHBoxLayout(widget_2);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    horizontalLayout_2->setContentsMargins(10, 0, 10, 0);
    label = new QLabel(widget_2);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("border-image: url(:/images/game/M_recordImg.png);"));
    // The record icon starts hidden, and loadData hides it again for each event.
    label->hide();
    horizontalLayout_2->addWidget(label, 1, Qt::AlignLeft | Qt::AlignVCenter);
    label_text = new QLabel(widget_2);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_text->setWordWrap(true);
    label_text->setTextFormat(Qt::RichText);
    horizontalLayout_2->addWidget(label_text, 10, Qt::AlignVCenter);
    horizontalLayout->addWidget(widget_2);
    verticalLayout_2->addWidget(widget3);
    // The column is split 420:45 between the picture row and the caption row.
    verticalLayout_2->setStretch(0, 420);
    verticalLayout_2->setStretch(1, 45);
    horizontalLayout_3->addWidget(widget);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void PrimaryReadingSRWidget::updateStyle()
{
    // Run once at construction and again at the start of every loadData, because the
    // middle_look_and_listen branch clears this style.
    widget_2->setStyleSheet(PrimarySpeakingPage::captionBarStyle(int(ZoDataManager::instance()->getSchoolType())));
}

QString PrimaryReadingSRWidget::captionText() const
{
    // Prefers html_text and falls back to text. Unlike captionOf, it does not blank the caption
    // when text is empty; in that case the bar is hidden instead.
    return m_operateDataInfo.html_text.isEmpty() ? m_operateDataInfo.text : m_operateDataInfo.html_text;
}

QString PrimaryReadingSRWidget::captionOf(const kivranevents &event)
{
    // An event with html_text but an empty text gets no caption. This matches loadData, which
    // hides the caption bar when text is empty.
    if (event.text.isEmpty())
        return QString();
    return event.html_text.isEmpty() ? event.text : event.html_text;
}

PageNeeds PrimaryReadingSRWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .passesOverUnlessIntroduction(&PrimaryReadingSRWidget::hasNothingToPlay,
                                      QStringLiteral("an event with no sound of its own and no steps"))
        .needsShownBeforeRecording()
        // The sentence shows in the caption, which is there only with a text; the picture shows with a
        // sound, or wherever the media is audio (loadData).
        .needsShownBeforeRecording(
            [](const kivranevents &e, const EventPlace &) {
                // For example, an audio event with a picture but no caption and no playable step
                // still needs showing before recording.
                return saysSentence(e) || (!e.picture.trimmed().isEmpty() && e.media_type == QLatin1String("audio"));
            },
            &PrimaryReadingSRWidget::saysSentence)
        .needsSentenceSaidWhenSpoken(PageNeeds::Answer);
}

bool PrimaryReadingSRWidget::saysSentence(const kivranevents &event)
{
    // HTML is stripped to plain text first. A caption such as "<b> </b>" counts as blank, and the
    // result then depends on mediaStepPlays(event, true) alone.
    return !QTextDocumentFragment::fromHtml(captionOf(event)).toPlainText().trimmed().isEmpty()
           || mediaStepPlays(event, true);
}

bool PrimaryReadingSRWidget::hasNothingToPlay(const kivranevents &event)
{
    // An event passes over only when both are missing: no segment of its own and no child steps.
    return !PageNeeds::playsSegment(event) && event.childEvents.isEmpty();
}

void PrimaryReadingSRWidget::loadData(const kivranevents event, const int step)
{
    updateStyle();
    beginEvent(event, step);
    // All per-event state is reset here. m_retry.reset gives each new event its one retry again.
    m_childIndex = 0;
    m_childEvents = event.childEvents;
    m_answerText = event.answer;
    m_lastReadingRight = false;
    m_retry.reset();
    label_text->setText(captionText());
    label_text->setStyleSheet(QStringLiteral("color:#FFFFFF;"));
    label->hide();
    qCDebug(lcPrimary) << "ZoRouterManager::instance()->getCurrentClassType:"
                       << ZoRouterManager::instance()->getCurrentClassType();
    // The caption bar's visibility depends on event.text alone, even when html_text is set.
    widget3->setVisible(!event.text.isEmpty());
    // This branch makes the bar and its row translucent and drops the school-type colour. Only the
    // text keeps a 40% black backing.
    if (event.type == QLatin1String("middle_look_and_listen")) {
        widget3->setAttribute(Qt::WA_TranslucentBackground, true);
        widget_2->setAttribute(Qt::WA_TranslucentBackground, true);
        widget_2->setStyleSheet(QString());
        label_text->setStyleSheet(QStringLiteral("color:#ffffff;background-color: rgba(0, 0, 0,0.4);"));
    }
    // For audio media the picture is set straight away. mediaShown sets it again once the sound
    // starts, if the event has a picture.
    if (event.media_type == QLatin1String("audio")) {
        labelPicBg->setStyleSheet(QStringLiteral("border-image: url(%1);")
                                      .arg(StyleSheetUtil::urlArgument(
                                          ZoRouterManager::instance()->getResourceFilePath(event.picture))));
        labelPicBg->show();
    }
    takeIntroduction();
    // While an introduction item plays, the page waits for its "system" report.
    if (playIntroductionItem())
        return;
    m_invokerStr = QStringLiteral("event");
    // With no media file, the page goes straight to the "event" path, that is, to the child steps.
    if (event.media_filename.isEmpty()) {
        slot_playOverThenNext(m_invokerStr);
        return;
    }
    playEventMedia();
}

void PrimaryReadingSRWidget::playEventMedia()
{
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

ExercisePage::VideoPlace PrimaryReadingSRWidget::videoPlace()
{
    // Tells the base to put the video in the picture's layout, in place of labelPicBg.
    return {horizontalLayout_video, labelPicBg, nullptr};
}

QSize PrimaryReadingSRWidget::columnSize()
{
    const double h = ZoRouterManager::instance()->getMainWidgetRect().height();
    // The column is scaled from the 600-pixel design height. For example, h = 600 gives 370 × 16 /
    // 9 ≈ 657 wide and 420 high.
    return QSize(int(h * 370 / 600 * 16 / 9), int(h * 420 / 600));
}

QSize PrimaryReadingSRWidget::videoSize() const
{
    // The video takes the picture's place above the caption, whole: the largest 16:9 size
    // inside it, rather than the base's size, which is wider than the page's column.
    const QSize column = columnSize();
    int height = column.height();
    // The caption row's height is subtracted only while the bar is shown.
    if (!widget3->isHidden())
        height -= qMax(widget3->minimumHeight(), widget3->sizeHint().height());
    const int width = qMin(column.width(), height * 16 / 9);
    // For example, a 657 × 420 column with a 54-pixel bar leaves a height of 366. The width is
    // then min(657, 650) = 650, and the height is 650 × 9 / 16 = 365.
    return QSize(width, width * 9 / 16);
}

void PrimaryReadingSRWidget::mediaShown(StepMedia what, const QString &)
{
    if (what == StepMedia::Video && m_videoWidget)
        horizontalLayout_video->setAlignment(m_videoWidget, Qt::AlignCenter);
    // Only a sound step on an event with a picture changes the picture; every other kind of media
    // stops here.
    if (what != StepMedia::Sound || m_operateDataInfo.picture.isEmpty())
        return;
    labelPicBg->setStyleSheet(QStringLiteral("border-image: url(%1);")
                                  .arg(StyleSheetUtil::urlArgument(
                                      ZoRouterManager::instance()->getResourceFilePath(m_operateDataInfo.picture))));
    labelPicBg->show();
}

void PrimaryReadingSRWidget::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        if (playNextIntroductionItem())
            return;
        m_invokerStr = QStringLiteral("event");
        if (m_operateDataInfo.media_filename.isEmpty())
            slot_playOverThenNext(m_invokerStr);
        else
            playEventMedia();
    } else if (_invoker == QLatin1String("event")) {
        // After the event's media ends, the next child step runs. When none is left, the page
        // emits signal_playNext at once, without the pause that playNextChildEvent waits.
        if (m_childIndex < m_childEvents.size())
            operaterchildEvents(m_childEvents.at(m_childIndex));
        else
            emit signal_playNext();
    }
}

void PrimaryReadingSRWidget::operaterchildEvents(const kivranchildEventsItem &child)
{
    qCDebug(lcPrimary) << "operaterchildEvents...";
    // The index moves on before the step runs, so a finish report for this step resumes at the
    // following step.
    ++m_childIndex;
    if (child.type == QLatin1String("sr"))
        startSR();
    else if (child.type == QLatin1String("repeat"))
        playEventMedia();
    else
        runChildStep(child, QString(), 0);
}

void PrimaryReadingSRWidget::startSR()
{
    openAnswers();
    // The answer text is simplified, that is, its whitespace is collapsed. slot_recordFinish
    // colours the same simplified text.
    startSpeech(m_answerText.simplified(), 0);
}

void PrimaryReadingSRWidget::slot_childEventItemFinish()
{
    playNextChildEvent();
}

void PrimaryReadingSRWidget::playNextChildEvent()
{
    if (m_childIndex < m_childEvents.size())
        operaterchildEvents(m_childEvents.at(m_childIndex));
    else
        delayPlayNext(kLastStepDelayMs);
}

void PrimaryReadingSRWidget::slot_recordFinish(QString _jsonStr)
{
    // A report that takeAnswer does not accept is dropped, and the page changes nothing.
    if (!takeAnswer())
        return;
    // An engine message or an empty result is no score: it counts as a failed reading, so the
    // page answers it instead of waiting.
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(_jsonStr);
    const QString answer = m_answerText.simplified();
    // The caption is replaced by the coloured answer. It goes back to captionText only on
    // "repeat".
    label_text->setText(AnswerRules::colourReadSentence(answer, verdict.info.result));
    m_lastReadingRight = verdict.right;
    // m_retry chooses the outcome from whether the reading was right and from the event's scores.
    // answerCueLater then delays only the cue, by kCueDelayMs (300 ms).
    const AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(verdict.right, m_operateDataInfo.scores);
    // The row at once; only the cue waits.
    answerCueLater(o, QString::number(m_operateDataInfo.content_id), kCueDelayMs);
}

void PrimaryReadingSRWidget::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("playNext")) {
        // The correct flag records only the last reading, so a right reading after a retry still
        // counts.
        setCorrectFlag(m_lastReadingRight);
        playNextChildEvent();
    } else if (_str == QLatin1String("repeat")) {
        // Restores the caption the reading had coloured and clears the flag before the second
        // attempt.
        label_text->setText(captionText());
        setCorrectFlag(false);
        startSR();
    }
}

void PrimaryReadingSRWidget::resizeEvent(QResizeEvent *event)
{
    // Sets the column to its scaled size before the base's resize handling. The font and the fixed
    // bar heights below follow the window's scale.
    widget->setFixedSize(columnSize());
    ExercisePage::resizeEvent(event);
    setWidgetFont(label_text, 28);
    setWidgetSize(15, 15, label, true);
    widget3->setMinimumHeight(getScaleValue(54));
    widget_2->setMinimumHeight(getScaleValue(50));
}
