#pragma once
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>

// Opens a study-data group for the running part and reads back the rows written into it.
class StudyRowSink
{
public:
    // Creates a group in the store and makes it the router's current one.
    StudyRowSink();
    int groupId() const { return m_groupId; }
    // The rows of the group as the store would upload them.
    QJsonArray rows() const;

private:
    int m_groupId = 0;
};
