/*
 * Maps each exercise type of a lesson to how its page is built. An ordered table of rows gives,
 * for one or more type names, a widget class, the class a kept page may be reused as, and step
 * lists (first, onNew, onKept, tail) of ExerciseOp values. A process-wide registry maps class
 * names to a creator, per-op setters, a needs function and a meta object, and runs a step on a
 * widget through the setter of its own class or of a registered class it derives from.
 * findExerciseRow picks the row for a type, falling back to the last, catch-all row, and
 * taskExerciseRows derives the homework table from the course table.
 */
#include "exercisefactory.h"

#include <algorithm>

#include "playerlog.h"
#include "underdevelopmentwidget.h"
#include "zamtocoursewidgetbase.h"

namespace {

using Op = ExerciseOp;

// Builds one step. onlyFor is stored with it; the only call here that sets it passes one of its
// row's type names.
ExerciseStep s(Op op, const QString &onlyFor = QString())
{
    return ExerciseStep{op, onlyFor};
}

// With reuse false, reuseClass keeps the row's default, so only rows built with true name their
// own class for reuse.
ExerciseRow row(QStringList types, const QString &cls, bool reuse)
{
    ExerciseRow r;
    r.types = std::move(types);
    r.className = cls;
    if (reuse)
        r.reuseClass = cls;
    return r;
}

// withFirst, withNew and withKept each replace the matching list of a copy rather than appending
// to it. Nesting them sets each list once, and applying the same one twice keeps only the last
// list.
ExerciseRow withFirst(ExerciseRow r, QVector<ExerciseStep> steps)
{
    r.first = std::move(steps);
    return r;
}

ExerciseRow withNew(ExerciseRow r, QVector<ExerciseStep> steps)
{
    r.onNew = std::move(steps);
    return r;
}

ExerciseRow withKept(ExerciseRow r, QVector<ExerciseStep> steps)
{
    r.onKept = std::move(steps);
    return r;
}

// A game row has one type, reuse on unless false is passed, and a first list of HideStrip alone.
// Wrapping it in withNew keeps that first list.
ExerciseRow game(const QString &type, const QString &cls, bool reuse = true)
{
    return withFirst(row({type}, cls, reuse), {s(Op::HideStrip)});
}

} // namespace

// True for the ten ops that hand data or geometry to the page. Every other enumerator is listed
// with break so that it reaches false, and so does a value outside the enumeration.
bool isPageSetter(ExerciseOp op)
{
    switch (op) {
    case Op::SetAllEventList:
    case Op::SetKivranEvents:
    case Op::SetKivranEventsArticle:
    case Op::SetKivranEventsStep:
    case Op::SetEventType:
    case Op::SetTopControlWidget:
    case Op::SetChildEvents:
    case Op::SetData:
    case Op::ShowGeometry:
    case Op::ShowOrHideFinishWidget:
        return true;
    case Op::LoadData:
    case Op::QuizFlagIfQuiz:
    case Op::HideStrip:
    case Op::ShowPage:
    case Op::RecordButtonsOff:
    case Op::BottomInvisible:
    case Op::HideBottomBar:
    case Op::HidePrevNext:
    case Op::HideEngButton:
    case Op::HideMidWidget:
    case Op::FinishButtonOn:
        break;
    }
    return false;
}

// Names an op for log lines. A value that is no enumerator, e.g. an int cast to ExerciseOp, gives
// "?".
const char *exerciseOpName(ExerciseOp op)
{
    switch (op) {
    case Op::LoadData:
        return "LoadData";
    case Op::SetAllEventList:
        return "SetAllEventList";
    case Op::SetKivranEvents:
        return "SetKivranEvents";
    case Op::SetKivranEventsArticle:
        return "SetKivranEventsArticle";
    case Op::SetKivranEventsStep:
        return "SetKivranEventsStep";
    case Op::SetEventType:
        return "SetEventType";
    case Op::SetTopControlWidget:
        return "SetTopControlWidget";
    case Op::SetChildEvents:
        return "SetChildEvents";
    case Op::SetData:
        return "SetData";
    case Op::ShowGeometry:
        return "ShowGeometry";
    case Op::ShowOrHideFinishWidget:
        return "ShowOrHideFinishWidget";
    case Op::QuizFlagIfQuiz:
        return "QuizFlagIfQuiz";
    case Op::HideStrip:
        return "HideStrip";
    case Op::ShowPage:
        return "ShowPage";
    case Op::RecordButtonsOff:
        return "RecordButtonsOff";
    case Op::BottomInvisible:
        return "BottomInvisible";
    case Op::HideBottomBar:
        return "HideBottomBar";
    case Op::HidePrevNext:
        return "HidePrevNext";
    case Op::HideEngButton:
        return "HideEngButton";
    case Op::HideMidWidget:
        return "HideMidWidget";
    case Op::FinishButtonOn:
        return "FinishButtonOn";
    }
    return "?";
}

// A function-local static: it is built on first use, and the language makes that construction
// happen once even when several threads call.
ExerciseClassRegistry &ExerciseClassRegistry::instance()
{
    static ExerciseClassRegistry registry;
    return registry;
}

// Insert replaces an entry already held under the same class name, so registering a class again
// drops its earlier creator, setters and meta object.
void ExerciseClassRegistry::add(const QString &className, Creator create, QHash<int, Setter> setters, NeedsOf needs,
                                const QMetaObject *meta)
{
    m_entries.insert(className, Entry{std::move(create), std::move(setters), std::move(needs), meta});
}

// An unknown class, or one registered without a needs function, gives a default PageNeeds.
PageNeeds ExerciseClassRegistry::needs(const QString &className, const QString &type) const
{
    auto it = m_entries.constFind(className);
    if (it == m_entries.constEnd() || !it->needs)
        return PageNeeds();
    return it->needs(type);
}

void ExerciseClassRegistry::remove(const QString &className)
{
    m_entries.remove(className);
}

// Also drops the m_isA override, so after a clear isA falls back to QObject::inherits.
void ExerciseClassRegistry::clear()
{
    m_entries.clear();
    m_isA = nullptr;
}

// Never returns null. An unknown class, or one registered without a creator, gets a new parentless
// UnderDevelopmentWidget, so the caller must give it a parent or delete it.
ZamtoCourseWidgetBase *ExerciseClassRegistry::create(const QString &className) const
{
    auto it = m_entries.constFind(className);
    if (it != m_entries.constEnd() && it->create)
        return it->create();
    return new UnderDevelopmentWidget(nullptr);
}

// The returned pointer points into the stored setter table, so it stays usable only until add,
// remove or clear change the entries.
const ExerciseClassRegistry::Setter *ExerciseClassRegistry::setterFor(const ZamtoCourseWidgetBase *widget,
                                                                      ExerciseOp op) const
{
    if (!widget)
        return nullptr;
    // The widget's own class first, so a subclass's setter wins over its base class's.
    auto own = m_entries.constFind(QString::fromLatin1(widget->metaObject()->className()));
    if (own != m_entries.constEnd()) {
        auto setter = own->setters.constFind(int(op));
        if (setter != own->setters.constEnd())
            return &*setter;
    }
    // Falls back to the registered classes the widget is a kind of, taking the first entry in the
    // container's iteration order that binds op.
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        auto setter = it->setters.constFind(int(op));
        if (setter != it->setters.constEnd() && isA(widget, it.key()))
            return &*setter;
    }
    return nullptr;
}

bool ExerciseClassRegistry::binds(const ZamtoCourseWidgetBase *widget, ExerciseOp op) const
{
    return setterFor(widget, op) != nullptr;
}

// A null widget is ignored without a word. A widget whose class and bases bind no setter only logs
// a warning, so the caller's sequence of steps goes on.
void ExerciseClassRegistry::call(ZamtoCourseWidgetBase *widget, ExerciseOp op, const ExerciseArgs &args) const
{
    if (!widget)
        return;
    if (const Setter *setter = setterFor(widget, op)) {
        (*setter)(widget, args);
        return;
    }
    qCWarning(lcPlayer) << "ExerciseClassRegistry:" << widget->metaObject()->className() << "binds no setter for"
                        << exerciseOpName(op) << "- the step is skipped";
}

// When m_isA is set, it alone decides. Otherwise QObject::inherits matches the widget's own class
// or any QObject base by its Latin-1 class name. An empty name never matches.
bool ExerciseClassRegistry::isA(const QObject *widget, const QString &className) const
{
    if (!widget || className.isEmpty())
        return false;
    if (m_isA)
        return m_isA(widget, className);
    return widget->inherits(className.toLatin1().constData());
}

// Works on names alone, without a widget: it walks the meta object registered for className up
// through superClass. Equal names count as true even when neither is registered, e.g.
// classIsA("X", "X").
bool ExerciseClassRegistry::classIsA(const QString &className, const QString &base) const
{
    if (className.isEmpty() || base.isEmpty())
        return false;
    if (className == base)
        return true;
    const QByteArray wanted = base.toLatin1();
    for (const QMetaObject *m = m_entries.value(className).meta; m; m = m->superClass())
        if (wanted == m->className())
            return true;
    return false;
}

// Goes through the registry's isA, so an m_isA override applies here too. A null widget gives
// false.
bool keepsEnabledWhilePlaying(const QObject *widget)
{
    // The questions read aloud take a click on their row while the question plays or the learner
    // speaks: it is the learner's way to hear the question, or to speak after hearing it.
    static const QStringList names = {"MRecapPassageReadingSrWidget", "PrimaryDialogueReadingSr",
                                      "MReadingSrWidget", "MVocabularyReadingSrWidget", "HeighSchoolSrReaing"};
    const ExerciseClassRegistry &reg = ExerciseClassRegistry::instance();
    for (const QString &n : names) {
        if (reg.isA(widget, n))
            return true;
    }
    return false;
}

// Order matters. findExerciseRow takes the first row that lists a type, and the empty-typed
// placeholder row must stay last because it is returned for every type no row lists. The rows are
// built anew on each call.
QVector<ExerciseRow> courseExerciseRows()
{
    QVector<ExerciseRow> rows;
    rows << row({"read_and_click_fill_in"}, "MreadAndClickFillInWidget", true)
         << row({"read_and_speak_fill_in_sr"}, "MReadAndSpeakFillInSrWidget", true)
         << row({"read_and_speak_sentence_formation_sr", "middle_read_and_speak_sentence_formation_sr"},
                "MReadAndSpeakSentenceFormationSrWidget", true)
         << withFirst(row({"read_and_click_sentence_formation", "middle_read_and_click_sentence_formation"},
                          "MReadAndClickSentenceFormationWidget", true),
                      {s(Op::RecordButtonsOff)})
         << withKept(withNew(withFirst(row({"read_and_click_cloze"}, "MReadAndClickClozeWidget", true),
                                       {s(Op::HideStrip)}),
                             {s(Op::QuizFlagIfQuiz)}),
                     {s(Op::QuizFlagIfQuiz), s(Op::LoadData)})
         << withKept(withNew(row({"read_and_speak_cloze_sr"}, "MReadAndSpeakClozeSrWidget", true),
                             {s(Op::QuizFlagIfQuiz)}),
                     {s(Op::QuizFlagIfQuiz), s(Op::LoadData)})
         << row({"read_and_speak_sentence_formation"}, "MReadAndSpeakSentenceFormationWidget", true)
         << row({"passage_listening", "look_and_listen"}, "ZoListeningWidget", true)
         << withNew(row({"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices"},
                        "ZamtoComprehensionWidget", false),
                    {s(Op::SetAllEventList)})
         << withNew(withFirst(row({"review_multipleChoices_speak", "primary_review_multipleChoices_speak"},
                                  "MReviewMultipleChoicesSpeakWidget", false),
                              {s(Op::RecordButtonsOff)}),
                    {s(Op::SetEventType), s(Op::SetKivranEventsArticle)});
    {
        // Built field by field because it needs readingSkip, which none of the helpers sets.
        ExerciseRow r = row({"reading_sr"}, "MReadingSrWidget", true);
        r.readingSkip = true;
        r.first = {s(Op::HideMidWidget)};
        r.onKept = {s(Op::SetTopControlWidget), s(Op::LoadData)};
        r.onNew = {s(Op::SetTopControlWidget), s(Op::SetKivranEventsStep)};
        rows << r;
    }
    rows << row({"recap_passage_repetition_sr"}, "MRecapPassageRepetitionSrWidget", true);
    {
        // A noWidget row has no class name, so exerciseClassNames skips it.
        ExerciseRow r;
        r.types = QStringList{"speech_repetition_sr"};
        r.noWidget = true;
        rows << r;
    }
    rows << withNew(row({"recap_passage_reading_sr"}, "MRecapPassageReadingSrWidget", true), {s(Op::SetAllEventList)})
         << withNew(row({"dialogue_reading_sr", "primary_dialogue_reading_sr"}, "PrimaryDialogueReadingSr", true),
                    {s(Op::SetChildEvents)})
         << withNew(withFirst(row({"vocabulary_listening"}, "MVocabularyListeningWidget", true),
                              {s(Op::BottomInvisible)}),
                    {s(Op::SetAllEventList)})
         << withNew(row({"vocabulary_reading_sr"}, "MVocabularyReadingSrWidget", true), {s(Op::SetAllEventList)})
         << row({"vocabulary_quiz_sentence"}, "MVocabularyQuizSentenceWidget", true)
         << row({"vocabulary_quiz_picture"}, "MVocabularyQuizPictureWidget", true)
         << row({"vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"}, "MVocabularyQuizSentenceSrWidget", true);
    {
        ExerciseRow r;
        r.types = QStringList{"review_look_and_click"};
        r.noWidget = true;
        rows << r;
    }
    rows << withNew(row({"text"}, "ZoListeningWidget", true), {s(Op::SetAllEventList)});
    {
        ExerciseRow r;
        r.types = QStringList{"sr_reading"};
        // The class depends on the part. A part_type of "questions" gives HeighSchoolSrReaing and
        // any other part gives PassageInsInteractionReadingWeight. Only the former is offered for
        // reuse; the latter gets an empty reuse class. The row itself names no class.
        r.chooseClass = [](const kivranevents &, const kivrangetClassInfo &info) {
            return info.part_type == QLatin1String("questions") ? QStringLiteral("HeighSchoolSrReaing")
                                                                : QStringLiteral("PassageInsInteractionReadingWeight");
        };
        r.chooseReuseClass = [](const kivrangetClassInfo &info) {
            return info.part_type == QLatin1String("questions") ? QStringLiteral("HeighSchoolSrReaing") : QString();
        };
        r.onNew = {s(Op::SetKivranEvents)};
        rows << r;
    }
    rows << game("primary_select_school_bag", "PrimarySelectSchoolBag")
         << game("primary_task_school_bag", "PrimaryTaskSchoolBag")
         << game("primary_task_writing_case", "PrimaryTaskWritingCase");
    {
        // Built with reuse off. chooseClass picks NewListenAndMatch when the event's is_new is 1,
        // while className keeps PrimaryListenAndMatch as the row's own name.
        ExerciseRow r = game("primary_listen_and_match", "PrimaryListenAndMatch", false);
        r.chooseClass = [](const kivranevents &e, const kivrangetClassInfo &) {
            return e.is_new == 1 ? QStringLiteral("NewListenAndMatch") : QStringLiteral("PrimaryListenAndMatch");
        };
        rows << r;
    }
    rows << game("primary_color_to_trash", "PrimaryColorToTrash")
         << game("primary_garbage_bin_classification", "PrimaryGarbageBinClassification")
         << game("primary_common_classification", "primaryCommonClassification")
         << row({"primary_feed_an_animal"}, "PrimaryFeedAnAnimal", true)
         << row({"look_listen_record"}, "LookListenRecord", true)
         << withFirst(row({"primary_sr_reading", "middle_sr_reading", "middle_look_and_listen"},
                          "PrimaryReadingSRWidget", true),
                      {s(Op::HideEngButton, "middle_look_and_listen")})
         << withKept(withNew(row({"sentence_by_sentence"}, "SentenceBySentenceWidget", true),
                             {s(Op::SetTopControlWidget)}),
                     {s(Op::SetTopControlWidget), s(Op::LoadData)})
         << withKept(withNew(row({"role_listen_and_repeat_sr", "sentence_repetition"}, "RoleListenAndRepeatSr", true),
                             {s(Op::SetTopControlWidget)}),
                     {s(Op::SetTopControlWidget), s(Op::LoadData)})
         << row({"vocabulary_look_and_repeat"}, "VocabularyLookAndRepeat", true)
         << withFirst(row({"vocabulary_look_listen"}, "VocabularyLookListen", true), {s(Op::HidePrevNext)})
         << withFirst(row({"word_repetition_sr"}, "WordRepetitionSr", true), {s(Op::HidePrevNext)})
         << withFirst(row({"primary_vocabulary_quiz_sentence"}, "PrimaryVocabularyQuizSentence", true),
                      {s(Op::HideBottomBar)})
         << withKept(withNew(row({"question_and_answer_sr"}, "QuestionAndAnswerSr", true),
                             {s(Op::SetTopControlWidget)}),
                     {s(Op::SetTopControlWidget), s(Op::LoadData)})
         << row({"primary_pet_shop"}, "PrimaryPetShop", true)
         << game("primary_task_sort", "PrimaryTaskSort", false)
         << withNew(row({"fill_in"}, "heighSchoolFill_in", false), {s(Op::SetKivranEvents)})
         << withNew(row({"click_ordering"}, "heightSchoolFillOrderWidget", false), {s(Op::SetKivranEvents)})
         << withNew(row({"sr_ordering"}, "HeightSchoolSenteceSRWeight", false), {s(Op::SetKivranEvents)})
         << row({"sr_readings"}, "KivranSRReadingsWidget", false)
         << row({"sr_conjunction_clause"}, "HeightSchoolSenteceSRWeight", false)
         << withNew(row({"sr_repetition"}, "ReviewReprtitionWeight", true), {s(Op::SetKivranEvents)})
         << withNew(game("click_to_change_photo", "MclickToChangePhoto"), {s(Op::SetKivranEventsArticle)});
    {
        // Unlike the listen-and-match row, this one keeps reuse on for MClickToCorrectPhoto. An
        // is_new of 1 picks MNewClickToCorrectPhoto instead.
        ExerciseRow r = game("click_to_correct_photo", "MClickToCorrectPhoto");
        r.chooseClass = [](const kivranevents &e, const kivrangetClassInfo &) {
            return e.is_new == 1 ? QStringLiteral("MNewClickToCorrectPhoto") : QStringLiteral("MClickToCorrectPhoto");
        };
        rows << r;
    }
    rows << withKept(withNew(game("multiple_choice_questions", "MmultipleChoiceQuestions"),
                             {s(Op::SetKivranEventsArticle)}),
                     {s(Op::LoadData), s(Op::SetKivranEventsArticle)})
         << withKept(withNew(row({"primary_reading"}, "PrimaryReading", true), {s(Op::SetData)}),
                     {s(Op::SetData), s(Op::LoadData)})
         << withNew(row({"speech"}, "PrimarySpeechWidget", true), {s(Op::HideStrip)})
         << withKept(withNew(row({"middle_new_sort"}, "NewRecap", true),
                             {s(Op::SetKivranEventsArticle), s(Op::HideStrip)}),
                     {s(Op::LoadData), s(Op::SetKivranEventsArticle)})
         << withNew(row({"middle_common_classification_new_1"}, "NewMiddleCommonClassification", false),
                    {s(Op::SetKivranEvents), s(Op::HideStrip)})
         << withKept(withNew(row({"match_and_listen"}, "NewMachAndListen", true),
                             {s(Op::SetKivranEvents), s(Op::HideStrip)}),
                     {s(Op::SetKivranEvents), s(Op::LoadData)})
         << withKept(withNew(withFirst(row({"middle_school_new_writing"}, "NewMiddleSchoolWriting", true),
                                       {s(Op::ShowPage), s(Op::HideStrip)}),
                             {s(Op::SetKivranEventsArticle)}),
                     {s(Op::LoadData), s(Op::SetKivranEventsArticle)})
         << withKept(withNew(row({"middle_common_classification_new_2"}, "NewSelfVocabularyLearning", true),
                             {s(Op::SetKivranEvents), s(Op::HideStrip)}),
                     {s(Op::LoadData), s(Op::SetKivranEvents)})
         << withKept(withNew(row({"middle_new_cloze"}, "NewMiddleCoze", true),
                             {s(Op::SetKivranEvents), s(Op::HideStrip)}),
                     {s(Op::LoadData), s(Op::SetKivranEvents)});
    {
        // The only row with a tail list.
        ExerciseRow r = row({"middle_new_interaction"}, "NewMiddleInteraction", true);
        r.tail = {s(Op::ShowGeometry)};
        rows << r;
    }
    rows << withKept(withNew(withFirst(row({"middle_vocabulary_reading_sr"}, "NewMiddleVocabularyReadingSr", true),
                                       {s(Op::BottomInvisible)}),
                             {s(Op::SetKivranEvents)}),
                     {s(Op::LoadData), s(Op::SetKivranEvents)});
    // Catch-all: the placeholder page.
    rows << row({}, "UnderDevelopmentWidget", false);
    return rows;
}

// Matches rows by their first type only. value(0) gives an empty string for the placeholder row,
// so that row matches none of the adjustments. Changing a row's first type therefore also changes
// which adjustment it gets.
QVector<ExerciseRow> taskExerciseRows()
{
    QVector<ExerciseRow> rows = courseExerciseRows();
    for (ExerciseRow &r : rows) {
        const QString type = r.types.value(0);
        // Prepended, so FinishButtonOn comes before the row's HidePrevNext in the list.
        if (type == QLatin1String("vocabulary_look_listen") || type == QLatin1String("word_repetition_sr"))
            r.first.prepend(s(Op::FinishButtonOn));
        else if (type == QLatin1String("middle_common_classification_new_1")) {
            // Homework reuses this class, which the course table builds with reuse off.
            r.reuseClass = r.className;
            r.onKept = {s(Op::LoadData), s(Op::SetKivranEvents)};
        } else if (type == QLatin1String("match_and_listen")) {
            r.onKept = {s(Op::LoadData), s(Op::SetKivranEvents)};
        } else if (type == QLatin1String("review_multipleChoices_speak")) {
            // Homework pages leave the review page's event type unset.
            r.onNew.erase(std::remove_if(r.onNew.begin(), r.onNew.end(),
                                         [](const ExerciseStep &st) { return st.op == Op::SetEventType; }),
                          r.onNew.end());
        }
    }
    return rows;
}

// rows must not be empty, since last() is the fallback. The reference points into rows, so it must
// not outlive that vector, e.g. one returned by courseExerciseRows() and not kept.
const ExerciseRow &findExerciseRow(const QVector<ExerciseRow> &rows, const QString &type)
{
    for (const ExerciseRow &r : rows) {
        if (r.types.contains(type))
            return r;
    }
    return rows.last();
}

// Lists each class name once, in table order; e.g. ZoListeningWidget heads two rows but appears
// once. The four extras are named only inside chooseClass lambdas. The placeholder class is
// removed last, so it never appears even though a row names it.
QStringList exerciseClassNames()
{
    QStringList names;
    for (const ExerciseRow &r : courseExerciseRows()) {
        if (!r.className.isEmpty() && !names.contains(r.className))
            names << r.className;
    }
    for (const char *extra : {"HeighSchoolSrReaing", "PassageInsInteractionReadingWeight", "NewListenAndMatch",
                              "MNewClickToCorrectPhoto"}) {
        if (!names.contains(extra))
            names << extra;
    }
    names.removeAll(QStringLiteral("UnderDevelopmentWidget"));
    return names;
}

// Only the reading_sr row sets readingSkip, so this is true just for that row on a part whose
// display_article is 1.
bool leavesToPassageButton(const ExerciseRow &row, const kivrangetClassInfo &part)
{
    return row.readingSkip && part.display_article == 1;
}

QStringList classesLeftToPlaceholder()
{
    // Every class has its page now; one added without a page is named here until it gets one.
    return {};
}
