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
    registry.add(QStringLiteral("SentenceBySentenceWidget"), [] { return new SentenceBySentenceWidget(nullptr); },
                 topBarSetter<SentenceBySentenceWidget>());
    registry.add(QStringLiteral("RoleListenAndRepeatSr"), [] { return new RoleListenAndRepeatSr(nullptr); },
                 topBarSetter<RoleListenAndRepeatSr>());
    registry.add(QStringLiteral("QuestionAndAnswerSr"), [] { return new QuestionAndAnswerSr(nullptr); },
                 topBarSetter<QuestionAndAnswerSr>());
    registry.add(QStringLiteral("LookListenRecord"), [] { return new LookListenRecord(nullptr); });
    registry.add(QStringLiteral("PrimaryReading"), [] { return new PrimaryReading(nullptr); },
                 {{int(ExerciseOp::SetData), bindSetter<PrimaryReading>([](auto *w, const ExerciseArgs &a) {
                       w->setData(*a.events, a.step);
                   })}});
    registry.add(QStringLiteral("PrimarySpeechWidget"), [] { return new PrimarySpeechWidget(nullptr); });
    registry.add(QStringLiteral("PrimaryReadingSRWidget"), [] { return new PrimaryReadingSRWidget(nullptr); });
    registry.add(QStringLiteral("PrimaryDialogueReadingSr"), [] { return new PrimaryDialogueReadingSr(nullptr); },
                 {{int(ExerciseOp::SetChildEvents),
                   bindSetter<PrimaryDialogueReadingSr>(
                       [](auto *w, const ExerciseArgs &a) { w->setChildEvents(*a.events); })}});
    registry.add(QStringLiteral("PrimaryVocabularyQuizSentence"), [] { return new PrimaryVocabularyQuizSentence(nullptr); });
}
