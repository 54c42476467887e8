#pragma once
#include <QPointer>
#include <QVector>

#include "answerrules.h"
#include "exercisepage.h"
#include "pageneeds.h"
#include "primarygamefinish.h"

class GameStage;

class widgetLabel;

// How long a decided game waits before the course page moves on.
namespace GameDelays {
constexpr int kSelectBag = 1000;
constexpr int kWritingCase = 1000;
constexpr int kColorToTrash = 2000;
constexpr int kPetShop = 2000;
constexpr int kFeedAnAnimal = 2000;
} // namespace GameDelays

// What the primary-school click games share: the scene on the part's background, the spoken
// prompts of the part before the request, the picks judged by the two-strike rule (a right pick,
// or the second wrong one in a row, decides the request; the first wrong one only asks again),
// the study row of each decided request, and the finish panel of the games that end on one.
// A request takes one decision: picks while its cue plays, after it is decided or once the game
// has handed over are not judged.
class PrimaryGamePage : public ExercisePage
{
    Q_OBJECT
public:
    // `formBackground` is the game's own picture, kept when the part names none.
    PrimaryGamePage(const QString &objectName, const QString &formBackground, const QSize &design,
                    QWidget *parent);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    // A game that lays out its own form (no scaled scene): it sets widgetBg itself.
    PrimaryGamePage(const QString &objectName, QWidget *parent);
    ~PrimaryGamePage() override;

    PrimaryGameFinish *finishPanel() const { return m_finish; }

    // Every game's event comes in here and goes to the game's loadGame. One with too few things
    // for a game (PageNeeds::passesOverTooFewThings, stated by pageNeeds() below) never comes: the
    // player passes it over before its load (passOverEvent).
    void loadData(const kivranevents _event, const int _step) final;

protected:
    // Loads an event the game plays; it begins with beginGameEvent.
    virtual void loadGame(const kivranevents &event, int step) = 0;
    // Starts the event's chain: the prompts one after the other, then the request.
    void startChain(const QVector<kivranevents> &prompts);
    // The request of the current question: the event's own media unless a game asks per item.
    virtual void playRequest();
    void playRequestOf(const QString &mediaType, const QString &file, const QString &timeRange);

    enum class Pick { Ignored, Right, TryAgain, Settled };
    // Judges a pick of the open request: plays the cue of the verdict and, when `withRows`,
    // writes the row of a decided request (the right item's or the pressed item's id).
    Pick judgePick(bool right, int contentId, bool withRows = true);
    // The decided request's cue has ended ("yes").
    virtual void requestDecided() {}

    // Hands over to the next event after `ms`, unless the page moved on meanwhile.
    void handOverAfter(int ms);

    // The finish panel over the main window; its buttons act only while this page still shows
    // the event that opened it.
    void showGameFinish(bool success);
    virtual void slot_ganmePlayAgain() {}
    void closeFinishPanel();

    // Starts an event of this game: forgets what the last one awaited and closes its panel.
    void beginGameEvent(const kivranevents &event, int step);

    widgetLabel *makeTile(QWidget *parent, const QString &name);
    // The lesson picture on a tile (or any piece) with the game's style text.
    static void showPicture(QWidget *w, const QString &styleText, const QString &file);
    // The lesson picture of a thing whose place the game lays out itself: drawn whole and in its
    // own shape inside the place, whatever shape the place has (an empty name takes it away).
    static void showFittedPicture(QWidget *w, const QString &file);
    // A tile for an item that is not there: hidden, no payload.
    static bool hasItem(const kivranevents &event, int index) { return index >= 0 && index < event.items.size(); }

    void slot_playOverThenNext(QString invoker) override;
    void slot_playSystemFinish(QString hint) override;
    void closeEvent(QCloseEvent *event) override;

    QWidget *widgetBg = nullptr;
    GameStage *m_stage = nullptr;
    kivranevents m_eventData;
    QVector<kivranevents> m_systemsList;
    int m_systemIndex = 0;
    int m_itemNum = 0;
    AnswerRules::TwoStrikeRetry m_retry;
    // Counts the events shown, so that a late press of the panel knows its event is gone.
    int m_eventSerial = 0;

private:
    QPointer<PrimaryGameFinish> m_finish;
};
