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

// Registers the senior-school page classes with the exercise registry under their class names.
// Most are given their input through ExerciseOp::SetKivranEvents. KivranSRReadingsWidget and the
// two multiple-choice widgets name no operation here.
void registerSeniorClasses(ExerciseClassRegistry &registry)
{
    using Op = ExerciseOp;
    // The registered names keep the class names' spelling as it stands, since a part's row looks
    // pages up by exactly that string.
    registry.addPage<HeighSchoolSrReaing, Op::SetKivranEvents>(QStringLiteral("HeighSchoolSrReaing"));
    registry.addPage<ReviewReprtitionWeight, Op::SetKivranEvents>(QStringLiteral("ReviewReprtitionWeight"));
    registry.addPage<KivranSRReadingsWidget>(QStringLiteral("KivranSRReadingsWidget"));
    registry.addPage<heighSchoolFill_in, Op::SetKivranEvents>(QStringLiteral("heighSchoolFill_in"));
    registry.addPage<heightSchoolFillOrderWidget, Op::SetKivranEvents>(QStringLiteral("heightSchoolFillOrderWidget"));
    registry.addPage<HeightSchoolSenteceSRWeight, Op::SetKivranEvents>(QStringLiteral("HeightSchoolSenteceSRWeight"));
    registry.addPage<PassageInsInteractionReadingWeight, Op::SetKivranEvents>(
        QStringLiteral("PassageInsInteractionReadingWeight"));
    // These two entries, like KivranSRReadingsWidget, pass no ExerciseOp.
    registry.addPage<HighSchoolMTmultipleChoicesWidget>(QStringLiteral("HighSchoolMTmultipleChoicesWidget"));
    registry.addPage<HighSchoolMTSRMultipleChoiceWidget>(QStringLiteral("HighSchoolMTSRMultipleChoiceWidget"));
}
