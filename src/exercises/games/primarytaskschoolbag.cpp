#include "primarytaskschoolbag.h"

#include "gamestage.h"
#include "widgetlabel.h"
#include "zoroutermanager.h"

namespace {
const QSize kDesign(949, 542);
const QRect kBag(0, 1, 540, 540);
const QRect kSelect(562, 17, 385, 508);
// The things stand side by side in the scene (relative to it), each in a cell of its own for the
// event's count: their own places in the form overlap, and the upper thing took the presses meant
// for the one below.
const QRect kInBag(24, 24, 492, 492);
// Each placement layer is the whole bag: a lesson draws a thing's placed picture for the bag, with
// the thing where it lies in it, and the layers lie one over the other.
const QRect kLayer(0, 0, 385, 508);
constexpr int kGap = 16;
// Cells keep the shape of the four places, whatever the count, so each picture fits its cell.
constexpr int kPlaces = 4;
constexpr qreal kThingShape = 1.3;
const char *const kTileColours[] = {"rgb(252, 77, 64)", "rgb(73, 223, 255)", "rgb(229, 255, 57)", "rgb(63, 91, 255)"};
const char *const kClear = "background-color: rgba(255, 255, 255,0);";
} // namespace

PrimaryTaskSchoolBag::PrimaryTaskSchoolBag(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimaryTaskSchoolBag"), QStringLiteral(":/images/game/gameBagBg.png"), kDesign,
                      parent)
{
    widgetBag = new QWidget(m_stage);
    widgetBag->setObjectName(QStringLiteral("widgetBag"));
    widgetBag->setAttribute(Qt::WA_StyledBackground, true);
    widgetBag->setStyleSheet(QStringLiteral(
        "QWidget#widgetBag\n{\nborder-image: url(:/images/game/bagBg.png);\nbackground-color: rgba(255, 255, 255,0);\n}"));
    m_stage->place(widgetBag, kBag);
    for (int i = 0; i < 4; ++i) {
        widgetLabel *tile = makeTile(widgetBag, QStringLiteral("widget_%1").arg(i + 1));
        tile->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(kTileColours[i])));
        m_stage->place(tile, GameStage::grid(kInBag, 4, kGap, kThingShape).at(i));
        connect(tile, &widgetLabel::signal_searchItem, this, [this](QVariant first, QVariant) { slot_chooseItem(first); });
        m_tiles << tile;
    }
    // The scene's front picture lies over the things but lets every press through to them.
    widget = new QWidget(widgetBag);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_stage->place(widget, QRect(0, 0, 540, 540));

    widgetSelect = new QWidget(m_stage);
    widgetSelect->setObjectName(QStringLiteral("widgetSelect"));
    widgetSelect->setStyleSheet(QStringLiteral("QWidget#widgetSelect{background-color: rgba(255, 255, 255,0);}"));
    m_stage->place(widgetSelect, kSelect);
    for (int i = 0; i < 4; ++i) {
        auto *layer = new QWidget(widgetSelect);
        layer->setObjectName(QStringLiteral("widget_s%1").arg(i + 1));
        layer->setAttribute(Qt::WA_StyledBackground, true);
        m_stage->place(layer, kLayer);
        layer->hide();
        m_layers << layer;
    }
}

int PrimaryTaskSchoolBag::requestCount() const
{
    return qMin(m_eventData.items.size(), m_tiles.size());
}

PageNeeds PrimaryTaskSchoolBag::pageNeeds(const QString &type)
{
    // It plays the router's prompts again on every load, and leaves them there (loadGame).
    return PrimaryGamePage::pageNeeds(type).playsIntroductionEachTime();
}

void PrimaryTaskSchoolBag::loadGame(const kivranevents &_event, int _step)
{
    beginGameEvent(_event, _step);
    for (QWidget *layer : m_layers)
        layer->hide();
    m_rightNum = 0;
    // The router keeps its prompts for this game: they play again on every load.
    const QVector<kivranevents> prompts = ZoRouterManager::instance()->getClassInfo().systems;
    if (!_event.pictures.isEmpty())
        showPicture(widgetBag,
                    QStringLiteral("QWidget#widgetBag{border-image: url(%1);background-color: rgba(255, 255, 255,0);}"),
                    _event.pictures.at(0));
    if (_event.pictures.size() > 1)
        showPicture(widget, QStringLiteral("QWidget#widget{border-image: url(%1);background-color: rgba(255, 255, 255,0);}"),
                    _event.pictures.at(1));
    else
        widget->setStyleSheet(QString());
    for (int i = 0; i < m_tiles.size(); ++i) {
        widgetLabel *tile = m_tiles.at(i);
        if (!hasItem(_event, i)) {
            tile->hide();
            tile->setData(QVariant(), QVariant());
            showFittedPicture(tile, QString());
            continue;
        }
        // The tile's design colour gives way to the thing's picture, drawn whole in the tile.
        tile->setStyleSheet(QString::fromLatin1(kClear));
        showFittedPicture(tile, _event.items.at(i).picture);
        tile->setData(i, 0);
        tile->show();
    }
    placeThings(requestCount());
    m_itemNum = 0;
    m_systemIndex = 0;
    startChain(prompts);
}

void PrimaryTaskSchoolBag::placeThings(int count)
{
    const int n = qMin(count, m_tiles.size());
    const QVector<QRect> inBag = GameStage::grid(kInBag, n, kGap, kThingShape, kPlaces);
    for (int i = 0; i < n; ++i)
        m_stage->place(m_tiles.at(i), inBag.at(i));
}

void PrimaryTaskSchoolBag::playRequest()
{
    if (!hasItem(m_eventData, m_itemNum))
        return;
    const kivranDataListItem &item = m_eventData.items.at(m_itemNum);
    playRequestOf(item.media_type, item.media_filename, item.timeRange);
}

void PrimaryTaskSchoolBag::slot_chooseItem(QVariant value)
{
    if (!value.isValid() || !hasItem(m_eventData, m_itemNum))
        return;
    const int pressed = value.toInt();
    const bool right = pressed == m_itemNum;
    if (!hasItem(m_eventData, pressed))
        return;
    const Pick pick = judgePick(right, m_eventData.items.at(pressed).id);
    if (pick == Pick::Right) {
        ++m_rightNum;
        showItemInBag();
    }
}

void PrimaryTaskSchoolBag::showItemInBag()
{
    if (m_itemNum < 0 || m_itemNum >= m_layers.size() || !hasItem(m_eventData, m_itemNum))
        return;
    QWidget *layer = m_layers.at(m_itemNum);
    // Drawn for the whole bag, the picture fills its layer; one drawn in another shape is shown
    // whole rather than squeezed into the bag's.
    showFittedPicture(layer, m_eventData.items.at(m_itemNum).picture_origin);
    layer->show();
    m_tiles.at(m_itemNum)->hide();
}

void PrimaryTaskSchoolBag::requestDecided()
{
    ++m_itemNum;
    if (m_itemNum < requestCount()) {
        openAnswers();
        playRequest();
        return;
    }
    showGameFinish(m_rightNum == requestCount());
}

void PrimaryTaskSchoolBag::slot_ganmePlayAgain()
{
    loadData(m_eventData, 1);
}
