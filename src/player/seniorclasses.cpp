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
    registry.addPage<HeighSchoolSrReaing>(
        QStringLiteral("HeighSchoolSrReaing"),
        {{int(Op::SetKivranEvents),
          bindSetter<HeighSchoolSrReaing>([](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<ReviewReprtitionWeight>(
        QStringLiteral("ReviewReprtitionWeight"),
        {{int(Op::SetKivranEvents),
          bindSetter<ReviewReprtitionWeight>([](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<KivranSRReadingsWidget>(QStringLiteral("KivranSRReadingsWidget"));
    registry.addPage<heighSchoolFill_in>(
        QStringLiteral("heighSchoolFill_in"),
        {{int(Op::SetKivranEvents),
          bindSetter<heighSchoolFill_in>([](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<heightSchoolFillOrderWidget>(
        QStringLiteral("heightSchoolFillOrderWidget"),
        {{int(Op::SetKivranEvents), bindSetter<heightSchoolFillOrderWidget>(
                                        [](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<HeightSchoolSenteceSRWeight>(
        QStringLiteral("HeightSchoolSenteceSRWeight"),
        {{int(Op::SetKivranEvents), bindSetter<HeightSchoolSenteceSRWeight>(
                                        [](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<PassageInsInteractionReadingWeight>(
        QStringLiteral("PassageInsInteractionReadingWeight"),
        {{int(Op::SetKivranEvents), bindSetter<PassageInsInteractionReadingWeight>(
                                        [](auto *w, const ExerciseArgs &a) { w->setKivranEvents(*a.events); })}});
    registry.addPage<HighSchoolMTmultipleChoicesWidget>(QStringLiteral("HighSchoolMTmultipleChoicesWidget"));
    registry.addPage<HighSchoolMTSRMultipleChoiceWidget>(QStringLiteral("HighSchoolMTSRMultipleChoiceWidget"));
}
