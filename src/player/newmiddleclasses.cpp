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
    registry.add(QStringLiteral("NewMiddleCommonClassification"),
                 [] { return new NewMiddleCommonClassification(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<NewMiddleCommonClassification>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("NewMiddleInteraction"), [] { return new NewMiddleInteraction(nullptr); },
                 {{int(Op::ShowGeometry),
                   bindSetter<NewMiddleInteraction>([](auto *w, const ExerciseArgs &) { w->showGeometry(); })}});
    registry.add(QStringLiteral("NewMiddleVocabularyReadingSr"), [] { return new NewMiddleVocabularyReadingSr(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<NewMiddleVocabularyReadingSr>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("NewListenAndMatch"), [] { return new NewListenAndMatch(nullptr); });
    registry.add(QStringLiteral("NewSelfVocabularyLearning"), [] { return new NewSelfVocabularyLearning(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<NewSelfVocabularyLearning>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("NewMachAndListen"), [] { return new NewMachAndListen(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<NewMachAndListen>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("NewRecap"), [] { return new NewRecap(nullptr); },
                 {{int(Op::SetKivranEventsArticle), bindSetter<NewRecap>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events, a.displayArticle);
                   })}});
    registry.add(QStringLiteral("NewMiddleCoze"), [] { return new NewMiddleCoze(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<NewMiddleCoze>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("NewMiddleSchoolWriting"), [] { return new NewMiddleSchoolWriting(nullptr); },
                 {{int(Op::SetKivranEventsArticle), bindSetter<NewMiddleSchoolWriting>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events, a.displayArticle);
                   })}});
}
