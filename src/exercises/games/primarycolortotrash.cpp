/*
 * Runs a pick game: a trash label above four widgetLabel tiles, all placed on the stage in 846x397
 * design units. loadGame resets the can, shows a tile for each item the event has and hides the
 * rest, storing each tile's correctness and index as its data, then starts the system chain. A
 * tile's signal_searchItem reaches slot_chooseItem, which passes the pick to judgePick; on a right
 * pick the chosen item's original picture appears in the can. requestDecided hands over after
 * GameDelays::kColorToTrash.
 */
#include "primarycolortotrash.h"

#include <QLabel>

#include "gamestage.h"
#include "widgetlabel.h"
#include "zoroutermanager.h"

namespace {
// The can in the middle of the upper part, the four pictures in a row below it, 40 apart.
const QSize kDesign(846, 397);
const QRect kTrash(343, 28, 160, 200);
// Tiles are 161 wide with 40 between them: 41 + 161 + 40 gives the next x of 242.
const QRect kTileRects[] = {{41, 276, 161, 86}, {242, 276, 161, 86}, {443, 276, 161, 86}, {644, 276, 161, 86}};
const char *const kStyle = "background-color: rgba(255, 255, 255,0);border-image: url(%1);";
const char *const kEmptyTrash = "background-color: rgba(255, 255, 255,0);border-image: url(:/images/game/trash.png);";
} // namespace

PrimaryColorToTrash::PrimaryColorToTrash(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimaryColorToTrash"), QStringLiteral(":/images/game/trashBg.png"), kDesign, parent)
{
    labelTrash = new QLabel(m_stage);
    labelTrash->setObjectName(QStringLiteral("labelTrash"));
    labelTrash->setStyleSheet(QString::fromLatin1(kEmptyTrash));
    m_stage->place(labelTrash, kTrash);
    for (int i = 0; i < 4; ++i) {
        widgetLabel *tile = makeTile(m_stage, QStringLiteral("widget_%1").arg(i + 1));
        m_stage->place(tile, kTileRects[i]);
        connect(tile, &widgetLabel::signal_searchItem, this, &PrimaryColorToTrash::slot_chooseItem);
        m_tiles << tile;
    }
}

void PrimaryColorToTrash::loadGame(const kivranevents &_event, int _step)
{
    beginGameEvent(_event, _step);
    // The can goes back to its empty picture, since the last event may have left an item shown in
    // it.
    labelTrash->setStyleSheet(QString::fromLatin1(kEmptyTrash));
    for (int i = 0; i < m_tiles.size(); ++i) {
        widgetLabel *tile = m_tiles.at(i);
        if (!hasItem(_event, i)) {
            tile->hide();
            // Invalid data on a hidden tile makes slot_chooseItem ignore any signal from it.
            tile->setData(QVariant(), QVariant());
            continue;
        }
        showPicture(tile, QString::fromLatin1(kStyle), _event.items.at(i).picture);
        tile->setData(_event.items.at(i).isCorrect, i);
        tile->show();
    }
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

void PrimaryColorToTrash::slot_chooseItem(QVariant first, QVariant second)
{
    // The second value is the tile's index into the event's items.
    if (!second.isValid() || !hasItem(m_eventData, second.toInt()))
        return;
    const int pressed = second.toInt();
    const Pick pick = judgePick(first.toBool(), m_eventData.items.at(pressed).id);
    if (pick == Pick::Ignored)
        return;
    // Any pick judgePick does not ignore records its item, wrong or right.
    m_itemNum = pressed;
    if (pick == Pick::Right)
        showItemInTrash();
}

void PrimaryColorToTrash::showItemInTrash()
{
    if (!hasItem(m_eventData, m_itemNum))
        return;
    showPicture(labelTrash, QString::fromLatin1(kStyle), m_eventData.items.at(m_itemNum).picture_origin);
}

void PrimaryColorToTrash::requestDecided()
{
    handOverAfter(GameDelays::kColorToTrash);
}
