#pragma once
#include "primarygamepage.h"

// A scene with up to four things and a bag: the things are asked for one after another, each
// right pick moves the thing into the bag; the finish panel ends the game.
class PrimaryTaskSchoolBag : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimaryTaskSchoolBag(QWidget *parent = nullptr);
    // The frame's needs; its prompts are played from the router on every load and never taken.
    static PageNeeds pageNeeds(const QString &type);

    QList<widgetLabel *> tiles() const { return m_tiles; }
    QList<QWidget *> layers() const { return m_layers; }

public slots:
    void slot_chooseItem(QVariant value);

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void playRequest() override;
    void requestDecided() override;
    void slot_ganmePlayAgain() override;

private:
    void showItemInBag();
    // Each thing of the event in a cell of its own in the scene.
    void placeThings(int count);
    // The things asked for: those with a place in the scene.
    int requestCount() const;

    QWidget *widgetBag = nullptr;
    QWidget *widget = nullptr;
    QWidget *widgetSelect = nullptr;
    QList<widgetLabel *> m_tiles;
    QList<QWidget *> m_layers;
    int m_rightNum = 0;
};
