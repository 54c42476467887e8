/*
 * Shows a frameless, application-modal window with a close button at the top and a scrolling
 * column of translationWidgetItem rows. setData clears the column and then adds one row for each
 * "|"-separated piece of each text it receives, while the close button only calls close(). Rows
 * gather at the top of the column, and the scroll area takes over once they are taller than the
 * window.
 */
#include "readingtranslationwidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "translationwidgetitem.h"

ReadingTranslationWidget::ReadingTranslationWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // With no frame there is no title bar to close the window from, and application modality
    // blocks input to every other window while this one is open.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
}

void ReadingTranslationWidget::setupUi()
{
    setObjectName(QStringLiteral("ReadingTranslationWidget"));
    resize(609, 413);
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The selector uses the object name so that the background and border do not pass down to the
    // child widgets.
    setStyleSheet(QStringLiteral("QWidget#ReadingTranslationWidget{background-color: #ffffff; border: 1px solid #cccccc;}"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_close = new QPushButton(widget);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setMinimumSize(50, 35);
    setWidgetFont(pushButton_close, 15);
    pushButton_close->setStyleSheet(QStringLiteral("border-radius:0px;\ncolor: #c38e5b;"));
    pushButton_close->setText(QString::fromUtf8("关闭"));
    horizontalLayout->addWidget(pushButton_close);
    verticalLayout_2->addLayout(horizontalLayout);
    scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // With widgetResizable set, the contents follow the viewport's width and the geometry below is
    // only a starting size.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 585, 342);
    verticalLayout_content = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_content->setObjectName(QStringLiteral("verticalLayout_content"));
    verticalLayout_content->setContentsMargins(0, 0, 0, 0);
    // Rows gather at the top when they do not fill the window.
    verticalLayout_content->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_2->addWidget(scrollArea);
    verticalLayout->addWidget(widget);
    connect(pushButton_close, &QPushButton::clicked, this, &ReadingTranslationWidget::on_pushButton_close_clicked);
}

void ReadingTranslationWidget::setData(QList<QString> texts)
{
    // The earlier column is cleared first, so a second call to setData replaces the rows instead
    // of adding to them.
    clearLayout(verticalLayout_content);
    for (const QString &text : texts) {
        // simplified() folds runs of whitespace and newlines into single spaces and trims the ends
        // before the split. Example: "a | b|" becomes the rows "a ", " b" and an empty last row,
        // and an empty text still gives one empty row.
        for (const QString &piece : text.simplified().split(QLatin1Char('|'))) {
            auto *item = new translationWidgetItem(this);
            item->setText(piece);
            verticalLayout_content->addWidget(item);
        }
    }
}

void ReadingTranslationWidget::on_pushButton_close_clicked()
{
    // This only closes the window; this class sets no attribute that would delete it on close.
    close();
}
