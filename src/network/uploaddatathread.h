#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class EntityNetworkReplyHolder;

// Sends the queued study-data groups of the account logged in to the server one after another
// and deletes each group the server accepts. Other accounts' groups (a shared school computer)
// wait for their owner's log-in: the server credits whoever's token comes with them. Not a
// thread: it chains requests on the GUI thread. One run at a time per account: a start while a
// run is under way adds the groups stored at that moment to that run. A group goes only while the
// store can also delete it; otherwise the run waits until the store writes again, and goes on
// with what it has written meanwhile.
class UploadDataThread : public QObject
{
    Q_OBJECT
public:
    // Creates an upload object as a child of parent and runs it, or hands the request to the
    // run already under way (and returns that one).
    static UploadDataThread *start(QObject *parent);
    // The run under way, if any.
    static UploadDataThread *running();
    // The group whose rows are on their way to the server, 0 when none is.
    static int sendingGroup();

    explicit UploadDataThread(QObject *parent = nullptr);
    ~UploadDataThread() override;

    void run();
    void uploadNext();

public slots:
    void slot_onUploadFailure(QString response);
    void slot_onUploadSuccess(QString response);

private:
    void finishRun();
    void waitForStore();
    void resumeAfterStore();
    void onTimedOut();
    void takeNewGroups();
    void takeEarlierGroups();
    void addGroup(int id);
    static int currentUserId();

    int index = 0;
    QList<int> groupIds;
    QPointer<EntityNetworkReplyHolder> holder;
    // The newest row of the group in flight: only rows up to it were sent.
    qint64 m_lastRow = 0;
    // The account whose groups this run sends; the run stops when another one logs in.
    int m_userId = 0;
    bool m_waitingForStore = false;
};
