#include "downlodewidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMutex>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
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

downlodeWidget::Unpacker &unpacker()
{
    static downlodeWidget::Unpacker s_unpacker = [](const QString &path, const std::function<bool()> &cancelled) {
        return LessonPackage::unpack(path, nullptr, cancelled);
    };
    return s_unpacker;
}
}

void downlodeWidget::setUnpacker(Unpacker unpacker)
{
    ::unpacker() = std::move(unpacker);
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
    // The package of the account that goes is nobody's: its download and unpack end here, and
    // the dialog, modal over the program, would block the log-in window.
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_logout, this, [this] {
        endDownload();
        hide();
    });
    // The program waits for the unpacking thread before it exits: an unpack of tens of
    // thousands of entries would hold a SIGTERM or a closed window for half a minute. Its
    // half-written folder stays for the next start to remove.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        ZlibUtility::setAbandoned(true);
        endDownload();
        hide();
    });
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
    endDownload();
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

void downlodeWidget::endDownload()
{
    ++m_download;
    m_downloadRunning = false;
    if (m_holder) {
        disconnect(m_holder, nullptr, this, nullptr);
        m_holder->abort();
    }
    if (m_unpackCancelled) {
        *m_unpackCancelled = true;
        m_unpackCancelled.reset();
    }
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
    const QString folder = ZlibUtility::packageFolder(filePath);
    if (QFileInfo::exists(folder)) {
        m_downloadRunning = false;
        announce(folder);
        return;
    }
    // Unpacking 50 MB takes seconds: on the GUI thread it would freeze the window meanwhile.
    // The dialog stays up and the download counts as running until the unpack reports.
    unpackInBackground(filePath, folder);
}

void downlodeWidget::unpackInBackground(const QString &packagePath, const QString &folder)
{
    if (m_unpackCancelled)
        *m_unpackCancelled = true;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_unpackCancelled = cancelled;
    const int download = m_download;
    const Unpacker unpack = unpacker();
    QPointer<downlodeWidget> self(this);
    QThreadPool::globalInstance()->start([=] {
        const bool unpacked = unpack(packagePath, [cancelled] { return cancelled->load(); });
        // Handed back on the GUI thread, where the dialog decides whether it is still wanted.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [=] {
            if (self)
                self->finishUnpack(download, packagePath, folder, unpacked);
        }, Qt::QueuedConnection);
    });
}

void downlodeWidget::finishUnpack(int download, const QString &packagePath, const QString &folder, bool unpacked)
{
    // A newer download, a cancel or a log-out came meanwhile: this package is nobody's answer.
    if (download != m_download) {
        qCInfo(lcCourse) << "the unpack of an ended download is dropped:" << folder;
        return;
    }
    m_unpackCancelled.reset();
    m_downloadRunning = false;
    if (!unpacked) {
        // Only a folder that unpacked completely may be announced. A package that cannot be
        // unpacked is dropped too, or every retry would find it present and fail again.
        qCWarning(lcCourse) << "package could not be unpacked:" << packagePath;
        QFile::remove(packagePath);
        promptMessageWidget::showPromptMessage(QString::fromUtf8(kFailureText), this, 3);
        hide();
        return;
    }
    announce(folder);
}

void downlodeWidget::announce(const QString &folder)
{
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
    endDownload();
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
