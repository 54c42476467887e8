#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Lesson-package steps that the package download dialogs share.
namespace LessonPackage {

// Strips the four-character suffix the package gives its media files and part files:
// every readable plain file of <folder>/media, and every top-level file whose name holds ".txt".
// A rename onto an existing name fails and leaves the file as it was.
void renameDataFile(const QString &folder);

// Unpacks the package into its folder (the path less ".ppub") and strips the suffixes before
// the folder takes its place. False, with no folder and the package file deleted, when the
// package could not be unpacked: a package kept on disk is never fetched again, so a damaged
// one would block its lesson for good. `cancelled`, asked between entries and chunks and once
// more before the folder would take its place, stops it there: false, nothing left, the package
// kept (it is whole).
bool unpack(const QString &packagePath, QStringList *files = nullptr,
            const std::function<bool()> &cancelled = std::function<bool()>());

// Download name of a package request: the number followed by "quenbar", or the address when
// the number is 0.
QString downloadName(const QString &address, int number);

// Path of the package in the course download directory.
QString packagePath(const QString &downloadName);

// Stale check of a package request: when the store says the lesson is new or its update
// time changed (and records the new time), deletes the stored package and, whether or not
// the package was there, its unpacked folder. True when the lesson was stale.
bool removeStalePackage(int lessonId, const QString &updateTime, const QString &downloadName);

} // namespace LessonPackage
