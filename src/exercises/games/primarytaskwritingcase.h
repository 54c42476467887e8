#pragma once
#include "primarygamepage.h"

// Up to four writing things on a desk, asked for one after another; each right pick moves the
// thing into the writing case. After the last request the course page moves on by itself.
class PrimaryTaskWritingCase : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimaryTaskWritingCase(QWidget *parent = nullptr);

    // In item order: widget_1 .. widget_4 and widget_s1 .. widget_s4.
    QList<widgetLabel *> tiles() const { return m_tiles; }
    QList<QWidget *> layers() const { return m_layers; }

public slots:
    void slot_chooseItem(QVariant value);

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void playRequest() override;
    void requestDecided() override;

private:
    void showItemInCase();
    // Each thing of the event in a cell of its own on the desk.
    void placeThings(int count);
    int requestCount() const;

    QWidget *widgetBag = nullptr;
    QWidget *widgetSelect = nullptr;
    QList<widgetLabel *> m_tiles;
    QList<QWidget *> m_layers;
};
