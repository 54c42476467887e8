#pragma once
#include "basewidget.h"
#include "zamtotaskinfo.h"

class QLabel;
class QVBoxLayout;

// One card of the homework task grid: the task's title, name and period on a picture that tells
// its status. A click on an open task fetches its lesson package.
class ZamtoTaskListItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoTaskListItem(QWidget *parent = nullptr);

    void loadTaskData(const zamtoTaskInfo &info);
    zamtoTaskInfo taskInfo() const { return m_taskInfo; }

signals:
    void signalClickedTaskItem(zamtoTaskInfo info, QString partFilePath);

public slots:
    void slot_downloadZipFileSuccess(QString filePath, int _fileId, QString downloadType);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widgetTaskItemBack = nullptr;
        QVBoxLayout *verticalLayout_4 = nullptr;
        QVBoxLayout *verticalLayout_3 = nullptr;
        QLabel *labelTitle = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QLabel *labelName = nullptr;
        QLabel *labelTime = nullptr;
    } m_ui;
    zamtoTaskInfo m_taskInfo;
};
