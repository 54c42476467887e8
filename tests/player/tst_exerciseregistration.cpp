// Every class the course page's, the homework page's and the mastery test's tables name is
// either built (registered by its family) or knowingly left to the placeholder page, never both,
// and the list of the classes left names nothing else: a misspelt or forgotten name, or a family
// that landed without taking its classes off the list, shows here instead of as a placeholder.
// Every setter a table calls on a page is bound for the page's class, or the call would do nothing.
// Every page a table builds states what it needs of its events, which the part reader holds parts to.

#include <QtTest>

#include "exercisefactory.h"
#include "masterytestmainwidget.h"
#include "partfilecheck.h"
#include "partsteps.h"
#include "playerpages.h"
#include "underdevelopmentwidget.h"

namespace {

// The class names a row may build: its own, and what its chooser gives for the events and parts
// that tell its classes apart.
QStringList rowClasses(const ExerciseRow &row)
{
    QStringList names;
    if (!row.className.isEmpty())
        names << row.className;
    if (row.chooseClass) {
        for (int isNew : {0, 1})
            for (const char *partType : {"questions", "dialog", "normal"}) {
                kivranevents e;
                e.is_new = isNew;
                kivrangetClassInfo info;
                info.part_type = QString::fromLatin1(partType);
                names << row.chooseClass(e, info);
            }
    }
    return names;
}

// The classes a kept page of the row may be: the class it keeps, for each part its chooser tells apart.
QStringList reuseClasses(const ExerciseRow &row)
{
    QStringList names;
    if (!row.reuseClass.isEmpty())
        names << row.reuseClass;
    if (row.chooseReuseClass) {
        for (const char *partType : {"questions", "dialog", "normal"}) {
            kivrangetClassInfo info;
            info.part_type = QString::fromLatin1(partType);
            const QString name = row.chooseReuseClass(info);
            if (!name.isEmpty())
                names << name;
        }
    }
    names.removeDuplicates();
    return names;
}

QStringList tableClasses()
{
    QStringList names;
    for (const QVector<ExerciseRow> &rows : {courseExerciseRows(), taskExerciseRows()})
        for (const ExerciseRow &row : rows)
            names += rowClasses(row);
    names += masteryTestClassNames();
    names += exerciseClassNames();
    names.removeDuplicates();
    names.removeAll(QStringLiteral("UnderDevelopmentWidget"));
    return names;
}

} // namespace

class TstExerciseRegistration : public QObject
{
    Q_OBJECT
    // One page of each class, built once: pages are heavy, and the binding is the class's.
    QHash<QString, ZamtoCourseWidgetBase *> m_pages;

    ZamtoCourseWidgetBase *page(const QString &name)
    {
        if (!m_pages.contains(name))
            m_pages.insert(name, ExerciseClassRegistry::instance().create(name));
        return m_pages.value(name);
    }

private slots:
    void initTestCase()
    {
        ExerciseClassRegistry::instance().clear();
        registerExerciseClasses();
    }
    void cleanupTestCase() { qDeleteAll(m_pages); }

    void everyNamedClassIsBuiltOrLeftKnowingly_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : tableClasses())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyNamedClassIsBuiltOrLeftKnowingly()
    {
        QFETCH(QString, name);
        const bool registered = ExerciseClassRegistry::instance().has(name);
        const int left = classesLeftToPlaceholder().count(name);
        QVERIFY2(registered || left > 0, "named by a table, but neither registered nor left to the placeholder");
        QVERIFY2(!(registered && left > 0), "registered, but still listed as left to the placeholder");
        QVERIFY2(left <= 1, "listed more than once");
        if (registered) {
            // A registered class builds itself, not the placeholder.
            QScopedPointer<ZamtoCourseWidgetBase> w(ExerciseClassRegistry::instance().create(name));
            QVERIFY(!qobject_cast<UnderDevelopmentWidget *>(w.data()));
            QCOMPARE(QString::fromLatin1(w->metaObject()->className()), name);
        }
    }

    // The part reader refuses an event whose page lacks what it shows or asks with, by what the
    // page the course page (or the mastery test) builds for its type states. A bare event of any
    // type the tables name is refused, as its page has nothing to show of it or passes it over,
    // but for the types without a page of their own (the rows that keep the page before, a type
    // the mastery test ends at) and the speech task, which shows what it has: a page added
    // without its needs shows here.
    void everyTypeHasItsNeeds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("player");
        QStringList types;
        for (const ExerciseRow &r : courseExerciseRows())
            types += r.types;
        types.removeDuplicates();
        for (const QString &type : qAsConst(types))
            QTest::addRow("course page %s", qPrintable(type)) << type << int(PartFileCheck::Player::Course);
        for (const QString &type : masteryTestTypes())
            QTest::addRow("mastery test %s", qPrintable(type)) << type << int(PartFileCheck::Player::MasteryTest);
    }
    void everyTypeHasItsNeeds()
    {
        QFETCH(QString, type);
        QFETCH(int, player);
        // Each class a chooser may pick for the type: by the event's is_new and the part's type.
        for (int isNew : {0, 1}) {
            for (const char *partType : {"questions", "normal"}) {
                kivrangetClassInfo part;
                part.part_type = QString::fromLatin1(partType);
                // A test draws its one event.
                part.part_script_type = QStringLiteral("mt_3");
                part.content_totalcount = 1;
                kivranevents bare;
                bare.type = type;
                bare.is_new = isNew;
                part.events << bare;
                // The page built for it as the part's first event states its needs; a type
                // without a page of its own keeps the page before it, on the course page, and
                // ends the test.
                PartSteps::Stand stand;
                stand.list = &part.events;
                const PartSteps::Placing placed = PartSteps::placeEvent(part, PartFileCheck::Player(player), stand);
                if (placed.getsPage()) {
                    QVERIFY(placed.needs.isStated());
                    QVERIFY2(placed.needs.fault().isEmpty(), qPrintable(placed.needs.fault()));
                } else {
                    QVERIFY(placed.kind == PartSteps::Placing::NoPageUp || placed.kind == PartSteps::Placing::NoPage);
                }
                // No page shows a bare event (the speech page has nothing to talk about); one
                // without a page of its own finds none to keep as the part's first.
                QVERIFY(!PartFileCheck::problem(part, PartFileCheck::Player(player)).isEmpty());
            }
        }
    }

    void everySetterStepIsBound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("op");
        QSet<QString> seen;
        const auto add = [&seen](const QString &table, const QString &name, ExerciseOp op) {
            const QString row = QStringLiteral("%1: %2 %3").arg(table, name, QLatin1String(exerciseOpName(op)));
            if (!seen.contains(row) && !classesLeftToPlaceholder().contains(name)) {
                seen.insert(row);
                QTest::newRow(qPrintable(row)) << name << int(op);
            }
        };
        const QVector<QPair<QString, QVector<ExerciseRow>>> tables = {{"course page", courseExerciseRows()},
                                                                      {"homework", taskExerciseRows()}};
        for (const auto &table : tables) {
            for (const ExerciseRow &row : table.second) {
                const QString where = table.first + QLatin1Char(' ') + row.types.value(0, QStringLiteral("catch-all"));
                // A kept page takes the kept steps; a new one the others.
                for (const QString &name : rowClasses(row))
                    for (const QVector<ExerciseStep> &steps : {row.first, row.onNew, row.tail})
                        for (const ExerciseStep &step : steps)
                            if (isPageSetter(step.op))
                                add(where, name, step.op);
                for (const QString &name : reuseClasses(row))
                    for (const ExerciseStep &step : row.onKept)
                        if (isPageSetter(step.op))
                            add(where, name, step.op);
            }
        }
        for (const auto &call : masteryTestSetterCalls())
            add(QStringLiteral("mastery test"), call.first, call.second);
    }
    void everySetterStepIsBound()
    {
        QFETCH(QString, name);
        QFETCH(int, op);
        QVERIFY2(ExerciseClassRegistry::instance().has(name), "the class is not registered");
        QVERIFY2(ExerciseClassRegistry::instance().binds(page(name), ExerciseOp(op)),
                 "the row calls a setter the class does not bind: bind it in the family's registration "
                 "(src/player/<family>classes.cpp) or take the step off the row");
    }

    void theListNamesOnlyTableClasses()
    {
        const QStringList named = tableClasses();
        for (const QString &name : classesLeftToPlaceholder())
            QVERIFY2(named.contains(name), qPrintable(name + " is left to the placeholder but no table names it"));
    }
};

QTEST_MAIN(TstExerciseRegistration)
#include "tst_exerciseregistration.moc"
