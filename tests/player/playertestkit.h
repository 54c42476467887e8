/*
 * Supplies an exercise widget that records what the pages do to it, and registers it under every
 * exercise class name so the router builds it in place of each page. Each RecordingExercise
 * appends its construction to a shared journal, takes the next number of a shared serial as its
 * id, and logs every setter and loadData in its own calls list. registerStandIns clears the
 * registry, so it must run before a page is started and again after a test replaces registry
 * entries. The other helpers fix the seed, read a group's study rows and build bare events.
 */
#pragma once
// Stand-in exercise widgets that log what the pages do to them, and helpers shared by the
// player tests.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVector>

#include "exercisefactory.h"
#include "playerpages.h"
#include "playerservices.h"
#include "sqlutlity.h"
#include "zamtocoursewidgetbase.h"

class RecordingExercise : public ZamtoCourseWidgetBase
{
public:
    // Logs "<class>:new" to the shared journal and takes the incremented serial as its id, so the
    // first widget of the run gets id 1; neither static is reset here, so ids keep growing across
    // tests.
    explicit RecordingExercise(const QString &cls) : ZamtoCourseWidgetBase(nullptr), classKey(cls)
    {
        journal().append(cls + ":new");
        ++serial();
        id = serial();
    }
    void loadData(const kivranevents event, const int step) override
    {
        // Records the step inside the entry, and snapshots the mastery-test flag and score as they
        // stand at load time, so a test sees what the page set before loading rather than later.
        calls << QStringLiteral("loadData(%1)").arg(step);
        quizAtLoad = m_isMasteryTest;
        quizScoreAtLoad = m_masteryTestScore;
        lastEvent = event;
    }
    bool isSetEnabledFlag() const { return m_isSetEnabled; }
    void emitNext() { emit signal_playNext(); }
    void emitFinish() { emit signal_currentCourseFinish(); }
    void emitBack() { emit signal_backPartList(); }
    // Sets the result and score first, then asks for the next event, so the page reads the result
    // when it handles signal_playNext.
    void finishWith(bool correct, int score)
    {
        setCorrectFlag(correct);
        setScore(score);
        emit signal_playNext();
    }

    // Function-local statics are shared by every RecordingExercise and live for the whole process;
    // nothing here clears them.
    static QStringList &journal()
    {
        static QStringList j;
        return j;
    }
    static int &serial()
    {
        static int n = 0;
        return n;
    }

    QString classKey;
    int id = 0;
    QStringList calls;
    int quizAtLoad = 0;
    int quizScoreAtLoad = 0;
    kivranevents lastEvent;
    QVector<kivranevents> lastList;
    int lastStep = -1;
    int lastArticle = -1;
};

// Gives each setter the name the tests compare against; any op without a case logs as "?".
inline QString opName(ExerciseOp op)
{
    switch (op) {
    case ExerciseOp::SetAllEventList: return "setAllEventList";
    case ExerciseOp::SetKivranEvents: return "setKivranEvents";
    case ExerciseOp::SetKivranEventsArticle: return "setKivranEvents+article";
    case ExerciseOp::SetKivranEventsStep: return "setKivranEvents+step";
    case ExerciseOp::SetEventType: return "setEventType";
    case ExerciseOp::SetTopControlWidget: return "setTopControlWidget";
    case ExerciseOp::SetChildEvents: return "setChildEvents";
    case ExerciseOp::SetData: return "setData";
    case ExerciseOp::ShowGeometry: return "showGeometry";
    case ExerciseOp::ShowOrHideFinishWidget: return "showOrHideFinishWidget";
    default: return "?";
    }
}

// Registers a logging stand-in under every class name the factories may build.
inline void registerStandIns()
{
    ExerciseClassRegistry &reg = ExerciseClassRegistry::instance();
    // Each stands in for its page with what the page needs of its events: the router refuses the
    // parts the program would.
    reg.clear();
    // The real classes are registered only to read what each needs of its events, including the
    // two mastery-test classes the name list leaves out; the registry is then cleared so only
    // recording widgets remain, each carrying its real class's needs.
    registerExerciseClasses();
    QHash<QString, ExerciseClassRegistry::NeedsOf> needs;
    for (const QString &name : exerciseClassNames())
        needs.insert(name, reg.needsOf(name));
    for (const char *name : {"HighSchoolMTmultipleChoicesWidget", "HighSchoolMTSRMultipleChoiceWidget"})
        needs.insert(name, reg.needsOf(name));
    reg.clear();
    // Every setter a page may be asked for, as the factory tells setters from its own work.
    QVector<ExerciseOp> ops;
    // Walks the ops from LoadData to FinishButtonOn by integer value, so every value in that range
    // is tried; isPageSetter keeps only the ones a page is asked for.
    for (int i = int(ExerciseOp::LoadData); i <= int(ExerciseOp::FinishButtonOn); ++i)
        if (isPageSetter(ExerciseOp(i)))
            ops << ExerciseOp(i);
    QStringList names = exerciseClassNames();
    names << "HighSchoolMTmultipleChoicesWidget" << "HighSchoolMTSRMultipleChoiceWidget";
    for (const QString &name : names) {
        QHash<int, ExerciseClassRegistry::Setter> setters;
        for (ExerciseOp op : ops) {
            // The cast is unchecked, so the setter is valid only on widgets this registry built;
            // it logs the op's name and keeps the step, the article and, when one is given, a copy
            // of the event list.
            setters.insert(int(op), [op](ZamtoCourseWidgetBase *w, const ExerciseArgs &a) {
                auto *r = static_cast<RecordingExercise *>(w);
                r->calls << opName(op);
                if (a.events)
                    r->lastList = *a.events;
                r->lastStep = a.step;
                r->lastArticle = a.displayArticle;
            });
        }
        reg.add(
            name, [name] { return new RecordingExercise(name); }, setters, needs.value(name));
    }
    // A recording widget matches only the name it was registered under, so a class check sees the
    // page class rather than RecordingExercise; any other object falls back to QObject::inherits.
    reg.setIsA([](const QObject *o, const QString &name) {
        if (auto *r = dynamic_cast<const RecordingExercise *>(o))
            return r->classKey == name;
        return o->inherits(name.toLatin1().constData());
    });
}

// Null for any widget not built by registerStandIns, which the tests use to tell that no recording
// page is up.
inline RecordingExercise *recording(QObject *w)
{
    return dynamic_cast<RecordingExercise *>(w);
}

// Every draw sees the same number, as two draws within one second of the clock do.
inline void fixSeed(unsigned seed)
{
    PlayerServices::instance().seed = [seed] { return seed; };
}

inline QJsonArray groupRows(int groupId)
{
    // Parses the JSON text the database returns for the group; text that is not a JSON array gives
    // an empty array.
    return QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(groupId).toUtf8()).array();
}

// Only the type and text are set; every other field keeps kivranevents' defaults.
inline kivranevents ev(const QString &type, const QString &text = QString())
{
    kivranevents e;
    e.type = type;
    e.text = text;
    return e;
}
