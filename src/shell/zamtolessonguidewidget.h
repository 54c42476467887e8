#pragma once
#include <QString>
#include <QVector>

#include "basewidget.h"
#include "logindetailsinfoentity.h"

// Stand-in for the lesson guide until it is built: only the mastery-test road that the placement
// test takes (folder, part list, one part after another, the finish notices). The part menu of
// ordinary lessons is not here.
class ZamToLessonGuideWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamToLessonGuideWidget(QWidget *parent = nullptr);

    void setLessonFolder(QString folder);
    void setPlacementTestFlag(bool flag);
    void loadMTPartList(QVector<kivrangetPartInfo> parts);
    void loadMTData(kivrangetPartInfo part);

signals:
    void signal_currentCourseFinish(bool _flag);

public slots:
    void slot_courseMTPartFinish();

private slots:
    void slot_courseFinish();

private:
    QString m_lessonFolder;
    QVector<kivrangetPartInfo> m_partList;
    int m_kivrangetPartIndex = 0;
    bool m_isPlacementTest = false;
};
