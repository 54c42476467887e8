#include "toolkitinit.h"

#include "showlogwidget.h"

#include <QFont>
#include <QFontDatabase>
#include <QPixmapCache>
#include <QString>
#include <QStringList>

static void registerImages()
{
    Q_INIT_RESOURCE(images);
}

QString interfaceFontFamily()
{
    // The designed family is a Windows font; these carry the same CJK coverage elsewhere.
    static const QStringList candidates = {
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback")};
    const QStringList installed = QFontDatabase().families();
    for (const QString &family : candidates) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QString();
}

void initToolkit()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerImages();
    // The pages' backgrounds are drawn for 1920 pixels wide, about 9 MB each once decoded; the
    // default cache of 10 MB would hold none of them for the next page that shows the same one.
    QPixmapCache::setCacheLimit(64 * 1024);
    ShowLogWidget::install();
    const QString family = interfaceFontFamily();
    if (family.isEmpty())
        return;
    for (const QString &name : {QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑")}) {
        if (!QFontDatabase().families().contains(name, Qt::CaseInsensitive))
            QFont::insertSubstitution(name, family);
    }
}
