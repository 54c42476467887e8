#pragma once
#include <QWidget>

#include "kivrangetclassinfo.h"

class QLabel;
class QVBoxLayout;

// One picture of the correct-photo pages. Every press reports its item; a press on a wrong
// picture first counts against the tile. Once marked it shows its answer picture and takes no
// more presses.
class ClickToCorrectPhotoItem : public QWidget
{
    Q_OBJECT
public:
    explicit ClickToCorrectPhotoItem(QWidget *parent = nullptr);

    void setItemInfo(kivranDataListItem item, int index);
    void showResultMark();
    int getWrongClickNum() const { return m_wrongClickNum; }
    const kivranDataListItem &itemInfo() const { return m_itemInfo; }

signals:
    void signal_selectItem(kivranDataListItem, int, ClickToCorrectPhotoItem *);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showPicture(const QString &name);

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelPic = nullptr;

    kivranDataListItem m_itemInfo;
    int m_index = 0;
    int m_wrongClickNum = 0;
};
