#pragma once
#include <QList>
#include <QPointer>

#include "basewidget.h"
#include "zamtotaskinfo.h"

class EntityNetworkReplyHolder;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;
class ZamtoTaskListItem;

// The homework tab of the home page: a grid of task cards, four to a row, filled page by page
// from the server as the learner scrolls down. A ready package of an open task starts the
// homework course.
class ZamtoTaskListWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoTaskListWidget(QWidget *parent = nullptr);

    // Starts again from the first page with an empty grid.
    void refreshTaskList();

    // The cards in the grid, in the order they were placed.
    QList<ZamtoTaskListItem *> cards() const;
    QGridLayout *grid() const { return m_ui.gridLayout; }
    QScrollArea *scrollArea() const { return m_ui.scrollArea; }
    // Offset of the last page that arrived.
    int offset() const { return m_offset; }

public slots:
    void getKivranTaskList();
    void slot_onGetKivranTaskListSuccess(QString response);
    void slot_onGetKivranTaskListFailure(QString response);
    void slotClickedTaskItem(zamtoTaskInfo info, QString partFilePath);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_scrollValueChanged(int value);
    void slot_requestFailed();
    void resizeCards();

private:
    void setupUi();
    void requestPage(int offset);
    // False for a reply that a newer request made stale; otherwise the request is over.
    bool takeReply();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QScrollArea *scrollArea = nullptr;
        QWidget *scrollAreaWidgetContents = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QWidget *widgetBack = nullptr;
        QGridLayout *gridLayout = nullptr;
    } m_ui;

    QPointer<EntityNetworkReplyHolder> m_holder;
    int m_offset = 0;
    int m_pageSize = 20;
    // Every card placed since the last reload; a card leaves the list when it leaves the grid.
    QList<QPointer<ZamtoTaskListItem>> m_cardList;
    int m_gridCount = 0;
    // One page at a time: the offset asked for, and whether its reply is still due.
    int m_pendingOffset = 0;
    bool m_requestPending = false;
    // A page shorter than the page size was the last one.
    bool m_atEnd = false;
};
