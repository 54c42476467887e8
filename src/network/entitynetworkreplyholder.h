#pragma once
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "jsonutil.h"

class NetWorkReplyHolder;

Q_DECLARE_METATYPE(BaseEntity)

// What every server call returns: relays the reply holder's reports and reads the reply
// envelope, so a reply whose errcode is not 0 becomes a failure.
class EntityNetworkReplyHolder : public QObject
{
    Q_OBJECT
public:
    // Error 999999 means the session is over. The shell registers what happens then (a message
    // box with the server's text, then the return to the log-in window); it runs after the
    // failure and error reports.
    using SessionEndedHandler = std::function<void(const BaseEntity &envelope)>;
    static void setSessionEndedHandler(SessionEndedHandler handler);

    EntityNetworkReplyHolder(QObject *receiver, NetWorkReplyHolder *holder);
    ~EntityNetworkReplyHolder() override;

    NetWorkReplyHolder *holder() const { return m_holder; }

signals:
    void signal_onStart();
    void signal_onFinish();
    void signal_onRawSuccess(QString response);
    void signal_onSuccess(QString response);
    void signal_onFailure(BaseEntity baseEntity);
    void signal_onAbort();
    void signal_onError(QString response);
    void signalNetworkError();

private slots:
    void slot_onStart();
    void slot_onFinish();
    void slot_onSuccess(QString response);
    void slot_onFailure(int errorCode);
    void slot_onAbort();
    void slot_onError(QString response);

private:
    NetWorkReplyHolder *m_holder = nullptr;
};
