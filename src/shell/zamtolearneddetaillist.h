#pragma once
#include <QPointer>

#include "basewidget.h"

class EntityNetworkReplyHolder;

// Stand-in for the learned detail list until it is built: it asks for the day's list and offers
// the way back; the rows are not drawn yet.
class ZamtoLearnedDetailList : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoLearnedDetailList(QWidget *parent = nullptr);

    void requestLearnedList(QString date);

signals:
    void signal_learnedDetailListReturn();

private:
    QPointer<EntityNetworkReplyHolder> m_reply;
};
