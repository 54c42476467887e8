#include "resizecase.h"

#include "zamtomainwindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <tuple>

namespace {
// Rounding of scaled sizes may put an edge one pixel off.
constexpr int kTolerance = 1;
const QChar kEllipsis(0x2026);
const char kVaries[] = "layoutCheckVaries";

QString rectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool near(const QRect &a, const QRect &b)
{
    return qAbs(a.left() - b.left()) <= kTolerance && qAbs(a.top() - b.top()) <= kTolerance
           && qAbs(a.right() - b.right()) <= kTolerance && qAbs(a.bottom() - b.bottom()) <= kTolerance;
}

LayoutCheck::Place placeOf(const QWidget *w)
{
    LayoutCheck::Place place;
    place.geometry = w->geometry();
    if (auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty()) {
        place.fontPx = QFontInfo(label->font()).pixelSize();
        place.cut = label->text().contains(kEllipsis);
    } else if (auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty()) {
        place.fontPx = QFontInfo(button->font()).pixelSize();
    }
    return place;
}

// The widgets the check walks: shown, not a window of their own, not exempt (nor inside an exempt one).
void collect(QWidget *w, QWidget *root, LayoutCheck::Snapshot &out)
{
    for (QObject *o : w->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisibleTo(root) || child->isHidden())
            continue;
        if (child->property("layoutCheckExempt").isValid())
            continue;
        out.insert(LayoutCheck::widgetPath(child, root), placeOf(child));
        if (!child->property(kVaries).isValid())
            collect(child, root, out);
    }
}

QHash<QString, LayoutCheck::Snapshot> &freshOpens()
{
    static QHash<QString, LayoutCheck::Snapshot> opens;
    return opens;
}

// What a page opened at one size showed after a resize to another, until the fresh open there.
QHash<QString, LayoutCheck::Snapshot> &resizedPages()
{
    static QHash<QString, LayoutCheck::Snapshot> pages;
    return pages;
}

QSize mainWindowSize()
{
    return ZamtoMainWindow::instance()->size();
}

// The word as a POSIX shell reads it back.
QString shellQuoted(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// The command that runs the page's rows of every size in one run, as a person types it: the
// current row's tag with its size swapped for each standard size (Qt Test's row selector), or the
// test function whole where the tag does not name the size.
QString everySizeCommand(const QSize &opened)
{
    const QString program = shellQuoted(QCoreApplication::arguments().value(0));
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromLocal8Bit(QTest::currentDataTag() ? QTest::currentDataTag() : "");
    const QString size = LayoutCheck::sizeTag(opened);
    if (!tag.contains(size))
        return program + QLatin1Char(' ') + function;
    QStringList words{program};
    for (const QSize &each : LayoutCheck::standardSizes())
        words << shellQuoted(function + QLatin1Char(':') + QString(tag).replace(size, LayoutCheck::sizeTag(each)));
    return words.join(QLatin1Char(' '));
}

void writeSurvey(const QStringList &lines)
{
    const QString file = qEnvironmentVariable("YELT_LAYOUT_SURVEY");
    if (file.isEmpty() || lines.isEmpty())
        return;
    QFile out(file);
    if (!out.open(QIODevice::Append | QIODevice::Text))
        return;
    for (const QString &line : lines)
        out.write((LayoutCheck::pageOfRun() + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8());
}
} // namespace

namespace LayoutCheck {

Snapshot snapshot(QWidget *root)
{
    Snapshot out;
    if (!root)
        return out;
    // The root's own place too: a panel laid over a page must cover it after a resize as well.
    out.insert(widgetPath(root, root), placeOf(root));
    collect(root, root, out);
    return out;
}

QStringList differences(const Snapshot &fresh, const Snapshot &resized)
{
    // Widgets of one class and name under one parent (the cards of a grid) are held against each
    // other as a set: a page that shuffles its options puts the same cards in the same places in
    // another order, and a mark on the third card may be on the first at the next open.
    static const QRegularExpression order(QStringLiteral("(?<!\\(unnamed\\))\\[\\d+\\]"));
    struct Entry
    {
        QString path;
        Place place;
    };
    QMap<QString, QPair<QVector<Entry>, QVector<Entry>>> groups;
    for (auto it = fresh.constBegin(); it != fresh.constEnd(); ++it)
        groups[QString(it.key()).remove(order)].first.append({it.key(), *it});
    for (auto it = resized.constBegin(); it != resized.constEnd(); ++it)
        groups[QString(it.key()).remove(order)].second.append({it.key(), *it});

    const auto same = [](const Place &a, const Place &b) {
        return near(a.geometry, b.geometry) && a.fontPx == b.fontPx && a.cut == b.cut;
    };
    const auto byPlace = [](const Entry &a, const Entry &b) {
        const QRect &ra = a.place.geometry;
        const QRect &rb = b.place.geometry;
        return std::make_tuple(ra.y(), ra.x(), ra.width(), ra.height(), a.path)
               < std::make_tuple(rb.y(), rb.x(), rb.width(), rb.height(), b.path);
    };
    QStringList out;
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        QVector<Entry> &before = group->first;
        QVector<Entry> &after = group->second;
        // What stands where a fresh open puts it, in any order, is fine.
        for (int i = after.size() - 1; i >= 0; --i) {
            for (int j = 0; j < before.size(); ++j) {
                if (same(after.at(i).place, before.at(j).place)) {
                    after.removeAt(i);
                    before.removeAt(j);
                    break;
                }
            }
        }
        std::sort(before.begin(), before.end(), byPlace);
        std::sort(after.begin(), after.end(), byPlace);
        for (int i = 0; i < after.size(); ++i) {
            const Entry &now = after.at(i);
            if (i >= before.size()) {
                out << QStringLiteral("[resize] %1: shows at %2, where a fresh open shows no such widget")
                           .arg(now.path, rectText(now.place.geometry));
                continue;
            }
            const Place &then = before.at(i).place;
            if (!near(now.place.geometry, then.geometry))
                out << QStringLiteral("[resize] %1: stands at %2, where a fresh open puts it at %3")
                           .arg(now.path, rectText(now.place.geometry), rectText(then.geometry));
            if (now.place.fontPx && then.fontPx && now.place.fontPx != then.fontPx)
                out << QStringLiteral("[resize] %1: its text is %2 px, where a fresh open shows it at %3 px")
                           .arg(now.path)
                           .arg(now.place.fontPx)
                           .arg(then.fontPx);
            if (now.place.cut && !then.cut)
                out << QStringLiteral(
                           "[resize] %1: its text is cut short with \"…\", where a fresh open shows it whole")
                           .arg(now.path);
        }
        for (int i = after.size(); i < before.size(); ++i)
            out << QStringLiteral("[resize] %1: a fresh open shows it at %2; it does not show")
                       .arg(before.at(i).path, rectText(before.at(i).place.geometry));
    }
    out.sort();
    return out;
}

void variesPerOpen(QWidget *widget, const QString &reason)
{
    if (widget)
        widget->setProperty(kVaries, reason);
}

QStringList resizeCase(QWidget *root, const QString &picture)
{
    if (!root)
        return {QStringLiteral("[resize] no widget to check")};
    // A row may check several states of its page (the depths of a browser): each is its own page.
    const QString page = pageOfRun() + QLatin1Char('|') + picture + QLatin1Char('|');
    // A hidden page lays out nothing until it shows: what it holds would say nothing of a resize.
    if (!root->isVisible())
        return {QStringLiteral("[resize] %1 does not show, so no resize of it can be seen").arg(widgetPath(root, root))};
    const QSize opened = mainWindowSize();
    if (!standardSizes().contains(opened))
        return {QStringLiteral("[resize] the window is %1, not one of the standard sizes").arg(sizeTag(opened))};
    freshOpens().insert(page + sizeTag(opened), snapshot(root));

    QStringList out;
    // A resize to a size whose fresh open comes in a later row waits for it.
    auto compare = [&out, &page](const QSize &from, const QSize &to) {
        const QString pair = page + sizeTag(from) + QStringLiteral("->") + sizeTag(to);
        const auto fresh = freshOpens().constFind(page + sizeTag(to));
        const auto resized = resizedPages().constFind(pair);
        if (fresh == freshOpens().constEnd() || resized == resizedPages().constEnd())
            return;
        QStringList differ = differences(*fresh, *resized);
        for (QString &line : differ)
            line.prepend(QStringLiteral("%1 -> %2: ").arg(sizeTag(from), sizeTag(to)));
        writeSurvey(differ);
        out << differ;
    };
    for (const QSize &from : standardSizes()) {
        if (from != opened)
            compare(from, opened);
    }

    QPointer<QWidget> guarded(root);
    for (const QSize &to : standardSizes()) {
        if (to == opened)
            continue;
        setMainWindowSize(to);
        const QString step = QStringLiteral("%1 -> %2: ").arg(sizeTag(opened), sizeTag(to));
        const int before = out.size();
        if (!guarded) {
            out << step + QStringLiteral("[resize] the page was deleted by the resize");
            return out;
        }
        settle(ZamtoMainWindow::instance());
        for (const QString &line : problems(guarded))
            out << step + line;
        resizedPages().insert(page + sizeTag(opened) + QStringLiteral("->") + sizeTag(to), snapshot(guarded));
        compare(opened, to);
        // A picture of what is wrong: where nothing is, the page shows what its row's picture at
        // that size shows (and writing a picture takes longer than the rest of a step).
        if (!picture.isEmpty() && out.size() > before)
            Gallery::save(QStringLiteral("%1_from_%2_resized_%3").arg(picture, sizeTag(opened), sizeTag(to)),
                          ZamtoMainWindow::instance());
    }
    // The row goes on (or the next one opens) at the size it was opened at.
    setMainWindowSize(opened);
    if (guarded)
        settle(ZamtoMainWindow::instance());

    if (opened == standardSizes().last()) {
        // A row run alone (as a person reruns the row that failed) lands here as well: the line
        // says how to run it so that its page is held against the other sizes.
        for (const QSize &size : standardSizes()) {
            if (!freshOpens().contains(page + sizeTag(size)))
                out << QStringLiteral("[resize] %1: not opened at %2 in this run, so no resize to or from it was "
                                      "checked; run the page's rows at every size together: %3")
                           .arg(pageOfRun(), sizeTag(size), everySizeCommand(opened));
        }
    }
    return out;
}

} // namespace LayoutCheck
