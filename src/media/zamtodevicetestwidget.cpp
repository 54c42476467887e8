#include "zamtodevicetestwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

static void initMediaResources()
{
    Q_INIT_RESOURCE(devicetest);
}

zamtoDeviceTestWidget::zamtoDeviceTestWidget(QWidget *parent) : BaseWidget(parent)
{
    initMediaResources();
    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    show();
}

void zamtoDeviceTestWidget::setupUi()
{
    setObjectName(QStringLiteral("zamtoDeviceTestWidget"));
    resize(900, 600);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("QWidget#widget{\nborder-image: url(:/images/rectangle.png);\n}"));
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(23, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton = new QPushButton(widget);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    QFont font;
    font.setPointSize(15);
    pushButton->setFont(font);
    pushButton->setStyleSheet(QStringLiteral("color:#666666;\nborder:none;"));
    horizontalLayout->addWidget(pushButton);
    horizontalLayout->addItem(new QSpacerItem(777, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 3);
    horizontalLayout->setStretch(2, 30);
    verticalLayout->addWidget(widget);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 900, 2856));
    scrollAreaWidgetContents->setMinimumSize(QSize(0, 2856));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(scrollAreaWidgetContents);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(QSize(900, 2856));
    label->setStyleSheet(QStringLiteral("border-image: url(:/images/deviceTest.png);"));
    label->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(label);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);

    verticalLayout->setStretch(0, 60);
    verticalLayout->setStretch(1, 540);
}

void zamtoDeviceTestWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    pushButton->setText(QStringLiteral("< 返回"));
    label->setText(QString());
}

void zamtoDeviceTestWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    label->setMinimumWidth(qMax(600, width() * 2 / 3));
}

void zamtoDeviceTestWidget::on_pushButton_clicked()
{
    hide();
    emit signal_onClickBack();
}
