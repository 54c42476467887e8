// The demo server's sample course plays on the junior pages: every part of it that holds an
// event of theirs is opened from its unpacked package on the real course page and answered
// right, event by event, to the end of the part, with every media file it names in the package.

#include <QDirIterator>
#include <QtTest>

#include "courseservicefakes.h"
#include "juniortestkit.h"
#include "lessonpackage.h"
#include "playerpages.h"
#include "playerservices.h"
#include "videoplaymanager.h"
#include "zamtocoursemainwidget.h"

namespace {

const QStringList kTypes = {"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices",
                            "passage_listening", "look_and_listen", "text", "review_multipleChoices_speak",
                            "primary_review_multipleChoices_speak", "vocabulary_quiz_sentence",
                            "vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"};

// The right option's text of an event, where its page asks for one.
QString rightText(const QJsonObject &event)
{
    QJsonArray items = event.value("items").toArray();
    const QJsonArray questions = event.value("multipleChoicesList").toArray();
    if (!questions.isEmpty())
        items = questions.at(0).toObject().value("items").toArray();
    for (const QJsonValue &v : items)
        if (v.toObject().value("isCorrect").toBool())
            return v.toObject().value("text").toString();
    return QString();
}

} // namespace

class TstJuniorSampleCourse : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QStringList m_missing;
    QString m_folder;

    // Answers what the page asked for last, the way a learner and the services would.
    bool answerNewest(ZamtoCourseWidgetBase *page, int *handled, const QString &right)
    {
        const QStringList requests = CourseServiceFakes::requests();
        if (*handled < requests.size()) {
            const QString r = requests.at((*handled)++);
            const QStringList p = r.split(' ');
            if (r.startsWith("audio ") || r.startsWith("video ")) {
                if (!QFile::exists(m_folder + "/media/" + p.value(1)))
                    m_missing << r;
                if (p.value(4) == "pause")
                    return true;
                if (r.startsWith("video "))
                    emit VideoPlayManager::instance()->signal_playOverThenNext(p.value(4));
                else
                    CourseServiceFakes::mediaEnds(p.value(4));
            } else if (r.startsWith("cue ")) {
                CourseServiceFakes::cueEnds(p.value(2));
            } else if (r.startsWith("speech ")) {
                CourseServiceFakes::speechResult(juniortest::speechText(85, right));
            }
            return true;
        }
        QTimer *timer = juniortest::playNextTimer(page);
        if (timer && timer->isActive()) {
            juniortest::fireNow(timer);
            return true;
        }
        if (SelectItemWidget *tile = juniortest::tileWithText(page, right)) {
            if (tile->isEnabled() && tile->isVisibleTo(page)) {
                juniortest::click(tile);
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        const QString course = qEnvironmentVariable("YELT_SAMPLE_COURSE");
        if (course.isEmpty() || !QDir(course + "/packages").exists())
            QSKIP("no sample course was made");
        CourseServiceFakes::install();
        SelectItemWidget::setFinishDelay(0);
        PlayerServices &s = PlayerServices::instance();
        s.engineInit = [] {};
        s.startUpload = [](QObject *) {};
        s.toast = [](const QString &, int) {};
        registerPlayerPages();
    }

    void partsPlayToTheEnd()
    {
        const QString course = qEnvironmentVariable("YELT_SAMPLE_COURSE");
        QStringList played;
        QDirIterator zips(course + "/packages", {"*.zip"});
        while (zips.hasNext()) {
            const QString zip = zips.next();
            const QString package = m_root.filePath(QFileInfo(zip).completeBaseName() + ".ppub");
            QVERIFY(QFile::copy(zip, package));
            QVERIFY2(LessonPackage::unpack(package), qPrintable(zip));
            m_folder = package.left(package.size() - 5);
            ZoRouterManager *router = ZoRouterManager::instance();
            router->setCourseResourceFilePath(m_folder);
            for (const QString &name : QDir(m_folder).entryList({"json*"}, QDir::Files)) {
                const QJsonObject part = QJsonDocument::fromJson(testsupport::readFile(m_folder + '/' + name)).object();
                if (part.value("part_script_type").toString().startsWith("mt"))
                    continue;
                const QJsonArray events = part.value("events").toArray();
                if (std::none_of(events.begin(), events.end(),
                                 [](const QJsonValue &e) { return kTypes.contains(e.toObject().value("type").toString()); }))
                    continue;
                CourseServiceFakes::clearRequests();
                router->setPartCount(1);
                router->analysisPartJson(part.value("part_id").toInt(), 1, 0, QString());
                auto *page = static_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
                // The last part of a lesson ends on the finish page.
                auto finished = [page] { return page->currentWidget() && page->currentWidget()->inherits("ZamtoCourseFinish"); };
                int handled = 0;
                for (int guard = 0; guard < 400 && !finished(); ++guard) {
                    const int step = page->currentOperateNum();
                    ZamtoCourseWidgetBase *w = page->currentWidget();
                    const QJsonObject event = events.at(step).toObject();
                    if (w && kTypes.contains(event.value("type").toString())) {
                        played << QString("%1 %2").arg(event.value("type").toString(),
                                                       QString::fromLatin1(w->metaObject()->className()));
                        if (!answerNewest(w, &handled, rightText(event)))
                            QCoreApplication::processEvents();
                    } else {
                        page->slot_playNext();
                    }
                    QCoreApplication::processEvents();
                    // As the program's event loop would: widgets the course page let go are gone.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                QVERIFY2(finished(), qPrintable(QString("%1 stopped at event %2 (%3): %4 gate %5 pause %6")
                                                    .arg(name)
                                                    .arg(page->currentOperateNum())
                                                    .arg(page->currentWidget() ? page->currentWidget()->metaObject()->className() : "none")
                                                    .arg(CourseServiceFakes::requests().join(", "))
                                                    .arg(router->getStopMediaFlag())
                                                    .arg(router->getPauseFlag())));
            }
        }
        QVERIFY2(m_missing.isEmpty(), qPrintable(m_missing.join('\n')));
        played.removeDuplicates();
        qInfo("%s", qPrintable(played.join(", ")));
        for (const char *type : {"multipleChoices", "passage_listening", "text", "review_multipleChoices_speak",
                                    "primary_review_multipleChoices_speak", "vocabulary_quiz_sentence",
                                    "vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"})
            QVERIFY2(std::any_of(played.begin(), played.end(), [&](const QString &p) { return p.startsWith(QLatin1String(type) + QLatin1Char(' ')); }),
                     qPrintable(QStringLiteral("the sample course plays no ") + QLatin1String(type)));
    }
};

QTEST_MAIN(TstJuniorSampleCourse)
#include "tst_junior_samplecourse.moc"
