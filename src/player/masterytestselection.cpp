#include "masterytestselection.h"

#include <QDebug>
#include <algorithm>

#include "playerlog.h"

namespace {

const char *const kQuotaTypes[4] = {"vocabulary_quiz_sentence", "reading_sr", "read_and_click_fill_in",
                                    "read_and_speak_sentence_formation_sr"};

const kivranKeyRandItem &quotaItem(const kivranKeyRand &k, int i)
{
    switch (i) {
    case 0:
        return k.vocabulary_quiz_sentence;
    case 1:
        return k.reading_sr;
    case 2:
        return k.read_and_click_fill_in;
    default:
        return k.read_and_speak_sentence_formation_sr;
    }
}

int quotaIndex(const QString &type)
{
    for (int i = 0; i < 4; ++i) {
        if (type == QLatin1String(kQuotaTypes[i]))
            return i;
    }
    return -1;
}

// The place in `events` of the event a list of selectItems names by its number (from 1); -1 for a
// text that names none.
int numberedEvent(const kivrangetClassInfo &part, const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= part.events.size() ? n - 1 : -1;
}

QVector<kivranevents> drawFixedList(const kivrangetClassInfo &part, const std::function<int()> &random)
{
    QVector<kivranevents> out;
    if (part.selectItems.isEmpty())
        return out;
    const QVector<QString> &chosen = part.selectItems.at(random() % part.selectItems.size());
    for (const QString &text : chosen) {
        const int i = numberedEvent(part, text);
        // A number outside the part's events names no question.
        if (i < 0) {
            qCWarning(lcPlayer) << "mastery test: no event numbered" << text;
            continue;
        }
        out << part.events.at(i);
    }
    return out;
}

QVector<int> everyEvent(const kivrangetClassInfo &part)
{
    QVector<int> all;
    for (int i = 0; i < part.events.size(); ++i)
        all << i;
    return all;
}

// An event the quota draw may take: one of the four types, whose quota asks for some.
bool drawnByQuota(const kivrangetClassInfo &part, const kivranevents &event)
{
    const int q = quotaIndex(event.type);
    return q >= 0 && quotaItem(part.key_rand, q).num_questions > 0;
}

QVector<kivranevents> drawWithoutReplacement(const kivrangetClassInfo &part, const std::function<int()> &random)
{
    QVector<kivranevents> out;
    QVector<kivranevents> pool = part.events;
    for (int i = 0; i < part.content_totalcount && !pool.isEmpty(); ++i) {
        const int m = random() % pool.size();
        out << pool.at(m);
        pool.remove(m);
    }
    return out;
}

QVector<kivranevents> drawByQuota(const kivrangetClassInfo &part, const std::function<int()> &random)
{
    QVector<kivranevents> lists[4];
    int quota[4];
    for (int i = 0; i < 4; ++i)
        quota[i] = quotaItem(part.key_rand, i).num_questions;
    // Only events that can still fill a quota are drawn; the rest would be drawn again and
    // again, and with too few of a type the draw would never end.
    QVector<kivranevents> pool = part.events;
    auto eligible = [&]() {
        QVector<int> idx;
        for (int i = 0; i < pool.size(); ++i) {
            if (!drawnByQuota(part, pool.at(i)))
                continue;
            const int q = quotaIndex(pool.at(i).type);
            if (lists[q].size() < quota[q])
                idx << i;
        }
        return idx;
    };
    for (QVector<int> idx = eligible(); !idx.isEmpty(); idx = eligible()) {
        const int m = idx.at(random() % idx.size());
        const int q = quotaIndex(pool.at(m).type);
        lists[q] << pool.at(m);
        pool.remove(m);
    }
    QVector<kivranevents> out;
    for (const auto &l : lists)
        out << l;
    return out;
}

} // namespace

QVector<kivranevents> drawMasteryTestSelection(const kivrangetClassInfo &part, const std::function<int()> &random)
{
    const QString &kind = part.part_script_type;
    if (kind == QLatin1String("mt_1") || kind == QLatin1String("mt_2"))
        return drawFixedList(part, random);
    if (kind == QLatin1String("mt_3") || kind == QLatin1String("mt_4"))
        return drawWithoutReplacement(part, random);
    if (kind == QLatin1String("mt_middle"))
        return drawByQuota(part, random);
    return {};
}

PartSteps::Draws masteryTestDraws(const kivrangetClassInfo &part)
{
    PartSteps::Draws draws;
    const QString &kind = part.part_script_type;
    if (kind == QLatin1String("mt_1") || kind == QLatin1String("mt_2")) {
        // One of the lists is drawn and asked in its order: each must name a question, or a test
        // that draws it stands with nothing to ask.
        for (int k = 0; k < part.selectItems.size(); ++k) {
            QVector<int> list;
            for (const QString &text : part.selectItems.at(k)) {
                const int i = numberedEvent(part, text);
                if (i >= 0)
                    list << i;
            }
            if (list.isEmpty() && draws.problem.isEmpty())
                draws.problem = Refusal(Refusal::Failure::Stands,
                                        QStringLiteral("selectItems[%1] names none of its events: a test that draws it "
                                                       "stands with nothing to ask")
                                            .arg(k));
            if (!list.isEmpty())
                draws.lists << list;
        }
    } else if (kind == QLatin1String("mt_3") || kind == QLatin1String("mt_4")) {
        if (part.content_totalcount > 0 && !part.events.isEmpty())
            draws.pools << PartSteps::Draws::Pool{everyEvent(part), part.content_totalcount};
    } else if (kind == QLatin1String("mt_middle")) {
        for (int q = 0; q < 4; ++q) {
            PartSteps::Draws::Pool pool;
            pool.drawn = quotaItem(part.key_rand, q).num_questions;
            for (int i = 0; i < part.events.size(); ++i)
                if (drawnByQuota(part, part.events.at(i)) && quotaIndex(part.events.at(i).type) == q)
                    pool.events << i;
            if (!pool.events.isEmpty())
                draws.pools << pool;
        }
    }
    if (!draws.byChance() && draws.problem.isEmpty())
        draws.problem = Refusal(Refusal::Failure::Stands,
                                QStringLiteral("a test drawn by part_script_type %1 takes none of its events, and "
                                               "stands with nothing to ask")
                                    .arg(kind));
    return draws;
}

QStringList masteryTestTypeTitles(const kivrangetClassInfo &part, const QVector<kivranevents> &selection)
{
    QStringList titles;
    if (part.part_script_type != QLatin1String("mt_middle"))
        return titles;
    // The order of the draw: its lists are asked one after the other.
    for (int i = 0; i < 4; ++i) {
        const QString title = quotaItem(part.key_rand, i).title.trimmed();
        const bool asked = std::any_of(selection.cbegin(), selection.cend(),
                                       [i](const kivranevents &e) { return quotaIndex(e.type) == i; });
        if (asked && !title.isEmpty())
            titles << title;
    }
    return titles;
}

int masteryCountDownStep(int limitMs)
{
    // Limits under 200 ms gave a step of 0 and never ran out.
    return qMax(1, limitMs / 200);
}
