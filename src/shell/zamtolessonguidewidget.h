#pragma once
#include <QPointer>
#include <QVector>

#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "zamtoselectlessonsubmenuwidget.h"

class ClickedLabel;

// Turns a lesson's part list into what the learner takes: the part menu for an ordinary lesson,
// the parts one after another on the mastery-test page for a test. Tells its owner when a part
// ends (true) and when a mastery-test part is about to open (false). Its own window is never shown.
class ZamToLessonGuideWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamToLessonGuideWidget(QWidget *parent = nullptr);
    ~ZamToLessonGuideWidget() override;

    void setLessonFolder(QString folder);
    void setPlacementTestFlag(bool flag) { m_isPlacementTest = flag; }
    void loadData(const QVector<kivrangetPartInfo> parts);
    // Each is false when no part opened: a part that cannot be shown is passed over.
    bool loadMTPartList(QVector<kivrangetPartInfo> parts);
    bool loadMTData(kivrangetPartInfo part);
    // The next part of the mastery-test run after the one that ended; after the last, the end of
    // the test. The lesson grid's guide goes on by itself, the placement test calls it.
    void nextMTPart();

    QString lessonFolder() const { return m_lessonFolder; }
    int mtPartIndex() const { return m_kivrangetPartIndex; }
    ZamtoSelectLessonSubMenuWidget *subMenu() const { return m_selectLessonSubMenuWidget; }

signals:
    void signal_currentCourseFinish(bool _flag);

public slots:
    void slot_courseMTPartFinish();

private slots:
    void slot_clickPartItem(ClickedLabel *_partItem);
    void slot_courseFinish();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Form;
    QString partFilePath(int partId) const;
    // Opens the run's part at `index`, or the first after it that can be shown; false when none
    // is left. The run's index follows.
    bool openMTPartFrom(int index);

    Form *ui = nullptr;
    QString m_lessonFolder;
    QVector<kivrangetPartInfo> m_partList;
    int m_kivrangetPartIndex = 0;
    QPointer<ZamtoSelectLessonSubMenuWidget> m_selectLessonSubMenuWidget;
    bool m_isPlacementTest = false;
};
