#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class NetWorkDownloadReplyHolder;

struct NetworkImageOptions
{
    // The widget that shows the picture. This layer does not use the widget library, so it holds
    // the widget as an object; the image setter, registered by a layer that does, takes it back.
    QPointer<QObject> widget;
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
    using ImageSetter = std::function<bool(QObject *widget, const QString &styleSheetSectionName,
                                           const QString &imageFilePath, bool background)>;
    static void setImageSetter(ImageSetter setter);
    // A setter written for widgets; the object this layer holds is cast back in the caller's code,
    // where the widget class is known.
    template <typename Widget>
    static void setImageSetter(bool (*setter)(Widget *widget, const QString &styleSheetSectionName,
                                              const QString &imageFilePath, bool background))
    {
        if (!setter) {
            setImageSetter(ImageSetter());
            return;
        }
        setImageSetter(ImageSetter([setter](QObject *object, const QString &section, const QString &path, bool background) {
            Widget *widget = qobject_cast<Widget *>(object);
            return widget && setter(widget, section, path, background);
        }));
    }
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
