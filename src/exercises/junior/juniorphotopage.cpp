/*
 * Gives the photo pages their shared checks for sound and questions, and lays out the
 * correct-photo pages: the part's background behind a centred grid of tiles, five to a row. A page
 * empties the grid with clearTiles, then adds each item with addTile, which places the tile by its
 * index and records right items by picture. resizeEvent scales the grid's bounds and every tile by
 * the window's scale factor.
 */
#include "juniorphotopage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

#include "clicktocorrectphotoitem.h"
#include "pagetiles.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// Five tiles side by side without a gap fill the grid's 693 pixels (at the window's scale).
const int kTileWidth = 138;
const int kTileHeight = 173;
const int kColumns = 5;
} // namespace

QSize CorrectPhotoPage::tileSize()
{
    // Both sides are scaled separately, so the tile keeps its 138 by 173 shape.
    return QSize(getScaleValue(kTileWidth), getScaleValue(kTileHeight));
}

bool JuniorPhotoPage::soundsFirst(const kivranevents &event, bool introduction)
{
    // Either an introduction or a media file of the event's own counts; the event's items play no
    // part.
    return introduction || !event.media_filename.isEmpty();
}

bool JuniorPhotoPage::asksForPictures(const kivranevents &event)
{
    // An event without items has no right item, so it asks for nothing.
    return std::any_of(event.items.begin(), event.items.end(),
                       [](const kivranDataListItem &item) { return item.isCorrect; });
}

bool JuniorPhotoPage::playOwnSegment()
{
    if (m_operateDataInfo.media_filename.isEmpty())
        return false;
    // The invoker is set before playing so the finish handler can tell this segment apart from
    // introduction items and questions.
    m_invokerStr = QStringLiteral("media");
    operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
    return true;
}

bool JuniorPhotoPage::playNextIntroductionOrOwnSegment()
{
    // The own segment is tried only when no further introduction item starts.
    return playNextIntroductionItem() || playOwnSegment();
}

PageNeeds::Decision CorrectPhotoPage::withoutQuestions(const kivranevents &event, bool introduction)
{
    // There are three outcomes: a right item shows the page, no right item but a sound ends the
    // part after the sound, and neither is refused as blank.
    if (asksForPictures(event))
        return PageNeeds::Decision::shows();
    if (soundsFirst(event, introduction))
        return PageNeeds::Decision::goes(PageNeeds::Way::EndsPart,
                                         QStringLiteral("an event without a picture to ask for plays its sounds and "
                                                        "ends the part"));
    return PageNeeds::Decision::refused(
        Refusal::Failure::Blank,
        QStringLiteral("no right picture to ask for and no sound: the page stands with nothing to answer"));
}

CorrectPhotoPage::CorrectPhotoPage(QWidget *parent, const QString &objectName, const QString &outerLayoutName,
                                   const QSize &size)
    : JuniorPhotoPage(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    resize(size);
    outerLayout = new QVBoxLayout(this);
    outerLayout->setObjectName(outerLayoutName);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    // Lets the stylesheet that showBackground sets paint this plain QWidget.
    widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout_2 = new QVBoxLayout(widgetBack);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widgetImg = new QWidget(widgetBack);
    widgetImg->setObjectName(QStringLiteral("widgetImg"));
    widgetImg->setStyleSheet(QStringLiteral("QWidget#widgetImg\n{\nbackground-color: rgba(255, 255, 255,0);\n}"));
    horizontalLayout = new QHBoxLayout(widgetImg);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(93, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetItems = new QWidget(widgetImg);
    widgetItems->setObjectName(QStringLiteral("widgetItems"));
    widgetItems->setMinimumHeight(480);
    widgetItems->setMaximumSize(693, 520);
    // The part's background shows between the pictures.
    widgetItems->setStyleSheet(QStringLiteral("QWidget#widgetItems{background-color: transparent;}"));
    gridLayout = new QGridLayout(widgetItems);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // The rows stay together in the middle of the place rather than spread over its height.
    gridLayout->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(widgetItems, 0, Qt::AlignHCenter);
    horizontalLayout->addItem(new QSpacerItem(93, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The stretches give the picture column about 693 of 961 parts, between equal side margins.
    horizontalLayout->setStretch(0, 134);
    horizontalLayout->setStretch(1, 693);
    horizontalLayout->setStretch(2, 134);
    verticalLayout_2->addWidget(widgetImg, 0, Qt::AlignVCenter);
    outerLayout->addWidget(widgetBack);
}

QList<ClickToCorrectPhotoItem *> CorrectPhotoPage::tiles() const
{
    return PageTiles::alive(m_itemWidgetList);
}

void CorrectPhotoPage::showBackground()
{
    ZoRouterManager *router = ZoRouterManager::instance();
    widgetBack->setStyleSheet(
        QStringLiteral("QWidget#widgetBack{border-image: url(%1);}")
            .arg(StyleSheetUtil::urlArgument(router->getResourceFilePath(router->getClassInfo().background_file_url))));
}

void CorrectPhotoPage::clearTiles()
{
    // The tiles go first; the map holds raw pointers to them, so it is cleared in the same step
    // and no entry outlives its tile.
    PageTiles::release(m_itemWidgetList, this);
    clearLayout(gridLayout);
    m_pictureItemMap.clear();
}

ClickToCorrectPhotoItem *CorrectPhotoPage::addTile(const kivranDataListItem &item, int i)
{
    auto *tile = new ClickToCorrectPhotoItem(this);
    tile->setFixedSize(tileSize());
    tile->setItemInfo(item, i);
    // Two right items with the same picture share one key, and the later tile replaces the earlier
    // one.
    if (item.isCorrect)
        m_pictureItemMap.insert(item.picture, tile);
    m_itemWidgetList.append(tile);
    // Row and column come from the index: item 7 sits in row 1, column 2.
    gridLayout->addWidget(tile, i / kColumns, i % kColumns);
    return tile;
}

void CorrectPhotoPage::resizeEvent(QResizeEvent *event)
{
    JuniorPhotoPage::resizeEvent(event);
    // With a factor of 1.5 the grid gets a minimum height of 720 and a maximum size of 1039 by
    // 780.
    const float f = getScaleFactor();
    widgetItems->setMinimumHeight(int(480 * f));
    widgetItems->setMaximumSize(int(693 * f), int(520 * f));
    for (const QPointer<ClickToCorrectPhotoItem> &tile : m_itemWidgetList) {
        // Guarded pointers that Qt has already cleared are skipped.
        if (tile)
            tile->setFixedSize(tileSize());
    }
}
