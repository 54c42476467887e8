/*
 * Builds a title bar of a caption, a stretching spacer and three 14-pixel window buttons, and
 * turns their clicks into signals through slots wired by object name. On each resize it refreshes
 * the shared scale factor and rescales the buttons.
 */
#include "headcontrolwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

static QPushButton *makeWindowButton(QWidget *parent, const char *name, const QString &picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(14, 14);
    // The hover image adds "On" to the name: "btn_min" shows btn_min.png, and btn_minOn.png under
    // the pointer.
    button->setStyleSheet(QStringLiteral("QPushButton{border-image: url(:/images/%1.png);}"
                                         "QPushButton:hover{border-image: url(:/images/%1On.png);}")
                              .arg(picture));
    return button;
}

HeadControlWidget::HeadControlWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setupUi();
    // Must follow setupUi: it pairs each on_<name>_clicked slot with the child of that object
    // name, so renaming a button silently cuts its slot off.
    QMetaObject::connectSlotsByName(this);
}

void HeadControlWidget::setupUi()
{
    setObjectName(QStringLiteral("HeadControlWidget"));
    resize(578, 32);
    setWindowTitle(QStringLiteral("Form"));
    m_ui.horizontalLayout = new QHBoxLayout(this);
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.label = new QLabel(this);
    m_ui.label->setObjectName(QStringLiteral("label"));
    m_ui.horizontalLayout->addWidget(m_ui.label);
    // The spacer takes the spare width, pushing the buttons to the right end.
    m_ui.horizontalLayout->addItem(
        new QSpacerItem(400, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButtonMin = makeWindowButton(this, "pushButtonMin", QStringLiteral("btn_min"));
    m_ui.pushButton_max = makeWindowButton(this, "pushButton_max", QStringLiteral("btn_max"));
    m_ui.pushButton_close =
        makeWindowButton(this, "pushButton_close", QStringLiteral("btn_close"));
    m_ui.horizontalLayout->addWidget(m_ui.pushButtonMin);
    m_ui.horizontalLayout->addWidget(m_ui.pushButton_max);
    m_ui.horizontalLayout->addWidget(m_ui.pushButton_close);
}

void HeadControlWidget::on_pushButtonMin_clicked()
{
    emit signal_widgetMin();
}

void HeadControlWidget::on_pushButton_max_clicked()
{
    emit signal_widgetMax();
}

void HeadControlWidget::on_pushButton_close_clicked()
{
    emit signal_widgetClose();
}

void HeadControlWidget::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    BaseWidget::getScaleFactor();
    BaseWidget::setWidgetSize(14, 14, m_ui.pushButtonMin, true);
    BaseWidget::setWidgetSize(14, 14, m_ui.pushButton_close, true);
    BaseWidget::setWidgetSize(14, 14, m_ui.pushButton_max, true);
}
