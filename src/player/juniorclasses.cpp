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
    registry.add(QStringLiteral("ZamtoComprehensionWidget"), [] { return new ZamtoComprehensionWidget(nullptr); },
                 {{int(Op::SetAllEventList), bindSetter<ZamtoComprehensionWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setAllEventList(*a.events);
                   })}});
    registry.add(QStringLiteral("ZoListeningWidget"), [] { return new ZoListeningWidget(nullptr); },
                 {{int(Op::SetAllEventList), bindSetter<ZoListeningWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setAllEventList(*a.events);
                   })}});
    registry.add(QStringLiteral("MReviewMultipleChoicesSpeakWidget"),
                 [] { return new MReviewMultipleChoicesSpeakWidget(nullptr); },
                 {{int(Op::SetEventType), bindSetter<MReviewMultipleChoicesSpeakWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setEventType(a.event->type);
                   })},
                  {int(Op::SetKivranEventsArticle),
                   bindSetter<MReviewMultipleChoicesSpeakWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events, a.displayArticle);
                   })}});
    registry.add(QStringLiteral("MVocabularyQuizSentenceWidget"), [] { return new MVocabularyQuizSentenceWidget(nullptr); });
    registry.add(QStringLiteral("MVocabularyQuizSentenceSrWidget"),
                 [] { return new MVocabularyQuizSentenceSrWidget(nullptr); });

    // Fill-in, sentence formation, cloze, reading aloud and recap.
    registry.add(QStringLiteral("MreadAndClickFillInWidget"), [] { return new MreadAndClickFillInWidget(nullptr); });
    registry.add(QStringLiteral("MReadAndSpeakFillInSrWidget"), [] { return new MReadAndSpeakFillInSrWidget(nullptr); });
    registry.add(QStringLiteral("MReadAndClickSentenceFormationWidget"),
                 [] { return new MReadAndClickSentenceFormationWidget(nullptr); });
    registry.add(QStringLiteral("MReadAndSpeakSentenceFormationSrWidget"),
                 [] { return new MReadAndSpeakSentenceFormationSrWidget(nullptr); });
    registry.add(QStringLiteral("MReadAndSpeakSentenceFormationWidget"),
                 [] { return new MReadAndSpeakSentenceFormationWidget(nullptr); });
    registry.add(QStringLiteral("MReadAndClickClozeWidget"), [] { return new MReadAndClickClozeWidget(nullptr); });
    registry.add(QStringLiteral("MReadAndSpeakClozeSrWidget"), [] { return new MReadAndSpeakClozeSrWidget(nullptr); });
    registry.add(QStringLiteral("MReadingSrWidget"), [] { return new MReadingSrWidget(nullptr); },
                 {{int(Op::SetTopControlWidget), bindSetter<MReadingSrWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setTopControlWidget(a.topBar);
                   })},
                  {int(Op::SetKivranEventsStep), bindSetter<MReadingSrWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events, a.step);
                   })},
                  {int(Op::ShowOrHideFinishWidget),
                   bindSetter<MReadingSrWidget>([](auto *w, const ExerciseArgs &) { w->showOrHideFinishWidget(); })}});
    registry.add(QStringLiteral("MRecapPassageRepetitionSrWidget"),
                 [] { return new MRecapPassageRepetitionSrWidget(nullptr); });
    registry.add(QStringLiteral("MRecapPassageReadingSrWidget"), [] { return new MRecapPassageReadingSrWidget(nullptr); },
                 {{int(Op::SetAllEventList), bindSetter<MRecapPassageReadingSrWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setAllEventList(*a.events);
                   })}});

    // Vocabulary pages, picture quiz, multiple choice and photo pages.
    registry.add(QStringLiteral("MVocabularyListeningWidget"), [] { return new MVocabularyListeningWidget(nullptr); },
                 {{int(Op::SetAllEventList), bindSetter<MVocabularyListeningWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setAllEventList(*a.events);
                   })}});
    registry.add(QStringLiteral("MVocabularyReadingSrWidget"), [] { return new MVocabularyReadingSrWidget(nullptr); },
                 {{int(Op::SetAllEventList), bindSetter<MVocabularyReadingSrWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setAllEventList(*a.events);
                   })}});
    registry.add(QStringLiteral("MVocabularyQuizPictureWidget"), [] { return new MVocabularyQuizPictureWidget(nullptr); });
    registry.add(QStringLiteral("MmultipleChoiceQuestions"), [] { return new MmultipleChoiceQuestions(nullptr); },
                 {{int(Op::SetKivranEventsArticle), bindSetter<MmultipleChoiceQuestions>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events, a.displayArticle);
                   })}});
    registry.add(QStringLiteral("MclickToChangePhoto"), [] { return new MclickToChangePhoto(nullptr); },
                 {{int(Op::SetKivranEventsArticle), bindSetter<MclickToChangePhoto>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events, a.displayArticle);
                   })}});
    registry.add(QStringLiteral("MClickToCorrectPhoto"), [] { return new MClickToCorrectPhoto(nullptr); });
    registry.add(QStringLiteral("MNewClickToCorrectPhoto"), [] { return new MNewClickToCorrectPhoto(nullptr); });
}
