// Every class the course page's, the homework page's and the mastery test's tables name is
// either built (registered by its family) or knowingly left to the placeholder page, never both,
// and the list of the classes left names nothing else: a misspelt or forgotten name, or a family
// that landed without taking its classes off the list, shows here instead of as a placeholder.

#include <QtTest>

#include "exercisefactory.h"
#include "masterytestmainwidget.h"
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

private slots:
    void initTestCase()
    {
        ExerciseClassRegistry::instance().clear();
        registerExerciseClasses();
    }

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

    void theListNamesOnlyTableClasses()
    {
        const QStringList named = tableClasses();
        for (const QString &name : classesLeftToPlaceholder())
            QVERIFY2(named.contains(name), qPrintable(name + " is left to the placeholder but no table names it"));
    }
};

QTEST_MAIN(TstExerciseRegistration)
#include "tst_exerciseregistration.moc"
