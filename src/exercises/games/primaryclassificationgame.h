#pragma once
#include <QList>
#include <QPointer>
#include <QVector>

#include "primarygamepage.h"

class DragFilter;
class MyLabel;
class QLabel;
class QPropertyAnimation;

// The drag-and-drop sorting games: four bins from the part's menu, the event's picture naming the
// target bin, items below them; the pupil drags each flagged item into the target. A right drop
// empties the item and writes a row; a wrong one puts it back, and more wrong drops than twice
// the flagged items still to place give the event up with one wrong row.
class PrimaryClassificationGame : public PrimaryGamePage
{
    Q_OBJECT
public:
    struct Board
    {
        QSize design;
        QVector<QRect> bins;
        QVector<QRect> items;
        QString formBackground;
        bool blink = false;
        bool shuffle = false;
        // The rows of an event without flagged items name content 1.
        bool contentIdOne = false;
        int handOverMs = 0;
    };

    PrimaryClassificationGame(const QString &objectName, const Board &board, QWidget *parent);
    ~PrimaryClassificationGame() override;

    // The bins stand on the board whatever the event's things show: of things none of which shows,
    // she has bins and nothing to sort, and only the bar's next button takes her on.
    static PageNeeds pageNeeds(const QString &type);

    // The place in the part's menu of the bin the event's picture names (the last that shows it), -1
    // for none: the page then takes the first bin as the target.
    static int binNamed(const kivranevents &event, const QVector<kivranevents> &menu);

    QList<MyLabel *> itemLabels() const { return m_labels; }
    QList<QLabel *> binLabels() const { return m_bins; }
    int targetBin() const { return m_itemNum; }
    // Whether the label, where it lies now, counts as dropped into the target bin: the bin it
    // lies over most is the target.
    bool dropInside(const QLabel *label) const;
    bool isBlinking() const;

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void slot_playOverThenNext(QString invoker) override;
    void slot_playSystemFinish(QString hint) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseItemFinish(QLabel *label, const QPoint &takenFrom);
    void loadSelectItem(const QVector<kivranDataListItem> &items);
    void setPictureStyle(const QVector<kivranevents> &menu);
    void stopAnimations();

    Board m_board;
    QList<QLabel *> m_bins;
    QList<MyLabel *> m_labels;
    DragFilter *m_drag = nullptr;
    QList<QPointer<QPropertyAnimation>> m_animationList;
    int m_moveItemNum = 0;
    int m_contentId = 0;
    int m_wrongDrops = 0;
    bool m_decided = false;
};

class PrimaryGarbageBinClassification : public PrimaryClassificationGame
{
    Q_OBJECT
public:
    explicit PrimaryGarbageBinClassification(QWidget *parent = nullptr);
};

class primaryCommonClassification : public PrimaryClassificationGame
{
    Q_OBJECT
public:
    explicit primaryCommonClassification(QWidget *parent = nullptr);
};
