#include "juniorclasses.h"

#include "exercisefactory.h"
#include "mreviewmultiplechoicesspeakwidget.h"
#include "mvocabularyquizsentencesrwidget.h"
#include "mvocabularyquizsentencewidget.h"
#include "zamtocomprehensionwidget.h"
#include "zolisteningwidget.h"

#include "mclicktochangephoto.h"
#include "mclicktocorrectphoto.h"
#include "mmultiplechoicequestions.h"
#include "mnewclicktocorrectphoto.h"
#include "mvocabularylisteningwidget.h"
#include "mvocabularyquizpicturewidget.h"
#include "mvocabularyreadingsrwidget.h"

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
