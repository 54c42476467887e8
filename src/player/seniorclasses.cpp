#include "seniorclasses.h"

#include "exercisefactory.h"
#include "filllinepage.h"
#include "heighschoolsrreaing.h"
#include "heightschoolsentecesrweight.h"
#include "highschoolmtmultiplechoiceswidget.h"
#include "highschoolmtsrmultiplechoicewidget.h"
#include "kivransrreadingswidget.h"
#include "passageinsinteractionreadingweight.h"
#include "reviewreprtitionweight.h"

void registerSeniorClasses(ExerciseClassRegistry &registry)
{
    using Op = ExerciseOp;
    registry.add(QStringLiteral("HeighSchoolSrReaing"), [] { return new HeighSchoolSrReaing(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<HeighSchoolSrReaing>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("ReviewReprtitionWeight"), [] { return new ReviewReprtitionWeight(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<ReviewReprtitionWeight>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("KivranSRReadingsWidget"), [] { return new KivranSRReadingsWidget(nullptr); });
    registry.add(QStringLiteral("heighSchoolFill_in"), [] { return new heighSchoolFill_in(nullptr); },
                 {{int(Op::SetKivranEvents), bindSetter<heighSchoolFill_in>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("heightSchoolFillOrderWidget"), [] { return new heightSchoolFillOrderWidget(nullptr); },
                 {{int(Op::SetKivranEvents),
                   bindSetter<heightSchoolFillOrderWidget>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("HeightSchoolSenteceSRWeight"), [] { return new HeightSchoolSenteceSRWeight(nullptr); },
                 {{int(Op::SetKivranEvents),
                   bindSetter<HeightSchoolSenteceSRWeight>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("PassageInsInteractionReadingWeight"),
                 [] { return new PassageInsInteractionReadingWeight(nullptr); },
                 {{int(Op::SetKivranEvents),
                   bindSetter<PassageInsInteractionReadingWeight>([](auto *w, const ExerciseArgs &a) {
                       w->setKivranEvents(*a.events);
                   })}});
    registry.add(QStringLiteral("HighSchoolMTmultipleChoicesWidget"),
                 [] { return new HighSchoolMTmultipleChoicesWidget(nullptr); });
    registry.add(QStringLiteral("HighSchoolMTSRMultipleChoiceWidget"),
                 [] { return new HighSchoolMTSRMultipleChoiceWidget(nullptr); });
}
