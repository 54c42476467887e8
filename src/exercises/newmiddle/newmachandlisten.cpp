/*
 * Runs the row-sorting page. setKivranEvents shuffles the whole list and builds one row per
 * second-level category of the part, each with a white target cell in the middle column, and puts
 * the first word on the card. CardDrag moves a copy of the card. Its hooks highlight the cell
 * under the copy and, on release, dropItem judges the word through slot_clickWidgetItem and the
 * two-strike retry. A settled word holds m_settled until the "yes" cue and its Yes segment end.
 * afterFeedback then shows the next word or, after the last, ends the part.
 */
#include "newmachandlisten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "carddrag.h"
#include "dragfilter.h"
#include "mylabel.h"
#include "zoroutermanager.h"

namespace {

// Whether the row of that category takes the word's card as right.
bool takes(const QString &rowId, const kivranevents &word)
{
    // Only the second-level id counts. A row with an empty id takes a word whose
    // category_second_id is empty too.
    return rowId == word.category_second_id;
}

// Whether a row of the part takes the word's card as right.
bool hasRow(const kivranevents &word, const kivrangetClassInfo &part)
{
    // A part without rows gives false, and so does a word whose category matches none of them.
    return std::any_of(part.CategorySeconds.begin(), part.CategorySeconds.end(),
                       [&word](const kivranCategoryItem &row) { return takes(row.id, word); });
}

} // namespace

NewMachAndListen::NewMachAndListen(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    CardDrag::Hooks hooks;
    // Nothing to drag once the word is settled, or after the last word.
    hooks.canStart = [this] { return !m_settled && m_currentIndex < m_kivranevents.size(); };
    // The card is blanked at the press so it looks lifted off. slot_clickWidgetItem or
    // afterFeedback puts a text back on it.
    hooks.pressed = [this] { labelText->clear(); };
    hooks.moved = [this] { chooseWidgetHover(m_dragLabel); };
    // The hooks read m_dragLabel only when they fire. It is set just below, once CardDrag has made
    // the copy.
    hooks.dropped = [this] { dropItem(m_dragLabel); };
    m_cardDrag = new CardDrag(this, labelText, hooks);
    m_dragLabel = m_cardDrag->copy();
}

void NewMachAndListen::setupUi()
{
    setObjectName(QStringLiteral("NewMachAndListen"));
    setWindowTitle(QStringLiteral("Form"));
    resize(698, 435);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_back = new QWidget(this);
    widget_back->setObjectName(QStringLiteral("widget_back"));
    verticalLayout = new QVBoxLayout(widget_back);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(30);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const NewMiddleColumn left = NewMiddleColumn::make(widget_back, QStringLiteral("widgetLeft"),
                                                       QStringLiteral("verticalLayoutLeft"), QStringLiteral("words & chunks"));
    const NewMiddleColumn middle = NewMiddleColumn::make(widget_back, QStringLiteral("widgetMidle"),
                                                         QStringLiteral("verticalLayoutMIdle"), QStringLiteral("TextLabel"));
    const NewMiddleColumn right = NewMiddleColumn::make(widget_back, QStringLiteral("widgetRight"),
                                                        QStringLiteral("verticalLayoutRight"), QStringLiteral("TextLabel"));
    // The loop below turns this panel frame off again, so no column has a frame.
    middle.scrollArea->setFrameShape(QFrame::StyledPanel);
    widgetLeft = left.widget;
    widgetMidle = middle.widget;
    widgetRight = right.widget;
    labelLeft = left.title;
    labelMidle = middle.title;
    labelRight = right.title;
    scrollAreaLeft = left.scrollArea;
    scrollAreaMidle = middle.scrollArea;
    scrollAreaRight = right.scrollArea;
    verticalLayoutLeft = left.list;
    verticalLayoutMIdle = middle.list;
    verticalLayoutRight = right.list;
    // The rows and their cells scroll together.
    for (QScrollArea *a : {scrollAreaLeft, scrollAreaMidle})
        a->setFrameShape(QFrame::NoFrame);
    horizontalLayout->addWidget(widgetLeft);
    horizontalLayout->addWidget(widgetMidle);
    horizontalLayout->addWidget(widgetRight);
    verticalLayout->addLayout(horizontalLayout, 1);
    labelText = new QLabel(widget_back);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setAlignment(Qt::AlignCenter);
    // This is the card's first image; resizeEvent gives the card its scaled size.
    labelText->setStyleSheet(QStringLiteral("border-image: url(:/images/VOKImage/middle_select.png);"));
    verticalLayout->addWidget(labelText, 0, Qt::AlignHCenter);
    verticalLayout_2->addWidget(widget_back);
}

void NewMachAndListen::updateStyle()
{
    styleTitles({labelLeft, labelMidle, labelRight});
}

PageNeeds NewMachAndListen::pageNeeds(const QString &)
{
    // Every event of its list is a card of the page (setKivranEvents), and the page ends the part
    // once they are matched; the rows are the part's second-level categories (showItems).
    return PageNeeds()
        .takesWholeList()
        .needs(
            PageNeeds::Text, Refusal::Failure::Stands,
            QStringLiteral("the word on the card dragged onto its row: without it the card shows nothing the learner "
                           "knows a row for, and the page stands on it (a drop of the blank card is judged and a "
                           "row written)"))
        .decides([](const kivranevents &word, const EventPlace &place) {
            // A word with no part to check, or whose category_second_id matches one of the part's
            // rows, is shown.
            if (!place.part || hasRow(word, *place.part))
                return PageNeeds::Decision::shows();
            // Both refusals are Stands. They differ only in whether the part has no rows at all or
            // just none for this word.
            if (place.part->CategorySeconds.isEmpty())
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral("its rows are the part's CategorySeconds, which holds none: its card has no row to "
                                   "be dropped on, and the part stands on it"));
            return PageNeeds::Decision::refused(
                Refusal::Failure::Stands,
                QStringLiteral(
                    "its category_second_id names none of the part's CategorySeconds: the row the learner "
                    "knows for its card is not there, and the page stands on it (no row takes the card as "
                    "right (slot_clickWidgetItem), and after the second drop it is written as a wrong row)"));
        });
}

void NewMachAndListen::setKivranEvents(const QVector<kivranevents> &events)
{
    updateStyle();
    m_currentIndex = 0;
    m_retry.reset();
    m_settled = false;
    // Any drag left from the previous list is forgotten, so its release cannot be judged against
    // the new words.
    m_cardDrag->cancel();
    m_kivranevents = randomSortEvents(events);
    // value(0) gives a default event on an empty list, so nothing indexes past the end, and
    // currentText then gives an empty card.
    beginEvent(m_kivranevents.value(0), 0);
    takeIntroduction();
    const kivrangetClassInfo info = ZoRouterManager::instance()->getClassInfo();
    // The rows come from the class info at the time of this call, not from the events.
    m_categoryFirsts = info.CategoryFirsts;
    m_categorySeconds = info.CategorySeconds;
    // The column titles and the right column are hidden, so the page shows only row names and
    // cells.
    labelLeft->hide();
    labelRight->hide();
    labelMidle->hide();
    scrollAreaRight->hide();
    showItems();
    // If an introduction starts, the first word's sound comes only after its last segment, through
    // slot_playOverThenNext.
    if (!playIntroductionItem())
        playWord();
    show();
    // The copy stays hidden until the next press shows it.
    m_dragLabel->hide();
    labelText->setText(currentText());
}

QString NewMachAndListen::currentText() const
{
    // Past the last word the card is empty. For example, three words with m_currentIndex 3 give an
    // empty string.
    return m_currentIndex < m_kivranevents.size() ? m_kivranevents.at(m_currentIndex).text : QString();
}

void NewMachAndListen::updatekivranevent()
{
    labelText->setText(currentText());
}

void NewMachAndListen::showItems()
{
    clearLayout(verticalLayoutLeft);
    clearLayout(verticalLayoutMIdle);
    clearLayout(verticalLayoutRight);
    // The lists are emptied along with the layouts, so no pointer to a widget of the old rows
    // stays in them.
    m_targetLabels.clear();
    m_rescaled.clear();
    for (const kivranCategoryItem &c : m_categorySeconds) {
        auto *cell = new QWidget(verticalLayoutMIdle->parentWidget());
        cell->setObjectName(QStringLiteral("widget1"));
        cell->setAttribute(Qt::WA_StyledBackground, true);
        cell->setStyleSheet(QStringLiteral("QWidget#widget1{color: #FEAD02;background-color:#fcf5e6;}"));
        cell->setMinimumHeight(40);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(5, 5, 5, 5);
        auto *target = new MyLabel(cell);
        target->setObjectName(QStringLiteral("target"));
        target->setMinimumHeight(30);
        target->setWordWrap(true);
        target->setAlignment(Qt::AlignCenter);
        // The target carries the row's category id, which slot_clickWidgetItem compares with the
        // word's category_second_id.
        target->setValue(c.id);
        target->setStyleSheet(QStringLiteral("background-color:#ffffff;color: #FEAD02;"));
        cellLayout->addWidget(target);
        m_targetLabels << target;
        auto *row = new MyLabel(verticalLayoutLeft->parentWidget());
        row->setObjectName(QStringLiteral("rowName"));
        row->setText(c.text);
        row->setWordWrap(true);
        row->setAlignment(Qt::AlignCenter);
        row->setFixedHeight(40);
        row->setStyleSheet(QStringLiteral("color: #7f4e4a;background-color:#fcf5e6;"));
        verticalLayoutLeft->addWidget(row);
        verticalLayoutMIdle->addWidget(cell);
        // Rows and cells get their scaled height in resizeEvent.
        m_rescaled << row << cell;
    }
    // The stretch keeps the rows at the top. Row names and cells have the same height, so row i
    // stays level with cell i.
    verticalLayoutLeft->addStretch();
    verticalLayoutMIdle->addStretch();
}

void NewMachAndListen::playWord()
{
    // Past the last word there is nothing to play.
    if (m_currentIndex >= m_kivranevents.size())
        return;
    const kivranevents &word = m_kivranevents.at(m_currentIndex);
    // The "item" tag is not handled in slot_playOverThenNext, so the end of the word's sound
    // starts no further step.
    m_invokerStr = QStringLiteral("item");
    operaterMedia(word.media_type, word.media_filename, word.timeRange);
}

MyLabel *NewMachAndListen::cellUnder(QLabel *dragged) const
{
    // A row's whole cell takes the card, not only the white field inside it; a row scrolled out
    // of the column takes nothing.
    QVector<QRect> cells;
    for (MyLabel *t : m_targetLabels)
        cells << dropArea(t->parentWidget(), this);
    // The copy's rectangle is mapped into page coordinates, the same frame the cells are given in,
    // so the two can be compared.
    const int hit = dropPlace(QRect(dragged->mapTo(this, QPoint(0, 0)), dragged->size()), cells);
    return hit >= 0 ? m_targetLabels.at(hit) : nullptr;
}

void NewMachAndListen::chooseWidgetHover(MyLabel *_edit)
{
    MyLabel *hit = cellUnder(_edit);
    // Only the hit cell gets the hover colour; with no hit, every cell goes white.
    for (MyLabel *t : m_targetLabels)
        t->setStyleSheet(t == hit ? QStringLiteral("background: #fbdbb5;") : QStringLiteral("background: #ffffff;"));
}

void NewMachAndListen::dropItem(QLabel *dragged)
{
    // The copy is hidden before judging. A miss gives null, and slot_clickWidgetItem then only
    // restores the card text.
    dragged->hide();
    slot_clickWidgetItem(cellUnder(dragged));
}

void NewMachAndListen::slot_clickWidgetItem(MyLabel *editItem)
{
    // A drop outside every cell, or after the last word, judges nothing. It puts the current word
    // back on the card that the press blanked.
    if (!editItem || m_currentIndex >= m_kivranevents.size()) {
        labelText->setText(currentText());
        return;
    }
    // This clears the hover colour of the cell the card was dropped on.
    editItem->setStyleSheet(QStringLiteral("background: #ffffff;"));
    const kivranevents &word = m_kivranevents.at(m_currentIndex);
    const bool right = takes(editItem->getValue(), word);
    if (right) {
        editItem->setText(word.text);
    } else if (m_retry.failures() >= 1) {
        for (MyLabel *t : m_targetLabels)
            if (takes(t->getValue(), word))
                t->setText(word.text);
    } else {
        labelText->setText(word.text);
    }
    const auto verdict = answer(m_retry, right, QString::number(word.content_id), word.scores);
    // Any verdict but TryAgain settles the word. canStart then refuses drags until afterFeedback
    // clears the flag.
    m_settled = verdict != AnswerRules::TwoStrikeRetry::TryAgain;
}

void NewMachAndListen::slot_playSystemFinish(QString _str)
{
    if (_str != QLatin1String("yes"))
        return;
    // value() gives a default event past the end. Its empty Yes segment sends control straight to
    // afterFeedback.
    const kivranevents word = m_kivranevents.value(m_currentIndex);
    const kivranDataListItem &yes = word.selectEvents.Yes;
    if (!yes.media_filename.isEmpty()) {
        // The "select" tag makes slot_playOverThenNext call afterFeedback when the segment ends.
        m_invokerStr = QStringLiteral("select");
        operaterMedia(yes.media_type, yes.media_filename, yes.timeRange);
    } else {
        afterFeedback();
    }
}

void NewMachAndListen::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        // Each introduction end plays the next segment; after the last one, the current word's
        // sound plays.
        if (!playNextIntroductionItem())
            playWord();
    } else if (_invoker == QLatin1String("select")) {
        afterFeedback();
    }
}

void NewMachAndListen::afterFeedback()
{
    ++m_currentIndex;
    // Clearing the flag reopens dragging for the next word.
    m_settled = false;
    if (m_currentIndex < m_kivranevents.size()) {
        // The later words are shown without a segment of their own.
        labelText->setText(currentText());
        return;
    }
    labelText->clear();
    // Once m_rescaled is emptied, resizeEvent no longer resizes the rows of the finished part.
    m_rescaled.clear();
    // The part ends after 200 ms.
    delayPartFinish(200);
}

void NewMachAndListen::resizeEvent(QResizeEvent *event)
{
    NewMiddlePage::resizeEvent(event);
    for (QLabel *l : {labelText, labelLeft, labelMidle, labelRight})
        setWidgetFont(l, 13);
    for (QLabel *l : {labelLeft, labelMidle, labelRight})
        l->setFixedHeight(getScaleValue(40));
    // The card keeps the shape of its picture.
    labelText->setFixedSize(getScaleSize(150, 46));
    // Minimum and maximum are set to the same scaled value, so row names in the left column stay
    // level with the cells in the middle.
    for (QWidget *w : m_rescaled) {
        w->setMinimumHeight(getScaleValue(40));
        w->setMaximumHeight(getScaleValue(40));
        setWidgetFont(w, 13);
    }
    for (MyLabel *t : m_targetLabels)
        setWidgetFont(t, 12);
}
