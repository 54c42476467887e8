/*
 * Registers nine newer page classes with the exercise class registry, each under a name string;
 * eight also get an ExerciseOp as a second template argument, and one gets none.
 */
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
    // The string is the name the registry is looked up by: placeEvent falls back to the
    // placeholder page for a class name that has no registration, so a misspelt name leaves its
    // event type unplayed.
    registry.addPage<NewMiddleCommonClassification, Op::SetKivranEvents>(
        QStringLiteral("NewMiddleCommonClassification"));
    registry.addPage<NewMiddleInteraction, Op::ShowGeometry>(QStringLiteral("NewMiddleInteraction"));
    registry.addPage<NewMiddleVocabularyReadingSr, Op::SetKivranEvents>(QStringLiteral("NewMiddleVocabularyReadingSr"));
    // The only class here registered without an ExerciseOp.
    registry.addPage<NewListenAndMatch>(QStringLiteral("NewListenAndMatch"));
    registry.addPage<NewSelfVocabularyLearning, Op::SetKivranEvents>(QStringLiteral("NewSelfVocabularyLearning"));
    registry.addPage<NewMachAndListen, Op::SetKivranEvents>(QStringLiteral("NewMachAndListen"));
    registry.addPage<NewRecap, Op::SetKivranEventsArticle>(QStringLiteral("NewRecap"));
    registry.addPage<NewMiddleCoze, Op::SetKivranEvents>(QStringLiteral("NewMiddleCoze"));
    registry.addPage<NewMiddleSchoolWriting, Op::SetKivranEventsArticle>(QStringLiteral("NewMiddleSchoolWriting"));
}
