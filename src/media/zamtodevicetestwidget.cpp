/*
 * Shows a full-window device-test guide under a back button. The widgets are built in code. Each
 * time the page is shown or resized, the guide picture is scaled to the label's size on a worker
 * thread and handed back through a queued call on the GUI thread. The back button hides the page
 * and emits signal_onClickBack.
 */
#include "zamtodevicetestwidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

static void initMediaResources()
{
    // Registers the devicetest resources so that the :/images paths used by the style sheet and
    // fitGuide resolve.
    Q_INIT_RESOURCE(devicetest);
}

zamtoDeviceTestWidget::zamtoDeviceTestWidget(QWidget *parent) : BaseWidget(parent)
{
    initMediaResources();
    setupUi();
    retranslateUi();
    // Runs after setupUi, because it connects on_pushButton_clicked by the object name
    // "pushButton". The page then shows itself.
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
    // Stretch 1:3:30 keeps the back button near the left edge of the bar.
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 3);
    horizontalLayout->setStretch(2, 30);
    verticalLayout->addWidget(widget);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The content is 2856 px tall, so the guide scrolls vertically inside the area.
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 900, 2856));
    scrollAreaWidgetContents->setMinimumSize(QSize(0, 2856));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(scrollAreaWidgetContents);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(QSize(900, 2856));
    label->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(label);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);

    // Stretch 60:540 gives the bar a tenth of the height.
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
    getScaleFactor();
    setWidgetFont(pushButton, 15);
    // The label is at least 600 px wide, or two thirds of the page. The refit is queued so it runs
    // after the layout has applied the new size.
    label->setMinimumWidth(qMax(600, width() * 2 / 3));
    if (isVisible())
        QMetaObject::invokeMethod(this, &zamtoDeviceTestWidget::fitGuide, Qt::QueuedConnection);
}

void zamtoDeviceTestWidget::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Fitted once the layout has given the label its size.
    QMetaObject::invokeMethod(this, &zamtoDeviceTestWidget::fitGuide, Qt::QueuedConnection);
}

void zamtoDeviceTestWidget::fitGuide()
{
    const QSize size = label->size();
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    // Only one fit runs at a time. A fit is skipped while the page is hidden, while the label has
    // no size, or when the shown picture already has the label's size.
    if (m_fitting.valid() || !isVisible() || size.isEmpty() || (!shown.isNull() && shown.size() == size))
        return;
    QPointer<zamtoDeviceTestWidget> self(this);
    // The worker captures only the size and a QPointer, never the label, so it touches no widget.
    m_fitting = std::async(std::launch::async, [size, self] {
        // Stretched over the label, as a border image would be.
        const QImage guide = QImage(QStringLiteral(":/images/deviceTest.png"))
                                 .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Completion is posted to the GUI thread; the QPointer drops it if the page was destroyed
        // meanwhile. That call's get() waits only until the lambda has returned.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self] {
            if (self)
                self->takeFittedGuide();
        }, Qt::QueuedConnection);
        return guide;
    });
}

void zamtoDeviceTestWidget::takeFittedGuide()
{
    if (!m_fitting.valid())
        return;
    // get() leaves the future invalid, which lets the following fitGuide() start a new fit.
    label->setPixmap(QPixmap::fromImage(m_fitting.get()));
    // The label may have changed size while the picture was being fitted.
    fitGuide();
}

void zamtoDeviceTestWidget::on_pushButton_clicked()
{
    // Hidden before the signal, so whatever handles it finds the page already gone.
    hide();
    emit signal_onClickBack();
}
