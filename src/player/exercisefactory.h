#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "kivrangetclassinfo.h"
#include "pageneeds.h"

class BottomControlWidget;
class TopControlWidget;
class ZamtoCourseWidgetBase;
class QWidget;

// One step of a factory row. Widget setters are bound per class in ExerciseClassRegistry;
// the page and bar steps are done by the page itself.
enum class ExerciseOp {
    LoadData,
    // widget setters
    SetAllEventList,          // (events)
    SetKivranEvents,          // (events)
    SetKivranEventsArticle,   // (events, display_article)
    SetKivranEventsStep,      // (events, step)
    SetEventType,             // (event type)
    SetTopControlWidget,      // (top bar)
    SetChildEvents,           // (events)
    SetData,                  // (events, step)
    ShowGeometry,
    ShowOrHideFinishWidget,   // the bottom bar's finish request, forwarded
    QuizFlagIfQuiz,           // quiz flag 1 in a "Quiz" part
    // page and bar work
    HideStrip,
    ShowPage,
    RecordButtonsOff,
    BottomInvisible,
    HideBottomBar,
    HidePrevNext,
    HideEngButton,
    HideMidWidget,
    FinishButtonOn,
};

// Whether the op is a setter of the page, bound per class in ExerciseClassRegistry, rather than
// work the course page does itself (its bars, the load, the quiz flag).
bool isPageSetter(ExerciseOp op);
// The op as the row tables write it, for a log line or a test's message.
const char *exerciseOpName(ExerciseOp op);

struct ExerciseStep {
    ExerciseOp op;
    QString onlyForType;   // empty: every type of the row
};

struct ExerciseRow {
    QStringList types;
    // Class to build; a chooser, when set, decides from the event and the part record.
    QString className;
    std::function<QString(const kivranevents &, const kivrangetClassInfo &)> chooseClass;
    // Class a current widget must inherit to be kept; empty: always new.
    QString reuseClass;
    std::function<QString(const kivrangetClassInfo &)> chooseReuseClass;
    bool noWidget = false;        // keeps whatever is there (no class of its own)
    bool readingSkip = false;     // display_article 1 skips all reading events
    QVector<ExerciseStep> first;  // before the reuse test
    QVector<ExerciseStep> onNew;  // on a new widget, before the tail
    QVector<ExerciseStep> onKept; // replaces the plain reuse path; empty: LoadData alone
    QVector<ExerciseStep> tail;   // after loadData in the tail, new widgets only
};

// What a setter gets to work with.
struct ExerciseArgs {
    const QVector<kivranevents> *events = nullptr;
    int step = 0;
    const kivranevents *event = nullptr;
    int displayArticle = 0;
    TopControlWidget *topBar = nullptr;
};

template <ExerciseOp>
constexpr bool kNoPageSetter = false;

// The setter `op` of a page class T: every op calls the one method its name says, with the
// arguments the op is given (ExerciseOp), so that a page class names only which ops it takes.
template <class T, ExerciseOp op>
std::function<void(ZamtoCourseWidgetBase *, const ExerciseArgs &)> pageSetter()
{
    return [](ZamtoCourseWidgetBase *widget, const ExerciseArgs &a) {
        T *w = static_cast<T *>(widget);
        if constexpr (op == ExerciseOp::SetAllEventList)
            w->setAllEventList(*a.events);
        else if constexpr (op == ExerciseOp::SetKivranEvents)
            w->setKivranEvents(*a.events);
        else if constexpr (op == ExerciseOp::SetKivranEventsArticle)
            w->setKivranEvents(*a.events, a.displayArticle);
        else if constexpr (op == ExerciseOp::SetKivranEventsStep)
            w->setKivranEvents(*a.events, a.step);
        else if constexpr (op == ExerciseOp::SetEventType)
            w->setEventType(a.event->type);
        else if constexpr (op == ExerciseOp::SetTopControlWidget)
            w->setTopControlWidget(a.topBar);
        else if constexpr (op == ExerciseOp::SetChildEvents)
            w->setChildEvents(*a.events);
        else if constexpr (op == ExerciseOp::SetData)
            w->setData(*a.events, a.step);
        else if constexpr (op == ExerciseOp::ShowGeometry)
            w->showGeometry();
        else if constexpr (op == ExerciseOp::ShowOrHideFinishWidget)
            w->showOrHideFinishWidget();
        else
            static_assert(kNoPageSetter<op>, "the course page does this op itself; no page binds it");
    };
}

// How each exercise class is built and how its setters are called. A family that lands
// registers its classes here; a class nobody registered is served by the placeholder page.
class ExerciseClassRegistry
{
public:
    using Creator = std::function<ZamtoCourseWidgetBase *()>;
    using Setter = std::function<void(ZamtoCourseWidgetBase *, const ExerciseArgs &)>;
    using IsA = std::function<bool(const QObject *, const QString &className)>;
    // What the class's page needs of an event of a type (pageneeds.h).
    using NeedsOf = std::function<PageNeeds(const QString &type)>;

    struct Entry {
        Creator create;
        QHash<int, Setter> setters;
        NeedsOf needs;
        // The class's own, for telling by name which classes it derives from.
        const QMetaObject *meta = nullptr;
    };

    static ExerciseClassRegistry &instance();

    void add(const QString &className, Creator create, QHash<int, Setter> setters = {}, NeedsOf needs = {},
             const QMetaObject *meta = nullptr);
    // A page class of a family, with the needs it states of its events in its own
    // `static PageNeeds pageNeeds(const QString &type)`, and the setters its rows call:
    // `addPage<MReadingSrWidget, ExerciseOp::SetTopControlWidget>(...)` (pageSetter).
    template <class Page, ExerciseOp... setters>
    void addPage(const QString &className)
    {
        add(
            className, [] { return new Page(nullptr); }, {{int(setters), pageSetter<Page, setters>()}...},
            &Page::pageNeeds, &Page::staticMetaObject);
    }
    void remove(const QString &className);
    void clear();
    bool has(const QString &className) const { return m_entries.contains(className); }
    // Builds the class, or the placeholder page when the class is not registered.
    ZamtoCourseWidgetBase *create(const QString &className) const;
    // Whether the widget's class, or a registered class it inherits, binds a setter for the op.
    bool binds(const ZamtoCourseWidgetBase *widget, ExerciseOp op) const;
    // Calls the class's setter. A row that names a setter the class does not bind is a fault of
    // the tables (tst_exerciseregistration holds every row to its bound setters); should one reach
    // a learner, the step is logged as a warning and skipped, and the page goes on without it.
    void call(ZamtoCourseWidgetBase *widget, ExerciseOp op, const ExerciseArgs &args) const;
    bool isA(const QObject *widget, const QString &className) const;
    // Whether a page of the registered class `className` is a `base`: the class itself, or one it
    // derives from. The course page keeps a page by this, from the class it built it as, and the
    // part check, which has no page, alike.
    bool classIsA(const QString &className, const QString &base) const;
    // What the class's page needs of an event of `type`; nothing stated for a class registered
    // without its needs, or not registered.
    PageNeeds needs(const QString &className, const QString &type) const;
    NeedsOf needsOf(const QString &className) const { return m_entries.value(className).needs; }

    // Tests swap QObject::inherits for their own class test.
    void setIsA(IsA isA) { m_isA = std::move(isA); }

private:
    const Setter *setterFor(const ZamtoCourseWidgetBase *widget, ExerciseOp op) const;

    QHash<QString, Entry> m_entries;
    IsA m_isA;
};

template <class T, class F>
ExerciseClassRegistry::Setter bindSetter(F f)
{
    return [f](ZamtoCourseWidgetBase *w, const ExerciseArgs &a) { f(static_cast<T *>(w), a); };
}

// The row table of the course page. The homework page takes a copy and changes its own rows.
QVector<ExerciseRow> courseExerciseRows();
QVector<ExerciseRow> taskExerciseRows();
// The row for a type: the first row naming it, else the last (catch-all) row.
const ExerciseRow &findExerciseRow(const QVector<ExerciseRow> &rows, const QString &type);
// Every class name the rows may build.
QStringList exerciseClassNames();

// Whether the course page passes over an event of the row, leaving it to a page's passage button:
// a reading, in a part whose display_article is 1.
bool leavesToPassageButton(const ExerciseRow &row, const kivrangetClassInfo &part);

// The classes the course-page, homework and mastery-test tables name whose family is not built
// yet: their events show the placeholder page. A family that lands registers its classes (a
// register function of its own, called by registerExerciseClasses) and takes them off this list;
// a test holds every name of the tables to one of the two, so a misspelt or forgotten name
// cannot fall back to the placeholder unnoticed.
QStringList classesLeftToPlaceholder();

// The classes whose widgets stay clickable while their media runs.
bool keepsEnabledWhilePlaying(const QObject *widget);
