/*
 * Shows a part's passage in a scroll area with an optional title line above it, and keeps both
 * scaled to the window. setContent decides whether the first event is a title and stores its text,
 * then hands the whole event list to the rich-text label. showTitle builds the title's markup from
 * the stored text at the current scale, and resizeEvent re-runs it after rescaling heights and
 * fonts.
 */
#include "readingsritem.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "qrichtext.h"

ReadingSrItem::ReadingSrItem(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ReadingSrItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(649, 429);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_reading = new QWidget(this);
    widget_reading->setObjectName(QStringLiteral("widget_reading"));
    auto *verticalLayout_5 = new QVBoxLayout(widget_reading);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(widget_reading);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Contents follow the viewport's width and the horizontal bar stays off, so the wrapped
    // passage scrolls only vertically.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *verticalLayout_4 = new QVBoxLayout(contents);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    title_label = new QLabel(contents);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setMinimumHeight(40);
    title_label->setMaximumHeight(40);
    QFont f = title_label->font();
    f.setPointSize(18);
    title_label->setFont(f);
    title_label->setAlignment(Qt::AlignCenter);
    verticalLayout_4->addWidget(title_label);
    contentLabel = new QRichText(contents);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setFont(f);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setWordWrap(true);
    contentLabel->setText(QStringLiteral("Hello world!"));
    // Stretch 1 gives the passage all the height the title's fixed 40 leaves.
    verticalLayout_4->addWidget(contentLabel, 1);
    scrollArea->setWidget(contents);
    verticalLayout_5->addWidget(scrollArea);
    verticalLayout->addWidget(widget_reading);
}

void ReadingSrItem::setContent(const QVector<kivranevents> &events)
{
    title_label->hide();
    // A title needs at least one more event after it, so a part of a single event never gets a
    // title line.
    if (events.size() > 1 && events.first().is_title == 1 && events.first().type == QLatin1String("reading_sr")) {
        const kivranevents &title = events.first();
        title_label->show();
        m_title = title.text.isEmpty() ? title.answer : title.text;
    } else {
        // Cleared so that showTitle, here and on every resize, leaves the hidden label alone
        // instead of rewriting an earlier part's title.
        m_title.clear();
    }
    showTitle();
    // The whole list goes to the passage, the title event included.
    contentLabel->setTextWithEvents(events);
}

void ReadingSrItem::showTitle()
{
    // The title's size grows with the window like the passage below it.
    if (!m_title.isEmpty())
        title_label->setText(QStringLiteral("<font color=\"#666666\"  style=\"font-size:%1px;\">").arg(getScaleValue(20)) +
                             m_title + QStringLiteral("</font>"));
}

void ReadingSrItem::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Minimum and maximum set together pin the title row to the scaled 40.
    title_label->setMinimumHeight(getScaleValue(40));
    title_label->setMaximumHeight(getScaleValue(40));
    setWidgetFont(contentLabel, 18);
    setWidgetFont(title_label, 18);
    // The title's pixel size is fixed in its markup when set, so it is rebuilt at the new scale.
    showTitle();
}
