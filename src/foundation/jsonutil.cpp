#include "jsonutil.h"

#include "logindetailsinfoentity.h"

#include <QCryptographicHash>
#include <QtDebug>

#include <climits>
#include <cmath>

namespace {

// A JSON number counts as an int only when it is whole and fits; anything else is not an int.
bool wholeInt(double d, int &out)
{
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX)) || std::floor(d) != d)
        return false;
    out = int(d);
    return true;
}

} // namespace

void fromJson(const QJsonValue &value, int &out)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return;
    case QJsonValue::Double: {
        int n = 0;
        out = wholeInt(value.toDouble(), n) ? n : 0;
        return;
    }
    case QJsonValue::String:
        out = value.toString().toInt(nullptr, 10);
        return;
    default:
        out = 0;
        return;
    }
}

void fromJson(const QJsonValue &value, double &out)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return;
    case QJsonValue::Double:
        out = value.toDouble();
        return;
    case QJsonValue::String:
        out = value.toString().toDouble();
        return;
    default:
        out = 0;
        return;
    }
}

void fromJson(const QJsonValue &value, QString &out)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return;
    case QJsonValue::String:
        out = value.toString();
        return;
    case QJsonValue::Double: {
        int n = 0;
        out = wholeInt(value.toDouble(), n) ? QString::number(n) : QStringLiteral("0");
        return;
    }
    default:
        out.clear();
        return;
    }
}

void fromJson(const QJsonValue &value, bool &out)
{
    if (value.isUndefined())
        return;
    out = value.isBool() && value.toBool();
}

bool yeltParseJsonObject(const QString &text, QJsonObject &object)
{
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical("parse json error:%d, json:%s", int(error.error), utf8.constData());
        return false;
    }
    object = doc.object();
    return true;
}

void fromJson(const QJsonValue &value, BaseEntity &out)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    fromJson(object.value(QLatin1String("errcode")), out.errcode);
    fromJson(object.value(QLatin1String("errdesc")), out.errdesc);
}

QJsonValue toJson(const LoginInfo &info)
{
    QJsonObject object;
    object.insert(QStringLiteral("username"), info.username);
    object.insert(QStringLiteral("password"), info.password);
    object.insert(QStringLiteral("shouldRememberPassword"), info.shouldRememberPassword);
    object.insert(QStringLiteral("shouldAutoLogin"), info.shouldAutoLogin);
    object.insert(QStringLiteral("shouldProxy"), info.shouldProxy);
    return QJsonValue(object);
}

QString getMd5String(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toLocal8Bit(), QCryptographicHash::Md5).toHex());
}
