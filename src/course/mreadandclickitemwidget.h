#pragma once
#include <QList>

#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One option (a word, a phrase or an answer) as a tile whose colour tells whether it is still
// free. A press hands the option to the page; the tile itself decides nothing.
class MReadAndClickItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit MReadAndClickItemWidget(QWidget *parent = nullptr);

    void setItemInfoWithUsedList(int index, kivranDataListItem item, QList<kivranDataListItem> usedItems);
    void setItemInfoWithIndex(int index, kivranDataListItem item, QList<kivranDataListItem> usedItems);
    void setItemInfo(kivranDataListItem item);
    void setNormalStyle();

signals:
    void signal_selectFinishWithItemInfo(kivranDataListItem itemInfo);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void keepItem(const kivranDataListItem &item);
    void setIndexStyle(bool used);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *backgroundView = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;

    kivranDataListItem m_itemInfo;
};
