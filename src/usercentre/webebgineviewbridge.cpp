/*
 * Logs each text from the page and passes it on unchanged as signal_recvMessageFromHtml, within
 * the same call.
 */
#include "webebgineviewbridge.h"

#include <QDebug>

#include "usercentrelog.h"

WebEbgineViewBridge::WebEbgineViewBridge(QObject *parent) : QObject(parent) {}

void WebEbgineViewBridge::slot_recvMessageFromHtml(const QString &text)
{
    qCDebug(lcUserCentre) << "slot_recvMessageFromHtml text:" << text;
    emit signal_recvMessageFromHtml(text);
}
