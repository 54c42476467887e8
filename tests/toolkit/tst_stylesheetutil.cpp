/*
 * Drives ImageUtil::setBackgroundImage and StyleSheetUtil's changeStyle and modifyStyleSheet with
 * sheets given as text, and compares the rewritten sheet text exactly. Each expected sheet shows
 * the form every rewrite produces: a selector line, braces on their own lines, and one
 * "key:value;" per line with the blanks around the colon dropped, for untouched sections as well
 * as the edited one. A sheet that reads as neither sections nor declarations comes back unchanged,
 * with false. Other slots cover null widgets, an empty section name, parse state kept between
 * calls on one object, file names that need quoting, and fields changed in one place only.
 */
#include "stylesheetutil.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs these slots in declaration order, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestStyleSheetUtil : public QObject
{
    Q_OBJECT
private slots:
    void setBackgroundImage_data();
    void setBackgroundImage();
    void changeStyleSetsEveryPair();
    void nullWidget();
    void emptySectionName();
    void stateDoesNotLeakBetweenParses();
    void pictureShownWhateverItsFileName_data();
    void pictureShownWhateverItsFileName();
    void fieldChangedOnce_data();
    void fieldChangedOnce();
};

// Columns: the label's starting sheet, the selector to edit, true for background-image or false
// for border-image, the expected return value, and the exact sheet expected afterwards.
void TestStyleSheetUtil::setBackgroundImage_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    // An empty sheet gets one new section that holds only the picture field.
    QTest::newRow("no sheet yet") << "" << "QLabel#cover" << true << true
                                  << "QLabel#cover\n{\nbackground-image:url(D:/a.png);\n}\n";
    QTest::newRow("border image") << "" << "QLabel#cover" << false << true
                                  << "QLabel#cover\n{\nborder-image:url(D:/a.png);\n}\n";
    // QWidget#a is not edited, yet "color: red;" comes back as "color:red;", so the whole sheet is
    // rewritten. The old url is replaced where it stands and margin stays after it.
    QTest::newRow("second section changes, others stay")
        << "QWidget#a\n{\ncolor: red;\nborder: none;\n}\nQLabel#cover\n{\n"
           "background-image: url(old.png);\nmargin: 2px;\n}\n"
        << "QLabel#cover" << true << true
        << "QWidget#a\n{\ncolor:red;\nborder:none;\n}\nQLabel#cover\n{\n"
           "background-image:url(D:/a.png);\nmargin:2px;\n}\n";
    // A key that the section lacks is appended after the fields already there.
    QTest::newRow("new key goes to the end of its section")
        << "QWidget#a\n{\ncolor:red;\n}\nQLabel#cover\n{\nmargin:2px;\n}\n"
        << "QLabel#cover" << true << true
        << "QWidget#a\n{\ncolor:red;\n}\nQLabel#cover\n{\nmargin:2px;\n"
           "background-image:url(D:/a.png);\n}\n";
    // Keys match regardless of case: the stored spelling "Background-Image" is kept and only its
    // value changes.
    QTest::newRow("keys match whatever their case")
        << "QLabel#cover\n{\nBackground-Image:url(x.png);\n}\n" << "QLabel#cover" << true << true
        << "QLabel#cover\n{\nBackground-Image:url(D:/a.png);\n}\n";
    // Qt matches object and class names by case: the picture meant for #pic is not #Pic's.
    QTest::newRow("section names keep their case")
        << "QLabel#Pic\n{\nborder-image:url(x.png);\n}\n" << "QLabel#pic" << false << true
        << "QLabel#Pic\n{\nborder-image:url(x.png);\n}\nQLabel#pic\n{\nborder-image:url(D:/a.png);\n}\n";
    // Both "};" and "} ;" end a section, and the semicolon is not written back. A selector that is
    // not found is appended as a new section at the end.
    QTest::newRow("closing brace with semicolon")
        << "QWidget#a\n{\ncolor:red;\n};\nQWidget#b\n{\ncolor:blue;\n} ;\n"
        << "QLabel#cover" << true << true
        << "QWidget#a\n{\ncolor:red;\n}\nQWidget#b\n{\ncolor:blue;\n}\n"
           "QLabel#cover\n{\nbackground-image:url(D:/a.png);\n}\n";
    // The last field of a section may lack its semicolon; one is added when the sheet is written.
    QTest::newRow("field without semicolon")
        << "QWidget#a\n{\ncolor: red\n}\n" << "QWidget#a" << true << true
        << "QWidget#a\n{\ncolor:red;\nbackground-image:url(D:/a.png);\n}\n";
    // A section written on one line used to be lost entirely.
    QTest::newRow("one-line section kept")
        << "QLabel{color:red;}" << "QLabel#cover" << true << true
        << "QLabel\n{\ncolor:red;\n}\nQLabel#cover\n{\nbackground-image:url(D:/a.png);\n}\n";
    // In "border: 1px solid #fff" only the blank after the colon goes; the blanks inside the value
    // stay.
    QTest::newRow("brace on the name line, several fields on one line")
        << "QLabel#cover {\n  color: red; border: 1px solid #fff;\n}" << "QLabel#cover" << true
        << true
        << "QLabel#cover\n{\ncolor:red;\nborder:1px solid #fff;\n"
           "background-image:url(D:/a.png);\n}\n";
    // The comment is dropped, so its brace neither opens a section nor shows in the output.
    QTest::newRow("comment with a brace is ignored")
        << "/* { */ QLabel { color: red; }" << "QLabel" << false << true
        << "QLabel\n{\ncolor:red;\nborder-image:url(D:/a.png);\n}\n";
    // A widget's own declarations without a section are its "*" rules for Qt; they stay.
    QTest::newRow("bare declarations kept")
        << "border-radius:8px;" << "QLabel#cover" << true << true
        << "*\n{\nborder-radius:8px;\n}\nQLabel#cover\n{\nbackground-image:url(D:/a.png);\n}\n";
    // Editing section "*" adds to the bare declarations instead of making a second "*" section.
    QTest::newRow("bare declaration without semicolon")
        << "color: red" << "*" << false << true << "*\n{\ncolor:red;\nborder-image:url(D:/a.png);\n}\n";
    // "color red;" has no colon, so it is written back word for word, and the new field still goes
    // after it.
    QTest::newRow("declaration that cannot be read is kept")
        << "QLabel#cover\n{\ncolor red;\nmargin:2px;\n}\n" << "QLabel#cover" << true << true
        << "QLabel#cover\n{\ncolor red;\nmargin:2px;\nbackground-image:url(D:/a.png);\n}\n";
    QTest::newRow("comment marks inside a quoted path are the path's")
        << "QLabel#cover\n{\nborder-image:url(\"a/*b*/c.png\");\n}\n" << "QLabel#cover" << true << true
        << "QLabel#cover\n{\nborder-image:url(\"a/*b*/c.png\");\nbackground-image:url(D:/a.png);\n}\n";
    // Dropping a comment between "/" and "*" must not open a new one that a second edit would drop.
    QTest::newRow("dropped comment does not join a new one")
        << "QLabel#cover\n{\nborder:a//*x*/*b*/c;\n}\n" << "QLabel#cover" << true << true
        << "QLabel#cover\n{\nborder:a/ *b*/c;\nbackground-image:url(D:/a.png);\n}\n";
    // The unclosed "(" ends at its own semicolon, so the next line is still read as the
    // background-image field and replaced, and no second one is added.
    QTest::newRow("unclosed bracket ends at its semicolon")
        << "QLabel#cover\n{\nborder-image:url(a.png;\nbackground-image:url(x.png);\n}\n" << "QLabel#cover"
        << true << true
        << "QLabel#cover\n{\nborder-image:url(a.png;\nbackground-image:url(D:/a.png);\n}\n";
    // Neither sections nor declarations: rewriting would drop it, so the sheet stays as it was.
    QTest::newRow("unclosed section unchanged")
        << "QLabel#cover\n{\ncolor:red;" << "QLabel#cover" << true << false
        << "QLabel#cover\n{\ncolor:red;";
    // Text that has no colon and no braces is refused, and the sheet is left as it was.
    QTest::newRow("text that is no declaration unchanged")
        << "not a style" << "QLabel#cover" << true << false << "not a style";
    // An unclosed comment makes the whole sheet unreadable, so it is returned unchanged.
    QTest::newRow("unclosed comment unchanged")
        << "QLabel{color:red;} /* x" << "QLabel" << true << false << "QLabel{color:red;} /* x";
}

void TestStyleSheetUtil::setBackgroundImage()
{
    QFETCH(QString, sheet);
    QFETCH(QString, section);
    QFETCH(bool, background);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    // A new QLabel for each row, so no sheet carries over from an earlier row.
    QLabel label;
    label.setStyleSheet(sheet);
    // The path is only written into the sheet here; no file is read.
    QCOMPARE(ImageUtil::setBackgroundImage(&label, section, QStringLiteral("D:/a.png"), background),
             ok);
    QCOMPARE(label.styleSheet(), expected);
    // The same picture again changes nothing more.
    QCOMPARE(ImageUtil::setBackgroundImage(&label, section, QStringLiteral("D:/a.png"), background),
             ok);
    QCOMPARE(label.styleSheet(), expected);
}

// changeStyle takes "key:value" pairs split at semicolons. " wrong " has no colon and is dropped,
// and the blanks around each key and value are trimmed, leaving exactly two fields.
void TestStyleSheetUtil::changeStyleSetsEveryPair()
{
    QLabel label;
    StyleSheetUtil util;
    QVERIFY(util.changeStyle(&label, QStringLiteral("QLabel"),
                             QStringLiteral(" color: red; wrong ;background-image: url(D:/x.png); ")));
    QCOMPARE(label.styleSheet(),
             QStringLiteral("QLabel\n{\ncolor:red;\nbackground-image:url(D:/x.png);\n}\n"));
}

// QTest::ignoreMessage also expects each message: if it is never logged, the test fails. So the
// info line matching "styleSheetSectionName" and "label is null" must both be emitted before false
// is returned.
void TestStyleSheetUtil::nullWidget()
{
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("styleSheetSectionName"));
    QTest::ignoreMessage(QtCriticalMsg, "label is null");
    QVERIFY(!ImageUtil::setBackgroundImage(nullptr, QStringLiteral("QLabel"),
                                           QStringLiteral("a.png"), true));
    StyleSheetUtil util;
    // The four-argument changeStyle takes the key and value separately and reports a null widget
    // as "empty widget".
    QTest::ignoreMessage(QtCriticalMsg, "empty widget");
    QVERIFY(!util.changeStyle(nullptr, QStringLiteral("QLabel"), QStringLiteral("color"),
                              QStringLiteral("red")));
}

void TestStyleSheetUtil::emptySectionName()
{
    QLabel label;
    label.setStyleSheet(QStringLiteral("QLabel{color:red;}"));
    // An empty section name is refused before any rewrite, so the sheet keeps even its
    // unnormalized one-line form.
    QVERIFY(!ImageUtil::setBackgroundImage(&label, QString(), QStringLiteral("a.png"), true));
    QCOMPARE(label.styleSheet(), QStringLiteral("QLabel{color:red;}"));
}

void TestStyleSheetUtil::stateDoesNotLeakBetweenParses()
{
    // An unreadable sheet must not make the same object misread the next one.
    StyleSheetUtil util;
    // ok starts out true, so a false afterwards can only come from the call.
    bool ok = true;
    util.modifyStyleSheet(QStringLiteral("QLabel\n{\ncolor:red;"), QStringLiteral("QLabel"),
                          QStringLiteral("margin"), QStringLiteral("1px"), &ok);
    QVERIFY(!ok);
    // The same object must read a well-formed sheet normally right after an unreadable one.
    QCOMPARE(util.modifyStyleSheet(QStringLiteral("QWidget\n{\ncolor:red;\n}\n"),
                                   QStringLiteral("QWidget"), QStringLiteral("margin"),
                                   QStringLiteral("1px"), &ok),
             QStringLiteral("QWidget\n{\ncolor:red;\nmargin:1px;\n}\n"));
    QVERIFY(ok);
}

// The file names hold characters that matter inside url(): blanks, brackets, a semicolon and both
// kinds of quote. The kept column names a field that must survive the edit.
void TestStyleSheetUtil::pictureShownWhateverItsFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("kept"); // a field of the sheet that must stay
    // One section shared by every row except the last.
    const QString sections = QStringLiteral("QLabel#cover\n{\ncolor:blue;\n}\n");
    QTest::newRow("plain") << "cover.png" << sections << "color:blue;";
    QTest::newRow("blank") << "my cover.png" << sections << "color:blue;";
    QTest::newRow("brackets of a second download") << "cover(1).png" << sections << "color:blue;";
    QTest::newRow("semicolon") << "a;b.png" << sections << "color:blue;";
    QTest::newRow("apostrophe") << "it's.png" << sections << "color:blue;";
    QTest::newRow("double quote") << "say \"hi\".png" << sections << "color:blue;";
    // The commonest widget sheet: a few declarations without a section.
    QTest::newRow("bare declarations") << "avatar.png" << "background-color: blue; border-radius:8px;"
                                       << "border-radius:8px;";
}

void TestStyleSheetUtil::pictureShownWhateverItsFileName()
{
    // Downloaded pictures keep the server's file name; the sheet must still reach the file.
    QFETCH(QString, fileName);
    QFETCH(QString, sheet);
    QFETCH(QString, kept);
    // The temporary directory and the pictures in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    // An 8x8 picture in a single colour, so any pixel it covers shows that colour.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "PNG"));

    QLabel label;
    // The object name makes the selector QLabel#cover match this label.
    label.setObjectName(QStringLiteral("cover"));
    // false selects border-image, which Qt stretches over the whole widget, so pixel (10,10) of
    // the 20x20 label shows the picture.
    label.resize(20, 20);
    label.setStyleSheet(sheet);
    QVERIFY(ImageUtil::setBackgroundImage(&label, QStringLiteral("QLabel#cover"), path, false));
    QCOMPARE(QColor(label.grab().toImage().pixel(10, 10)), QColor(Qt::red));
    QVERIFY(label.styleSheet().contains(kept));

    // A second picture replaces the first one's field instead of misreading the sheet.
    const QString second = dir.filePath(QStringLiteral("second ") + fileName);
    picture.fill(Qt::green);
    QVERIFY(picture.save(second, "PNG"));
    QVERIFY(ImageUtil::setBackgroundImage(&label, QStringLiteral("QLabel#cover"), second, false));
    QCOMPARE(QColor(label.grab().toImage().pixel(10, 10)), QColor(Qt::green));
    // Exactly one border-image field: the second call replaced the first one's field instead of
    // adding another.
    QCOMPARE(label.styleSheet().count(QStringLiteral("border-image")), 1);
}

// Each row changes the given key in section QLabel to "1px". ok says whether that change is
// accepted.
void TestStyleSheetUtil::fieldChangedOnce_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    // The colon inside 'a:b' does not split the field. "Font-Family" finds font-family regardless
    // of case, and the whole quoted value becomes 1px.
    QTest::newRow("colon inside a quoted value") << "QLabel\n{\nfont-family:'a:b';\n}\n" << "Font-Family" << true
                                                 << "QLabel\n{\nfont-family:1px;\n}\n";
    // A quote opened before the colon runs on into the value: no field, kept whole, and a
    // change of it (which would leave the quote open) is refused.
    QTest::newRow("quote from the name into the value")
        << "QLabel\n{\nx'y:z';\n}\n" << "x'y" << false << "QLabel\n{\nx'y:z';\n}\n";
    // The ";" inside the brackets does not end "a(b;c:d)", so it stays one unreadable declaration
    // kept whole, and the separate color field is changed.
    QTest::newRow("bracket from the name into the value")
        << "QLabel\n{\na(b;c:d);\ncolor:red;\n}\n" << "color" << true
        << "QLabel\n{\na(b;c:d);\ncolor:1px;\n}\n";
}

void TestStyleSheetUtil::fieldChangedOnce()
{
    QFETCH(QString, sheet);
    QFETCH(QString, key);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    StyleSheetUtil util;
    // done starts as the opposite of ok, so it can only match ok if the call wrote it.
    bool done = !ok;
    const QString once = util.modifyStyleSheet(sheet, QStringLiteral("QLabel"), key, QStringLiteral("1px"), &done);
    QCOMPARE(done, ok);
    QCOMPARE(once, expected);
    // A second call on its own output yields the same text, so the field is changed once and never
    // duplicated.
    QCOMPARE(util.modifyStyleSheet(once, QStringLiteral("QLabel"), key, QStringLiteral("1px"), &done), expected);
}

QTEST_MAIN(TestStyleSheetUtil)
#include "tst_stylesheetutil.moc"
