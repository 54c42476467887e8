/*
 * Holds the two cue families and builds the two-strike retry rule from one of them.
 */
#include "juniorpage.h"

// The order is right, again, settled, so this family's right cue is 18.
const JuniorPage::Cues JuniorPage::kFirstCues = {18, 19, 20};
const JuniorPage::Cues JuniorPage::kSecondCues = {27, 26, 26};

AnswerRules::TwoStrikeRetry::Rule JuniorPage::retryRule(const Cues &cues, const QString &rightHint,
                                                        const QString &againHint, const QString &settledHint)
{
    return {{cues.right, rightHint}, {cues.again, againHint}, {cues.settled, settledHint}, true, true};
}
