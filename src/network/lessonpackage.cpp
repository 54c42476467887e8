#include "lessonpackage.h"

#include "zlibutility.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace {
const QDir::Filters kListed = QDir::Files | QDir::Readable | QDir::NoDotAndDotDot;

void chopSuffix(QDir &dir, const QString &name)
{
    if (name.size() <= 4)
        return;
    dir.rename(name, name.left(name.size() - 4));
}
}

namespace LessonPackage {

void renameDataFile(const QString &folder)
{
    QDir media(folder + QStringLiteral("/media"));
    if (media.exists()) {
        for (const QString &name : media.entryList(kListed, QDir::Name))
            chopSuffix(media, name);
    }
    QDir top(folder);
    for (const QString &name : top.entryList(kListed, QDir::Name)) {
        qDebug() << "renameDataFile:" << name;
        if (name.contains(QStringLiteral(".txt")))
            chopSuffix(top, name);
    }
}

bool unpack(const QString &packagePath, QStringList *files)
{
    QStringList local;
    return ZlibUtility::uncompressedFile(packagePath, files ? *files : local, [](const QString &folder) {
        renameDataFile(folder);
        return true;
    });
}

QString downloadName(const QString &address, int number)
{
    return number != 0 ? QString::number(number) + QStringLiteral("quenbar") : address;
}

} // namespace LessonPackage
