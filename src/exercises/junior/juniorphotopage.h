#pragma once
#include <QList>
#include <QMap>
#include <QPointer>

#include "juniorpage.h"

class ClickToCorrectPhotoItem;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

// What the photo pages share: an event's sound starts with the part's introduction, then the
// event's own segment ("media"), before the pictures are asked for.
class JuniorPhotoPage : public JuniorPage
{
    Q_OBJECT
public:
    using JuniorPage::JuniorPage;
    using JuniorPage::playSystemMedia;

public slots:
    void playSystemMedia(int _index) { playSystemMedia(_index, QString()); }

protected:
    void play(const kivranDataListItem &item) { operaterMedia(item.media_type, item.media_filename, item.timeRange); }
    // The event's own segment with the invoker "media"; false when the event has none.
    bool playOwnSegment();
    // After an introduction item: the next one, else the event's own segment; false when
    // neither is left to play.
    bool playNextIntroductionOrOwnSegment();
};

// The correct-photo pages: the part's background with a grid of pictures, five to a row.
class CorrectPhotoPage : public JuniorPhotoPage
{
    Q_OBJECT
public:
    CorrectPhotoPage(QWidget *parent, const QString &objectName, const QString &outerLayoutName, const QSize &size);

    // The pictures in the order of the event's items.
    QList<ClickToCorrectPhotoItem *> tiles() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

    void showBackground();
    // Empties the grid; the old tiles report nothing more.
    void clearTiles();
    // Tile i of the event's items, in its grid cell; a right item's tile is kept under its picture.
    ClickToCorrectPhotoItem *addTile(const kivranDataListItem &item, int i);
    // A tile's size at the window's scale.
    static QSize tileSize();

    QVBoxLayout *outerLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widgetImg = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetItems = nullptr;
    QGridLayout *gridLayout = nullptr;

    QMap<QString, ClickToCorrectPhotoItem *> m_pictureItemMap;
    QList<QPointer<ClickToCorrectPhotoItem>> m_itemWidgetList;
};
