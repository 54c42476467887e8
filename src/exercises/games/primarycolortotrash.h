#pragma once
#include "primarygamepage.h"

class QLabel;

// A rubbish can above up to four pictures; the request names what belongs in the can. The
// first decided pick ends the event.
class PrimaryColorToTrash : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimaryColorToTrash(QWidget *parent = nullptr);

    QList<widgetLabel *> tiles() const { return m_tiles; }
    QLabel *trash() const { return labelTrash; }

public slots:
    void slot_chooseItem(QVariant first, QVariant second);

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void requestDecided() override;

private:
    void showItemInTrash();

    QLabel *labelTrash = nullptr;
    QList<widgetLabel *> m_tiles;
};
