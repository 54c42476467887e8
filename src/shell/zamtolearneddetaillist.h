#pragma once
#include <QPointer>

#include "basewidget.h"

class EntityNetworkReplyHolder;
class ZamtoLearnedDetailItem;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The learned detail list of the home page: for a day chosen on the study-data web page, one row
// per lesson part studied with the time spent on it.
class ZamtoLearnedDetailList : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoLearnedDetailList(QWidget *parent = nullptr);

    // Asks for the parts learned on a day; a date not of the form the pages send (2026-12-12)
    // is ignored: it goes into the request's path.
    void requestLearnedList(QString date);
    static bool isPageDate(const QString &date);
    // Back to its start (at log-out): no rows, no request of the account left.
    void reset();

signals:
    void signal_learnedDetailListReturn();

public slots:
    void slot_onGetKivrangetLearnedListSuccess(QString response);
    void slot_onGetKivrangetLearnedListFailure(QString response);
    void on_pushButton_return_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sizeRow(ZamtoLearnedDetailItem *row);
    void setupUi();
    void retranslateUi();

    QWidget *widgetBack = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButton_return = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents_2 = nullptr;
    QWidget *widgetContent = nullptr;
    QVBoxLayout *verticalLayout_items = nullptr;
    QPointer<EntityNetworkReplyHolder> m_reply;
};
