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
// envelope. Only an errcode that is the number 0 or the text "0" is a success; anything else
// (another code, null, false, "abc", none at all) is a failure. A reply larger or with longer lists
// than any real one is refused as a failure before a page spends its time on it.
class EntityNetworkReplyHolder : public QObject
{
    Q_OBJECT
public:
    // The failure code of a refused reply (too large, a list too long, or `data` of another kind
    // than the call answers with).
    static constexpr int kReplyRefused = -1001;
    // A list of a real course (courses, levels, units, lessons, parts, tasks, notifications)
    // holds tens of items; these leave a wide margin.
    static constexpr int kMaxListItems = 2000;
    static constexpr int kMaxReplyItems = 20000;
    static constexpr int kMaxReplyChars = 32 * 1024 * 1024;

    // Error 999999 means the session is over. The shell registers what happens then (a message
    // box with the server's text, then the return to the log-in window); it runs after the
    // failure and error reports.
    using SessionEndedHandler = std::function<void(const BaseEntity &envelope)>;
    static void setSessionEndedHandler(SessionEndedHandler handler);

    EntityNetworkReplyHolder(QObject *receiver, NetWorkReplyHolder *holder);
    ~EntityNetworkReplyHolder() override;

    // What `data` of a successful reply must be. A reply whose `data` is of another kind (a text,
    // a number, an object where a list belongs: a proxy's or a broken server's answer) is refused
    // as a failure, so that its page says so instead of showing an empty list. An absent or null
    // `data`, or an empty object, passes: servers answer so for an empty list. A record may also
    // come as a list, as servers write an empty one (and one call answers with either).
    enum class DataShape { Any, List, Record };
    void setExpectedData(DataShape shape) { m_expectedData = shape; }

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
    DataShape m_expectedData = DataShape::Any;
};
