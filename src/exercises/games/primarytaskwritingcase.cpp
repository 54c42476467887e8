#include "primarytaskwritingcase.h"

#include "gamestage.h"
#include "widgetlabel.h"
#include "zoroutermanager.h"

namespace {
const QSize kDesign(900, 540);
const QRect kDesk(108, 10, 684, 324);
const QRect kCase(108, 350, 684, 173);
const QRect kTileRects[] = {{130, 50, 437, 121}, {80, 120, 103, 151}, {380, 170, 187, 49}, {160, 190, 364, 77}};
const char *const kStyle = "background-color: rgba(255, 255, 255,0);border-image: url(%1);";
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

    // Stacked with the second thing on top, then the third, the fourth and the first.
    for (int i = 0; i < 4; ++i)
        m_tiles << nullptr;
    for (int i : {0, 3, 2, 1}) {
        widgetLabel *tile = makeTile(widgetBag, QStringLiteral("widget_%1").arg(i + 1));
        m_stage->place(tile, kTileRects[i]);
        connect(tile, &widgetLabel::signal_searchItem, this, [this](QVariant first, QVariant) { slot_chooseItem(first); });
        m_tiles[i] = tile;
    }
    for (int i = 0; i < 4; ++i)
        m_layers << nullptr;
    for (int i : {3, 0, 2, 1}) {
        auto *layer = new QWidget(widgetSelect);
        layer->setObjectName(QStringLiteral("widget_s%1").arg(i + 1));
        layer->setAttribute(Qt::WA_StyledBackground, true);
        m_stage->place(layer, QRect(0, 0, 684, 173));
        layer->hide();
        m_layers[i] = layer;
    }
}

int PrimaryTaskWritingCase::requestCount() const
{
    return qMin(m_eventData.items.size(), m_tiles.size());
}

void PrimaryTaskWritingCase::loadData(const kivranevents _event, const int _step)
{
    if (skipShortEvent(_event))
        return;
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
            continue;
        }
        showPicture(tile, QString::fromLatin1(kStyle), _event.items.at(i).picture);
        tile->setData(i, 0);
        tile->show();
    }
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
    showPicture(layer, QString::fromLatin1(kStyle), m_eventData.items.at(m_itemNum).picture_origin);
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
