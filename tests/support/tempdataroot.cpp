/*
 * Points HOME and the three XDG base directories at a temporary folder for the object's lifetime,
 * and puts back the earlier values when it is destroyed. It also offers helpers that find the
 * source tree and read or write whole files.
 */
#include "tempdataroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

static const char *const kVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

TempDataRoot::TempDataRoot()
{
    // Each variable is saved before it is overwritten. qgetenv gives a null QByteArray for an
    // unset variable, so the destructor can tell unset apart from set-but-empty.
    for (const char *var : kVars)
        m_saved.append({var, qgetenv(var)});
    const QString root = m_dir.path();
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/.cache").toLocal8Bit());
}

TempDataRoot::~TempDataRoot()
{
    for (const auto &kv : m_saved) {
        // A null saved value means the variable was unset before construction, so it is removed
        // rather than set to an empty string.
        if (kv.second.isNull())
            qunsetenv(kv.first.constData());
        else
            qputenv(kv.first.constData(), kv.second);
    }
}

namespace testsupport {
QString sourceDir()
{
    const QByteArray env = qgetenv("YELT_TEST_SOURCE_DIR");
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    // Missing parent folders are created first, and a short write counts as a failure just like a
    // failed open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}
}
