/*
 * Shows a picture with an optional caption bar and runs a spoken question and answer on top of
 * PrimarySpeakingPage. loadData fills the caption and the picture, hides the bar when the event
 * has no text, sizes the picture and then passes the event to startEvent. The overrides give the
 * base what this exercise needs: speechText joins the accepted answers for the engine, readAttempt
 * turns the engine's JSON into a scored/right/confidence result, and repeatStep plays the first
 * click event's media. fitPictureLabel sizes the picture to the space left above the bar, and it
 * runs again on every load and every resize.
 */
#include "questionandanswersr.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "primarylog.h"
#include "stylesheetutil.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace {
const int kMoveDelayMs = 400;
}

// kMoveDelayMs goes to the base constructor; the base decides what that delay applies to.
QuestionAndAnswerSr::QuestionAndAnswerSr(QWidget *parent) : PrimarySpeakingPage(kMoveDelayMs, parent)
{
    setupUi();
    // An attempt the engine could not recognise fails without touching the trophy row.
    m_unscoredClearsTrophies = false;
    // Runs after setupUi, because it restyles widgets that setupUi creates.
    setTextBarStyle();
}

void QuestionAndAnswerSr::setupUi()
{
    setObjectName(QStringLiteral("QuestionAndAnswerSr"));
    resize(824, 500);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    // Together with the matching spacer at the end of setupUi, this keeps the content column
    // centred between two expanding spacers.
    horizontalLayout_3->addItem(new QSpacerItem(91, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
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
    labelPic = new QLabel(widget1);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    // The default picture shows only until loadData puts in the event's own picture.
    labelPic->setStyleSheet(QStringLiteral("border-image: url(:/images/defaultCourse.png);"));
    horizontalLayout_video->addWidget(labelPic, 0, Qt::AlignCenter);
    verticalLayout_2->addWidget(widget1);
    widget3 = new QWidget(widget);
    widget3->setObjectName(QStringLiteral("widget3"));
    horizontalLayout = new QHBoxLayout(widget3);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widget_2 = new QWidget(widget3);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setAttribute(Qt::WA_StyledBackground, true);
    horizontalLayout_2 = new QHBoxLayout(widget_2);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    horizontalLayout_2->setContentsMargins(12, 0, 12, 0);
    label = new QLabel(widget_2);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("border-image: url(:/images/game/M_recordImg.png);"));
    horizontalLayout_2->addWidget(label);
    label_text = new QLabel(widget_2);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setStyleSheet(QStringLiteral("color:#ffffff;\n"));
    label_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_text->setWordWrap(true);
    label_text->setMargin(10);
    // The stretch of 10 gives the caption almost all of the bar's spare width.
    horizontalLayout_2->addWidget(label_text, 10, Qt::AlignVCenter);
    horizontalLayout->addWidget(widget_2);
    verticalLayout_2->addWidget(widget3);
    // The column's height is split 420 : 45 between the picture area and the caption bar.
    verticalLayout_2->setStretch(0, 420);
    verticalLayout_2->setStretch(1, 45);
    horizontalLayout_3->addWidget(widget);
    horizontalLayout_3->addItem(new QSpacerItem(90, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void QuestionAndAnswerSr::setTextBarStyle()
{
    // The record icon is hidden, and the bar takes its colours from the school type reported by
    // ZoDataManager.
    label->hide();
    widget_2->setStyleSheet(captionBarStyle(int(ZoDataManager::instance()->getSchoolType())));
}

PageNeeds QuestionAndAnswerSr::pageNeeds(const QString &)
{
    // The question shows by its text, its picture or its sound (loadData), never by its rich text.
    const auto asks = [](const kivranevents &e) {
        // A question counts as asked when its text or its picture is not blank after trimming, or
        // when mediaStepPlays(e, false) holds.
        return !e.text.trimmed().isEmpty() || !e.picture.trimmed().isEmpty() || mediaStepPlays(e, false);
    };
    return PageNeeds()
        .passesOverNothingShown()
        // Without it, steps that record have her record to a blank page, and a step that has her
        // answer asks a question never put.
        .needsShownBeforeRecording()
        .needsShownBeforeRecording([asks](const kivranevents &e, const EventPlace &) { return asks(e); }, asks)
        // The accepted answers the engine listens for.
        .needsSentenceSaidWhenSpoken(PageNeeds::Answers);
}

void QuestionAndAnswerSr::loadData(const kivranevents event, const int step)
{
    qCDebug(lcPrimary) << "QuestionAndAnswerSr media:" << event.media_filename;
    label_text->setText(event.text);
    m_picturePath = ZoRouterManager::instance()->getResourceFilePath(event.picture);
    labelPic->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(StyleSheetUtil::urlArgument(m_picturePath)));
    // The bar's visibility is set before fitPictureLabel, because fitPictureLabel reads it through
    // isVisibleTo; with an empty text the bar counts as 0 pixels tall.
    widget3->setVisible(!event.text.isEmpty());
    fitPictureLabel();
    startEvent(event, step, false);
}

void QuestionAndAnswerSr::repeatStep()
{
    // Playback is tagged with the invoker "end"; the header says this media ends the question.
    m_invokerStr = QStringLiteral("end");
    const kivranchildEventsItem &answer = m_operateDataInfo.clickEvents.click_1;
    operaterMedia(answer.media_type, answer.media_filename, answer.timeRange);
}

QString QuestionAndAnswerSr::speechText() const
{
    QString text;
    // Example: answers "yes" and "yes it is" give "yes|yes it is", and no answers give an empty
    // string; an empty first answer leaves no mark, while an empty later one produces "a||b".
    for (const kivranDataListItem &answer : m_operateDataInfo.answers) {
        if (!text.isEmpty())
            text += QLatin1Char('|');
        text += answer.text;
    }
    return text;
}

PrimarySpeakingPage::Attempt QuestionAndAnswerSr::readAttempt(const QString &json) const
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeRecognition(json);
    // The engine's confidence, verdict.info.result.conf, becomes the attempt's score.
    return {verdict.scored, verdict.right, verdict.info.result.conf};
}

void QuestionAndAnswerSr::resizeEvent(QResizeEvent *event)
{
    // The picture is refitted first, and then the base's resize and the bar's scaled sizes run.
    fitPictureLabel();
    PrimarySpeakingPage::resizeEvent(event);
    setWidgetSize(15, 15, label, true);
    setWidgetFont(label_text, 26);
    widget3->setMinimumHeight(getScaleValue(54));
    widget_2->setMinimumHeight(getScaleValue(50));
}

void QuestionAndAnswerSr::fitPictureLabel()
{
    // At most the 16:9 place of the form, in the picture's own shape, and never taller than what
    // the page has left above the question bar.
    int height = ZoRouterManager::instance()->getMainWidgetRect().height() * 380 / 600;
    const int textWidth = qMax(1, this->width() - getScaleValue(181) - 24);
    const int bar = widget3->isVisibleTo(this) ? qMax(getScaleValue(54), label_text->heightForWidth(textWidth)) : 0;
    const int room = this->height() - bar;
    // When the page has no height yet, room is 0 or less and the value taken from the main rect is
    // kept.
    if (room > 0)
        height = qMin(height, room);
    // qMax(1, ...) keeps the width positive on a page narrower than the scaled margin.
    const int width = qMin(height * 16 / 9, qMax(1, this->width() - getScaleValue(181)));
    labelPic->setFixedSize(fitPicture(m_picturePath, QSize(width, height)));
}
