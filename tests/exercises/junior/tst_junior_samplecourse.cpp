// The demo server's sample course plays on the junior pages: every part of it that holds an
// event of theirs is opened from its unpacked package on the real course page and answered
// right, event by event, to the end of the part, with every media file it names in the package.

#include <QDirIterator>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "courseservicefakes.h"
#include "exerciseplayerkit.h"
#include "exercisetestkit.h"
#include "clicktochangephotoitem.h"
#include "clicktocorrectphotoitem.h"
#include "lessonpackage.h"
#include "mclicktochangephoto.h"
#include "mmultiplechoicequestions.h"
#include "mnewclicktocorrectphoto.h"
#include "multiplechoicequestionsitem.h"
#include "mvocabularylisteningwidget.h"
#include "mvocabularyquizpicturewidget.h"
#include "stringutility.h"
#include "vocabularyquizpictureitem.h"
#include "mreadandclickclozewidget.h"
#include "mreadandclickfillinwidget.h"
#include "mreadandclicksentenceformationwidget.h"
#include "mreadandspeakclozesrwidget.h"
#include "passagetestkit.h"
#include "playerpages.h"
#include "playerservices.h"
#include "videoplaymanager.h"
#include "zamtocoursemainwidget.h"

namespace {

// The three lists decide what the test plays: a part is opened only if one of its events has a
// type from any of them, and only events of these types are answered, while every other event is
// passed with slot_playNext. The final check requires every passage and words-and-photo type, but
// only some of these: middle_multipleChoices, review_multipleChoices_click and look_and_listen may
// go unplayed.
const QStringList kTypes = {"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices",
                            "passage_listening", "look_and_listen", "text", "review_multipleChoices_speak",
                            "primary_review_multipleChoices_speak", "vocabulary_quiz_sentence",
                            "vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"};
// Fill-in, sentence formation, cloze, reading aloud and recap.
const QStringList kPassageTypes = {"read_and_click_fill_in", "read_and_speak_fill_in_sr",
                                   "read_and_click_sentence_formation", "middle_read_and_click_sentence_formation",
                                   "read_and_speak_sentence_formation_sr", "middle_read_and_speak_sentence_formation_sr",
                                   "read_and_speak_sentence_formation", "read_and_click_cloze", "read_and_speak_cloze_sr",
                                   "reading_sr", "recap_passage_repetition_sr", "recap_passage_reading_sr"};
// Vocabulary, picture quiz, multiple choice and photos.
const QStringList kWordsPhotoTypes = {"vocabulary_listening", "vocabulary_reading_sr", "vocabulary_quiz_picture",
                                      "multiple_choice_questions", "click_to_change_photo", "click_to_correct_photo"};

// The right option's text of an event, where its page asks for one.
QString rightText(const QJsonObject &event)
{
    // Starts from the event's own "items". If a "multipleChoicesList" with at least one entry is
    // present, the first question's items replace them.
    QJsonArray items = event.value("items").toArray();
    const QJsonArray questions = event.value("multipleChoicesList").toArray();
    if (!questions.isEmpty())
        items = questions.at(0).toObject().value("items").toArray();
    // Returns the first option marked isCorrect. Returns an empty string if none is marked.
    for (const QJsonValue &v : items)
        if (v.toObject().value("isCorrect").toBool())
            return v.toObject().value("text").toString();
    return QString();
}

// What a learner clicks next on a fill-in, sentence formation or cloze page: the right words in
// order, then "提交". False when the page waits for nothing the learner can click.
bool clickPassage(ZamtoCourseWidgetBase *page, const QJsonObject &event)
{
    using namespace passagetest;
    // A fill-in page still has a blank while its question text holds an underscore.
    if (auto *fill = qobject_cast<MreadAndClickFillInWidget *>(page)) {
        if (!fill->questionText().contains('_'))
            return false;
        QStringList right;
        for (const QJsonValue &v : event.value("items").toArray())
            if (v.toObject().value("isCorrect").toBool())
                right << v.toObject().value("text").toString();
        // The count of "<span" in the question text picks which right word comes next. With two,
        // the third right word (index 2) is looked for. An index past the list gives an empty
        // string from value().
        ClickItemWidget *c = chip(page, right.value(fill->questionText().count("<span")));
        if (!c)
            return false;
        QTest::mouseClick(c, Qt::LeftButton);
        return true;
    }
    if (qobject_cast<MReadAndClickSentenceFormationWidget *>(page)) {
        // While the label still shows "____", a word remains to be placed.
        if (!labelText(page).contains("____"))
            return false;
        QString answer = event.value("answer").toString();
        answer.remove(QRegularExpression("[.?!,]"));
        const QStringList words = answer.split(' ', Qt::SkipEmptyParts);
        int placed = 0;
        for (MReadAndClickItemWidget *t : tiles(page))
            placed += looksUsed(t) ? 1 : 0;
        MReadAndClickItemWidget *next = tile(page, words.value(placed));
        if (!next)
            return false;
        press(next);
        return true;
    }
    // A click cloze presses the tiles in the order of the comma-separated "cloze_answer". When all
    // of them are chosen, and at once on a spoken cloze, the button "pushButton" is pressed. This
    // happens only while it is visible and "widget_result" is not, so each answer is submitted
    // once.
    const bool clickCloze = qobject_cast<MReadAndClickClozeWidget *>(page);
    if (clickCloze || qobject_cast<MReadAndSpeakClozeSrWidget *>(page)) {
        const QStringList key = event.value("cloze_answer").toString().split(',', Qt::SkipEmptyParts);
        int chosen = 0;
        for (MReadAndClickItemWidget *t : tiles(page))
            chosen += looksUsed(t) ? 1 : 0;
        if (clickCloze && chosen < key.size()) {
            press(tile(page, key.at(chosen)));
            return true;
        }
        auto *submit = page->findChild<QPushButton *>("pushButton");
        if (submit->isVisibleTo(page) && !page->findChild<QWidget *>("widget_result")->isVisibleTo(page)) {
            QTest::mouseClick(submit, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// Converts an option by writing it as UTF-8 JSON text and reading it back with fromJson into a
// list item.
kivranDataListItem itemOf(const QJsonObject &json)
{
    kivranDataListItem item;
    fromJson(QString::fromUtf8(QJsonDocument(json).toJson()), item);
    return item;
}

// A picture of the package as the pages show it: its path less the four-character ending.
QString shownAs(const QString &picture)
{
    // For example, "pics/cat.png" gives "pics/cat)". This is matched as a substring of a tile's
    // style sheet.
    return picture.left(picture.size() - 4) + ')';
}

// Clicks the first enabled tile of `tiles` that shows `picture`.
template <class Tile>
bool clickPicture(const QList<Tile *> &tiles, const QString &picture, const char *pictureChild)
{
    // Disabled tiles are passed over, so a tile already answered is not pressed again.
    // processEvents lets the tile's reaction run before the caller looks at the page again.
    for (Tile *t : tiles) {
        QWidget *shown = t->template findChild<QWidget *>(QLatin1String(pictureChild));
        if (t->isEnabled() && shown->styleSheet().contains(shownAs(picture))) {
            QTest::mouseClick(t, Qt::LeftButton);
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// The item whose segment was asked for last with the invoker "item".
kivranDataListItem askedItem(const QJsonObject &event)
{
    // Walks the requests newest first. A request splits on spaces into kind, media file, start,
    // end and invoker. Only the newest "audio … item" request is looked at: the break stops the
    // search even when no option's range matches, and a default item is returned. For example,
    // "audio a.mp3 1200 3400 item" selects the option whose timeRange converts to 1200 and 3400.
    const QStringList requests = CourseServiceFakes::requests();
    for (int i = requests.size() - 1; i >= 0; --i) {
        const QStringList p = requests.at(i).split(' ');
        if (p.value(0) != "audio" || p.value(4) != "item")
            continue;
        for (const QJsonValue &v : event.value("items").toArray()) {
            int start = -1, end = -1;
            StringUtility::stringToTime(v.toObject().value("timeRange").toString(), start, end);
            if (QString::number(start) == p.value(2) && QString::number(end) == p.value(3))
                return itemOf(v.toObject());
        }
        break;
    }
    return kivranDataListItem();
}

// What a learner clicks next on a vocabulary, picture quiz, multiple-choice or photo page.
bool clickWordsPhotos(ZamtoCourseWidgetBase *page, const QJsonObject &event)
{
    // Gathers the options marked correct; the quiz picture and the new correct-photo page choose
    // among these.
    QList<kivranDataListItem> right;
    for (const QJsonValue &v : event.value("items").toArray())
        if (v.toObject().value("isCorrect").toBool())
            right << itemOf(v.toObject());
    // A vocabulary listening page only waits for "pushButton_next".
    if (qobject_cast<MVocabularyListeningWidget *>(page)) {
        QTest::mouseClick(page->findChild<QPushButton *>("pushButton_next"), Qt::LeftButton);
        return true;
    }
    if (qobject_cast<MVocabularyQuizPictureWidget *>(page))
        return !right.isEmpty() && clickPicture(page->findChildren<VocabularyQuizPictureItem *>(), right.first().picture, "widgetPic");
    // Presses the first right option that is not yet clicked and whose "labelContent" text equals
    // its text. Repeated calls therefore press each right option once.
    if (auto *choice = qobject_cast<MmultipleChoiceQuestions *>(page)) {
        for (MultipleChoiceQuestionsItem *t : choice->items()) {
            const QString text = t->findChild<QLabel *>("labelContent")->text();
            if (!t->isClicked() && std::any_of(right.begin(), right.end(), [&](const kivranDataListItem &i) { return i.text == text; })) {
                QTest::mouseClick(t, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }
    // A change-photo page is answered with the option whose segment was asked for last.
    if (auto *change = qobject_cast<MclickToChangePhoto *>(page))
        return clickPicture(change->tiles(), askedItem(event).picture, "labelPic");
    // The old correct-photo page also follows the segment asked for last. The new one tries the
    // right options in order, and clickPicture skips the disabled tiles of pictures already found.
    if (auto *photos = qobject_cast<CorrectPhotoPage *>(page)) {
        if (!qobject_cast<MNewClickToCorrectPhoto *>(page))
            return clickPicture(photos->tiles(), askedItem(event).picture, "labelPic");
        for (const kivranDataListItem &i : right)
            if (clickPicture(photos->tiles(), i.picture, "labelPic"))
                return true;
    }
    return false;
}

} // namespace

class TstJuniorSampleCourse : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // Media requests whose file is absent from the package's "media" folder; the test fails at the
    // end and lists them.
    QStringList m_missing;
    // Unpacked folder of the package being played; media requests are checked against it.
    QString m_folder;
    // The event on the shown page, read by clickPassage and clickWordsPhotos.
    QJsonObject m_event;

    // Answers what the page asked for last, the way a learner and the services would.
    bool answerNewest(ZamtoCourseWidgetBase *page, int *handled, const QString &right)
    {
        // *handled counts the requests already answered. Each call answers at most one, in the
        // order they were asked. Timers and clicks are tried only once every request has its
        // reply.
        const QStringList requests = CourseServiceFakes::requests();
        if (*handled < requests.size()) {
            const QString r = requests.at((*handled)++);
            const QStringList p = r.split(' ');
            if (r.startsWith("audio ") || r.startsWith("video ")) {
                if (!QFile::exists(m_folder + "/media/" + p.value(1)))
                    m_missing << r;
                // A "pause" invoker gets no end reply but still counts as handled.
                if (p.value(4) == "pause")
                    return true;
                // A video end goes through VideoPlayManager's signal with the invoker; an audio
                // end goes through the fakes.
                if (r.startsWith("video "))
                    emit VideoPlayManager::instance()->signal_playOverThenNext(p.value(4));
                else
                    CourseServiceFakes::mediaEnds(p.value(4));
            } else if (r.startsWith("cue ")) {
                CourseServiceFakes::cueEnds(p.value(2));
            } else if (r.startsWith("speech ")) {
                // Recognition is answered with an overall score of 85 for the right text.
                CourseServiceFakes::speechResult(exercisetest::speechText(85, right));
            } else if (r == "record") {
                CourseServiceFakes::recordingStops();
            } else if (r == "replay") {
                CourseServiceFakes::playbackStops();
            }
            return true;
        }
        // A running play-next timer is fired at once instead of waited for.
        QTimer *timer = exercisetest::playNextTimer(page);
        if (timer && timer->isActive()) {
            exercisetest::fireNow(timer);
            return true;
        }
        if (clickPassage(page, m_event) || clickWordsPhotos(page, m_event))
            return true;
        // As a last resort, the tile that shows the right text is pressed if it is enabled and
        // visible. False tells the caller nothing was done this round.
        if (SelectItemWidget *tile = exercisetest::tileWithText(page, right)) {
            if (tile->isEnabled() && tile->isVisibleTo(page)) {
                exercisetest::click(tile);
                return true;
            }
        }
        return false;
    }

private slots:
    // Skips when YELT_SAMPLE_COURSE is unset or has no "packages" folder. The finish and mark
    // delays are set to zero so answers complete without waiting.
    void initTestCase()
    {
        const QString course = qEnvironmentVariable("YELT_SAMPLE_COURSE");
        if (course.isEmpty() || !QDir(course + "/packages").exists())
            QSKIP("no sample course was made");
        CourseServiceFakes::install();
        SelectItemWidget::setFinishDelay(0);
        VocabularyQuizPictureItem::setMarkDelay(0);
        exercisetest::quietPlayer();
        registerPlayerPages();
    }

    void partsPlayToTheEnd()
    {
        const QString course = qEnvironmentVariable("YELT_SAMPLE_COURSE");
        QStringList played;
        QDirIterator zips(course + "/packages", {"*.zip"});
        while (zips.hasNext()) {
            const QString zip = zips.next();
            // Each zip is copied into the temporary root as a .ppub and unpacked. Dropping the
            // five-character ".ppub" gives the folder: "root/lesson1.ppub" becomes "root/lesson1".
            const QString package = m_root.filePath(QFileInfo(zip).completeBaseName() + ".ppub");
            QVERIFY(QFile::copy(zip, package));
            QVERIFY2(LessonPackage::unpack(package), qPrintable(zip));
            m_folder = package.left(package.size() - 5);
            ZoRouterManager *router = ZoRouterManager::instance();
            router->setCourseResourceFilePath(m_folder);
            // Every file whose name starts with "json" is read as a part; parts whose
            // part_script_type starts with "mt" are skipped.
            for (const QString &name : QDir(m_folder).entryList({"json*"}, QDir::Files)) {
                const QJsonObject part = QJsonDocument::fromJson(testsupport::readFile(m_folder + '/' + name)).object();
                if (part.value("part_script_type").toString().startsWith("mt"))
                    continue;
                const QJsonArray events = part.value("events").toArray();
                const auto ours = [](const QJsonValue &e) {
                    const QString type = e.toObject().value("type").toString();
                    return kTypes.contains(type) || kPassageTypes.contains(type) || kWordsPhotoTypes.contains(type);
                };
                if (std::none_of(events.begin(), events.end(), ours))
                    continue;
                // Clearing the requests lets handled start at 0 for this part's first request. A
                // part count of 1 makes this part the last, so it ends on the finish page.
                CourseServiceFakes::clearRequests();
                router->setPartCount(1);
                router->analysisPartJson(part.value("part_id").toInt(), 1, 0, QString());
                auto *page = static_cast<ZamtoCourseMainWidget *>(router->coursePage()->widget());
                // The last part of a lesson ends on the finish page.
                auto finished = [page] { return page->currentWidget() && page->currentWidget()->inherits("ZamtoCourseFinish"); };
                int handled = 0;
                // 400 rounds cap a part that stalls. The check below then reports the file, the
                // event index, the widget, the requests and the router's flags.
                for (int guard = 0; guard < 400 && !finished(); ++guard) {
                    const int step = page->currentOperateNum();
                    ZamtoCourseWidgetBase *w = page->currentWidget();
                    // The page's current step indexes the part's events. An index past the array
                    // gives an empty object, whose empty type is passed with slot_playNext.
                    const QJsonObject event = events.at(step).toObject();
                    const QString type = event.value("type").toString();
                    if (w && (kTypes.contains(type) || kPassageTypes.contains(type) || kWordsPhotoTypes.contains(type))) {
                        played << QString("%1 %2").arg(type, QString::fromLatin1(w->metaObject()->className()));
                        m_event = event;
                        // The words only shown wait for the learner to go on with the bar. Asked
                        // of the page first: an answer may hand it over, and the course page then
                        // lets it go.
                        const bool onlyShown = w->inherits("MReadAndSpeakSentenceFormationWidget");
                        // A sentence-formation page that only shows its words is always moved on
                        // after its answer. Any other page gets an extra event-loop turn only when
                        // nothing was answered.
                        if (!answerNewest(w, &handled, rightText(event)) && !onlyShown)
                            QCoreApplication::processEvents();
                        else if (onlyShown)
                            page->slot_playNext();
                    } else {
                        page->slot_playNext();
                    }
                    // This turn runs the timers and queued signals the answer started.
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
        // Entries read "type ClassName"; each pairing is logged once.
        played.removeDuplicates();
        qInfo("%s", qPrintable(played.join(", ")));
        // The prefix "type " with its space requires the exact type: "multipleChoices" is not
        // satisfied by "multipleChoices_x …".
        for (const QString &type : QStringList{"multipleChoices", "passage_listening", "text",
                                               "review_multipleChoices_speak", "primary_review_multipleChoices_speak",
                                               "vocabulary_quiz_sentence", "vocabulary_quiz_sentence_sr",
                                               "dialogue_interaction_sr"} + kPassageTypes + kWordsPhotoTypes)
            QVERIFY2(std::any_of(played.begin(), played.end(), [&](const QString &p) { return p.startsWith(type + ' '); }),
                     qPrintable("the sample course plays no " + type));
    }
};

// Creates the application and runs the private slots in order.
QTEST_MAIN(TstJuniorSampleCourse)
#include "tst_junior_samplecourse.moc"
