#pragma once
#include <QString>
#include <QtGlobal>

class QFile;

namespace FileWrite {

// Writes all of data to a file opened with QIODevice::Unbuffered; false, with the system's reason
// for the log ("No space left on device", "File too large"), when the store takes no more. QFile
// hands a write that the system cut short (a disk that filled up in its middle, a cap on file
// size) back as a short count with no reason, "Unknown error"; asked for the rest, the system
// names it. Unbuffered, since a buffered write fails only later, in a flush or a close.
bool writeAll(QFile &file, const char *data, qint64 size, QString *reason);

} // namespace FileWrite
