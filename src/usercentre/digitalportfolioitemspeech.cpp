/*
 * Builds one portfolio row for a spoken recording: the shared header and picture label from
 * PortfolioRowParts, plus a play bar with pause and play buttons, elapsed and total time labels
 * and a position slider. The row plays nothing itself. Play and pause clicks emit signals that
 * carry the row, and the page calls startPlayMedia, stopPlayMedia and updatePosition back to set
 * its look. showPlaying keeps exactly one of the two buttons visible. resizeEvent reapplies every
 * size and corner radius from its design value times the current scale factor.
 */
#include "digitalportfolioitemspeech.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "portfoliodatalist.h"
#include "stringutility.h"
#include "usercentrelog.h"
#include "yeltslider.h"

namespace {
// Only the corner radius varies, so resizeEvent can rebuild the sheet: 20 at factor 1.5 gives 30.
QString playBarStyle(int radius)
{
    return QStringLiteral("QWidget#widget_play\n{\nbackground-color: #7b7c7e;\nborder-radius:%1px;\n}").arg(radius);
}

// %2 appears twice, so the filled and empty parts of the groove share one radius; the design
// values 2, 4, 8 become 3, 6, 12 at factor 1.5.
QString sliderStyle(int sliderRadius, int partRadius, int height)
{
    return QStringLiteral("QSlider{border-color: #bcbcbc; border-radius: %1px;}"
                          "QSlider::sub-page:horizontal{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                          "stop:0 #21be8e, stop:1 #21be80); border-radius: %2px;"
                          " border-image: url(:/images/topControl/heigh_chooseOn.png);}"
                          "QSlider::add-page:horizontal{background: #bfc0c0; border: 0px; height: %3px;"
                          " border-radius: %2px; border-image: url(:/images/topControl/heigh_chooseOn.png);}")
        .arg(sliderRadius)
        .arg(partRadius)
        .arg(height);
}

// Both time labels start at 00:00 in the same 55 by 15 design box, which resizeEvent scales.
QLabel *makeTimeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(55, 15);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(8);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("/*font-family:PingFangSC-Regular;\nfont-size:13px;*/\ncolor:#eeeeee;"));
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("00:00"));
    return label;
}

// One picture serves the normal, hover and pressed states, so the button keeps one look when
// hovered or pressed.
QPushButton *makeIconButton(QWidget *parent, const char *name, const char *picture)
{
    auto *button = new QPushButton(parent);
    // The object name must match the on_<name>_clicked slot, which connectSlotsByName looks up.
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(23, 23);
    button->setStyleSheet(QStringLiteral("QPushButton{border-image: url(%1); border: none;}"
                                         "QPushButton:hover{border-image: url(%1);}"
                                         "QPushButton:pressed{border-image: url(%1);}")
                              .arg(QLatin1String(picture)));
    return button;
}
}

DigitalPortfolioItemSpeech::DigitalPortfolioItemSpeech(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // Runs after setupUi, since it finds the children by the object names set there.
    QMetaObject::connectSlotsByName(this);
    connect(m_ui.playTimeSlider, &YeltSlider::signal_yeltSliderClicked, this,
            &DigitalPortfolioItemSpeech::slot_sliderValueChanged);
}

void DigitalPortfolioItemSpeech::setupUi()
{
    setObjectName(QStringLiteral("DigitalPortfolioItemSpeech"));
    resize(836, 180);
    // The row's height is fixed; only its width follows the list.
    setFixedHeight(180);

    m_ui.verticalLayout_2 = new QVBoxLayout(this);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setContentsMargins(20, 0, 20, 0);
    m_ui.widgetBack = PortfolioRowParts::makeBack(this);
    m_ui.verticalLayout_2->addWidget(m_ui.widgetBack);

    m_ui.verticalLayout = new QVBoxLayout(m_ui.widgetBack);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 10);
    m_ui.header = PortfolioRowParts::makeHeader(m_ui.widgetBack);
    m_ui.verticalLayout->addWidget(m_ui.header.widget_2);

    m_ui.widget_play = new QWidget(m_ui.widgetBack);
    m_ui.widget_play->setObjectName(QStringLiteral("widget_play"));
    m_ui.widget_play->setFixedHeight(48);
    m_ui.widget_play->setStyleSheet(playBarStyle(20));
    m_ui.horizontalLayout_3 = new QHBoxLayout(m_ui.widget_play);
    m_ui.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_ui.horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setContentsMargins(20, 0, 10, 0);
    m_ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButtonPause =
        makeIconButton(m_ui.widget_play, "pushButtonPause", ":/new/icon/images/game/miniPause2.png");
    m_ui.horizontalLayout->addWidget(m_ui.pushButtonPause);
    m_ui.pushButtonPlay = makeIconButton(m_ui.widget_play, "pushButtonPlay", ":/new/icon/images/game/miniPlay2.png");
    m_ui.horizontalLayout->addWidget(m_ui.pushButtonPlay);
    m_ui.labelTime = makeTimeLabel(m_ui.widget_play, "labelTime");
    m_ui.horizontalLayout->addWidget(m_ui.labelTime);
    m_ui.horizontalLayout_2 = new QHBoxLayout();
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->setSpacing(6);
    m_ui.playTimeSlider = new YeltSlider(m_ui.widget_play);
    m_ui.playTimeSlider->setObjectName(QStringLiteral("playTimeSlider"));
    m_ui.playTimeSlider->setRange(0, 100);
    m_ui.playTimeSlider->setPageStep(1);
    m_ui.playTimeSlider->setOrientation(Qt::Horizontal);
    m_ui.playTimeSlider->setStyleSheet(sliderStyle(2, 4, 8));
    m_ui.horizontalLayout_2->addWidget(m_ui.playTimeSlider);
    m_ui.labelFinishTime = makeTimeLabel(m_ui.widget_play, "labelFinishTime");
    m_ui.horizontalLayout_2->addWidget(m_ui.labelFinishTime);
    m_ui.horizontalLayout->addLayout(m_ui.horizontalLayout_2);
    m_ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Spacer, pause, play, time, slider group, spacer.
    m_ui.horizontalLayout->setStretch(1, 1);
    m_ui.horizontalLayout->setStretch(2, 1);
    m_ui.horizontalLayout->setStretch(3, 1);
    // The slider group takes four shares of the spare width for each share given to the pause,
    // play and time slots.
    m_ui.horizontalLayout->setStretch(4, 4);
    m_ui.horizontalLayout_3->addLayout(m_ui.horizontalLayout);
    m_ui.verticalLayout->addWidget(m_ui.widget_play);

    m_ui.pcitureLable = PortfolioRowParts::makePictureLabel(m_ui.widgetBack);
    m_ui.verticalLayout->addWidget(m_ui.pcitureLable);
    // A new row starts with the play button showing, not pause.
    showPlaying(false);
}

void DigitalPortfolioItemSpeech::setData(const portfolioRecordItem &record)
{
    m_fileUrl = record.fileurl;
    // A second setData also returns the buttons to the stopped look; the time labels and the
    // slider keep their values.
    showPlaying(false);
    PortfolioRowParts::fill(m_ui.header, m_ui.pcitureLable, record, this);
}

void DigitalPortfolioItemSpeech::showPlaying(bool playing)
{
    // Exactly one of the two buttons is visible at a time.
    m_ui.pushButtonPause->setVisible(playing);
    m_ui.pushButtonPlay->setVisible(!playing);
}

void DigitalPortfolioItemSpeech::on_pushButtonPlay_clicked()
{
    qCInfo(lcUserCentre) << " on_pushButtonPlay_clicked ";
    // The look switches at once, before the player reports anything; the page's answer to the
    // signal stops any other row.
    showPlaying(true);
    emit signal_startPlayMedia(this);
}

void DigitalPortfolioItemSpeech::on_pushButtonPause_clicked()
{
    // The page pauses its one player, whatever row it is playing.
    showPlaying(false);
    emit signal_pauseMedia(this);
}

void DigitalPortfolioItemSpeech::slot_sliderValueChanged(int _value)
{
    // The handle moves where it was clicked; the next position report puts it back.
    Q_UNUSED(_value)
}

void DigitalPortfolioItemSpeech::startPlayMedia()
{
    qCInfo(lcUserCentre) << " startPlayMedia.";
    showPlaying(true);
}

void DigitalPortfolioItemSpeech::stopPlayMedia(bool _flag)
{
    // _flag is only logged; every caller gets the same reset.
    qCInfo(lcUserCentre) << " stopPlayMedia _flag: " << _flag;
    showPlaying(false);
    // Elapsed time and slider go back to zero; the total time label keeps the last duration.
    m_ui.labelTime->setText(StringUtility::getTimeText(0));
    m_ui.playTimeSlider->setValue(0);
}

void DigitalPortfolioItemSpeech::updatePosition(qint64 position, qint64 duration)
{
    // Millisecond values are cut to whole seconds: 65 400 ms becomes getTimeText(65).
    m_ui.labelTime->setText(StringUtility::getTimeText(int(position / 1000)));
    m_ui.labelFinishTime->setText(StringUtility::getTimeText(int(duration / 1000)));
    // At the end of playback, and also when the duration is zero, the row stops here, so the
    // division below never sees a zero duration.
    if (position >= duration) {
        stopPlayMedia(false);
        return;
    }
    // The slider runs from 0 to 100: 30 000 of 120 000 ms gives 25. The product is taken in 64
    // bits before dividing.
    m_ui.playTimeSlider->setValue(int(position * 100 / duration));
}

void DigitalPortfolioItemSpeech::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // f scales the stylesheet radii, which setWidgetSize and setWidgetFont do not reach. Each
    // product is cut to an int, so 2 at factor 1.25 gives 2.
    const float f = getScaleFactor();
    setFixedHeight(getScaleValue(180));
    PortfolioRowParts::scale(m_ui.header, m_ui.pcitureLable);
    m_ui.widget_play->setFixedHeight(getScaleValue(48));
    m_ui.widget_play->setStyleSheet(playBarStyle(int(20 * f)));
    setWidgetSize(23, 23, m_ui.pushButtonPlay, true);
    setWidgetSize(23, 23, m_ui.pushButtonPause, true);
    setWidgetSize(55, 15, m_ui.labelTime, true);
    setWidgetFont(m_ui.labelTime, 8);
    setWidgetSize(55, 15, m_ui.labelFinishTime, true);
    setWidgetFont(m_ui.labelFinishTime, 12);
    setWidgetFont(m_ui.playTimeSlider, 8);
    m_ui.playTimeSlider->setStyleSheet(sliderStyle(int(2 * f), int(4 * f), int(8 * f)));
}
