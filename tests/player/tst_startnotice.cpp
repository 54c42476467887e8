// The notice "开始计时" that starts a part, on the real course page: it stays its three seconds and
// leaves the first page's options and the bars' buttons free to see, at every window size.
#include <QAbstractButton>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QtTest>

#include "clickedlabel.h"
#include "exercisegallerykit.h"
#include "promptmessagewidget.h"
#include "topcontrolwidget.h"

namespace {

QJsonObject option(const QString &word, bool right, int id)
{
    return {{"isCorrect", right}, {"text", word}, {"picture", "p_" + word + ".png"}, {"media_type", "image"}, {"id", id}};
}

// The picture quiz puts its two cards in the middle of the page, where a notice centred over the
// window lies.
QJsonObject pictureQuiz()
{
    return {{"type", "primary_vocabulary_quiz_sentence"},
            {"media_type", "audio"},
            {"media_filename", "p_quiz.mp3"},
            {"timeRange", "0:00:000-0:02:000"},
            {"content_id", 9101},
            {"scores", 3},
            {"items", QJsonArray{option("apple", true, 11), option("book", false, 12)}}};
}

QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QList<promptMessageWidget *> notices()
{
    QList<promptMessageWidget *> out;
    for (promptMessageWidget *t : ZamtoMainWindow::instance()->findChildren<promptMessageWidget *>())
        if (t->isVisible() && t->messageText() == QStringLiteral("开始计时"))
            out << t;
    return out;
}

} // namespace

class TstStartNotice : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    QString m_dir;
    int m_part = 0;

private slots:
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        // The real notice, as the program shows it.
        PlayerServices::instance().toast = PlayerServices::defaults().toast;
    }
    void cleanup()
    {
        for (promptMessageWidget *t : ZamtoMainWindow::instance()->findChildren<promptMessageWidget *>())
            t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void leavesTheControlsFree_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }
    void leavesTheControlsFree()
    {
        QFETCH(QSize, size);
        exercisegallery::useSchoolAndSize(1, size);
        QPointer<ZamtoCourseWidgetBase> w =
            exercisegallery::openPart(m_dir, ++m_part, QJsonArray{pictureQuiz()}, {{"part_type", "play"}});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QCOMPARE(notices().size(), 1);
        const QRect notice = globalRect(notices().first());
        QVERIFY(globalRect(ZamtoMainWindow::instance()).contains(notice));

        ZamtoCourseMainWidget *page = exercisegallery::coursePage();
        // The quiz's cards (the family's own class, known here by name).
        QList<QWidget *> controls;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->inherits("PrimaryVocabularyQuizSentenceItem") && c->isVisible())
                controls << c;
        QCOMPARE(controls.size(), 2);
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            controls << b;
        for (ClickedLabel *l : page->findChildren<ClickedLabel *>())
            controls << l;
        for (QWidget *c : qAsConst(controls)) {
            if (c->isVisible())
                QVERIFY2(!globalRect(c).intersects(notice),
                         qPrintable(
                             QStringLiteral("%1 %2 under the notice").arg(c->metaObject()->className(), c->objectName())));
        }
        // A picture of the page with the notice where it lies.
        QPixmap shot = ZamtoMainWindow::instance()->grab();
        {
            QPainter painter(&shot);
            painter.drawPixmap(notice.topLeft() - globalRect(ZamtoMainWindow::instance()).topLeft(),
                               notices().first()->grab());
        }
        shot.save(
            QDir(Gallery::directory()).filePath(QStringLiteral("start_notice_%1.png").arg(LayoutCheck::sizeTag(size))));
        // It announces the study clock and lies over it.
        const QRect clock = globalRect(page->topControlWidget()->studyClock());
        QVERIFY(notice.contains(clock.center()));
        w->stopPlayMedia(false);
    }
};

QTEST_MAIN(TstStartNotice)
#include "tst_startnotice.moc"
