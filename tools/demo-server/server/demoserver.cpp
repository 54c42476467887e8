/*
 * Serves a sample course over local HTTP in the shape the client expects. load() reads
 * catalogue.json once into lookup tables keyed by id, and every request then goes answer() →
 * route() → api(), file() or webPage(). Calls under components/ answer with a JSON envelope from
 * reply() or failure(), and reply() passes its data through resolve(), which turns "file:" and
 * "web:" addresses into this server's URLs. A login puts a token in m_sessions, and every later
 * call must carry that token. Study data, uploads and changed passwords are kept in memory for the
 * run, and study data and uploads are also appended to line files under the state directory.
 * Requests it cannot answer are logged to unanswered.log and get a 404.
 */
#include "demoserver.h"

#include "desutil.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

#ifdef YELT_HAVE_WEBCHANNEL
#include <QWebChannel>
#endif

namespace {

// The getOssInfo2 update URL points at this name, and file() answers that exact path with a stub
// script instead of a real file.
const QString kInstaller = QStringLiteral("yelt-setup-1.2.0.run");

// Chooses the MIME type by the path's suffix, ignoring case, so "A.PNG" gives image/png; any other
// suffix, or none, falls back to application/octet-stream.
QByteArray contentType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "png")
        return "image/png";
    if (suffix == "jpg" || suffix == "jpeg")
        return "image/jpeg";
    if (suffix == "mp3")
        return "audio/mpeg";
    if (suffix == "wav")
        return "audio/wav";
    if (suffix == "mp4")
        return "video/mp4";
    if (suffix == "zip")
        return "application/zip";
    if (suffix == "json")
        return "application/json; charset=utf-8";
    return "application/octet-stream";
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Gives today's local date as yyyy-MM-dd. Study data is stored under this text, and
// learningTimes() matches its date argument against it as a plain string, so both sides must use
// the same format.
QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

// The pages' template is compiled into this static library; its resources need registering.
static void initWebResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this call sits in a static
    // function outside the anonymous namespace.
    Q_INIT_RESOURCE(web);
}

DemoServer::DemoServer(const DemoOptions &options, QObject *parent) : LocalHttpServer(parent), m_options(options)
{
    // Registers the template resource before any request arrives, so webPage() can open
    // ":/web/page.html".
    initWebResources();
}

// Fills every lookup table from the course directory and makes the uploads folder under the state
// directory. It returns false with a message in *error if the file is missing, does not parse, has
// no courses or no accounts, or if the folder cannot be made. The caller must pass a non-null
// error.
bool DemoServer::load(QString *error)
{
    QFile file(m_options.courseDir + QStringLiteral("/catalogue.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no sample course in %1 (make it with tools/demo-server/make-sample-course.sh)")
                         .arg(m_options.courseDir);
        return false;
    }
    QJsonParseError parse;
    // A document that is not an object turns into an empty object, and the isEmpty check below
    // rejects it even when parsing itself succeeded.
    m_catalogue = QJsonDocument::fromJson(file.readAll(), &parse).object();
    if (parse.error != QJsonParseError::NoError || m_catalogue.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), parse.errorString());
        return false;
    }
    // Passwords are copied out of the catalogue so modifyPassword() can change them for this run;
    // a later account with the same username replaces an earlier one.
    for (const QJsonValue &a : m_catalogue.value("accounts").toArray())
        m_passwords.insert(a.toObject().value("username").toString(), a.toObject().value("password").toString());
    // Walks course → level → unit → lesson → part and indexes each level by its id. Ids are
    // expected to be unique within each level of the tree; a repeated id keeps the last object
    // inserted.
    for (const QJsonValue &c : m_catalogue.value("courses").toArray()) {
        const QJsonObject co = c.toObject();
        m_courses.insert(co.value("id").toInt(), co);
        for (const QJsonValue &l : co.value("levels").toArray()) {
            const QJsonObject lv = l.toObject();
            m_levels.insert(lv.value("id").toInt(), lv);
            for (const QJsonValue &u : lv.value("units").toArray()) {
                const QJsonObject un = u.toObject();
                m_units.insert(un.value("id").toInt(), un);
                for (const QJsonValue &n : un.value("lessons").toArray()) {
                    const QJsonObject le = n.toObject();
                    m_lessons.insert(le.value("id").toInt(), le);
                    for (const QJsonValue &p : le.value("parts").toArray()) {
                        auto named = [](const QJsonObject &o) {
                            return QJsonObject{{"id", o.value("id")}, {"name", o.value("name")}};
                        };
                        // For each part, keeps the id and name of its course, unit, lesson and the
                        // part itself. learningTimes() uses this both to build its tree and to
                        // reject part ids that are not in the catalogue.
                        m_partPlaces.insert(p.toObject().value("id").toInt(),
                                            QJsonObject{{"course", named(co)},
                                                        {"unit", named(un)},
                                                        {"lesson", named(le)},
                                                        {"part", named(p.toObject())}});
                    }
                }
            }
        }
    }
    if (m_courses.isEmpty() || m_passwords.isEmpty()) {
        *error = QStringLiteral("%1 holds no courses or no accounts").arg(file.fileName());
        return false;
    }
    if (!QDir().mkpath(m_options.stateDir + QStringLiteral("/uploads"))) {
        *error = QStringLiteral("cannot create %1").arg(m_options.stateDir);
        return false;
    }
    return true;
}

// Builds one line per catalogue account as "username / password  (kind name)". The password comes
// from m_passwords, so a password changed during the run shows its new value. The user_type
// "student" is printed as "pupil"; other types are printed as they stand.
QStringList DemoServer::accountLines() const
{
    QStringList lines;
    for (const QJsonValue &a : m_catalogue.value("accounts").toArray()) {
        const QJsonObject o = a.toObject();
        const QString kind = o.value("user_type").toString() == QLatin1String("student") ? QStringLiteral("pupil")
                                                                                         : o.value("user_type").toString();
        lines << QStringLiteral("%1 / %2  (%3 %4)")
                         .arg(o.value("username").toString(), m_passwords.value(o.value("username").toString()), kind,
                              o.value("name").toString());
    }
    return lines;
}

QString DemoServer::lookupUrl() const
{
    return url(QStringLiteral("components/commons/getCommonDomain"));
}

QString DemoServer::studyDataLog() const
{
    return m_options.stateDir + QStringLiteral("/studydata.jsonl");
}

QString DemoServer::unansweredLog() const
{
    return m_options.stateDir + QStringLiteral("/unanswered.log");
}

void DemoServer::appendLine(const QString &path, const QByteArray &line) const
{
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(line + '\n');
    else
        qWarning("demo server: cannot write %s", qUtf8Printable(path));
}

// Splits the target path on '/', drops empty segments and percent-decodes each one. With this,
// "/files//audio/a.mp3" routes the same as "/files/audio/a.mp3".
HttpResponse DemoServer::answer(const HttpRequest &request)
{
    QStringList path;
    for (const QByteArray &segment : request.path.split('/'))
        if (!segment.isEmpty())
            path << QUrl::fromPercentEncoding(segment);
    HttpResponse response = route(request, path);
    // Slow mode: every answer waits; files then come in pieces so a progress bar moves.
    if (m_options.slowMs > 0 && response.action == HttpResponse::Respond) {
        // Slow mode adds its delay to any delay the route already set, but only to answers with
        // the Respond action.
        response.delayMs += m_options.slowMs;
        if (response.body.size() > 64 * 1024) {
            // Splits the body into about twenty pieces of at least 16 KiB. A 1 MiB body gives
            // pieces of 52428 bytes; a 100 KiB body gives 16384-byte pieces, about seven of them.
            // With slowMs 2000 the pieces come 100 ms apart, and the gap is never below 1 ms.
            response.chunkSize = qMax(16 * 1024, response.body.size() / 20);
            response.chunkIntervalMs = qMax(1, m_options.slowMs / 20);
        }
    }
    return response;
}

HttpResponse DemoServer::route(const HttpRequest &request, const QStringList &path)
{
    const QString head = path.value(0);
    // API calls are dispatched before the method check, because some of them are POSTs; every
    // other path accepts only GET.
    if (head == QLatin1String("components"))
        return api(request, path);
    if (request.method != "GET")
        return unanswered(request, QStringLiteral("method"));
    if (head == QLatin1String("files")) {
        const HttpResponse r = file(path.mid(1).join('/'));
        // A missing file is both logged as unanswered and answered with the JSON 404 from
        // unanswered(), not with the bare 404 from file().
        return r.status == 404 ? unanswered(request, QStringLiteral("no such file")) : r;
    }
    // Browsers ask for it unprompted; no icon is an answer too.
    if (path == QStringList{QStringLiteral("favicon.ico")})
        return HttpResponse::withStatus(204);
    if (head == QLatin1String("web")) {
        const HttpResponse r = webPage(path.mid(1));
        return r.status == 404 ? unanswered(request, QStringLiteral("no such page")) : r;
    }
    return unanswered(request, QStringLiteral("unknown path"));
}

// Paths have the form components/<any>/<call>/<args...>. The second segment is ignored, and the
// arguments are the remaining segments, read positionally by each call.
HttpResponse DemoServer::api(const HttpRequest &request, const QStringList &path)
{
    const QString call = path.value(2);
    const QStringList args = path.mid(3);
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";

    // These two calls need no session: the first gives the client this server's base address under
    // both keys, and the second creates the session.
    if (call == QLatin1String("getCommonDomain") && get)
        return reply(QJsonObject{{"VOK", baseUrl()}, {"QUENBAR", baseUrl()}});
    if (call == QLatin1String("kivranloginDes") && post)
        return login(request);

    static const QStringList gets = {"kivrangetOssInfo2",        "kivrangetnotificationList", "kivrangetTeacherClass",
                                     "kivrangetCourseInfoList",  "kivrangetDigitalPortfolioList",
                                     "kivrangetCourseLearningTimeList", "kivrangetLessonpartList", "kivrangetTaskList",
                                     "kivrangetVokLessonList",   "kivrangetLessonList",       "kivrangetUnitList",
                                     "kivrangetLevelList",       "kivrangetPtLessons"};
    static const QStringList posts = {"kivransaveData", "kivranmodifyPassword", "kivransaveSpeechContent"};
    // A known call made with the wrong method is treated as unknown and logged, just like a call
    // name that is not listed.
    if (!(get && gets.contains(call)) && !(post && posts.contains(call)))
        return unanswered(request, QStringLiteral("unknown call"));

    // Every other call needs a session; with --relogin-after the n-th call of a session ends it.
    const QString token = tokenOf(request);
    auto session = m_sessions.find(token);
    if (token.isEmpty() || session == m_sessions.end())
        return failure(kSessionEnded, QStringLiteral("登录已过期，请重新登录"));
    // The count starts at 0 at login and is raised before the check. With reloginAfter 3, the
    // first two calls are answered and the third removes the session and fails with kSessionEnded,
    // so the client has to log in again.
    if (m_options.reloginAfter > 0 && ++session->calls >= m_options.reloginAfter) {
        m_sessions.erase(session);
        return failure(kSessionEnded, QStringLiteral("您的账号已在其他设备登录，请重新登录"));
    }
    // The session is copied here because the calls below only read it.
    const Session s = *session;
    // First path argument as a number; it is 0 when absent or not numeric, and no catalogue entry
    // is expected to have id 0.
    const int id = args.value(0).toInt();

    if (call == QLatin1String("kivrangetOssInfo2")) {
        // The reported version depends on the newerVersion option, which lets the client's update
        // prompt be shown or hidden.
        return reply(QJsonObject{{"app_version", m_options.newerVersion ? "1.2.0" : "1.1.3"},
                                 {"updesp", "课程播放更流畅，修复已知问题。"},
                                 {"loadingimg", ""},
                                 {"app_update_url", url("files/installer/" + kInstaller)},
                                 {"date", "2026-03-01"},
                                 {"timestamp", "1772323200"}});
    }
    if (call == QLatin1String("kivrangetCourseInfoList")) {
        QJsonArray list;
        for (const QJsonValue &c : m_catalogue.value("courses").toArray())
            list.append(without(c.toObject(), {"levels", "key"}));
        return reply(list);
    }
    if (call == QLatin1String("kivrangetLevelList")) {
        if (!m_courses.contains(id))
            return failure(kNotFound, QStringLiteral("课程不存在"));
        QJsonArray list;
        for (const QJsonValue &l : course(id).value("levels").toArray())
            list.append(without(l.toObject(), {"units"}));
        return reply(list);
    }
    if (call == QLatin1String("kivrangetUnitList")) {
        const QJsonObject lv = level(args.value(1).toInt());
        // Requires the level to belong to the course by its id: a level id divided by 10 must
        // equal the course id. For example, level 31 is accepted under course 3 but not under
        // course 4.
        if (!m_courses.contains(id) || lv.isEmpty() || lv.value("id").toInt() / 10 != id)
            return failure(kNotFound, QStringLiteral("单元不存在"));
        QJsonArray list;
        for (const QJsonValue &u : lv.value("units").toArray())
            list.append(without(u.toObject(), {"lessons"}));
        return reply(list);
    }
    if (call == QLatin1String("kivrangetVokLessonList") || call == QLatin1String("kivrangetLessonList")) {
        if (!m_units.contains(id))
            return failure(kNotFound, QStringLiteral("单元不存在"));
        QJsonArray all, start, moveOn;
        for (const QJsonValue &l : unit(id).value("lessons").toArray()) {
            const QJsonObject lesson = without(l.toObject(), {"parts", "track"});
            all.append(lesson);
            (l.toObject().value("track").toString() == QLatin1String("MOVE_ON") ? moveOn : start).append(lesson);
        }
        if (call == QLatin1String("kivrangetLessonList"))
            return reply(all);
        return reply(QJsonObject{{"LETS_START_LIST", start}, {"MOVE_ON_LIST", moveOn}});
    }
    if (call == QLatin1String("kivrangetLessonpartList")) {
        if (!m_lessons.contains(id))
            return failure(kNotFound, QStringLiteral("课程不存在"));
        return reply(lesson(id).value("parts"));
    }
    if (call == QLatin1String("kivrangetPtLessons")) {
        QJsonArray list;
        for (const QJsonValue &v : m_catalogue.value("pt_lessons").toArray())
            list.append(without(lesson(v.toInt()), {"parts", "track"}));
        return reply(list);
    }
    if (call == QLatin1String("kivrangetCourseLearningTimeList"))
        return learningTimes(args.value(0), s);
    if (call == QLatin1String("kivrangetnotificationList")) {
        // Here the first argument is the page size and the second the offset, both passed to
        // page().
        return reply(QJsonObject{
                {"notifications", page(m_catalogue.value("notifications").toArray(), id, args.value(1).toInt())}});
    }
    if (call == QLatin1String("kivrangetTeacherClass")) {
        // Teachers and any other non-student type get the catalogue's classes, while pupils get an
        // empty list; tasks below go the other way round.
        const bool pupil = account(s.username).value("user_type").toString() == QLatin1String("student");
        return reply(pupil ? QJsonArray() : m_catalogue.value("classes").toArray());
    }
    if (call == QLatin1String("kivrangetTaskList")) {
        const bool pupil = account(s.username).value("user_type").toString() == QLatin1String("student");
        return reply(pupil ? page(m_catalogue.value("tasks").toArray(), id, args.value(1).toInt()) : QJsonArray());
    }
    if (call == QLatin1String("kivrangetDigitalPortfolioList"))
        return portfolio(args, s);
    if (call == QLatin1String("kivransaveData"))
        return saveStudyData(request, s);
    if (call == QLatin1String("kivranmodifyPassword"))
        return modifyPassword(request, s);
    // Every listed call is handled above except kivransaveSpeechContent, so only that one reaches
    // this line.
    return saveRecording(request, s);
}

// Reads username and password from the form body; if a field appears more than once, its last
// value is used.
HttpResponse DemoServer::login(const HttpRequest &request)
{
    QString username, password;
    for (const auto &field : LocalHttpServer::decodeForm(request.body)) {
        if (field.first == QLatin1String("username"))
            username = field.second;
        else if (field.first == QLatin1String("password"))
            password = field.second;
    }
    // The client sends the password enciphered; the same cipher over the stored one must match.
    const auto known = m_passwords.constFind(username);
    // An empty username is refused even when the catalogue has such an account. The stored
    // password is converted to Latin-1 before enciphering, and the comparison with the sent text
    // ignores case.
    if (known == m_passwords.constEnd() || username.isEmpty()
        || encryptPassword(known->toLatin1().constData()).compare(password, Qt::CaseInsensitive) != 0)
        return failure(kBadLogin, QStringLiteral("用户名或密码错误"));

    // The token is the hex SHA-1 of a random 64-bit number's decimal text followed by the
    // username: 40 hex characters. Each login makes a new session, and earlier tokens of the same
    // user stay valid.
    const QString token = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::number(QRandomGenerator::global()->generate64()) + username.toUtf8(),
                                     QCryptographicHash::Sha1)
                    .toHex());
    m_sessions.insert(token, Session{username, 0});
    // The login answer is the account object with its password removed, plus the token and session
    // details the client reads.
    QJsonObject data = without(account(username), {"password"});
    data.insert("access_token", token);
    data.insert("last_login_time", QDateTime::currentDateTime().toString(Qt::ISODate));
    data.insert("last_login_ip", "127.0.0.1");
    return reply(data);
}

// Expects a form field "data" holding a JSON array of row objects. A missing field, text that does
// not parse, or an empty array is logged and answered with kBadRequest.
HttpResponse DemoServer::saveStudyData(const HttpRequest &request, const Session &session)
{
    QString data;
    for (const auto &field : LocalHttpServer::decodeForm(request.body))
        if (field.first == QLatin1String("data"))
            data = field.second;
    QJsonParseError parse;
    const QJsonArray rows = QJsonDocument::fromJson(data.toUtf8(), &parse).array();
    if (parse.error != QJsonParseError::NoError || rows.isEmpty()) {
        // unanswered() is called only for its log line; its 404 response is dropped in favour of
        // the failure envelope.
        unanswered(request, QStringLiteral("study data that is not a list of rows"));
        return failure(kBadRequest, QStringLiteral("数据格式错误"));
    }
    // One record per group; a client sends one group per request, but nothing is lost if not.
    QMap<int, QJsonArray> groups;
    for (const QJsonValue &row : rows)
        groups[row.toObject().value("group_id").toVariant().toInt()].append(row);
    const QString received = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
        const QJsonObject record{{"received", received},
                                 {"user", session.username},
                                 {"group_id", it.key()},
                                 {"rows", it.value()}};
        // Writes one compact JSON line per group, with the receive time and user; all groups of
        // one request share the same receive time.
        appendLine(studyDataLog(), QJsonDocument(record).toJson(QJsonDocument::Compact));
        // The in-memory copy is stamped with today's date so learningTimes() can add up that day's
        // rows while the server runs.
        m_studyData.append({today(), it.value()});
        qInfo("study data: group %d, %d rows from %s", it.key(), int(it.value().size()), qUtf8Printable(session.username));
        emit studyDataReceived(it.key(), it.value());
    }
    return reply(QJsonObject());
}

// The old password is compared as sent, against the currently stored one. A wrong old password
// gives kBadPassword, and an empty new one gives kBadRequest; the change lives only in memory.
HttpResponse DemoServer::modifyPassword(const HttpRequest &request, const Session &session)
{
    QString oldPassword, newPassword;
    for (const auto &field : LocalHttpServer::decodeForm(request.body)) {
        if (field.first == QLatin1String("oldpassword"))
            oldPassword = field.second;
        else if (field.first == QLatin1String("password"))
            newPassword = field.second;
    }
    if (oldPassword != m_passwords.value(session.username))
        return failure(kBadPassword, QStringLiteral("原密码错误"));
    if (newPassword.isEmpty())
        return failure(kBadRequest, QStringLiteral("新密码不能为空"));
    m_passwords.insert(session.username, newPassword);
    qInfo("password of %s changed (until the server stops)", qUtf8Printable(session.username));
    return reply(QJsonObject());
}

// Reads a multipart body. The field "file" or "record" carries the data; if both appear, the last
// one wins. Other named fields fill the upload record, and unknown fields are ignored.
HttpResponse DemoServer::saveRecording(const HttpRequest &request, const Session &session)
{
    const QList<Part> parts = parseMultipart(request.header("content-type"), request.body);
    Upload upload;
    upload.username = session.username;
    upload.received = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QByteArray data;
    QString name;
    for (const Part &p : parts) {
        const QString value = QString::fromUtf8(p.data);
        if (p.name == "file" || p.name == "record") {
            data = p.data;
            // Only the last path component of the sent file name is kept, so a name like
            // "dir/take.mp3" becomes "take.mp3".
            name = QFileInfo(QString::fromUtf8(p.fileName)).fileName();
        } else if (p.name == "part_id") {
            upload.partId = value;
        } else if (p.name == "type") {
            upload.type = value;
        } else if (p.name == "timestamp") {
            upload.timestamp = value;
        } else if (p.name == "duration") {
            upload.duration = value;
        }
    }
    if (data.isEmpty()) {
        unanswered(request, QStringLiteral("upload without a file"));
        return failure(kBadRequest, QStringLiteral("没有收到文件"));
    }
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    // Every character outside letters, digits, dot, underscore and dash becomes '_': for example
    // "take 1.mp3" becomes "take_1.mp3".
    name.replace(unsafe, QStringLiteral("_"));
    // The stored name is "<user>-<epoch ms>-<count>-<name>", where count is the number of uploads
    // so far plus one and the name is "upload" when none was sent. This keeps uploads within one
    // run from overwriting each other.
    upload.file = QStringLiteral("%1-%2-%3-%4")
                          .arg(session.username)
                          .arg(QDateTime::currentMSecsSinceEpoch())
                          .arg(m_uploads.size() + 1)
                          .arg(name.isEmpty() ? QStringLiteral("upload") : name);
    QFile out(m_options.stateDir + QStringLiteral("/uploads/") + upload.file);
    // If the file cannot be opened or is only partly written, the upload is not recorded and the
    // client gets kBadRequest.
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return failure(kBadRequest, QStringLiteral("保存失败"));
    m_uploads.append(upload);
    const QJsonObject record{{"received", upload.received}, {"user", upload.username}, {"part_id", upload.partId},
                             {"type", upload.type},         {"file", upload.file},     {"bytes", data.size()}};
    appendLine(m_options.stateDir + QStringLiteral("/uploads.jsonl"), QJsonDocument(record).toJson(QJsonDocument::Compact));
    // The answer carries the upload's own URL under files/uploads/, which file() serves from the
    // state directory.
    return reply(QJsonObject{{"fileurl", url("files/uploads/" + upload.file)}});
}

// Arguments are unit id, page size, offset and a part filter. An empty filter or "0" keeps every
// record; any other value keeps only records whose part_id text equals it.
HttpResponse DemoServer::portfolio(const QStringList &args, const Session &session) const
{
    const QString unitId = args.value(0);
    const int size = args.value(1).toInt();
    const int offset = args.value(2).toInt();
    const QString filter = args.value(3);
    if (!m_units.contains(unitId.toInt()))
        return failure(kNotFound, QStringLiteral("单元不存在"));
    // Sample records for the unit come from the catalogue's portfolio object, keyed by the unit id
    // as text; a unit with no entry starts with no records.
    const QJsonObject sample = m_catalogue.value("portfolio").toObject().value(unitId).toObject();
    QJsonArray parts;
    QHash<QString, QString> partNames;
    for (const QJsonValue &l : unit(unitId.toInt()).value("lessons").toArray())
        for (const QJsonValue &p : l.toObject().value("parts").toArray()) {
            const QString id = QString::number(p.toObject().value("id").toInt());
            parts.append(QJsonObject{{"name", p.toObject().value("name")}, {"id", id}});
            partNames.insert(id, p.toObject().value("name").toString());
        }
    QJsonArray records = sample.value("records").toArray();
    // The learner's own recordings and photos of this unit.
    for (const Upload &u : m_uploads) {
        // An upload is listed only if it belongs to the caller and its part_id is one of this
        // unit's parts, so uploads for other units or unknown parts are skipped.
        if (u.username != session.username || !partNames.contains(u.partId))
            continue;
        records.append(QJsonObject{{"id", u.file},
                                   {"part_id", u.partId},
                                   {"partName", partNames.value(u.partId)},
                                   {"unit_id", unitId},
                                   {"type", u.type},
                                   {"name", partNames.value(u.partId)},
                                   {"start_time", u.received},
                                   {"timestamp", u.timestamp},
                                   {"duration", u.duration},
                                   {"filename", u.file},
                                   {"fileurl", "file:uploads/" + u.file}});
    }
    QJsonArray kept;
    for (const QJsonValue &r : records)
        if (filter.isEmpty() || filter == QLatin1String("0") || r.toObject().value("part_id").toString() == filter)
            kept.append(r);
    // Sample records come before the caller's uploads, and paging applies after filtering.
    return reply(QJsonObject{{"parts", parts}, {"records", page(kept, size, offset)}});
}

// Builds the course → unit → lesson → part tree of learning seconds for one date. Parts with no
// time on that date are left out, and so are lessons, units and courses that end up with no parts.
HttpResponse DemoServer::learningTimes(const QString &date, const Session &session) const
{
    Q_UNUSED(session)
    // Seconds per part: the rows that arrived on that day, else a steady sample for the day.
    QMap<int, int> seconds;
    for (const auto &upload : m_studyData) {
        if (upload.first != date)
            continue;
        for (const QJsonValue &row : upload.second) {
            const QJsonObject r = row.toObject();
            const int part = r.value("part_id").toVariant().toInt();
            if (m_partPlaces.contains(part))
                seconds[part] += qMax(30, r.value("time").toVariant().toInt());
        }
    }
    // With no real rows for a valid date, the date's hash picks from the first 40 parts in id
    // order. Part n is included when bit n mod 24 of the seed is set, with 60 + (seed / (n+1)) mod
    // 540 seconds, which is 60 to 599. The same date gives the same result, while an invalid date
    // gives an empty list.
    if (seconds.isEmpty() && QDate::fromString(date, Qt::ISODate).isValid()) {
        const uint seed = qHash(date);
        QList<int> parts = m_partPlaces.keys();
        std::sort(parts.begin(), parts.end());
        for (int n = 0; n < parts.size() && n < 40; ++n)
            if ((seed >> (n % 24)) & 1)
                seconds[parts.at(n)] = 60 + int((seed / uint(n + 1)) % 540);
    }
    // course -> unit -> lesson -> part, in id order.
    QJsonArray courses;
    QMap<int, QMap<int, QMap<int, QList<int>>>> tree;
    for (auto it = seconds.constBegin(); it != seconds.constEnd(); ++it) {
        // Maps give ascending ids at every level, which sets the order of the JSON arrays below.
        const QJsonObject place = m_partPlaces.value(it.key());
        tree[place.value("course").toObject().value("id").toInt()][place.value("unit").toObject().value("id").toInt()]
            [place.value("lesson").toObject().value("id").toInt()]
                    .append(it.key());
    }
    for (auto c = tree.constBegin(); c != tree.constEnd(); ++c) {
        QJsonArray units;
        for (auto u = c->constBegin(); u != c->constEnd(); ++u) {
            QJsonArray lessons;
            for (auto l = u->constBegin(); l != u->constEnd(); ++l) {
                QJsonArray parts;
                int total = 0;
                for (int part : *l) {
                    const QJsonObject p = m_partPlaces.value(part).value("part").toObject();
                    parts.append(QJsonObject{{"id", part}, {"name", p.value("name")}, {"LearningTime", seconds.value(part)}});
                    total += seconds.value(part);
                }
                // A lesson's LearningTime is the sum of its listed parts. Units and courses get no
                // total of their own.
                lessons.append(QJsonObject{{"id", l.key()},
                                           {"name", lesson(l.key()).value("name")},
                                           {"LearningTime", total},
                                           {"parts", parts}});
            }
            units.append(QJsonObject{{"id", u.key()}, {"name", unit(u.key()).value("name")}, {"lessons", lessons}});
        }
        courses.append(QJsonObject{{"id", c.key()}, {"name", course(c.key()).value("name")}, {"units", units}});
    }
    return reply(courses);
}

// Answers a path under files/. The installer name gets a stub script, and anything else must be a
// regular file below the course directory, or below the state directory for uploads. Every other
// case answers a bare 404.
HttpResponse DemoServer::file(const QString &relative) const
{
    if (relative == QLatin1String("installer/") + kInstaller) {
        return HttpResponse::file("#!/bin/sh\n"
                                  "echo 'yelt 1.2.0 demo installer: nothing is installed.'\n");
    }
    // Only plain names below the two roots; no way up or out.
    const QStringList segments = relative.split('/');
    // Empty, "." and ".." segments and backslashes are refused outright, so
    // "audio/../catalogue.json" cannot reach a file outside the served folders.
    for (const QString &s : segments)
        if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..") || s.contains('\\'))
            return HttpResponse::withStatus(404);
    const bool upload = segments.first() == QLatin1String("uploads");
    const QString root = upload ? m_options.stateDir : m_options.courseDir;
    static const QStringList served = {"packages", "pictures", "audio", "uploads"};
    // Only these four first segments are served: "uploads/..." is read from the state directory,
    // and the other three from the course directory.
    if (!served.contains(segments.first()))
        return HttpResponse::withStatus(404);
    const QFileInfo info(root + '/' + relative);
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // Comparing canonical paths also refuses a symbolic link that points outside the root. The
    // trailing '/' stops a sibling folder whose name merely starts with the root's name from
    // matching.
    if (!info.isFile() || !info.canonicalFilePath().startsWith(canonicalRoot + '/'))
        return HttpResponse::withStatus(404);
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly))
        return HttpResponse::withStatus(404);
    return HttpResponse::file(f.readAll(), contentType(relative));
}

// Writes a line with time, method, raw target and reason to the console and unanswered.log. The
// client gets a JSON body with errcode kNotFound and HTTP status 404.
HttpResponse DemoServer::unanswered(const HttpRequest &request, const QString &why)
{
    const QString line = QStringLiteral("%1 %2 %3 (%4)")
                                 .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                      QString::fromLatin1(request.method), QString::fromUtf8(request.target), why);
    qWarning("demo server cannot answer: %s", qUtf8Printable(line));
    appendLine(unansweredLog(), line.toUtf8());
    return HttpResponse::json(
            QJsonDocument(QJsonObject{{"errcode", kNotFound}, {"errdesc", QStringLiteral("无法处理的请求")}})
                    .toJson(QJsonDocument::Compact),
            404);
}

HttpResponse DemoServer::reply(const QJsonValue &data) const
{
    // Every successful API answer has errcode 0, an empty errdesc and the data after resolve();
    // failures differ only in the code and text, and they carry no data.
    const QJsonObject envelope{{"errcode", 0}, {"errdesc", ""}, {"data", resolve(data)}};
    return HttpResponse::json(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

HttpResponse DemoServer::failure(int code, const QString &text) const
{
    const QJsonObject envelope{{"errcode", code}, {"errdesc", text}};
    return HttpResponse::json(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

// Addresses in the course are written "file:<path>" and "web:<page>"; they become this server's.
QJsonValue DemoServer::resolve(const QJsonValue &value) const
{
    if (value.isString()) {
        const QString s = value.toString();
        if (s.startsWith(QLatin1String("file:")))
            return url(QStringLiteral("files/") + s.mid(5));
        if (s.startsWith(QLatin1String("web:")))
            return url(QStringLiteral("web/") + s.mid(4));
        return value;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(resolve(v));
        return out;
    }
    // Objects and arrays are rewritten recursively, so addresses nested at any depth are also
    // converted.
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = resolve(it.value());
        return out;
    }
    return value;
}

QString DemoServer::tokenOf(const HttpRequest &request) const
{
    const QString fromQuery = request.queryValue(QStringLiteral("access_token"));
    // The token in the access_token query parameter takes precedence; the x-ssotoken header is
    // used only when the query has none.
    return fromQuery.isEmpty() ? QString::fromUtf8(request.header("x-ssotoken")) : fromQuery;
}

// Linear search of the catalogue accounts. An unknown user gives an empty object, whose user_type
// then fails the "student" test.
QJsonObject DemoServer::account(const QString &username) const
{
    for (const QJsonValue &a : m_catalogue.value("accounts").toArray())
        if (a.toObject().value("username").toString() == username)
            return a.toObject();
    return QJsonObject();
}

QJsonObject DemoServer::course(int id) const
{
    return m_courses.value(id);
}

QJsonObject DemoServer::level(int id) const
{
    return m_levels.value(id);
}

QJsonObject DemoServer::unit(int id) const
{
    return m_units.value(id);
}

QJsonObject DemoServer::lesson(int id) const
{
    return m_lessons.value(id);
}

// Takes the object by value and removes the keys from that copy, so the caller's object keeps
// them.
QJsonObject DemoServer::without(QJsonObject object, const QStringList &keys)
{
    for (const QString &k : keys)
        object.remove(k);
    return object;
}

// A size of 0 or less returns everything from the offset onward, and a negative offset counts as
// 0. For example, size 10 with offset 20 returns items 20 to 29, or fewer near the end.
QJsonArray DemoServer::page(const QJsonArray &list, int size, int offset)
{
    QJsonArray out;
    if (size <= 0)
        size = list.size();
    for (int i = qMax(0, offset); i < list.size() && out.size() < size; ++i)
        out.append(list.at(i));
    return out;
}

// Serves web/<kind> or web/class/<id>/<kind> by filling the resource template. qwebchannel.js is
// served only when built with the web channel library, and any other kind gets a bare 404.
HttpResponse DemoServer::webPage(const QStringList &path) const
{
    if (path == QStringList{QStringLiteral("qwebchannel.js")}) {
#ifdef YELT_HAVE_WEBCHANNEL
        QWebChannel keepLinked; // the script is a resource of the web channel library
        QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (script.open(QIODevice::ReadOnly))
            return HttpResponse::file(script.readAll(), "application/javascript");
#endif
        return HttpResponse::withStatus(404);
    }
    QFile templ(QStringLiteral(":/web/page.html"));
    if (!templ.open(QIODevice::ReadOnly))
        return HttpResponse::withStatus(404);
    const QString kind = path.value(0) == QLatin1String("class") ? path.value(2) : path.value(0);
    // Looks for a class whose id, as text, equals the second path segment. When there is none, the
    // pages speak of the user's own data rather than a class.
    const QJsonObject klass = [&] {
        for (const QJsonValue &c : m_catalogue.value("classes").toArray())
            if (QString::number(c.toObject().value("id").toInt()) == path.value(1))
                return c.toObject();
        return QJsonObject();
    }();
    const QString who = klass.isEmpty() ? QStringLiteral("我的") : klass.value("name").toString();

    QString title;
    QString body;
    if (kind == QLatin1String("participation")) {
        title = who + QStringLiteral("参与度");
        body = QStringLiteral("<p class=\"hint\">点击日期查看当天每个部分的学习时间。</p><table><tr><th>日期</th><th>学习时间</th><th></th></tr>");
        for (int i = 0; i < 7; ++i) {
            const QString date = QDate::currentDate().addDays(-i).toString(Qt::ISODate);
            // Minutes are 5 to 44, derived from a hash of the date and the class name, so the same
            // pair always shows the same figure.
            const int minutes = 5 + int(qHash(date + who) % 40);
            body += QStringLiteral("<tr><td>%1</td><td>%2 分钟</td><td><button onclick=\"openDay('%1')\">查看</button></td></tr>")
                            .arg(date)
                            .arg(minutes);
        }
        body += QStringLiteral("</table>");
    } else if (kind == QLatin1String("scores") || kind == QLatin1String("charts") || kind == QLatin1String("radar")) {
        title = who + (kind == QLatin1String("scores") ? QStringLiteral("成绩") : QStringLiteral("学习报告"));
        body = QStringLiteral("<table><tr><th>测试</th><th>得分</th><th>日期</th></tr>"
                              "<tr><td>初中英语 Unit 1 test</td><td>85</td><td>2026-02-27</td></tr>"
                              "<tr><td>高中英语 Unit 1 test</td><td>78</td><td>2026-02-20</td></tr>"
                              "<tr><td>小学英语 Unit 1 test</td><td>96</td><td>2026-02-12</td></tr></table>");
    } else if (kind == QLatin1String("ranking")) {
        title = who + QStringLiteral("排行");
        body = QStringLiteral("<table><tr><th>名次</th><th>姓名</th><th>今日学习</th></tr>");
        const QJsonArray classes = m_catalogue.value("classes").toArray();
        // Without a class, the ranking shows the first class in the catalogue.
        const QJsonObject shown = klass.isEmpty() ? classes.first().toObject() : klass;
        int rank = 0;
        for (const QJsonValue &u : shown.value("per_day_study_top_user").toArray())
            body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3 小时</td></tr>")
                            .arg(++rank)
                            .arg(htmlEscaped(u.toObject().value("name").toString()),
                                 htmlEscaped(u.toObject().value("studyTime").toString()));
        body += QStringLiteral("</table>");
    } else if (kind == QLatin1String("unlock")) {
        title = who + QStringLiteral("解锁");
        body = QStringLiteral("<table><tr><th>课程</th><th>单元</th><th>状态</th></tr>");
        for (const QJsonValue &c : m_catalogue.value("courses").toArray())
            for (const QJsonValue &l : c.toObject().value("levels").toArray())
                for (const QJsonValue &u : l.toObject().value("units").toArray())
                    body += QStringLiteral("<tr><td>%1</td><td>%2 %3</td><td>%4</td></tr>")
                                    .arg(htmlEscaped(c.toObject().value("name").toString()),
                                         htmlEscaped(u.toObject().value("name").toString()),
                                         htmlEscaped(u.toObject().value("title").toString()),
                                         u.toObject().value("unitLock").toBool() ? QStringLiteral("未解锁")
                                                                                 : QStringLiteral("已解锁"));
        body += QStringLiteral("</table>");
    } else if (kind == QLatin1String("homework")) {
        title = QStringLiteral("我的作业");
        body = QStringLiteral("<table><tr><th>作业</th><th>截止</th></tr>");
        for (const QJsonValue &t : m_catalogue.value("tasks").toArray())
            body += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                            .arg(htmlEscaped(t.toObject().value("title").toString()),
                                 htmlEscaped(t.toObject().value("end_time").toString()));
        body += QStringLiteral("</table>");
    } else {
        return HttpResponse::withStatus(404);
    }
    QString html = QString::fromUtf8(templ.readAll());
    // Each catalogue value is escaped as it is written, and the title is escaped here; the body is
    // inserted unescaped because it is markup built above.
    html.replace(QStringLiteral("{{title}}"), htmlEscaped(title));
    html.replace(QStringLiteral("{{body}}"), body);
    return HttpResponse::file(html.toUtf8(), "text/html; charset=utf-8");
}
