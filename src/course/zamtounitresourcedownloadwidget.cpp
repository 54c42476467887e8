#include "zamtounitresourcedownloadwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "courselog.h"
#include "downloadutil.h"
#include "downlodewidget.h"
#include "entitynetworkreplyholder.h"
#include "lessonpackage.h"
#include "mesgboxwidhget.h"
#include "networkdownloadreplyholder.h"
#include "packagedialogparts.h"
#include "popupplacement.h"
#include "zamtomainwindow.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {
// The lesson-list reply holds the two track lists; an older plain list is read as well.
QVector<kivrangetLessonInfo> readLessons(const QString &response)
{
    QVector<kivrangetLessonInfo> lessons;
    const QJsonObject object = QJsonDocument::fromJson(response.toUtf8()).object();
    if (object.value("data").isArray()) {
        HttpEntity<QVector<kivrangetLessonInfo>> entity;
        fromJson(response, entity);
        return entity.data;
    }
    HttpEntity<kivrangetVokLessonInfoList> entity;
    fromJson(response, entity);
    lessons << entity.data.LETS_START_LIST << entity.data.MOVE_ON_LIST;
    return lessons;
}

bool isToBeFetched(const kivrangetLessonInfo &lesson)
{
    // A lesson without a package would never report back and stall the run.
    return lesson.type != QLatin1String("digital_portfolio") && !lesson.zip_url.isEmpty();
}
}

ZamtoUnitResourceDownLoadWidget::ZamtoUnitResourceDownLoadWidget(QWidget *parent) : BaseWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::BypassWindowManagerHint);
    setWindowModality(Qt::ApplicationModal);
    setupUi();
    retranslateUi();
    // Modal over the program, it would block the log-in window that the session's end shows.
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_logout, this, [this] {
        if (isVisible())
            stopRun();
    });
}

void ZamtoUnitResourceDownLoadWidget::setupUi()
{
    setObjectName("ZamtoUnitResourceDownLoadWidget");
    resize(815, 581);
    const PackageDialogParts::Frame frame =
        PackageDialogParts::makeFrame(this, QStringLiteral(":/images/btn_close_blue.png"), QStringLiteral(":/images/btn_closeOn.png"));
    widgetBack = frame.widgetBack;
    pushButtonClose = frame.pushButtonClose;
    QVBoxLayout *column = frame.column;
    label = new QLabel(widgetBack);
    label->setObjectName("label");
    label->setAlignment(Qt::AlignCenter);
    setWidgetFont(label, 16);
    column->addWidget(label);
    column->addStretch();
    content = new QLabel(widgetBack);
    content->setObjectName("content");
    content->setAlignment(Qt::AlignCenter);
    setWidgetFont(content, 16);
    column->addWidget(content);
    progressBar = PackageDialogParts::makeProgressBar(widgetBack);
    // A minimum of 10 keeps the bar empty at the start and leaves it be for values below 10.
    progressBar->setMinimum(10);
    column->addWidget(progressBar, 1);
    column->addStretch(7);

    connect(pushButtonClose, &QPushButton::clicked, this, &ZamtoUnitResourceDownLoadWidget::on_pushButtonClose_clicked);
}

void ZamtoUnitResourceDownLoadWidget::retranslateUi()
{
    label->setText(QString::fromUtf8("课程资源下载"));
    content->clear();
}

void ZamtoUnitResourceDownLoadWidget::startDownload(QVector<kivrangetUnitInfo> units)
{
    if (units.isEmpty())
        return;
    m_running = true;
    content->clear();
    m_units = units;
    m_unitIndex = 0;
    requestLessonList(m_units.first().id);
}

void ZamtoUnitResourceDownLoadWidget::requestLessonList(int unitId)
{
    EntityNetworkReplyHolder *holder = ZamtoWebHttpApi::getKivrangetVokLessonList(this, unitId);
    m_listHolder = holder;
    connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZamtoUnitResourceDownLoadWidget::slot_onGetKivrangetLessonListSuccess);
    // The failure report also covers a time-out, which sends no error text.
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this,
            [this](BaseEntity entity) { slot_onGetKivrangetLessonListFailure(entity.errdesc); });
}

void ZamtoUnitResourceDownLoadWidget::slot_onGetKivrangetLessonListSuccess(QString response)
{
    qCInfo(lcCourse) << "slot_onGetKivrangetLessonListSuccess response:" << response;
    m_lessons = readLessons(response);
    m_lessonIndex = -1;
    startNextLesson();
}

void ZamtoUnitResourceDownLoadWidget::slot_onGetKivrangetLessonListFailure(QString response)
{
    // Without the list the run cannot go on; offer the same retry as a failed package.
    qCWarning(lcCourse) << "lesson list failed:" << response;
    askRetry();
}

void ZamtoUnitResourceDownLoadWidget::startNextLesson()
{
    for (++m_lessonIndex; m_lessonIndex < m_lessons.size(); ++m_lessonIndex) {
        const kivrangetLessonInfo &lesson = m_lessons.at(m_lessonIndex);
        if (isToBeFetched(lesson)) {
            downlodeFile(lesson.zip_url, lesson.id, lesson.update_time, lesson.id);
            return;
        }
    }
    ++m_unitIndex;
    if (m_unitIndex < m_units.size()) {
        requestLessonList(m_units.at(m_unitIndex).id);
        return;
    }
    // The run is over: the status line must not go on naming a download under the closing box.
    m_running = false;
    content->clear();
    MesgBoxWidhget::showMessageBox(this, QString::fromUtf8("提示"), QString::fromUtf8("该课程资源已下载完成。"),
                                   QString::fromUtf8("确定"), QString(), false, 0);
    hide();
}

void ZamtoUnitResourceDownLoadWidget::downlodeFile(const QString url, const int fileId, const QString updateTime,
                                                   int number)
{
    qCInfo(lcCourse) << "upgrade";
    if (url.isEmpty())
        return;
    const QString name = LessonPackage::downloadName(url, number);
    downlodeWidget::instance()->removeStalePackage(fileId, updateTime, name);
    m_holder = DownloadUtil::downloadZipFile(this, url, name);
    if (m_holder)
        PackageDialogParts::connectDownloadReports(m_holder.data(), this);
}

void ZamtoUnitResourceDownLoadWidget::slot_onStart_download()
{
    // A start report can come after its download has ended (it is posted when the download is
    // asked for, the reply's reports come from the network): only the running one is named.
    if (sender() != m_holder || !m_running)
        return;
    content->setText(QString("正在下载 unit:%1 lesson:%2").arg(m_unitIndex + 1).arg(m_lessonIndex + 1));
}

void ZamtoUnitResourceDownLoadWidget::slot_onFinish_download() {}

void ZamtoUnitResourceDownLoadWidget::slot_onSuccess_download(QString filePath)
{
    Q_UNUSED(filePath)
    // Its start report, if still on its way, names a download that is over.
    m_holder = nullptr;
    startNextLesson();
}

void ZamtoUnitResourceDownLoadWidget::slot_onFailure_download(int errorCode)
{
    qCWarning(lcCourse) << "package download failed:" << errorCode;
    askRetry();
}

void ZamtoUnitResourceDownLoadWidget::askRetry()
{
    const int result = MesgBoxWidhget::showMessageBox(this, QString::fromUtf8("提示"),
                                                      QString::fromUtf8("资源下载错误,是否重新下载?"),
                                                      QString::fromUtf8("确定"), QString::fromUtf8("取消"), true, 0);
    if (result == 1) {
        startDownload(m_units);
    } else {
        m_running = false;
        content->clear();
        hide();
    }
}

void ZamtoUnitResourceDownLoadWidget::slot_downloadProgress_download(double percent, qlonglong, qlonglong)
{
    progressBar->setValue(int(percent));
}

void ZamtoUnitResourceDownLoadWidget::on_pushButtonClose_clicked()
{
    const int result = MesgBoxWidhget::showMessageBox(this, QString::fromUtf8("提示"),
                                                      QString::fromUtf8("正在下载课程资源，是否关闭?"),
                                                      QString::fromUtf8("确定"), QString::fromUtf8("取消"), true, 0);
    if (result != 1)
        return;
    stopRun();
}

void ZamtoUnitResourceDownLoadWidget::stopRun()
{
    if (m_holder)
        m_holder->abort();
    // A lesson list still on its way would start the next package behind the closed dialog.
    if (m_listHolder)
        disconnect(m_listHolder, nullptr, this, nullptr);
    m_running = false;
    content->clear();
    hide();
}

void ZamtoUnitResourceDownLoadWidget::placeOverMainWindow()
{
    // Its design size scaled like the pages, never larger than the main window it stands over.
    const QSize window = ZamtoMainWindow::instance()->size();
    resize(qMin(getScaleValue(815), window.width()), qMin(getScaleValue(581), window.height()));
    centrePopup(this);
}

void ZamtoUnitResourceDownLoadWidget::showEvent(QShowEvent *event)
{
    placeOverMainWindow();
    BaseWidget::showEvent(event);
}

void ZamtoUnitResourceDownLoadWidget::resizeEvent(QResizeEvent *event)
{
    getScaleFactor();
    setWidgetSize(30, 30, pushButtonClose, true);
    progressBar->setMinimumHeight(getScaleValue(30));
    BaseWidget::resizeEvent(event);
}
