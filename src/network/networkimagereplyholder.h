#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class NetWorkDownloadReplyHolder;

struct NetworkImageOptions
{
    QPointer<QWidget> widget;
    QString startImagePath;
    QString failureImagePath;
    QString styleSheetSectionName;
    bool background = true;
};

// Shows a downloaded picture in a widget: the start picture while it loads, the picture on
// success, the failure picture on failure.
class NetworkImageReplyHolder : public QObject
{
    Q_OBJECT
public:
    // Writes a picture into one section of a widget's style sheet. The style-sheet helpers live
    // in a higher layer, which registers itself here at start.
    using ImageSetter = std::function<bool(QWidget *widget, const QString &styleSheetSectionName,
                                           const QString &imageFilePath, bool background)>;
    static void setImageSetter(ImageSetter setter);
    static bool showImage(const NetworkImageOptions &options, const QString &path);

    NetworkImageReplyHolder(QObject *receiver, NetWorkDownloadReplyHolder *holder, const NetworkImageOptions &options);

signals:
    void signal_onStart();
    void signal_onFinish();
    void signal_onSuccess(QString filePath);
    void signal_onFailure(int errorCode);

private slots:
    void slot_onStart();
    void slot_onFinish();
    void slot_onSuccess(QString filePath);
    void slot_onFailure(int errorCode);

private:
    QPointer<NetWorkDownloadReplyHolder> m_holder;
    NetworkImageOptions m_options;
};
