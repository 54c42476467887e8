/*
 * Tests the defaults of the ZoDataManager singleton and how setSchoolTypeByName maps a course type
 * and a category to a school type.
 */
#include <QtTest>

#include "zodatamanager.h"

class TstZoDataManager : public QObject
{
    Q_OBJECT
private slots:
    void freshInstance()
    {
        ZoDataManager *m = ZoDataManager::instance();
        // freshInstance runs first, before schoolTypeByName changes the shared singleton.
        QCOMPARE(m->getSchoolType(), UNIT_MIDDLE_SCHOOL);
        QCOMPARE(m->getTaskId(), 0);
        QCOMPARE(m->getSpeechText(), QString());
    }

    void schoolTypeByName_data()
    {
        QTest::addColumn<QString>("courseType");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("expected");
        QTest::newRow("high") << "high_school" << "MOVE_ON" << 0;
        // The course type is checked before the category, so middle_school gives 4 even with
        // LETS_START. Other course types fall through to LETS_START 1, MOVE_ON 2, or else 3, and
        // matching is case-sensitive.
        QTest::newRow("middle") << "middle_school" << "LETS_START" << 4;
        QTest::newRow("middle new") << "middle_school_new" << "" << 5;
        QTest::newRow("lets start") << "primary" << "LETS_START" << 1;
        QTest::newRow("move on") << "" << "MOVE_ON" << 2;
        QTest::newRow("case matters") << "High_School" << "MOVE_ON" << 2;
        QTest::newRow("category case") << "other" << "move_on" << 3;
        QTest::newRow("empty") << "" << "" << 3;
    }
    void schoolTypeByName()
    {
        QFETCH(QString, courseType);
        QFETCH(QString, category);
        QFETCH(int, expected);
        ZoDataManager *m = ZoDataManager::instance();
        // Each row starts from UNIT_HIGH_SCHOOL, so the getter check shows the returned type was
        // also stored.
        m->setSchoolType(UNIT_HIGH_SCHOOL);
        QCOMPARE(int(m->setSchoolTypeByName(courseType, category)), expected);
        QCOMPARE(int(m->getSchoolType()), expected);
    }
};

QTEST_GUILESS_MAIN(TstZoDataManager)
#include "tst_zodatamanager.moc"
