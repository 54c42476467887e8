#pragma once
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include "zipfixture.h"

// A 50 MB lesson package of 200 files, as the benchmarks unpack it: media-like noise, and every
// fourth file part-file text.
inline bool writeFiftyMegabytePackage(const QString &path, int files = 200)
{
    ZipFixture zip;
    QRandomGenerator rng(42);
    const int size = 50 * 1024 * 1024 / files;
    for (int i = 0; i < files; ++i) {
        QByteArray data(size, Qt::Uninitialized);
        if (i % 4 == 0) {
            for (int j = 0; j < size; ++j)
                data[j] = "the quick brown fox jumps over a lazy dog "[(j * 7 + i) % 42];
            zip.add(QByteArray("json") + QByteArray::number(i) + ".txt", data);
        } else {
            rng.fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
            zip.add(QByteArray("media/clip") + QByteArray::number(i) + ".mp3abcd", data);
        }
    }
    return zip.write(path);
}
