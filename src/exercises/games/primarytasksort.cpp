/*
 * Builds its own layout rather than a stage: a field of picked tiles above, a horizontal strip of
 * pictures, and the replay and submit buttons. loadGame takes the router's prompts, shows the
 * answer in a shuffled order and starts a media chain. The chain plays each prompt in turn and
 * then the event's own media once, each step started when the player reports it has finished. A
 * click on a strip picture toggles it in the picked list, and both the field and the strip are
 * rebuilt. Submitting compares the picked pictures in order with the answer, writes a study row
 * and shows the finish panel.
 */
#include "primarytasksort.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "answerrules.h"
#include "gameslog.h"
#include "mvocabularyreadsritemwidget.h"
#include "primarygamefinish.h"
#include "tasksortitem.h"
#include "zoroutermanager.h"

namespace {
const char *const kListStyle =
    "QListWidget\n{\nbackground-color: rgb(250, 250, 250);\n}\n\nQListWidget::item::selected\n{\n    "
    "background-color:transparent;\n}\n"
    "QScrollBar:horizontal{background: #ffffff; margin: 3px 20px 3px 20px;}\n"
    "QScrollBar::handle:horizontal{background: #dbdbdb; border-radius: 6px; min-width: 80px;}\n"
    "QScrollBar::handle:horizontal:hover{background: #d0d0d0;}\n"
    "QScrollBar::add-line:horizontal{border-image: url(:/images/right.png); width: 20px;}\n"
    "QScrollBar::sub-line:horizontal{border-image: url(:/images/left.png); width: 20px;}\n";
const char *const kButtonStyle = "color: #6baa3a;\nborder-radius:8px;\nborder:2px solid #6baa3a;\n";
// Design sizes, scaled with the window; a strip place is as high as the tile it holds.
const QSize kButton(120, 30);
constexpr int kButtonPoints = 13;
const QSize kStripPlace(150, 112);
constexpr int kStripHeight = 140;
constexpr int kPickedSide = 160;
constexpr int kPickedSpacing = 40;
constexpr int kPerRow = 4;

// The strip shows the answer with one picture moved to the end, never the first nor (with more
// than two) the last, so that the order is never the answer itself.
int movedIndex(int n)
{
    // bounded(n) gives a value in 0..n-1, so n must be at least 1; loadGame returns before calling
    // this on an empty event.
    int f = int(QRandomGenerator::global()->bounded(n));
    // With n = 4, a draw of 0 or 3 becomes 1, and the strip shows items 0, 2, 3, 1. With n = 1 the
    // only draw is 0, which stays 0.
    if ((f == 0 || f == n - 1) && n >= 2)
        f = 1;
    return f;
}
} // namespace

PrimaryTaskSort::PrimaryTaskSort(QWidget *parent) : PrimaryGamePage(QStringLiteral("PrimaryTaskSort"), parent)
{
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout->addWidget(widgetBg);
    auto *verticalLayout_2 = new QVBoxLayout(widgetBg);
    widget_2 = new QWidget(widgetBg);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    // The picked tiles follow the room their field is given.
    widget_2->installEventFilter(this);
    // Picked tiles are laid out four to a row; fitPickedTiles sizes them and resets the spacing to
    // its scaled value.
    gridLayout = new QGridLayout(widget_2);
    gridLayout->setSpacing(kPickedSpacing);
    gridLayout->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(widget_2, 1);
    listWidget = new QListWidget(widgetBg);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setFlow(QListView::LeftToRight);
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setFrameShape(QFrame::NoFrame);
    listWidget->setFocusPolicy(Qt::NoFocus);
    // The strip's height is fixed here at design size; resizeEvent sets it again, scaled.
    listWidget->setMinimumHeight(kStripHeight);
    listWidget->setMaximumHeight(kStripHeight);
    listWidget->setStyleSheet(QString::fromLatin1(kListStyle));
    verticalLayout_2->addWidget(listWidget);
    widget = new QWidget(widgetBg);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumHeight(30);
    verticalLayout_2->addWidget(widget);
    auto *horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setSpacing(30);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    pushButtonAgin = new QPushButton(QStringLiteral("再听一次"), widget);
    pushButtonAgin->setObjectName(QStringLiteral("pushButtonAgin"));
    pushButtonUpdata = new QPushButton(QStringLiteral("提交"), widget);
    pushButtonUpdata->setObjectName(QStringLiteral("pushButtonUpdata"));
    horizontalLayout->addStretch(1);
    for (QPushButton *b : {pushButtonAgin, pushButtonUpdata}) {
        b->setMinimumSize(kButton);
        b->setStyleSheet(QString::fromLatin1(kButtonStyle));
        b->setCursor(Qt::PointingHandCursor);
        horizontalLayout->addWidget(b);
    }
    horizontalLayout->addStretch(1);
    connect(pushButtonAgin, &QPushButton::clicked, this, &PrimaryTaskSort::on_pushButtonAgin_clicked);
    connect(pushButtonUpdata, &QPushButton::clicked, this, &PrimaryTaskSort::on_pushButtonUpdata_clicked);

    // The shared part background replaces the default look only when it is non-empty.
    const QString partBackground = AnswerRules::partBackgroundStyle();
    if (!partBackground.isEmpty())
        widgetBg->setStyleSheet(partBackground);
}

PageNeeds PrimaryTaskSort::pageNeeds(const QString &)
{
    // Events without items are passed over by passesOver, and each item is required to show a
    // picture that the order needs.
    return PageNeeds()
        .passesOver(&PrimaryTaskSort::passesOver, QStringLiteral("a sort without pictures is passed over"))
        .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Piece, 0, Refusal::Failure::Blank,
               QStringLiteral("the pictures to put in order, each of which the answer needs"));
}

bool PrimaryTaskSort::passesOver(const kivranevents &event)
{
    return event.items.isEmpty();
}

void PrimaryTaskSort::loadGame(const kivranevents &_event, int _step)
{
    beginGameEvent(_event, _step);
    setIsSetEnabled(false);
    // Cleared so that the chain plays the event's own media once more after the prompts on this
    // load.
    m_eventPlayed = false;
    // A sort without pictures is passed over by the page's player, never loaded (pageNeeds).
    if (_event.items.isEmpty())
        return;
    // The prompts are taken from the router here, and m_systemIndex restarts at the first of them.
    m_systemsList = ZoRouterManager::instance()->takeSystemsData();
    m_systemIndex = 0;
    const int n = _event.items.size();
    const int f = movedIndex(n);
    m_showList.clear();
    for (int i = 0; i < n; ++i)
        if (i != f)
            m_showList << _event.items.at(i);
    m_showList << _event.items.at(f);
    // The answer is the items in the event's own order; m_showList holds the same items with item
    // f moved to the end.
    m_answerList = _event.items;
    openAnswers();
    startPlayMedia();
    refreshItemList();
}

void PrimaryTaskSort::startPlayMedia()
{
    qCDebug(lcGames) << "PrimaryTaskSort startPlayMedia:" << m_systemsList.size();
    // With two prompts, the first call plays prompt 0, and each finish then plays prompt 1, then
    // the event media (setting m_eventPlayed), then returns without playing anything.
    if (m_systemIndex >= m_systemsList.size()) {
        if (m_eventPlayed)
            return;
        m_eventPlayed = true;
        m_invokerStr.clear();
        operaterMedia(m_eventData.media_type, m_eventData.media_filename, m_eventData.timeRange);
        return;
    }
    const kivranevents &p = m_systemsList.at(m_systemIndex);
    m_invokerStr.clear();
    operaterMedia(p.media_type, p.media_filename, p.timeRange);
    qCDebug(lcGames) << "play system sound";
    ++m_systemIndex;
}

void PrimaryTaskSort::slot_playOverThenNext(QString invoker)
{
    Q_UNUSED(invoker)
    slot_playerFinished();
}

void PrimaryTaskSort::slot_playerFinished()
{
    startPlayMedia();
}

void PrimaryTaskSort::slot_didSeletcItem(kivranDataListItem itemInfo)
{
    // Items are matched by picture path, so a second click on a picture removes the first picked
    // entry with that picture; otherwise the item is added at the end of the order.
    bool removed = false;
    for (int i = 0; i < m_selectList.size(); ++i) {
        if (m_selectList.at(i).picture == itemInfo.picture) {
            m_selectList.removeAt(i);
            removed = true;
            break;
        }
    }
    if (!removed)
        m_selectList << itemInfo;
    refreshSelectGrid();
    refreshItemList();
}

void PrimaryTaskSort::refreshSelectGrid()
{
    // The grid is emptied and rebuilt from m_selectList on every change. With six picks, picks 0
    // to 3 fill row 0 and picks 4 and 5 fill row 1, at columns 0 and 1.
    clearLayout(gridLayout);
    for (int i = 0; i < m_selectList.size(); ++i) {
        auto *tile = new TaskSortItem(this);
        tile->setPicture(m_selectList.at(i), i);
        gridLayout->addWidget(tile, i / kPerRow, i % kPerRow);
    }
    fitPickedTiles();
}

void PrimaryTaskSort::fitPickedTiles()
{
    const int n = m_selectList.size();
    if (n == 0)
        return;
    // For a field of 800 by 300 with 6 picks, no margins and spacing 40: rows 2 and columns 4,
    // byHeight (300 - 40) / 2 = 130, byWidth (800 - 120) / 4 = 170, so side = min(160, 130) = 130
    // at scale 1.
    const int rows = (n + kPerRow - 1) / kPerRow;
    const int columns = qMin(n, kPerRow);
    const QMargins m = gridLayout->contentsMargins();
    const int spacing = BaseWidget::getScaleValue(kPickedSpacing);
    gridLayout->setSpacing(spacing);
    const int byHeight = (widget_2->height() - m.top() - m.bottom() - spacing * (rows - 1)) / rows;
    const int byWidth = (widget_2->width() - m.left() - m.right() - spacing * (columns - 1)) / columns;
    // The floor of 1 keeps the side positive when the field is smaller than its spacing.
    const int side = qMax(1, qMin(BaseWidget::getScaleValue(kPickedSide), qMin(byHeight, byWidth)));
    for (TaskSortItem *tile : widget_2->findChildren<TaskSortItem *>())
        tile->setSide(side);
}

void PrimaryTaskSort::refreshItemList()
{
    // The strip is rebuilt from m_showList on every change, and the tile list is reset to match
    // it.
    listWidget->clear();
    m_itemWidgetList.clear();
    const float factor = BaseWidget::getScaleFactor();
    for (const kivranDataListItem &item : m_showList) {
        auto *listItem = new QListWidgetItem;
        listItem->setSizeHint(QSize(int(kStripPlace.width() * factor), int(kStripPlace.height() * factor)));
        auto *tile = new MVocabularyReadSRItemWidget(this);
        connect(tile, &MVocabularyReadSRItemWidget::signal_selectFinishWithItemInfo, this,
                &PrimaryTaskSort::slot_didSeletcItem);
        // A strip picture that is already picked is rendered masked. m_contentId ends as the id of
        // the picked item matched by the last masked tile in strip order, and keeps its earlier
        // value when nothing is picked; checkOrder records it.
        bool masked = false;
        for (const kivranDataListItem &picked : m_selectList) {
            if (picked.picture == item.picture) {
                masked = true;
                m_contentId = picked.id;
                break;
            }
        }
        tile->renderWithItemInfo(item, masked);
        tile->updateItemGeometry();
        m_itemWidgetList << tile;
        listWidget->addItem(listItem);
        listWidget->setItemWidget(listItem, tile);
    }
}

void PrimaryTaskSort::on_pushButtonAgin_clicked()
{
    qCDebug(lcGames) << "on_pushButtonAgin_clicked...";
    // Once every prompt has played, this replays only the event's own media. While prompts remain,
    // startPlayMedia plays the next prompt instead.
    m_eventPlayed = false;
    startPlayMedia();
}

void PrimaryTaskSort::on_pushButtonUpdata_clicked()
{
    qCDebug(lcGames) << "on_pushButtonUpload_clicked...";
    // One order is judged once per showing of the event; the panel decides what comes next.
    if (!takeAnswer())
        return;
    // The media are stopped after judging and stay stopped until slot_ganmePlayAgain clears the
    // router's flag.
    checkOrder();
    stopPlayMedia(true);
}

void PrimaryTaskSort::checkOrder()
{
    // A count that differs from the answer's shows failure without writing a study row.
    if (m_selectList.size() != m_answerList.size()) {
        showGameFinish(false);
        return;
    }
    for (int i = 0; i < m_selectList.size(); ++i) {
        if (m_selectList.at(i).picture != m_answerList.at(i).picture) {
            AnswerRules::writeStudyRow(false, QString::number(m_contentId), 0);
            showGameFinish(false);
            return;
        }
    }
    // A right order records the event's score; a wrong one records 0.
    AnswerRules::writeStudyRow(true, QString::number(m_contentId), m_eventData.scores);
    setCorrectFlag(true);
    showGameFinish(true);
}

void PrimaryTaskSort::slot_ganmePlayAgain()
{
    // The submission stopped the media and holds them stopped only until the pupil chooses, so
    // that the event plays again.
    ZoRouterManager::instance()->setStopMediaFlag(false);
    loadData(m_eventData, 1);
}

void PrimaryTaskSort::resizeEvent(QResizeEvent *event)
{
    PrimaryGamePage::resizeEvent(event);
    // Strip height, strip places, button size and font, and picked tiles are all scaled again from
    // the design sizes: at factor 1.5 the strip is 210 high and each place is 225 by 168.
    const float factor = BaseWidget::getScaleFactor();
    listWidget->setMinimumHeight(int(kStripHeight * factor));
    listWidget->setMaximumHeight(int(kStripHeight * factor));
    for (QPushButton *b : {pushButtonAgin, pushButtonUpdata}) {
        BaseWidget::setWidgetSize(kButton.width(), kButton.height(), b, true);
        BaseWidget::setWidgetFont(b, kButtonPoints);
    }
    for (int i = 0; i < listWidget->count(); ++i)
        listWidget->item(i)->setSizeHint(QSize(int(kStripPlace.width() * factor), int(kStripPlace.height() * factor)));
    for (MVocabularyReadSRItemWidget *tile : m_itemWidgetList)
        tile->updateItemGeometry();
    fitPickedTiles();
}

bool PrimaryTaskSort::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the picked field refit the tiles. The event is still passed on to the base
    // filter, so it is never consumed here.
    if (watched == widget_2 && event->type() == QEvent::Resize)
        fitPickedTiles();
    return PrimaryGamePage::eventFilter(watched, event);
}

QList<MVocabularyReadSRItemWidget *> PrimaryTaskSort::stripTiles() const
{
    return m_itemWidgetList;
}

QStringList PrimaryTaskSort::stripPictures() const
{
    QStringList out;
    // Listed in strip order, which is the answer with one picture moved to the end.
    for (const kivranDataListItem &i : m_showList)
        out << i.picture;
    return out;
}

QStringList PrimaryTaskSort::pickedPictures() const
{
    QStringList out;
    // Listed in the order the pupil picked them, which is the order checkOrder judges.
    for (const kivranDataListItem &i : m_selectList)
        out << i.picture;
    return out;
}
