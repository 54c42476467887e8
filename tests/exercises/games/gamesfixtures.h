#pragma once
// Game events as a part file holds them: items named by their place in the list, each with its
// own request, picture and placed picture.
#include <QJsonArray>
#include <QJsonObject>

namespace gamesfixture {

inline QString range(int i)
{
    return QStringLiteral("0:%1:000-0:%1:500").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// Item i: picture "g_item<i>", placed picture "g_in<i>" (each file name with the package's four-letter
// disguise), id 900 + i, its request at second i + 1.
inline QJsonObject item(int i, bool right = false)
{
    return QJsonObject{{"id", 900 + i},
                       {"isCorrect", right},
                       {"picture", QStringLiteral("g_item%1.png").arg(i)},
                       {"picture_origin", QStringLiteral("g_in%1.png").arg(i)},
                       {"media_type", "audio"},
                       {"media_filename", "g_req.mp3"},
                       {"timeRange", range(i)}};
}

// An event of `type` with n items, item `right` flagged right (-1: none), its own request at
// second 0 and scores 5.
inline QJsonObject game(const QString &type, int n, int right = -1)
{
    QJsonArray items;
    for (int i = 0; i < n; ++i) {
        QJsonObject thing = item(i, i == right);
        // The feeding game asks her to say the word of the animal flagged to feed.
        if (type == QLatin1String("primary_feed_an_animal"))
            thing.insert("text", QStringLiteral("animal %1").arg(i + 1));
        items << thing;
    }
    return QJsonObject{{"type", type},          {"items", items},     {"scores", 5},
                       {"media_type", "audio"}, {"media_filename", "g_ask.mp3"}, {"timeRange", "0:00:000-0:00:800"}};
}

inline QJsonObject prompt(int n)
{
    return QJsonObject{{"media_type", "audio"}, {"media_filename", "g_intro.mp3"},
                       {"timeRange", QStringLiteral("0:0%1:000-0:0%1:900").arg(n)}};
}

} // namespace gamesfixture
