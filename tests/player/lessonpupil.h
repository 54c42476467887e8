#pragma once
// A lesson whose words agree, and a pupil who answers it as its words say.
//
// wholeEvent() gives, for every type a page is built for, an event as a lesson gives it: the
// sentence with a blank and the whole sentence in its answer, the right option marked among
// others, the pieces whose right order is the answer's, the sound that asks where a page asks by
// sound, every item and question with an id of its own. A pupil who reads (or hears) it can answer
// it right from its words alone, so that a wrong row is the page's fault, not the lesson's.
//
// LessonPupil is that pupil: she says the sentence the lesson gives, clicks the option the lesson
// marks right by the text or picture it shows, opens a blank and picks its word, puts pieces in the
// answer's order, drags a card to the column its categories name, and goes on the way the page
// shows once nothing is left to answer. She never makes a move she knows to be wrong.
//
// Beside them, the moves a pupil makes on a page (press what shows a text, open a blank, drag the
// page's card), which the part tables share.
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class MasteryTestMainWidget;
class ZamtoCoursePageCore;
class ZamtoTaskCourseMainWidget;

namespace lessonpupil {

// The lesson's folder: a picture of it is something of the lesson that a widget shows.
QString &lessonFolder();
// Whether the last widget pressed showed nothing of the lesson.
bool &pressedNothing();
// Whether the last card she dragged as she answers showed nothing of the lesson: she placed it by
// the lesson's word for the event she is on, not by anything the page gave her.
bool &draggedNothing();
// The content id of the card she last dragged into its place as she answers: a page that sets out
// the cards of several events in its own order shows one she is not placed on.
int &cardPlaced();

QWidget *visibleEnabled(QWidget *w);
// The widget on `root` (or on a window over it, as the game's finish panel) that shows `text`.
QWidget *showing(QWidget *root, const QString &text);
// Whether a widget one presses shows anything of the lesson: a text of more than its letter,
// a picture of the lesson's folder, or (a button) a text of its own.
bool showsLesson(QWidget *w);
void press(QWidget *w);
// One pick: the text an option shows, "tile:N" for the Nth thing of a school bag, "blank:N" for the
// Nth open blank of a cloze or a table, "class:X:N" for the Nth shown widget of class X,
// "name:X:N" pressed or "drag:X:N" (the page's card dragged into it; "drag:X:N:word" only where
// the card shows that word) for the Nth shown widget named X, "nothing:X" for one of class X that
// shows nothing, "shows:file" for the smallest widget showing the lesson's picture of that name,
// "next" for the bottom bar's next button, "leave" for the top bar's way back, "ownRecording" for
// a recording made with the bottom bar. False when it cannot be made.
bool pickOne(QWidget *page, QWidget *coursePage, const QString &what);
// A pick, or the first of its alternatives ("a|b") that can be made.
bool pick(QWidget *page, QWidget *coursePage, const QString &what);

// An event of `type` as a lesson gives it, whose words agree; its content id is `id` and the ids
// of its items and questions are made from it (id * 10 + n), none of them 0. Types a part asks
// together (the words to sort, the cells of a table) take their category from `id`, so that events
// of consecutive ids go to different places.
QJsonObject wholeEvent(const QString &type, int id);
// The part's keys that the events of `type` need (the categories a sorting, matching or table page
// places its words by, the passage key), over those any part has.
QJsonObject wholePartKeys(const QString &type);
// Whether the lesson asks the pupil something of an event of `type`: a row of hers is then due.
// A listening, a passage to read on, a title: nothing.
bool wholeEventAsks(const QJsonObject &event);
// Every id an event's rows may name: its content id, those of its questions and of its items.
QSet<int> idsOf(const QJsonObject &event);

class LessonPupil
{
public:
    // The part she plays; its events are those she may be on.
    void setPart(const QJsonObject &part);
    // The event she is on, found in the part by its content id (0: the part's first event).
    void setEvent(int contentId);
    void setEvent(const QJsonObject &event);
    QJsonObject event() const { return m_event; }

    // Notes what the pages asked of the media services: a sound of an item asks for that item.
    void hear(const QString &request);
    // The sentence she says when a page asks for `asked`: the lesson's words that were asked for,
    // or, where the page asks for words that are not the lesson's (or none), the lesson's sentence
    // for the event she is on.
    QString says(const QString &asked) const;

    // One move that answers rightly from the lesson's words; false when no right move is left to
    // make on the page.
    bool answerOnce(QWidget *page, QWidget *coursePage, const QJsonObject &lessonEvent, const QJsonObject &part);
    // One pick, once for the event, of an option the lesson holds wrong: one it does not mark right
    // whose text is none of the words its answer names. False where there is none, or none shows.
    // Not hers to make as she answers; it shows a page that takes any pick as right.
    bool pickWrongOnce(QWidget *page, QWidget *coursePage, const QJsonObject &lessonEvent);
    // Forgets the answers she gave the event she is on, so that she gives them again where the page
    // asks her again.
    void answerAgain();
    // The way on once nothing is left to answer: the page's own button if one shows and is
    // enabled, else the bottom bar's next button; false where there is none.
    bool goOn(QWidget *page, QWidget *coursePage);
    // The page's own button that hands in what she did on it (完成, 提交), where one shows and is
    // enabled; false where there is none.
    bool handIn(QWidget *page);

    // The moves she made, for a report.
    QStringList moves() const { return m_moves; }

private:
    bool once(const QString &key, const std::function<bool()> &move);
    bool pressOnce(QWidget *page, QWidget *coursePage, const QString &key, const QString &what);
    bool pressWayOn(QWidget *button, const QString &name);

    QJsonObject m_part;
    QJsonObject m_event;
    QSet<QString> m_done;
    QSet<QString> m_wentOn;
    // The events she has been put on: a way on pressed on one event may be pressed again on the next.
    int m_placed = 0;
    QStringList m_moves;
    QString m_lastItemSound; // the file of the last sound heard that an item of the lesson plays
    QString m_lastEventSound; // the file of the last sound heard that is an event's own
    int m_heard = 0;         // the requests heard
    int m_wordSoundAt = 0;   // of those, the last sound of a word of the part's dataList
    int m_recordedAt = 0;    // the requests heard when she last recorded a word
    QSet<QString> m_wordsTurnedTo; // the words of the part's dataList a grid played as a click would
};

// How far a part opened on the course page, the homework page or a test has got: its end (the
// test's finish, the homework's closing box, the course's finish page), or left. Made before the
// part opens, which may leave it at once; `opened` starts the test, or presses the homework's
// start box where it shows one (not before a summary).
class PartEnding
{
public:
    PartEnding(ZamtoCoursePageCore *page, bool homework);
    void opened(MasteryTestMainWidget *test);
    bool finished() const;
    bool wasLeft() const;
    ZamtoTaskCourseMainWidget *task() const { return m_task; }

private:
    ZamtoCoursePageCore *m_page;
    ZamtoTaskCourseMainWidget *m_task;
    QSignalSpy m_left;
    std::unique_ptr<QSignalSpy> m_testDone;
    std::unique_ptr<QSignalSpy> m_testLeft;
};

} // namespace lessonpupil
