/*
 * Builds a speaking page whose one picture label sits in a centre column between two expanding
 * spacers, and hands that label and its layout to the base page as the place a video goes. Loading
 * starts the event through the base page. When a sound step plays and the event has a picture, the
 * picture's resource path becomes the label's border image and the label is sized to fit. Each
 * resize sizes it again, and repeating a step plays the event's media once more.
 */
#include "sentencebysentencewidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "clickedlabel.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// Delay in milliseconds passed to PrimarySpeakingPage's constructor.
const int kMoveDelayMs = 400;
}

SentenceBySentenceWidget::SentenceBySentenceWidget(QWidget *parent) : PrimarySpeakingPage(kMoveDelayMs, parent)
{
    setupUi();
}

void SentenceBySentenceWidget::setupUi()
{
    setObjectName(QStringLiteral("SentenceBySentenceWidget"));
    resize(960, 424);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    horizontalLayout_video = new QHBoxLayout(widgetPic);
    horizontalLayout_video->setObjectName(QStringLiteral("horizontalLayout_video"));
    horizontalLayout_video->setSpacing(30);
    horizontalLayout_video->setContentsMargins(0, 0, 0, 0);
    labelPic = new ClickedLabel(widgetPic);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setStyleSheet(QStringLiteral("background:transparent; "));
    horizontalLayout_video->addWidget(labelPic);
    verticalLayout->addWidget(widgetPic);
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Stretches 101:760:101 give the centre column 760 of 962 parts of the width, about 79%, and
    // the two spacers share the rest.
    horizontalLayout->setStretch(0, 101);
    horizontalLayout->setStretch(1, 760);
    horizontalLayout->setStretch(2, 101);
    verticalLayout_2->addLayout(horizontalLayout);
}

PageNeeds SentenceBySentenceWidget::pageNeeds(const QString &)
{
    // Its text never shows, and its picture only beside its sound (mediaShown).
    return PageNeeds::listenAndRepeat([](const kivranevents &e) { return mediaStepPlays(e, true); });
}

void SentenceBySentenceWidget::loadData(const kivranevents event, const int step)
{
    startEvent(event, step, true);
}

ExercisePage::VideoPlace SentenceBySentenceWidget::videoPlace()
{
    return {horizontalLayout_video, labelPic, widgetPic};
}

void SentenceBySentenceWidget::mediaShown(StepMedia what, const QString &)
{
    // Only a sound step of an event with a picture changes the label; a video step or a
    // pictureless event leaves it as it is.
    if (what != StepMedia::Sound || m_operateDataInfo.picture.isEmpty())
        return;
    m_picturePath = ZoRouterManager::instance()->getResourceFilePath(m_operateDataInfo.picture);
    labelPic->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(StyleSheetUtil::urlArgument(m_picturePath)));
    fitPictureLabel();
    labelPic->show();
    widgetPic->setStyleSheet(QString());
}

void SentenceBySentenceWidget::resizeEvent(QResizeEvent *event)
{
    PrimarySpeakingPage::resizeEvent(event);
    fitPictureLabel();
}

void SentenceBySentenceWidget::fitPictureLabel()
{
    // The picture takes at most the place a video of the sentence would take, in its own shape.
    const int height = ZoRouterManager::instance()->getMainWidgetRect().height() * 420 / 600;
    labelPic->setFixedSize(fitPicture(m_picturePath, QSize(height * 16 / 9, height)));
}

void SentenceBySentenceWidget::repeatStep()
{
    playEventMedia();
}
