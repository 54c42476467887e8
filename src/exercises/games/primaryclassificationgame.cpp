#include "primaryclassificationgame.h"

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

#include "dragfilter.h"
#include "gamestage.h"
#include "mylabel.h"
#include "zoroutermanager.h"

namespace {
const char *const kPictureStyle = "border-image: url(%1);background-color: rgba(255, 255, 255,0);";
const char *const kEmptyStyle = "background-color: rgba(255, 255, 255,0);";
const QSize kGarbageItem(110, 80);
// Both boards stand four bins in a row.
constexpr int kBins = 4;

// Places in a row of the given sizes, `spacing` apart, centred across `width`, centred on `midY`.
QVector<QRect> row(const QVector<QSize> &sizes, int spacing, int width, int midY)
{
    int total = spacing * (sizes.size() - 1);
    for (const QSize &s : sizes)
        total += s.width();
    int x = (width - total) / 2;
    QVector<QRect> out;
    for (const QSize &s : sizes) {
        out << QRect(QPoint(x, midY - s.height() / 2), s);
        x += s.width() + spacing;
    }
    return out;
}

PrimaryClassificationGame::Board garbageBoard()
{
    PrimaryClassificationGame::Board b;
    b.design = QSize(824, 400);
    b.bins = row(QVector<QSize>(kBins, QSize(160, 200)), 60, 824, 112);
    // Items 1, 3, 5, 7, 9 in the upper row and 2, 4, 6, 8, 10 in the lower, all of one size: a
    // place drawn for one small picture would squeeze the word or thing of another lesson.
    const QVector<QRect> upper = row(QVector<QSize>(5, kGarbageItem), 30, 824, 262);
    const QVector<QRect> lower = row(QVector<QSize>(5, kGarbageItem), 30, 824, 352);
    for (int i = 0; i < 5; ++i)
        b.items << upper.at(i) << lower.at(i);
    b.formBackground = QStringLiteral(":/images/game/trashBg.png");
    b.blink = true;
    b.handOverMs = 2000;
    return b;
}

PrimaryClassificationGame::Board commonBoard()
{
    PrimaryClassificationGame::Board b;
    b.design = QSize(968, 582);
    b.bins = row(QVector<QSize>(kBins, QSize(190, 200)), 60, 968, 130);
    b.items = row(QVector<QSize>(4, QSize(126, 100)), 30, 968, 330) + row(QVector<QSize>(4, QSize(126, 100)), 30, 968, 460);
    b.formBackground = QStringLiteral(":/images/game/trashBg.png");
    b.shuffle = true;
    b.contentIdOne = true;
    b.handOverMs = 200;
    return b;
}
} // namespace

PrimaryClassificationGame::PrimaryClassificationGame(const QString &objectName, const Board &board, QWidget *parent)
    : PrimaryGamePage(objectName, board.formBackground, board.design, parent), m_board(board)
{
    for (int i = 0; i < m_board.bins.size(); ++i) {
        auto *bin = new QLabel(m_stage);
        bin->setObjectName(QStringLiteral("labelPic_%1").arg(i + 1));
        bin->setStyleSheet(QString::fromLatin1(kEmptyStyle));
        m_stage->place(bin, m_board.bins.at(i));
        m_bins << bin;
    }
    m_drag = new DragFilter(this, [this](QLabel *label, const QPoint &takenFrom) { chooseItemFinish(label, takenFrom); });
    // Items are created after the bins, so that a dragged item passes over them.
    for (int i = 0; i < m_board.items.size(); ++i) {
        auto *label = new MyLabel(m_stage);
        label->setObjectName(QStringLiteral("labelSelect_%1").arg(i + 1));
        label->setStyleSheet(QString::fromLatin1(kEmptyStyle));
        label->setCursor(Qt::OpenHandCursor);
        m_stage->place(label, m_board.items.at(i));
        label->hide();
        m_labels << label;
    }
}

PrimaryClassificationGame::~PrimaryClassificationGame()
{
    stopAnimations();
}

void PrimaryClassificationGame::loadGame(const kivranevents &_event, int _step)
{
    beginGameEvent(_event, _step);
    m_itemNum = 0;
    m_decided = false;
    // One give-up count per event: wrong drops of an earlier event do not end this one early.
    m_wrongDrops = 0;
    if (m_board.contentIdOne)
        m_contentId = 1;
    loadSelectItem(m_board.shuffle ? randomSortDataList(_event.items) : _event.items);
    const QVector<kivranevents> menu = ZoRouterManager::instance()->getClassInfo().dataMenu;
    if (!menu.isEmpty())
        setPictureStyle(menu);
    m_drag->setActive(true);
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

PageNeeds PrimaryClassificationGame::pageNeeds(const QString &)
{
    return PageNeeds()
        .passesOverTooFewThings()
        .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Stands,
               QStringLiteral("a thing of the game shows its picture: without one the bins wait with nothing to sort"))
        .decides([](const kivranevents &event, const EventPlace &place) {
            if (!place.part)
                return PageNeeds::Decision::shows();
            // The bin its picture names, or the first where it names none (setPictureStyle).
            const QVector<kivranevents> &menu = place.part->dataMenu;
            const int bin = qMax(0, binNamed(event, menu));
            if (bin < kBins && bin < menu.size() && !menu.at(bin).picture.trimmed().isEmpty())
                return PageNeeds::Decision::shows();
            return PageNeeds::Decision::refused(
                Refusal::Failure::Stands,
                QStringLiteral("the bin its things go into is none the board shows (the part's dataMenu gives no "
                               "picture for it): the learner finds no bin to drop them into, and the page stands"));
        });
}

int PrimaryClassificationGame::binNamed(const kivranevents &event, const QVector<kivranevents> &menu)
{
    int named = -1;
    for (int i = 0; i < menu.size(); ++i)
        if (!event.picture.trimmed().isEmpty() && menu.at(i).picture == event.picture)
            named = i;
    return named;
}

void PrimaryClassificationGame::loadSelectItem(const QVector<kivranDataListItem> &items)
{
    m_moveItemNum = 0;
    stopAnimations();
    for (int i = 0; i < m_labels.size(); ++i) {
        MyLabel *label = m_labels.at(i);
        // Every item is back in its own place; a place without an item is not there at all.
        m_stage->place(label, m_board.items.at(i));
        label->setGraphicsEffect(nullptr);
        if (i >= items.size()) {
            m_drag->unwatch(label);
            label->setData(QVariant());
            label->setStyleSheet(QString::fromLatin1(kEmptyStyle));
            showFittedPicture(label, QString());
            label->hide();
            continue;
        }
        const kivranDataListItem &item = items.at(i);
        // Items share one place size; each lesson picture keeps its own shape in it.
        showFittedPicture(label, item.picture);
        label->setData(QVariant(item.isCorrect));
        auto *effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(1.0);
        label->setGraphicsEffect(effect);
        m_drag->watch(label);
        label->show();
        if (!item.isCorrect)
            continue;
        ++m_moveItemNum;
        m_contentId = item.id;
        if (m_board.blink) {
            auto *blink = new QPropertyAnimation(effect, "opacity", this);
            blink->setDuration(2000);
            blink->setStartValue(1);
            blink->setEndValue(0.2);
            blink->setLoopCount(-1);
            blink->start(QAbstractAnimation::DeleteWhenStopped);
            m_animationList << blink;
        }
    }
}

void PrimaryClassificationGame::setPictureStyle(const QVector<kivranevents> &menu)
{
    const int named = binNamed(m_eventData, menu);
    if (named >= 0)
        m_itemNum = named;
    for (int i = 0; i < menu.size() && i < m_bins.size(); ++i)
        showPicture(m_bins.at(i), QString::fromLatin1(kPictureStyle), menu.at(i).picture);
}

void PrimaryClassificationGame::stopAnimations()
{
    for (const QPointer<QPropertyAnimation> &a : m_animationList)
        if (a)
            a->stop();
    m_animationList.clear();
}

bool PrimaryClassificationGame::isBlinking() const
{
    for (const QPointer<QPropertyAnimation> &a : m_animationList)
        if (a && a->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

void PrimaryClassificationGame::slot_playOverThenNext(QString invoker)
{
    if (invoker == QLatin1String("system")) {
        PrimaryGamePage::slot_playOverThenNext(invoker);
        return;
    }
    for (const QPointer<QPropertyAnimation> &a : m_animationList)
        if (a && a->state() != QAbstractAnimation::Running)
            a->start(QAbstractAnimation::DeleteWhenStopped);
}

bool PrimaryClassificationGame::dropInside(const QLabel *label) const
{
    if (m_itemNum < 0 || m_itemNum >= m_bins.size())
        return true;
    // The bin the item lies over most, so that an item on the target's neighbour (or below the
    // target) is not taken for one in the target.
    QVector<QRect> bins;
    for (QLabel *bin : m_bins)
        bins << dropArea(bin, m_stage);
    return dropPlace(label->geometry(), bins) == m_itemNum;
}

void PrimaryClassificationGame::chooseItemFinish(QLabel *label, const QPoint &takenFrom)
{
    auto *item = qobject_cast<MyLabel *>(label);
    // Once every flagged item is placed or the event was given up, drops are not judged.
    if (!item || m_decided) {
        if (label)
            label->move(takenFrom);
        return;
    }
    const bool inside = dropInside(label);
    if (inside && item->getData().toBool()) {
        --m_moveItemNum;
        showFittedPicture(label, QString());
        // A placed item is gone: it cannot be dragged in a second time.
        m_drag->unwatch(label);
        item->setData(QVariant(false));
        if (m_moveItemNum <= 0) {
            m_decided = true;
            m_drag->setActive(false);
        }
        playSystemMedia(27, QStringLiteral("yes"));
        AnswerRules::writeStudyRow(true, QString::number(m_contentId), m_eventData.scores);
        return;
    }
    ++m_wrongDrops;
    if (m_wrongDrops > 2 * m_moveItemNum) {
        m_wrongDrops = 0;
        m_moveItemNum = 0;
        m_decided = true;
        m_drag->setActive(false);
        playSystemMedia(26, QStringLiteral("yes"));
        AnswerRules::writeStudyRow(false, QString::number(m_contentId), 0);
    } else {
        playSystemMedia(26, QStringLiteral("no"));
    }
    label->move(takenFrom);
}

void PrimaryClassificationGame::slot_playSystemFinish(QString hint)
{
    if (hint == QLatin1String("yes") && m_decided)
        handOverAfter(m_board.handOverMs);
}

void PrimaryClassificationGame::closeEvent(QCloseEvent *event)
{
    // Leaving the part stops the blinking with the game.
    stopAnimations();
    m_drag->setActive(false);
    PrimaryGamePage::closeEvent(event);
}

PrimaryGarbageBinClassification::PrimaryGarbageBinClassification(QWidget *parent)
    : PrimaryClassificationGame(QStringLiteral("PrimaryGarbageBinClassification"), garbageBoard(), parent)
{
}

primaryCommonClassification::primaryCommonClassification(QWidget *parent)
    : PrimaryClassificationGame(QStringLiteral("primaryCommonClassification"), commonBoard(), parent)
{
}
