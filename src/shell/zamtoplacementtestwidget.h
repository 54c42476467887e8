#pragma once
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <functional>

#include "logindetailsinfoentity.h"

class EntityNetworkReplyHolder;
class QCheckBox;
class QLabel;
class QPushButton;
class ZamToLessonGuideWidget;

// The placement test of the home page: explains the test, picks one of the server's placement
// lessons at random and, on start, downloads it and takes its parts one after another on the
// mastery-test page. Its tab has no entry, so the program never shows it.
class zamtoPlaceMentTestWidget : public QWidget
{
    Q_OBJECT
public:
    explicit zamtoPlaceMentTestWidget(QWidget *parent = nullptr);
    ~zamtoPlaceMentTestWidget() override;

    void requestPtLessons();

    // The seed of the pick; by default the seconds since midnight, so one list gives one pick
    // within a second. Tests fix it.
    static void setSeedSource(std::function<quint32()> source);
    static int pickIndex(int count, quint32 seed);

    const kivrangetLessonInfo &pickedLesson() const { return m_lessonInfo; }

signals:
    void signal_currentCourseFinish(bool _flag);

protected:
    // Sizes follow the main window like those of the other home pages.
    void resizeEvent(QResizeEvent *event) override;

protected slots:
    void slot_currentCourseFinish(bool _flag);
    void slot_downloadZipFileSuccess(QString filePath, int _fileId, QString type);

public slots:
    void on_pushButtonStart_clicked();
    void slot_onGetKivrangetPartListSuccess(QString response);
    void slot_onGetKivrangetPartListFailure(QString response);
    void slot_onGetKivrangetLessonListSuccess(QString response);
    void slot_onGetKivrangetLessonListFailure(QString response);

private slots:
    void upLoadKivranPart(int _Part_id);
    void slot_MTPartFinish();

private:
    struct Form;
    void setupUi();
    void retranslateUi();

    Form *ui = nullptr;
    ZamToLessonGuideWidget *m_lessonGuide = nullptr;
    kivrangetLessonInfo m_lessonInfo;
    bool m_hasLesson = false;
    QPointer<EntityNetworkReplyHolder> m_lessonListReply;
    QPointer<EntityNetworkReplyHolder> m_partListReply;
    // The parts of the test being taken; the guide keeps the one now on the mastery-test page.
    QVector<kivrangetPartInfo> m_runParts;
    bool m_running = false;
};
