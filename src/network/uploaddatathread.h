#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class EntityNetworkReplyHolder;

// Sends the queued study-data groups to the server one after another and deletes each group the
// server accepts. Not a thread: it chains requests on the GUI thread. One run at a time: a start
// while a run is under way makes that run look at the queue again once it has gone through it.
class UploadDataThread : public QObject
{
    Q_OBJECT
public:
    // Creates an upload object as a child of parent and runs it, or hands the request to the
    // run already under way (and returns that one).
    static UploadDataThread *start(QObject *parent);
    // The run under way, if any.
    static UploadDataThread *running();

    explicit UploadDataThread(QObject *parent = nullptr);
    ~UploadDataThread() override;

    void run();
    void uploadNext();

public slots:
    void slot_onUploadFailure(QString response);
    void slot_onUploadSuccess(QString response);

private:
    void finishRun();
    void onTimedOut();

    int index = 0;
    QList<int> groupIds;
    QPointer<EntityNetworkReplyHolder> holder;
    bool m_rescan = false;
};
