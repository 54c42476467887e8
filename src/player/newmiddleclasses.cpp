#include "newmiddleclasses.h"

#include "exercisefactory.h"
#include "newlistenandmatch.h"
#include "newmiddlecommonclassification.h"
#include "newmiddlecoze.h"
#include "newmiddleschoolwriting.h"
#include "newmiddleinteraction.h"
#include "newmiddlevocabularyreadingsr.h"
#include "newselfvocabularylearning.h"
#include "newmachandlisten.h"
#include "newrecap.h"

void registerNewMiddleClasses(ExerciseClassRegistry &registry)
{
    using Op = ExerciseOp;
    registry.addPage<NewMiddleCommonClassification>(
        QStringLiteral("NewMiddleCommonClassification"),
        {{int(Op::SetKivranEvents), bindSetter<NewMiddleCommonClassification>(
                                        [](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<NewMiddleInteraction>(
        QStringLiteral("NewMiddleInteraction"),
        {{int(Op::ShowGeometry),
          bindSetter<NewMiddleInteraction>([](auto *w, const ExerciseArgs &) { w->showGeometry(); })}});
    registry.addPage<NewMiddleVocabularyReadingSr>(
        QStringLiteral("NewMiddleVocabularyReadingSr"),
        {{int(Op::SetKivranEvents), bindSetter<NewMiddleVocabularyReadingSr>(
                                        [](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<NewListenAndMatch>(QStringLiteral("NewListenAndMatch"));
    registry.addPage<NewSelfVocabularyLearning>(
        QStringLiteral("NewSelfVocabularyLearning"),
        {{int(Op::SetKivranEvents),
          bindSetter<NewSelfVocabularyLearning>([](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<NewMachAndListen>(
        QStringLiteral("NewMachAndListen"),
        {{int(Op::SetKivranEvents),
          bindSetter<NewMachAndListen>([](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<NewRecap>(QStringLiteral("NewRecap"),
                               {{int(Op::SetKivranEventsArticle), bindSetter<NewRecap>([](auto *w, const ExerciseArgs &a) {
                                     w->setKivranEvents(*a.events, a.displayArticle);
                                 })}});
    registry.addPage<NewMiddleCoze>(
        QStringLiteral("NewMiddleCoze"),
        {{int(Op::SetKivranEvents),
          bindSetter<NewMiddleCoze>([](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<NewMiddleSchoolWriting>(
        QStringLiteral("NewMiddleSchoolWriting"),
        {{int(Op::SetKivranEventsArticle), bindSetter<NewMiddleSchoolWriting>([](auto *w, const ExerciseArgs &a) {
              w->setKivranEvents(*a.events, a.displayArticle);
          })}});
}
