// The new middle-school pages inside the real course page: each event type builds its own class,
// and each page, with a part of realistic length, fits the main window at the three standard sizes
// for the new junior-middle school type. The pictures go to the gallery for a person to look at.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QtTest>

#include "layoutcheck.h"
#include "exercisegallerykit.h"
#include "mylabel.h"
#include "mylineedit.h"
#include "newmiddleinteraction.h"
#include "newmiddlekit.h"
#include "basewidget.h"
#include "studyrowsink.h"

using exercisegallery::addPageRows;
using exercisegallery::checkAndSave;
using exercisegallery::useSchoolAndSize;

namespace {

// A flat drawing standing in for a lesson picture (lesson files carry no extension).
void drawPicture(const QString &path, const QSize &size, const QColor &sky, const QString &caption)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), sky);
    // Green ground over the lower third, starting two thirds down: for the 640 x 400 school scene
    // it starts at row 266 and is 133 rows high; the caption above is drawn at an eighth of the
    // height, 50 px there.
    p.fillRect(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 3), QColor("#7cc26b"));
    p.setPen(QColor("#334455"));
    QFont font;
    font.setPixelSize(size.height() / 8);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, caption);
    p.end();
    // The format is passed explicitly because the path has no extension from which QImage::save
    // could infer it.
    image.save(path, "PNG");
}

// One classification word. The category string must equal an id made by newmiddletest::categories
// in openPage, whose ids start at 21, so "21", "22" and "23" are the three columns.
QJsonObject classificationWord(const QString &text, const QString &category, int id)
{
    return QJsonObject{{"type", "middle_common_classification_new_1"}, {"text", text}, {"category_first_id", category},
                       {"content_id", id}, {"scores", 5}};
}

// Six words, two per category. play's classification branch recognises the nouns and phrases by
// these exact texts, so renaming one here moves it to the wrong column there.
QJsonArray classificationWords()
{
    return {classificationWord("classmate", "21", 1), classificationWord("playground", "21", 2),
            classificationWord("make friends", "22", 3), classificationWord("be good at", "22", 4),
            classificationWord("friendly", "23", 5), classificationWord("a little nervous", "23", 6)};
}

// Only item 1 is marked correct, and the "heard" speech result in play recites its exact text. The
// picture is the scene that initTestCase draws under the same name.
QJsonObject interactionEvent()
{
    return QJsonObject{
        {"type", "middle_new_interaction"}, {"name", "A"}, {"content_id", 31}, {"scores", 5}, {"picture", "nm_school.png"},
        {"items", QJsonArray{QJsonObject{{"id", 1}, {"text", "Nice to meet you too. I'm Li Hua."}, {"isCorrect", true}},
                             QJsonObject{{"id", 2}, {"text", "I'm fine, thank you."}},
                             QJsonObject{{"id", 3}, {"text", "See you tomorrow."}}}},
        {"childEvents", QJsonArray{QJsonObject{{"type", "sr"}}}}};
}

// Ten reading words, each paired with the letters it blanks out. Item i uses picture nm_word_i,
// which initTestCase draws with the word as caption, content id 40 + i and a numbered text from 1
// to 10.
QJsonArray readingWords()
{
    QJsonArray out;
    const QList<QPair<QString, QString>> words{{"bread", "ea"}, {"classmate", "a"}, {"library", "y"}, {"breakfast", "ea"},
                                               {"playground", "ou"}, {"teacher", "ea"}, {"friendly", "ie"}, {"notebook", "oo"},
                                               {"basketball", "ll"}, {"uniform", "u"}};
    for (int i = 0; i < words.size(); ++i)
        out.append(QJsonObject{{"type", "middle_vocabulary_reading_sr"}, {"answer", words.at(i).first},
                               {"cloze_answer", words.at(i).second}, {"text", "n. 词语 " + QString::number(i + 1)},
                               {"picture", QStringLiteral("nm_word_%1.png").arg(i)}, {"content_id", 40 + i},
                               {"scores", 5}});
    return out;
}

// items may be at most five, the length of words, since words.at(i) is read for each. openPage
// asks for three or four. Ids run from 80, so four items get 80 to 83.
QJsonObject listenAndMatchEvent(int items)
{
    QJsonArray list;
    const QStringList words{"classroom", "library", "dining hall", "playground", "science lab"};
    for (int i = 0; i < items; ++i)
        list.append(QJsonObject{{"id", 80 + i}, {"text", words.at(i)}, {"picture", "nm_square.png"}});
    return QJsonObject{{"type", "primary_listen_and_match"}, {"is_new", 1}, {"scores", 4}, {"items", list}};
}

// Two events per row: a noun under first category 41 and a verb under 42, both sharing second
// category 51 + r. These match the firsts and seconds openPage builds from 41 and 51; content ids
// are 60 to 62 and 70 to 72.
QJsonArray selfStudyWords()
{
    QJsonArray out;
    const QStringList rows{"at school", "at home", "at the weekend"};
    const QStringList nouns{"blackboard", "kitchen", "park"};
    const QStringList verbs{"take notes", "do the dishes", "go hiking"};
    for (int r = 0; r < rows.size(); ++r) {
        out.append(QJsonObject{{"type", "middle_common_classification_new_2"}, {"text", nouns.at(r)},
                               {"category_first_id", "41"}, {"category_second_id", QString::number(51 + r)},
                               {"content_id", 60 + r}, {"scores", 2}});
        out.append(QJsonObject{{"type", "middle_common_classification_new_2"}, {"text", verbs.at(r)},
                               {"category_first_id", "42"}, {"category_second_id", QString::number(51 + r)},
                               {"content_id", 70 + r}, {"scores", 2}});
    }
    return out;
}

// Word i gets second category 91 + i, the question at the same index in openPage's list. play's
// "placed" state relies on this same order to find a card's row from its text.
QJsonArray matchWords()
{
    QJsonArray out;
    const QStringList words{"the school library", "a history lesson", "a football match", "an art club"};
    for (int i = 0; i < words.size(); ++i)
        out.append(QJsonObject{{"type", "match_and_listen"}, {"text", words.at(i)},
                               {"category_second_id", QString::number(91 + i)}, {"content_id", 90 + i}, {"scores", 3}});
    return out;
}

// Six events: a title, four passage sentences (each with a trailing space) and a sort question.
// The sort's items are the same sentences in story order, without the space.
QJsonArray recapPart()
{
    const QStringList story{"Tony got up late on Monday morning.", "He ran to the bus stop without breakfast.",
                            "The bus had already left, so he walked to school.",
                            "In the end he was ten minutes late for his first class."};
    QJsonArray out{QJsonObject{{"type", "reading_sr"}, {"is_title", 1}, {"text", "A Busy Morning"}}};
    QJsonArray items;
    for (const QString &line : story) {
        out.append(QJsonObject{{"type", "reading_sr"}, {"text", line + ' '}});
        items.append(QJsonObject{{"text", line}});
    }
    out.append(QJsonObject{{"type", "middle_new_sort"}, {"content_id", 99}, {"scores", 6}, {"items", items}});
    return out;
}

// A title and five sentences, each with one "_" blank and three options, the first of them
// correct. Option ids are 200 + 10 * sentence + option, so the second option of the third sentence
// is 221.
QJsonArray clozePart()
{
    QJsonArray out{QJsonObject{{"type", "middle_new_cloze"}, {"is_title", 1}, {"text", "My Weekend"}}};
    const QList<QPair<QString, QStringList>> sentences{
        {"Last Saturday I _ up early and went to the park with my cousin.", {"got", "get", "gets"}},
        {"We _ kites near the lake for two hours.", {"flew", "fly", "flying"}},
        {"At noon we had a picnic _ a big tree.", {"under", "on", "at"}},
        {"In the afternoon it began to rain, _ we went home.", {"so", "but", "because"}},
        {"That day I was tired but very _.", {"happy", "happily", "happiness"}}};
    for (int i = 0; i < sentences.size(); ++i) {
        QJsonArray items;
        const QStringList &words = sentences.at(i).second;
        for (int k = 0; k < words.size(); ++k)
            items.append(QJsonObject{{"id", 200 + 10 * i + k}, {"text", words.at(k)}, {"isCorrect", k == 0}});
        out.append(QJsonObject{{"type", "middle_new_cloze"}, {"text", sentences.at(i).first}, {"scores", 4},
                               {"items", items}});
    }
    return out;
}

// A title, two passage sentences and the writing prompt, whose picture is the school scene drawn
// in initTestCase.
QJsonArray writingPart()
{
    return {QJsonObject{{"type", "reading_sr"}, {"is_title", 1}, {"text", "My Favourite Place"}},
            QJsonObject{{"type", "reading_sr"}, {"text", "My favourite place at school is the library. "}},
            QJsonObject{{"type", "reading_sr"}, {"text", "It is quiet and full of interesting books. "}},
            QJsonObject{{"type", "middle_school_new_writing"}, {"picture", "nm_school.png"},
                        {"text", "Write 60-80 words about your favourite place at school. Say where it is, what "
                                 "you do there and why you like it."}}};
}

// A widget's rectangle in the coordinates of `root`.
QRect rectIn(const QWidget *w, const QWidget *root)
{
    // Mapping the widget's own origin gives its top left in root; the size needs no mapping. This
    // lets rectangles of widgets nested at different depths be compared directly.
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// What of a label's text does not fit the label, or nothing.
QString cutText(const QLabel *label)
{
    // Works on the plain text so that HTML markup in the label does not count toward its width.
    const QFontMetrics fm(label->font());
    const QString plain = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    // A wrapped label needs whatever height it asks for at its current width. An unwrapped one
    // needs one line, and is checked for width first.
    const int need = label->wordWrap() ? label->heightForWidth(label->width()) : fm.height();
    if (!label->wordWrap() && fm.horizontalAdvance(plain) > label->width())
        return QStringLiteral("'%1' is wider than its label (%2 > %3)").arg(plain).arg(fm.horizontalAdvance(plain)).arg(label->width());
    if (need > label->height())
        return QStringLiteral("'%1' is taller than its label (%2 > %3)").arg(plain).arg(need).arg(label->height());
    return QString();
}

// A cloze part of `sentences` events after its title, three options each.
QJsonArray clozeOfLength(int sentences)
{
    // Index 0 is the title, so the loop runs to sentences inclusive: 3 gives the title and three
    // sentences, four events. The bound on all.size() caps any count of 5 or more at the whole
    // six-event part.
    const QJsonArray all = clozePart();
    QJsonArray out;
    for (int i = 0; i <= sentences && i < all.size(); ++i)
        out.append(all.at(i));
    return out;
}

} // namespace

// Opens each page in a fresh numbered part under a temporary data root. It drives the page into a
// named state, then checks or saves its layout.
class TstGalleryNewMiddle : public QObject
{
    Q_OBJECT
    TempDataRoot m_root;
    // The data directory that prepare returns. The pictures are drawn into it and each part is
    // opened from it.
    QString m_dir;
    // Pre-incremented in open, so the first part is number 1 and no two openings in a run share a
    // number.
    int m_part = 0;

    // part_type defaults to "normal" unless the caller already set one.
    ZamtoCourseWidgetBase *open(const QJsonArray &events, QJsonObject part = {})
    {
        if (!part.contains("part_type"))
            part.insert("part_type", "normal");
        return exercisegallery::openPart(m_dir, ++m_part, events, part);
    }

    // Only "listen and match" reads state: "three" gives three items, any other state four. An
    // unknown name returns nullptr, which each caller's QVERIFY rejects.
    ZamtoCourseWidgetBase *openPage(const QString &name, const QString &state)
    {
        Q_UNUSED(state)
        if (name == "classification")
            return open(classificationWords(),
                        {{"CategoryFirsts", newmiddletest::categories({"Nouns", "Verb phrases", "Describing words"}, 21)}});
        if (name == "interaction")
            return open({interactionEvent()});
        if (name == "reading")
            return open(readingWords());
        if (name == "self study")
            return open(selfStudyWords(), {{"CategoryFirsts", newmiddletest::categories({"Things and places", "Actions"}, 41)},
                                           {"CategorySeconds", newmiddletest::categories({"At school", "At home", "At the weekend"}, 51)}});
        if (name == "match and listen")
            return open(matchWords(), {{"CategorySeconds", newmiddletest::categories(
                                            {"Where do you read books?", "What do you learn about the past in?",
                                             "What do you watch on Saturday?", "Where do you paint?"}, 91)}});
        if (name == "listen and match")
            return open({listenAndMatchEvent(state == "three" ? 3 : 4)});
        if (name == "recap")
            return open(recapPart(), {{"display_article", 1}});
        if (name == "cloze")
            return open(clozePart());
        if (name == "writing")
            return open(writingPart(), {{"display_article", 1}});
        return nullptr;
    }

    // Moves the page to the state the row names.
    void play(ZamtoCourseWidgetBase *w, const QString &name, const QString &state)
    {
        // The page's pending timer is fired at once instead of being waited for. "heard" then
        // answers with the correct option's text at confidence 75.
        if (name == "interaction") {
            exercisetest::fireNow(exercisetest::laterTimer(w));
            if (state == "heard")
                CourseServiceFakes::speechResult("{\"result\":{\"conf\":75,\"rec\":\"Nice to meet you too. I\'m Li Hua.\"}}");
            return;
        }
        // "scored" answers the pending reading with an overall 55 for "bread", the first reading
        // word.
        if (name == "reading") {
            if (state == "scored")
                CourseServiceFakes::speechResult("{\"result\":{\"overall\":55,\"details\":[{\"word\":\"bread\",\"score\":55}]}}");
            return;
        }
        if (name == "self study") {
            if (state == "options") {
                // QList::value yields nullptr when fewer than two blanks exist, where at() would
                // assert. The window is activated first so setFocus takes effect, and
                // processEvents delivers the focus change before the page is checked.
                auto *b = w->findChildren<QLineEdit *>("blank").value(1);
                QApplication::setActiveWindow(w->window());
                b->setFocus();
                QCoreApplication::processEvents();
                // The panel wears the word card's picture, drawn for the card.
                LayoutCheck::exemptPicture(w->findChild<QWidget *>("widget_options"),
                                           "the option panel wears the word card's picture");
            }
            return;
        }
        if (name == "match and listen") {
            // The card's text indexes the same word list as matchWords, giving row 91 + index. The
            // copy is dropped top-aligned and centred across the target holding that row, then the
            // "yes" cue is ended.
            if (state == "placed") {
                auto *card = w->findChild<QLabel *>("labelText");
                const QStringList words{"the school library", "a history lesson", "a football match", "an art club"};
                const QString text = card->text();
                const QString row = QString::number(91 + words.indexOf(text));
                for (MyLabel *t : w->findChildren<MyLabel *>("target"))
                    if (t->getValue() == row) {
                        const QPoint cell = t->mapTo(w, t->pos());
                        newmiddletest::dragCopyTo(w, card, QPoint(cell.x() + t->width() / 2 - card->width() / 2, cell.y()));
                    }
                CourseServiceFakes::cueEnds("yes");
            }
            return;
        }
        // "passage" presses the text button. "marked" presses finish, ends the "chooseAgain" cue
        // and presses again.
        if (name == "recap") {
            if (state == "passage") {
                QTest::mouseClick(w->findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
            } else if (state == "marked") {
                auto *finish = w->findChild<QPushButton *>("pushButton_finish");
                // Two presses on the shuffled order; shuffled into the right order by chance, the
                // first press settles it right instead.
                QTest::mouseClick(finish, Qt::LeftButton);
                CourseServiceFakes::cueEnds("chooseAgain");
                QTest::mouseClick(finish, Qt::LeftButton);
            }
            return;
        }
        // "asked" leaves the page untouched. Every other state focuses the first visible blank so
        // its option strip appears.
        if (name == "cloze") {
            if (state == "asked")
                return;
            QApplication::setActiveWindow(w->window());
            for (auto *blank : w->findChildren<QLineEdit *>("blank"))
                if (blank->isVisible()) {
                    blank->setFocus();
                    break;
                }
            QCoreApplication::processEvents();
            // The option whose data is true, the one given isCorrect, is clicked, and the "yes"
            // cue ended, to reach a settled blank.
            if (state == "settled") {
                for (MyLabel *o : w->findChildren<MyLabel *>("option"))
                    if (o->isVisible() && o->getData().toBool()) {
                        QTest::mouseClick(o, Qt::LeftButton);
                        break;
                    }
                CourseServiceFakes::cueEnds("yes");
                QCoreApplication::processEvents();
            }
            return;
        }
        if (name == "writing") {
            if (state == "passage")
                QTest::mouseClick(w->findChild<QPushButton *>("pushButtonText"), Qt::LeftButton);
            return;
        }
        if (name == "listen and match") {
            if (state == "matched") {
                // Each select label whose data is 2 is dragged so that its top left lands on the
                // position of labelAnswer_2, both in the same parent's coordinates as dragLabelTo
                // expects.
                for (MyLabel *l : w->findChildren<MyLabel *>())
                    if (l->objectName().startsWith("labelSelect_") && l->getData().toInt() == 2)
                        newmiddletest::dragLabelTo(l, w->findChild<QLabel *>("labelAnswer_2")->pos());
            }
            return;
        }
        if (name == "classification") {
            if (state == "asked")
                return;
            // Four words settled: two right, one wrong twice, one right in the third column.
            for (int i = 0; i < 4; ++i) {
                // Each pass finds the card currently offered, since the order of words follows the
                // page's shuffle.
                QLabel *card = w->findChild<QLabel *>("labelText");
                const QString text = card->text();
                const bool noun = text == "classmate" || text == "playground";
                const bool phrase = text == "make friends" || text == "be good at";
                // The right column follows the word's category. The wrong one is the right-hand
                // column for nouns and the left-hand one for all others, so it never equals the
                // right column.
                const QString column = noun ? "widgetLeft" : phrase ? "widgetMidle" : "widgetRight";
                const QString wrong = noun ? "widgetRight" : "widgetLeft";
                // The third word is dropped on its wrong column, the "again" cue is ended, and it
                // is dropped there a second time; the "yes" cue after it then ends whatever the
                // page cues next.
                if (i == 2) {
                    newmiddletest::dragCopyTo(w, card, newmiddletest::insideOf(w, w->findChild<QWidget *>(wrong), card));
                    CourseServiceFakes::cueEnds("again");
                    newmiddletest::dragCopyTo(w, card, newmiddletest::insideOf(w, w->findChild<QWidget *>(wrong), card));
                } else {
                    newmiddletest::dragCopyTo(w, card, newmiddletest::insideOf(w, w->findChild<QWidget *>(column), card));
                }
                CourseServiceFakes::cueEnds("yes");
            }
            // Which words were sorted follows the page's shuffle, which differs from one open to the next.
            for (const char *list :
                 {"scrollAreaWidgetContentsLeft", "scrollAreaWidgetContentsMidle", "scrollAreaWidgetContentsRight"})
                LayoutCheck::variesPerOpen(w->findChild<QWidget *>(list), "the sorted words follow the page's shuffle");
        }
    }

private slots:
    // Draws every picture the events name, once for all tests: a 640 x 400 school scene, ten 360 x
    // 360 word squares captioned with their answers and one 400 x 400 square for listen and match.
    void initTestCase()
    {
        m_dir = exercisegallery::prepare(m_root);
        drawPicture(m_dir + "/nm_school", QSize(640, 400), QColor("#9fd3f0"), "At the school gate");
        // Each reading word's own picture, square like the strip's tiles that show it.
        const QJsonArray words = readingWords();
        for (int i = 0; i < words.size(); ++i)
            drawPicture(m_dir + QStringLiteral("/nm_word_%1").arg(i), QSize(360, 360), QColor("#f3c7d8"),
                        words.at(i).toObject().value("answer").toString());
        drawPicture(m_dir + "/nm_square", QSize(400, 400), QColor("#d9e6a8"), "a place");
    }
    // Each test row starts with no fake service requests left from the one before.
    void init() { CourseServiceFakes::clearRequests(); }

    // Maps each openPage name to the exact class name its event type must build.
    void eachTypeBuildsItsClass_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cls");
        QTest::newRow("classification") << "classification" << "NewMiddleCommonClassification";
        QTest::newRow("interaction") << "interaction" << "NewMiddleInteraction";
        QTest::newRow("reading") << "reading" << "NewMiddleVocabularyReadingSr";
        QTest::newRow("listen and match") << "listen and match" << "NewListenAndMatch";
        QTest::newRow("self study") << "self study" << "NewSelfVocabularyLearning";
        QTest::newRow("match and listen") << "match and listen" << "NewMachAndListen";
        QTest::newRow("recap") << "recap" << "NewRecap";
        QTest::newRow("cloze") << "cloze" << "NewMiddleCoze";
        QTest::newRow("writing") << "writing" << "NewMiddleSchoolWriting";
    }
    void eachTypeBuildsItsClass()
    {
        QFETCH(QString, name);
        QFETCH(QString, cls);
        useSchoolAndSize(5, QSize(1280, 800));
        ZamtoCourseWidgetBase *w = openPage(name, "asked");
        QVERIFY(w);
        // className gives the most derived class, so a page built by a base or sibling class fails
        // here.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
        // Stops the page's media before the next row opens another page.
        w->stopPlayMedia(false);
    }

    // The options of a blank lie in as many columns as half the part's events, each row whole
    // inside the option strip and none on another, at every window size.
    void clozeOptionColumns_data()
    {
        // Rows for every standard size, with the sentence count given to clozeOfLength and the
        // columns expected.
        QTest::addColumn<int>("sentences");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        for (const QSize &size : LayoutCheck::standardSizes()) {
            // With the title, four events give two columns (two rows of three options), six give three.
            QTest::newRow(qPrintable("two columns " + LayoutCheck::sizeTag(size))) << 3 << size << 2;
            QTest::newRow(qPrintable("three columns " + LayoutCheck::sizeTag(size))) << 5 << size << 3;
        }
    }
    // Focuses a blank and checks its three options. Each must lie inside the strip, overlap no
    // other and show its whole text. Distinct left edges count the columns, and distinct top edges
    // the rows.
    void clozeOptionColumns()
    {
        QFETCH(int, sentences);
        QFETCH(QSize, size);
        QFETCH(int, columns);
        useSchoolAndSize(5, size);
        ZamtoCourseWidgetBase *w = open(clozeOfLength(sentences));
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        play(w, "cloze", "options");
        LayoutCheck::settle(ZamtoMainWindow::instance());
        auto *strip = w->findChild<QWidget *>("widget_options");
        QVERIFY(strip && strip->isVisible());
        const QRect stripRect = rectIn(strip, w);
        QList<QRect> placed;
        QSet<int> lefts, tops;
        for (MyLabel *o : w->findChildren<MyLabel *>("option")) {
            if (!o->isVisible())
                continue;
            const QRect r = rectIn(o, w);
            QVERIFY2(stripRect.contains(r), qPrintable(QString("option '%1' leaves the strip").arg(o->text())));
            for (const QRect &other : placed)
                QVERIFY2(!other.intersects(r), qPrintable(QString("option '%1' lies on another").arg(o->text())));
            const QString cut = cutText(o);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
            placed << r;
            lefts << r.left();
            tops << r.top();
        }
        QCOMPARE(placed.size(), 3);
        QCOMPARE(lefts.size(), columns);
        // Rows are the ceiling of three over the columns: (3 + 1) / 2 = 2 for two columns and 5 /
        // 3 = 1 for three.
        QCOMPARE(tops.size(), (3 + columns - 1) / columns);
        // The strip's parent must lie inside the page's background.
        QVERIFY2(rectIn(w->findChild<QWidget *>("widgetBack"), w).contains(rectIn(strip->parentWidget(), w)),
                 "the option strip leaves the page");
        w->stopPlayMedia(false);
    }

    // A passage of more words than a lesson ever has is cut after its first thousand, so that
    // each rebuild (every resize, every settled blank) takes a moment, not half a minute; the
    // blank before the cut still takes its answer.
    void clozeLongPassageIsCut()
    {
        // Builds one sentence far over the limit. Four words with the blank second, then groups of
        // seven until at least 1500: 4 + 7 * 214 = 1502 words.
        useSchoolAndSize(5, QSize(960, 600));
        QStringList words{"I", "_", "a", "pupil."};
        while (words.size() < 1500)
            words += QStringList{"and", "my", "friend", "is", "a", "pupil", "too."};
        const QJsonArray options{QJsonObject{{"id", 1}, {"text", "am"}, {"isCorrect", true}},
                                 QJsonObject{{"id", 2}, {"text", "is"}}};
        const QJsonArray events{
            QJsonObject{{"type", "middle_new_cloze"}, {"text", words.join(' ')}, {"scores", 4}, {"items", options}},
            QJsonObject{{"type", "middle_new_cloze"}, {"text", "We _ friends."}, {"scores", 4}, {"items", options}}};
        // The page's warning about the cut is expected, so it neither prints nor fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the passage is cut after 1000 words"));
        ZamtoCourseWidgetBase *w = open(events);
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        // The pieces of the passage now shown (a rebuilt passage's old one waits to be deleted).
        const auto shown = [w](const char *name) {
            QList<QWidget *> out;
            for (QWidget *piece : w->findChildren<QWidget *>(name))
                if (piece->parentWidget()->isVisible())
                    out << piece;
            return out;
        };
        // Counts words and blanks shown together, the pieces the passage is laid out in.
        const auto pieces = [&] { return shown("word").size() + shown("blank").size(); };
        // Exactly 1000 pieces are shown, and among them one blank whose data is 0: the early blank
        // survives the cut.
        QCOMPARE(pieces(), 1000);
        const QList<QWidget *> blanks = shown("blank");
        QCOMPARE(blanks.size(), 1);
        QCOMPARE(static_cast<MyLineEdit *>(blanks.first())->getData().toInt(), 0);
        // Resizing makes the page lay the passage out again; the count must still stop at 1000.
        useSchoolAndSize(5, QSize(1920, 1200));
        LayoutCheck::settle(ZamtoMainWindow::instance());
        QCOMPARE(pieces(), 1000);
        w->stopPlayMedia(false);
    }

    // The speech bubble hangs from the scene's lower edge in its own box (40 in from the picture's
    // left, 20 short of its right, 30 up into it, half the picture's height and 20 more high), and
    // the options inside it are whole, below its tail.
    void interactionBubbleBox_data()
    {
        // One row per standard window size.
        QTest::addColumn<QSize>("size");
        for (const QSize &size : LayoutCheck::standardSizes())
            QTest::newRow(qPrintable(LayoutCheck::sizeTag(size))) << size;
    }
    void interactionBubbleBox()
    {
        QFETCH(QSize, size);
        useSchoolAndSize(5, size);
        ZamtoCourseWidgetBase *w = open({interactionEvent()});
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        play(w, "interaction", "asked");
        LayoutCheck::settle(ZamtoMainWindow::instance());
        auto *back = w->findChild<QWidget *>("widgetBack");
        auto *bubble = w->findChild<QWidget *>("m_hintWidget");
        auto *picture = w->findChild<QLabel *>("labelImg");
        QVERIFY(back && bubble && picture && bubble->isVisible());
        // The picture's rectangle in the background's coordinates, to compare against the bubble's
        // geometry.
        const QRect g(picture->mapTo(back, QPoint(0, 0)), picture->size());
        const QRect b = bubble->geometry();
        // The design's distances, or the window's scale of them once the page was resized.
        bool inBox = false;
        // Each factor is tried, and either match passes. With factor 1 and a 600 x 400 picture at
        // (100, 50), the bubble must be exactly at (140, 420), 540 x 220. Half the picture's
        // height is never scaled, only the fixed distances.
        for (float f : {1.0f, BaseWidget::getScaleFactor()}) {
            const auto s = [f](int v) { return int(v * f); };
            inBox = inBox || b == QRect(g.x() + s(40), g.y() + g.height() - s(30), g.width() - s(60), g.height() / 2 + s(20));
        }
        QVERIFY2(inBox, qPrintable(QString("bubble at %1,%2 %3x%4 for a picture at %5,%6 %7x%8")
                                       .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())
                                       .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
        QVERIFY2(back->rect().contains(b), "the bubble leaves the page");
        // The body starts below the tail, whose height at the current scale comes from bubbleTail.
        const QRect body = b.adjusted(0, NewMiddleInteraction::bubbleTail(BaseWidget::getScaleFactor()), 0, 0);
        int options = 0;
        // Every visible label in the bubble counts as an option, so the three of interactionEvent
        // must all be shown and whole.
        for (QLabel *l : bubble->findChildren<QLabel *>()) {
            if (!l->isVisible())
                continue;
            ++options;
            QVERIFY2(body.contains(QRect(l->mapTo(back, QPoint(0, 0)), l->size())),
                     qPrintable(QString("'%1' leaves the bubble's body").arg(l->text())));
            const QString cut = cutText(l);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        QCOMPARE(options, 3);
        w->stopPlayMedia(false);
    }

    // The bubble's tail and round corners grow with the bubble: the white body starts twice as
    // far below the bubble's top in the 1920 x 1200 window as in the 960 x 600 one.
    void interactionBubbleTailGrows()
    {
        QList<int> bodyTops;
        // The same scene is opened at half and at full size, so the body's top should double.
        for (const QSize &size : {QSize(960, 600), QSize(1920, 1200)}) {
            useSchoolAndSize(5, size);
            ZamtoCourseWidgetBase *w = open({interactionEvent()});
            QVERIFY(w);
            LayoutCheck::settle(ZamtoMainWindow::instance());
            play(w, "interaction", "asked");
            LayoutCheck::settle(ZamtoMainWindow::instance());
            auto *bubble = w->findChild<QWidget *>("m_hintWidget");
            QVERIFY(bubble && bubble->isVisible());
            // The body's top edge is the first line of the bubble's orange-yellow border met going
            // down the bubble's middle (the tail lies near its left or right end).
            const QImage drawn = bubble->grab().toImage();
            const int x = drawn.width() / 2;
            int top = -1;
            for (int y = 0; y < drawn.height() && top < 0; ++y) {
                const QColor c = drawn.pixelColor(x, y);
                // The border is told from the bubble's fill and the scene by its colour: mostly
                // opaque, strong red, fairly strong green and little blue.
                if (c.alpha() > 128 && c.red() > 200 && c.green() > 140 && c.blue() < 140)
                    top = y;
            }
            QVERIFY2(top > 0, "no border line down the bubble's middle");
            bodyTops << top;
            w->stopPlayMedia(false);
        }
        // A tolerance of 3 px absorbs rounding: body tops of 12 and 25 pass, 12 and 28 do not.
        QVERIFY2(qAbs(bodyTops.at(1) - 2 * bodyTops.at(0)) <= 3,
                 qPrintable(QString("the body starts %1 px down at 960 x 600 and %2 px at 1920 x 1200")
                                .arg(bodyTops.at(0))
                                .arg(bodyTops.at(1))));
    }

    void pages_data()
    {
        // Each entry pairs a page name with a state that openPage and play understand, for school
        // type 5 only.
        addPageRows({"classification/asked", "classification/sorted", "interaction/asked", "interaction/heard",
                     "reading/asked", "reading/scored", "listen and match/three", "listen and match/matched",
                     "self study/asked", "self study/options", "match and listen/asked", "match and listen/placed",
                     "recap/asked", "recap/marked", "recap/passage", "cloze/asked", "cloze/options",
                     "cloze/settled", "writing/asked", "writing/passage"},
                    {5});
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, school);
        QFETCH(QSize, size);
        useSchoolAndSize(school, size);
        // The sink lives until the row ends, across opening, playing and checking the page.
        StudyRowSink sink;
        ZamtoCourseWidgetBase *w = openPage(name, state);
        QVERIFY(w);
        LayoutCheck::settle(ZamtoMainWindow::instance());
        play(w, name, state);
        // Widgets that play scheduled for deletion, such as a rebuilt passage's old pieces, are
        // deleted before the page is checked and pictured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        checkAndSave("newmiddle", w, name, state, school, size);
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TstGalleryNewMiddle)
#include "tst_gallery_newmiddle.moc"
