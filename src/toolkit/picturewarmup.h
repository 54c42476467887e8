#pragma once
#include <QStringList>
#include <functional>

class QObject;

// Pictures that style sheets stretch over whole pages take tens of milliseconds each to decode,
// and a page decodes them while it is built or first shown. Loaded ahead, one per turn of the
// event loop so that the window stays responsive meanwhile, they wait in the pixmap cache and
// the pages find them there.
namespace PictureWarmUp {

// Loads `paths` into the pixmap cache, one per turn of the event loop, then calls `done`;
// nothing more happens once `context` is gone.
void warm(const QStringList &paths, QObject *context, std::function<void()> done);

} // namespace PictureWarmUp
