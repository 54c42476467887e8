#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QList>
#include <QPair>

// Points HOME and the XDG directories at a fresh temporary folder for the lifetime of the
// object, so a test never reads or writes the developer's own data; restores them afterwards.
class TempDataRoot
{
public:
    TempDataRoot();
    ~TempDataRoot();
    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }
    // Absolute path of a file or folder below the root.
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

namespace testsupport {
// Folder of the source tree (set by CTest), or the current folder when run by hand.
QString sourceDir();
// Reads a whole file; empty when missing.
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &data);
}
