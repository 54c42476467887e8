#pragma once
// The junior galleries: the shared gallery kit with the two junior-middle school types and the
// "junior" prefix of the pictures.
#include "exercisegallerykit.h"

namespace juniorgallery {

using exercisegallery::coursePage;
using exercisegallery::openPart;
using exercisegallery::prepare;
using exercisegallery::useSchoolAndSize;

inline void addPageRows(const QStringList &states)
{
    exercisegallery::addPageRows(states, {4, 5});
}

inline void checkAndSave(ZamtoCourseWidgetBase *w, const QString &name, const QString &state, int school,
                         const QSize &size)
{
    exercisegallery::checkAndSave(QStringLiteral("junior"), w, name, state, school, size);
}

} // namespace juniorgallery
