/*
 * Bridges a download holder to a widget's style sheet: the holder's start, success and failure
 * signals each pick a picture path, showImage hands it to the one registered image setter, and
 * each slot then passes the signal on. With no setter or no widget, nothing is shown and showImage
 * returns false.
 */
#include "networkimagereplyholder.h"

#include "networkdownloadreplyholder.h"
#include "networklog.h"

#include <QDebug>
#include <QFileInfo>

namespace {
NetworkImageReplyHolder::ImageSetter &imageSetter()
{
    // A function-local static, so the setter exists before first use; it stays empty until
    // setImageSetter runs.
    static NetworkImageReplyHolder::ImageSetter setter;
    return setter;
}
}

void NetworkImageReplyHolder::setImageSetter(ImageSetter setter)
{
    imageSetter() = std::move(setter);
}

bool NetworkImageReplyHolder::showImage(const NetworkImageOptions &options, const QString &path)
{
    if (!options.widget || !imageSetter()) {
        qCWarning(lcNetwork) << "no widget or no image setter for" << path;
        return false;
    }
    return imageSetter()(options.widget, options.styleSheetSectionName, path, options.background);
}

NetworkImageReplyHolder::NetworkImageReplyHolder(QObject *receiver, NetWorkDownloadReplyHolder *holder,
                                                 const NetworkImageOptions &options)
    : QObject(receiver), m_holder(holder), m_options(options)
{
    if (!holder)
        return;
    connect(holder, &NetWorkDownloadReplyHolder::signal_onStart, this, &NetworkImageReplyHolder::slot_onStart);
    connect(holder, &NetWorkDownloadReplyHolder::signal_onSuccess, this, &NetworkImageReplyHolder::slot_onSuccess);
    connect(holder, &NetWorkDownloadReplyHolder::signal_onFailure, this, &NetworkImageReplyHolder::slot_onFailure);
}

void NetworkImageReplyHolder::slot_onStart()
{
    qCInfo(lcNetwork, "slot_onStart...");
    // The start picture is shown only when it is named and on disk; the signal goes on either way.
    if (!m_options.startImagePath.isEmpty() && QFileInfo::exists(m_options.startImagePath))
        showImage(m_options, m_options.startImagePath);
    emit signal_onStart();
}

void NetworkImageReplyHolder::slot_onFinish()
{
    emit signal_onFinish();
}

void NetworkImageReplyHolder::slot_onSuccess(QString filePath)
{
    qCInfo(lcNetwork, "signal_onSuccess filePath:%s", qUtf8Printable(filePath));
    // The downloaded picture is shown without a check, and a failed setter does not stop the
    // signal.
    showImage(m_options, filePath);
    emit signal_onSuccess(filePath);
}

void NetworkImageReplyHolder::slot_onFailure(int errorCode)
{
    qCInfo(lcNetwork, "slot_onFailure errorCode:%d", errorCode);
    if (!m_options.failureImagePath.isEmpty() && QFileInfo::exists(m_options.failureImagePath))
        showImage(m_options, m_options.failureImagePath);
    emit signal_onFailure(errorCode);
}
