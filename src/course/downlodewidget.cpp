#include "downlodewidget.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMutex>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "courselog.h"
#include "downloadutil.h"
#include "lessonpackage.h"
#include "mesgboxwidhget.h"
#include "networkdownloadreplyholder.h"
#include "packagedialogparts.h"
#include "pathutil.h"
#include "promptmessagewidget.h"
#include "sqlutlity.h"
#include "userinfomgr.h"
#include "zlibutility.h"
#include "zoroutermanager.h"

namespace {
const char *const kFailureText = "资源下载失败，请重试...";
}

downlodeWidget *downlodeWidget::instance()
{
    static QMutex mutex;
    static downlodeWidget *s_instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!s_instance)
        s_instance = new downlodeWidget(nullptr);
    return s_instance;
}

downlodeWidget::downlodeWidget(QWidget *parent) : BaseWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setupUi();
    hide();
}

void downlodeWidget::setupUi()
{
    setObjectName("downlodeWidget");
    resize(960, 600);
    const PackageDialogParts::Frame frame =
        PackageDialogParts::makeFrame(this, QStringLiteral(":/images/widget_clos_1.png"), QStringLiteral(":/images/widget_clos_2.png"));
    widgetBack = frame.widgetBack;
    pushButtonClose = frame.pushButtonClose;
    QVBoxLayout *column = frame.column;
    progressBar = PackageDialogParts::makeProgressBar(widgetBack);
    progressBar->setValue(10);
    // The bar stands in the middle of the window on a panel (see paintEvent), as a dialog's
    // content does, not from edge to edge over the page.
    column->addWidget(progressBar, 1, Qt::AlignHCenter);
    column->addStretch(7);

    connect(pushButtonClose, &QPushButton::clicked, this, &downlodeWidget::on_pushButtonClose_clicked);
}

void downlodeWidget::updateProgressStyle()
{
    const int type = ZoRouterManager::instance()->getCurrentClassType();
    QString colour;
    int radius = 10;
    if (type == 0) {
        colour = "#5AC8FC";
        radius = int(10 * getScaleFactor());
    } else if (type >= 1 && type <= 3) {
        colour = "#F99033";
    } else if (type == 4 || type == 5) {
        colour = "#FEAD00";
    } else {
        return;
    }
    progressBar->setStyleSheet(QString("QProgressBar{border-radius:10px;text-align:center;"
                                       "background-color:rgb(210, 210, 210);}"
                                       "QProgressBar::chunk{background-color:%1;border-radius:%2px;}")
                                   .arg(colour)
                                   .arg(radius));
}

void downlodeWidget::removeStalePackage(int lessonId, const QString &updateTime, const QString &downloadName)
{
    LessonPackage::removeStalePackage(lessonId, updateTime, downloadName);
}

void downlodeWidget::downlodeFile(const QString url, const int fileId, const QString type,
                                  const QString updateTime, int number)
{
    qCInfo(lcCourse) << "upgrade";
    if (url.isEmpty())
        return;
    // The announcement carries the latest request's id and tag; an older download still
    // running would hand its folder to the newer lesson.
    if (m_holder) {
        disconnect(m_holder, nullptr, this, nullptr);
        m_holder->abort();
    }
    const QString name = LessonPackage::downloadName(url, number);
    removeStalePackage(fileId, updateTime, name);
    m_fileId = fileId;
    m_type = type;
    m_holder = DownloadUtil::downloadZipFile(this, url, name);
    m_downloadRunning = !m_holder.isNull();
    if (m_holder)
        PackageDialogParts::connectDownloadReports(m_holder.data(), this);
    updateProgressStyle();
    progressBar->setValue(10);
}

void downlodeWidget::slot_onStart_download()
{
    // The start report is posted when the download is asked for, the reply's reports come from
    // the network: a reply read before the start report was delivered has ended the download
    // already, and a late start must not bring back a dialog nothing would close.
    if (!m_downloadRunning)
        return;
    setGeometry(ZoRouterManager::instance()->getMainWidgetRect());
    show();
    raise();
}

void downlodeWidget::slot_onFinish_download() {}

void downlodeWidget::slot_downloadProgress_download(double percent, qlonglong, qlonglong)
{
    progressBar->setValue(qMax(10, int(percent)));
}

void downlodeWidget::slot_onFailure_download(int errorCode)
{
    qCWarning(lcCourse) << "package download failed:" << errorCode;
    m_downloadRunning = false;
    promptMessageWidget::showPromptMessage(QString::fromUtf8(kFailureText), this, 3);
    hide();
}

void downlodeWidget::slot_onSuccess_download(QString filePath)
{
    m_downloadRunning = false;
    const QString folder = ZlibUtility::packageFolder(filePath);
    if (!QFileInfo::exists(folder)) {
        // Only a folder that unpacked completely may be announced. A package that cannot be
        // unpacked is dropped too, or every retry would find it present and fail again.
        if (!LessonPackage::unpack(filePath)) {
            qCWarning(lcCourse) << "package could not be unpacked:" << filePath;
            QFile::remove(filePath);
            promptMessageWidget::showPromptMessage(QString::fromUtf8(kFailureText), this, 3);
            hide();
            return;
        }
    }
    qCDebug(lcCourse) << "slot_onSuccess_download:" << folder;
    hide();
    emit signal_downloadZipFileSuccess(folder, m_fileId, m_type);
}

void downlodeWidget::renameDataFile(QString filePath)
{
    LessonPackage::renameDataFile(filePath);
}

void downlodeWidget::on_pushButtonClose_clicked()
{
    const int result = MesgBoxWidhget::showMessageBox(this, QString::fromUtf8("下载提醒"),
                                                      QString::fromUtf8("下载未完成,确定要取消下载吗？"),
                                                      QString::fromUtf8("确定"), QString::fromUtf8("取消"), true, 0);
    if (result != 1)
        return;
    if (m_holder)
        m_holder->abort();
    m_downloadRunning = false;
    progressBar->setValue(10);
    hide();
}

void downlodeWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(60, 60, 60, 60));
    // The bar's grey groove would vanish in the veiled page below; a white panel around it makes
    // it read as the dialog's own content.
    if (!progressBar->isVisible())
        return;
    const QRect bar(progressBar->mapTo(this, QPoint(0, 0)), progressBar->size());
    const int padX = getScaleValue(28);
    const int padY = getScaleValue(22);
    const QRectF panel = QRectF(bar).adjusted(-padX, -padY, padX, padY);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    const qreal radius = getScaleValue(14);
    painter.drawRoundedRect(panel.translated(0, getScaleValue(3)), radius, radius);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(panel, radius, radius);
}

void downlodeWidget::resizeEvent(QResizeEvent *event)
{
    getScaleFactor();
    setWidgetSize(30, 30, pushButtonClose, true);
    progressBar->setMinimumHeight(getScaleValue(30));
    progressBar->setFixedWidth(qMin(getScaleValue(520), qMax(0, width() - getScaleValue(120))));
    updateProgressStyle();
    BaseWidget::resizeEvent(event);
}
