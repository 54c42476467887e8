/*
 * Drives lesson pages in tests as a scripted pupil would, and builds the lesson events those pages
 * are fed. The free functions turn short commands (a shown text, "next", "tile:N", "name:obj:N",
 * "blank:N" and others) into mouse presses and drags, and record in function-local statics what
 * the last press or card drop showed. wholeEvent, wholePartKeys, wholeEventAsks and idsOf build
 * and read event JSON by type. LessonPupil keeps the part, the event in hand, the sounds the fake
 * services were asked to play, and a set of done keys prefixed by the event's content id, so
 * answerOnce, called again and again, tries one move per call and makes each move once. PartEnding
 * watches the course page's, the task page's or the test's signals to tell a finished part from
 * one that was left.
 */
#include "lessonpupil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

#include "../exercises/newmiddle/newmiddlekit.h"
#include "courseservicefakes.h"
#include "fittedpicture.h"
#include "masterytestmainwidget.h"
#include "mylineedit.h"
#include "selectitemwidget.h"
#include "topcontrolwidget.h"
#include "widgetlabel.h"
#include "zamtocoursefinish.h"
#include "zamtocoursemainwidget.h"
#include "zamtotaskcoursemainwidget.h"

namespace lessonpupil {

// The folder the lesson was unpacked to, held in a function-local static and handed out by
// reference so that one assignment is seen everywhere. showsLesson, the "shows:" command and
// showingPicture look for this path followed by "/" inside style sheets, to tell a widget that
// shows a lesson file.
QString &lessonFolder()
{
    static QString folder;
    return folder;
}

// Written by every press(): true when the widget just pressed showed nothing of the lesson, as
// showsLesson judged it before the press. Only the last press is kept.
bool &pressedNothing()
{
    static bool nothing = false;
    return nothing;
}

// Written when answerOnce drops a sorting card: true when that card showed no word and the pupil
// took it for an event through the sound she last heard, or through the first event she had not
// yet placed.
bool &draggedNothing()
{
    static bool nothing = false;
    return nothing;
}

// Content id of the event whose card answerOnce dragged last. It stays 0 until a card is dragged
// and is never reset here.
int &cardPlaced()
{
    static int placed = 0;
    return placed;
}

// Hands the widget back when it is non-null, visible and enabled, and nullptr otherwise. Callers
// use it both as a test and as a filter that passes null through.
QWidget *visibleEnabled(QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() ? w : nullptr;
}

// Finds the first visible, enabled widget whose text equals `text` exactly, with no trimming. Each
// root is searched for buttons first, then SelectItemWidget tiles by their content text, then
// labels. The page comes before the other visible top-level windows, so a popup panel is reached
// only when the page has no match.
QWidget *showing(QWidget *root, const QString &text)
{
    // The root's own window is left out of the extra roots, so a page that is inside a top-level
    // window is not searched twice.
    QList<QWidget *> roots{root};
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != root->window())
            roots << w;
    for (QWidget *r : roots) {
        if (!r)
            continue;
        for (auto *b : r->findChildren<QAbstractButton *>())
            if (b->text() == text && visibleEnabled(b))
                return b;
        for (auto *tile : r->findChildren<SelectItemWidget *>())
            if (tile->getContentText() == text && visibleEnabled(tile))
                return tile;
        // An option that shows its text in a label takes the press on itself.
        for (auto *l : r->findChildren<QLabel *>())
            if (l->text() == text && visibleEnabled(l))
                return l;
    }
    return nullptr;
}

// Tells whether pressing `w` could show the pupil anything of the lesson. A button counts when its
// trimmed text is not empty. Any other widget counts when it, or a visible child, is a label whose
// trimmed text is longer than one character, or has a style sheet that names a file inside the
// lesson folder. For example, a label "A" does not count and "An" does; hidden children are
// skipped.
bool showsLesson(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return !b->text().trimmed().isEmpty();
    QList<QWidget *> widgets = w->findChildren<QWidget *>();
    widgets.prepend(w);
    for (QWidget *c : widgets) {
        if (!c->isVisible())
            continue;
        auto *l = qobject_cast<QLabel *>(c);
        if (l && l->text().trimmed().size() > 1)
            return true;
        // A picture of the folder itself (an item without one) shows nothing.
        if (c->styleSheet().contains(lessonFolder() + QLatin1Char('/')))
            return true;
    }
    return false;
}

void press(QWidget *w)
{
    // Judged before the press, because the page may change the widget once it takes the click.
    pressedNothing() = !showsLesson(w);
    // Press and release go separately to the widget's centre instead of through mouseClick. Both
    // land at the same point.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// `what` holds alternatives separated by '|', tried from left to right, and the first one that
// works ends the search. For example, "tile:0|next" presses the first game tile, or else the
// course page's next button.
bool pick(QWidget *page, QWidget *coursePage, const QString &what)
{
    for (const QString &one : what.split(QLatin1Char('|')))
        if (pickOne(page, coursePage, one))
            return true;
    return false;
}

// Reads one command by its prefix. "next" is the only one that can work without a page. Any text
// that matches no prefix is looked up as a shown text through showing(). Every branch returns
// false, leaving the page untouched, when its target cannot be found visible and enabled, except
// "ownRecording", which always succeeds.
bool pickOne(QWidget *page, QWidget *coursePage, const QString &what)
{
    if (what == QLatin1String("next")) {
        // findChild searches the whole course page recursively and takes the first widget with
        // that object name.
        auto *next = coursePage ? coursePage->findChild<QWidget *>(QStringLiteral("pushButtonNext")) : nullptr;
        if (!visibleEnabled(next))
            return false;
        QTest::mouseClick(next, Qt::LeftButton);
        return true;
    }
    if (!page)
        return false;
    if (what == QLatin1String("leave")) {
        // Through the top bar's way back, for a page that does not end by itself.
        auto *course = qobject_cast<ZamtoCourseMainWidget *>(coursePage);
        QWidget *bar = course ? course->topControlWidget() : nullptr;
        auto *back = bar ? bar->findChild<QPushButton *>(QStringLiteral("pushButton")) : nullptr;
        if (!visibleEnabled(back))
            return false;
        QTest::mouseClick(back, Qt::LeftButton);
        return true;
    }
    if (what == QLatin1String("ownRecording")) {
        // A recording of the pupil's own, made with the bottom bar.
        CourseServiceFakes::recordingStarts();
        CourseServiceFakes::recordingStops();
        return true;
    }
    if (what.startsWith(QLatin1String("tile:"))) {
        // The things of a game, "widget_1" on.
        auto *tile = page->findChild<widgetLabel *>(QStringLiteral("widget_%1").arg(what.mid(5).toInt() + 1));
        if (!visibleEnabled(tile))
            return false;
        QTest::mousePress(tile, Qt::LeftButton);
        return true;
    }
    if (what.startsWith(QLatin1String("class:"))) {
        // The Nth shown widget of a class, for things that show a picture and no text.
        const QString cls = what.section(QLatin1Char(':'), 1, 1);
        const int n = what.section(QLatin1Char(':'), 2).toInt();
        QList<QWidget *> found;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->inherits(cls.toLatin1().constData()) && visibleEnabled(w))
                found << w;
        // Fewer matches than the index asks for means the widget is not there yet. The call fails
        // rather than pressing another one.
        if (n >= found.size())
            return false;
        press(found.at(n));
        return true;
    }
    if (what.startsWith(QLatin1String("name:")) || what.startsWith(QLatin1String("drag:"))) {
        // The Nth shown widget of that name: pressed, or the page's card dragged into it (only
        // where the card shows the word after the number, where one is given).
        const QString name = what.section(QLatin1Char(':'), 1, 1);
        const int n = what.section(QLatin1Char(':'), 2, 2).toInt();
        const QString word = what.section(QLatin1Char(':'), 3);
        QList<QWidget *> found;
        // The course page is searched only when the page has no visible, enabled widget of that
        // name. So the page's own widgets always come first.
        for (QWidget *root : {page, coursePage})
            if (root && found.isEmpty())
                for (QWidget *w : root->findChildren<QWidget *>(name))
                    if (visibleEnabled(w))
                        found << w;
        if (n >= found.size())
            return false;
        if (what.startsWith(QLatin1String("name:"))) {
            press(found.at(n));
            return true;
        }
        // The dragged card is always the page's "labelText" label. When a word is given and the
        // card shows another one, nothing is dragged, so a card is never dropped where a different
        // word belongs.
        auto *card = page->findChild<QLabel *>(QStringLiteral("labelText"));
        if (!visibleEnabled(card) || (!word.isEmpty() && card->text() != word))
            return false;
        newmiddletest::dragCopyTo(page, card, newmiddletest::insideOf(page, found.at(n), card));
        return true;
    }
    if (what.startsWith(QLatin1String("nothing:"))) {
        // The first shown widget of a class that shows nothing of the lesson.
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->inherits(what.mid(8).toLatin1().constData()) && visibleEnabled(w) && !showsLesson(w)) {
                press(w);
                return true;
            }
        return false;
    }
    if (what.startsWith(QLatin1String("shows:"))) {
        // The smallest shown widget whose picture is the lesson's file of that name.
        QWidget *best = nullptr;
        // Matches the lesson folder, then "/", then the text after "shows:" as a substring of the
        // style sheet. The smallest area wins, and on a tie the widget found first is kept. For
        // example, a 100×50 widget (5000) beats an 80×80 one (6400).
        for (QWidget *w : page->findChildren<QWidget *>())
            if (visibleEnabled(w) && w->styleSheet().contains(lessonFolder() + QLatin1Char('/') + what.mid(6))
                && (!best || w->width() * w->height() < best->width() * best->height()))
                best = w;
        if (!best)
            return false;
        press(best);
        return true;
    }
    if (what.startsWith(QLatin1String("blank:"))) {
        // The number follows "blank:" and counts only the open blanks found in findChildren order.
        const int n = what.mid(6).toInt();
        // The blanks still open: a filled one, or one the page asks nothing by, takes no focus.
        QList<MyLineEdit *> blanks;
        // Blanks with a NoFocus policy are left out of the count, so the index names the Nth blank
        // the pupil can still type into.
        for (MyLineEdit *e : page->findChildren<MyLineEdit *>())
            if (visibleEnabled(e) && e->focusPolicy() != Qt::NoFocus)
                blanks << e;
        if (n >= blanks.size())
            return false;
        // A blank takes the focus of the window the pupil works in.
        page->window()->activateWindow();
        // A widget cannot take keyboard focus while its window is inactive, so the window is
        // activated first, and the call fails if it does not become active.
        if (!QTest::qWaitForWindowActive(page->window()))
            return false;
        QTest::mouseClick(blanks.at(n), Qt::LeftButton);
        // The click has been made even when this returns false. false here only means focus did
        // not reach the blank within 2 seconds.
        return QTest::qWaitFor([&] { return blanks.at(n)->hasFocus(); }, 2000);
    }
    // Any other command is a text to find on the page or on another shown window.
    QWidget *w = showing(page, what);
    if (!w)
        return false;
    press(w);
    return true;
}

} // namespace lessonpupil

namespace lessonpupil {

namespace {

QJsonObject sound(const QString &file)
{
    // An audio media object with a fixed time range of 800 ms. Events merge it in through with()
    // to carry a sound.
    return QJsonObject{{"media_type", "audio"}, {"media_filename", file}, {"timeRange", "00:00:000-00:00:800"}};
}

// Copies `more` onto a copy of `o`, and a key in both takes the value from `more`. For example,
// with({a:1}, {a:2, b:3}) gives {a:2, b:3}.
QJsonObject with(QJsonObject o, const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject option(int id, const QString &text, bool right = false)
{
    // An answer option. It is wrong unless `right` is passed, and rightOptions() picks options by
    // this isCorrect flag.
    return QJsonObject{{"id", id}, {"text", text}, {"isCorrect", right}};
}

QJsonObject thing(int id, const QString &name, bool right = false)
{
    // A picture option. The ".png" added to the name is what showingPicture later strips again to
    // find the widget that shows it.
    return QJsonObject{{"id", id}, {"picture", name + QStringLiteral(".png")}, {"isCorrect", right}};
}

// The pieces of a sentence in an order that is not the answer's, each a step on (the last first),
// so that none stands where it belongs: the pupil puts them right. The lessons number the pieces of
// a sentence by their place in the file, from 1.
QJsonArray pieces(const QStringList &inOrder)
{
    QJsonArray out;
    const int n = inOrder.size();
    for (int k = 0; k < n; ++k) {
        // Each slot takes the piece one place before it. For example, with three pieces A, B, C,
        // slot k=0 gets index (0+2)%3=2, so the order is C, A, B, with ids 1, 2 and 3. With a
        // single piece that piece stays where it is.
        const QString piece = inOrder.at((k + n - 1) % n);
        out << QJsonObject{{"id", k + 1}, {"text", piece}, {"answer", piece}};
    }
    return out;
}

QJsonArray steps(std::initializer_list<const char *> types)
{
    QJsonArray out;
    // Each child step is an object that holds only its type.
    for (const char *t : types)
        out << QJsonObject{{"type", t}};
    return out;
}

// What a lesson's word to sort, match or put in a table is, by the place its id gives it.
struct Word
{
    // The shown word, which also names the picture "<text>.png" and the sound "<text><id>.mp3"
    // that events build from it.
    const char *text;
    const char *category; // the column: first-level category
    const char *row;      // the row: second-level category
};
// The three words every sorting and table fixture uses. Each event takes one of them by its id
// modulo 3.
const Word kWords[] = {
    {"apple", "Fruit", "Red things"},
    {"cat", "Animals", "Pets"},
    {"banana", "Fruit", "Yellow things"},
};
const Word &wordOf(int id)
{
    // For example, id 4 gives index 1, "cat", filed under Animals and Pets.
    return kWords[id % 3];
}

} // namespace

QJsonObject wholePartKeys(const QString &type)
{
    // Keys of a whole part, which hold for each event in it. The category and bin tables are added
    // only for the types that place words or things.
    QJsonObject keys{{"part_type", "normal"}, {"display_article", 0}};
    // The columns and rows the sorting, matching and table pages place words by, named by what
    // their words are.
    QJsonArray firsts{QJsonObject{{"text", "Fruit"}, {"id", "1"}}, QJsonObject{{"text", "Animals"}, {"id", "2"}}};
    // The row ids run from 11 to 13 in the same order as kWords. So an event's row id, 11 + id %
    // 3, names its own word's row: id 5 gives banana and "13", Yellow things.
    QJsonArray seconds{QJsonObject{{"text", "Red things"}, {"id", "11"}}, QJsonObject{{"text", "Pets"}, {"id", "12"}},
                       QJsonObject{{"text", "Yellow things"}, {"id", "13"}}};
    static const QStringList placed{"middle_common_classification_new_1", "middle_common_classification_new_2",
                                    "match_and_listen"};
    if (placed.contains(type)) {
        keys.insert("CategoryFirsts", firsts);
        keys.insert("CategorySeconds", seconds);
    }
    if (type == QLatin1String("primary_garbage_bin_classification")
        || type == QLatin1String("primary_common_classification")) {
        QJsonArray bins;
        // Four bin pictures. The food bin among them is the picture each bin-sorting event names
        // as the right bin.
        for (const char *bin : {"paper-bin.png", "glass-bin.png", "food-bin.png", "other-bin.png"})
            bins << QJsonObject{{"picture", bin}};
        keys.insert("dataMenu", bins);
    }
    return keys;
}

// Builds one event of the given type with content id `id` and fixed content. Every event has type,
// content_id and a score of 5. Child ids come from sub(n) = id*10 + n, so for id 3 the options are
// 31, 32 and 33, and a question list's content_id is the string "30". The event's own sound is
// "e<id>.mp3" when a branch merges `asked`. An unknown type still gets a sound and a text.
QJsonObject wholeEvent(const QString &type, int id)
{
    const auto sub = [id](int n) { return id * 10 + n; };
    const QJsonObject asked = sound(QStringLiteral("e%1.mp3").arg(id));
    QJsonObject e{{"type", type}, {"content_id", id}, {"scores", 5}};
    // The same name test appears in answerOnce. A branch runs for any of the names in its list.
    const auto is = [&type](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (type == QLatin1String(n))
                return true;
        return false;
    };

    if (is({"read_and_click_fill_in"})) {
        e = with(e, asked);
        // The '_' marks the blank. lessonSentence skips a text with a blank in it, so the answer
        // given here is the one a speaking page gets.
        e.insert("text", "I _ apples.");
        e.insert("answer", "I like apples.");
        e.insert("items", QJsonArray{option(sub(1), "eat"), option(sub(2), "like", true), option(sub(3), "see")});
    } else if (is({"read_and_speak_fill_in_sr"})) {
        e.insert("text", "These are my _.");
        e.insert("answer", "These are my brothers.");
        e.insert("items",
                 QJsonArray{option(sub(1), "sisters"), option(sub(2), "brothers", true), option(sub(3), "parents")});
    } else if (is({"read_and_speak_sentence_formation_sr", "middle_read_and_speak_sentence_formation_sr",
                   "read_and_click_sentence_formation", "middle_read_and_click_sentence_formation",
                   "read_and_speak_sentence_formation"})) {
        e.insert("text", "This is my grandmother.");
        e.insert("answer", "This is my grandmother.");
        // The pieces are shuffled from this order, and pieceOrder puts them back by finding each
        // one in the answer.
        e.insert("items", pieces({"This", "is", "my", "grandmother"}));
    } else if (is({"read_and_click_cloze"})) {
        e = with(e, asked);
        e.insert("picture", "family.png");
        // Sentences are separated by '/', and each '_' is a blank. The cloze answer below lists
        // the blank words in order and separated by commas, and pieceOrder takes it as the order
        // to press them in.
        e.insert("content", "Hi, I'm Linda./This is my _./My mother is a _.");
        e.insert("cloze_answer", "family,teacher");
        e.insert("items", QJsonArray{option(sub(1), "teacher"), option(sub(2), "friends"), option(sub(3), "family")});
    } else if (is({"read_and_speak_cloze_sr"})) {
        e.insert("text", "Where is my _?|It is _ the desk.");
        e.insert("answer", "Where is my bag?|It is on the desk.");
        e.insert("items", QJsonArray{option(sub(1), "on"), option(sub(2), "bag")});
    } else if (is({"passage_listening", "look_and_listen", "text"})) {
        e = with(e, asked);
        e.insert("text", "Good morning! I'm Cindy.");
        e.insert("picture", "cindy.png");
    } else if (is({"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices"})) {
        e.insert("picture", "football.png");
        // A question list whose content_id is a string, unlike the event's integer one. idsOf
        // reads both kinds.
        e.insert("multipleChoicesList",
                 QJsonArray{with(
                     QJsonObject{{"content_id", QString::number(sub(0))},
                                 {"scores", 5},
                                 {"text", QJsonObject{{"text", "Where does Tom play football?"}}},
                                 {"items", QJsonArray{option(sub(1), "At school."), option(sub(2), "In the park.", true),
                                                      option(sub(3), "At home.")}}},
                     sound(QStringLiteral("q%1.mp3").arg(id)))});
    } else if (is({"review_multipleChoices_speak", "primary_review_multipleChoices_speak"})) {
        e = with(e, asked);
        e.insert("picture", "present.png");
        e.insert("childEvents", steps({"sr"}));
        const QJsonArray options{option(sub(1), "A birthday cake"), option(sub(2), "A blue scarf", true),
                                 option(sub(3), "Some flowers")};
        e.insert("multipleChoicesList",
                 QJsonArray{QJsonObject{{"content_id", QString::number(sub(0))},
                                        {"scores", 5},
                                        {"text", QJsonObject{{"text", "What did Lucy buy for her mother?"}}},
                                        {"items", options}}});
        // A unit test asks the same options as the event's own.
        e.insert("items", options);
    } else if (is({"reading_sr", "primary_sr_reading", "middle_sr_reading", "middle_look_and_listen"})) {
        e = with(e, asked);
        e.insert("text", "The sun is hot.");
        e.insert("answer", "The sun is hot.");
        e.insert("picture", "sun.png");
        e.insert("childEvents", steps({"sr"}));
    } else if (is({"recap_passage_repetition_sr"})) {
        e = with(e, asked);
        e.insert("picture", "library.png");
        e.insert("text", "Linda reads books in the library.");
        e.insert("answer", "Linda reads books in the library.");
        e.insert("childEvents", steps({"record", "replay", "sr"}));
    } else if (is({"recap_passage_reading_sr"})) {
        e.insert("picture", "park.png");
        e.insert("text", "Linda went to the park.");
        e.insert("answer", "Linda went to the park.");
    } else if (is({"dialogue_reading_sr", "primary_dialogue_reading_sr"})) {
        e = with(e, asked);
        e.insert("name", "Tom");
        e.insert("avatar", "tom.png");
        e.insert("text", "I have an apple.");
        e.insert("answer", "I have an apple.");
        e.insert("childEvents", steps({"sr"}));
    } else if (is({"vocabulary_listening"})) {
        e.insert("text", "pencil");
        e.insert("picture", "pencil.png");
        e.insert("items", QJsonArray{with(QJsonObject{{"id", sub(1)}, {"text", "pencil"}},
                                          sound(QStringLiteral("w%1.mp3").arg(sub(1)))),
                                     with(QJsonObject{{"id", sub(2)}, {"text", "I write with a pencil."}},
                                          sound(QStringLiteral("w%1.mp3").arg(sub(2))))});
    } else if (is({"vocabulary_reading_sr"})) {
        e = with(e, asked);
        e.insert("text", "pencil");
        e.insert("answer", "pencil");
        e.insert("picture", "pencil.png");
    } else if (is({"vocabulary_quiz_sentence"})) {
        e = with(e, sound(QStringLiteral("library%1.mp3").arg(id)));
        e.insert("items", QJsonArray{option(sub(1), "I borrow books from the bus."),
                                     option(sub(2), "I borrow books from the library.", true),
                                     option(sub(3), "I borrow books from the cake shop.")});
    } else if (is({"vocabulary_quiz_picture"})) {
        e = with(e, sound(QStringLiteral("schoolbag%1.mp3").arg(id)));
        e.insert("text", "schoolbag");
        e.insert("items", QJsonArray{thing(sub(1), "book"), thing(sub(2), "schoolbag", true), thing(sub(3), "pencil")});
    } else if (is({"vocabulary_quiz_sentence_sr", "dialogue_interaction_sr"})) {
        e.insert("media_type", "image");
        e.insert("picture", "library.png");
        e.insert("content", "I borrow books from the library.");
        e.insert("items", QJsonArray{option(sub(1), "I buy bread at the bus stop."),
                                     option(sub(2), "I borrow books from the library.", true),
                                     option(sub(3), "I see a doctor at school.")});
    } else if (is({"sr_reading"})) {
        e = with(e, asked);
        e.insert("picture", "school.png");
        e.insert("text", "I am new at this school.");
        e.insert("answer", "I am new at this school.");
    } else if (is({"primary_select_school_bag"})) {
        e = with(e, sound(QStringLiteral("where-bag%1.mp3").arg(id)));
        e.insert("items", QJsonArray{thing(sub(1), "pencil"), thing(sub(2), "bag", true), thing(sub(3), "book")});
    } else if (is({"primary_task_school_bag", "primary_task_writing_case"})) {
        QJsonArray items;
        int n = 0;
        // The names are numbered from 1. For event 3 the items are 31 to 34, each with a picture,
        // a "picture_origin", and a sound such as "put-book-31.mp3". A sound heard is matched back
        // to its item by itemIndexOfSound.
        for (const char *name : {"book", "pencil", "ruler", "eraser"}) {
            ++n;
            items << with(QJsonObject{{"id", sub(n)},
                                      {"picture", QStringLiteral("%1.png").arg(name)},
                                      {"picture_origin", QStringLiteral("in-%1.png").arg(name)}},
                          sound(QStringLiteral("put-%1-%2.mp3").arg(name).arg(sub(n))));
        }
        e.insert("items", items);
    } else if (is({"primary_listen_and_match"})) {
        QJsonArray items;
        int n = 0;
        for (const char *name : {"library", "classroom", "playground"}) {
            ++n;
            // A pair is numbered by its place, as the lessons number them.
            items << with(QJsonObject{{"id", n}, {"text", name}, {"picture", QStringLiteral("%1.png").arg(name)}},
                          sound(QStringLiteral("%1-%2.mp3").arg(name).arg(sub(n))));
        }
        e.insert("items", items);
    } else if (is({"primary_color_to_trash", "primary_garbage_bin_classification", "primary_common_classification"})) {
        // The event's sound merges into the event, and its picture names the food bin, which
        // answerOnce drags the right things onto.
        e = with(e, sound(QStringLiteral("put-banana%1.mp3").arg(id)));
        // The bin of food, among the bins of the part's menu.
        e.insert("picture", "food-bin.png");
        e.insert("items", QJsonArray{thing(sub(1), "ball"), thing(sub(2), "banana", true), thing(sub(3), "book"),
                                     thing(sub(4), "cat")});
    } else if (is({"primary_feed_an_animal"})) {
        e = with(e, sound(QStringLiteral("say-dog%1.mp3").arg(id)));
        e.insert("picture", "milk.png");
        e.insert("items", QJsonArray{with(thing(sub(1), "cat"), {{"text", "cat"}}),
                                     with(thing(sub(2), "dog", true), {{"text", "dog"}}),
                                     with(thing(sub(3), "fish"), {{"text", "fish"}})});
    } else if (is({"look_listen_record"})) {
        e = with(e, asked);
        e.insert("text", "I like my school bag.");
        e.insert("picture", "bag.png");
        e.insert("childEvents", steps({"record", "replay"}));
    } else if (is({"sentence_by_sentence", "role_listen_and_repeat_sr", "sentence_repetition", "speech_repetition_sr"})) {
        e = with(e, asked);
        e.insert("text", "Good morning, Sarah.");
        e.insert("picture", "school.png");
        e.insert("childEvents", steps({"sr"}));
    } else if (is({"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"})) {
        // A word of the grid, the part's dataList: its card shows its picture.
        const QString word = QString::fromLatin1(kWords[id % 3].text);
        e.insert("text", word);
        e.insert("picture", word + QStringLiteral(".png"));
        e = with(e, sound(QStringLiteral("%1%2.mp3").arg(word).arg(id)));
        // click_1 carries the same sound as the event. hear() looks for this clickEvents/click_1
        // shape in the part's dataList to learn that a grid word was played.
        e.insert("clickEvents", QJsonObject{{"click_1", sound(QStringLiteral("%1%2.mp3").arg(word).arg(id))}});
        e.insert("childEvents",
                 type == QLatin1String("vocabulary_look_listen") ? steps({"record", "replay"}) : steps({"sr"}));
    } else if (is({"primary_vocabulary_quiz_sentence"})) {
        e = with(e, sound(QStringLiteral("have-apple%1.mp3").arg(id)));
        e.insert("items", QJsonArray{with(option(sub(1), "I have a book."), {{"picture", "book.png"}}),
                                     with(option(sub(2), "I have an apple.", true), {{"picture", "apple.png"}})});
    } else if (is({"question_and_answer_sr"})) {
        e = with(e, asked);
        e.insert("text", "What is this?");
        e.insert("picture", "cat.png");
        e.insert("answers", QJsonArray{QJsonObject{{"text", "It is a cat."}}, QJsonObject{{"text", "This is a cat."}}});
        e.insert("childEvents", steps({"sr"}));
    } else if (is({"primary_pet_shop"})) {
        e = with(e, sound(QStringLiteral("cat-or-dog%1.mp3").arg(id)));
        e.insert("picture", "shop.png");
        e.insert("items",
                 QJsonArray{with(thing(sub(1), "cat", true), {{"text", "cat"}, {"picture_origin", "in-cat.png"}}),
                            with(thing(sub(2), "fish"), {{"text", "fish"}, {"picture_origin", "in-fish.png"}}),
                            with(thing(sub(3), "dog", true), {{"text", "dog"}, {"picture_origin", "in-dog.png"}})});
    } else if (is({"primary_task_sort"})) {
        e = with(e, sound(QStringLiteral("sun-tree-house%1.mp3").arg(id)));
        e.insert("items", QJsonArray{thing(sub(1), "sun"), thing(sub(2), "tree"), thing(sub(3), "house")});
    } else if (is({"fill_in"})) {
        e = with(e, asked);
        e.insert("text", "I _ the club _ I like English.");
        e.insert("cloze_answer", "joined,because");
        e.insert("items", QJsonArray{with(option(sub(1), "although"), {{"answer", "although"}}),
                                     with(option(sub(2), "joined"), {{"answer", "joined"}}),
                                     with(option(sub(3), "because"), {{"answer", "because"}}),
                                     with(option(sub(4), "refused"), {{"answer", "refused"}})});
    } else if (is({"click_ordering"})) {
        // The blank words in the answer's order, separated by commas. pieceOrder splits on the
        // comma, so no piece may hold a comma.
        e.insert("cloze_answer", "The library,is open,from eight,until nine");
        e.insert("items", pieces({"The library", "is open", "from eight", "until nine"}));
    } else if (is({"sr_ordering"})) {
        e.insert("text", "Last summer we went camping by the lake");
        e.insert("answer", "Last summer we went camping by the lake.");
        e.insert("items", pieces({"Last summer", "we went camping", "by the lake"}));
    } else if (is({"sr_conjunction_clause"})) {
        e.insert("text", "We stayed inside because it was raining");
        e.insert("answer", "We stayed inside because it was raining.");
        e.insert(
            "items",
            QJsonArray{
                QJsonObject{{"id", sub(1)}, {"text", "We stayed inside"}, {"answer", "We stayed inside"}},
                QJsonObject{{"id", sub(2)}, {"text", "because it was raining"}, {"answer", "because it was raining"}}});
        // Only extra sentences, no items of their own. lessonSentence falls back to the first of
        // these when nothing before it gives a sentence.
        e.insert("items_other", QJsonArray{"although it was sunny", "because it was raining", "so that we could read"});
    } else if (is({"sr_readings"})) {
        e.insert("items_other", QJsonArray{"Good morning, everyone.", "My name is Adam."});
    } else if (is({"sr_repetition"})) {
        e = with(e, asked);
        e.insert("text", "I am a freshman at senior high school.");
        e.insert("answer", "I am a freshman at senior high school.");
    } else if (is({"click_to_change_photo", "click_to_correct_photo"})) {
        e = with(e, asked);
        e.insert("text", "Listen and click.");
        e.insert("picture", "room.png");
        e.insert("items", QJsonArray{with(with(thing(sub(1), "clock", true), {{"picture_origin", "found-clock.png"}}),
                                          sound(QStringLiteral("find-clock%1.mp3").arg(sub(1)))),
                                     thing(sub(2), "cat"),
                                     with(with(thing(sub(3), "ball", true), {{"picture_origin", "found-ball.png"}}),
                                          sound(QStringLiteral("find-ball%1.mp3").arg(sub(3)))),
                                     thing(sub(4), "bus")});
    } else if (is({"multiple_choice_questions", "review_look_and_click"})) {
        e = with(e, asked);
        e.insert("text", "Where is Linda's baseball?");
        e.insert("items", QJsonArray{option(sub(1), "Under the bed"), option(sub(2), "On the sofa", true),
                                     option(sub(3), "In her schoolbag")});
    } else if (is({"primary_reading"})) {
        e.insert("text", "Hello! I'm Sarah.");
        e.insert("answer", "Hello! I'm Sarah.");
        e.insert("content_zh", QString::fromUtf8("你好！我是萨拉。"));
    } else if (is({"speech"})) {
        e.insert("picture", "bag.png");
        e.insert("content_en", "Talk about your school bag.");
        e.insert("speech_keywords", "bag, pencil, book");
    } else if (is({"middle_new_sort"})) {
        e.insert("items", QJsonArray{QJsonObject{{"id", sub(1)}, {"text", "Tony got up late."}},
                                     QJsonObject{{"id", sub(2)}, {"text", "He ran to the bus stop."}},
                                     QJsonObject{{"id", sub(3)}, {"text", "He walked to school."}}});
    } else if (is({"middle_common_classification_new_1"})) {
        const Word &w = wordOf(id);
        e = with(e, sound(QStringLiteral("%1%2.mp3").arg(QLatin1String(w.text)).arg(id)));
        e.insert("text", w.text);
        // "1" is Fruit and "2" is everything else, matching the ids of CategoryFirsts in
        // wholePartKeys.
        e.insert("category_first_id", QString::fromLatin1(w.category) == QLatin1String("Fruit") ? "1" : "2");
    } else if (is({"middle_common_classification_new_2"})) {
        const Word &w = wordOf(id);
        e.insert("text", w.text);
        e.insert("category_first_id", QString::fromLatin1(w.category) == QLatin1String("Fruit") ? "1" : "2");
        // Matches the 11 to 13 row ids of CategorySeconds. For example, id 7 gives 7 % 3 = 1,
        // which is "12", Pets, for "cat".
        e.insert("category_second_id", QString::number(11 + id % 3));
    } else if (is({"match_and_listen"})) {
        const Word &w = wordOf(id);
        e = with(e, sound(QStringLiteral("%1%2.mp3").arg(QLatin1String(w.text)).arg(id)));
        e.insert("text", w.text);
        e.insert("category_second_id", QString::number(11 + id % 3));
    } else if (is({"middle_school_new_writing"})) {
        e = with(e, asked);
        e.insert("picture", "library.png");
        e.insert("text", "Write about your favourite place at school.");
    } else if (is({"middle_new_cloze"})) {
        // Sentences of one passage, each with a blank of its own word.
        if (id % 2) {
            e.insert("text", "I _ up at seven.");
            e.insert("items", QJsonArray{option(sub(1), "got"), option(sub(2), "get", true)});
        } else {
            e.insert("text", "Then I _ to school.");
            e.insert("items", QJsonArray{option(sub(1), "go", true), option(sub(2), "goes")});
        }
    } else if (is({"middle_new_interaction"})) {
        e = with(e, asked);
        e.insert("name", "A");
        e.insert("picture", "gate.png");
        e.insert("text", "Hello! I'm Li Hua. Nice to meet you.");
        e.insert("items", QJsonArray{option(sub(1), "See you tomorrow."), option(sub(2), "Nice to meet you too.", true),
                                     option(sub(3), "I'm fine, thank you.")});
        e.insert("childEvents", steps({"sr"}));
    } else if (is({"middle_vocabulary_reading_sr"})) {
        e = with(e, asked);
        e.insert("text", QString::fromUtf8("同班同学"));
        e.insert("content_zh", QString::fromUtf8("同班同学"));
        e.insert("picture", "classmate.png");
        e.insert("answer", "classmate");
    } else if (is({"MTmultipleChoices"})) {
        e = with(e, asked);
        e.insert("multipleChoicesList",
                 QJsonArray{QJsonObject{
                     {"content_id", QString::number(sub(0))},
                     {"scores", 5},
                     {"text", QJsonObject{{"text", "Which club did Tom join?"}}},
                     {"items", QJsonArray{option(sub(1), "The music club"), option(sub(2), "The art club", true),
                                          option(sub(3), "The chess club")}}}});
    } else if (is({"MTmultipleChoice"})) {
        e = with(e, asked);
        e.insert("mt_text", QJsonObject{{"text", "Which is a fruit?"}});
        e.insert("items",
                 QJsonArray{option(sub(1), "A desk."), option(sub(2), "An apple.", true), option(sub(3), "A bus.")});
    } else if (is({"SRmultipleChoice"})) {
        e = with(e, asked);
        e.insert("mt_text", QJsonObject{{"text", "How does the girl go to school?"}});
        e.insert("items", QJsonArray{with(option(sub(1), "A By bus."), {{"answer", "By bus."}}),
                                     with(option(sub(2), "B On foot.", true), {{"answer", "On foot."}}),
                                     with(option(sub(3), "C By bike."), {{"answer", "By bike."}})});
    } else {
        // A type no page of the lesson knows: its words only.
        e = with(e, asked);
        e.insert("text", "Listen.");
    }
    return e;
}

// True when the event carries any content key (text, items, items_other, a question list or an
// answer), its type is in neither list below, and is_title is 0. A missing is_title reads as 0.
// For example, a multipleChoices event is asked, while passage_listening with a text is not.
bool wholeEventAsks(const QJsonObject &event)
{
    // Listened to, read on or recorded and heard back: nothing judged. The select-bag game, the
    // senior orders said aloud and the look-and-listen grid's words are practice, judged by their
    // cue and reply alone, which the lessons keep out of the study data.
    static const QStringList silent{"passage_listening",
                                    "look_and_listen",
                                    "text",
                                    "primary_reading",
                                    "vocabulary_listening",
                                    "look_listen_record",
                                    "read_and_speak_sentence_formation",
                                    "primary_select_school_bag",
                                    "sr_ordering",
                                    "sr_conjunction_clause",
                                    "vocabulary_look_listen"};
    // A talk recorded, a picture of her writing: handed in as an upload, not judged.
    static const QStringList handedIn{"speech", "middle_school_new_writing"};
    // A grid's own event is its words' page: the words, its dataList, are asked.
    const bool ownWords = event.contains("text") || event.contains("items") || event.contains("items_other")
                          || event.contains("multipleChoicesList") || event.contains("answer");
    // An event with no type gives an empty string, which is in neither list, so it is judged by
    // its content keys alone.
    const QString type = event.value("type").toString();
    return ownWords && !silent.contains(type) && !handedIn.contains(type) && event.value("is_title").toInt() == 0;
}

// Collects every non-zero "id" and "content_id" anywhere in the event, whether stored as a number
// or as a digit string. The value of such a key is not walked into. For a multipleChoices event
// with id 3 the result is {3, 30, 31, 32, 33}. A string that is not a number reads as 0 and is
// left out.
QSet<int> idsOf(const QJsonObject &event)
{
    QSet<int> ids;
    // A std::function, not a plain lambda, because the lambda calls itself through `walk` for
    // nested objects and arrays.
    const std::function<void(const QJsonValue &)> walk = [&](const QJsonValue &v) {
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                if (it.key() == QLatin1String("id") || it.key() == QLatin1String("content_id")) {
                    const int id = it.value().isString() ? it.value().toString().toInt() : it.value().toInt();
                    if (id != 0)
                        ids.insert(id);
                } else {
                    walk(it.value());
                }
            }
        } else if (v.isArray()) {
            for (const QJsonValue &x : v.toArray())
                walk(x);
        }
    };
    walk(event);
    return ids;
}

} // namespace lessonpupil

namespace lessonpupil {

namespace {

QString normalized(QString s)
{
    // Trims the ends and turns each run of inner whitespace into one space, so texts compare the
    // same however the page spaces them.
    return s.simplified();
}

// Every text of the lesson's words in an event: its sentences, options, answers and questions.
void wordsOf(const QJsonValue &v, QStringList &out)
{
    // Strings are kept after normalizing and dropping empty ones. Arrays and the listed object
    // keys are walked into, and numbers and booleans are ignored.
    if (v.isString()) {
        const QString s = normalized(v.toString());
        if (!s.isEmpty())
            out << s;
    } else if (v.isArray()) {
        for (const QJsonValue &x : v.toArray())
            wordsOf(x, out);
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // Only these keys are read, so picture and sound file names and ids never count as words
        // of the lesson.
        static const QStringList keys{
            "text",    "answer",    "content", "items", "items_other", "answers", "multipleChoicesList",
            "mt_text", "content_en"};
        for (const QString &k : keys)
            if (o.contains(k))
                wordsOf(o.value(k), out);
    }
}

// The options flagged isCorrect, first from the event's own items and then from each question's
// items. Duplicates are kept, so an option stored in both places comes twice.
QJsonArray rightOptions(const QJsonObject &event)
{
    QJsonArray out;
    for (const QJsonValue &v : event.value("items").toArray())
        if (v.toObject().value("isCorrect").toBool())
            out << v;
    for (const QJsonValue &q : event.value("multipleChoicesList").toArray())
        for (const QJsonValue &v : q.toObject().value("items").toArray())
            if (v.toObject().value("isCorrect").toBool())
                out << v;
    return out;
}

// The sentence the lesson gives for an event: its answer, its text, its right option, its first
// sentence to read.
QString lessonSentence(const QJsonObject &event)
{
    // Tried in order: the answer, then the text, each only when it has no '_' blank, then the
    // first right option's answer or else its text, then the first items_other entry, then the
    // first answers text, then the content. An empty result means none of them held anything.
    const QJsonArray right = rightOptions(event);
    for (const char *key : {"answer", "text"}) {
        const QString s = normalized(event.value(QLatin1String(key)).toString());
        if (!s.isEmpty() && !s.contains(QLatin1Char('_')))
            return s;
    }
    if (!right.isEmpty()) {
        const QJsonObject o = right.first().toObject();
        return normalized(o.value("answer").toString().isEmpty() ? o.value("text").toString()
                                                                 : o.value("answer").toString());
    }
    const QJsonArray other = event.value("items_other").toArray();
    if (!other.isEmpty())
        return normalized(other.first().toString());
    const QJsonArray answers = event.value("answers").toArray();
    if (!answers.isEmpty())
        return normalized(answers.first().toObject().value("text").toString());
    return normalized(event.value("content").toString());
}

} // namespace

// Starts a new part with no memory of the old one. The done keys, sounds heard and grid progress
// are all cleared, and the first event becomes current. m_placed is not reset, so way-on keys stay
// unique from one part to the next.
void LessonPupil::setPart(const QJsonObject &part)
{
    m_part = part;
    m_done.clear();
    m_wentOn.clear();
    m_moves.clear();
    m_lastItemSound.clear();
    m_wordsTurnedTo.clear();
    m_lastEventSound.clear();
    m_heard = m_wordSoundAt = m_recordedAt = 0;
    setEvent(0);
}

void LessonPupil::setEvent(int contentId)
{
    // Every placement moves m_placed on, even a repeat of the same event. pressWayOn keys on it,
    // so a way-on button may be pressed again once a new event is in place.
    ++m_placed;
    const QJsonArray events = m_part.value("events").toArray();
    for (const QJsonValue &v : events)
        if (v.toObject().value("content_id").toInt() == contentId && contentId != 0) {
            m_event = v.toObject();
            return;
        }
    m_event = events.first().toObject();
}

void LessonPupil::setEvent(const QJsonObject &event)
{
    m_event = event;
    // Placing an event directly counts as a placement too, the same as placing it by id.
    ++m_placed;
}

void LessonPupil::hear(const QString &request)
{
    // The services name a file without its ending.
    const QString file = QFileInfo(request.section(QLatin1Char(' '), 1, 1)).completeBaseName();
    // Every request is counted, matched or not. m_wordSoundAt and m_recordedAt are positions on
    // this count.
    ++m_heard;
    for (const QJsonValue &word : m_part.value("dataList").toArray()) {
        const QJsonObject sound = word.toObject().value("clickEvents").toObject().value("click_1").toObject();
        if (!file.isEmpty() && QFileInfo(sound.value("media_filename").toString()).completeBaseName() == file) {
            // A grid word's sound was the latest one heard. The look-and-listen grid compares this
            // with the last recording to decide whether to record again.
            m_wordSoundAt = m_heard;
            // A grid that turns to a word by itself plays it as a click would.
            if (request.section(QLatin1Char(' '), -1) == QLatin1String("clickEvent"))
                m_wordsTurnedTo.insert(file);
        }
    }
    for (const QJsonValue &e : m_part.value("events").toArray()) {
        // Later events in the part overwrite earlier ones on a match, and a sound that matches
        // nothing leaves both records as they were.
        if (!file.isEmpty() && QFileInfo(e.toObject().value("media_filename").toString()).completeBaseName() == file)
            m_lastEventSound = file;
        for (const QJsonValue &item : e.toObject().value("items").toArray())
            if (!file.isEmpty()
                && QFileInfo(item.toObject().value("media_filename").toString()).completeBaseName() == file)
                m_lastItemSound = file;
    }
}

// Gives the pupil's reply to a speech request. When every '|'-separated section of what was asked
// appears among the part's words, she says it back as asked. Otherwise she says the sentence of
// the current event. For example, "The sun is hot." is said back in a part with the reading_sr
// event, while a text found in no event is replaced, and so is an empty request.
QString LessonPupil::says(const QString &asked) const
{
    QStringList words;
    for (const QJsonValue &e : m_part.value("events").toArray())
        wordsOf(e, words);
    const QString wanted = normalized(asked);
    bool ours = !wanted.isEmpty();
    // One section found nowhere is enough to fall back, because `ours` stays false once it is
    // false.
    for (const QString &section : wanted.split(QLatin1Char('|')))
        ours = ours && words.contains(normalized(section));
    return ours ? wanted : lessonSentence(m_event);
}

void LessonPupil::answerAgain()
{
    // Done keys are "<content id> <key>". The trailing space stops id 3 from also matching keys of
    // event 31.
    const QString mine = QStringLiteral("%1 ").arg(m_event.value("content_id").toInt());
    // A card that showed her nothing she drops once: asked again, she has nothing to go by.
    for (auto it = m_done.begin(); it != m_done.end();)
        it = it->startsWith(mine) && !it->contains(QLatin1String(" placed blank ")) ? m_done.erase(it) : std::next(it);
}

// Runs `move` only when the current event has not made this key yet. The key is recorded only when
// the move reports success, so a move whose widget is missing is tried again on a later call. For
// example, under event 3, "right 32" becomes the done key "3 right 32". m_moves keeps every
// successful move in order.
bool LessonPupil::once(const QString &key, const std::function<bool()> &move)
{
    const QString done = QStringLiteral("%1 %2").arg(m_event.value("content_id").toInt()).arg(key);
    if (m_done.contains(done) || !move())
        return false;
    m_done.insert(done);
    m_moves << done;
    return true;
}

bool LessonPupil::pressOnce(QWidget *page, QWidget *coursePage, const QString &key, const QString &what)
{
    // pick() may try '|'-separated alternatives, and any one of them succeeding marks the key
    // done.
    return once(key, [&] { return pick(page, coursePage, what); });
}

namespace {

QString fileBase(const QString &file)
{
    return QFileInfo(file).completeBaseName();
}

// The shown widgets that show the lesson's picture `file`, smallest first.
QList<QWidget *> showingPicture(QWidget *root, const QString &file)
{
    // Only the base name is used, so "cat.png" is found on whatever file the page shows as
    // cat.<anything>.
    const QString name = fileBase(file);
    QList<QWidget *> found;
    if (!root || name.isEmpty())
        return found;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QString fitted = FittedPicture::fileOn(w);
        // The name must be followed by '.' or ')' in the style sheet. So "cat" matches
        // ".../cat.png" or ".../cat)" but not ".../catalog.png". A widget with a FittedPicture is
        // matched by the base name of its file instead.
        if (w->styleSheet().contains(lessonFolder() + QLatin1Char('/') + name + QLatin1Char('.'))
            || w->styleSheet().contains(lessonFolder() + QLatin1Char('/') + name + QLatin1Char(')'))
            || (!fitted.isEmpty() && fileBase(fitted) == name))
            found << w;
    }
    // Smallest area first, so first() is the tightest widget that shows the picture and last() is
    // the widest, such as a bin around it.
    std::sort(found.begin(), found.end(),
              [](QWidget *a, QWidget *b) { return a->width() * a->height() < b->width() * b->height(); });
    return found;
}

QLabel *labelShowing(QWidget *root, const QString &text, const QString &name = QString())
{
    // An empty name lets findChildren return every label. Texts are compared after trimming both
    // sides, and the first visible match in findChildren order wins.
    for (QLabel *l : root->findChildren<QLabel *>(name))
        if (l->isVisible() && l->text().trimmed() == text.trimmed())
            return l;
    return nullptr;
}

// Drags a label that the page moves itself (a word, a thing) so that its middle lies on the
// middle of `target`, by the mouse, and lets go there.
void dragOnto(QLabel *label, QWidget *target)
{
    // The drag holds the label near its top-left corner. Every point below is relative to that
    // grab point.
    const QPoint grab(2, 2);
    const QPoint centre = target->mapTo(label->parentWidget(), target->rect().center());
    // The top-left in the label's parent's coordinates that puts the label's centre on the
    // target's centre. For example, a target centre of (200,100) and a 40×20 label give (180,90).
    const QPoint to = centre - QPoint(label->width() / 2, label->height() / 2);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grab);
    // A single move event carries the label all the way. With the label at (10,10) and `to` at
    // (180,90), the move is sent at (2,2)+(170,80) = (172,82) in the label's coordinates.
    QMouseEvent move(QEvent::MouseMove, grab + (to - label->pos()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    // Mapped from the parent after the move, so the release still lands at the drop point if the
    // page has moved the label on the move event.
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, label->mapFromParent(to) + grab);
}

// The pieces of an answer in its order: the words of the blanks as the cloze answer names them,
// or the items as the answer's words come.
QStringList pieceOrder(const QJsonObject &event)
{
    const QString cloze = event.value("cloze_answer").toString();
    // A cloze answer gives the order outright. Empty parts, such as from a trailing comma, are
    // dropped.
    if (!cloze.isEmpty())
        return cloze.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList left;
    for (const QJsonValue &v : event.value("items").toArray())
        left << v.toObject().value("text").toString();
    const QString answer = event.value("answer").toString();
    QStringList order;
    int from = 0;
    // Greedy: each round takes the remaining item found earliest in the answer at or after the end
    // of the last piece taken, and a tie keeps the item listed first. For "This is my
    // grandmother.", "This" is found at 0, so the search goes on from 4. That skips the "is"
    // inside "This", takes "is" at 5, and goes on to 7.
    while (!left.isEmpty()) {
        int best = -1;
        int at = answer.size() + 1;
        for (int i = 0; i < left.size(); ++i) {
            const int found = answer.indexOf(left.at(i), from);
            if (found >= 0 && found < at) {
                at = found;
                best = i;
            }
        }
        // An item not found after the current point ends the order there, and the items still left
        // are never pressed.
        if (best < 0)
            break;
        order << left.at(best);
        from = at + left.at(best).size();
        left.removeAt(best);
    }
    return order;
}

int itemIndexOfSound(const QJsonObject &event, const QString &file)
{
    // Returns the first item whose sound's base name is `file`, or -1 when none matches or nothing
    // has been heard.
    const QJsonArray items = event.value("items").toArray();
    for (int i = 0; i < items.size(); ++i)
        if (!file.isEmpty() && fileBase(items.at(i).toObject().value("media_filename").toString()) == file)
            return i;
    return -1;
}

// The event of the part that shows the word `text`.
QJsonObject eventOfWord(const QJsonObject &part, const QString &text)
{
    // The event's text must equal the trimmed word exactly, and the first such event is returned.
    // A blank word gives an empty object, which callers treat as "none found".
    for (const QJsonValue &v : part.value("events").toArray())
        if (!text.trimmed().isEmpty() && v.toObject().value("text").toString() == text.trimmed())
            return v.toObject();
    return QJsonObject();
}

QString categoryText(const QJsonObject &part, const char *key, const QString &id)
{
    // Ids are compared as strings, as the part stores them ("1", "11"), and no match gives an
    // empty text.
    for (const QJsonValue &v : part.value(QLatin1String(key)).toArray())
        if (v.toObject().value("id").toString() == id)
            return v.toObject().value("text").toString();
    return QString();
}

QRect globalRect(QWidget *w)
{
    // Screen coordinates, so that widgets under different parents can be compared by position.
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

// Makes at most one move toward the right answer of `lessonEvent` and returns whether it made one.
// The caller calls again until it returns false or the page moves on. The strategy is picked by
// the event's type, and every type not named falls through to pressing the right options. Done
// keys persist between calls because the part is replaced only when it differs.
bool LessonPupil::answerOnce(QWidget *page, QWidget *coursePage, const QJsonObject &lessonEvent, const QJsonObject &part)
{
    if (!page)
        return false;
    if (m_part != part)
        setPart(part);
    // Set directly, without setEvent, so m_placed does not move. Done keys made below are prefixed
    // by this event's content id.
    m_event = lessonEvent;
    const QString type = lessonEvent.value("type").toString();
    const QJsonArray items = lessonEvent.value("items").toArray();
    const auto is = [&type](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (type == QLatin1String(n))
                return true;
        return false;
    };

    // A talk: started as soon as she is ready, recorded, and handed in.
    if (is({"speech"})) {
        for (const char *button : {"startButton_pics", "startButton", "uploadAudioButton"}) {
            auto *b = page->findChild<QAbstractButton *>(QLatin1String(button));
            // The key holds the request count, so the same button may be pressed again after new
            // sound requests. For example, "pressed startButton 4" blocks a second press only
            // until a fifth request comes in.
            if (visibleEnabled(b) && once(QStringLiteral("pressed %1 %2").arg(QLatin1String(button)).arg(m_heard), [&] {
                    press(b);
                    return true;
                })) {
                // Handed in, she waits for the server to take it (the button answers again).
                const QPointer<QAbstractButton> handedIn = b;
                // After an upload it waits up to 5 seconds for the button to come back, go away,
                // or change its text. The wait's result is ignored, and the press counts as the
                // move either way.
                if (QLatin1String(button) == QLatin1String("uploadAudioButton"))
                    (void)QTest::qWaitFor(
                        [handedIn] {
                            return !handedIn || handedIn->isEnabled() || !handedIn->isVisible()
                                   || handedIn->text() != QString::fromUtf8("提交中...");
                        },
                        5000);
                return true;
            }
        }
        return false;
    }
    // Pieces put in the answer's order, one click each.
    if (is({"read_and_click_sentence_formation", "middle_read_and_click_sentence_formation", "fill_in",
            "click_ordering", "read_and_click_cloze"})) {
        const QStringList order = pieceOrder(lessonEvent);
        // The first piece not yet pressed is the only one tried, so a piece that cannot be found
        // holds up the rest until it shows.
        for (int i = 0; i < order.size(); ++i)
            if (!m_done.contains(QStringLiteral("%1 piece %2").arg(lessonEvent.value("content_id").toInt()).arg(i)))
                return pressOnce(page, coursePage, QStringLiteral("piece %1").arg(i), order.at(i));
        return false;
    }
    // Pictures put in the lesson's order.
    if (is({"primary_task_sort"})) {
        for (int i = 0; i < items.size(); ++i) {
            const QString key = QStringLiteral("%1 picture %2").arg(lessonEvent.value("content_id").toInt()).arg(i);
            if (m_done.contains(key))
                continue;
            const QList<QWidget *> shown = showingPicture(page, items.at(i).toObject().value("picture").toString());
            // A picture that is not shown yet makes the call fail without going on to a later one.
            // The order of pictures is what the page judges.
            return once(QStringLiteral("picture %1").arg(i), [&] {
                if (shown.isEmpty())
                    return false;
                press(shown.first());
                return true;
            });
        }
        return false;
    }
    // The thing the last sound asked for.
    if (is({"primary_task_school_bag", "primary_task_writing_case", "click_to_change_photo"})
        || (is({"click_to_correct_photo"}) && lessonEvent.value("is_new").toInt() == 0)) {
        const int asked = itemIndexOfSound(lessonEvent, m_lastItemSound);
        // No item sound heard yet, or one from another event, means the pupil has not been asked
        // for anything.
        if (asked < 0)
            return false;
        // The primary_ games are pressed by tile number. The photo pages are pressed on the
        // smallest widget that shows the asked item's picture.
        const bool game = type.startsWith(QLatin1String("primary_"));
        // Keyed by the sound, not the item, so each sound asked is answered once and a new sound
        // asks anew.
        return once(QStringLiteral("asked ") + m_lastItemSound, [&] {
            if (game)
                return pickOne(page, coursePage, QStringLiteral("tile:%1").arg(asked));
            const QList<QWidget *> shown = showingPicture(page, items.at(asked).toObject().value("picture").toString());
            if (shown.isEmpty())
                return false;
            press(shown.first());
            return true;
        });
    }
    // The right thing of a game, by its place among the things.
    if (is({"primary_color_to_trash", "primary_select_school_bag"})) {
        // Only the first correct item is pressed. Once it is done, further calls return false,
        // because the loop returns at that item.
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).toObject().value("isCorrect").toBool())
                return pressOnce(page, coursePage, QStringLiteral("thing %1").arg(i), QStringLiteral("tile:%1").arg(i));
        return false;
    }
    // The right things dragged into the bin the event's picture shows.
    if (is({"primary_garbage_bin_classification", "primary_common_classification"})) {
        // The last, widest widget showing the food bin's picture is taken as the drop target.
        const QList<QWidget *> bins = showingPicture(page, lessonEvent.value("picture").toString());
        if (bins.isEmpty())
            return false;
        for (int i = 0; i < items.size(); ++i) {
            const QJsonObject item = items.at(i).toObject();
            if (!item.value("isCorrect").toBool())
                continue;
            const QString key = QStringLiteral("dropped %1").arg(i);
            QLabel *thing = nullptr;
            // The thing is the smallest visible QLabel that shows the item's picture and is not
            // the bin itself. Widgets that are not labels are passed over.
            for (QWidget *w : showingPicture(page, item.value("picture").toString()))
                if (!thing && w != bins.last())
                    thing = qobject_cast<QLabel *>(w);
            // A correct item that could not be dragged lets the next correct item be tried in the
            // same call.
            if (once(key, [&] {
                    if (!thing)
                        return false;
                    dragOnto(thing, bins.last());
                    return true;
                }))
                return true;
        }
        return false;
    }
    // Each word dragged to the field under its picture: the one asked for by its sound, else
    // the next not yet matched.
    if (is({"primary_listen_and_match"})) {
        // Starts from the item the last sound asked for. When there is none, or it is matched
        // already, the loop below walks from item 0 to the first unmatched one. For example, with
        // three items, no sound, and item 0 matched, next becomes 1. When every item is matched,
        // next stops on the last one, which is done, so the call returns false.
        int next = itemIndexOfSound(lessonEvent, m_lastItemSound);
        const auto doneAt = [&](int i) {
            return m_done.contains(QStringLiteral("%1 matched %2").arg(lessonEvent.value("content_id").toInt()).arg(i));
        };
        if (next < 0 || doneAt(next))
            for (int i = 0; i < items.size() && (next < 0 || doneAt(next)); ++i)
                next = i;
        if (next < 0 || doneAt(next))
            return false;
        const QJsonObject item = items.at(next).toObject();
        return once(QStringLiteral("matched %1").arg(next), [&] {
            const QList<QWidget *> pictures = showingPicture(page, item.value("picture").toString());
            auto *word = qobject_cast<QLabel *>(labelShowing(page, item.value("text").toString()));
            // A word already sitting in an answer field is not dragged again.
            if (pictures.isEmpty() || !word || word->objectName().startsWith(QLatin1String("labelAnswer")))
                return false;
            QWidget *field = nullptr;
            // The field is the visible "labelAnswer_" label whose centre is horizontally closest
            // to the picture's centre, which makes it the field under that picture.
            const int x = globalRect(pictures.first()).center().x();
            for (QLabel *l : page->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^labelAnswer_"))))
                if (l->isVisible()
                    && (!field || qAbs(globalRect(l).center().x() - x) < qAbs(globalRect(field).center().x() - x)))
                    field = l;
            if (!field)
                return false;
            dragOnto(word, field);
            return true;
        });
    }
    // The sentences put in the lesson's order, one drag each.
    if (is({"middle_new_sort"})) {
        QList<QLabel *> shown;
        for (QLabel *l : page->findChildren<QLabel *>(QStringLiteral("sentence")))
            if (l->isVisible())
                shown << l;
        // Shown sentences are ordered top to bottom on the screen, so position i is compared with
        // the lesson's item i.
        std::sort(shown.begin(), shown.end(), [](QLabel *a, QLabel *b) { return globalRect(a).y() < globalRect(b).y(); });
        for (int i = 0; i < items.size() && i < shown.size(); ++i) {
            const QString want = items.at(i).toObject().value("text").toString().trimmed();
            if (shown.at(i)->text().trimmed() == want)
                continue;
            QLabel *from = nullptr;
            for (QLabel *l : shown)
                if (l->text().trimmed() == want)
                    from = l;
            if (!from)
                return false;
            // Recorded in m_moves alone, with no done key, because the same slot may need another
            // drag if the page puts a sentence back.
            m_moves << QStringLiteral("%1 sentence to place %2").arg(lessonEvent.value("content_id").toInt()).arg(i);
            // The label whose text belongs at place i is dragged to the position of the label now
            // there. When several labels hold that text, the last one found is dragged.
            newmiddletest::dragLabelTo(from, shown.at(i)->pos());
            return true;
        }
        return false;
    }
    // The card dragged into the column, or onto the row, that its categories name.
    if (is({"middle_common_classification_new_1", "match_and_listen"})) {
        auto *card = page->findChild<QLabel *>(QStringLiteral("labelText"));
        if (!visibleEnabled(card))
            return false;
        // A sorting card that shows no word is the one whose word she heard since the last card;
        // one she heard nothing of is the event she is on (else the first of the page's she has
        // not placed), whose column the lesson names: she drags it there all the same, though the
        // card showed her nothing to sort by.
        QJsonObject word = eventOfWord(part, card->text());
        bool showedNothing = false;
        if (word.isEmpty() && card->text().trimmed().isEmpty()
            && type == QLatin1String("middle_common_classification_new_1")) {
            const QJsonArray events = part.value("events").toArray();
            // When several events share the sound, the last one in the part wins.
            for (const QJsonValue &v : events)
                if (v.toObject().value("type").toString() == type && !m_lastEventSound.isEmpty()
                    && fileBase(v.toObject().value("media_filename").toString()) == m_lastEventSound)
                    word = v.toObject();
            // Placed by the word its card showed or said: a blank card she took for it may be
            // asked again, and is taken for it again.
            const auto placed = [this](const QJsonObject &e) {
                const QString key = QStringLiteral(" placed %1").arg(e.value("content_id").toInt());
                return std::any_of(m_done.cbegin(), m_done.cend(), [&](const QString &d) { return d.endsWith(key); });
            };
            showedNothing = word.isEmpty();
            if (word.isEmpty() && !placed(lessonEvent))
                word = lessonEvent;
            for (const QJsonValue &v : events)
                if (word.isEmpty() && v.toObject().value("type").toString() == type && !placed(v.toObject()))
                    word = v.toObject();
        }
        if (word.isEmpty())
            return false;
        QWidget *target = nullptr;
        if (type == QLatin1String("match_and_listen")) {
            // The target is the i-th visible "target" label whose i-th visible "rowName" shows the
            // word's row text. Pairs go by findChildren order, and the last matching row wins.
            const QString row = categoryText(part, "CategorySeconds", word.value("category_second_id").toString());
            QList<QLabel *> rows;
            QList<QLabel *> targets;
            for (QLabel *l : page->findChildren<QLabel *>(QStringLiteral("rowName")))
                if (l->isVisible())
                    rows << l;
            for (QLabel *l : page->findChildren<QLabel *>(QStringLiteral("target")))
                if (l->isVisible())
                    targets << l;
            for (int i = 0; i < rows.size() && i < targets.size(); ++i)
                if (rows.at(i)->text() == row)
                    target = targets.at(i);
        } else {
            // The column is the parent of the visible label that shows the word's first-level
            // category text.
            QLabel *title =
                labelShowing(page, categoryText(part, "CategoryFirsts", word.value("category_first_id").toString()));
            target = title ? title->parentWidget() : nullptr;
        }
        if (!target)
            return false;
        // A blank card is placed under a key of its own: the card that shows the word she took it
        // for may still come.
        const QString placing = showedNothing ? QStringLiteral("placed blank %1") : QStringLiteral("placed %1");
        return once(placing.arg(word.value("content_id").toInt()), [&] {
            newmiddletest::dragCopyTo(page, card, newmiddletest::insideOf(page, target, card));
            // Outside readers learn from these two statics whether the last drop was a guess and
            // for which event.
            draggedNothing() = showedNothing;
            cardPlaced() = word.value("content_id").toInt();
            // The next card is known by its own sound, not by this one's.
            m_lastEventSound.clear();
            return true;
        });
    }
    // A blank opened, then the word that fills it.
    if (is({"middle_new_cloze", "middle_common_classification_new_2"})) {
        // Only blanks that are visible, enabled and take focus are counted, the same set "blank:N"
        // counts, so the index below names the same blank there.
        QList<MyLineEdit *> blanks;
        for (MyLineEdit *e : page->findChildren<MyLineEdit *>())
            if (visibleEnabled(e) && e->focusPolicy() != Qt::NoFocus)
                blanks << e;
        for (const QJsonValue &v : part.value("events").toArray()) {
            const QJsonObject e = v.toObject();
            // Her words are those of the events the page sets out, of its type.
            if (e.value("type").toString() != type)
                continue;
            const QString key = QStringLiteral("filled %1").arg(e.value("content_id").toInt());
            // Done keys are checked under the current event's id, which once() also uses, so each
            // event's word is filled once per event in hand.
            if (m_done.contains(QStringLiteral("%1 %2").arg(m_event.value("content_id").toInt()).arg(key)))
                continue;
            QString word;
            MyLineEdit *blank = nullptr;
            if (type == QLatin1String("middle_new_cloze")) {
                if (!e.value("text").toString().contains(QLatin1Char('_')))
                    continue;
                // The word is the last right option's text. The blank is always the first open
                // one, since the page opens one sentence at a time.
                for (const QJsonValue &o : rightOptions(e))
                    word = o.toObject().value("text").toString();
                blank = blanks.value(0);
            } else {
                word = e.value("text").toString();
                QLabel *column =
                    labelShowing(page, categoryText(part, "CategoryFirsts", e.value("category_first_id").toString()));
                QLabel *row =
                    labelShowing(page, categoryText(part, "CategorySeconds", e.value("category_second_id").toString()));
                if (column && row) {
                    // The cell lies at the column title's centre x and the row title's centre y.
                    // The blank is the last open one whose rectangle, grown by 8 pixels on every
                    // side, holds that point.
                    const QPoint cell(globalRect(column).center().x(), globalRect(row).center().y());
                    for (MyLineEdit *b : blanks)
                        if (globalRect(b).adjusted(-8, -8, 8, 8).contains(cell))
                            blank = b;
                }
            }
            // A word she finds no blank for she passes by, to fill the others.
            if (!blank || word.isEmpty())
                continue;
            const int n = blanks.indexOf(blank);
            // Opening the blank is this call's move. The word itself is pressed on a later call,
            // once the blank has focus.
            if (!blank->hasFocus())
                return pickOne(page, coursePage, QStringLiteral("blank:%1").arg(n));
            // Her word is not among the options the blank opened: it is another sentence's.
            if (pressOnce(page, coursePage, key, word))
                return true;
        }
        return false;
    }
    // Each word of a grid by its card, in turn.
    if (is({"vocabulary_look_and_repeat", "vocabulary_look_listen", "word_repetition_sr"})) {
        // The grid's words come from the part's dataList, not from the event, and they are worked
        // through in order.
        const QJsonArray words = part.value("dataList").toArray();
        for (int i = 0; i < words.size(); ++i) {
            const QString key = QStringLiteral("card %1").arg(i);
            const QString recorded = QStringLiteral("%1 recorded %2").arg(lessonEvent.value("content_id").toInt()).arg(i);
            const bool pressed =
                m_done.contains(QStringLiteral("%1 %2").arg(lessonEvent.value("content_id").toInt()).arg(key));
            // The look-and-listen grid goes from word to word on her recordings alone: a word she
            // recorded is behind her, whether or not she found its card to press. The look-and-repeat
            // grid goes on from word to word by itself: a word it turned to is behind her.
            const QString wordSound = QFileInfo(words.at(i)
                                                    .toObject()
                                                    .value("clickEvents")
                                                    .toObject()
                                                    .value("click_1")
                                                    .toObject()
                                                    .value("media_filename")
                                                    .toString())
                                          .completeBaseName();
            // A look-and-listen word counts as behind her once recorded. The other grids count a
            // word once its card was pressed.
            if (type == QLatin1String("vocabulary_look_listen") ? m_done.contains(recorded) : pressed)
                continue;
            // A look-and-repeat word the grid turned to by itself, as hear() recorded, is skipped
            // even when its card was never pressed.
            if (type == QLatin1String("vocabulary_look_and_repeat") && m_wordsTurnedTo.contains(wordSound))
                continue;
            const QList<QWidget *> cards = showingPicture(page, words.at(i).toObject().value("picture").toString());
            // The card is pressed once, on its smallest widget. The recording for the same word
            // comes on the next call, because this key is then done.
            if (!cards.isEmpty() && once(key, [&] {
                    press(cards.first());
                    return true;
                }))
                return true;
            // The look-and-listen grid is led by her own recording of each word.
            if (type == QLatin1String("vocabulary_look_listen"))
                return once(QStringLiteral("recorded %1").arg(i), [&] {
                    // Marks the position in the request count, so only a word sound heard after
                    // this recording calls for another.
                    m_recordedAt = m_heard;
                    return pickOne(page, coursePage, QStringLiteral("ownRecording"));
                });
            // A card that shows no picture is none she can find: she goes on to the next.
            if (cards.isEmpty())
                continue;
            return false;
        }
        // Where no card of hers was current, the grid turns from the first word, which stood in, to
        // the first word itself: after each word said, a word it turns to and plays is one she says.
        if (type == QLatin1String("vocabulary_look_listen") && m_wordSoundAt > m_recordedAt)
            return once(QStringLiteral("recorded again after %1").arg(m_heard), [&] {
                m_recordedAt = m_heard;
                return pickOne(page, coursePage, QStringLiteral("ownRecording"));
            });
        return false;
    }
    // The right option by the text it shows, or else by its picture.
    for (const QJsonValue &v : rightOptions(lessonEvent)) {
        const QJsonObject o = v.toObject();
        const QString text = o.value("text").toString();
        const QString key = QStringLiteral("right %1").arg(o.value("id").toInt());
        if (!text.isEmpty() && pressOnce(page, coursePage, key, text))
            return true;
        const QString picture = o.value("picture").toString();
        if (text.isEmpty() && !picture.isEmpty() && once(key, [&] {
                const QList<QWidget *> shown = showingPicture(page, picture);
                if (shown.isEmpty())
                    return false;
                press(shown.first());
                return true;
            }))
            return true;
    }
    return false;
}

// Makes at most one wrong choice for the event. The right words are the cloze answer's parts and
// the right options' texts. The first item whose text is neither one of them nor found inside the
// answer is pressed. For the fill_in fixture, with cloze "joined,because", that is "although". The
// single key "wrong" allows one wrong press per event until answerAgain clears it.
bool LessonPupil::pickWrongOnce(QWidget *page, QWidget *coursePage, const QJsonObject &lessonEvent)
{
    if (!page)
        return false;
    m_event = lessonEvent;
    const QString answer = lessonEvent.value("answer").toString();
    QStringList right;
    for (const QString &part : lessonEvent.value("cloze_answer").toString().split(QLatin1Char(',')))
        right << part.trimmed();
    for (const QJsonValue &v : rightOptions(lessonEvent))
        right << v.toObject().value("text").toString().trimmed();
    for (const QJsonValue &v : lessonEvent.value("items").toArray()) {
        const QString text = v.toObject().value("text").toString().trimmed();
        if (!text.isEmpty() && !right.contains(text) && !answer.contains(text)
            && pressOnce(page, coursePage, QStringLiteral("wrong"), text))
            return true;
    }
    return false;
}

bool LessonPupil::pressWayOn(QWidget *button, const QString &name)
{
    // A way on pressed once until the page answers it: pressed again, a button the page keeps up
    // after its verdict would only be pressed for ever.
    const QString key =
        QStringLiteral("%1 after %2 on %3").arg(name).arg(CourseServiceFakes::requests().size()).arg(m_placed);
    if (!visibleEnabled(button) || m_wentOn.contains(key))
        return false;
    m_wentOn.insert(key);
    QTest::mouseClick(button, Qt::LeftButton);
    m_moves << QStringLiteral("on: ") + name;
    return true;
}

bool LessonPupil::goOn(QWidget *page, QWidget *coursePage)
{
    // The listed texts are looked for on the page and on any other shown window. A match that is
    // not a button, such as a label with the same text, is not pressed.
    if (page) {
        // A panel over the page (a game's end) first: the page's own button may stay behind it.
        for (const char *text : {"返回列表", "NEXT", "完成", "提交"}) {
            QWidget *own = showing(page, QString::fromUtf8(text));
            if (qobject_cast<QAbstractButton *>(own) && pressWayOn(own, QString::fromUtf8(text)))
                return true;
        }
    }
    // The top bar's finish button comes before the next button, on any course page that is a
    // ZamtoCoursePageCore.
    if (auto *course = qobject_cast<ZamtoCoursePageCore *>(coursePage)) {
        QWidget *bar = course->topControlWidget();
        auto *finish = bar ? bar->findChild<QPushButton *>(QStringLiteral("pushButton_finish")) : nullptr;
        if (pressWayOn(finish, QStringLiteral("the top bar's finish")))
            return true;
    }
    return pressWayOn(coursePage ? coursePage->findChild<QWidget *>(QStringLiteral("pushButtonNext")) : nullptr,
                      QStringLiteral("next"));
}

bool LessonPupil::handIn(QWidget *page)
{
    // Only the last two texts of goOn's list are tried, and never the top bar or the next button,
    // so handing in cannot skip ahead to the next part.
    for (const char *text : {"完成", "提交"}) {
        QWidget *own = page ? showing(page, QString::fromUtf8(text)) : nullptr;
        if (qobject_cast<QAbstractButton *>(own) && pressWayOn(own, QString::fromUtf8(text)))
            return true;
    }
    return false;
}

// The homework flag decides whether the page is treated as a ZamtoTaskCourseMainWidget. The spy on
// signal_currentCourseFinish starts at construction, so a leave signalled before opened() is still
// seen.
PartEnding::PartEnding(ZamtoCoursePageCore *page, bool homework)
    : m_page(page), m_task(homework ? static_cast<ZamtoTaskCourseMainWidget *>(page) : nullptr),
      m_left(page, SIGNAL(signal_currentCourseFinish()))
{}

void PartEnding::opened(MasteryTestMainWidget *test)
{
    if (test) {
        // Once a test is opened, these spies take over from the course page's in finished() and
        // wasLeft().
        m_testDone.reset(new QSignalSpy(test, SIGNAL(signal_MTCourseFinish())));
        m_testLeft.reset(new QSignalSpy(test, SIGNAL(signal_currentCourseFinish())));
        // Started from its home page as she starts it, agreeing first: the page then goes, and
        // leaves its room to the questions, which it would otherwise share with them. The window
        // shows it by a posted call.
        QCoreApplication::sendPostedEvents();
        QWidget *home = nullptr;
        // The one laid out: one of a test before was taken out and closed, not deleted.
        for (QWidget *w : test->findChildren<QWidget *>(QStringLiteral("MasteryTestHomePage")))
            if (w->parentWidget() && w->parentWidget()->layout() && w->parentWidget()->layout()->indexOf(w) >= 0)
                home = w;
        auto *agree = home ? home->findChild<QCheckBox *>(QStringLiteral("checkBox")) : nullptr;
        auto *start = home ? home->findChild<QPushButton *>(QStringLiteral("pushButtonStart")) : nullptr;
        if (visibleEnabled(agree) && visibleEnabled(start)) {
            agree->setChecked(true);
            QTest::mouseClick(start, Qt::LeftButton);
        } else {
            // Without a visible agree box and start button, the test is started through its slot
            // directly.
            test->slot_currentCourseStart();
        }
    }
    // A homework page's message box, when shown, is dismissed through its start button so the part
    // can begin.
    if (m_task && !m_task->taskMessageBox()->isHidden())
        QTest::mouseClick(m_task->taskMessageBox()->startButton(), Qt::LeftButton);
}

bool PartEnding::finished() const
{
    // A test counts as finished once it has emitted signal_MTCourseFinish, and a homework part
    // once its message box shows again. Any other part counts as finished when the course page's
    // current widget is its finish page.
    if (m_testDone)
        return !m_testDone->isEmpty();
    if (m_task)
        return !m_task->taskMessageBox()->isHidden();
    return qobject_cast<ZamtoCourseFinish *>(m_page->currentWidget()) != nullptr;
}

bool PartEnding::wasLeft() const
{
    // A test that was opened is judged only by its own leave signal, and otherwise the course
    // page's signal is used.
    return m_testLeft ? !m_testLeft->isEmpty() : !m_left.isEmpty();
}

} // namespace lessonpupil
