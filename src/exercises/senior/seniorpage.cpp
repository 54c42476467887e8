/*
 * Builds the senior-high list form and the steps that close an event. The form is a 960×540 page:
 * a picture beside a column of rows, over the result overlay. After a verdict, finishEvent plays
 * the reply segment chosen by m_rightFlag, or else goes straight to endOfEvent. endOfEvent
 * schedules the next event, showing the accuracy panel first after the last event. Resizing
 * rescales the picture, the row spacing, the overlay and the subclass rows.
 */
#include "seniorpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"

SeniorPage::SeniorPage(QWidget *parent) : ExercisePage(parent) {}

void SeniorPage::buildListForm(const QString &objectName)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    resize(960, 540);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    pageLayout->addWidget(widget);
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Stretches of 165, 210 and 165 give the row strip 210 of every 540 parts of height, centred
    // vertically.
    verticalLayout->addStretch(165);
    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    verticalLayout->addWidget(widget_2, 210);
    verticalLayout->addStretch(165);
    horizontalLayout = new QHBoxLayout(widget_2);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // Across the strip: 37 parts of margin, the picture, 20 parts of gap, the row column at 510
    // parts, then 37 parts of margin.
    horizontalLayout->addStretch(37);
    labelPic = new QLabel(widget_2);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setStyleSheet(QStringLiteral("border-image: url(:/images/defaultCourse.png);"));
    horizontalLayout->addWidget(labelPic, 0, Qt::AlignVCenter);
    horizontalLayout->addStretch(20);
    verticalLayou = new QVBoxLayout();
    verticalLayou->setObjectName(QStringLiteral("verticalLayou"));
    verticalLayou->setSpacing(20);
    horizontalLayout->addLayout(verticalLayou, 510);
    horizontalLayout->addStretch(37);
    buildResultOverlay();
}

void SeniorPage::clearRows()
{
    // takeAt(0) until it returns null empties the column; widgets are hidden at once but deleted
    // later from the event loop, so a row whose own signal started this can still return.
    while (QLayoutItem *item = verticalLayou->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void SeniorPage::addRow(QWidget *row)
{
    verticalLayou->addWidget(row);
}

void SeniorPage::operaterSelect()
{
    m_invokerStr = QStringLiteral("select");
    // m_rightFlag must hold the latest verdict before this runs, since it picks Yes or No.
    const kivranDataListItem item = SeniorChecks::reply(m_operateDataInfo, m_rightFlag);
    operaterMedia(item.media_type, item.media_filename, item.timeRange);
}

void SeniorPage::finishEvent()
{
    if (SeniorChecks::hasReply(m_operateDataInfo))
        operaterSelect();
    else
        endOfEvent();
}

void SeniorPage::endOfEvent()
{
    // Example: with 5 events, index 4 is the last and gets the panel plus a 3000 ms wait.
    if (m_currentIndex == m_eventList.size() - 1) {
        showAccuracyPanel();
        delayPlayNext(3000);
    } else {
        delayPlayNext(1000);
    }
}

void SeniorPage::showAccuracyPanel()
{
    showAccuracyPanel(m_eventList.size());
}

void SeniorPage::showAccuracyPanel(int total)
{
    const int right = AnswerRules::groupRightCount();
    label_result->setText(AnswerRules::accuracyText(right, total));
    // Example: 7 right of 10 shows "70%"; right is capped at total, so 12 of 10 shows "100%", and
    // a total of 0 leaves the label empty.
    label_5->setText(total > 0 ? QString::number(qRound(100.0 * qMin(right, total) / total)) + QLatin1Char('%')
                               : QString());
    widget_result->show();
    widget_result->raise();
}

bool SeniorPage::startReading(const QString &text)
{
    // simplified() trims the ends and turns each run of white space, line breaks included, into
    // one blank.
    return startSpeech(text.simplified(), 0);
}

void SeniorPage::resizeEvent(QResizeEvent *event)
{
    ExercisePage::resizeEvent(event);
    // The picture keeps a 200×122 design size, scaled by the window.
    if (labelPic)
        labelPic->setFixedSize(getScaleSize(200, 122));
    if (verticalLayou)
        verticalLayou->setSpacing(getScaleValue(20));
    fitResultOverlay();
    rescaleRows();
}
