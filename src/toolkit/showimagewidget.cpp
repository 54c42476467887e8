/*
 * Builds a frameless white panel with a right-aligned close button on top and a scroll area below,
 * holding a label centred by spacers. showImage loads a picture into that label at a width fitted
 * to a target area, places the panel over that area and brings it up. The close button closes the
 * panel. setupUi must run before connectSlotsByName, which joins the button's clicked signal to
 * on_pushButton_close_clicked by object name.
 */
#include "showimagewidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

#include "toolkitlog.h"

ShowImageWidget::ShowImageWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setupUi();
    setWindowFlags(Qt::FramelessWindowHint);
    QMetaObject::connectSlotsByName(this);
}

void ShowImageWidget::setupUi()
{
    setObjectName(QStringLiteral("ShowImageWidget"));
    resize(677, 447);
    setWindowTitle(QStringLiteral("Form"));

    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_ui.widget = new QWidget(this);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    m_ui.verticalLayout_2 = new QVBoxLayout(m_ui.widget);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButton_close = new QPushButton(m_ui.widget);
    // This object name is what connectSlotsByName matches against on_pushButton_close_clicked, so
    // renaming either one leaves the close button with no slot.
    m_ui.pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    m_ui.pushButton_close->setFixedSize(14, 14);
    m_ui.pushButton_close->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(:/images/btn_close.png);}"
                       "QPushButton:hover{border-image: url(:/images/btn_closeOn.png);}"));
    m_ui.horizontalLayout->addWidget(m_ui.pushButton_close);
    m_ui.verticalLayout_2->addLayout(m_ui.horizontalLayout);

    m_ui.scrollArea = new QScrollArea(m_ui.widget);
    m_ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_ui.scrollArea->setWidgetResizable(true);
    // Created without a parent because setWidget at the end of setupUi reparents it into the
    // scroll area's viewport.
    m_ui.scrollAreaWidgetContents = new QWidget();
    m_ui.scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_ui.scrollAreaWidgetContents->setGeometry(0, 0, 651, 389);
    m_ui.verticalLayout_3 = new QVBoxLayout(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    // Expanding spacers above and below, plus those left and right in the row, keep the label
    // centred while it is smaller than the viewport.
    m_ui.verticalLayout_3->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_ui.horizontalLayout_2 = new QHBoxLayout();
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.labelImg = new QLabel(m_ui.scrollAreaWidgetContents);
    m_ui.labelImg->setObjectName(QStringLiteral("labelImg"));
    m_ui.horizontalLayout_2->addWidget(m_ui.labelImg);
    m_ui.horizontalLayout_2->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.verticalLayout_3->addLayout(m_ui.horizontalLayout_2);
    m_ui.verticalLayout_3->addItem(
        new QSpacerItem(20, 171, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_ui.scrollArea->setWidget(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout_2->addWidget(m_ui.scrollArea);

    m_ui.verticalLayout->addWidget(m_ui.widget);
    m_ui.widget->raise();
    m_ui.pushButton_close->raise();
    m_ui.labelImg->raise();
}

bool ShowImageWidget::showImage(QString path, QRect area)
{
    QPixmap picture(path);
    // The target width is 100 pixels narrower than the area but never wider than the picture, so
    // pictures are shrunk and never enlarged. An 800-wide area and a 1200-wide picture give 700.
    const int d = std::min(area.width() - 100, picture.width());
    // An unreadable picture (or an area too narrow to show anything) would scale by zero.
    if (picture.isNull() || d <= 0) {
        qCWarning(lcToolkit) << "ShowImageWidget cannot show picture:" << path;
        return false;
    }
    // Aspect ratio kept; the scroll area lets the user reach what is taller than the area.
    const int h = std::max(1, int(double(picture.height()) * d / picture.width()));
    // Width and height are already proportional, so IgnoreAspectRatio takes them as they are. A
    // 1200x900 picture at d = 700 becomes 700x525, and the height is never below 1.
    const QPixmap scaled = picture.scaled(d, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_ui.labelImg->setPixmap(scaled);
    // Pinning the label's minimum and maximum to the pixmap size stops the layout from stretching
    // or squeezing it, so the scroll area scrolls instead.
    m_ui.labelImg->setMinimumSize(scaled.size());
    m_ui.labelImg->setMaximumSize(scaled.size());
    // The area is taken as given, in the parent's coordinates when the panel has one; raise then
    // puts the panel above its siblings.
    setGeometry(area);
    show();
    raise();
    return true;
}

void ShowImageWidget::on_pushButton_close_clicked()
{
    close();
}
