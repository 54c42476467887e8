#pragma once
#include <QPointer>
#include <QString>
#include <QVector>

#include "basewidget.h"
#include "courserecords.h"

class QLabel;
class QProgressBar;
class QPushButton;
class EntityNetworkReplyHolder;
class NetWorkDownloadReplyHolder;
namespace PackageDialogParts {
template <typename Dialog>
void connectDownloadReports(NetWorkDownloadReplyHolder *holder, Dialog *dialog);
}

// Fetches the packages of every lesson of the given units in one run, one after another.
class ZamtoUnitResourceDownLoadWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoUnitResourceDownLoadWidget(QWidget *parent = nullptr);

    void startDownload(QVector<kivrangetUnitInfo> units);
    void requestLessonList(int unitId);
    void downlodeFile(const QString url, const int fileId, const QString updateTime, int number);

private:
    friend void PackageDialogParts::connectDownloadReports<>(NetWorkDownloadReplyHolder *, ZamtoUnitResourceDownLoadWidget *);

private slots:
    void slot_onGetKivrangetLessonListSuccess(QString response);
    void slot_onGetKivrangetLessonListFailure(QString response);
    void slot_onStart_download();
    void slot_onFinish_download();
    void slot_onSuccess_download(QString filePath);
    void slot_onFailure_download(int errorCode);
    void slot_downloadProgress_download(double percent, qlonglong, qlonglong);
    void on_pushButtonClose_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    // Starts the next lesson that has a package to fetch, or moves on to the next unit.
    void startNextLesson();
    // Ends the run wherever it stands and hides the dialog.
    void stopRun();
    void askRetry();
    // Centred over the main window at its scaled design size, inside the window.
    void placeOverMainWindow();

    QWidget *widgetBack = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *label = nullptr;
    QLabel *content = nullptr;
    QProgressBar *progressBar = nullptr;

    QVector<kivrangetLessonInfo> m_lessons;
    int m_lessonIndex = -1;
    QVector<kivrangetUnitInfo> m_units;
    int m_unitIndex = 0;
    QPointer<NetWorkDownloadReplyHolder> m_holder;
    QPointer<EntityNetworkReplyHolder> m_listHolder;
    // From the start of a run to its end (done, cancelled, closed or given up).
    bool m_running = false;
};
