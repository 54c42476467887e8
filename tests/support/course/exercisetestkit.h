#pragma once
// What the tests of every exercise family share: a part opened on the router (as the course page
// opens one), events read from JSON as a part file holds them, engine results, handles on a page's
// tiles and timers, the requests the page made of the media and speech services (recorded by
// CourseServiceFakes) and the rows it wrote. The player's side (quiet hooks, the mastery test) is
// in exerciseplayerkit.h, the gallery's in exercisegallerykit.h.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include "coursepagehooks.h"
#include "courseservicefakes.h"
#include "exerciseservices.h"
#include "selectitemwidget.h"
#include "sqlutlity.h"
#include "tempdataroot.h"
#include "zoroutermanager.h"

namespace exercisetest {

inline QString lessonDir(const TempDataRoot &root)
{
    return root.filePath(QStringLiteral("lesson"));
}

// Writes the part file into the lesson folder and opens it; the router then holds the part,
// its introduction and its ids as it does while a page plays.
inline void openPart(const TempDataRoot &root, QJsonObject part)
{
    const QString dir = lessonDir(root);
    QDir().mkpath(dir);
    ZoRouterManager *router = ZoRouterManager::instance();
    router->setCourseResourceFilePath(dir);
    ZoRouterManager::setPageFactories(ZoPageFactories{});
    for (const char *key : {"part_type", "part_script_type"})
        if (!part.contains(QLatin1String(key)))
            part.insert(QLatin1String(key), QStringLiteral("normal"));
    if (!part.contains(QLatin1String("part_id")))
        part.insert(QStringLiteral("part_id"), 31);
    if (!part.contains(QLatin1String("lesson_id")))
        part.insert(QStringLiteral("lesson_id"), 7);
    if (!part.contains(QLatin1String("systems")))
        part.insert(QStringLiteral("systems"), QJsonArray());
    // The router takes only a part whose events its pages can show.
    if (!part.contains(QLatin1String("events")))
        part.insert(QStringLiteral("events"), QJsonArray{QJsonObject{{"type", "text"}, {"text", "Listen."}}});
    QFile f(dir + QStringLiteral("/json1"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(part).toJson());
    f.close();
    router->setStopMediaFlag(false);
    router->analysisPartJson(1, 1, 0, QString());
}

inline kivranevents event(const QJsonObject &json)
{
    kivranevents e;
    fromJson(QString::fromUtf8(QJsonDocument(json).toJson()), e);
    return e;
}

inline QVector<kivranevents> events(const QJsonArray &json)
{
    QVector<kivranevents> list;
    for (const QJsonValue &v : json)
        list << event(v.toObject());
    return list;
}

inline QJsonObject speech(int overall, const QString &rec = QString())
{
    return QJsonObject{{"result", QJsonObject{{"overall", overall}, {"rec", rec}, {"details", QJsonArray()}}}};
}

inline QString speechText(int overall, const QString &rec = QString())
{
    return QString::fromUtf8(QJsonDocument(speech(overall, rec)).toJson(QJsonDocument::Compact));
}

// The engine's result for a sentence said right; long enough for the pages that read only a full
// result, with a score for each word and the recognised text among the alternatives.
inline QString rightSpeechResult(const QString &reference)
{
    const QString said = reference.section(QLatin1Char('|'), 0, 0);
    QJsonArray details;
    for (const QString &word : said.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        details << QJsonObject{{"char", word}, {"word", word}, {"score", 90}};
    const QJsonObject result{{"overall", 90},
                             {"conf", 90},
                             {"rec", said},
                             {"details", details},
                             {"source", "a pupil reading the sentence as the lesson gives it"}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"result", result}}).toJson(QJsonDocument::Compact));
}

// The page's request for the next event, pending or not.
inline QTimer *playNextTimer(QObject *page)
{
    return page->findChild<QTimer *>(QStringLiteral("playNextTimer"), Qt::FindDirectChildrenOnly);
}

// The page's deferred step of the event (a cue after its pause, say), pending or not.
inline QTimer *laterTimer(QObject *page)
{
    return page->findChild<QTimer *>(QStringLiteral("laterTimer"), Qt::FindDirectChildrenOnly);
}

// Lets a pending timer fire now: the next turn of the event loop, or as many as a busy machine
// takes to run a timer due at once, then one more turn for the events its work posted.
inline void fireNow(QTimer *timer)
{
    bool fired = true;
    const QPointer<QTimer> alive(timer);
    QMetaObject::Connection c;
    if (timer && timer->isActive()) {
        fired = false;
        c = QObject::connect(timer, &QTimer::timeout, [&fired] { fired = true; });
        timer->start(0);
    }
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    while (!fired && alive && clock.elapsed() < 30000)
        QCoreApplication::processEvents();
    QObject::disconnect(c);
    QCoreApplication::processEvents();
}

// Lets one pending step of the page (or of anything below it) come now: its next event after a
// pause, a cue after a moment. False when none waits. Repeating timers (clocks) and long waits
// (the idle question) are left alone.
inline bool firePendingStep(QObject *root)
{
    if (!root)
        return false;
    for (QTimer *t : root->findChildren<QTimer *>()) {
        if (t->isActive() && t->isSingleShot() && t->interval() <= 10000) {
            fireNow(t);
            return true;
        }
    }
    return false;
}

// Whether the page shows anything of a lesson: a text on a label shown, or a picture of the lesson's
// folder (`lessonDir`).
inline bool showsSomething(QWidget *page, const QString &lessonDir)
{
    if (!page)
        return false;
    QList<QWidget *> widgets = page->findChildren<QWidget *>();
    widgets.prepend(page);
    for (QWidget *w : widgets) {
        auto *l = qobject_cast<QLabel *>(w);
        // A rich text of nothing but its markup (a coloured empty line) shows nothing.
        const QString text = l ? l->text() : QString();
        const QString words = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
        if (l && l->isVisible() && !words.trimmed().isEmpty())
            return true;
        // A picture of the folder itself (an event without one) shows nothing.
        if (w->isVisible() && w->styleSheet().contains(lessonDir + QLatin1Char('/')))
            return true;
        // A picture a game draws on its piece, shown only once its file is read.
        if (w->isVisible() && w->objectName() == QLatin1String("fittedPicture"))
            return true;
    }
    return false;
}

// The tiles of the page in the order shown; tiles of an emptied column are deleted first.
inline QList<SelectItemWidget *> tiles(QWidget *page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page->findChildren<SelectItemWidget *>();
}

inline SelectItemWidget *tileWithText(QWidget *page, const QString &text)
{
    for (SelectItemWidget *t : tiles(page))
        if (t->getContentText() == text)
            return t;
    return nullptr;
}

inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

// A press and a release near the top-left corner of a label, as a click on a card that may also
// be dragged (the pages take a drop on the release).
inline void pressAndRelease(QWidget *w, const QPoint &at = QPoint(5, 5))
{
    QVERIFY(w);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// The point `share` of the way from the centre of a to the centre of b: where a card is dropped
// on the edge between two places.
inline QPoint between(const QRect &a, const QRect &b, double share)
{
    const QPointF ca = QRectF(a).center();
    const QPointF cb = QRectF(b).center();
    return (ca + (cb - ca) * share).toPoint();
}

// The requests recorded from the `from`th on.
inline QStringList since(int from)
{
    return CourseServiceFakes::requests().mid(from);
}

// The cues among the recorded requests.
inline QStringList cues(const QStringList &requests)
{
    QStringList out;
    for (const QString &r : requests)
        if (r.startsWith(QLatin1String("cue ")))
            out << r;
    return out;
}

// The group's rows as "iscorrect content_id scores".
inline QStringList rows(int groupId)
{
    QStringList out;
    const QJsonArray all = QJsonDocument::fromJson(SqlUtlity::instance()->selectStudydata(groupId).toUtf8()).array();
    for (const QJsonValue &v : all) {
        const QJsonObject r = v.toObject();
        out << QStringLiteral("%1 %2 %3")
                   .arg(r.value("iscorrect").toVariant().toString(), r.value("content_id").toVariant().toString(),
                        r.value("scores").toVariant().toString());
    }
    return out;
}

// The rows pages write among the cues they ask for and the cue ends a test reports, in the order
// they come: "cue 26 again", "end again", "row 0 85014 10". While it lives, each cue asked for is
// noted (and played as before); a row shows at the next line noted after it, or at lines(). Rows
// are those of the router's group, the one the course page opened.
class RowsAmongCues
{
public:
    RowsAmongCues() : m_playCue(ExerciseServices::instance().playCue)
    {
        ExerciseServices::instance().playCue = [this](int num, const QString &flag) {
            noteRows();
            m_lines << QStringLiteral("cue %1 %2").arg(num).arg(flag).trimmed();
            m_playCue(num, flag);
        };
    }
    ~RowsAmongCues() { ExerciseServices::instance().playCue = m_playCue; }
    RowsAmongCues(const RowsAmongCues &) = delete;
    RowsAmongCues &operator=(const RowsAmongCues &) = delete;

    // Reports the end of the cue asked for last, as the cue player does.
    void cueEnds()
    {
        noteRows();
        const QString flag = lastFlag();
        m_lines << QStringLiteral("end %1").arg(flag).trimmed();
        CourseServiceFakes::cueEnds(flag);
    }
    QStringList lines()
    {
        noteRows();
        return m_lines;
    }

private:
    QString lastFlag() const
    {
        for (int i = m_lines.size() - 1; i >= 0; --i)
            if (m_lines.at(i).startsWith(QLatin1String("cue ")))
                return m_lines.at(i).section(QLatin1Char(' '), 2);
        return QString();
    }
    void noteRows()
    {
        const int group = ZoRouterManager::instance()->getGroupId();
        if (group != m_group) {
            m_group = group;
            m_seen = 0;
        }
        const QStringList all = rows(group);
        for (; m_seen < all.size(); ++m_seen)
            m_lines << QStringLiteral("row ") + all.at(m_seen);
    }

    std::function<void(int, const QString &)> m_playCue;
    QStringList m_lines;
    int m_group = -1;
    int m_seen = 0;
};

} // namespace exercisetest
