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

namespace {

template <class T>
QHash<int, ExerciseClassRegistry::Setter> topBarSetter()
{
    return {{int(ExerciseOp::SetTopControlWidget),
             bindSetter<T>([](auto *w, const ExerciseArgs &a) { w->setTopControlWidget(a.topBar); })}};
}

} // namespace

void registerPrimaryClasses(ExerciseClassRegistry &registry)
{
    registry.addPage<SentenceBySentenceWidget>(QStringLiteral("SentenceBySentenceWidget"),
                                               topBarSetter<SentenceBySentenceWidget>());
    registry.addPage<RoleListenAndRepeatSr>(QStringLiteral("RoleListenAndRepeatSr"),
                                            topBarSetter<RoleListenAndRepeatSr>());
    registry.addPage<QuestionAndAnswerSr>(QStringLiteral("QuestionAndAnswerSr"), topBarSetter<QuestionAndAnswerSr>());
    registry.addPage<LookListenRecord>(QStringLiteral("LookListenRecord"));
    registry.addPage<PrimaryReading>(
        QStringLiteral("PrimaryReading"),
        {{int(ExerciseOp::SetData),
          bindSetter<PrimaryReading>([](auto *w, const ExerciseArgs &a) { w->setData(*a.events, a.step); })}});
    registry.addPage<PrimarySpeechWidget>(QStringLiteral("PrimarySpeechWidget"));
    registry.addPage<PrimaryReadingSRWidget>(QStringLiteral("PrimaryReadingSRWidget"));
    registry.addPage<PrimaryDialogueReadingSr>(
        QStringLiteral("PrimaryDialogueReadingSr"),
        {{int(ExerciseOp::SetChildEvents),
          bindSetter<PrimaryDialogueReadingSr>([](auto *w, const ExerciseArgs &a) { w->setChildEvents(*a.events); })}});
    registry.addPage<PrimaryVocabularyQuizSentence>(QStringLiteral("PrimaryVocabularyQuizSentence"));
    registry.addPage<VocabularyLookAndRepeat>(QStringLiteral("VocabularyLookAndRepeat"));
    registry.addPage<VocabularyLookListen>(QStringLiteral("VocabularyLookListen"));
    registry.addPage<WordRepetitionSr>(QStringLiteral("WordRepetitionSr"));
}
