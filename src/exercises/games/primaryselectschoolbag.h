#pragma once
#include "primarygamepage.h"

// Three pictures; the spoken request asks for one of them. Cues only, no study row.
class PrimarySelectSchoolBag : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimarySelectSchoolBag(QWidget *parent = nullptr);

    QList<widgetLabel *> tiles() const { return m_tiles; }

public slots:
    void slot_chooseItem(QVariant value);

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void requestDecided() override;

private:
    QWidget *widget = nullptr;
    QList<widgetLabel *> m_tiles;
};
