/*
 * Registers the primary-school page classes with the exercise registry under their class names.
 * The second template argument, where given, is the ExerciseOp by which the factory hands a built
 * page its input: the top control widget, the part's data, or child events. Entries with no second
 * argument name no operation here.
 */
#include "primaryclasses.h"

#include "exercisefactory.h"
#include "looklistenrecord.h"
#include "primarydialoguereadingsr.h"
#include "primaryreading.h"
#include "primaryreadingsrwidget.h"
#include "primaryvocabularyquizsentence.h"
#include "primaryspeechwidget.h"
#include "questionandanswersr.h"
#include "rolelistenandrepeatsr.h"
#include "sentencebysentencewidget.h"
#include "vocabularylookandrepeat.h"
#include "vocabularylooklisten.h"
#include "wordrepetitionsr.h"

void registerPrimaryClasses(ExerciseClassRegistry &registry)
{
    using Op = ExerciseOp;
    // The string is the name a part's row gives for the page, so it must match exactly, including
    // spelling.
    registry.addPage<SentenceBySentenceWidget, Op::SetTopControlWidget>(QStringLiteral("SentenceBySentenceWidget"));
    registry.addPage<RoleListenAndRepeatSr, Op::SetTopControlWidget>(QStringLiteral("RoleListenAndRepeatSr"));
    registry.addPage<QuestionAndAnswerSr, Op::SetTopControlWidget>(QStringLiteral("QuestionAndAnswerSr"));
    // From here on, only PrimaryReading and PrimaryDialogueReadingSr name an operation.
    registry.addPage<LookListenRecord>(QStringLiteral("LookListenRecord"));
    registry.addPage<PrimaryReading, Op::SetData>(QStringLiteral("PrimaryReading"));
    registry.addPage<PrimarySpeechWidget>(QStringLiteral("PrimarySpeechWidget"));
    registry.addPage<PrimaryReadingSRWidget>(QStringLiteral("PrimaryReadingSRWidget"));
    registry.addPage<PrimaryDialogueReadingSr, Op::SetChildEvents>(QStringLiteral("PrimaryDialogueReadingSr"));
    registry.addPage<PrimaryVocabularyQuizSentence>(QStringLiteral("PrimaryVocabularyQuizSentence"));
    registry.addPage<VocabularyLookAndRepeat>(QStringLiteral("VocabularyLookAndRepeat"));
    registry.addPage<VocabularyLookListen>(QStringLiteral("VocabularyLookListen"));
    registry.addPage<WordRepetitionSr>(QStringLiteral("WordRepetitionSr"));
}
