#pragma once
#include "basewidget.h"
#include "logindetailsinfoentity.h"

class QLabel;

// A level tile of the level chooser. The two kinds differ only in their corners; the form, the
// stored level and the click live here.
class ZamtoChooseLevelBase : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoChooseLevelBase(QWidget *parent = nullptr);

    virtual void setData(kivrangetLevelInfo level, int index);

    int index() const { return m_index; }
    QString name() const { return m_name; }

signals:
    void signal_clickZamtoChooseLevelItem(int _leaveId);

protected:
    // Builds the tile form under the given object name; `widgetStyle` styles the white bar.
    void setupTile(const QString &objectName, const QString &widgetStyle);
    // Stores the level and the index and shows the name.
    void storeLevel(const kivrangetLevelInfo &level, int index);
    // Height 60 scaled and the 18-point name; the primary tile then rounds its ends.
    void scaleTile();
    void mouseReleaseEvent(QMouseEvent *event) override;

    QWidget *widget = nullptr;
    QLabel *label_name = nullptr;

private:
    int m_id = 0;
    QString m_accuracy;
    QString m_completion_rate;
    QString m_name;
    int m_index = 0;
};
