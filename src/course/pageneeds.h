#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "kivrangetclassinfo.h"
#include "refusal.h"

// What a page cannot do without of the event it is given, each demand with the reason the page
// cannot do without it and the failure the learner meets without it, and which events the page passes over by itself
// (nothing of the event shown, no sound, no row: the next event follows at once). Each page class states its own in a
// static pageNeeds(type), beside the code that relies on it; its registration carries them to the
// part check (partfilecheck.h), which refuses a part whose event lacks what its page needs, or of
// which every event would be passed over. What a page copes with by itself (a title taken from
// the answer, a default picture, an event it passes over) is no demand: a refused part is a whole
// part taken from the learner.
// Where an event stands when its page is given it, as far as the page's way with it depends on
// that: its place in the list the player plays, and whether the part's introduction is still
// there for the page to take (only the first page of a part that takes it gets it). The player
// and the part check both have it from the part's steps (partsteps.h).
struct EventPlace
{
    int index = 0;
    int count = 1;
    bool introductionLeft = false;
    // The list the event is played in, when the page's way depends on the others (a passage).
    const QVector<kivranevents> *list = nullptr;
    // The part it is of, for a page that shows more of the part than its list (the words of a grid).
    const kivrangetClassInfo *part = nullptr;
    // Judged as one of the events a page that takes its whole list lays out as its own (a card of
    // a grid), not as the event the page is given.
    bool laidOut = false;
    // Played by the unit test, whose questions go on by themselves once their time is out, and
    // which takes none of a page's requests to skip what follows.
    bool test = false;
};

class PageNeeds
{
public:
    enum Field {
        Text,                // `text`
        Answer,              // `answer`
        TextOrAnswer,        // `text`, its rich form `html_text`, or `answer`
        Passage,             // `content` or `html_text`
        PassageOrSound,      // the passage, or a sound of its own that says it
        ClozeAnswer,         // `cloze_answer`, a word at least
        Picture,             // `picture`
        Shown,               // something of its own to show or play: a text, a picture or a segment
        Sound,               // a sound of its own that plays: an audio `media_filename` with its time range
        TextOrSound,         // `text`, or a sound of its own
        OtherTexts,          // `items_other`, each with a text
        Answers,             // `answers`, one with a text at least
        MtTextOrSound,       // `mt_text.text`, or a sound of its own or of `mt_text`
        AnswerOrText,        // `answer`, or `text` when it is empty: what a reading aloud is scored against
        ShownOrIntroduction, // something of its own (Shown), or the part's introduction to play first
    };
    // What an item (an option, a thing of a game, a piece of an answer) shows: an item without it
    // is an empty box, whatever the file held there (a word, null, a number or an object with the
    // wrong kinds, all of which read as an empty item).
    enum class ItemShows { Text, Picture, TextAndPicture, TextOrPicture, TextOrFile };
    // An option may be passed over and the question still asked with the others, unless it is the
    // right one; a piece (a word of the sentence to form, a step of an order) may not: without it
    // the answer cannot be made. A thing she names by its word rather than picks (the animal she
    // feeds) goes as an option does while the one she names shows; where it does not, or none
    // does, she may still hear its word, and the page's own decision (decides()) tells what she
    // meets: nothing goes then.
    enum class ItemRole { Option, Piece, Said };

    using Context = EventPlace;

    // What a page does with an event.
    enum class Way {
        Shows,           // shows it and asks what it asks
        PassesOver,      // goes on at once: nothing of it shown or heard, the introduction left
        PlaysAndGoesOn,  // plays its sounds (the introduction with them) and goes on, asking nothing
        ShowsNothing,    // puts it on the page among others, where it shows nothing
        EndsPart,        // ends the part with it, asking nothing: nothing after it is shown
        ShowsAndEndsPart, // shows a notice of its own for it and ends the part: nothing after it is shown
    };
    // A page's own decision on an event, where its Way depends on more than what the event lacks
    // (decides()): a Way with the reason for the log, or a problem when the page cannot show it.
    struct Decision
    {
        Way way = Way::Shows;
        QString reason;
        Refusal problem;
        static Decision shows() { return {}; }
        static Decision goes(Way way, const QString &reason) { return {way, reason, Refusal()}; }
        // The failure the learner meets where the page is given the event all the same.
        static Decision refused(Refusal::Failure failure, const QString &problem)
        {
            return {Way::Shows, QString(), Refusal(failure, problem)};
        }
    };

    using Test = std::function<bool(const kivranevents &)>;
    using ContextTest = std::function<bool(const kivranevents &, const Context &)>;

    // Nothing stated: a page registered without its needs (a test's stand-in).
    PageNeeds() = default;
    // A page that shows whatever its event holds and needs nothing of it.
    static PageNeeds nothing();
    // A listen-and-repeat page, of whatever family: it plays the event's media step and has the
    // learner say it after; it shows nothing of the event but what that step brings (its picture
    // beside its sound, or a video), which `mediaStepPlays` tells. An event with nothing of its own
    // and no steps it passes over, or, with the part's introduction left for it, plays the
    // introduction for and goes on; steps that record need the media step or the introduction
    // first, and a sentence to say needs the media step (passesOverNothingShown,
    // needsShownBeforeRecording); what is said is scored against `text`.
    static PageNeeds listenAndRepeat(Test mediaStepPlays);

    // Each demand says what the learner meets where the page is given an event without it
    // (`failure`), and why (`reason`).
    PageNeeds &needs(Field field, Refusal::Failure failure, const QString &reason);
    // A demand of the page's own: `has` says whether the event holds it, `field` names it for
    // the log.
    PageNeeds &needs(Test has, const QString &field, Refusal::Failure failure, const QString &reason);
    // The failure of the demand stated last is what the learner meets of an event of nothing too
    // (a blank card dragged and judged all the same), not a page with nothing she can answer.
    PageNeeds &evenOfNothing();
    // Needed only when a step of the event asks the learner to say something ("sr").
    PageNeeds &needsWhenSpoken(Field field, Refusal::Failure failure, const QString &reason);
    // What the learner says is scored against `field`: an event without it has the page ask her to
    // say a sentence it never gave (the speech service answers an empty one at once, and nothing she
    // says can be right). Stated once for every page that scores a sentence said.
    PageNeeds &needsSentenceSaid(Field field);
    // The same, where only a step that has the learner say something ("sr") scores it.
    PageNeeds &needsSentenceSaidWhenSpoken(Field field);
    // The question the event's options answer, in `field`: options to a question never put have the
    // learner answer what was never asked of her. Without options there is no such question (what
    // is missing then is the items', stated by items()).
    PageNeeds &needsQuestionOfOptions(Field field, const QString &reason);
    // The event's `items`: what each shows, and the fewest the page can work with once those that
    // show nothing are passed over; `failure` is what too few of them leave the learner with.
    // Stated once: a page with two kinds of items has no one rule.
    PageNeeds &items(ItemShows shows, ItemRole role, int fewest, Refusal::Failure failure, const QString &reason);
    // Where no item shows what items() asks of it but some show a text or a picture, they are on the
    // page all the same, and the learner meets `failure` (words without their pictures to match).
    PageNeeds &itemsPartlyShown(Refusal::Failure failure, const QString &reason);
    // The same of the options of each question of `multipleChoicesList`; a question without
    // options must at least say, show or play something.
    PageNeeds &optionsOfEachQuestion(ItemShows shows, int fewest, Refusal::Failure failure, const QString &reason);
    // Events the page passes over (Way::PassesOver): the frame that gives the page its events acts
    // on this before the page's load (ExercisePage::passOverEvent), so the page never sees them;
    // `what` names them for the log. Each call adds a test: an event any of them holds for is
    // passed over.
    PageNeeds &passesOver(Test test, const QString &what);
    PageNeeds &passesOver(ContextTest test, const QString &what);
    // Events the page takes and plays, the part's introduction with them, asking nothing, and then
    // goes on (Way::PlaysAndGoesOn); `what` names them for the log. Each call adds a rule.
    PageNeeds &playsAndGoesOn(ContextTest test, const QString &what);
    // Events for which `test` holds have nothing for the page to show or ask: where the part's
    // introduction is left for the page, it takes it, shows what the event has, plays the
    // introduction and goes on; where none is left, the event is passed over.
    PageNeeds &passesOverUnlessIntroduction(Test test, const QString &what);
    // An event with nothing of its own and no steps (endsWithNothingShown), by the rule above.
    PageNeeds &passesOverNothingShown();
    // Something of the event's own to show or play, for steps that have the learner record and
    // hear back what was given.
    PageNeeds &needsShownBeforeRecording();
    // For a page that shows other than all an event holds, by what the page itself shows or plays
    // of it before its steps (`shows`), and which of that puts the sentence to her (`says`): a step
    // that records needs something of it, or the part's introduction played first; a step that has
    // her say the sentence needs it put to her.
    PageNeeds &needsShownBeforeRecording(ContextTest shows, Test says);
    // A game of fewer things than a game is played with is passed over (tooFewThings).
    PageNeeds &passesOverTooFewThings();
    // An event without `field` (or for which `shows` does not hold) is on the page but shows or
    // asks nothing there (a card of a grid without its picture): the others can still be shown,
    // so it is no reason to refuse the part, but a part of nothing else shows nothing. `what`
    // names such events for the log. Each call adds a rule.
    // `alone` is what the learner meets of a part whose pages have only such events: a blank page
    // that waits, a page that stands with nothing she can answer, or nothing asked before the part
    // ends.
    PageNeeds &showsNothingWithout(Field field, Refusal::Failure alone, const QString &what);
    PageNeeds &showsNothingWithout(ContextTest shows, Refusal::Failure alone, const QString &what);
    // The page's own way with an event, decided by the function its loadData decides by, where it
    // depends on where the event stands (a sound to play first) or on more than one field. Asked
    // after the passes over, before the demands; a Decision that shows leaves the event to them.
    PageNeeds &decides(std::function<Decision(const kivranevents &, const Context &)> decide);
    // The page never takes the part's introduction: it stays for the page of a later event.
    PageNeeds &leavesIntroduction();
    // The page plays the part's introduction with every event it is given, while it is there,
    // without taking it.
    PageNeeds &playsIntroductionEachTime();
    // The page takes the part's introduction and never plays it: the part is silent after it.
    PageNeeds &silencesIntroduction();
    // The page takes every event of its list at once, each shown by it by what it needs, and ends
    // the part itself: an event of another type after it never gets a page of its own. `whole`
    // says which list: the one its player plays, or the part's dataList (a grid of words).
    enum class Whole { PlayedList, PartDataList };
    PageNeeds &takesWholeList(Whole whole = Whole::PlayedList);
    // A page that takes its whole list hands the part back to its player where it comes, in that
    // list, to an event it passes over: its player goes on with the next event of its own count.
    PageNeeds &handsBackAtPassedOver();
    // A page that takes its whole list and goes through it from the event it is given on: it lays
    // out as its own only the events after that one; those before it, which had their own pages,
    // are never shown on it.
    PageNeeds &laysOutFromItsEvent();
    // The page takes every event of its type in its list, and its player goes on after the last
    // of them once the page is done: an event of another type between them is never shown.
    PageNeeds &takesRunOfItsType();
    // The page never ends its event by itself: once the learner is through it, she leaves the part
    // through the top bar (its way back, which writes the part's record; the homework's finish).
    PageNeeds &leftThroughTopBar();
    // The list the page is given (setAllEventList) is kept for the accuracy summary, which the
    // page shows on the last event of that list (ExercisePage::keepSummaryOf), also on one it
    // passes over.
    PageNeeds &keepsAccuracySummary();

    bool isStated() const { return m_stated; }
    bool keepsSummary() const { return m_keepsSummary; }
    bool isLeftThroughTopBar() const { return m_leftThroughTopBar; }
    // A fault of the statement itself (a rule stated twice that cannot be both), empty when none;
    // a page whose needs have one has every part refused, and the registration test names it.
    QString fault() const { return m_fault; }
    bool passesOver(const kivranevents &event, const Context &context = Context()) const;

    // What the part check makes of one event: a problem for the log when the page cannot show it,
    // otherwise the page's way with it. Options that show nothing are judged as passed over,
    // where the page can do without them; `where` names the event for the log ("events[2]").
    struct Verdict
    {
        Refusal problem;
        Way way = Way::Shows;
        QString reason; // why the page does not simply show it
        // The page that gets the event takes the part's introduction with it.
        bool takesIntroduction = true;
        // The page takes the whole list (takesWholeList), its player's or the part's dataList.
        bool takesWholeList = false;
        // It hands the part back at an event of that list it passes over (handsBackAtPassedOver).
        bool handsBack = false;
        // It lays out only the events of its list after the one it is given (laysOutFromItsEvent).
        bool laysOutFromItsEvent = false;
        Whole whole = Whole::PlayedList;
        // The page takes the run of its type (takesRunOfItsType).
        bool takesRunOfItsType = false;
        // The page plays the introduction, while it is there, without taking it.
        bool playsIntroduction = false;
        // Of a page that shows nothing of the event: what the learner meets where nothing else asks.
        Refusal::Failure alone = Refusal::Failure::NothingAsked;
    };
    Verdict judge(const kivranevents &event, const QString &where, const Context &context = Context()) const;
    // Takes out of the event the options that show nothing where the page can do without them
    // (each with a line in the log), so that the page asks with the others; a part is given to
    // its pages only after this.
    void dropBlankOptions(kivranevents &event, const QString &where) const;

    // Whether the event has something of its own to show or play: a text, a picture, or a segment
    // that plays and ends by itself.
    static bool hasOwnContent(const kivranevents &event);
    // Whether the event has a sound or video segment of its own that plays and ends by itself.
    static bool playsSegment(const kivranevents &event);
    // Whether the event has a sound of its own that plays and ends by itself.
    static bool playsSound(const kivranevents &event);
    // Whether a segment of that type, file and time range plays and ends by itself (a picture does
    // not play).
    static bool segmentPlays(const QString &mediaType, const QString &file, const QString &timeRange);
    // Whether a step of the event asks the learner to say something.
    static bool asksToSpeak(const kivranevents &event);
    // An event with nothing of its own and no steps: a page that plays its medium (which the
    // frame counts as heard at once when there is none it can play) and then its steps shows
    // nothing of it and goes on.
    static bool endsWithNothingShown(const kivranevents &event);
    // An event of nothing at all: nothing of its own to show or play, no answer, items, questions,
    // sentences or wording.
    static bool holdsNothing(const kivranevents &event);
    // A game's event with fewer things (`items`) than AnswerRules::kFewestGameThings.
    static bool tooFewThings(const kivranevents &event);

private:
    struct Demand
    {
        Field field;
        ContextTest has; // a demand of the page's own, instead of `field`
        QString name;
        bool whenSpoken;
        Refusal::Failure failure;
        QString reason;
        // Its failure is what the learner meets of an event of nothing too (a recording made with
        // nothing given), not a page that stands with nothing she can answer.
        bool holdsOfNothing = false;
        // The learner is asked to say what it holds (needsSentenceSaid): of an event of nothing, she
        // is asked for an empty sentence.
        bool sentenceSaid = false;
    };
    struct Rule
    {
        ContextTest test;
        QString what;
        Refusal::Failure alone = Refusal::Failure::NothingAsked;
    };
    // Whether the page has the learner say the event's sentence (needsSentenceSaid).
    bool saysSentence(const kivranevents &event) const;
    // The steps of judge(), in the order it takes them; each that settles the verdict says so and
    // the judging stops there.
    // What the statement says of every event: the introduction, the list the page takes.
    Verdict statedWays() const;
    // A statement that cannot hold refuses every event.
    bool statementFault(Verdict &v, const kivranevents &given, const QString &where) const;
    bool passedOver(Verdict &v, const kivranevents &event, const Context &context) const;
    // An event a page lays out among others that it plays and goes on from, or shows nothing of.
    bool laidOutWithoutAsking(Verdict &v, const kivranevents &given, const Context &context) const;
    // Options that show nothing and may not go (`problem`, from takeOutBlankOptions).
    bool blankOptions(Verdict &v, const Refusal &problem, const QString &type) const;
    bool goesOnAfterPlaying(Verdict &v, const kivranevents &event, const Context &context) const;
    bool ownDecision(Verdict &v, const kivranevents &event, const QString &where, const Context &context) const;
    // A grid of the part's words is judged by its cards, not by the event it is given.
    bool judgedByCards(const Context &context) const;
    bool unmetDemand(Verdict &v, const kivranevents &event, const QString &where, const Context &context) const;
    bool showsNothingByRule(Verdict &v, const kivranevents &event, const Context &context) const;
    // Marks an event the page shows nothing of; the items and questions are judged all the same.
    void showsNothing(Verdict &v, const kivranevents &event, const Context &context) const;
    // Too few items left once those that show nothing are out (`given`: as the file holds them).
    void itemsProblem(Verdict &v, const kivranevents &given, const kivranevents &event, const QString &where) const;
    // A question with too few options left, or one that asks nothing.
    void questionsProblem(Verdict &v, const kivranevents &given, const kivranevents &event, const QString &where) const;
    // The first demand the event does not meet, and which one (`demand`, where given).
    Refusal missing(const kivranevents &event, const Context &context, const Demand **demand = nullptr) const;
    // Why no card of the part's dataList shows anything on a grid of them (`grid`: where the grid
    // stands, the introduction it plays first with it); empty where one does. A dataList of no
    // card is the grid's own decision to refuse, asked before its cards.
    QString cardsShowNothing(const Context &grid, Refusal::Failure *alone) const;
    // The items that show nothing and may go (an option, not the right one), taken out; what is
    // wrong when one of them may not. `where` names the list for the log ("events[2].items").
    Refusal takeOutBlank(QVector<kivranDataListItem> &items, const QString &where, bool log) const;
    Refusal countProblem(int given, int kept, const QString &where) const;
    // The statement's items, options of its questions included, with those that show nothing
    // taken out; what is wrong when that cannot be.
    Refusal takeOutBlankOptions(kivranevents &event, const QString &where, bool log) const;
    void setFault(const QString &fault);

    bool m_stated = false;
    QString m_fault;
    QVector<Demand> m_demands;
    bool m_hasItems = false;
    bool m_itemsOfQuestions = false;
    ItemShows m_itemShows = ItemShows::Text;
    ItemRole m_itemRole = ItemRole::Option;
    int m_fewestItems = 0;
    Refusal::Failure m_itemsFailure = Refusal::Failure::Stands;
    QString m_itemsReason;
    QVector<Rule> m_passesOver;
    QVector<Rule> m_playsAndGoesOn;
    QVector<Rule> m_showsNothing;
    std::function<Decision(const kivranevents &, const Context &)> m_decide;
    bool m_leavesIntroduction = false;
    bool m_playsIntroductionEachTime = false;
    bool m_silencesIntroduction = false;
    bool m_takesWholeList = false;
    bool m_handsBack = false;
    bool m_laysOutFromItsEvent = false;
    // A step that has the learner say something asks for the event's sentence (needsShownBeforeRecording).
    bool m_saysStepSentences = false;
    Whole m_whole = Whole::PlayedList;
    bool m_takesRunOfItsType = false;
    bool m_keepsSummary = false;
    bool m_leftThroughTopBar = false;
    bool m_hasPartlyShown = false;
    Refusal::Failure m_partlyShownFailure = Refusal::Failure::Stands;
    QString m_partlyShownReason;
};
