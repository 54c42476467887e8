/*
 * Builds the passage widgets and fills them from a part's events. build creates a frameless scroll
 * area whose column holds a title label over the rich text. fill decides whether there is a title
 * line, and setTitleSize and setFonts restyle the passage when the window changes size.
 */
#include "juniorpassage.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "basewidget.h"
#include "measuredscrollarea.h"
#include "qrichtext.h"

JuniorPassage JuniorPassage::build(QWidget *holder, QVBoxLayout *holderLayout, const QString &scrollName,
                                   int titleStretch, int textStretch)
{
    JuniorPassage p;
    p.scrollArea = new MeasuredScrollArea(holder);
    p.scrollArea->setObjectName(scrollName);
    p.scrollArea->setFrameShape(QFrame::NoFrame);
    p.scrollArea->setWidgetResizable(true);
    // Made without a parent; setWidget on the scroll area takes it over.
    p.contents = new QWidget();
    p.contents->setObjectName(scrollName + QStringLiteral("WidgetContents"));
    p.column = new QVBoxLayout(p.contents);
    p.title_label = new QLabel(p.contents);
    p.title_label->setObjectName(QStringLiteral("title_label"));
    p.title_label->setMinimumHeight(40);
    p.title_label->setAlignment(Qt::AlignCenter);
    p.title_label->setWordWrap(true);
    p.column->addWidget(p.title_label, titleStretch);
    p.contentLabel = new QRichText(p.contents);
    p.contentLabel->setObjectName(QStringLiteral("contentLabel"));
    p.contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p.contentLabel->setWordWrap(true);
    p.column->addWidget(p.contentLabel, textStretch);
    p.scrollArea->setWidget(p.contents);
    holderLayout->addWidget(p.scrollArea);
    return p;
}

void JuniorPassage::fill(const QVector<kivranevents> &events, const QString &titleSize)
{
    title_label->hide();
    title.clear();
    // A single event is never taken as a title, even when it is marked as one.
    if (events.size() > 1 && events.first().is_title == 1) {
        const kivranevents &first = events.first();
        // A title event with empty text and the answer "Spring" gets the title "Spring".
        title = first.text.isEmpty() ? first.answer : first.text;
        setTitleSize(titleSize);
        title_label->show();
    }
    // The whole list, title event included, is handed to the text label.
    contentLabel->setTextWithEvents(events);
}

void JuniorPassage::setTitleSize(const QString &titleSize)
{
    // Without a title there is nothing to restyle, and the label stays as fill left it.
    if (title.isEmpty())
        return;
    title_label->setText(QStringLiteral("<font color=\"#666666\"  style=\"font-size:%1;\">").arg(titleSize) + title
                         + QStringLiteral("</font>"));
}

void JuniorPassage::setFonts(int titlePoints, int textPoints)
{
    BaseWidget::setWidgetFont(title_label, titlePoints);
    BaseWidget::setWidgetFont(contentLabel, textPoints);
}
