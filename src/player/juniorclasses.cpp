/*
 * Registers the junior-middle exercise pages with the exercise registry, each under its own class
 * name and with the setter ops its rows may call on it; a class given no op binds no setter. Each
 * op becomes a call through pageSetter. Listing an op whose method the class lacks, or an op the
 * course page does itself, therefore fails to compile.
 */
#include "juniorclasses.h"

#include "exercisefactory.h"
#include "mclicktochangephoto.h"
#include "mclicktocorrectphoto.h"
#include "mmultiplechoicequestions.h"
#include "mnewclicktocorrectphoto.h"
#include "mreadandclickclozewidget.h"
#include "mreadandclickfillinwidget.h"
#include "mreadandclicksentenceformationwidget.h"
#include "mreadandspeakclozesrwidget.h"
#include "mreadandspeakfillinsrwidget.h"
#include "mreadandspeaksentenceformationsrwidget.h"
#include "mreadandspeaksentenceformationwidget.h"
#include "mreadingsrwidget.h"
#include "mrecappassagereadingsrwidget.h"
#include "mrecappassagerepetitionsrwidget.h"
#include "mreviewmultiplechoicesspeakwidget.h"
#include "mvocabularylisteningwidget.h"
#include "mvocabularyquizpicturewidget.h"
#include "mvocabularyquizsentencesrwidget.h"
#include "mvocabularyquizsentencewidget.h"
#include "mvocabularyreadingsrwidget.h"
#include "zamtocomprehensionwidget.h"
#include "zolisteningwidget.h"

void registerJuniorClasses(ExerciseClassRegistry &registry)
{
    using Op = ExerciseOp;
    registry.addPage<ZamtoComprehensionWidget, Op::SetAllEventList>(QStringLiteral("ZamtoComprehensionWidget"));
    registry.addPage<ZoListeningWidget, Op::SetAllEventList>(QStringLiteral("ZoListeningWidget"));
    // Takes the event's type from ExerciseArgs::event, and the events together with the part's
    // display_article.
    registry.addPage<MReviewMultipleChoicesSpeakWidget, Op::SetEventType, Op::SetKivranEventsArticle>(
        QStringLiteral("MReviewMultipleChoicesSpeakWidget"));
    // No setter here: the mastery test instead marks this page and gives it a quiz score (quizKey
    // 0).
    registry.addPage<MVocabularyQuizSentenceWidget>(QStringLiteral("MVocabularyQuizSentenceWidget"));
    registry.addPage<MVocabularyQuizSentenceSrWidget>(QStringLiteral("MVocabularyQuizSentenceSrWidget"));

    // Fill-in, sentence formation, cloze, reading aloud and recap.
    registry.addPage<MreadAndClickFillInWidget>(QStringLiteral("MreadAndClickFillInWidget"));
    registry.addPage<MReadAndSpeakFillInSrWidget>(QStringLiteral("MReadAndSpeakFillInSrWidget"));
    registry.addPage<MReadAndClickSentenceFormationWidget>(QStringLiteral("MReadAndClickSentenceFormationWidget"));
    registry.addPage<MReadAndSpeakSentenceFormationSrWidget>(QStringLiteral("MReadAndSpeakSentenceFormationSrWidget"));
    registry.addPage<MReadAndSpeakSentenceFormationWidget>(QStringLiteral("MReadAndSpeakSentenceFormationWidget"));
    registry.addPage<MReadAndClickClozeWidget>(QStringLiteral("MReadAndClickClozeWidget"));
    registry.addPage<MReadAndSpeakClozeSrWidget>(QStringLiteral("MReadAndSpeakClozeSrWidget"));
    // The reading page takes the top bar, the events with a step, and the bottom bar's forwarded
    // finish request. The mastery test passes it only the reading questions and their index,
    // through SetKivranEventsStep.
    registry.addPage<MReadingSrWidget, Op::SetTopControlWidget, Op::SetKivranEventsStep, Op::ShowOrHideFinishWidget>(
        QStringLiteral("MReadingSrWidget"));
    registry.addPage<MRecapPassageRepetitionSrWidget>(QStringLiteral("MRecapPassageRepetitionSrWidget"));
    // The mastery test calls SetAllEventList on this page before its loadData, and on the two
    // vocabulary pages below after it.
    registry.addPage<MRecapPassageReadingSrWidget, Op::SetAllEventList>(QStringLiteral("MRecapPassageReadingSrWidget"));

    // Vocabulary pages, picture quiz, multiple choice and photo pages.
    registry.addPage<MVocabularyListeningWidget, Op::SetAllEventList>(QStringLiteral("MVocabularyListeningWidget"));
    registry.addPage<MVocabularyReadingSrWidget, Op::SetAllEventList>(QStringLiteral("MVocabularyReadingSrWidget"));
    registry.addPage<MVocabularyQuizPictureWidget>(QStringLiteral("MVocabularyQuizPictureWidget"));
    // These two pages take the events together with the part's display_article.
    registry.addPage<MmultipleChoiceQuestions, Op::SetKivranEventsArticle>(QStringLiteral("MmultipleChoiceQuestions"));
    registry.addPage<MclickToChangePhoto, Op::SetKivranEventsArticle>(QStringLiteral("MclickToChangePhoto"));
    registry.addPage<MClickToCorrectPhoto>(QStringLiteral("MClickToCorrectPhoto"));
    registry.addPage<MNewClickToCorrectPhoto>(QStringLiteral("MNewClickToCorrectPhoto"));
}
