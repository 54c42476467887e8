#pragma once
#include "exercisepage.h"

// The junior-middle pages on the shared exercise frame, with the two cue families they answer in.
class JuniorPage : public ExercisePage
{
    Q_OBJECT
public:
    explicit JuniorPage(QWidget *parent = nullptr) : ExercisePage(parent) {}

    // Right, try-again and settled-wrong cue of the two cue families.
    struct Cues
    {
        int right;
        int again;
        int settled;
    };
    static const Cues kFirstCues;
    static const Cues kSecondCues;

    // The two-strike rule on a cue family with the page's own hints: a settled wrong answer
    // writes its row and starts the count again.
    static AnswerRules::TwoStrikeRetry::Rule retryRule(const Cues &cues, const QString &rightHint,
                                                       const QString &againHint, const QString &settledHint);
};
