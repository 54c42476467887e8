#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "kivrangetclassinfo.h"

// What a page cannot do without of the event it is given, each demand with the reason the page
// cannot do without it, and which events the page passes over by itself (nothing of the event
// shown, no sound, no row: the next event follows at once). Each page class states its own in a
// static pageNeeds(type), beside the code that relies on it; its registration carries them to the
// part check (partfilecheck.h), which refuses a part whose event lacks what its page needs, or of
// which every event would be passed over. What a page copes with by itself (a title taken from
// the answer, a default picture, an event it passes over) is no demand: a refused part is a whole
// part taken from the learner.
class PageNeeds
{
public:
    enum Field {
        Text,          // `text`
        Answer,        // `answer`
        TextOrAnswer,  // `text`, its rich form `html_text`, or `answer`
        Passage,       // `content` or `html_text`
        ClozeAnswer,   // `cloze_answer`, a word at least
        Picture,       // `picture`
        Shown,         // something of its own to show or play: a text, a picture or a segment
        Sound,         // a sound of its own that plays: an audio `media_filename` with its time range
        TextOrSound,   // `text`, or a sound of its own
        OtherTexts,    // `items_other`, each with a text
        Answers,       // `answers`, one with a text at least
        MtTextOrSound, // `mt_text.text`, or a sound of its own or of `mt_text`
        AnswerOrText,  // `answer`, or `text` when it is empty: what a reading aloud is scored against
    };
    // What an item (an option, a thing of a game, a piece of an answer) shows: an item without it
    // is an empty box, whatever the file held there (a word, null, a number or an object with the
    // wrong kinds, all of which read as an empty item).
    enum class ItemShows { Text, Picture, TextAndPicture, TextOrPicture, TextOrFile };
    // An option may be passed over and the question still asked with the others, unless it is the
    // right one; a piece (a word of the sentence to form, a step of an order) may not: without it
    // the answer cannot be made.
    enum class ItemRole { Option, Piece };

    // Nothing stated: a page registered without its needs (a test's stand-in).
    PageNeeds() = default;
    // A page that shows whatever its event holds and needs nothing of it.
    static PageNeeds nothing();
    // A listen-and-repeat page, of whatever family: it plays what its event shows and has the
    // learner say it after. It passes over an event with nothing of its own and no steps, needs
    // something of its own before steps that record (passesOverNothingShown,
    // needsShownBeforeRecording), and scores what is said against `text`.
    static PageNeeds listenAndRepeat();

    PageNeeds &needs(Field field, const QString &reason);
    // Needed only when a step of the event asks the learner to say something ("sr").
    PageNeeds &needsWhenSpoken(Field field, const QString &reason);
    // The event's `items`: what each shows, and the fewest the page can work with once those that
    // show nothing are passed over.
    PageNeeds &items(ItemShows shows, ItemRole role, int fewest, const QString &reason);
    // The same of the options of each question of `multipleChoicesList`; a question without
    // options must at least say, show or play something.
    PageNeeds &optionsOfEachQuestion(ItemShows shows, int fewest, const QString &reason);
    // Events the page passes over by itself; `what` names them for the log.
    PageNeeds &passesOver(std::function<bool(const kivranevents &)> test, const QString &what);
    // An event with nothing of its own and no steps is passed over (endsWithNothingShown).
    PageNeeds &passesOverNothingShown();
    // Something of the event's own to show or play, for steps that have the learner record and
    // hear back what was given.
    PageNeeds &needsShownBeforeRecording();
    // A game of fewer things than a game is played with is passed over (tooFewThings).
    PageNeeds &passesOverTooFewThings();
    // An event without `field` is on the page but shows nothing there (a card of a grid without
    // its picture): the others can still be shown, so it is no reason to refuse the part, but a
    // part of nothing else shows nothing. `what` names such events for the log.
    PageNeeds &showsNothingWithout(Field field, const QString &what);

    bool isStated() const { return m_stated; }
    bool passesOver(const kivranevents &event) const { return m_passesOver && m_passesOver(event); }

    // What the part check makes of one event: a problem for the log when the page cannot show it,
    // or whether the page passes over it or shows nothing of it. Options that show nothing are taken out of `event`
    // where the page can do without them, each with a line in the log. `where` names the event
    // for the log ("events[2]").
    struct Verdict
    {
        QString problem;
        bool passedOver = false; // passed over, or shown as nothing
        QString passReason;
    };
    Verdict judge(kivranevents &event, const QString &where) const;

    // Whether the event has something of its own to show or play: a text, a picture, or a segment
    // that plays and ends by itself.
    static bool hasOwnContent(const kivranevents &event);
    // Whether the event has a sound or video segment of its own that plays and ends by itself.
    static bool playsSegment(const kivranevents &event);
    // Whether the event has a sound of its own that plays and ends by itself.
    static bool playsSound(const kivranevents &event);
    // Whether a step of the event asks the learner to say something.
    static bool asksToSpeak(const kivranevents &event);
    // An event with nothing of its own and no steps: a page that plays its medium (which the
    // frame counts as heard at once when there is none it can play) and then its steps shows
    // nothing of it and goes on.
    static bool endsWithNothingShown(const kivranevents &event);
    // A game's event with fewer things (`items`) than AnswerRules::kFewestGameThings.
    static bool tooFewThings(const kivranevents &event);

private:
    struct Demand
    {
        Field field;
        bool whenSpoken;
        QString reason;
    };
    QString missing(const kivranevents &event) const;
    QString takeOutBlank(QVector<kivranDataListItem> &items, const QString &where) const;
    QString countProblem(int given, int kept, const QString &where) const;

    bool m_stated = false;
    QVector<Demand> m_demands;
    bool m_hasItems = false;
    bool m_itemsOfQuestions = false;
    ItemShows m_itemShows = ItemShows::Text;
    ItemRole m_itemRole = ItemRole::Option;
    int m_fewestItems = 0;
    QString m_itemsReason;
    std::function<bool(const kivranevents &)> m_passesOver;
    QString m_passReason;
    bool m_hasBlankField = false;
    Field m_blankField = Text;
    QString m_blankReason;
};
