/*
 * Lays out a sentence's words as tiles for display: setupUi takes the label and layouts from the
 * shared sentence form and adds a grid beneath them, loadData starts the event and reorders its
 * words, and showItems fills the grid and writes one blank per word into the label.
 */
#include "mreadandspeaksentenceformationwidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "readandclickparts.h"

MReadAndSpeakSentenceFormationWidget::MReadAndSpeakSentenceFormationWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MReadAndSpeakSentenceFormationWidget::setupUi()
{
    const ReadAndClickParts::SentenceForm form = ReadAndClickParts::buildSentenceForm(
        this, QStringLiteral("MReadAndSpeakSentenceFormationWidget"), QSize(585, 413));
    horizontalLayout = form.horizontalLayout;
    verticalLayout = form.verticalLayout;
    label = form.label;
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout->addLayout(gridLayout);
}

PageNeeds MReadAndSpeakSentenceFormationWidget::pageNeeds(const QString &)
{
    // With no words the event is refused as Blank, since nothing else would appear.
    return PageNeeds().leavesIntroduction().items(
        PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Piece, 1, Refusal::Failure::Blank,
        QStringLiteral("the words are all the page shows: without them it stands blank until the learner moves on"));
}

void MReadAndSpeakSentenceFormationWidget::loadData(const kivranevents event, const int step)
{
    // The part's introduction is left for a later page to play.
    beginEvent(event, step);
    // The reordered list replaces the event's own, so later reads of its items see that order.
    m_currentEventInfo.items = randomSortDataList(m_currentEventInfo.items);
    showItems();
}

void MReadAndSpeakSentenceFormationWidget::showItems()
{
    const kivranDataListItem_t &items = m_currentEventInfo.items;
    ReadAndClickParts::fillGrid(this, gridLayout, items, m_selectedItems);
    QString text;
    // Chosen words fill the row first and the rest show as blanks: three words with "I" chosen
    // give "I  _ _".
    for (int i = 0; i < items.size(); ++i)
        text += i < m_selectedItems.size() ? m_selectedItems.at(i).text + QLatin1Char(' ') : QStringLiteral(" _");
    label->setText(text);
}

void MReadAndSpeakSentenceFormationWidget::resizeEvent(QResizeEvent *event)
{
    // The label's font and height are rescaled on each resize, after the base class has handled
    // it.
    JuniorPage::resizeEvent(event);
    setWidgetFont(label, 16);
    label->setMaximumHeight(getScaleValue(120));
}
