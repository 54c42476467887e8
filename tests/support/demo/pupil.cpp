/*
 * Drives the learning client's GUI in tests as a simulated pupil: each public method does one user
 * action (log in, enter a course, choose a level, open a unit, lesson, tab or part, answer
 * exercises, take a mastery test, go home, log out). It finds widgets by type and by the exact
 * visible label text, clicks them with QTest, then polls through waitFor until the next screen
 * shows, and otherwise records the reason through fail(). The constructor subscribes to the cue
 * player, speech recognition and recorder singletons and keeps flags and counters that the play
 * loops compare with snapshots to tell when the page took an answer. A 20 ms timer logs each
 * message box once and can confirm it. start() must run before logIn and the methods after it,
 * because they reach the pages through m_manager, which start() creates. Spoken answers reach the
 * client through the YELT_FAKE_MIC_WAV environment variable.
 */
#include "pupil.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <clocale>

#include "bottomcontrolwidget.h"
#include "clickedlabel.h"
#include "clickitemwidget.h"
#include "masterytesthomepage.h"
#include "masterytestmainwidget.h"
#include "mediaplaymanager.h"
#include "mreadandclickitemwidget.h"
#include "mesgboxwidhget.h"
#include "networkimagereplyholder.h"
#include "playerpages.h"
#include "playsystemmedia.h"
#include "recordmanager.h"
#include "primaryvocabularyquizsentenceitem.h"
#include "selectitemwidget.h"
#include "speechrecognitionmanage.h"
#include "stylesheetutil.h"
#include "zamtowebhttpapi.h"
#include "toolkitinit.h"
#include "topcontrolwidget.h"
#include "vocabularylookandrepeatitem.h"
#include "usercentreregistration.h"
#include "zamtochooselevelbase.h"
#include "zamtochooselevelwidget.h"
#include "zamtoclassitem.h"
#include "zamtocoursefinish.h"
#include "zamtocoursemainwidget.h"
#include "zamtolessonitembase.h"
#include "zamtologinwidget.h"
#include "zamtomainwidget.h"
#include "zamtomainwindow.h"
#include "zamtoscorewidget.h"
#include "zamtoschoolgradewidget.h"
#include "zamtoschoolunititembase.h"
#include "zamtoschoolunitwidget.h"
#include "zamtoselectlessonsubmenuwidget.h"
#include "zamtoselectvoklessonmenuitem.h"
#include "zolanuchmanager.h"
#include "zoroutermanager.h"

namespace {

// Widgets of type T that a person can see, anywhere in the program.
template <typename T>
QList<T *> visibleWidgets()
{
    QList<T *> out;
    // isVisible is true only when the widget and all its ancestors are shown, so a card on a
    // hidden page is left out. Each call scans every widget in the application.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            out << t;
    return out;
}

// The visible widget of type T that shows a label (or is a label) with exactly this text.
template <typename T>
T *showing(const QList<T *> &candidates, const QString &text)
{
    // Candidates are tried in list order and the first match wins. A candidate that is itself a
    // label matches on its own text; otherwise any visible child label may match. The comparison
    // is exact after trimming, so "Unit 1" does not match a card showing "Unit 10".
    for (T *candidate : candidates) {
        if (auto *label = qobject_cast<QLabel *>(candidate); label && label->text().trimmed() == text)
            return candidate;
        for (QLabel *label : candidate->template findChildren<QLabel *>())
            if (label->isVisible() && label->text().trimmed() == text)
                return candidate;
    }
    // Callers turn a null result into a fail() that names the missing text.
    return nullptr;
}

// How long a pupil who has finished speaking waits for the score before pressing 完成.
constexpr int kWaitForScoreMs = 6000;

// The tabbed part menu, when it shows.
ZamtoSelectVokLessonMenuItem *tabbedMenu()
{
    // The same widget type also serves as a menu without tabs; only one with at least one tab
    // button counts as tabbed.
    for (ZamtoSelectVokLessonMenuItem *menu : visibleWidgets<ZamtoSelectVokLessonMenuItem>())
        if (!menu->tabButtons().isEmpty())
            return menu;
    return nullptr;
}

// Speed factor of the fake microphone, which divides each recording's length in the waits below.
double micSpeed()
{
    bool ok = false;
    // ok stays false when the variable is unset or not a number.
    const double s = qEnvironmentVariable("YELT_FAKE_MIC_SPEED").toDouble(&ok);
    // Zero, negative and unreadable values fall back to 1.0. For example "2" gives 2.0, so a 3000
    // ms recording is waited for as 1500 ms.
    return ok && s > 0 ? s : 1.0;
}

} // namespace

// Sets up the toolkit, the image setter and the page registrations the client needs before any of
// its windows are built.
void Pupil::prepareProgram()
{
    initToolkit();
    NetworkImageReplyHolder::setImageSetter(&ImageUtil::setBackgroundImage);
    registerPlayerPages();
    registerUserCentrePages();
    // Runs last, so C-library number formatting and parsing use a dot as decimal separator
    // whatever the earlier steps set.
    std::setlocale(LC_NUMERIC, "C");
}

Pupil::Pupil(QObject *parent) : QObject(parent)
{
    // The demo server of these roads answers on the test's own GUI thread. Building the main
    // window right after the log-in can hold that thread for seconds on a loaded or sanitized
    // run, and the client's five-second domain lookup would then time out although a server of
    // its own process would have answered; the roads give the server's answers more time.
    ZamtoWebHttpApi::setTimeoutScale(4.0);
    // Parented to this object, so the timer stops polling for message boxes when the Pupil is
    // destroyed.
    auto *boxTimer = new QTimer(this);
    connect(boxTimer, &QTimer::timeout, this, &Pupil::answerBoxes);
    boxTimer->start(20);
    // m_cueActive says whether a cue plays now; the two counters only grow, and the play loops
    // compare them with values taken at click time.
    connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemStart, this, [this] {
        m_cueActive = true;
        ++m_cuesStarted;
    });
    connect(PlaySystemMedia::instance(), &PlaySystemMedia::signal_playSystemFinish, this, [this] {
        m_cueActive = false;
        ++m_cuesFinished;
    });
    // m_recordingClock times the current recognition so the loops know when the speech should be
    // over; each finish counts as one result.
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_recordStart, this, [this] {
        m_recording = true;
        m_recordingClock.start();
    });
    connect(SpeechRecognitionManage::instance(), &SpeechRecognitionManage::signal_recordFinish, this, [this] {
        m_recording = false;
        ++m_results;
    });
    // The pupil's own recordings are tracked apart from speech recognition; they are started by
    // the speak button.
    connect(RecordManager::instance(), &RecordManager::signal_recordStart, this, [this] {
        m_ownRecording = true;
        m_ownRecordingClock.start();
    });
    // A stop counts only after a seen start, so a stop with no recording running does not count as
    // a given answer.
    connect(RecordManager::instance(), &RecordManager::signal_recordStop, this, [this] {
        if (m_ownRecording)
            ++m_ownRecordingsDone;
        m_ownRecording = false;
    });
}

// Deleting a null manager does nothing, so destroying a Pupil that never started is fine.
Pupil::~Pupil()
{
    delete m_manager;
}

// The step is announced before the manager is built, so a step listener sees "start" first.
void Pupil::start()
{
    step(QStringLiteral("start"));
    m_manager = new ZoLanuchManager;
}

// Keeps only the latest reason in m_error and returns false, so callers can write return
// fail(...).
bool Pupil::fail(const QString &why)
{
    m_error = why;
    qWarning("pupil: %s", qPrintable(why));
    return false;
}

// QTest::qWaitFor keeps processing events while it polls, so the client's timers and network
// replies go on. A negative ms uses m_patienceMs.
bool Pupil::waitFor(const std::function<bool()> &condition, const QString &what, int ms)
{
    if (QTest::qWaitFor(condition, ms < 0 ? m_patienceMs : ms))
        return true;
    return fail(QStringLiteral("waited in vain for %1").arg(what));
}

// Every action logs its name here first and forwards it to the optional listener.
void Pupil::step(const QString &name)
{
    qInfo("pupil: %s", qPrintable(name));
    if (m_stepListener)
        m_stepListener(name);
}

// Called every 20 ms by the constructor's timer; each box is logged once as "title: text", with an
// empty part for a missing label.
void Pupil::answerBoxes()
{
    for (MesgBoxWidhget *box : visibleWidgets<MesgBoxWidhget>()) {
        if (m_boxesSeen.contains(box))
            continue;
        m_boxesSeen << box;
        // Forgetting the pointer on destruction lets a later box at the same address be logged
        // again.
        connect(box, &QObject::destroyed, this, [this, box] { m_boxesSeen.removeAll(box); });
        auto *title = box->findChild<QLabel *>(QStringLiteral("labelTitle"));
        auto *text = box->findChild<QLabel *>(QStringLiteral("labelText"));
        m_boxes << QStringLiteral("%1: %2").arg(title ? title->text() : QString(), text ? text->text() : QString());
        // With m_confirmBoxes set the OK button is clicked; clickWidget ignores a missing or
        // hidden button.
        if (m_confirmBoxes)
            clickWidget(box->findChild<QPushButton *>(QStringLiteral("pushButtonOk")));
    }
}

// Returns false for a null or hidden widget, so a findChild result can be passed straight in; true
// means only that the click was sent.
bool Pupil::clickWidget(QWidget *w)
{
    if (!w || !w->isVisible())
        return false;
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

// Null when the router has no course page or its widget is not a ZamtoCourseMainWidget.
ZamtoCourseMainWidget *Pupil::coursePage() const
{
    ZoCoursePageHandle *handle = ZoRouterManager::instance()->coursePage();
    return handle ? qobject_cast<ZamtoCourseMainWidget *>(handle->widget()) : nullptr;
}

bool Pupil::logIn(const QString &user, const QString &password)
{
    step(QStringLiteral("log in as ") + user);
    // Without start() there is no manager and the log-in fails at once.
    ZamtoLoginWidget *login = m_manager ? m_manager->loginWidget() : nullptr;
    if (!login || !waitFor([login] { return login->isVisible(); }, QStringLiteral("the log-in window")))
        return false;
    auto *account = login->findChild<QLineEdit *>(QStringLiteral("lineEditAccount"));
    auto *secret = login->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"));
    auto *button = login->findChild<QPushButton *>(QStringLiteral("pushButtonLogin"));
    if (!account || !secret || !button)
        return fail(QStringLiteral("the log-in form lacks its fields"));
    // Fields are cleared first because a field may still hold text from an earlier log-in.
    account->clear();
    QTest::keyClicks(account, user);
    secret->clear();
    QTest::keyClicks(secret, password);
    // The button is clicked only once it is enabled.
    if (!waitFor([button] { return button->isEnabled(); }, QStringLiteral("the log-in button")))
        return false;
    clickWidget(button);
    // Log-in succeeds only when the main window shows and the home list holds at least one course,
    // so a window that shows before the course list loads is not enough.
    return waitFor(
        [this] {
            ZamtoMainWidget *home = m_manager->mainWidget();
            auto *list = home ? home->findChild<QListWidget *>(QStringLiteral("listWidget")) : nullptr;
            return ZamtoMainWindow::instance()->isVisible() && list && list->count() > 0;
        },
        QStringLiteral("the home page with its courses"));
}

// The course card is found by its title; the click goes to its enter button, not to the card.
bool Pupil::enterCourse(const QString &courseName)
{
    step(QStringLiteral("enter ") + courseName);
    ZamtoMainWidget *home = m_manager->mainWidget();
    ZamtoClassItem *card = showing(visibleWidgets<ZamtoClassItem>(), courseName);
    if (!card)
        return fail(QStringLiteral("no course card shows \"%1\"").arg(courseName));
    clickWidget(card->findChild<QPushButton *>(QStringLiteral("pushButton_enterCourse")));
    return waitFor(
        [home] {
            // The unit page counts only once at least one unit card is visible on it.
            return ZamtoMainWindow::instance()->currentPage() == home->unitWidget()
                && !visibleWidgets<ZamtoSchoolUnitItemBase>().isEmpty();
        },
        QStringLiteral("the unit page of ") + courseName);
}

// Opens the level chooser on the unit page, clicks the tile with the level's name and waits for
// that level's units.
bool Pupil::chooseLevel(const QString &levelName)
{
    step(QStringLiteral("choose ") + levelName);
    ZamtoSchoolUnitWidget *page = m_manager->mainWidget()->unitWidget();
    // widgetChoose opens the chooser; the chooser must then show before a tile is looked for.
    clickWidget(page->findChild<QWidget *>(QStringLiteral("widgetChoose")));
    ZamtoChooseLevelWidget *chooser = page->chooseLevelWidget();
    if (!waitFor([chooser] { return chooser->isVisible(); }, QStringLiteral("the level chooser")))
        return false;
    ZamtoChooseLevelBase *tile = showing(visibleWidgets<ZamtoChooseLevelBase>(), levelName);
    if (!tile)
        return fail(QStringLiteral("no level tile shows \"%1\"").arg(levelName));
    // The units of the level left stay on the page until the chosen level's come: a pupil waits
    // for those, and does not open one of the others meanwhile.
    QList<QPointer<ZamtoSchoolUnitItemBase>> before;
    // QPointer entries become null when an old card is deleted, so deleted cards stop blocking the
    // wait below.
    for (ZamtoSchoolUnitItemBase *card : page->unitItems())
        before << card;
    clickWidget(tile);
    // Waits until no old card is still in the page's list, the chooser has closed, the page title
    // equals the level's name and new cards are visible. Choosing the level already shown passes
    // only once its cards are rebuilt.
    return waitFor(
        [chooser, page, levelName, before] {
            auto *title = page->findChild<QLabel *>(QStringLiteral("label_name"));
            const QList<ZamtoSchoolUnitItemBase *> cards = page->unitItems();
            for (const QPointer<ZamtoSchoolUnitItemBase> &old : before)
                if (old && cards.contains(old.data()))
                    return false;
            return !chooser->isVisible() && title && title->text() == levelName && !cards.isEmpty()
                && !visibleWidgets<ZamtoSchoolUnitItemBase>().isEmpty();
        },
        QStringLiteral("the units of ") + levelName);
}

bool Pupil::openUnit(const QString &unitName)
{
    step(QStringLiteral("open ") + unitName);
    ZamtoSchoolUnitItemBase *card = showing(visibleWidgets<ZamtoSchoolUnitItemBase>(), unitName);
    if (!card)
        return fail(QStringLiteral("no unit card shows \"%1\"").arg(unitName));
    // Success means the lesson page is current and shows at least one lesson card.
    clickWidget(card);
    return waitFor(
        [] {
            return qobject_cast<ZamtoSchoolGradeWidget *>(ZamtoMainWindow::instance()->currentPage())
                && !visibleWidgets<ZamtoLessonItemBase>().isEmpty();
        },
        QStringLiteral("the lesson page of ") + unitName);
}

bool Pupil::openLesson(const QString &lessonName)
{
    step(QStringLiteral("open ") + lessonName);
    ZamtoLessonItemBase *card = showing(visibleWidgets<ZamtoLessonItemBase>(), lessonName);
    if (!card)
        return fail(QStringLiteral("no lesson card shows \"%1\"").arg(lessonName));
    clickWidget(card);
    // A lesson opens either a plain part menu or a tabbed one; either ends the wait.
    return waitFor([this] { return partMenuShown() || tabbedMenuShown(); }, QStringLiteral("the part menu of ") + lessonName);
}

bool Pupil::tabbedMenuShown() const
{
    return tabbedMenu() != nullptr;
}

// Opens a tab of the tabbed part menu and waits until it is selected and shows a part label.
bool Pupil::openTab(const QString &tabName)
{
    step(QStringLiteral("open the tab ") + tabName);
    ZamtoSelectVokLessonMenuItem *menu = tabbedMenu();
    if (!menu)
        return fail(QStringLiteral("no tabbed part menu shows"));
    QPushButton *tab = nullptr;
    QStringList tabs;
    // All tab texts are gathered for the error message; if several visible tabs share the text,
    // the last one is clicked.
    for (QPushButton *button : menu->tabButtons()) {
        tabs << button->text();
        if (button->isVisible() && button->text() == tabName)
            tab = button;
    }
    if (!tab)
        return fail(QStringLiteral("no tab shows \"%1\" (tabs: %2)").arg(tabName, tabs.join(QStringLiteral(", "))));
    clickWidget(tab);
    // The tab must be reported selected and at least one of the menu's part labels visible; an
    // empty tab never passes.
    return waitFor(
        [menu, tab] {
            if (!ZamtoSelectVokLessonMenuItem::isSelectedTab(tab))
                return false;
            for (ClickedLabel *label : menu->partLabels())
                if (label->isVisible())
                    return true;
            return false;
        },
        QStringLiteral("the parts of the tab ") + tabName);
}

bool Pupil::leavePartMenu()
{
    step(QStringLiteral("leave the part menu"));
    QPushButton *back = nullptr;
    // When several part menus show, the back button of the last one found is used.
    for (ZamtoSelectLessonSubMenuWidget *menu : visibleWidgets<ZamtoSelectLessonSubMenuWidget>())
        back = menu->findChild<QPushButton *>(QStringLiteral("pushButton"));
    if (!clickWidget(back))
        return fail(QStringLiteral("no part menu with a way back shows"));
    // Back means the lesson page is current, neither kind of part menu shows and lesson cards are
    // visible again.
    return waitFor(
        [this] {
            return qobject_cast<ZamtoSchoolGradeWidget *>(ZamtoMainWindow::instance()->currentPage())
                && !partMenuShown() && !tabbedMenuShown() && !visibleWidgets<ZamtoLessonItemBase>().isEmpty();
        },
        QStringLiteral("the lesson page after the part menu"));
}

// A plain part menu counts only when it has part labels.
bool Pupil::partMenuShown() const
{
    for (ZamtoSelectLessonSubMenuWidget *menu : visibleWidgets<ZamtoSelectLessonSubMenuWidget>())
        if (!menu->partLabels().isEmpty())
            return true;
    return false;
}

// True when the visible course page currently shows its finish widget.
bool Pupil::finishPageShown() const
{
    ZamtoCourseMainWidget *page = coursePage();
    return page && page->isVisible() && qobject_cast<ZamtoCourseFinish *>(page->currentWidget());
}

bool Pupil::openPart(const QString &partName)
{
    step(QStringLiteral("open ") + partName);
    // Part labels come from every visible plain menu and from the tabbed menu, if one shows.
    QList<ClickedLabel *> labels;
    for (ZamtoSelectLessonSubMenuWidget *menu : visibleWidgets<ZamtoSelectLessonSubMenuWidget>())
        for (ClickedLabel *l : menu->partLabels())
            labels << l;
    if (ZamtoSelectVokLessonMenuItem *menu = tabbedMenu())
        labels << menu->partLabels();
    ClickedLabel *label = nullptr;
    // The last visible label with exactly the part's name is clicked.
    for (ClickedLabel *l : qAsConst(labels))
        if (l->isVisible() && l->text() == partName)
            label = l;
    if (!label)
        return fail(QStringLiteral("no part label shows \"%1\"").arg(partName));
    clickWidget(label);
    // The part has opened when the course page is visible with an exercise and no part menu shows.
    return waitFor(
        [this] {
            ZamtoCourseMainWidget *page = coursePage();
            return page && page->isVisible() && page->currentWidget() && !partMenuShown() && !tabbedMenuShown();
        },
        QStringLiteral("the course page of ") + partName);
}

// Answers the part and expects the page itself to end it.
bool Pupil::playPart(const QList<Answer> &answers)
{
    step(QStringLiteral("play"));
    return play(answers, false);
}

// Answers the part, then leaves it through the top bar once the page has been quiet for a second.
bool Pupil::answerThenLeave(const QList<Answer> &answers)
{
    step(QStringLiteral("answer, then leave"));
    return play(answers, true);
}

namespace {

// The word cards of a card grid in reading order (row by row, left to right).
QList<VocabularyLookAndRepeatItem *> wordCards(QWidget *exercise)
{
    // Hidden cards are left out, so positions count only the cards on screen.
    QList<VocabularyLookAndRepeatItem *> cards;
    for (VocabularyLookAndRepeatItem *card : exercise->findChildren<VocabularyLookAndRepeatItem *>())
        if (card->isVisible())
            cards << card;
    // Positions are mapped into the exercise so cards in different containers compare. Cards at
    // (0,0), (200,0) and (0,150) sort as 0, 1, 2; y must be equal exactly, so cards one pixel
    // apart in height order by y.
    std::sort(cards.begin(), cards.end(), [exercise](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(exercise, QPoint());
        const QPoint pb = b->mapTo(exercise, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return cards;
}

} // namespace

// Polls every 20 ms and gives the next answer when the page is ready for it. next advances on
// evidence that the page took an answer: a recognition result, the end of an own recording, the
// end of a cue after a click, or at once for a word card.
bool Pupil::play(const QList<Answer> &answers, bool leaveAfter)
{
    int next = 0;
    int clickCues = -1;      // cues finished when the last click was made
    int clickStarts = -1;    // cues started when the last click was made
    int ownBefore = -1;      // own recordings done when the speak button was pressed
    QElapsedTimer sinceClick;
    QElapsedTimer quiet;     // since the page last did something, once every answer is given
    QElapsedTimer clock;
    clock.start();
    // Results from before this part must not count as answers to it.
    int resultsBefore = m_results;
    // The loop runs for up to four times the patience before it fails.
    while (clock.elapsed() < 4 * m_patienceMs) {
        // What the page made of the last answer, before anything else: its reply may end the part.
        if (m_results > resultsBefore) {
            // Each new result is seen once, however many loops pass before the next one.
            resultsBefore = m_results;
            // A pick is answered by its cue; a result that ends while a pick is due is the
            // step of a question the pupil already answered, not the pick.
            if (next >= answers.size() || answers.at(next).kind != Answer::Pick)
                ++next;
        }
        // ownBefore is set when the speak button is pressed; a later count means that recording
        // has ended.
        if (ownBefore >= 0 && m_ownRecordingsDone > ownBefore) {
            // The pupil's own recording has ended: that answer is given.
            ownBefore = -1;
            ++next;
        }
        // clickCues holds the finished-cue count at the click, so any cue that ends later means
        // the click was taken.
        if (clickCues >= 0 && m_cuesFinished > clickCues) {
            // A click the page took is answered by a cue, whose end opens the page again.
            clickCues = -1;
            ++next;
        }
        // The part has ended when the finish page or a part menu shows. With 3 answers and next at
        // 2 this fails as "2 of 3 answers given".
        if (finishPageShown() || partMenuShown() || tabbedMenuShown()) {
            if (next < answers.size())
                return fail(QStringLiteral("the part ended with %1 of %2 answers given").arg(next).arg(answers.size()));
            return true;
        }
        ZamtoCourseMainWidget *page = coursePage();
        ZamtoCourseWidgetBase *exercise = page ? page->currentWidget() : nullptr;
        // Checked before the exercise is, so leaving works even when the page shows no exercise.
        if (leaveAfter && next >= answers.size()) {
            // The page has answered the last answer once nothing plays or records for a while.
            if (m_recording || m_ownRecording || m_cueActive)
                quiet.invalidate();
            else if (!quiet.isValid())
                quiet.start();
            else if (quiet.elapsed() > 1000)
                return leavePart();
        }
        if (next < answers.size() && exercise) {
            const Answer &answer = answers.at(next);
            // The wav of the next spoken answer after this one is set before the click, for a page
            // that starts recording straight away.
            if (answer.kind == Answer::Pick || answer.kind == Answer::Card) {
                // A page may start its recording as soon as the pupil has clicked: the
                // microphone already hears what the pupil will say after the click.
                for (int i = next + 1; i < answers.size(); ++i)
                    if (answers.at(i).kind == Answer::Speak) {
                        qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(answers.at(i).wav));
                        break;
                    }
            }
            // A Speak answer is counted only through m_results; the page starts the recording
            // itself and the pupil presses nothing unless the score is late.
            if (answer.kind == Answer::Speak) {
                qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(answer.wav));
                auto *done = page->bottomControlWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonRecordFinish"));
                // Spoken out, the pupil waits for the score, which comes about a second after the
                // speech; only when it does not come does the pupil press the button that ends
                // the recording.
                if (m_recording && m_recordingClock.elapsed() > answer.wavMs / micSpeed() + kWaitForScoreMs && done
                    && done->isVisible() && done->isEnabled()) {
                    step(QStringLiteral("finish recording"));
                    clickWidget(done);
                    // Restarting the clock keeps the button from being pressed again on every 20
                    // ms loop.
                    m_recordingClock.restart();
                }
            } else if (answer.kind == Answer::SpeakButton) {
                qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(answer.wav));
                BottomControlWidget *bottom = page->bottomControlWidget();
                auto *speakButton = bottom->findChild<QPushButton *>(QStringLiteral("pushButtonSpeak"));
                auto *done = bottom->findChild<QPushButton *>(QStringLiteral("pushButtonRecordFinish"));
                // The speak button is pressed only while nothing plays or records and no press is
                // pending.
                if (ownBefore < 0 && !m_ownRecording && !m_recording && !m_cueActive && speakButton
                    && speakButton->isVisible() && speakButton->isEnabled()) {
                    step(QStringLiteral("press the speak button"));
                    // Snapshot of finished own recordings; one more means the answer is given.
                    ownBefore = m_ownRecordingsDone;
                    clickWidget(speakButton);
                    sinceClick.start();
                } else if (ownBefore >= 0 && !m_ownRecording && sinceClick.elapsed() > 8000) {
                    // A press the program did not take is made again.
                    ownBefore = -1;
                } else if (m_ownRecording && m_ownRecordingClock.elapsed() > answer.wavMs / micSpeed() + 500 && done
                           && done->isVisible() && done->isEnabled()) {
                    step(QStringLiteral("finish recording"));
                    clickWidget(done);
                    m_ownRecordingClock.restart();
                }
            } else if (answer.kind == Answer::Card) {
                // A card is clicked when the page is quiet: not during a cue or a recording.
                if (!m_cueActive && !m_recording) {
                    const QList<VocabularyLookAndRepeatItem *> cards = wordCards(exercise);
                    // Positions count from zero in reading order; a place outside the visible
                    // cards fails the whole part at once.
                    if (answer.position < 0 || answer.position >= cards.size())
                        return fail(QStringLiteral("no word card at place %1 (%2 cards show)").arg(answer.position).arg(cards.size()));
                    step(QStringLiteral("click the word card %1").arg(answer.position + 1));
                    clickWidget(cards.at(answer.position));
                    // A card click waits for no cue, so the answer counts at once.
                    ++next;
                }
            } else if (clickCues >= 0) {
                // A click the page ignored is made again. One whose cue has started was taken,
                // however long a busy machine takes to play the cue to its end.
                if (sinceClick.elapsed() > 8000 && m_cuesStarted == clickStarts && !m_cueActive)
                    clickCues = -1;
            } else if (!m_cueActive && answer.kind == Answer::Pick) {
                for (PrimaryVocabularyQuizSentenceItem *card : exercise->findChildren<PrimaryVocabularyQuizSentenceItem *>()) {
                    // The first visible, enabled picture whose correctness matches the wanted one
                    // is clicked; the snapshots are taken before the click so a cue it starts at
                    // once is counted.
                    if (card->isVisible() && card->isEnabled() && card->isCorrect() == answer.right) {
                        step(answer.right ? QStringLiteral("pick the right picture") : QStringLiteral("pick a wrong picture"));
                        clickCues = m_cuesFinished;
                        clickStarts = m_cuesStarted;
                        sinceClick.start();
                        clickWidget(card);
                        break;
                    }
                }
            } else if (!m_cueActive) {
                for (SelectItemWidget *tile : exercise->findChildren<SelectItemWidget *>()) {
                    // Any other answer is a tile whose trimmed text equals the answer's text; if
                    // none shows yet, the loop tries again 20 ms later.
                    if (tile->isVisible() && tile->isEnabled() && tile->getContentText().trimmed() == answer.text) {
                        step(QStringLiteral("click ") + answer.text);
                        clickCues = m_cuesFinished;
                        clickStarts = m_cuesStarted;
                        sinceClick.start();
                        clickWidget(tile);
                        break;
                    }
                }
            }
        }
        QTest::qWait(20);
    }
    // Time ran out without the part ending; the count tells how far the pupil got.
    return fail(QStringLiteral("the part did not end (%1 of %2 answers given)").arg(next).arg(answers.size()));
}

bool Pupil::leavePart()
{
    step(QStringLiteral("leave the part"));
    ZamtoCourseMainWidget *page = coursePage();
    // The top bar is used only while the course page is visible.
    QWidget *bar = page && page->isVisible() ? page->topControlWidget() : nullptr;
    if (!clickWidget(bar ? bar->findChild<QPushButton *>(QStringLiteral("pushButton")) : nullptr))
        return fail(QStringLiteral("no top bar with a way back shows"));
    // Leaving a part returns to its part menu, plain or tabbed.
    return waitFor([this] { return partMenuShown() || tabbedMenuShown(); }, QStringLiteral("the part menu after leaving the part"));
}

namespace {

// The test widget counts only while visible; otherwise callers see null.
MasteryTestMainWidget *masteryTest()
{
    ZoMasteryTestPageHandle *handle = ZoRouterManager::instance()->masteryTestPage();
    auto *test = handle ? qobject_cast<MasteryTestMainWidget *>(handle->widget()) : nullptr;
    return test && test->isVisible() ? test : nullptr;
}

// The visible, enabled option of a test question that shows `text`: a lettered row, a word chip
// of a sentence to complete or a word tile.
QWidget *optionRow(QWidget *question, const QString &text)
{
    // Options are searched in this order: lettered rows, word chips, then word tiles; the first
    // visible, enabled one with a child label of exactly this text is returned.
    QList<QWidget *> options;
    for (MReadAndClickItemWidget *row : question->findChildren<MReadAndClickItemWidget *>())
        options << row;
    for (ClickItemWidget *chip : question->findChildren<ClickItemWidget *>())
        options << chip;
    for (SelectItemWidget *tile : question->findChildren<SelectItemWidget *>())
        options << tile;
    for (QWidget *row : qAsConst(options)) {
        if (!row->isVisible() || !row->isEnabled())
            continue;
        for (QLabel *label : row->findChildren<QLabel *>())
            if (label->text().trimmed() == text)
                return row;
    }
    return nullptr;
}

} // namespace

bool Pupil::startMasteryTest(const QString &lessonName)
{
    step(QStringLiteral("open the test ") + lessonName);
    // A test taken again: its lesson page comes back a moment after the last score.
    ZamtoLessonItemBase *card = nullptr;
    // The card is assigned inside the condition, so it holds the card found on the loop that ended
    // the wait.
    if (!waitFor([&] { return (card = showing(visibleWidgets<ZamtoLessonItemBase>(), lessonName)) != nullptr; },
                 QStringLiteral("a lesson card that shows \"%1\"").arg(lessonName)))
        return false;
    clickWidget(card);
    // masteryTest() is called again each time because the test widget may not exist yet.
    if (!waitFor([] { return masteryTest() && masteryTest()->homePage() && masteryTest()->homePage()->isVisible(); },
                 QStringLiteral("the home page of the test ") + lessonName))
        return false;
    step(QStringLiteral("start the test"));
    clickWidget(masteryTest()->homePage()->findChild<QPushButton *>(QStringLiteral("pushButtonStart")));
    // The test has started once it shows a current question.
    return waitFor([] { return masteryTest() && masteryTest()->currentWidget(); },
                   QStringLiteral("the first question of ") + lessonName);
}

// Answers a mastery test and reads its score; m_masteryScore stays -1 unless the score badge shows
// a number.
bool Pupil::playMasteryTest(const QList<Answer> &answers)
{
    step(QStringLiteral("take the test"));
    m_masteryScore = -1;
    int next = 0;
    int resultsBefore = m_results;
    // QPointer becomes null when the clicked row is deleted, which counts as the click being
    // taken, as does the row being hidden.
    QPointer<QWidget> clicked;
    bool clickDue = false; // a click made, its row not yet gone
    QElapsedTimer sinceClick;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 4 * m_patienceMs) {
        // A click the question took rebuilds its rows, however late a busy machine gets to it; one
        // it did not take is made again.
        if (clickDue && (!clicked || !clicked->isVisible())) {
            clickDue = false;
            clicked = nullptr;
            ++next;
        } else if (clickDue && sinceClick.elapsed() > 5000) {
            clickDue = false;
            clicked = nullptr;
        }
        // A spoken answer that ends the test is given before its score shows.
        if (m_results > resultsBefore) {
            resultsBefore = m_results;
            // Only a due Speak answer advances on a result; option clicks are counted by their
            // rows going away.
            if (next < answers.size() && answers.at(next).kind == Answer::Speak)
                ++next;
        }
        MasteryTestMainWidget *test = masteryTest();
        // The score page ends the test; it counts as a success only when every answer was given.
        if (test && test->scoreWidget()->isVisible()) {
            if (next < answers.size())
                return fail(QStringLiteral("the test ended with %1 of %2 answers given").arg(next).arg(answers.size()));
            // The badge says "您的得分N分".
            if (auto *badge = test->scoreWidget()->findChild<QLabel *>(QStringLiteral("scoreLabel"))) {
                // The first run of digits in the badge is taken, so "您的得分85分" gives 85; with no
                // digits the score stays -1.
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)")).match(badge->text());
                if (m.hasMatch())
                    m_masteryScore = m.captured(1).toInt();
            }
            return true;
        }
        QWidget *question = test ? test->currentWidget() : nullptr;
        if (next < answers.size() && question) {
            const Answer &answer = answers.at(next);
            if (answer.kind == Answer::Speak) {
                qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(answer.wav));
                auto *done = test->findChild<QPushButton *>(QStringLiteral("pushButtonRecordFinish"));
                // The same timing as in play: the finish button is pressed only when the score is
                // more than 6 seconds late.
                if (m_recording && m_recordingClock.elapsed() > answer.wavMs / micSpeed() + kWaitForScoreMs && done
                    && done->isVisible() && done->isEnabled()) {
                    step(QStringLiteral("finish recording"));
                    clickWidget(done);
                    m_recordingClock.restart();
                }
            } else if (!clickDue) {
                if (QWidget *row = optionRow(question, answer.text)) {
                    // The question after the click may record at once: the microphone already
                    // hears what the pupil will say then.
                    for (int i = next + 1; i < answers.size(); ++i)
                        if (answers.at(i).kind == Answer::Speak) {
                            qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(answers.at(i).wav));
                            break;
                        }
                    step(QStringLiteral("click ") + answer.text);
                    clicked = row;
                    clickDue = true;
                    sinceClick.start();
                    clickWidget(row);
                }
            }
        }
        QTest::qWait(20);
    }
    return fail(QStringLiteral("the test did not end (%1 of %2 answers given)").arg(next).arg(answers.size()));
}

bool Pupil::leaveFinishPage()
{
    step(QStringLiteral("leave the finish page"));
    ZamtoCourseMainWidget *page = coursePage();
    // Fails unless the course page currently shows its finish widget.
    auto *finish = page ? qobject_cast<ZamtoCourseFinish *>(page->currentWidget()) : nullptr;
    if (!finish)
        return fail(QStringLiteral("no finish page"));
    clickWidget(finish->findChild<QPushButton *>(QStringLiteral("pushButton_return")));
    // The lesson is done: back to its lesson page.
    return waitFor(
        [] {
            return qobject_cast<ZamtoSchoolGradeWidget *>(ZamtoMainWindow::instance()->currentPage())
                && ZamtoMainWindow::instance()->currentPage()->isVisible();
        },
        QStringLiteral("the lesson page after the finish page"));
}

bool Pupil::goHome()
{
    step(QStringLiteral("back to the home page"));
    ZamtoMainWidget *home = m_manager->mainWidget();
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // Up to ten back clicks, 50 ms apart, until the home page is current; a visible part menu's
    // back button comes first, then the current page's own.
    for (int i = 0; i < 10 && window->currentPage() != home; ++i) {
        QWidget *back = nullptr;
        for (ZamtoSelectLessonSubMenuWidget *menu : visibleWidgets<ZamtoSelectLessonSubMenuWidget>())
            back = menu->findChild<QPushButton *>(QStringLiteral("pushButton"));
        if (!back && window->currentPage())
            back = window->currentPage()->findChild<QPushButton *>(QStringLiteral("pushButton"));
        if (!clickWidget(back))
            return fail(QStringLiteral("no way back from %1").arg(window->currentPage()->metaObject()->className()));
        QTest::qWait(50);
    }
    // The home page must also be visible, not only current; the failure message states what showed
    // instead.
    if (waitFor([window, home] { return window->currentPage() == home && home->isVisible(); }, QStringLiteral("the home page")))
        return true;
    return fail(QStringLiteral("the home page: current %1, home visible %2, window visible %3")
                    .arg(QLatin1String(window->currentPage() ? window->currentPage()->metaObject()->className() : "none"))
                    .arg(home->isVisible())
                    .arg(window->isVisible()));
}

bool Pupil::openDataTab()
{
    step(QStringLiteral("open the data tab"));
    ZamtoMainWidget *home = m_manager->mainWidget();
    if (!home)
        return fail(QStringLiteral("no home page"));
    clickWidget(home->findChild<QPushButton *>(QStringLiteral("pushDataButton")));
    // Tab index 1 is the data tab that this button opens.
    return waitFor([home] { return home->currentTab() == 1; }, QStringLiteral("the data tab"));
}

bool Pupil::logOut()
{
    step(QStringLiteral("log out"));
    ZamtoMainWidget *home = m_manager->mainWidget();
    if (!home)
        return fail(QStringLiteral("no home page"));
    // Log-out starts from the home page, where the settings button is.
    if (!goHome())
        return false;
    clickWidget(home->findChild<QPushButton *>(QStringLiteral("pushSettingButton")));
    QPushButton *logout = nullptr;
    // The log-out button is looked up again on each poll, as the settings view may build it only
    // after the click.
    if (!waitFor(
            [home, &logout] {
                logout = home->findChild<QPushButton *>(QStringLiteral("pushButtonlogout"));
                return logout && logout->isVisible();
            },
            QStringLiteral("the log-out button")))
        return false;
    clickWidget(logout);
    // Logged out means the log-in window shows and the main window is hidden.
    return waitFor(
        [this] { return m_manager->loginWidget()->isVisible() && !ZamtoMainWindow::instance()->isVisible(); },
        QStringLiteral("the log-in window after logging out"));
}
