#pragma once
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "localhttpserver.h"

struct DemoOptions
{
    QString courseDir;      // the generated sample course
    QString stateDir;       // uploads and the log of unanswered requests
    bool newerVersion = false;
    int reloginAfter = 0;   // > 0: the n-th call of every session answers 999999
    int slowMs = 0;         // every answer waits this long; files then arrive in pieces
};

// Stand-in application server on 127.0.0.1: answers every call of the client from the sample
// course, keeps sessions for the demo accounts, records study-data and recording uploads and
// serves packages, pictures, an installer and the user-centre pages.
class DemoServer : public LocalHttpServer
{
    Q_OBJECT
public:
    explicit DemoServer(const DemoOptions &options, QObject *parent = nullptr);

    // Reads the sample course; false with a reason when it is missing or unreadable.
    bool load(QString *error);

    // One line per account: "demo / demo  (pupil 李明)".
    QStringList accountLines() const;
    QString lookupUrl() const;
    QString studyDataLog() const;
    QString unansweredLog() const;

    // Error codes of the envelope.
    static constexpr int kSessionEnded = 999999;
    static constexpr int kBadLogin = 10001;
    static constexpr int kBadPassword = 10002;
    static constexpr int kBadRequest = 40001;
    static constexpr int kNotFound = 40401;

signals:
    // Every study-data group stored (the group id and its rows).
    void studyDataReceived(int groupId, const QJsonArray &rows);

protected:
    HttpResponse answer(const HttpRequest &request) override;

private:
    struct Session
    {
        QString username;
        int calls = 0;
    };
    struct Upload
    {
        QString username;
        QString partId;
        QString type;
        QString timestamp;
        QString duration;
        QString file; // under uploads/ of the state folder
        QString received;
    };

    HttpResponse route(const HttpRequest &request, const QStringList &path);
    HttpResponse api(const HttpRequest &request, const QStringList &path);
    HttpResponse login(const HttpRequest &request);
    HttpResponse saveStudyData(const HttpRequest &request, const Session &session);
    HttpResponse modifyPassword(const HttpRequest &request, const Session &session);
    HttpResponse saveRecording(const HttpRequest &request, const Session &session);
    HttpResponse portfolio(const QStringList &args, const Session &session) const;
    HttpResponse learningTimes(const QString &date, const Session &session) const;
    HttpResponse file(const QString &path) const;
    HttpResponse webPage(const QStringList &path) const;
    HttpResponse unanswered(const HttpRequest &request, const QString &why);

    HttpResponse reply(const QJsonValue &data) const;
    HttpResponse failure(int code, const QString &text) const;
    QJsonValue resolve(const QJsonValue &value) const;
    QString tokenOf(const HttpRequest &request) const;
    QJsonObject account(const QString &username) const;
    void appendLine(const QString &path, const QByteArray &line) const;

    // Catalogue look-ups.
    QJsonObject course(int id) const;
    QJsonObject level(int id) const;
    QJsonObject unit(int id) const;
    QJsonObject lesson(int id) const;
    static QJsonObject without(QJsonObject object, const QStringList &keys);
    static QJsonArray page(const QJsonArray &list, int size, int offset);

    DemoOptions m_options;
    QJsonObject m_catalogue;
    QHash<int, QJsonObject> m_courses, m_levels, m_units, m_lessons;
    QHash<int, QJsonObject> m_partPlaces; // part id -> ids and names of its course, unit, lesson, part
    QHash<QString, QString> m_passwords;
    QHash<QString, Session> m_sessions;
    QList<Upload> m_uploads;
    QList<QPair<QString, QJsonArray>> m_studyData; // date received, rows
};
