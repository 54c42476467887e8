/*
 * Shows three pictures in one row on a scaled stage. Each tile carries its item's isCorrect flag
 * as data, so a press is judged from that flag alone, with no item id. loadGame hides the bottom
 * bar, fills the tiles and starts the router's prompt chain. requestDecided shows the bar again
 * and hands over after the bag delay.
 */
#include "primaryselectschoolbag.h"

#include "gamestage.h"
#include "widgetlabel.h"
#include "zoroutermanager.h"

namespace {
// The tiles stand in one row, spaced as the design's stretch factors 1, 3, 2, 3, 2, 3, 1 share
// its width.
const QSize kDesign(813, 436);
const QRect kTileRects[] = {{39, 106, 192, 250}, {310, 106, 192, 250}, {581, 106, 192, 250}};
} // namespace

PrimarySelectSchoolBag::PrimarySelectSchoolBag(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimarySelectSchoolBag"), QStringLiteral(":/images/game/game_bag_bg.png"),
                      kDesign, parent)
{
    widget = new QWidget(m_stage);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("QWidget#widget\n{\nbackground-color: rgba(255, 255, 255,0);\n}"));
    m_stage->place(widget, QRect(QPoint(0, 0), kDesign));
    for (int i = 0; i < 3; ++i) {
        widgetLabel *tile = makeTile(widget, QStringLiteral("widget_%1").arg(i + 1));
        m_stage->place(tile, kTileRects[i]);
        connect(tile, &widgetLabel::signal_searchItem, this, [this](QVariant first, QVariant) { slot_chooseItem(first); });
        m_tiles << tile;
    }
}

void PrimarySelectSchoolBag::loadGame(const kivranevents &_event, int _step)
{
    emit signal_hideButtomWidget(true);
    beginGameEvent(_event, _step);
    for (int i = 0; i < m_tiles.size(); ++i) {
        // Reads one item per tile, so the event is expected to hold at least three items; a fourth
        // or later item is never shown.
        const kivranDataListItem &item = _event.items.at(i);
        showPicture(m_tiles.at(i), QStringLiteral("border-image: url(%1);background-color: rgba(255, 255, 255,0);"),
                    item.picture);
        // The tile's first datum is the item's rightness, which signal_searchItem hands back to
        // slot_chooseItem when the tile is pressed.
        m_tiles.at(i)->setData(item.isCorrect, 0);
        m_tiles.at(i)->show();
    }
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

void PrimarySelectSchoolBag::slot_chooseItem(QVariant value)
{
    // Judged by the tile's own flag, with id 0, since no item id travels with the press.
    judgePick(value.toBool(), 0, false);
}

void PrimarySelectSchoolBag::requestDecided()
{
    emit signal_hideButtomWidget(false);
    handOverAfter(GameDelays::kSelectBag);
}
