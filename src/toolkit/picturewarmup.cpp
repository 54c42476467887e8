#include "picturewarmup.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "toolkitlog.h"

namespace PictureWarmUp {

namespace {
void next(QPointer<QObject> context, QStringList paths, std::function<void()> done)
{
    if (!context)
        return;
    if (paths.isEmpty()) {
        if (done)
            done();
        return;
    }
    // A pixmap loaded from a file stays in the pixmap cache, where a style sheet naming the same
    // file finds it.
    const QPixmap picture(paths.takeFirst());
    if (picture.isNull())
        qCWarning(lcToolkit, "picture warm-up: a picture could not be read");
    QTimer::singleShot(0, context, [context, paths, done] { next(context, paths, done); });
}
} // namespace

void warm(const QStringList &paths, QObject *context, std::function<void()> done)
{
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, context, [guard, paths, done] { next(guard, paths, done); });
}

} // namespace PictureWarmUp
