#pragma once
#include <QWidget>

#include "kivrangetclassinfo.h"

class QLabel;
class QVBoxLayout;

// One picture of the correct-photo pages. Every press reports its item; the page judges it. Once
// marked it shows its answer picture and takes no more presses.
class ClickToCorrectPhotoItem : public QWidget
{
    Q_OBJECT
public:
    explicit ClickToCorrectPhotoItem(QWidget *parent = nullptr);

    void setItemInfo(kivranDataListItem item, int index);
    void showResultMark();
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
};
