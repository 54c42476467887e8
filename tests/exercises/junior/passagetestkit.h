#pragma once
// Handles on the word chips and option tiles of the fill-in, sentence formation and cloze pages,
// and engine results with word scores.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include "clickitemwidget.h"
#include "mreadandclickitemwidget.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace passagetest {

inline QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &value)
{
    o.insert(key, value);
    return o;
}

// The word chips of the fill-in page, in the order shown; chips of an emptied grid are gone.
inline QList<ClickItemWidget *> chips(QWidget *page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page->findChildren<ClickItemWidget *>();
}

inline QStringList chipTexts(QWidget *page)
{
    QStringList out;
    for (ClickItemWidget *c : chips(page))
        out << c->titleLabel()->text() + ' ' + c->textLabel()->text();
    return out;
}

inline ClickItemWidget *chip(QWidget *page, const QString &text)
{
    for (ClickItemWidget *c : chips(page))
        if (c->textLabel()->text() == text)
            return c;
    return nullptr;
}

inline QList<MReadAndClickItemWidget *> tiles(QWidget *page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page->findChildren<MReadAndClickItemWidget *>();
}

inline QString tileText(MReadAndClickItemWidget *tile)
{
    return tile->findChild<QLabel *>(QStringLiteral("label_2"))->text();
}

inline bool looksUsed(MReadAndClickItemWidget *tile)
{
    return tile->findChild<QWidget *>(QStringLiteral("backgroundView"))->styleSheet().contains(QLatin1String("#ffffff"));
}

inline QStringList tileTexts(QWidget *page)
{
    QStringList out;
    for (MReadAndClickItemWidget *t : tiles(page))
        out << tileText(t);
    return out;
}

// The first tile of that text that still looks free (or, with `used`, that looks used).
inline MReadAndClickItemWidget *tile(QWidget *page, const QString &text, bool used = false)
{
    for (MReadAndClickItemWidget *t : tiles(page))
        if (tileText(t) == text && looksUsed(t) == used)
            return t;
    return nullptr;
}

inline void press(QWidget *w)
{
    QVERIFY2(w, "no such tile");
    QTest::mouseClick(w, Qt::LeftButton);
}

inline void pressTiles(QWidget *page, const QStringList &texts)
{
    for (const QString &t : texts)
        press(tile(page, t));
}

// An engine result with one score per word.
inline QString speechWithWords(int overall, const QList<int> &scores)
{
    QJsonArray details;
    for (int s : scores)
        details.append(QJsonObject{{"word", "w"}, {"score", s}});
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"result", QJsonObject{{"overall", overall}, {"details", details}}}})
            .toJson(QJsonDocument::Compact));
}

inline void setSchool(int school)
{
    ZoRouterManager::instance()->saveCurrentClassType(UNIT_ZAMTOSCHOOL_TYPE(school));
}

inline QString labelText(QWidget *page, const char *name = "label")
{
    return page->findChild<QLabel *>(QLatin1String(name))->text();
}

} // namespace passagetest
