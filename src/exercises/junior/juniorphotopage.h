#pragma once
#include <QList>
#include <QMap>
#include <QPointer>

#include "juniorpage.h"
#include "pageneeds.h"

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

    // Whether the event has a sound to play before its pictures are asked for: the part's
    // introduction (`introduction`: the page has it) or a segment of its own, which plays or,
    // where it cannot, counts as heard at once.
    static bool soundsFirst(const kivranevents &event, bool introduction);
    // Whether the event asks for a picture at all: it has a right item.
    static bool asksForPictures(const kivranevents &event);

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

    // What a correct-photo page makes of an event by its questions: one without a right picture
    // to find plays its sounds and ends the part; without a sound it would stand with nothing to
    // answer.
    static PageNeeds::Decision withoutQuestions(const kivranevents &event, bool introduction);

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
