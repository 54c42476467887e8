#include "webebgineviewbridge.h"

#include <QDebug>

WebEbgineViewBridge::WebEbgineViewBridge(QObject *parent) : QObject(parent) {}

void WebEbgineViewBridge::slot_recvMessageFromHtml(const QString &text)
{
    qDebug() << "slot_recvMessageFromHtml text:" << text;
    emit signal_recvMessageFromHtml(text);
}
