/*
 * A question page. loadData plays the event's sound question and puts one picture tile per item in
 * a centred row. fitTiles sizes the tiles from the page size. Each tile's presses pass through
 * eventFilter, where takeAnswer lets only one press at a time through and remembers the pressed
 * tile. That tile's signal_selectFinish reaches slot_chooseFinish, which records the answer. When
 * the system cue ends, slot_playSystemFinish either reopens the question for another try or plays
 * the Yes media before moving on.
 */
#include "mvocabularyquizpicturewidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"
#include "pagetiles.h"
#include "vocabularyquizpictureitem.h"
#include "zoroutermanager.h"

namespace {
// The designed tile size; fitTiles keeps this 309:242 shape at any scale.
const int kTileWidth = 309;
const int kTileHeight = 242;
} // namespace

MVocabularyQuizPictureWidget::MVocabularyQuizPictureWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MVocabularyQuizPictureWidget::setupUi()
{
    setObjectName(QStringLiteral("MVocabularyQuizPictureWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(900, 480);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    // Design minimum; resizeEvent scales it with getScaleSize.
    widgetPic->setMinimumSize(710, 245);
    horizontalLayout_items = new QHBoxLayout(widgetPic);
    horizontalLayout_items->setObjectName(QStringLiteral("horizontalLayout_items"));
    horizontalLayout_items->setSpacing(15);
    horizontalLayout_items->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addWidget(widgetPic);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Stretches of 1:10:1 give the picture row ten of the twelve width shares that fitTiles uses.
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 10);
    horizontalLayout->setStretch(2, 1);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Stretches of 1:3:1 give the middle row three of the five height shares that fitTiles uses.
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(1, 3);
    verticalLayout->setStretch(2, 1);
    verticalLayout_2->addLayout(verticalLayout);
}

PageNeeds MVocabularyQuizPictureWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .leavesIntroduction()
        .needsQuestionOfOptions(PageNeeds::Sound,
                                QStringLiteral("the word its pictures answer, which the page says and never shows: "
                                               "without it the pictures answer nothing asked"))
        .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
               QStringLiteral("without pictures the page plays its question and waits with nothing to press"));
}

void MVocabularyQuizPictureWidget::loadData(const kivranevents _event, const int _step)
{
    beginEvent(_event, _step);
    // Cleared for each event, so no press carried over from the previous event can answer this
    // one.
    m_pressedTile = nullptr;
    m_tryAgain = false;
    m_invokerStr = QStringLiteral("item");
    // The question plays with invoker "item", which slot_playOverThenNext ignores; its end leads
    // to nothing further.
    operaterMedia(_event.media_type, _event.media_filename, _event.timeRange);
    // A reused page shows none of the last event's pictures, also when this one has none.
    clearTiles();
    if (_event.items.isEmpty())
        return;
    for (const kivranDataListItem &item : _event.items) {
        auto *tile = new VocabularyQuizPictureItem(this);
        tile->setImage(QString(), item);
        // The filter lets eventFilter see each press before the tile does and hold it back while a
        // press is still being judged.
        tile->installEventFilter(this);
        horizontalLayout_items->addWidget(tile);
        connect(tile, &VocabularyQuizPictureItem::signal_selectFinish, this,
                &MVocabularyQuizPictureWidget::slot_chooseFinish);
        m_tiles << tile;
    }
    fitTiles();
    // Called only after all tiles exist, so the first press can be taken as soon as the tiles are
    // shown.
    openAnswers();
}

void MVocabularyQuizPictureWidget::fitTiles()
{
    const int n = m_tiles.size();
    if (n == 0)
        return;
    // The pictures keep the tile's designed shape, side by side in the middle row, which has ten
    // of twelve shares of the width and three of five of the height.
    const float f = getScaleFactor();
    const int spacing = int(15 * f);
    horizontalLayout_items->setSpacing(spacing);
    // Width is the smaller of the share of the row and the height limit. Example at scale 1, a 900
    // by 480 page and 3 tiles: (750 - 30) / 3 = 240 against 288 * 309 / 242 = 367, so the width is
    // 240 and the height is 240 * 242 / 309 = 187.
    const int w = qMin((width() * 10 / 12 - spacing * (n - 1)) / n, height() * 3 / 5 * kTileWidth / kTileHeight);
    // qMax keeps the size at least 1 by 1 when many tiles or a narrow page push the computed width
    // to zero or below.
    const QSize tile(qMax(1, w), qMax(1, w * kTileHeight / kTileWidth));
    for (const QPointer<VocabularyQuizPictureItem> &t : m_tiles) {
        if (t)
            t->fitTo(tile, int(40 * f));
    }
}

void MVocabularyQuizPictureWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    widgetPic->setMinimumSize(getScaleSize(710, 245));
    fitTiles();
}

void MVocabularyQuizPictureWidget::clearTiles()
{
    // Releases the tiles before clearing the layout, so the tile list holds nothing for the next
    // event.
    PageTiles::release(m_tiles, this);
    clearLayout(horizontalLayout_items);
}

bool MVocabularyQuizPictureWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Presses and double-clicks are both checked; returning true swallows the event, so the tile
    // never sees a press that was refused.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // One press at a time: the next one counts only once this one has had its cue.
        if (!takeAnswer())
            return true;
        // qobject_cast gives null when the watched object is not a tile; slot_chooseFinish then
        // ignores whatever follows.
        m_pressedTile = qobject_cast<VocabularyQuizPictureItem *>(watched);
    }
    return JuniorPage::eventFilter(watched, event);
}

void MVocabularyQuizPictureWidget::operaterSelect()
{
    qCDebug(lcJunior) << "operaterSelect...";
    m_invokerStr = QStringLiteral("select");
    const kivranDataListItem &yes = m_operateDataInfo.selectEvents.Yes;
    operaterMedia(yes.media_type, yes.media_filename, yes.timeRange);
}

// Only the end of the Yes media moves the page on; the question's end with invoker "item" is
// dropped here.
void MVocabularyQuizPictureWidget::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("select"))
        delayPlayNext(100);
}

void MVocabularyQuizPictureWidget::slot_chooseFinish(bool _isCorrect, int errorNum, int id)
{
    // Accepts a report only from the tile whose press was let through, and none while the media
    // stop flag is set.
    if (!m_pressedTile || sender() != m_pressedTile || ZoRouterManager::instance()->getStopMediaFlag())
        return;
    const VocabularyQuizPictureItem *tile = m_pressedTile;
    // Cleared at once, so a second report from the same tile does not answer the question again.
    m_pressedTile = nullptr;
    m_isCorrect = _isCorrect;
    // The picture judged the press by its own two-strike count.
    m_tryAgain = !_isCorrect && errorNum == 0;
    // A right press writes its row, with the event's scores, before its cue; a question given up
    // writes its row once the cue has been asked for.
    answer(tile->outcome(), {_isCorrect, QString::number(id), _isCorrect ? m_operateDataInfo.scores : 0},
           _isCorrect ? RowOrder::BeforeCue : RowOrder::OnceCueAsked);
}

void MVocabularyQuizPictureWidget::slot_playSystemFinish(QString _str)
{
    Q_UNUSED(_str)
    if (m_tryAgain) {
        openAnswers();
        return;
    }
    // Plays the Yes media only when it has a file; otherwise the page moves on after 100 ms.
    if (!m_operateDataInfo.selectEvents.Yes.media_filename.isEmpty())
        operaterSelect();
    else
        delayPlayNext(100);
}

void MVocabularyQuizPictureWidget::closeEvent(QCloseEvent *event)
{
    // Cleared on close, so a tile report that arrives after closing is ignored.
    m_pressedTile = nullptr;
    JuniorPage::closeEvent(event);
}
