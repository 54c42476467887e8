/*
 * Checks the HTML that QRichText builds from a list of kivranevents. Only "reading_sr" events are
 * rendered, and step indexes the whole list, skipped types included. In the highlighted mode,
 * sentences before the step get #c6c8c9, the step's sentence #fead00 and later ones #666666. The
 * gray mode uses #808080 before the step and shows other event types. The plain mode adds no
 * colours at all. A leading title is dropped, while a later title is kept and followed by "< br
 * />".
 */
#include "qrichtext.h"

#include <QtTest>

namespace {
kivranevents ev(const QString &type, const QString &text, int isTitle = 0,
                   const QString &html = QString(), const QString &answer = QString())
{
    kivranevents e;
    e.type = type;
    e.text = text;
    e.is_title = isTitle;
    e.html_text = html;
    e.answer = answer;
    return e;
}

// The only event type the highlighted and plain modes render.
const QString R = QStringLiteral("reading_sr");

QString font(const char *color, const QString &body)
{
    return QStringLiteral("<font color=\"%1\">").arg(QLatin1String(color)) + body + "</font>";
}
}

class TestQRichText : public QObject
{
    Q_OBJECT
private slots:
    void highlighted_data();
    void highlighted();
    void gray_data();
    void gray();
    void plain_data();
    void plain();
};

void TestQRichText::highlighted_data()
{
    QTest::addColumn<QVector<kivranevents>>("events");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("html");

    const QVector<kivranevents> passage = {ev(R, "Title", 1), ev(R, "s1"), ev(R, "s2"),
                                           ev(R, "s3")};
    // The leading title at index 0 is dropped; step 2 is s2, so s1 comes before it and s3 after
    // it.
    QTest::newRow("title and three sentences at step 2")
        << passage << 2
        << QStringLiteral("<font color=\"#c6c8c9\">s1</font><font color=\"#fead00\">s2</font>"
                          "<font color=\"#666666\">s3</font>");
    QTest::newRow("step past the end")
        << passage << 9 << font("#c6c8c9", "s1") + font("#c6c8c9", "s2") + font("#c6c8c9", "s3");
    // The later title "Part two" has index 1, after step 0, so it gets the after colour, followed
    // by the break.
    QTest::newRow("title later in the list gets a break")
        << QVector<kivranevents>{ev(R, "s1"), ev(R, "Part two", 1), ev(R, "s2")} << 0
        << font("#fead00", "s1") + font("#666666", "Part two") + "< br />" + font("#666666", "s2");
    // html_text replaces text. An event carrying only an answer is shown with the answer text in
    // the after colour.
    QTest::newRow("html text preferred, answer last")
        << QVector<kivranevents>{ev(R, "plain", 0, "<b>rich</b>"), ev(R, "", 0, "", "ans")}
        << 0 << font("#fead00", "<b>rich</b>") + font("#666666", "ans");
    // The video event still takes index 0, so step 1 points at s1.
    QTest::newRow("other types skipped")
        << QVector<kivranevents>{ev("video", "v"), ev(R, "s1")} << 1 << font("#fead00", "s1");
    QTest::newRow("newline becomes a break")
        << QVector<kivranevents>{ev(R, "a\nb")} << 0 << font("#fead00", "a< br />b");
    // T is the leading title and is dropped. x, a later title before step 2, gets the before
    // colour. Its break is left out because the next piece starts with "<p>".
    QTest::newRow("break before a paragraph dropped")
        << QVector<kivranevents>{ev(R, "T", 1, "", ""), ev(R, "x", 1),
                                 ev(R, "", 0, "<p>para</p>")}
        << 2 << font("#c6c8c9", "x") + font("#fead00", "<p>para</p>");
}

void TestQRichText::highlighted()
{
    QFETCH(QVector<kivranevents>, events);
    QFETCH(int, step);
    QFETCH(QString, html);
    QRichText label;
    label.setTextWithEventsAndCurrentStep(events, step);
    QCOMPARE(label.text(), html);
}

void TestQRichText::gray_data()
{
    QTest::addColumn<QVector<kivranevents>>("events");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("html");
    // Step 3 is s2. s1 is greyed and shown by its plain text, not its html_text. The picture
    // event, although before the step, keeps #666666 and shows its answer.
    QTest::newRow("grey before, other types shown")
        << QVector<kivranevents>{ev(R, "Title", 1), ev(R, "s1", 0, "<i>no</i>"),
                                 ev("picture", "", 0, "", "pic"), ev(R, "s2"),
                                 ev(R, "", 0, "", "ans")}
        << 3
        << font("#808080", "s1") + font("#666666", "pic") + font("#fead00", "s2") +
               font("#666666", "ans");
    QTest::newRow("newline kept as is")
        << QVector<kivranevents>{ev(R, "a\nb")} << 0 << font("#fead00", "a\nb");
}

void TestQRichText::gray()
{
    QFETCH(QVector<kivranevents>, events);
    QFETCH(int, step);
    QFETCH(QString, html);
    QRichText label;
    label.setGrayTextWithEventsAndCurrentStep(events, step);
    QCOMPARE(label.text(), html);
}

void TestQRichText::plain_data()
{
    QTest::addColumn<QVector<kivranevents>>("events");
    QTest::addColumn<QString>("html");
    // Sub is kept as the second title with its break. "white-space: normal;" is stripped from the
    // span. The video and the answer-only event are both left out.
    QTest::newRow("passage")
        << QVector<kivranevents>{ev(R, "Title", 1), ev(R, "Sub", 1),
                                 ev(R, "x", 0, "<span style=\"white-space: normal;\">s1</span>"),
                                 ev("video", "v"), ev(R, "", 0, "", "answer only")}
        << QStringLiteral("Sub< br /><span >s1</span>");
}

void TestQRichText::plain()
{
    QFETCH(QVector<kivranevents>, events);
    QFETCH(QString, html);
    QRichText label;
    label.setTextWithEvents(events);
    QCOMPARE(label.text(), html);
}

QTEST_MAIN(TestQRichText)
#include "tst_qrichtext.moc"
