/*
 * Builds and drives one task card. setupUi lays the title, name and period labels over a
 * background picture, and loadTaskData fills them and picks the picture from the task's status. A
 * left click either asks the shared downloader for the lesson package or shows a toast. Every card
 * listens to the downloader's success signal, so each report reaches all cards. Only the card
 * whose download type and task id match keeps it, and that card emits signalClickedTaskItem with
 * the package path minus ".zip".
 */
#include "zamtotasklistitem.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "downlodewidget.h"
#include "promptmessagewidget.h"
#include "usercentrelog.h"

namespace {
// Tags this card's downloads so that success reports for other screens' downloads are ignored; the
// download call and the success filter must use the same value.
const char *const kDownloadType = "ZamtoTaskListWidget";
const char *const kOpenLook = "QWidget#widgetTaskItemBack{border-image: url(:/images/taskPartUnfinished.png);}";
const char *const kFinishedLook = "QWidget#widgetTaskItemBack{border-image: url(:/images/taskPartFinish.png);}";
const char *const kClosedLook = "QWidget#widgetTaskItemBack{border-image: url(:/images/taskPartClose.png);}";

// Status codes as read here: Open and NotStarted get the open picture, Finished gets its own, and
// every other code gets the closed one. Only Open answers a click with a download.
enum TaskStatus { Open = 0, Finished = 1, Closed = 2, NotStarted = 3, Ended = 4 };
}

ZamtoTaskListItem::ZamtoTaskListItem(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    connect(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess, this,
            &ZamtoTaskListItem::slot_downloadZipFileSuccess);
}

void ZamtoTaskListItem::setupUi()
{
    setObjectName(QStringLiteral("ZamtoTaskListItem"));
    resize(250, 215);
    setStyleSheet(QStringLiteral("QWidget#ZamtoTaskListItem\n{\nbackground-color: rgba(255, 255, 255,0);\n}"));

    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_ui.widgetTaskItemBack = new QWidget(this);
    m_ui.widgetTaskItemBack->setObjectName(QStringLiteral("widgetTaskItemBack"));
    m_ui.widgetTaskItemBack->setStyleSheet(QStringLiteral(
        "QWidget#widgetTaskItemBack\n{\nborder-image: url(:/images/taskPartUnfinished.png);\n}\n"));
    m_ui.verticalLayout->addWidget(m_ui.widgetTaskItemBack);

    m_ui.verticalLayout_4 = new QVBoxLayout(m_ui.widgetTaskItemBack);
    m_ui.verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    m_ui.verticalLayout_4->setSpacing(0);
    // Keeps the texts off the card's rounded border and below its status band.
    m_ui.verticalLayout_4->setContentsMargins(10, 33, 10, 6);
    m_ui.verticalLayout_4->addItem(new QSpacerItem(20, 35, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_ui.verticalLayout_3 = new QVBoxLayout();
    m_ui.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    m_ui.verticalLayout_3->setSpacing(5);
    m_ui.verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    m_ui.labelTitle = new QLabel(m_ui.widgetTaskItemBack);
    m_ui.labelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_ui.verticalLayout_3->addWidget(m_ui.labelTitle);
    m_ui.verticalLayout_3->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_ui.verticalLayout_2 = new QVBoxLayout();
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(5);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_ui.labelName = new QLabel(m_ui.widgetTaskItemBack);
    m_ui.labelName->setObjectName(QStringLiteral("labelName"));
    m_ui.verticalLayout_2->addWidget(m_ui.labelName);
    m_ui.labelTime = new QLabel(m_ui.widgetTaskItemBack);
    m_ui.labelTime->setObjectName(QStringLiteral("labelTime"));
    m_ui.verticalLayout_2->addWidget(m_ui.labelTime);
    m_ui.verticalLayout_3->addLayout(m_ui.verticalLayout_2);
    m_ui.verticalLayout_4->addLayout(m_ui.verticalLayout_3);

    m_ui.verticalLayout_4->addItem(new QSpacerItem(20, 53, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Items 0, 1 and 2 are the top spacer, the text column and the bottom spacer. With 2:3:3, 80
    // px of spare height splits as 20, 30 and 30.
    m_ui.verticalLayout_4->setStretch(0, 2);
    m_ui.verticalLayout_4->setStretch(1, 3);
    m_ui.verticalLayout_4->setStretch(2, 3);

    // A long name or a period with times takes a second line rather than being cut at the
    // card's edges.
    for (QLabel *label : {m_ui.labelTitle, m_ui.labelName, m_ui.labelTime}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    setWidgetFont(m_ui.labelTitle, 15);
    setWidgetFont(m_ui.labelName, 15);
    setWidgetFont(m_ui.labelTime, 10);
}

void ZamtoTaskListItem::retranslateUi()
{
    // Placeholder text until loadTaskData replaces it.
    for (QLabel *label : {m_ui.labelTitle, m_ui.labelName, m_ui.labelTime})
        label->setText(QStringLiteral("TextLabel"));
}

void ZamtoTaskListItem::loadTaskData(const zamtoTaskInfo &info)
{
    m_taskInfo = info;
    m_ui.labelName->setText(info.name);
    m_ui.labelTitle->setText(info.title);
    m_ui.labelTime->setText(info.start_time + QLatin1Char('-') + info.end_time);
    // Any status other than 0, 1 or 3, unknown codes included, keeps the closed look.
    const char *look = kClosedLook;
    if (info.status == Open || info.status == NotStarted)
        look = kOpenLook;
    else if (info.status == Finished)
        look = kFinishedLook;
    m_ui.widgetTaskItemBack->setStyleSheet(QLatin1String(look));
    qCInfo(lcUserCentre) << "loadTaskData status:" << info.status << info.id;
}

void ZamtoTaskListItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class sees the release first; only a left-button release goes on to act.
    BaseWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    QString toast;
    switch (m_taskInfo.status) {
    case Open:
        // The task id is passed as the file id, which slot_downloadZipFileSuccess later compares.
        // The lesson update time and lesson id are handed on unchanged.
        downlodeWidget::instance()->downlodeFile(m_taskInfo.zip_url, m_taskInfo.id, QLatin1String(kDownloadType),
                                                 m_taskInfo.lesson_update_time, m_taskInfo.lesson_id);
        return;
    case Finished: toast = QStringLiteral("任务已完成！"); break;
    case Closed: toast = QStringLiteral("任务已关闭！"); break;
    case NotStarted: toast = QStringLiteral("任务还未开始！"); break;
    case Ended: toast = QStringLiteral("任务已经结束！"); break;
    // An unknown status code gives neither a download nor a toast.
    default: return;
    }
    // Every known status but Open ends in a toast that says why the task cannot start.
    promptMessageWidget::showPromptMessage(toast, nullptr, 2);
}

void ZamtoTaskListItem::slot_downloadZipFileSuccess(QString filePath, int _fileId, QString downloadType)
{
    qCInfo(lcUserCentre) << "slot_downloadZipFileSuccess filePath:" << filePath;
    // Every card hears every download success, including those started by other screens.
    if (downloadType != QLatin1String(kDownloadType))
        return;
    // Example: ".../123.zip" becomes ".../123". QString::remove drops every ".zip" in the path,
    // not only the suffix.
    const QString partFilePath = QString(filePath).remove(QStringLiteral(".zip"));
    qCInfo(lcUserCentre) << "slot_downloadZipFileSuccess _partFilePath:" << partFilePath;
    const zamtoTaskInfo task = m_taskInfo;
    // Other cards in the same grid hear the same report; only the card whose task id equals the
    // file id emits.
    if (_fileId == task.id)
        emit signalClickedTaskItem(task, partFilePath);
    // The task's start may have taken this card away: only the copy is used from here on.
    qCInfo(lcUserCentre) << "slot_downloadZipFileSuccess id:" << _fileId << downloadType << task.id << task.lesson_id;
}

void ZamtoTaskListItem::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Called before the scaled margins and fonts below are taken.
    getScaleFactor();
    // The status band takes the top sixth of the card's picture: the texts stay below it.
    m_ui.verticalLayout_4->setContentsMargins(getScaleValue(10), height() * 16 / 100, getScaleValue(10),
                                              getScaleValue(6));
    setWidgetFont(m_ui.labelTitle, 15);
    setWidgetFont(m_ui.labelName, 15);
    setWidgetFont(m_ui.labelTime, 10);
}
