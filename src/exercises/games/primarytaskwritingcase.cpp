#include "primarytaskwritingcase.h"

#include "gamestage.h"
#include "widgetlabel.h"
#include "zoroutermanager.h"

namespace {
const QSize kDesign(900, 540);
const QRect kDesk(108, 10, 684, 324);
const QRect kCase(108, 350, 684, 173);
// The things lie side by side on the desk (relative to it), one cell each for the event's count:
// their own places in the form overlap, and the upper thing took the presses meant for the one
// below. Writing things are long and flat.
const QRect kOnDesk(24, 20, 636, 284);
// Each placement layer is the whole case: a lesson draws a thing's placed picture for the case,
// with the thing where it lies in it, and the layers lie one over the other.
const QRect kLayer(0, 0, 684, 173);
// The layers of items 3, 0, 2 and 1, in the order they lie from the bottom up.
constexpr int kLayerOrder[] = {3, 0, 2, 1};
constexpr int kGap = 16;
// Cells keep the shape of the four places, whatever the count, so each picture fits its cell.
constexpr int kPlaces = 4;
constexpr qreal kThingShape = 2.5;
const char *const kClear = "background-color: rgba(255, 255, 255,0);";
} // namespace

PrimaryTaskWritingCase::PrimaryTaskWritingCase(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimaryTaskWritingCase"), QStringLiteral(":/images/game/gameBagBg.png"), kDesign,
                      parent)
{
    widgetBag = new QWidget(m_stage);
    widgetBag->setObjectName(QStringLiteral("widgetBag"));
    widgetBag->setAttribute(Qt::WA_StyledBackground, true);
    m_stage->place(widgetBag, kDesk);
    widgetSelect = new QWidget(m_stage);
    widgetSelect->setObjectName(QStringLiteral("widgetSelect"));
    widgetSelect->setAttribute(Qt::WA_StyledBackground, true);
    m_stage->place(widgetSelect, kCase);

    for (int i = 0; i < 4; ++i) {
        widgetLabel *tile = makeTile(widgetBag, QStringLiteral("widget_%1").arg(i + 1));
        connect(tile, &widgetLabel::signal_searchItem, this, [this](QVariant first, QVariant) { slot_chooseItem(first); });
        m_tiles << tile;
    }
    QVector<QWidget *> layers(4);
    for (const int item : kLayerOrder) {
        auto *layer = new QWidget(widgetSelect);
        layer->setObjectName(QStringLiteral("widget_s%1").arg(item + 1));
        layer->setAttribute(Qt::WA_StyledBackground, true);
        m_stage->place(layer, kLayer);
        layer->hide();
        layers[item] = layer;
    }
    m_layers = layers.toList();
    placeThings(4);
}

void PrimaryTaskWritingCase::placeThings(int count)
{
    const int n = qMin(count, m_tiles.size());
    const QVector<QRect> onDesk = GameStage::grid(kOnDesk, n, kGap, kThingShape, kPlaces);
    for (int i = 0; i < n; ++i)
        m_stage->place(m_tiles.at(i), onDesk.at(i));
}

int PrimaryTaskWritingCase::requestCount() const
{
    return qMin(m_eventData.items.size(), m_tiles.size());
}

void PrimaryTaskWritingCase::loadGame(const kivranevents &_event, int _step)
{
    emit signal_hideButtomWidget(true);
    beginGameEvent(_event, _step);
    m_itemNum = 0;
    for (QWidget *layer : m_layers)
        layer->hide();
    if (!_event.pictures.isEmpty())
        showPicture(widgetBag, QStringLiteral("QWidget#widgetBag{border-image: url(%1);}"), _event.pictures.at(0));
    for (int i = 0; i < m_tiles.size(); ++i) {
        widgetLabel *tile = m_tiles.at(i);
        if (!hasItem(_event, i)) {
            tile->hide();
            tile->setData(QVariant(), QVariant());
            showFittedPicture(tile, QString());
            continue;
        }
        tile->setStyleSheet(QString::fromLatin1(kClear));
        showFittedPicture(tile, _event.items.at(i).picture);
        tile->setData(i, 0);
        tile->show();
    }
    placeThings(requestCount());
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

void PrimaryTaskWritingCase::playRequest()
{
    if (!hasItem(m_eventData, m_itemNum))
        return;
    const kivranDataListItem &item = m_eventData.items.at(m_itemNum);
    playRequestOf(item.media_type, item.media_filename, item.timeRange);
}

void PrimaryTaskWritingCase::slot_chooseItem(QVariant value)
{
    if (!value.isValid() || !hasItem(m_eventData, m_itemNum))
        return;
    const int pressed = value.toInt();
    if (!hasItem(m_eventData, pressed))
        return;
    if (judgePick(pressed == m_itemNum, m_eventData.items.at(pressed).id) == Pick::Right)
        showItemInCase();
}

void PrimaryTaskWritingCase::showItemInCase()
{
    if (m_itemNum < 0 || m_itemNum >= m_layers.size() || !hasItem(m_eventData, m_itemNum))
        return;
    QWidget *layer = m_layers.at(m_itemNum);
    layer->setStyleSheet(QString::fromLatin1(kClear));
    // Drawn for the whole case, the picture fills its layer; one drawn in another shape is shown
    // whole rather than squeezed into the case's.
    showFittedPicture(layer, m_eventData.items.at(m_itemNum).picture_origin);
    layer->show();
    m_tiles.at(m_itemNum)->hide();
}

void PrimaryTaskWritingCase::requestDecided()
{
    ++m_itemNum;
    if (m_itemNum < requestCount()) {
        openAnswers();
        playRequest();
        return;
    }
    emit signal_hideButtomWidget(false);
    handOverAfter(GameDelays::kWritingCase);
}
