#pragma once
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// Builds the sample course from the committed tables: the course catalogue (courses, levels,
// units, lessons, accounts, classes, tasks, notifications, portfolio) and the part tables, one file
// per exercise family, each defining contents (the parts of a lesson) and where they are placed.
//
// In the tables a string value can ask for a generated file:
//   "say:<text>"           speech of the text (espeak-ng); "say/<variant>:<text>" another voice
//   "draw:<kind>|<caption>" a drawn picture
//   "video:<kind>:<text>"  a short video of the picture <kind> with the spoken text
// In a part file an object whose "media_filename" says or films something gets that part's
// audio track (or the video) with the segment in its "timeRange"; every generated file lands in
// the package's media folder under its disguising suffix. Outside packages the files are served
// by the demo server ("file:" addresses).
class CourseBuilder
{
public:
    CourseBuilder(const QString &tablesDir, const QString &outDir, const QString &version);

    bool build();
    QString error() const { return m_error; }

    // Suffix that packed media and part names carry and unpacking removes.
    static const QString kSuffix;

private:
    struct Track
    {
        QString name;           // file name in media/ (without the suffix)
        QStringList sentences;  // keys into m_sentences, in order
        QHash<QString, QPair<int, int>> segments;
    };
    struct Content
    {
        QString key;
        QJsonArray parts;     // part entries as in the tables (name, type, file, ...)
        QList<Track> tracks;  // one per part, may be empty
        QSet<QString> files;  // generated media file names the package holds
    };
    struct Sentence
    {
        QString text;
        QString voice;
        QString wav;
    };

    bool fail(const QString &message);
    bool readTables();
    bool placeLessons();
    // Pass over a value: collects what it asks for (collect) or writes the generated names in.
    QJsonValue walk(const QJsonValue &value, Content *content, int part, bool collect);
    QJsonObject walkObject(QJsonObject object, Content *content, int part, bool collect);
    QString sentenceKey(const QString &macro);
    QString standaloneAudio(const QString &macro, bool collect);
    bool makeMedia();
    bool drawPictures();
    bool writePackages();
    bool writeCatalogue();
    QJsonObject lessonRecord(const QJsonObject &lesson, int lessonId, int unitId) const;
    QJsonArray partRecords(const QJsonObject &lesson, int lessonId);
    QString trackRef(const Content &content, int part) const;
    QString mediaPath(const QString &file) const { return QStringLiteral("media/") + file + kSuffix; }

    QString m_tables;
    QString m_out;
    QString m_version;
    QString m_work;
    QString m_error;
    QJsonObject m_catalogue;
    QMap<QString, Content> m_contents;
    QMap<QString, Sentence> m_sentences;
    QStringList m_pictures;                 // recipes drawn into the packages and pictures/
    QMap<QString, QString> m_videos;        // video macro -> file name
    QMap<QString, Track> m_standalone;      // catalogue audio: macro -> one-sentence track
};
