/*
 * Opens lesson parts from the unpacked lesson folder and hands their event lists to the player
 * pages, which are built lazily from factories registered once and added to the main window on
 * first need. A part goes from its path through readPartFile (existence, size bound, JSON, the
 * part check) into m_classInfo, then through chooseEventList to the page's init call, after
 * bringUpPlayerPage has made that page the shown one. Homework walks m_taskPartList from
 * setTaskPartList, passing over activities whose part cannot be shown, and slot_taskCourseGoOn
 * moves it forward. A page handle is used only while its QPointer widget is still alive, and the
 * pause and stop-media flags live in RunState.
 */
#include "zoroutermanager.h"

#include <QDebug>
#include <QFile>
#include <QWidget>

#include "courselog.h"
#include "partfilecheck.h"
#include "promptmessagewidget.h"
#include "runstate.h"
#include "singletonmgrbase.h"
#include "zamtomainwindow.h"

namespace {
// A function-local static, so the factories exist on first use, before or after setPageFactories
// runs.
ZoPageFactories &pageFactories()
{
    static ZoPageFactories factories;
    return factories;
}

// Text of the missing-content toast, kept as UTF-8 bytes and turned into a QString with fromUtf8
// where it is shown.
const char *const kMissingContentText = "课程内容正在准备中，请稍后再试!~";

// Stamps each item with its position in its own list, e.g. items A, B, C get places 0, 1, 2; if B
// is later passed over, C still carries 2.
void notePlaces(QVector<kivranDataListItem> &items)
{
    for (int i = 0; i < items.size(); ++i)
        items[i].place = i;
}

// Before the check passes over the items that show nothing: a page that numbers its rows by an
// item's place would otherwise send the server the numbers of the items before it, one lower
// for each item passed over.
void noteItemPlaces(kivrangetClassInfo &part)
{
    // Covers both an event's own items and the items of each of its multiple-choice questions.
    const auto noteEvents = [](QVector<kivranevents> &events) {
        for (kivranevents &event : events) {
            notePlaces(event.items);
            for (kivranMultipleChoicesItem &question : event.multipleChoicesList)
                notePlaces(question.items);
        }
    };
    // The events and dataList lists, then the events of every eventLists group, all get their
    // places.
    noteEvents(part.events);
    noteEvents(part.dataList);
    for (kivranEventListItem &group : part.eventLists)
        noteEvents(group.events);
}
}

// The constructor is private; singletonInstance, a friend, builds the one instance.
ZoRouterManager *ZoRouterManager::instance()
{
    return singletonInstance<ZoRouterManager>();
}

// Replaces the whole set; a page already built is kept, and only later builds use the new
// factories.
void ZoRouterManager::setPageFactories(const ZoPageFactories &factories)
{
    pageFactories() = factories;
}

ZoRouterManager::ZoRouterManager() : QObject(nullptr)
{
    // Builds the course page now if its factory is already registered; otherwise coursePage()
    // builds it on a later call.
    coursePage();
    // Emitting signal_logout on this object stops every running page through leaveRunningPages.
    connect(this, &ZoRouterManager::signal_logout, this, &ZoRouterManager::leaveRunningPages);
}

ZoCoursePageHandle *ZoRouterManager::coursePage()
{
    // The handle is reused only while its widget lives; once the QPointer has gone null a fresh
    // page is built.
    if (m_coursePage && m_coursePageWidget)
        return m_coursePage;
    m_coursePage = nullptr;
    if (!pageFactories().coursePage)
        return nullptr;
    m_coursePage = pageFactories().coursePage();
    if (!m_coursePage)
        return nullptr;
    m_coursePageWidget = m_coursePage->widget();
    ZamtoMainWindow::instance()->addWidget(PAGE_COURSE, m_coursePageWidget);
    // A SIGNAL/SLOT string connection, checked only at run time: a widget without that signal
    // gives a warning and no relay.
    connect(m_coursePageWidget, SIGNAL(signal_currentCourseFinish()), this, SLOT(slot_currentCourseFinish()));
    return m_coursePage;
}

ZoCoursePageHandle *ZoRouterManager::taskCoursePage() const
{
    // Null once the task widget is gone, even while the raw handle is still set.
    return m_taskPageWidget ? m_taskPage : nullptr;
}

ZoMasteryTestPageHandle *ZoRouterManager::masteryTestPage() const
{
    return m_mtPageWidget ? m_mtPage : nullptr;
}

void ZoRouterManager::setCourseResourceFilePath(const QString path)
{
    m_courseResourcePath = path;
    qCInfo(lcCourse) << " setCourseResourceFilePath _filePath:" << path;
}

QString ZoRouterManager::getResourceFilePath(QString name) const
{
    // Packaged names carry a four-character suffix that unpacking removed; a shorter name stays whole
    // (left() with a negative count returns everything).
    name = name.left(name.length() - 4);
    // A name of exactly four characters leaves nothing, and the folder itself is returned.
    if (name.isEmpty())
        return m_courseResourcePath;
    return m_courseResourcePath + "/" + name;
}

void ZoRouterManager::showMissingContentToast()
{
    promptMessageWidget::showPromptMessage(QString::fromUtf8(kMissingContentText), nullptr, 2);
}

ZoRouterManager::PartFileState ZoRouterManager::readPartFile(const QString &path, kivrangetClassInfo *parsed,
                                                             PartFileCheck::Player player)
{
    // Missing and unreadable are told apart only for the log; both callers treat anything but
    // PartFileRead alike.
    if (!QFile::exists(path)) {
        qCWarning(lcCourse) << "part file is missing:" << path;
        return PartFileMissing;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCourse) << "part file cannot be opened:" << path << file.errorString();
        return PartFileUnreadable;
    }
    // Refused before it is read whole; the read stops past the bound for a file that grew
    // meanwhile or tells no size.
    QByteArray bytes;
    QString sizeProblem = PartFileCheck::fileSizeProblem(file.size());
    if (sizeProblem.isEmpty()) {
        // Reading one byte past the bound lets fileSizeProblem see an oversized file without
        // reading more of it.
        bytes = file.read(PartFileCheck::kMaxPartFileBytes + 1);
        sizeProblem = PartFileCheck::fileSizeProblem(bytes.size());
    }
    file.close();
    if (!sizeProblem.isEmpty()) {
        qCWarning(lcCourse) << "part file cannot be shown:" << path << sizeProblem;
        return PartFileUnreadable;
    }
    QString text = QString::fromUtf8(bytes);
    // Every U+2019 right single quotation mark becomes an ASCII apostrophe before parsing, in keys
    // and values alike.
    text.replace(QChar(0x2019), QLatin1Char('\''));
    // Each part file stands alone: a key it leaves out must not take the previous part's value
    // (a display_article of 1 left by another part skips every reading event of this one).
    if (!fromJson(text, *parsed)) {
        qCWarning(lcCourse) << "part file is not JSON:" << path;
        return PartFileUnreadable;
    }
    // Must come before dropBlankOptions below removes options, so the options that remain keep
    // their original places.
    noteItemPlaces(*parsed);
    const Refusal problem = PartFileCheck::problem(*parsed, player);
    if (!problem.isEmpty()) {
        qCWarning(lcCourse) << "part file cannot be shown:" << path << problem.reason
                            << "- played, the learner would meet" << failureName(problem.failure);
        return PartFileUnreadable;
    }
    // Blank options are dropped only from a part that has passed the check.
    PartFileCheck::dropBlankOptions(*parsed, player);
    return PartFileRead;
}

bool ZoRouterManager::confirmPartReadable(int partId) const
{
    // Parses into a throwaway record, so asking never touches m_classInfo; the part is read again
    // when it is opened.
    kivrangetClassInfo parsed;
    if (readPartFile(partFilePath(partId), &parsed, lessonPlayer()) == PartFileRead)
        return true;
    qCWarning(lcCourse) << "part" << partId << "cannot be opened: its file is missing or not a part file";
    showMissingContentToast();
    return false;
}

PartFileCheck::Player ZoRouterManager::lessonPlayer() const
{
    // Only the exact type "test" picks the mastery-test player; any other value, the empty one
    // included, plays as a course.
    return m_lessonType == QLatin1String("test") ? PartFileCheck::Player::MasteryTest : PartFileCheck::Player::Course;
}

bool ZoRouterManager::loadPartFile(const QString &path, PartFileCheck::Player player)
{
    kivrangetClassInfo parsed;
    // A broken file must not start the page with the previous part's content.
    if (readPartFile(path, &parsed, player) != PartFileRead) {
        showMissingContentToast();
        return false;
    }
    // The stored record is replaced only after a full successful read.
    m_classInfo = parsed;
    return true;
}

QString ZoRouterManager::partFilePath(int partId) const
{
    return getResourceFilePath(QStringLiteral("/json%1.txt").arg(partId));
}

void ZoRouterManager::analysisPartJson(const int partId, const int totalIndex, const int curIndex, const QString partStr)
{
    const QString path = partFilePath(partId);
    // The index moves even when the load below fails.
    m_partIndex = curIndex;
    // An ordinary lesson is no homework: its rows must not carry the last task's id.
    ZoDataManager::instance()->setTaskId(0);
    qCDebug(lcCourse) << "analysisPartJson111:" << path;
    if (!loadPartFile(path, lessonPlayer()))
        return;
    // coursePage() may build the page here; it is null when no factory is registered, and only the
    // numbering is then skipped.
    if (ZoCoursePageHandle *page = coursePage())
        page->setCourseNum(totalIndex, curIndex, partStr);
    // Passed by value, so the page call works on a copy of the stored record.
    showPartMainWithClassInfo(m_classInfo);
}

void ZoRouterManager::analysisTaskPartJson(int _partId, int _totalIndex, int _curIndex, QString _partStr)
{
    openTaskPart(_partId, _totalIndex, _curIndex, _partStr);
}

bool ZoRouterManager::openTaskPart(int partId, int totalIndex, int curIndex, const QString &partStr)
{
    const QString path = partFilePath(partId);
    // Count and index are set before the load, so they name the activity tried even when it fails
    // and openTaskPartFrom tries the next.
    m_partCount = totalIndex;
    m_partIndex = curIndex;
    qCDebug(lcCourse) << "analysisPartJson:" << path << totalIndex << curIndex;
    // A homework plays every part on its own course page, whatever the lesson's kind.
    if (!loadPartFile(path, PartFileCheck::Player::Homework))
        return false;
    // Builds the task page if needed, so taskCoursePage() below finds it unless no factory is
    // registered.
    showTaskMainWithClassInfo(m_classInfo);
    if (ZoCoursePageHandle *page = taskCoursePage()) {
        page->setSchoolType(m_schoolType);
        page->setCourseNum(totalIndex, curIndex, partStr);
    }
    return true;
}

bool ZoRouterManager::openTaskPartFrom(int index)
{
    // m_taskIndex is the loop variable itself: with 3 activities from index 1, part 1 failing and
    // part 2 opening, it ends at 2; when none opens it ends at the list size.
    for (m_taskIndex = index; m_taskIndex < m_taskPartList.size(); ++m_taskIndex) {
        const zamtoTaskPartInfo &part = m_taskPartList.at(m_taskIndex);
        // The first activity goes without its title.
        const QString title = m_taskIndex == 0 ? QString() : part.tag_name;
        if (openTaskPart(part.id, m_taskPartList.size(), m_taskIndex, title))
            return true;
        // The learner has been told that this one cannot be shown; the homework goes on without it.
        qCWarning(lcCourse) << "homework activity" << m_taskIndex << "is passed over: part" << part.id;
    }
    return false;
}

QVector<kivranevents> ZoRouterManager::chooseEventList(const kivrangetClassInfo &classInfo) const
{
    // The list the part check walked: the page plays what was judged (a summary's groups in turn,
    // from the first, which the page takes itself).
    const QVector<const QVector<kivranevents> *> played = PartFileCheck::playedLists(classInfo);
    // Only the first played list is copied; when the check finds nothing to play the result is
    // empty and callers show the toast.
    return played.isEmpty() ? QVector<kivranevents>() : *played.first();
}

void ZoRouterManager::bringUpPlayerPage(QWidget *shown, int page)
{
    // data() is null for a page never built or already deleted; those are skipped, and the others
    // are hidden before the shown one appears.
    for (QWidget *other : {m_coursePageWidget.data(), m_taskPageWidget.data(), m_mtPageWidget.data()}) {
        if (other && other != shown)
            other->hide();
    }
    if (shown)
        shown->show();
    // The window switches page even when no widget was given.
    ZamtoMainWindow::instance()->showWidgetPage(STACK_WIDGET_PAGE(page));
}

void ZoRouterManager::showPartMainWithClassInfo(kivrangetClassInfo classInfo)
{
    ZoCoursePageHandle *page = coursePage();
    // A test lesson goes to the mastery-test page only when that page exists; otherwise it falls
    // through and plays its list on the course page.
    if (m_lessonType == QLatin1String("test") && masteryTestPage()) {
        // Up before its load: a drawn question without a page ends the test inside the load,
        // and the test page must then stay down.
        bringUpPlayerPage(m_mtPageWidget, PAGE_MASTERY_TEST);
        m_mtPage->initMTCourseData(classInfo);
        return;
    }
    bringUpPlayerPage(page ? page->widget() : nullptr, PAGE_COURSE);

    const QVector<kivranevents> list = chooseEventList(classInfo);
    // Returns before m_currentEvents is set, so the page stays up without new data.
    if (list.isEmpty()) {
        showMissingContentToast();
        return;
    }
    if (page)
        page->initMainCourseData(list);
    m_currentEvents = list;
    qCDebug(lcCourse) << "ZoRouterManager showPartMainWithClassInfo...";
}

ZoCoursePageHandle *ZoRouterManager::ensureTaskCoursePage()
{
    // Same reuse rule as coursePage; the connections below are made once for each newly built
    // widget.
    if (taskCoursePage())
        return m_taskPage;
    m_taskPage = nullptr;
    if (!pageFactories().taskCoursePage)
        return nullptr;
    m_taskPage = pageFactories().taskCoursePage();
    if (!m_taskPage)
        return nullptr;
    m_taskPageWidget = m_taskPage->widget();
    ZamtoMainWindow::instance()->addWidget(PAGE_TASK_COURSE, m_taskPageWidget);
    // Finish goes back to the main page through slot_currentTaskCourseFinish; go-on opens the next
    // activity through slot_taskCourseGoOn.
    connect(m_taskPageWidget, SIGNAL(signal_currentCourseFinish()), this, SLOT(slot_currentTaskCourseFinish()));
    connect(m_taskPageWidget, SIGNAL(signal_taskPartGoOn()), this, SLOT(slot_taskCourseGoOn()));
    return m_taskPage;
}

void ZoRouterManager::showTaskMainWithClassInfo(kivrangetClassInfo _classInfo)
{
    ZoCoursePageHandle *taskPage = ensureTaskCoursePage();
    coursePage();
    bringUpPlayerPage(taskPage ? taskPage->widget() : nullptr, PAGE_TASK_COURSE);

    const QVector<kivranevents> list = chooseEventList(_classInfo);
    if (list.isEmpty()) {
        showMissingContentToast();
        return;
    }
    if (taskPage)
        taskPage->initMainCourseData(list);
    m_currentEvents = list;
}

void ZoRouterManager::setTaskPartList(QVector<zamtoTaskPartInfo> list)
{
    // An empty list resets the index but leaves m_taskMode as it was.
    m_taskPartList = list;
    m_taskIndex = 0;
    if (list.isEmpty())
        return;
    m_taskMode = true;
    // With no activity to show the learner stays on the task list, told why.
    openTaskPartFrom(0);
}

void ZoRouterManager::slot_taskCourseGoOn()
{
    // Tries the activity after the current one, passing over unreadable ones; e.g. at index 2 of 3
    // nothing is left and the homework ends.
    if (openTaskPartFrom(m_taskIndex + 1))
        return;
    // Past the last activity: the homework ends as after its last one. The page still holds the
    // stopped widget of the activity before, which goes with it.
    if (ZoCoursePageHandle *page = taskCoursePage())
        page->leavePart();
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
    // Same order as slot_currentTaskCourseFinish: the main page first, then the signal.
    emit signal_currentTaskCourseFinish();
}

void ZoRouterManager::joinMThomePage()
{
    qCDebug(lcCourse) << "ZoRouterManager joinMThomePage...";
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // The old test page is removed and deleted later from the event loop, and a new one is built
    // on each call; both fields are cleared at once rather than waiting on the QPointer.
    if (m_mtPageWidget) {
        window->removeWidget(m_mtPageWidget);
        m_mtPageWidget->close();
        m_mtPageWidget->deleteLater();
    }
    m_mtPage = nullptr;
    m_mtPageWidget = nullptr;
    // Without a factory no test page remains, masteryTestPage() returns null, and test lessons
    // then play on the course page.
    if (!pageFactories().masteryTestPage)
        return;
    m_mtPage = pageFactories().masteryTestPage();
    if (!m_mtPage)
        return;
    m_mtPageWidget = m_mtPage->widget();
    window->addWidget(PAGE_MASTERY_TEST, m_mtPageWidget);
    connect(m_mtPageWidget, SIGNAL(signal_currentCourseFinish()), this, SLOT(slot_currentCourseFinish()));
    // The test page relays both the shared course-finish signal and its own test-finish signal.
    connect(m_mtPageWidget, SIGNAL(signal_MTCourseFinish()), this, SLOT(slot_MTCourseFinish()));
    m_mtPage->showHomePage();
}

void ZoRouterManager::hideMainWidget()
{
    // coursePage() may build the course page here only to hide it.
    if (ZoCoursePageHandle *page = coursePage())
        page->widget()->hide();
    if (ZoMasteryTestPageHandle *mt = masteryTestPage())
        mt->finishTest();
    qCDebug(lcCourse) << "ZoRouterManager hideMainWidget...";
}

void ZoRouterManager::leaveRunningPages()
{
    setStopMediaFlag(true);
    // Checks the fields directly rather than calling coursePage(), so log-out never builds a page
    // just to leave it.
    if (m_coursePage && m_coursePageWidget)
        m_coursePage->leavePart();
    if (ZoCoursePageHandle *page = taskCoursePage())
        page->leavePart();
    if (ZoMasteryTestPageHandle *mt = masteryTestPage())
        mt->leaveTest();
}

void ZoRouterManager::saveCurrentClassType(const UNIT_ZAMTOSCHOOL_TYPE type)
{
    m_schoolType = type;
    ZoCoursePageHandle *page = coursePage();
    if (page)
        page->widget()->setStyleSheet("QWidget#ZamtoCourseMainWidget{background-color: rgb(255, 255, 255);}");
    // The task page gets the type only if it is already built; openTaskPart sets it again for each
    // activity.
    if (ZoCoursePageHandle *taskPage = taskCoursePage()) {
        taskPage->widget()->setStyleSheet("QWidget#ZamtoTaskCourseMainWidget{background-color: rgb(255, 255, 255);}");
        taskPage->setSchoolType(type);
    }
    if (page)
        page->setSchoolType(type);
    qCDebug(lcCourse) << "ZoRouterManager::saveCurrentClassType:" << type;
}

QVector<kivranevents> ZoRouterManager::takeSystemsData()
{
    // Hands out the systems list and empties the stored copy, so a second take returns nothing
    // until setSystemsData puts a list back.
    QVector<kivranevents> systems = m_classInfo.systems;
    m_classInfo.systems.clear();
    return systems;
}

void ZoRouterManager::setSystemsData(QVector<kivranevents> systems)
{
    m_classInfo.systems = systems;
}

// Thin forwards, so these flags are the same ones any other reader of RunState sees.
bool ZoRouterManager::getStopMediaFlag() const { return RunState::stopMediaFlag(); }
void ZoRouterManager::setStopMediaFlag(bool flag) { RunState::setStopMediaFlag(flag); }
bool ZoRouterManager::getPauseFlag() const { return RunState::pauseFlag(); }
void ZoRouterManager::setPauseFlag(bool flag) { RunState::setPauseFlag(flag); }

QRect ZoRouterManager::getMainWidgetRect() const
{
    return ZamtoMainWindow::instance()->geometry();
}

void ZoRouterManager::setBottomWidgetEnabled(bool enabled)
{
    // Only the course page's bottom control is switched; the task page is left as it is.
    if (ZoCoursePageHandle *page = coursePage())
        page->setBottomControlEnabled(enabled);
}

void ZoRouterManager::showCourseWidget(bool show)
{
    if (ZoCoursePageHandle *taskPage = taskCoursePage())
        taskPage->setBottomStripVisible(show);
    if (ZoCoursePageHandle *page = coursePage())
        page->setBottomStripVisible(show);
}

void ZoRouterManager::slot_currentCourseFinish()
{
    qCDebug(lcCourse) << "ZoRouterManager slot_currentCourseFinish...";
    // Emitted before the pages are hidden, so receivers on direct connections run while the page
    // is still visible.
    emit signal_currentCourseFinish();
    if (ZoCoursePageHandle *page = coursePage())
        page->widget()->hide();
    // Guarded through masteryTestPage(), so a deleted test widget is never touched.
    if (masteryTestPage())
        m_mtPageWidget->hide();
}

void ZoRouterManager::slot_MTCourseFinish()
{
    qCDebug(lcCourse) << "ZoRouterManager slot_MTCourseFinish...";
    emit signal_MTCourseFinish();
}

void ZoRouterManager::slot_currentTaskCourseFinish()
{
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
    emit signal_currentTaskCourseFinish();
}
