#pragma once
#include <QHashFunctions>
#include <QString>

// Why a part is not shown: the reason for the log, and the failure the learner would meet were the
// part played all the same. The failure is stated where the refusal is made, beside the code that
// fails so, and carried with the reason as a value: whoever asks what a refusal keeps from the
// learner reads it here, never back from the words of the reason.
struct Refusal
{
    enum class Failure {
        // An event has no page up: nothing of it shows, and the learner must go on from the empty
        // course page by herself.
        NoPageUp,
        // An event of the part is never shown: the part ends, or is gone past it, first.
        NeverShown,
        // The part asks the learner nothing: no question, sentence or recording, nothing waits for her.
        NothingAsked,
        // A page waits with nothing she can answer that moves it on, or asks her the same again
        // without end: only the bar's next button, if anything, takes her on.
        Stands,
        // Her answer, given as the lesson's own words say, is written as wrong.
        JudgedWrong,
        // A page shows nothing of the lesson and waits, or has her record with nothing given.
        Blank,
        // She is asked for what was never shown or said: a sentence to say that the page never
        // gave, options to a question never put.
        Unasked,
        // A right answer is written where nothing was asked of her, for a pick that showed nothing, or
        // for whatever she picks, where the page has nothing to judge a pick by.
        RightForNothing,
        // The window is held while a page lays out a text too long for it.
        HeldWindow,
    };

    QString reason;
    Failure failure = Failure::NothingAsked;

    Refusal() = default;
    Refusal(Failure f, const QString &why) : reason(why), failure(f) {}

    bool isEmpty() const { return reason.isEmpty(); }
    // The same failure, told with more of where it lies.
    Refusal told(const QString &why) const { return Refusal(failure, why); }
};

inline uint qHash(Refusal::Failure failure, uint seed = 0)
{
    return ::qHash(int(failure), seed);
}

// The failure's name, for the log and the tests' accounts.
inline QString failureName(Refusal::Failure f)
{
    switch (f) {
    case Refusal::Failure::NoPageUp:
        return QStringLiteral("an event with no page up");
    case Refusal::Failure::NeverShown:
        return QStringLiteral("an event never shown");
    case Refusal::Failure::NothingAsked:
        return QStringLiteral("nothing asked");
    case Refusal::Failure::Stands:
        return QStringLiteral("a page that stands");
    case Refusal::Failure::JudgedWrong:
        return QStringLiteral("a right answer judged wrong");
    case Refusal::Failure::Blank:
        return QStringLiteral("a blank page");
    case Refusal::Failure::Unasked:
        return QStringLiteral("asked for what was never shown or said");
    case Refusal::Failure::RightForNothing:
        return QStringLiteral("a right answer written for nothing asked");
    case Refusal::Failure::HeldWindow:
        return QStringLiteral("a window held");
    }
    return QString();
}
