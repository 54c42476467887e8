#include "juniorclasses.h"

#include "exercisefactory.h"
#include "mreviewmultiplechoicesspeakwidget.h"
#include "mvocabularyquizsentencesrwidget.h"
#include "mvocabularyquizsentencewidget.h"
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
}
