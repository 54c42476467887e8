/*
 * Creates a new study-data group in the store, makes it the router's current group and reads its
 * rows back as JSON.
 */
#include "studyrowsink.h"

#include <QJsonDocument>

#include "sqlutlity.h"
#include "zoroutermanager.h"

StudyRowSink::StudyRowSink()
{
    m_groupId = SqlUtlity::instance()->createGroupId();
    ZoRouterManager::instance()->setGroupId(m_groupId);
}

QJsonArray StudyRowSink::rows() const
{
    return QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(m_groupId).toUtf8()).array();
}
