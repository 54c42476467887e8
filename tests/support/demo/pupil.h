#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "zolanuchmanager.h"

class QWidget;
class ZamtoCourseMainWidget;

// Drives the whole program in this process as a pupil would: types and clicks on widgets found
// by their object names and the texts they show, speaks through the fake microphone, and waits
// for what the program shows next. Each step returns false, with error() saying what was
// missing, when the program does not get where it should.
class Pupil : public QObject
{
    Q_OBJECT
public:
    // One answer as the pupil gives it: a click on the option showing `text`, the recording of
    // `wav` (16 kHz mono) played into the microphone, a pick among picture cards that show no
    // text, which the pupil tells apart by what they show (the right picture or a wrong one), a
    // click on the word card at `position` of a card grid (0 first, in reading order), or a
    // recording of the pupil's own: a press on the bottom bar's speak button, `wav` said into the
    // microphone, then a press on the button that ends the recording.
    struct Answer
    {
        enum Kind { Click, Speak, Pick, Card, SpeakButton };
        Kind kind = Click;
        QString text;
        QString wav;
        int wavMs = 0;
        bool right = false;
        int position = -1;
        static Answer click(const QString &text) { return {Click, text, QString(), 0, false, -1}; }
        static Answer speak(const QString &wav, int ms) { return {Speak, QString(), wav, ms, false, -1}; }
        static Answer pick(bool right) { return {Pick, QString(), QString(), 0, right, -1}; }
        static Answer card(int position) { return {Card, QString(), QString(), 0, false, position}; }
        static Answer speakButton(const QString &wav, int ms) { return {SpeakButton, QString(), wav, ms, false, -1}; }
    };

    // What main() does before the launch manager: pictures, hooks of the upper layers.
    static void prepareProgram();

    explicit Pupil(QObject *parent = nullptr);
    ~Pupil() override;

    // Starts the program's launch manager (the log-in window shows).
    void start();
    ZoLanuchManager *launchManager() const { return m_manager; }
    QString error() const { return m_error; }
    // Milliseconds allowed for each wait.
    void setPatience(int ms) { m_patienceMs = ms; }
    // Called with a short name of each step as it starts (for the stall report).
    void setStepListener(std::function<void(const QString &)> listener) { m_stepListener = std::move(listener); }

    bool logIn(const QString &user, const QString &password);
    bool enterCourse(const QString &courseName);
    bool chooseLevel(const QString &levelName);
    bool openUnit(const QString &unitName);
    // Clicks the lesson card and waits for its package and its part menu (plain or tabbed).
    bool openLesson(const QString &lessonName);
    // Clicks the tab of that name in the tabbed part menu and waits for its parts.
    bool openTab(const QString &tabName);
    // Opens the part from the part menu that shows, plain or tabbed.
    bool openPart(const QString &partName);
    // Plays the open part to its end with these answers in order; true once the part menu is
    // back or the finish page shows.
    bool playPart(const QList<Answer> &answers);
    // For a part that does not end by itself: gives these answers in order, waits until the
    // page has answered the last of them, then leaves the part through the top bar.
    bool answerThenLeave(const QList<Answer> &answers);
    // The top bar's back button; true once the part menu is back.
    bool leavePart();
    bool finishPageShown() const;
    bool partMenuShown() const;
    bool tabbedMenuShown() const;
    // The part menu's way back, to the lesson page.
    bool leavePartMenu();
    // Clicks the card of a mastery test, waits for the test's home page and starts the test.
    bool startMasteryTest(const QString &lessonName);
    // Answers the test's questions in order (a click on the option row showing the text, or a
    // recording); true once the test's score shows, which masteryScore() then gives.
    bool playMasteryTest(const QList<Answer> &answers);
    int masteryScore() const { return m_masteryScore; }
    // The finish page's way back, to the lesson page.
    bool leaveFinishPage();
    // Back buttons, page by page, to the home page.
    bool goHome();
    bool openDataTab();
    bool logOut();

    // Boxes the program opened on the way, as "title: text".
    QStringList boxes() const { return m_boxes; }
    ZamtoCourseMainWidget *coursePage() const;

private:
    bool fail(const QString &why);
    bool waitFor(const std::function<bool()> &condition, const QString &what, int ms = -1);
    void step(const QString &name);
    void answerBoxes();
    bool clickWidget(QWidget *w);
    bool play(const QList<Answer> &answers, bool leaveAfter);

    QPointer<ZoLanuchManager> m_manager;
    QString m_error;
    int m_patienceMs = 30000;
    std::function<void(const QString &)> m_stepListener;
    QStringList m_boxes;
    QList<QObject *> m_boxesSeen;
    bool m_confirmBoxes = true;
    bool m_cueActive = false;
    int m_cuesStarted = 0;
    int m_cuesFinished = 0;
    int m_results = 0;
    bool m_recording = false;
    bool m_ownRecording = false; // the pupil's own recording (the speak button)
    int m_ownRecordingsDone = 0;
    QElapsedTimer m_ownRecordingClock;
    QElapsedTimer m_recordingClock;
    int m_masteryScore = -1;
};
