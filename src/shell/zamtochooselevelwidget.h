#pragma once
#include "basewidget.h"
#include "logindetailsinfoentity.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class widgetLabel;

// Overlay of the unit page in which the learner picks another level of the open course: one tile
// per level, two to a row, over a dimmed veil; a click beside the tiles closes it.
class ZamtoChooseLevelWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoChooseLevelWidget(QWidget *parent = nullptr);

    void bindZamtoChooseLevelInfoList(const kivrangetLevelInfo_t levels);

    kivrangetLevelInfo_t levelInfoList() const { return m_levelInfoList; }
    int currentIndex() const { return m_currentIndex; }

signals:
    void signal_chooseLevelWidgetHide();
    void signal_clickZamtoChooseLevelItem(kivrangetLevelInfo_t _levelInfoList, int _index);

public slots:
    void slot_clickZamtoChooseLevelItem(int _leaveId);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();

    QWidget *widgetLevel = nullptr;
    widgetLabel *widgetChoose = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_up_row = nullptr;
    QWidget *widgetLevelItem = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widgetUnit = nullptr;
    QGridLayout *widgetLevelLayout = nullptr;

    kivrangetLevelInfo_t m_levelInfoList;
    int m_currentIndex = 0;
};
