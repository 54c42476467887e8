/*
 * Shows a word at a time: a cover picture, a title, a NEXT button and a strip of picture tiles,
 * one tile per word of the part. setAllEventList stores every word and fills the strip, so row i
 * of the strip, m_itemWidgetList[i] and m_allEventsList[i] all refer to the same word. loadData
 * plays the word's introduction and then its items one after another, and slot_playOverThenNext
 * moves on through the items. NEXT, or a click on a tile, goes to another word through
 * on_pushButton_next_clicked, which moves the frame between tiles and ends the part after the last
 * word. m_currentOperateNum is the current word, and m_itemNum is the next item of that word to
 * play.
 */
#include "mvocabularylisteningwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

#include "juniorlog.h"
#include "mvocabularyreadsritemwidget.h"
#include "stylesheetutil.h"
#include "vocabularystrip.h"
#include "zoroutermanager.h"

MVocabularyListeningWidget::MVocabularyListeningWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
    m_itemNum = 0;
    // itemClicked also fires when the row clicked is already current, so clicking the current tile
    // still goes through slot_currentRowChanged.
    connect(listWidget, &QListWidget::itemClicked, this, &MVocabularyListeningWidget::slot_currentRowChanged);
    connect(pushButton_next, &QPushButton::clicked, this, &MVocabularyListeningWidget::on_pushButton_next_clicked);
}

void MVocabularyListeningWidget::setupUi()
{
    setObjectName(QStringLiteral("MVocabularyListeningWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(661, 448);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout_2 = new QHBoxLayout(this);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    widgetBackPic = new QWidget(this);
    widgetBackPic->setObjectName(QStringLiteral("widgetBackPic"));
    widgetBackPic->setAttribute(Qt::WA_StyledBackground, true);
    // These are design sizes; resizeEvent applies them again scaled with setWidgetSize.
    widgetBackPic->setFixedSize(300, 300);
    widgetBackPic->setStyleSheet(
        QStringLiteral("QWidget#widgetBackPic{border-image: url(:/images/VOKImage/vocabulary_learningbg.png);}"));
    verticalLayout_3 = new QVBoxLayout(widgetBackPic);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    coverImageView = new QLabel(widgetBackPic);
    coverImageView->setObjectName(QStringLiteral("coverImageView"));
    // The cover sits at the top left of a 300 by 300 back picture with no margins, so the back
    // picture shows along its right and bottom 8 pixels.
    coverImageView->setFixedSize(292, 292);
    coverImageView->setStyleSheet(QStringLiteral("border-image: url(:/images/game/gameBagBg.png);"));
    verticalLayout_3->addWidget(coverImageView, 0, Qt::AlignLeft | Qt::AlignTop);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addWidget(widgetBackPic);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(40);
    horizontalLayout_3 = new QHBoxLayout(widget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 10, 0);
    horizontalLayout_3->addItem(new QSpacerItem(189, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_next = new QPushButton(QStringLiteral("NEXT"), widget);
    pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
    pushButton_next->setFixedSize(100, 30);
    pushButton_next->setCursor(Qt::PointingHandCursor);
    pushButton_next->setStyleSheet(
        QStringLiteral("QPushButton#pushButton_next{color: #78504c; background: transparent; border: none; "
                       "border-radius: 1px;}"
                       "QPushButton#pushButton_next:hover{color: #785064; background-color: rgba(120, 80, 76, 100);}"));
    horizontalLayout_3->addWidget(pushButton_next);
    verticalLayout->addWidget(widget);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel->setWordWrap(true);
    verticalLayout->addWidget(titleLabel);
    subTitleLabel = new QLabel(this);
    subTitleLabel->setObjectName(QStringLiteral("subTitleLabel"));
    verticalLayout->addWidget(subTitleLabel);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Stretches in the order the items were added: button row, fixed 10-pixel spacer, title,
    // subtitle, bottom spacer.
    verticalLayout->setStretch(0, 0);
    verticalLayout->setStretch(1, 1);
    verticalLayout->setStretch(2, 3);
    verticalLayout->setStretch(3, 3);
    verticalLayout->setStretch(4, 1);
    horizontalLayout->addLayout(verticalLayout);
    // Index 1 is the text column, so it takes all spare width while the cover stays at its fixed
    // size.
    horizontalLayout->setStretch(1, 1);
    verticalLayout_2->addLayout(horizontalLayout);

    // The hover and selected colours match the background, so the only mark of the current word is
    // the framing that renderTile draws.
    listWidget = VocabularyStrip::create(
        this, QStringLiteral("QListWidget{background-color: #ffffff;}"
                             "QListWidget::item:hover{background-color: #ffffff;}"
                             "QListWidget::item:selected{background-color: #ffffff;}"));
    // This is a first height only; setAllEventList and resizeEvent replace it with
    // VocabularyStrip::height once there are tiles.
    listWidget->setFixedHeight(110);
    verticalLayout_2->addWidget(listWidget);
    horizontalLayout_2->addLayout(verticalLayout_2);
}

// Resets to word 0 and clears the strip and the tile list together, so that indices stay matched
// for renderTile.
void MVocabularyListeningWidget::setAllEventList(kivranevents_t _events)
{
    m_allEventsList = _events;
    m_currentOperateNum = 0;
    listWidget->clear();
    m_itemWidgetList.clear();
    for (int i = 0; i < m_allEventsList.size(); ++i)
        m_itemWidgetList.append(
            VocabularyStrip::addTile(listWidget, m_allEventsList.at(i).picture, i == m_currentOperateNum));
    // Only the first tile is added framed, because i equals m_currentOperateNum (0) only there.
    VocabularyStrip::selectRow(listWidget, 0);
    listWidget->setFixedHeight(VocabularyStrip::height(listWidget, 110));
}

PageNeeds MVocabularyListeningWidget::pageNeeds(const QString &)
{
    // Every word of its list is on its strip (setAllEventList), heard in turn with the page's own
    // next button, after the last of which the page ends the part.
    return PageNeeds()
        .takesWholeList()
        // Come to a word without items, its next button hands the part back (on_pushButton_next_clicked).
        .handsBackAtPassedOver()
        .passesOver(&MVocabularyListeningWidget::passesOver,
                    QStringLiteral("a word without items to hear is passed over"))
        // Its first item without a sound ends the word at once (operaterMedia).
        .passesOverUnlessIntroduction([](const kivranevents &event) { return event.items.first().media_type.isEmpty(); },
                                      QStringLiteral("a word whose first item has no sound"))
        // A later one ends it where it comes: the items before it play, and the page goes on.
        .playsAndGoesOn(
            [](const kivranevents &event, const EventPlace &) {
                // Starts at the second item because a soundless first item is covered by the
                // previous rule; the isEmpty check keeps begin() + 1 from passing end(). For
                // example, items [sound, sound, none] give true, while [none] gives false here.
                return !event.items.isEmpty()
                       && std::any_of(event.items.begin() + 1, event.items.end(),
                                      [](const kivranDataListItem &item) { return item.media_type.isEmpty(); });
            },
            QStringLiteral("a word with an item that has no sound: its items play up to it, and the page goes on"))
        .items(PageNeeds::ItemShows::TextOrFile, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Blank,
               QStringLiteral("an item shows its word or plays its sound"));
}

bool MVocabularyListeningWidget::passesOver(const kivranevents &event)
{
    return event.items.isEmpty();
}

// _step serves both as the current word and as the strip row to select.
void MVocabularyListeningWidget::loadData(const kivranevents _event, const int _step)
{
    beginEvent(_event, _step);
    m_currentOperateNum = _step;
    m_itemNum = 0;
    // An event without items is passed over by the page's player, never loaded (pageNeeds).
    if (_event.items.isEmpty())
        return;
    // When an introduction item plays, item 0 waits until slot_playOverThenNext gets "system" and
    // playNextIntroductionItem has nothing left.
    takeIntroduction();
    showCover(_event);
    // Uses the same choice as playItem: the event's html_text when it is set, otherwise an item's
    // text.
    titleLabel->setText(_event.html_text.isEmpty() ? _event.items.first().text : _event.html_text);
    if (!playIntroductionItem())
        playItem(0);
    // Selects the row without calling renderTile, so the framing stays as setAllEventList or the
    // NEXT handler left it.
    VocabularyStrip::selectRow(listWidget, _step);
}

void MVocabularyListeningWidget::showCover(const kivranevents &event)
{
    coverImageView->setStyleSheet(
        QStringLiteral("border-image: url(%1)")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(event.picture))));
}

// Checks n against the word's items before reading one. m_itemNum becomes n + 1, the next item to
// play; for example, with 3 items, playItem(2) leaves m_itemNum at 3, and the next "system" finish
// emits signal_playNext.
bool MVocabularyListeningWidget::playItem(int n)
{
    if (n < 0 || n >= m_operateDataInfo.items.size())
        return false;
    const kivranDataListItem item = m_operateDataInfo.items.at(n);
    titleLabel->setText(m_operateDataInfo.html_text.isEmpty() ? item.text : m_operateDataInfo.html_text);
    // For a soundless item this emits signal_playNext immediately, yet m_itemNum is still advanced
    // afterwards.
    operaterMedia(item);
    m_itemNum = n + 1;
    return true;
}

void MVocabularyListeningWidget::operaterMedia(kivranDataListItem _itemInfo)
{
    qCDebug(lcJunior) << "operaterMedia _mediaType:" << _itemInfo.media_type << _itemInfo.media_filename;
    // An item without media is the end of the word: the course page goes on.
    if (_itemInfo.media_type.isEmpty()) {
        emit signal_playNext();
        return;
    }
    // A word's items play with an empty invoker.
    m_invokerStr.clear();
    ExercisePage::operaterMedia(_itemInfo.media_type, _itemInfo.media_filename, _itemInfo.timeRange);
}

void MVocabularyListeningWidget::slot_playOverThenNext(QString _invoker)
{
    // "system" finishes first use up the introduction, then play the remaining items, and emit
    // signal_playNext once m_itemNum reaches the item count.
    if (_invoker == QLatin1String("system")) {
        if (playNextIntroductionItem())
            return;
        m_invokerStr = QStringLiteral("item");
        if (m_itemNum >= m_operateDataInfo.items.size())
            emit signal_playNext();
        else
            playItem(m_itemNum);
        return;
    }
    m_invokerStr = QStringLiteral("item");
    // After the last item the page waits for the learner.
    playItem(m_itemNum);
}

// Returns without doing anything for a row outside either list, including -1 from
// slot_currentRowChanged, or when the tile widget has already been deleted and its QPointer is
// null.
void MVocabularyListeningWidget::renderTile(int row, bool framed)
{
    if (row < 0 || row >= m_itemWidgetList.size() || row >= m_allEventsList.size() || !m_itemWidgetList.at(row))
        return;
    m_itemWidgetList.at(row)->renderWithImagePathAndFinished(m_allEventsList.at(row).picture, framed);
}

// Removes the frame from the current tile before the index moves; otherwise two tiles would stay
// framed.
void MVocabularyListeningWidget::on_pushButton_next_clicked()
{
    renderTile(m_currentOperateNum, false);
    m_currentOperateNum += 1;
    m_itemNum = 0;
    // After NEXT on the last word, m_currentOperateNum stays equal to the list size, and any later
    // renderTile for that row returns early.
    if (m_currentOperateNum >= m_allEventsList.size()) {
        emit signal_currentCourseFinish();
        return;
    }
    // The word is taken straight from the list instead of going through loadData, so beginEvent
    // and the introduction are not run for it.
    m_operateDataInfo = m_allEventsList.at(m_currentOperateNum);
    showCover(m_operateDataInfo);
    renderTile(m_currentOperateNum, true);
    VocabularyStrip::selectRow(listWidget, m_currentOperateNum);
    // A word without items has nothing to play: as on loading, the next event.
    if (!playItem(0))
        emit signal_playNext();
}

// Sets the index to one before the clicked row and then reuses the NEXT handler, which adds 1.
// Clicking row 3 gives 2 and then 3. With no current row, currentRow() is -1, qMax keeps the index
// at -1 instead of -2, and NEXT then moves to 0.
void MVocabularyListeningWidget::slot_currentRowChanged(QListWidgetItem *item)
{
    Q_UNUSED(item)
    renderTile(m_currentOperateNum, false);
    m_currentOperateNum = qMax(-1, listWidget->currentRow() - 1);
    qCDebug(lcJunior) << "slot_currentRowChanged" << m_currentOperateNum;
    on_pushButton_next_clicked();
}

void MVocabularyListeningWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    // Design sizes are applied again, scaled, on every resize.
    setWidgetFont(titleLabel, 20);
    setWidgetFont(subTitleLabel, 13);
    setWidgetSize(300, 300, widgetBackPic, true);
    setWidgetSize(292, 292, coverImageView, true);
    widget->setFixedHeight(getScaleValue(40));
    setWidgetSize(100, 30, pushButton_next, true);
    setWidgetFont(pushButton_next, 12);
    VocabularyStrip::keepOffEdges(horizontalLayout_2);
    VocabularyStrip::fit(listWidget);
    // The strip height is computed after fit, so it matches the tiles at their new size.
    listWidget->setFixedHeight(VocabularyStrip::height(listWidget, 110));
}
