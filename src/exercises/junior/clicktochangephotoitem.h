/*
 * Declares the change-photo tile, which keeps its item and position and reports both on every
 * mouse press.
 */
#pragma once
#include <QWidget>

#include "kivrangetclassinfo.h"

class QLabel;
class QVBoxLayout;

// One picture of the change-photo page; every press reports its item.
class ClickToChangePhotoItem : public QWidget
{
    Q_OBJECT
public:
    explicit ClickToChangePhotoItem(QWidget *parent = nullptr);

    void setItemInfo(kivranDataListItem item, int index);

signals:
    void signal_selectItem(kivranDataListItem, int);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelPic = nullptr;

    // Stored by setItemInfo and passed on unchanged with each press.
    kivranDataListItem m_itemInfo;
    int m_index = 0;
};
