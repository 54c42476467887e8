/*
 * Runs the placement test from the home page. It builds the explanation page, picks one lesson at
 * random from the server's placement list, downloads its package, fetches its part list and hands
 * the parts whose files exist to a lesson-guide window that steps through them. Control passes
 * through asynchronous callbacks in a fixed order: requestPtLessons, the lesson-list reply, the
 * start click, the download signal, upLoadKivranPart, the part-list reply, then router part-finish
 * signals until the guide reports the end. m_hasLesson and m_lessonInfo hold the pick, m_running
 * and m_runParts hold the run, and the two QPointer replies let late answers be dropped. The start
 * button is never enabled without a picked lesson.
 */
#include "zamtoplacementtestwidget.h"

#include "basewidget.h"
#include "downlodewidget.h"
#include "entitynetworkreplyholder.h"
#include "promptmessagewidget.h"
#include "pupilsees.h"
#include "shelllog.h"
#include "supersededreply.h"
#include "zamtolessonguidewidget.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

#include <QCheckBox>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpacerItem>
#include <QTime>
#include <QVBoxLayout>

// Raw pointers to the widgets setupUi builds; the widgets are owned by their Qt parents, so
// deleting this struct frees only the struct.
struct zamtoPlaceMentTestWidget::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widget_2 = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QWidget *widget_4 = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QCheckBox *checkBox = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *pushButtonStart = nullptr;
};

namespace {
// Passed to the downloader as the type and compared in slot_downloadZipFileSuccess, so only this
// widget's downloads are acted on.
const char *const kPackageTag = "zamtoPlaceMentTest";
// Shown to the pupil when none of the listed parts has its file.
const char *const kMissingContent = "课程内容正在准备中，请稍后再试!~";

// A function-local static shared by every instance. It stays empty until setSeedSource is called,
// and while empty the caller falls back to secondsSinceMidnight.
std::function<quint32()> &seedSource()
{
    static std::function<quint32()> source;
    return source;
}

quint32 secondsSinceMidnight()
{
    // Ranges from 0 to 86399; at 01:00:05 it gives 3605.
    return quint32(QTime(0, 0).secsTo(QTime::currentTime()));
}

QSpacerItem *expanding(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum)
                                         : new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// The same point sizes feed setupUi and resizeEvent, so first and rescaled fonts come from one set
// of numbers.
const int kTitlePoints = 18;
const int kTextPoints = 13;
const int kCheckPoints = 11;

void setPointSize(QWidget *widget, int size)
{
    // Copies the widget's font and changes only the size, keeping family and weight.
    QFont font = widget->font();
    font.setPointSize(size);
    widget->setFont(font);
}
}

// ui is allocated in the initializer because setupUi writes through it.
zamtoPlaceMentTestWidget::zamtoPlaceMentTestWidget(QWidget *parent) : QWidget(parent), ui(new Form)
{
    setupUi();
    retranslateUi();
    connect(ui->pushButtonStart, &QPushButton::clicked, this, &zamtoPlaceMentTestWidget::on_pushButtonStart_clicked);
    // Stays disabled until a lesson-list reply picks a lesson.
    ui->pushButtonStart->setEnabled(false);

    // With no parent the guide is its own top-level window that Qt will not delete, so the
    // destructor deletes it.
    m_lessonGuide = new ZamToLessonGuideWidget(nullptr);
    connect(m_lessonGuide, &ZamToLessonGuideWidget::signal_currentCourseFinish, this,
            &zamtoPlaceMentTestWidget::slot_currentCourseFinish);
    m_lessonGuide->hide();
    m_lessonGuide->setPlacementTestFlag(true);
    // The downloader singleton reports every finished download, not just this widget's; the slot
    // filters them.
    connect(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess, this,
            &zamtoPlaceMentTestWidget::slot_downloadZipFileSuccess);
    // In placement-test mode no guide moves on by itself: the test takes its next part here.
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_MTCourseFinish, this,
            &zamtoPlaceMentTestWidget::slot_MTPartFinish);
}

zamtoPlaceMentTestWidget::~zamtoPlaceMentTestWidget()
{
    // The guide goes first; ui only holds pointers, and the widgets it names go with this widget's
    // children.
    delete m_lessonGuide;
    delete ui;
}

void zamtoPlaceMentTestWidget::setupUi()
{
    setObjectName(QStringLiteral("zamtoPlaceMentTestWidget"));
    resize(960, 540);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setSpacing(0);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->widget = new QWidget(this);
    ui->widget->setObjectName(QStringLiteral("widget"));
    ui->widget->setAttribute(Qt::WA_StyledBackground, true);
    ui->widget->setStyleSheet(QStringLiteral("background-color: #212f37;\ncolor: rgb(255, 255, 255);"));
    ui->verticalLayout->addWidget(ui->widget);
    ui->verticalLayout_2 = new QVBoxLayout(ui->widget);
    ui->verticalLayout_2->setSpacing(0);
    ui->verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    ui->horizontalLayout = new QHBoxLayout;
    ui->horizontalLayout->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(20, 50, 20, 0);
    ui->widget_2 = new QWidget(ui->widget);
    ui->widget_2->setObjectName(QStringLiteral("widget_2"));
    ui->verticalLayout_4 = new QVBoxLayout(ui->widget_2);
    ui->verticalLayout_4->setSpacing(0);
    ui->verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    ui->label_2 = new QLabel(ui->widget_2);
    ui->label_2->setObjectName(QStringLiteral("label_2"));
    ui->label_2->setAlignment(Qt::AlignCenter);
    setPointSize(ui->label_2, kTitlePoints);
    ui->verticalLayout_4->addWidget(ui->label_2);
    ui->verticalLayout_4->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    ui->label_3 = new QLabel(ui->widget_2);
    ui->label_3->setObjectName(QStringLiteral("label_3"));
    ui->label_3->setAlignment(Qt::AlignCenter);
    ui->label_3->setWordWrap(true);
    setPointSize(ui->label_3, kTextPoints);
    ui->verticalLayout_4->addWidget(ui->label_3);
    ui->verticalLayout_4->addItem(expanding(Qt::Vertical));
    ui->horizontalLayout->addWidget(ui->widget_2);
    // Stretch 7 here against 3 for widget_4 gives the explanation seven tenths of the spare
    // height.
    ui->verticalLayout_2->addLayout(ui->horizontalLayout, 7);

    ui->widget_4 = new QWidget(ui->widget);
    ui->widget_4->setObjectName(QStringLiteral("widget_4"));
    ui->verticalLayout_7 = new QVBoxLayout(ui->widget_4);
    ui->verticalLayout_7->setSpacing(10);
    ui->verticalLayout_7->setContentsMargins(20, 0, 20, 30);
    ui->verticalLayout_7->addItem(expanding(Qt::Vertical));
    ui->horizontalLayout_2 = new QHBoxLayout;
    ui->horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout_2->addItem(expanding(Qt::Horizontal));
    ui->checkBox = new QCheckBox(ui->widget_4);
    ui->checkBox->setObjectName(QStringLiteral("checkBox"));
    ui->checkBox->setStyleSheet(QStringLiteral("QCheckBox{color: #999999;}\n"
                                               "QCheckBox::indicator{width: 16px;height: 16px;}"));
    ui->checkBox->setLayoutDirection(Qt::LeftToRight);
    // The box starts ticked.
    ui->checkBox->setChecked(true);
    setPointSize(ui->checkBox, kCheckPoints);
    ui->horizontalLayout_2->addWidget(ui->checkBox);
    ui->horizontalLayout_2->addItem(expanding(Qt::Horizontal));
    ui->verticalLayout_7->addLayout(ui->horizontalLayout_2);
    ui->horizontalLayout_3 = new QHBoxLayout;
    ui->horizontalLayout_3->setSpacing(30);
    ui->horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout_3->addItem(expanding(Qt::Horizontal));
    ui->pushButtonStart = new QPushButton(ui->widget_4);
    ui->pushButtonStart->setObjectName(QStringLiteral("pushButtonStart"));
    ui->pushButtonStart->setMinimumSize(150, 36);
    // A disabled start must look disabled: the style sheet would otherwise paint it like the
    // enabled one.
    ui->pushButtonStart->setStyleSheet(
        QStringLiteral("QPushButton{background-color: #5ac8fc;border-radius: 8px;color: #ffffff;}\n"
                       "QPushButton:hover, QPushButton:pressed{background-color: #7ac8fc;}\n"
                       "QPushButton:disabled{background-color: #4b5a63;color: #a9b4ba;}"));
    setPointSize(ui->pushButtonStart, kTextPoints);
    ui->horizontalLayout_3->addWidget(ui->pushButtonStart);
    ui->horizontalLayout_3->addItem(expanding(Qt::Horizontal));
    ui->verticalLayout_7->addLayout(ui->horizontalLayout_3);
    ui->verticalLayout_2->addWidget(ui->widget_4, 3);
}

void zamtoPlaceMentTestWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    ui->label_2->setText(QStringLiteral("Placement Test说明"));
    ui->label_3->setText(
        QStringLiteral("PT测试过程中不能前进、后退。\n测试完成后，自动锁定。\n如需要再次测试需要请教师帮忙解锁。"));
    ui->checkBox->setText(QStringLiteral("已经阅读上述说明"));
    ui->pushButtonStart->setText(QStringLiteral("开始测试"));
}

// Replaces the seed source for every instance; passing an empty function brings back the clock
// seed.
void zamtoPlaceMentTestWidget::setSeedSource(std::function<quint32()> source)
{
    seedSource() = std::move(source);
}

// Seeds a fresh generator each call, so the same count and seed always give the same index; a
// count of zero or less gives -1.
int zamtoPlaceMentTestWidget::pickIndex(int count, quint32 seed)
{
    if (count <= 0)
        return -1;
    QRandomGenerator generator(seed);
    // The mask keeps 31 bits so the value fits an int. For count 3 and a generated 0x80000005, the
    // masked value is 5 and 5 % 3 gives index 2.
    return int((generator.generate() & 0x7fffffffu) % quint32(count));
}

void zamtoPlaceMentTestWidget::requestPtLessons()
{
    ZamtoWebHttpApi::instance();
    // Storing the new reply makes it the one the success slot compares its sender against.
    m_lessonListReply = ZamtoWebHttpApi::getKivrangetPtLessons(this);
    connect(m_lessonListReply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &zamtoPlaceMentTestWidget::slot_onGetKivrangetLessonListSuccess);
    connect(m_lessonListReply, &EntityNetworkReplyHolder::signal_onError, this,
            &zamtoPlaceMentTestWidget::slot_onGetKivrangetLessonListFailure);
}

void zamtoPlaceMentTestWidget::slot_onGetKivrangetLessonListSuccess(QString response)
{
    qCInfo(lcShell) << "slot_onGetKivrangetLessonListSuccess response:" << response;
    // A list asked for before the last start would pick another lesson than the one on its way.
    if (isSupersededReply(sender(), m_lessonListReply))
        return;
    HttpEntity<QVector<kivrangetLessonInfo>> entity;
    fromJson(response, entity);
    // The injected source wins when set; otherwise lists answered within the same second get the
    // same seed and the same pick.
    const quint32 seed = seedSource() ? seedSource()() : secondsSinceMidnight();
    // With 4 lessons the index is 0 to 3; with an empty list it is -1.
    const int index = pickIndex(entity.data.size(), seed);
    // With no lesson there is nothing to pick and nothing to start.
    m_hasLesson = index >= 0;
    // With nothing picked the stored info is reset to a default record, so pickedLesson never
    // returns a lesson from an earlier list.
    m_lessonInfo = m_hasLesson ? entity.data.at(index) : kivrangetLessonInfo();
    ui->pushButtonStart->setEnabled(m_hasLesson);
}

void zamtoPlaceMentTestWidget::slot_onGetKivrangetLessonListFailure(QString response)
{
    qCInfo(lcShell) << "slot_onGetKivrangetLessonListSuccess error:" << response;
}

void zamtoPlaceMentTestWidget::on_pushButtonStart_clicked()
{
    // The slot is public, so it can be called while no lesson is picked.
    if (!m_hasLesson)
        return;
    ZoRouterManager *router = ZoRouterManager::instance();
    // The download, part-finish and course-finish slots all check this flag, so it must be set
    // before the download starts.
    router->setPlacementTest(true);
    router->setLessonType(m_lessonInfo.type);
    // Clearing the pointer makes any lesson list still on its way count as superseded.
    m_lessonListReply = nullptr;
    downlodeWidget::instance()->downlodeFile(m_lessonInfo.zip_url, m_lessonInfo.id, QString::fromLatin1(kPackageTag),
                                             m_lessonInfo.update_time, m_lessonInfo.id);
    // Disabled so a second click cannot start another download of the same package.
    ui->pushButtonStart->setEnabled(false);
}

void zamtoPlaceMentTestWidget::slot_downloadZipFileSuccess(QString filePath, int _fileId, QString type)
{
    // Ignores downloads made outside placement mode or under another type.
    if (!ZoRouterManager::instance()->isPlacementTest() || type != QLatin1String(kPackageTag))
        return;
    QString folder = filePath;
    // Removes every ".zip" in the path, so "/data/12.zip" becomes "/data/12".
    folder.remove(QStringLiteral(".zip"));
    // A finished download of any lesson other than the picked one is only logged.
    if (m_hasLesson && _fileId == m_lessonInfo.id) {
        m_lessonGuide->setLessonFolder(folder);
        // The lesson id is the key used to ask for the part list.
        upLoadKivranPart(_fileId);
    }
    qCDebug(lcShell) << "slot_downloadZipFileSuccess id:" << _fileId << m_lessonInfo.id << filePath;
}

void zamtoPlaceMentTestWidget::upLoadKivranPart(int _Part_id)
{
    qCDebug(lcShell) << "upLoadKivranPart _Part_id:" << _Part_id;
    ZamtoWebHttpApi::instance();
    // Replacing the stored reply makes an older part-list request count as superseded.
    m_partListReply = ZamtoWebHttpApi::getKivrangetLessonpartList(this, _Part_id);
    connect(m_partListReply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &zamtoPlaceMentTestWidget::slot_onGetKivrangetPartListSuccess);
    connect(m_partListReply, &EntityNetworkReplyHolder::signal_onError, this,
            &zamtoPlaceMentTestWidget::slot_onGetKivrangetPartListFailure);
}

void zamtoPlaceMentTestWidget::slot_onGetKivrangetPartListSuccess(QString response)
{
    if (isSupersededReply(sender(), m_partListReply))
        return;
    if (!isShownToPupil(this)) {
        // The pupil left the page before the test could begin: it does not begin behind their back,
        // and the start is offered again for when they come back.
        ui->pushButtonStart->setEnabled(m_hasLesson);
        return;
    }
    HttpEntity<QVector<kivrangetPartInfo>> entity;
    fromJson(response, entity);
    // Parts whose file the package lacks would leave the test standing on the mastery-test page.
    ZoRouterManager *router = ZoRouterManager::instance();
    QVector<kivrangetPartInfo> parts;
    // Keeps only the parts whose file the router finds; of 5 listed parts with 2 files absent, 3
    // go on.
    for (const kivrangetPartInfo &part : qAsConst(entity.data)) {
        if (QFile::exists(router->partFilePath(part.id)))
            parts.append(part);
    }
    if (parts.isEmpty()) {
        // The start is offered again below, so the pupil can try once more.
        promptMessageWidget::showPromptMessage(QString::fromUtf8(kMissingContent), this, 2);
        ui->pushButtonStart->setEnabled(m_hasLesson);
        return;
    }
    m_runParts = parts;
    // Set before loading so router part-finish signals are accepted from then on, and cleared
    // again if loading fails.
    m_running = true;
    if (!m_lessonGuide->loadMTPartList(m_runParts)) {
        // None of them can be shown: the router has said so, and the home page stays with the
        // start offered again rather than stepping aside for a test that never opened.
        m_running = false;
        ui->pushButtonStart->setEnabled(m_hasLesson);
        return;
    }
    // The owner hears false when the test opens and true when it ends.
    emit signal_currentCourseFinish(false);
}

void zamtoPlaceMentTestWidget::slot_onGetKivrangetPartListFailure(QString response)
{
    Q_UNUSED(response)
}

void zamtoPlaceMentTestWidget::slot_MTPartFinish()
{
    // Ignores finish signals outside a run, past the last part or outside placement mode; with 3
    // parts and the guide at index 3 nothing moves.
    if (!m_running || m_lessonGuide->mtPartIndex() >= m_runParts.size()
        || !ZoRouterManager::instance()->isPlacementTest())
        return;
    m_lessonGuide->nextMTPart();
}

void zamtoPlaceMentTestWidget::slot_currentCourseFinish(bool _flag)
{
    qCDebug(lcShell) << "ZamToLessonGuideWidget slot_courseFinish _flag:" << _flag;
    // The guide also reports each part about to open (false): the test goes on then.
    if (!_flag || !ZoRouterManager::instance()->isPlacementTest())
        return;
    // Ends the run: the guide is hidden, the start offered again if a lesson is picked, and the
    // end passed on to the owner.
    m_running = false;
    m_lessonGuide->hide();
    ui->pushButtonStart->setEnabled(m_hasLesson);
    emit signal_currentCourseFinish(true);
}

void zamtoPlaceMentTestWidget::resizeEvent(QResizeEvent *event)
{
    // Only the top margin scales; the side margins stay at 20.
    const int top = BaseWidget::getScaleValue(50);
    ui->horizontalLayout->setContentsMargins(20, top, 20, 0);
    BaseWidget::setWidgetFont(ui->label_2, kTitlePoints);
    BaseWidget::setWidgetFont(ui->label_3, kTextPoints);
    BaseWidget::setWidgetFont(ui->checkBox, kCheckPoints);
    BaseWidget::setWidgetFont(ui->pushButtonStart, kTextPoints);
    ui->pushButtonStart->setMinimumSize(BaseWidget::getScaleSize(150, 36));
    // The base handler runs last, after the new sizes are in place.
    QWidget::resizeEvent(event);
}
