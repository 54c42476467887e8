#include "entitynetworkreplyholder.h"

#include "networkreplyholder.h"

#include <QDebug>

namespace {
EntityNetworkReplyHolder::SessionEndedHandler &sessionEndedHandler()
{
    static EntityNetworkReplyHolder::SessionEndedHandler handler;
    return handler;
}

const int kSessionEnded = 999999;
}

void EntityNetworkReplyHolder::setSessionEndedHandler(SessionEndedHandler handler)
{
    sessionEndedHandler() = std::move(handler);
}

EntityNetworkReplyHolder::EntityNetworkReplyHolder(QObject *receiver, NetWorkReplyHolder *holder)
    : QObject(receiver), m_holder(holder)
{
    qRegisterMetaType<BaseEntity>("BaseEntity");
    if (!holder)
        return;
    connect(holder, &NetWorkReplyHolder::signal_onStart, this, &EntityNetworkReplyHolder::slot_onStart);
    connect(holder, &NetWorkReplyHolder::signal_onFinish, this, &EntityNetworkReplyHolder::slot_onFinish);
    connect(holder, &NetWorkReplyHolder::signal_onSuccess, this, &EntityNetworkReplyHolder::slot_onSuccess);
    connect(holder, &NetWorkReplyHolder::signal_onFailure, this, &EntityNetworkReplyHolder::slot_onFailure);
    connect(holder, &NetWorkReplyHolder::signal_onAbort, this, &EntityNetworkReplyHolder::slot_onAbort);
    connect(holder, &NetWorkReplyHolder::signal_onError, this, &EntityNetworkReplyHolder::slot_onError);
    connect(holder, &NetWorkReplyHolder::signalNetworkError, this, &EntityNetworkReplyHolder::signalNetworkError);
}

EntityNetworkReplyHolder::~EntityNetworkReplyHolder()
{
    qInfo("network reply:EntityNetworkReplyHolder dies");
    if (m_holder) {
        qInfo("network reply:NetWorkReplyHolder dies in entity");
        disconnect(m_holder, nullptr, this, nullptr);
        delete m_holder;
    }
}

void EntityNetworkReplyHolder::slot_onStart()
{
    emit signal_onStart();
}

void EntityNetworkReplyHolder::slot_onFinish()
{
    emit signal_onFinish();
}

void EntityNetworkReplyHolder::slot_onAbort()
{
    emit signal_onAbort();
}

void EntityNetworkReplyHolder::slot_onError(QString response)
{
    emit signal_onError(response);
}

void EntityNetworkReplyHolder::slot_onFailure(int errorCode)
{
    emit signal_onFailure(BaseEntity(errorCode, QStringLiteral("failed")));
}

void EntityNetworkReplyHolder::slot_onSuccess(QString response)
{
    emit signal_onRawSuccess(response);
    BaseEntity envelope;
    fromJson<BaseEntity>(response, envelope);
    if (envelope.errcode == 0) {
        emit signal_onSuccess(response);
        return;
    }
    // A body that is not JSON or carries no errcode (a proxy's or a captive portal's page)
    // keeps the envelope's "absent" code and fails like a server error.
    if (envelope.errcode == BaseEntity::errcodeAbsent && envelope.errdesc.isEmpty())
        envelope.errdesc = QStringLiteral("failed");
    // A listener may end the receiver, and this holder with it, in the middle of the reports.
    QPointer<EntityNetworkReplyHolder> self(this);
    emit signal_onFailure(envelope);
    if (!self)
        return;
    emit signal_onError(response);
    if (!self)
        return;
    if (envelope.errcode == kSessionEnded) {
        if (sessionEndedHandler())
            sessionEndedHandler()(envelope);
        else
            qWarning("errcode 999999 and no session-ended handler registered");
    }
}
