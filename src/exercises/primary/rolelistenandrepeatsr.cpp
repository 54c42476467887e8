/*
 * Runs a role-play listen-and-repeat exercise on top of PrimarySpeakingPage: a frame for each
 * line's picture or video sits above three portraits, for the left speaker, the right speaker and
 * the pupil. loadData sets the portraits, or hides them all for a "sentence_repetition" event, and
 * then calls startEvent. The base reports each step's media to mediaShown: a sound step hides a
 * leftover video in the frame and shows the event's picture as the frame's background, and a video
 * step clears the picture path. fitFrame sizes the frame from the main window's height, to the
 * video's 16:9 shape while a video shows and to the picture's shape otherwise, and it runs on
 * every media change and every resize.
 */
#include "rolelistenandrepeatsr.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPixmap>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "clickedlabel.h"
#include "primarylog.h"
#include "stylesheetutil.h"
#include "userinfomgr.h"
#include "zoroutermanager.h"

namespace {
// kMoveDelayMs goes to the base constructor, which decides what that delay applies to.
const int kMoveDelayMs = 200;
// The portraits are set to this fixed size once and nothing here rescales them.
const int kPortrait = 60;
}

RoleListenAndRepeatSr::RoleListenAndRepeatSr(QWidget *parent) : PrimarySpeakingPage(kMoveDelayMs, parent)
{
    setupUi();
}

void RoleListenAndRepeatSr::setupUi()
{
    setObjectName(QStringLiteral("RoleListenAndRepeatSr"));
    resize(745, 395);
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
    verticalLayout->setSpacing(5);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    // The default background shows only until a sound step brings a picture of its own.
    widgetPic->setStyleSheet(QStringLiteral("border-image: url(:/images/communicationBack.png);"));
    horizontalLayout_video = new QHBoxLayout(widgetPic);
    horizontalLayout_video->setObjectName(QStringLiteral("horizontalLayout_video"));
    horizontalLayout_video->setSpacing(0);
    horizontalLayout_video->setContentsMargins(0, 0, 0, 0);
    // AlignHCenter keeps the frame centred once fitFrame gives it a fixed width.
    verticalLayout->addWidget(widgetPic, 0, Qt::AlignHCenter);
    widgetVideo = new QWidget(this);
    widgetVideo->setObjectName(QStringLiteral("widgetVideo"));
    horizontalLayout_2 = new QHBoxLayout(widgetVideo);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(30);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    const auto portrait = [this](const char *name) {
        auto *label = new ClickedLabel(widgetVideo);
        label->setObjectName(QLatin1String(name));
        label->setFixedSize(kPortrait, kPortrait);
        label->setProperty("layoutCheckFixedSize", QStringLiteral("the role play's portraits are 60 x 60 pixels"));
        return label;
    };
    labelPic_1 = portrait("labelPic_1");
    labelPic_2 = portrait("labelPic_2");
    labelPic_3 = portrait("labelPic_3");
    horizontalLayout_2->addWidget(labelPic_1);
    // With stretches 1 : 4 : 1 : 1, the spacer pushes the right speaker and the pupil to the right
    // and leaves the left speaker on its own at the left.
    horizontalLayout_2->addItem(new QSpacerItem(263, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(labelPic_2);
    horizontalLayout_2->addWidget(labelPic_3);
    horizontalLayout_2->setStretch(0, 1);
    horizontalLayout_2->setStretch(1, 4);
    horizontalLayout_2->setStretch(2, 1);
    horizontalLayout_2->setStretch(3, 1);
    verticalLayout->addWidget(widgetVideo);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The height is split 1 : 16 : 2 : 1 between the top spacer, the frame, the portrait row and
    // the bottom spacer.
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(1, 16);
    verticalLayout->setStretch(2, 2);
    verticalLayout->setStretch(3, 1);
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The width is split 1 : 5 : 1, so the content column takes five sevenths of the page.
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 5);
    horizontalLayout->setStretch(2, 1);
    verticalLayout_2->addLayout(horizontalLayout);
}

PageNeeds RoleListenAndRepeatSr::pageNeeds(const QString &)
{
    // Its text never shows, and its picture only beside its sound (mediaShown).
    return PageNeeds::listenAndRepeat([](const kivranevents &e) { return mediaStepPlays(e, true); });
}

void RoleListenAndRepeatSr::loadData(const kivranevents event, const int step)
{
    showPortraits(event);
    startEvent(event, step, true);
}

void RoleListenAndRepeatSr::showPortraits(const kivranevents &event)
{
    // For "sentence_repetition" all three portraits are hidden and no pixmaps are loaded, so the
    // earlier pixmaps stay in place behind the hidden labels.
    const bool hidden = event.type == QLatin1String("sentence_repetition");
    for (ClickedLabel *label : {labelPic_1, labelPic_2, labelPic_3})
        label->setVisible(!hidden);
    if (hidden)
        return;
    ZoRouterManager *router = ZoRouterManager::instance();
    const QString left = router->getResourceFilePath(event.role_pictures.left_head_portrait);
    const QString right = router->getResourceFilePath(event.role_pictures.right_head_portrait);
    qCDebug(lcPrimary) << "RoleListenAndRepeatSr portraits:" << left << right;
    // A portrait that cannot be read leaves its place empty; the line still plays.
    labelPic_1->setPixmap(QPixmap(left));
    labelPic_2->setPixmap(QPixmap(right));
    // The pupil's portrait is the head picture path from userInfoMgr, not a picture from the
    // event.
    labelPic_3->setPixmap(QPixmap(userInfoMgr::instance()->getHeadPicPath()));
    // The speakers' portraits come drawn for their place and show as they are; the pupil's own
    // head picture, of any size, fills its place.
    labelPic_1->setScaledContents(false);
    labelPic_2->setScaledContents(false);
    labelPic_3->setScaledContents(true);
}

ExercisePage::VideoPlace RoleListenAndRepeatSr::videoPlace()
{
    // The line's picture is the frame's own background, so a video takes no picture's place.
    return {horizontalLayout_video, nullptr, widgetPic};
}

void RoleListenAndRepeatSr::mediaShown(StepMedia what, const QString &)
{
    // A video of an earlier line leaves the frame to this line's sound and picture.
    if (what == StepMedia::Sound && m_videoWidget && m_videoWidget->parentWidget() == widgetPic)
        m_videoWidget->hide();
    // Only a sound step whose event has a picture changes the background; a sound step without one
    // keeps the earlier background and path and only refits the frame.
    if (what == StepMedia::Sound && !m_operateDataInfo.picture.isEmpty()) {
        m_picturePath = ZoRouterManager::instance()->getResourceFilePath(m_operateDataInfo.picture);
        widgetPic->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(StyleSheetUtil::urlArgument(m_picturePath)));
        fitFrame();
    } else if (what == StepMedia::Video) {
        // Clearing the path drops the earlier line's picture from the size that fitFrame works out
        // later.
        m_picturePath.clear();
        fitFrame();
    } else if (what == StepMedia::Sound) {
        fitFrame();
    }
}

void RoleListenAndRepeatSr::resizeEvent(QResizeEvent *event)
{
    PrimarySpeakingPage::resizeEvent(event);
    fitFrame();
}

int RoleListenAndRepeatSr::frameHeight()
{
    // Example: a main rect 600 tall gives a frame 300 tall, so a picture fits inside 600 x 300 and
    // a video gets 533 x 300, since 300 * 16 / 9 is truncated to 533.
    return ZoRouterManager::instance()->getMainWidgetRect().height() * 300 / 600;
}

QSize RoleListenAndRepeatSr::videoSize() const
{
    // The video fills the frame's height; the base's larger video would show only its middle.
    const int height = frameHeight();
    return QSize(height * 16 / 9, height);
}

void RoleListenAndRepeatSr::fitFrame()
{
    // The frame is twice as wide as high; a line's picture keeps its own shape in that place, and
    // a video takes the frame's place at its own shape.
    const int height = frameHeight();
    // The video's size applies only while the video sits in this frame and is not hidden;
    // otherwise the picture is fitted into a box twice as wide as it is high.
    if (m_videoWidget && m_videoWidget->parentWidget() == widgetPic && !m_videoWidget->isHidden())
        widgetPic->setFixedSize(videoSize());
    else
        widgetPic->setFixedSize(fitPicture(m_picturePath, QSize(height * 2, height)));
}
