#include "zamtolessonguidewidget.h"

#include "zoroutermanager.h"

#include <QDebug>
#include <QFile>

ZamToLessonGuideWidget::ZamToLessonGuideWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ZamToLessonGuideWidget"));
    ZoRouterManager *router = ZoRouterManager::instance();
    connect(router, &ZoRouterManager::signal_currentCourseFinish, this, &ZamToLessonGuideWidget::slot_courseFinish);
    connect(router, &ZoRouterManager::signal_MTCourseFinish, this, &ZamToLessonGuideWidget::slot_courseMTPartFinish);
}

void ZamToLessonGuideWidget::setLessonFolder(QString folder)
{
    m_lessonFolder = folder;
    ZoRouterManager::instance()->setCourseResourceFilePath(folder);
}

void ZamToLessonGuideWidget::setPlacementTestFlag(bool flag)
{
    m_isPlacementTest = flag;
}

void ZamToLessonGuideWidget::loadMTPartList(QVector<kivrangetPartInfo> parts)
{
    if (parts.isEmpty())
        return;
    m_kivrangetPartIndex = 0;
    m_partList = parts;
    ZoRouterManager::instance()->joinMThomePage();
    loadMTData(m_partList.first());
}

void ZamToLessonGuideWidget::loadMTData(kivrangetPartInfo part)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    const QString path = router->getResourceFilePath(QStringLiteral("/json%1.txt").arg(part.id));
    qDebug() << "slot_clickPartItem _jsonFile：" << path;
    if (!QFile::exists(path))
        return;
    emit signal_currentCourseFinish(false);
    router->analysisPartJson(part.id, 1, 1, part.name);
}

void ZamToLessonGuideWidget::slot_courseFinish()
{
    qDebug() << "ZamToLessonGuideWidget slot_courseFinish...";
    emit signal_currentCourseFinish(true);
}

void ZamToLessonGuideWidget::slot_courseMTPartFinish()
{
    // A placement test takes its parts itself; the lesson grid's guide hears its part ends too.
    if (m_isPlacementTest || ZoRouterManager::instance()->isPlacementTest())
        return;
    ++m_kivrangetPartIndex;
    qDebug() << "ZamToLessonGuideWidget slot_courseMTPartFinish m_kivrangetPartIndex:" << m_kivrangetPartIndex;
    if (m_kivrangetPartIndex < m_partList.size())
        loadMTData(m_partList.at(m_kivrangetPartIndex));
    else
        ZoRouterManager::instance()->hideMainWidget();
}
