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
    registry.addPage<ZamtoComprehensionWidget>(
        QStringLiteral("ZamtoComprehensionWidget"),
        {{int(Op::SetAllEventList),
          bindSetter<ZamtoComprehensionWidget>([](auto *w, const ExerciseArgs &a) { w->setAllEventList(*a.events); })}});
    registry.addPage<ZoListeningWidget>(
        QStringLiteral("ZoListeningWidget"),
        {{int(Op::SetAllEventList),
          bindSetter<ZoListeningWidget>([](auto *w, const ExerciseArgs &a) { w->setAllEventList(*a.events); })}});
    registry.addPage<MReviewMultipleChoicesSpeakWidget>(
        QStringLiteral("MReviewMultipleChoicesSpeakWidget"),
        {{int(Op::SetEventType), bindSetter<MReviewMultipleChoicesSpeakWidget>(
                                     [](auto *w, const ExerciseArgs &a) { w->setEventType(a.event->type); })},
         {int(Op::SetKivranEventsArticle),
          bindSetter<MReviewMultipleChoicesSpeakWidget>(
              [](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events, a.displayArticle); })}});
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
    registry.addPage<MReadingSrWidget>(
        QStringLiteral("MReadingSrWidget"),
        {{int(Op::SetTopControlWidget),
          bindSetter<MReadingSrWidget>([](auto *w, const ExerciseArgs &a) { w->setTopControlWidget(a.topBar); })},
         {int(Op::SetKivranEventsStep),
          bindSetter<MReadingSrWidget>([](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events, a.step); })},
         {int(Op::ShowOrHideFinishWidget),
          bindSetter<MReadingSrWidget>([](auto *w, const ExerciseArgs &) { w->showOrHideFinishWidget(); })}});
    registry.addPage<MRecapPassageRepetitionSrWidget>(QStringLiteral("MRecapPassageRepetitionSrWidget"));
    registry.addPage<MRecapPassageReadingSrWidget>(
        QStringLiteral("MRecapPassageReadingSrWidget"),
        {{int(Op::SetAllEventList), bindSetter<MRecapPassageReadingSrWidget>(
                                        [](auto *w, const ExerciseArgs &a) { w->setAllEventList(*a.events); })}});

    // Vocabulary pages, picture quiz, multiple choice and photo pages.
    registry.addPage<MVocabularyListeningWidget>(
        QStringLiteral("MVocabularyListeningWidget"),
        {{int(Op::SetAllEventList), bindSetter<MVocabularyListeningWidget>(
                                        [](auto *w, const ExerciseArgs &a) { w->setAllEventList(*a.events); })}});
    registry.addPage<MVocabularyReadingSrWidget>(
        QStringLiteral("MVocabularyReadingSrWidget"),
        {{int(Op::SetAllEventList), bindSetter<MVocabularyReadingSrWidget>(
                                        [](auto *w, const ExerciseArgs &a) { w->setAllEventList(*a.events); })}});
    registry.addPage<MVocabularyQuizPictureWidget>(QStringLiteral("MVocabularyQuizPictureWidget"));
    registry.addPage<MmultipleChoiceQuestions>(
        QStringLiteral("MmultipleChoiceQuestions"),
        {{int(Op::SetKivranEventsArticle), bindSetter<MmultipleChoiceQuestions>([](auto *w, const ExerciseArgs &a) {
              w->setKivranEvents(*a.events, a.displayArticle);
          })}});
    registry.addPage<MclickToChangePhoto>(
        QStringLiteral("MclickToChangePhoto"),
        {{int(Op::SetKivranEventsArticle), bindSetter<MclickToChangePhoto>([](auto *w, const ExerciseArgs &a) {
              w->setKivranEvents(*a.events, a.displayArticle);
          })}});
    registry.addPage<MClickToCorrectPhoto>(QStringLiteral("MClickToCorrectPhoto"));
    registry.addPage<MNewClickToCorrectPhoto>(QStringLiteral("MNewClickToCorrectPhoto"));
}
