/*
 * Builds the end-of-lesson page: a centred question above two fixed-size buttons, each click
 * passed on as a signal for the host to act on. playSystem opens the router's media gate and, one
 * second later, asks the system player for the relearn cue. Any system sound that finishes
 * afterwards closes the gate again through slot_playSystemFinish. The base class gets the same
 * finish signal and re-enables the page. resizeEvent rescales the buttons and fonts before the
 * base handles the resize.
 */
#include "zamtocoursefinish.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "courselog.h"
#include "playsystemmedia.h"
#include "zoroutermanager.h"

namespace {
const char *const kButtonStyle =
    "QPushButton \n{ \n\t  color: rgb(255, 255, 255);\n       background-color: #fead00; \n"
    "       border-radius:8px; \n} \nQPushButton:hover \n{ \n\tbackground-color: #fe9500; \n}";
// Cue of the spoken question whether to try again.
const int kRelearnCue = 15;
}

ZamtoCourseFinish::ZamtoCourseFinish(QWidget *parent) : ZamtoCourseWidgetBase(parent)
{
    setupUi();
    retranslateUi();
    // Once the cue has been spoken, no exercise sound may start behind this page.
    connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemFinish, this,
            &ZamtoCourseFinish::slot_playSystemFinish);
}

void ZamtoCourseFinish::setupUi()
{
    setObjectName("ZamtoCourseFinish");
    resize(660, 404);
    auto *outer = new QHBoxLayout(this);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName("widgetBack");
    outer->addWidget(widgetBack);

    auto *column = new QVBoxLayout(widgetBack);
    // The two expanding spacers keep the label vertically centred above the button row.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label = new QLabel(widgetBack);
    label->setObjectName("label");
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *row = new QHBoxLayout;
    row->addStretch();
    pushButton_relearn = new QPushButton(widgetBack);
    pushButton_relearn->setObjectName("pushButton_relearn");
    pushButton_return = new QPushButton(widgetBack);
    pushButton_return->setObjectName("pushButton_return");
    // The minimum and maximum size are equal, so each button stays 150×36 until resizeEvent
    // rescales it. The stretches on both sides of the row keep the pair centred.
    for (QPushButton *b : {pushButton_relearn, pushButton_return}) {
        b->setMinimumSize(150, 36);
        b->setMaximumSize(150, 36);
        b->setStyleSheet(kButtonStyle);
        row->addWidget(b);
    }
    row->addStretch();
    column->addLayout(row);

    connect(pushButton_relearn, &QPushButton::clicked, this, &ZamtoCourseFinish::on_pushButton_relearn_clicked);
    connect(pushButton_return, &QPushButton::clicked, this, &ZamtoCourseFinish::on_pushButton_return_clicked);
}

void ZamtoCourseFinish::retranslateUi()
{
    setWindowTitle("Form");
    label->setText(QString::fromUtf8("本练习已经结束，是否要重新学习？"));
    pushButton_relearn->setText(QString::fromUtf8("重新学习"));
    pushButton_return->setText(QString::fromUtf8("返回列表"));
}

void ZamtoCourseFinish::playSystem()
{
    qCDebug(lcCourse) << "playSystem";
    // Opens the gate that the base's pending moves and steps test before they run; stopPlayMedia
    // closes it again.
    ZoRouterManager::instance()->setStopMediaFlag(false);
    // The timer is bound to this page, so the cue is dropped if the page is destroyed within the
    // second.
    QTimer::singleShot(1000, this, [] { PlaySystemMedia::instance()->playSystenMidea(kRelearnCue, QString()); });
}

void ZamtoCourseFinish::on_pushButton_relearn_clicked()
{
    emit signal_relearn();
}

void ZamtoCourseFinish::on_pushButton_return_clicked()
{
    emit signal_backPartList();
}

void ZamtoCourseFinish::slot_playSystemFinish(QString _str)
{
    // This slot does not check which sound ended: any system sound that finishes closes the gate.
    Q_UNUSED(_str)
    ZoRouterManager::instance()->setStopMediaFlag(true);
}

void ZamtoCourseFinish::resizeEvent(QResizeEvent *event)
{
    getScaleFactor();
    // These are the same 150×36 design sizes that setupUi fixed, now passed through the scaling
    // helpers for the new window size.
    setWidgetSize(150, 36, pushButton_relearn, true);
    setWidgetSize(150, 36, pushButton_return, true);
    setWidgetFont(label, 12);
    setWidgetFont(pushButton_relearn, 12);
    setWidgetFont(pushButton_return, 12);
    ZamtoCourseWidgetBase::resizeEvent(event);
}
