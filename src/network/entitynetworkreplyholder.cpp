#include "entitynetworkreplyholder.h"

#include "networklog.h"
#include "networkreplyholder.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
EntityNetworkReplyHolder::SessionEndedHandler &sessionEndedHandler()
{
    static EntityNetworkReplyHolder::SessionEndedHandler handler;
    return handler;
}

const int kSessionEnded = 999999;

// What a reply's text says before any page reads it.
struct ReplyShape
{
    bool success = false; // errcode is the number 0 or the text "0"
    bool tooLong = false; // a list, or all lists together, longer than any real reply has
    int items = 0;
    // The kind of the top-level `data` (the last one, as the readers take it).
    enum class Data { Absent, Null, List, EmptyRecord, Record, Other } data = Data::Absent;
};

bool dataFits(ReplyShape::Data data, EntityNetworkReplyHolder::DataShape expected)
{
    using Shape = EntityNetworkReplyHolder::DataShape;
    switch (data) {
    case ReplyShape::Data::Absent:
    case ReplyShape::Data::Null:
    case ReplyShape::Data::EmptyRecord:
        return true;
    case ReplyShape::Data::List:
        return true;
    case ReplyShape::Data::Record:
        return expected != Shape::List;
    case ReplyShape::Data::Other:
        return expected == Shape::Any;
    }
    return true;
}

ReplyShape::Data dataKind(yeltjson::Cursor::Kind kind)
{
    using yeltjson::Cursor;
    switch (kind) {
    case Cursor::Array:
        return ReplyShape::Data::List;
    case Cursor::Object:
        return ReplyShape::Data::Record;
    case Cursor::Null:
        return ReplyShape::Data::Null;
    default:
        return ReplyShape::Data::Other;
    }
}

ReplyShape::Data dataKind(const QJsonValue &value)
{
    if (value.isUndefined())
        return ReplyShape::Data::Absent;
    if (value.isNull())
        return ReplyShape::Data::Null;
    if (value.isArray())
        return ReplyShape::Data::List;
    if (value.isObject())
        return value.toObject().isEmpty() ? ReplyShape::Data::EmptyRecord : ReplyShape::Data::Record;
    return ReplyShape::Data::Other;
}

bool isZeroCode(const QJsonValue &code)
{
    return (code.isDouble() && code.toDouble() == 0) || (code.isString() && code.toString() == QLatin1String("0"));
}

// Counts list items while it passes over a value; stops at the first list that is too long.
void countLists(yeltjson::Cursor &c, ReplyShape &shape)
{
    using yeltjson::Cursor;
    switch (c.kind()) {
    case Cursor::Array: {
        c.beginArray();
        int n = 0;
        while (c.nextElement()) {
            if (++n > EntityNetworkReplyHolder::kMaxListItems || ++shape.items > EntityNetworkReplyHolder::kMaxReplyItems) {
                shape.tooLong = true;
                return;
            }
            countLists(c, shape);
            if (shape.tooLong || c.failed())
                return;
        }
        return;
    }
    case Cursor::Object: {
        c.beginObject();
        QStringView key;
        while (c.nextMember(key)) {
            countLists(c, shape);
            if (shape.tooLong || c.failed())
                return;
        }
        return;
    }
    default:
        c.skipValue();
        return;
    }
}

void countLists(const QJsonValue &value, ReplyShape &shape)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        if (array.size() > EntityNetworkReplyHolder::kMaxListItems
            || (shape.items += array.size()) > EntityNetworkReplyHolder::kMaxReplyItems) {
            shape.tooLong = true;
            return;
        }
        for (const QJsonValue &item : array) {
            countLists(item, shape);
            if (shape.tooLong)
                return;
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd() && !shape.tooLong; ++it)
            countLists(it.value(), shape);
    }
}

// Reads the object under the cursor as countLists does, telling whether it has a member.
ReplyShape::Data readDataObject(yeltjson::Cursor &c, ReplyShape &shape)
{
    bool members = false;
    c.beginObject();
    QStringView key;
    while (c.nextMember(key)) {
        members = true;
        countLists(c, shape);
        if (shape.tooLong || c.failed())
            break;
    }
    return members ? ReplyShape::Data::Record : ReplyShape::Data::EmptyRecord;
}

// One pass over the text with the direct reader; a text it does not take for certain goes
// through QJsonDocument, as the record readers do.
ReplyShape inspectReply(const QString &text)
{
    using yeltjson::Cursor;
    ReplyShape shape;
    Cursor c(text);
    if (c.kind() == Cursor::Object) {
        c.beginObject();
        QStringView key;
        while (c.nextMember(key)) {
            if (yeltjson::keyIs(key, "errcode", 7)) {
                // A repeated key counts as the record readers take it: the last one.
                shape.success = false;
                if (c.kind() == Cursor::Number) {
                    double d = 1;
                    shape.success = c.readNumber(d) && d == 0;
                } else if (c.kind() == Cursor::String) {
                    QString code;
                    shape.success = c.readString(code) && code == QLatin1String("0");
                } else {
                    c.skipValue();
                }
            } else if (yeltjson::keyIs(key, "data", 4) && c.kind() == yeltjson::Cursor::Object) {
                shape.data = readDataObject(c, shape);
            } else {
                if (yeltjson::keyIs(key, "data", 4))
                    shape.data = dataKind(c.kind());
                countLists(c, shape);
            }
            if (shape.tooLong || c.failed())
                break;
        }
        if (shape.tooLong)
            return shape;
        if (c.atCleanEnd())
            return shape;
    }
    shape = ReplyShape();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return shape;
    const QJsonObject object = doc.object();
    shape.success = isZeroCode(object.value(QLatin1String("errcode")));
    shape.data = dataKind(object.value(QLatin1String("data")));
    countLists(QJsonValue(object), shape);
    return shape;
}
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
    qCInfo(lcNetwork, "network reply:EntityNetworkReplyHolder dies");
    if (m_holder) {
        qCInfo(lcNetwork, "network reply:NetWorkReplyHolder dies in entity");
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
    // A listener may end the receiver, and this holder with it, in the middle of the reports.
    QPointer<EntityNetworkReplyHolder> self(this);
    emit signal_onRawSuccess(response);
    if (!self)
        return;
    ReplyShape shape;
    if (response.size() > kMaxReplyChars)
        shape.tooLong = true;
    else
        shape = inspectReply(response);
    if (shape.tooLong) {
        // Its page takes the road of a failed request; the body goes to nobody, so nothing
        // spends its time on it (a page that logs or parses its error text included).
        qCWarning(lcNetwork, "reply refused: %d characters, or a list longer than %d items", int(response.size()),
                  kMaxListItems);
        emit signal_onFailure(BaseEntity(kReplyRefused, QStringLiteral("bad reply")));
        if (!self)
            return;
        emit signal_onError(QString());
        return;
    }
    if (shape.success && !dataFits(shape.data, m_expectedData)) {
        qCWarning(lcNetwork, "reply refused: its data is not what the call answers with");
        emit signal_onFailure(BaseEntity(kReplyRefused, QStringLiteral("bad reply")));
        if (!self)
            return;
        emit signal_onError(QString());
        return;
    }
    if (shape.success) {
        emit signal_onSuccess(response);
        return;
    }
    BaseEntity envelope;
    fromJson<BaseEntity>(response, envelope);
    // A code that reads as 0 but is not the number 0 or the text "0" (null, false, "abc") is no
    // success either; like a body that is not JSON or has no errcode (a proxy's or a captive
    // portal's page), it carries the "absent" code.
    if (envelope.errcode == 0)
        envelope.errcode = BaseEntity::errcodeAbsent;
    if (envelope.errcode == BaseEntity::errcodeAbsent && envelope.errdesc.isEmpty())
        envelope.errdesc = QStringLiteral("failed");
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
            qCWarning(lcNetwork, "errcode 999999 and no session-ended handler registered");
    }
}
