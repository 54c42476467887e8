/*
 * Writes a buffer to a file by repeated write calls until every byte is stored or one fails.
 */
#include "filewrite.h"

#include <QFile>

bool FileWrite::writeAll(QFile &file, const char *data, qint64 size, QString *reason)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 written = file.write(data + done, size - done);
        // Zero counts as a failure too, so a store that takes nothing cannot keep this loop
        // spinning.
        if (written <= 0) {
            *reason = file.errorString();
            return false;
        }
        done += written;
    }
    return true;
}
