/*
 * Builds the sample course from JSON tables (a catalogue plus per-part tables) into spoken audio
 * tracks, narrated videos, drawn pictures, one zip package per lesson and a catalogue.json with
 * numeric ids. build() keeps a fixed order. readTables and placeLessons merge the tables. A first
 * walk with collect set records every say:, video: and draw: macro in m_sentences, m_videos,
 * m_pictures and each content's tracks. makeMedia then synthesises and encodes the sound and video
 * and fills each track's segments. Later walks without collect rewrite the macros into media paths
 * and time ranges that use those segments. Errors go through fail(), which keeps the first message
 * in m_error.
 */
#include "coursebuilder.h"

#include "media.h"
#include "pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>

#include <minizip/zip.h>

const QString CourseBuilder::kSuffix = QStringLiteral(".dat");

namespace {

// Default espeak-ng voice; a say/<variant>: macro appends "+<variant>" to it.
const QString kVoice = QStringLiteral("en-us");
// Milliseconds of silence before a track's first sentence, and on both sides of a video's
// narration.
const int kLeadMs = 300;
// Milliseconds of silence after each sentence of a track, the last one included.
const int kGapMs = 700;

// Succeeds only for a file that holds a JSON object. On failure *error names the path and, for bad
// JSON, gives the parser's message and byte offset; *out is left untouched.
bool readJson(const QString &path, QJsonObject *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("%1: %2 at offset %3").arg(path, parse.errorString()).arg(parse.offset);
        return false;
    }
    *out = doc.object();
    return true;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    // Missing parent folders are created first. The write counts as a success only when every byte
    // was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// An unreadable file and an empty one both give an empty array, and writePackages treats either as
// a missing file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// First eight hex digits of the text's MD5, so the same macro maps to the same file name on every
// build.
QString shortHash(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().left(8));
}

// Indexes of "course/level/unit[/lesson[/part]]" (levels and below counted from 1).
struct Path
{
    QString course;
    // Zero-based indexes: "c/2/1/3" parses to course "c" with index {1, 0, 2}. A piece that is not
    // a number becomes -1.
    QList<int> index;
};

Path parsePath(const QString &text)
{
    const QStringList parts = text.split('/');
    Path p;
    p.course = parts.value(0);
    for (int i = 1; i < parts.size(); ++i)
        p.index.append(parts.at(i).toInt() - 1);
    return p;
}

// Count of a part file's events: the first non-empty of "events" or "dataList", otherwise the
// events of the first group under "eventLists".
int eventCount(const QJsonObject &file)
{
    for (const char *key : {"events", "dataList"}) {
        const int n = file.value(QLatin1String(key)).toArray().size();
        if (n > 0)
            return n;
    }
    return file.value("eventLists").toArray().first().toObject().value("events").toArray().size();
}

// Creates the archive with its entries in list order. Entries under media/ are stored; the rest
// are deflated at the default level. Every entry carries the same fixed timestamp rather than the
// build time. The first failing step ends the loop.
bool zipFiles(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const auto &e : entries) {
        zip_fileinfo info{};
        info.tmz_date = {0, 0, 8, 1, 2, 2026};
        // Media hardly shrink: storing them keeps the build quick.
        const bool store = e.first.startsWith(QLatin1String("media/"));
        ok = zipOpenNewFileInZip64(zf, e.first.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   store ? 0 : Z_DEFLATED, store ? 0 : Z_DEFAULT_COMPRESSION, 0) == ZIP_OK
                && zipWriteInFileInZip(zf, e.second.constData(), unsigned(e.second.size())) == ZIP_OK
                && zipCloseFileInZip(zf) == ZIP_OK;
        if (!ok)
            break;
    }
    // zipClose runs even after a failed entry so the handle is released. The result is true only
    // if closing and every entry succeeded.
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// A question page picks its question from the event's "multipleChoicesList" and passes over an
// event without one unseen. A table that leaves the list out has put its questions elsewhere, a
// mistake of the table; an empty list given on purpose is an event for the page to pass over.
// Returns where the first mistake is, or nothing.
QString eventAskingNothing(const QJsonArray &parts)
{
    static const QStringList questionTypes{QStringLiteral("multipleChoices"), QStringLiteral("middle_multipleChoices"),
                                           QStringLiteral("review_multipleChoices_click")};
    for (int p = 0; p < parts.size(); ++p) {
        const QJsonObject part = parts.at(p).toObject();
        const QJsonObject file = part.value("file").toObject();
        // Events sit either directly under "events" or in groups under "eventLists"; both are
        // gathered into one list so that each event is checked.
        QJsonArray events = file.value("events").toArray();
        for (const QJsonValue &group : file.value("eventLists").toArray())
            for (const QJsonValue &e : group.toObject().value("events").toArray())
                events.append(e);
        for (const QJsonValue &e : events) {
            const QJsonObject event = e.toObject();
            const QString type = event.value("type").toString();
            // Only the key's presence is tested, and part numbers in the message count from 1.
            if (questionTypes.contains(type) && !event.contains(QLatin1String("multipleChoicesList")))
                return QStringLiteral("part %1 (%2): the %3 event %4 asks no question (its questions go in "
                                      "multipleChoicesList)")
                    .arg(p + 1)
                    .arg(part.value("name").toString(), type, event.value("content_id").toVariant().toString());
        }
    }
    return QString();
}

} // namespace

// The scratch folder is .work inside the output folder; build() deletes it after a successful run.
CourseBuilder::CourseBuilder(const QString &tablesDir, const QString &outDir, const QString &version)
    : m_tables(tablesDir), m_out(outDir), m_version(version), m_work(outDir + QStringLiteral("/.work"))
{
}

// Only the first message is kept, so a later failure while unwinding cannot hide the cause. It
// always returns false, which lets callers write "return fail(...)".
bool CourseBuilder::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

bool CourseBuilder::build()
{
    // The tables must be merged and every lesson's content checked before any walk, because the
    // walks look contents up by key.
    if (!readTables() || !placeLessons())
        return false;
    QDir().mkpath(m_work + QStringLiteral("/media"));

    // First pass: what is to be made.
    walk(m_catalogue, nullptr, -1, true);
    // Each content gets one track per part, named <key>-part<n>.mp3; key "intro" with two parts
    // gives intro-part1.mp3 and intro-part2.mp3. Clearing the tracks first makes each build start
    // from empty tracks.
    for (Content &c : m_contents) {
        c.tracks.clear();
        for (int p = 0; p < c.parts.size(); ++p) {
            Track t;
            t.name = QStringLiteral("%1-part%2.mp3").arg(c.key).arg(p + 1);
            c.tracks.append(t);
            QJsonObject entry = c.parts.at(p).toObject();
            // The part's file is walked with the content and part index, so its say: macros join
            // that part's track. The rest of the part entry is walked without a content, so its
            // say: macros become standalone audio. Only the recording matters here; the returned
            // copies are dropped.
            walk(entry.take(QStringLiteral("file")), &c, p, true);
            walk(entry, nullptr, -1, true);
        }
    }
    // The order is required. makeMedia fills the track segments that later walks turn into time
    // ranges, and writePackages copies drawn pictures out of the pictures folder that drawPictures
    // writes.
    if (!makeMedia() || !drawPictures() || !writePackages() || !writeCatalogue())
        return false;
    // The scratch folder is removed only here, so any failure above leaves it in place.
    QDir(m_work).removeRecursively();
    return true;
}

bool CourseBuilder::readTables()
{
    if (!readJson(m_tables + QStringLiteral("/catalogue.json"), &m_catalogue, &m_error))
        return false;
    const QDir dir(m_tables + QStringLiteral("/parts"));
    QJsonArray placements;
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QJsonObject table;
        if (!readJson(dir.filePath(name), &table, &m_error))
            return false;
        const QJsonObject contents = table.value("contents").toObject();
        for (auto it = contents.begin(); it != contents.end(); ++it) {
            // Content keys must be unique across all tables, and limited to lower-case letters,
            // digits and dashes because they become part of file names such as <key>-part1.mp3.
            if (m_contents.contains(it.key()))
                return fail(QStringLiteral("%1: content %2 is defined twice").arg(name, it.key()));
            static const QRegularExpression safe(QStringLiteral("^[a-z0-9-]+$"));
            if (!safe.match(it.key()).hasMatch())
                return fail(QStringLiteral("%1: content key %2 must be lower-case letters, digits and dashes")
                                    .arg(name, it.key()));
            Content c;
            c.key = it.key();
            c.parts = it.value().toObject().value("parts").toArray();
            // A content needs at least one part, and its events must pass eventAskingNothing
            // before it is accepted.
            if (c.parts.isEmpty())
                return fail(QStringLiteral("%1: content %2 has no parts").arg(name, it.key()));
            const QString silent = eventAskingNothing(c.parts);
            if (!silent.isEmpty())
                return fail(QStringLiteral("%1: content %2: %3").arg(name, it.key(), silent));
            m_contents.insert(c.key, c);
        }
        // Each table's lessons are gathered into a temporary "placements" array of the catalogue,
        // for placeLessons.
        for (const QJsonValue &p : table.value("lessons").toArray())
            placements.append(p);
    }
    m_catalogue.insert(QStringLiteral("placements"), placements);
    return true;
}

// Lessons that the part tables place into the catalogue's units go after the catalogue's own.
bool CourseBuilder::placeLessons()
{
    QJsonArray courses = m_catalogue.value("courses").toArray();
    // take() removes the temporary placements array from the catalogue while reading it.
    for (const QJsonValue &value : m_catalogue.take(QStringLiteral("placements")).toArray()) {
        QJsonObject lesson = value.toObject();
        const QString course = lesson.take(QStringLiteral("course")).toString();
        // A placement's level and unit count from 1 and default to 1; level 2, unit 3 become
        // indexes 1 and 2.
        const int level = lesson.take(QStringLiteral("level")).toInt(1) - 1;
        const int unit = lesson.take(QStringLiteral("unit")).toInt(1) - 1;
        bool placed = false;
        // The search stops at the first course with the matching key. A level or unit that is not
        // in that course leaves the units empty or out of range, the break ends the search, and
        // the lesson is reported as unplaced.
        for (int c = 0; c < courses.size() && !placed; ++c) {
            QJsonObject co = courses.at(c).toObject();
            if (co.value("key").toString() != course)
                continue;
            QJsonArray levels = co.value("levels").toArray();
            // QJsonObject and QJsonArray hand out copies, so each nesting level is copied out,
            // changed, and written back up the chain; appending to the units copy alone would
            // leave courses unchanged.
            QJsonObject lv = levels.at(level).toObject();
            QJsonArray units = lv.value("units").toArray();
            if (unit < 0 || unit >= units.size())
                break;
            QJsonObject un = units.at(unit).toObject();
            QJsonArray lessons = un.value("lessons").toArray();
            lessons.append(lesson);
            un.insert("lessons", lessons);
            units.replace(unit, un);
            lv.insert("units", units);
            levels.replace(level, lv);
            co.insert("levels", levels);
            courses.replace(c, co);
            placed = true;
        }
        if (!placed)
            return fail(QStringLiteral("no unit %1/%2/%3 for the lesson %4")
                                .arg(course).arg(level + 1).arg(unit + 1).arg(lesson.value("name").toString()));
    }
    m_catalogue.insert(QStringLiteral("courses"), courses);
    // Every lesson in the merged tree that names a content must name a known one. Lessons without
    // content are allowed.
    for (const QJsonValue &c : courses)
        for (const QJsonValue &l : c.toObject().value("levels").toArray())
            for (const QJsonValue &u : l.toObject().value("units").toArray())
                for (const QJsonValue &les : u.toObject().value("lessons").toArray()) {
                    const QString key = les.toObject().value("content").toString();
                    if (!key.isEmpty() && !m_contents.contains(key))
                        return fail(QStringLiteral("lesson %1 names the unknown content %2")
                                            .arg(les.toObject().value("name").toString(), key));
                }
    return true;
}

// Registers each voice-and-text pair once, under the key "<voice>\n<text>", with a scratch wav
// named in registration order; the third distinct sentence gets s2.wav. "say/v2: Hello" gives
// voice "en-us+v2" and text "Hello". Repeated sentences reuse their key, so each is spoken once.
QString CourseBuilder::sentenceKey(const QString &macro)
{
    // "say:<text>" or "say/<variant>:<text>"
    const int colon = macro.indexOf(':');
    QString voice = kVoice;
    if (macro.startsWith(QLatin1String("say/")))
        voice += '+' + macro.mid(4, colon - 4);
    const QString text = macro.mid(colon + 1).trimmed();
    const QString key = voice + '\n' + text;
    if (!m_sentences.contains(key)) {
        Sentence s;
        s.text = text;
        s.voice = voice;
        s.wav = QStringLiteral("%1/s%2.wav").arg(m_work).arg(m_sentences.size());
        m_sentences.insert(key, s);
    }
    return key;
}

// Audio for a say: macro outside any content: one single-sentence track per distinct macro, named
// audio-<hash>.mp3, which makeMedia writes to the output audio/ folder. Only the collect pass
// registers macros, so later passes rely on the first pass having seen the same macro.
QString CourseBuilder::standaloneAudio(const QString &macro, bool collect)
{
    if (collect && !m_standalone.contains(macro)) {
        Track t;
        t.name = QStringLiteral("audio-%1.mp3").arg(shortHash(macro));
        t.sentences.append(sentenceKey(macro));
        m_standalone.insert(macro, t);
    }
    return QStringLiteral("file:audio/") + m_standalone.value(macro).name;
}

QString CourseBuilder::trackRef(const Content &content, int part) const
{
    return mediaPath(content.tracks.at(part).name);
}

// Returns a copy of the value with its macros replaced: draw:<recipe> becomes a picture path, say:
// a track or standalone audio path, and video: a video path. Inside a content, references go
// through mediaPath and the file is recorded in content->files for the lesson's package. Outside a
// content, pictures are referenced as file:pictures/<name>.
QJsonValue CourseBuilder::walk(const QJsonValue &value, Content *content, int part, bool collect)
{
    if (value.isObject())
        return walkObject(value.toObject(), content, part, collect);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(walk(v, content, part, collect));
        return out;
    }
    if (!value.isString())
        return value;
    const QString text = value.toString();
    if (text.startsWith(QLatin1String("draw:"))) {
        const QString recipe = text.mid(5);
        // In the collect pass each recipe is listed once, in first-seen order, for drawPictures.
        if (collect && !m_pictures.contains(recipe))
            m_pictures.append(recipe);
        const QString file = pictures::fileName(recipe);
        if (content) {
            content->files.insert(file);
            return mediaPath(file);
        }
        return QStringLiteral("file:pictures/") + file;
    }
    if (text.startsWith(QLatin1String("say:")) || text.startsWith(QLatin1String("say/"))) {
        if (!content)
            return standaloneAudio(text, collect);
        // A bare say: string inside a content is wrapped as media_filename so it gets the same
        // track handling. Only the rewritten path is returned, and the time range is dropped.
        QJsonObject holder{{QStringLiteral("media_filename"), text}};
        return walkObject(holder, content, part, collect).value("media_filename");
    }
    if (text.startsWith(QLatin1String("video:"))) {
        QJsonObject holder{{QStringLiteral("media_filename"), text}};
        return walkObject(holder, content, part, collect).value("media_filename");
    }
    return value;
}

// An object whose media_filename holds a say: or video: macro inside a content has its other
// fields walked first; then media_filename becomes a media path and timeRange the sentence's span.
// Any other object just has each field walked.
QJsonObject CourseBuilder::walkObject(QJsonObject object, Content *content, int part, bool collect)
{
    const QString media = object.value("media_filename").toString();
    const bool says = media.startsWith(QLatin1String("say:")) || media.startsWith(QLatin1String("say/"));
    const bool films = media.startsWith(QLatin1String("video:"));
    if (content && (says || films)) {
        object.remove(QStringLiteral("media_filename"));
        object = walkObject(object, content, part, collect);
        if (says) {
            // A say: sentence joins its part's track once. Its span comes from the segments
            // makeMedia recorded, so in the collect pass, before makeMedia, the lookup finds
            // nothing and the range is 0 to 0; later passes get the real times.
            Track &track = content->tracks[part];
            const QString key = sentenceKey(media);
            if (collect && !track.sentences.contains(key))
                track.sentences.append(key);
            content->files.insert(track.name);
            object.insert("media_filename", mediaPath(track.name));
            const auto seg = track.segments.value(key);
            object.insert("timeRange", media::timeRange(seg.first, seg.second));
            // An explicit media_type in the table is kept; "audio" is only the default.
            if (!object.contains("media_type"))
                object.insert("media_type", "audio");
        } else {
            // "video:<kind>:<narration>"
            if (collect && !m_videos.contains(media)) {
                m_videos.insert(media, QStringLiteral("video-%1.mp4").arg(shortHash(media)));
                // section(':', 2) takes everything after the second colon, so "video:globe:Here it
                // is: the globe" has the kind "globe" and narration that keeps its own colon. The
                // narration is registered in the default voice.
                sentenceKey(QStringLiteral("say:") + media.section(':', 2));
            }
            const QString file = m_videos.value(media);
            content->files.insert(file);
            const Sentence s = m_sentences.value(kVoice + '\n' + media.section(':', 2).trimmed());
            media::Pcm pcm;
            QString ignored;
            // The length is read back from the narration wav only outside the collect pass, once
            // makeMedia has written it. It is the narration plus a lead on both sides: a 2000 ms
            // narration gives 2600 ms and a range ending at 2500 ms. In the collect pass, or if
            // the wav cannot be read, the range ends at 0.
            const int ms = !collect && media::readWav(s.wav, &pcm, &ignored) ? pcm.durationMs() + 2 * kLeadMs : 0;
            object.insert("media_filename", mediaPath(file));
            object.insert("timeRange", media::timeRange(0, qMax(0, ms - 100)));
            object.insert("media_type", "video");
        }
        return object;
    }
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = walk(it.value(), content, part, collect);
    return object;
}

bool CourseBuilder::makeMedia()
{
    // Between 2 and 6 external jobs run at once, whatever thread count the machine reports.
    const int parallel = qBound(2, QThread::idealThreadCount(), 6);
    QList<media::Command> speak;
    for (const Sentence &s : m_sentences)
        speak.append({QStringLiteral("espeak-ng"), {"-v", s.voice, "-s", "140", "-w", s.wav, s.text}});
    if (!media::runAll(speak, parallel, &m_error))
        return false;

    // All sentence sound is held in memory under the same keys as m_sentences, so tracks and
    // videos can splice it.
    QHash<QString, media::Pcm> pcm;
    for (auto it = m_sentences.begin(); it != m_sentences.end(); ++it) {
        media::Pcm p;
        if (!media::readWav(it->wav, &p, &m_error))
            return false;
        pcm.insert(it.key(), p);
    }

    // A track: a short lead, then each sentence followed by a pause; a segment is its sentence.
    QList<media::Command> encode;
    auto assemble = [&](Track &track, const QString &mp3) {
        media::Pcm out;
        // The track takes the sample rate of its first sentence. Content tracks reach here only
        // when they have sentences, and each standalone track is created with one.
        out.sampleRate = pcm.value(track.sentences.first()).sampleRate;
        media::appendSilence(out, kLeadMs);
        for (const QString &key : track.sentences) {
            // Segments are milliseconds of the assembled track: after the 300 ms lead, a 1200 ms
            // first sentence spans 300 to 1500, and the second starts at 2200, after the 700 ms
            // gap.
            const int start = out.durationMs();
            out.samples.append(pcm.value(key).samples);
            track.segments.insert(key, {start, out.durationMs()});
            media::appendSilence(out, kGapMs);
        }
        const QString wav = m_work + '/' + track.name + QStringLiteral(".wav");
        if (!media::writeWav(wav, out))
            return fail(QStringLiteral("cannot write %1").arg(wav));
        // Encoding is only queued here, so every track and video is encoded in one parallel batch
        // at the end, as mono MP3 at 48 kbit/s.
        encode.append({QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-i", wav, "-ac", "1", "-codec:a",
                                                  "libmp3lame", "-b:a", "48k", mp3}});
        return true;
    };
    // Only content tracks with sentences are built, into the scratch media folder for packaging.
    // Standalone tracks go straight to the output audio/ folder.
    for (Content &c : m_contents)
        for (Track &t : c.tracks)
            if (!t.sentences.isEmpty() && !assemble(t, m_work + QStringLiteral("/media/") + t.name))
                return false;
    QDir().mkpath(m_out + QStringLiteral("/audio"));
    for (Track &t : m_standalone)
        if (!assemble(t, m_out + QStringLiteral("/audio/") + t.name))
            return false;

    // Videos: the drawn picture, slowly zooming, under its narration.
    for (auto it = m_videos.begin(); it != m_videos.end(); ++it) {
        // The kind sits between the first and second colons of the macro, and the picture recipe
        // of that name becomes the video's still frame.
        const QString kind = it.key().section(':', 1, 1);
        const QString narration = kVoice + '\n' + it.key().section(':', 2).trimmed();
        media::Pcm sound = pcm.value(narration);
        media::Pcm padded;
        padded.sampleRate = sound.sampleRate;
        media::appendSilence(padded, kLeadMs);
        padded.samples.append(sound.samples);
        media::appendSilence(padded, kLeadMs);
        const QString base = m_work + '/' + it.value();
        const QString png = base + QStringLiteral(".png");
        // The still is stretched to 640x480, ignoring its aspect ratio, and the padded narration
        // is saved beside it.
        if (!media::writeWav(base + QStringLiteral(".wav"), padded)
            || !pictures::draw(kind).scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(png))
            return fail(QStringLiteral("cannot write the frames of %1").arg(it.value()));
        // ffmpeg loops the still at 15 fps, zooms 0.2% per frame around the centre up to 1.25x,
        // and uses -t to end the video at the padded narration's length.
        encode.append({QStringLiteral("ffmpeg"),
                       {"-loglevel", "error", "-y", "-loop", "1", "-framerate", "15", "-i", png, "-i",
                        base + QStringLiteral(".wav"), "-vf",
                        "zoompan=z='min(1+0.002*on,1.25)':x='iw/2-iw/zoom/2':y='ih/2-ih/zoom/2':d=1:s=640x480:fps=15,"
                        "format=yuv420p",
                        "-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac", "-b:a", "64k", "-t",
                        QString::number(padded.durationMs() / 1000.0, 'f', 3),
                        "-movflags", "+faststart", m_work + QStringLiteral("/media/") + it.value()}});
    }
    // The encode batch's result is the method's result, with any error written straight into
    // m_error.
    return media::runAll(encode, parallel, &m_error);
}

bool CourseBuilder::drawPictures()
{
    // Each collected recipe is drawn into the output pictures/ folder, and packages later copy the
    // pictures their content uses from here.
    const QString dir = m_out + QStringLiteral("/pictures");
    QDir().mkpath(dir);
    for (const QString &recipe : m_pictures) {
        const QString path = dir + '/' + pictures::fileName(recipe);
        if (!pictures::draw(recipe).save(path))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    return true;
}

// A lesson's catalogue entry: the table's fields without content, plus ids and a default track of
// LETS_START. A lesson with content also gets its package address and an update time that ends in
// the course version, so a new version changes the update time of every packaged lesson.
QJsonObject CourseBuilder::lessonRecord(const QJsonObject &lesson, int lessonId, int unitId) const
{
    QJsonObject out = lesson;
    out.remove(QStringLiteral("content"));
    out.insert("id", lessonId);
    out.insert("unit_id", unitId);
    if (!out.contains("track"))
        out.insert("track", "LETS_START");
    const QString content = lesson.value("content").toString();
    if (!content.isEmpty()) {
        out.insert("zip_url", QStringLiteral("file:packages/%1.zip").arg(lessonId));
        out.insert("update_time", QStringLiteral("2026-03-01 08:00:00 %1").arg(m_version));
    }
    return out;
}

// A lesson without content has no parts. Otherwise each part keeps its fields except the file,
// with macros rewritten as outside any content, gets the id lessonId*100+p+1 (the first part of
// lesson 110101 is 11010101), and records how many events its file holds.
QJsonArray CourseBuilder::partRecords(const QJsonObject &lesson, int lessonId)
{
    QJsonArray out;
    const QString key = lesson.value("content").toString();
    if (key.isEmpty())
        return out;
    const QJsonArray parts = m_contents.value(key).parts;
    for (int p = 0; p < parts.size(); ++p) {
        QJsonObject entry = parts.at(p).toObject();
        const QJsonObject file = entry.take(QStringLiteral("file")).toObject();
        entry = walkObject(entry, nullptr, -1, false);
        entry.insert("id", lessonId * 100 + p + 1);
        entry.insert("lesson_id", lessonId);
        entry.insert("event_count", eventCount(file));
        out.append(entry);
    }
    return out;
}

// Writes one zip per lesson with content, at packages/<lessonId>.zip. The ids follow the same
// scheme as writeCatalogue, so zip_url names the right file. A content placed in several lessons
// is packaged once per lesson, each time with that lesson's ids.
bool CourseBuilder::writePackages()
{
    const QJsonArray courses = m_catalogue.value("courses").toArray();
    for (int c = 0; c < courses.size(); ++c) {
        const QJsonArray levels = courses.at(c).toObject().value("levels").toArray();
        for (int l = 0; l < levels.size(); ++l) {
            const QJsonArray units = levels.at(l).toObject().value("units").toArray();
            for (int u = 0; u < units.size(); ++u) {
                // Course 1, level 2, unit 3 gives ((1*10)+2)*100+3 = 1203.
                const int unitId = ((c + 1) * 10 + l + 1) * 100 + u + 1;
                const QJsonArray lessons = units.at(u).toObject().value("lessons").toArray();
                for (int n = 0; n < lessons.size(); ++n) {
                    const QString key = lessons.at(n).toObject().value("content").toString();
                    if (key.isEmpty())
                        continue;
                    Content &content = m_contents[key];
                    const int lessonId = unitId * 100 + n + 1;
                    QList<QPair<QString, QByteArray>> entries;
                    for (int p = 0; p < content.parts.size(); ++p) {
                        const QJsonValue raw = content.parts.at(p).toObject().value("file");
                        // The part file is walked again without collecting, so macros now resolve
                        // to media paths and to the real time ranges from makeMedia.
                        QJsonObject file = walk(raw, &content, p, false).toObject();
                        file.insert("unit_id", unitId);
                        file.insert("lesson_id", lessonId);
                        file.insert("part_id", lessonId * 100 + p + 1);
                        // A part file that names no media of its own gets its whole part track,
                        // provided the part spoke anything.
                        if (!file.contains("media_filename") && !content.tracks.at(p).sentences.isEmpty()) {
                            file.insert("media_filename", trackRef(content, p));
                            file.insert("media_type", "audio");
                        }
                        entries.append({QStringLiteral("json%1.txt").arg(lessonId * 100 + p + 1),
                                        QJsonDocument(file).toJson(QJsonDocument::Indented)});
                    }
                    // content->files gathers every file referenced by every part over all walks,
                    // so the package carries all media of the content. Sorting fixes the order of
                    // the entries.
                    QStringList files = content.files.values();
                    files.sort();
                    for (const QString &f : files) {
                        // Audio and video come from the scratch media folder, and pictures from
                        // the output pictures folder.
                        QString source = m_work + QStringLiteral("/media/") + f;
                        if (!QFileInfo::exists(source))
                            source = m_out + QStringLiteral("/pictures/") + f;
                        const QByteArray data = readFile(source);
                        if (data.isEmpty())
                            return fail(QStringLiteral("no file %1 for content %2").arg(f, key));
                        entries.append({mediaPath(f), data});
                    }
                    const QString zip = QStringLiteral("%1/packages/%2.zip").arg(m_out).arg(lessonId);
                    if (!zipFiles(zip, entries))
                        return fail(QStringLiteral("cannot write %1").arg(zip));
                }
            }
        }
    }
    return true;
}

bool CourseBuilder::writeCatalogue()
{
    // The whole catalogue is walked without a content, so draw: macros become file:pictures/
    // references and say: strings become standalone audio.
    const QJsonObject tables = walkObject(m_catalogue, nullptr, -1, false);
    QJsonObject out;
    out.insert("version", m_version);
    out.insert("accounts", tables.value("accounts"));
    out.insert("notifications", tables.value("notifications"));
    out.insert("classes", tables.value("classes"));

    // Course tree with ids: course c, level c*10+l, unit level*100+u, lesson unit*100+n, part lesson*100+p.
    QHash<QString, QJsonObject> lessonByPath;
    QHash<QString, QJsonObject> unitByPath;
    QHash<QString, QJsonObject> courseByKey;
    QJsonArray courses;
    const QJsonArray tableCourses = tables.value("courses").toArray();
    for (int c = 0; c < tableCourses.size(); ++c) {
        QJsonObject course = tableCourses.at(c).toObject();
        const QString key = course.value("key").toString();
        const QJsonArray levels = course.take(QStringLiteral("levels")).toArray();
        // last_study is a level/unit/lesson/part path counted from 1. It is taken out of the
        // course and turned into last_study_record below.
        const QString lastStudy = course.take(QStringLiteral("last_study")).toString();
        course.insert("id", c + 1);
        QJsonArray levelsOut;
        for (int l = 0; l < levels.size(); ++l) {
            QJsonObject level = levels.at(l).toObject();
            const QJsonArray units = level.take(QStringLiteral("units")).toArray();
            const int levelId = (c + 1) * 10 + l + 1;
            level.insert("id", levelId);
            QJsonArray unitsOut;
            for (int u = 0; u < units.size(); ++u) {
                QJsonObject unit = units.at(u).toObject();
                const QJsonArray lessons = unit.take(QStringLiteral("lessons")).toArray();
                const int unitId = levelId * 100 + u + 1;
                unit.insert("id", unitId);
                QJsonArray lessonsOut;
                for (int n = 0; n < lessons.size(); ++n) {
                    const int lessonId = unitId * 100 + n + 1;
                    QJsonObject lesson = lessonRecord(lessons.at(n).toObject(), lessonId, unitId);
                    lesson.insert("parts", partRecords(lessons.at(n).toObject(), lessonId));
                    lessonsOut.append(lesson);
                    QJsonObject located = lesson;
                    located.insert("course_id", c + 1);
                    located.insert("course_type", course.value("type"));
                    located.insert("level_id", levelId);
                    located.insert("unit_name", unit.value("name"));
                    // lessonByPath keys are "<course>/<level>/<unit>/<lesson>", counted from 1.
                    // Each entry carries the course, level and unit context that tasks copy.
                    lessonByPath.insert(QStringLiteral("%1/%2/%3/%4").arg(key).arg(l + 1).arg(u + 1).arg(n + 1), located);
                }
                unit.insert("lessons", lessonsOut);
                unitByPath.insert(QStringLiteral("%1/%2/%3").arg(key).arg(l + 1).arg(u + 1), unit);
                unitsOut.append(unit);
            }
            level.insert("units", unitsOut);
            levelsOut.append(level);
        }
        course.insert("levels", levelsOut);
        if (!lastStudy.isEmpty()) {
            // For last_study "2/1/3/2", the lesson at key/2/1/3 and its second part are looked up.
            // Missing pieces count as 1, and a lesson or part that does not exist fails the build.
            const Path at = parsePath(key + '/' + lastStudy);
            const QJsonObject lesson = lessonByPath.value(
                    QStringLiteral("%1/%2/%3/%4").arg(key).arg(at.index.value(0) + 1).arg(at.index.value(1) + 1).arg(at.index.value(2) + 1));
            const QJsonArray parts = lesson.value("parts").toArray();
            const QJsonObject part = parts.at(at.index.value(3)).toObject();
            if (lesson.isEmpty() || part.isEmpty())
                return fail(QStringLiteral("course %1: no lesson part %2 to continue").arg(key, lastStudy));
            // The ids in this record are strings, unlike the numeric ids in the tree.
            course.insert("last_study_record",
                          QJsonObject{{"name", QStringLiteral("%1 · %2").arg(lesson.value("name").toString(),
                                                                             part.value("name").toString())},
                                      {"unit_id", QString::number(lesson.value("unit_id").toInt())},
                                      {"level_id", QString::number(lesson.value("level_id").toInt())},
                                      {"lesson_id", QString::number(lesson.value("id").toInt())},
                                      {"lesson_update_time", lesson.value("update_time")},
                                      {"part_id", QString::number(part.value("id").toInt())},
                                      {"lesson_name", lesson.value("name")},
                                      {"lesson_object_key", QStringLiteral("lesson-%1").arg(lesson.value("id").toInt())},
                                      {"parts", parts}});
        }
        courseByKey.insert(key, course);
        courses.append(course);
    }
    out.insert("courses", courses);

    // Looks a lesson up by its course/level/unit/lesson path. An unknown path records the error
    // and gives false.
    auto lessonAt = [&](const QString &path, QJsonObject *lesson) {
        *lesson = lessonByPath.value(path);
        return !lesson->isEmpty() || fail(QStringLiteral("no lesson %1").arg(path));
    };

    QJsonArray pt;
    // Each pt_lessons entry is a lesson path and becomes that lesson's id.
    for (const QJsonValue &p : tables.value("pt_lessons").toArray()) {
        QJsonObject lesson;
        if (!lessonAt(p.toString(), &lesson))
            return false;
        pt.append(lesson.value("id"));
    }
    out.insert("pt_lessons", pt);

    QJsonArray tasks;
    const QJsonArray tableTasks = tables.value("tasks").toArray();
    for (int i = 0; i < tableTasks.size(); ++i) {
        QJsonObject task = tableTasks.at(i).toObject();
        QJsonObject lesson;
        if (!lessonAt(task.take(QStringLiteral("lesson")).toString(), &lesson))
            return false;
        // Task ids are 501, 502 and so on, in table order.
        task.insert("id", 501 + i);
        task.insert("course_id", lesson.value("course_id"));
        task.insert("course_type", lesson.value("course_type"));
        task.insert("unit_id", lesson.value("unit_id"));
        task.insert("level_id", lesson.value("level_id"));
        task.insert("unit_name", lesson.value("unit_name"));
        task.insert("lesson_category", lesson.value("track"));
        task.insert("zip_url", lesson.value("zip_url"));
        task.insert("lesson_id", lesson.value("id"));
        task.insert("lesson_update_time", lesson.value("update_time"));
        task.insert("lesson_name", lesson.value("name"));
        task.insert("lesson_object_key", QStringLiteral("lesson-%1").arg(lesson.value("id").toInt()));
        QJsonArray parts;
        for (const QJsonValue &p : lesson.value("parts").toArray()) {
            const QJsonObject part = p.toObject();
            // tag_name falls back to the part's name, part_type repeats type, and every part
            // starts with status 0.
            parts.append(QJsonObject{{"id", part.value("id")},
                                     {"lesson_id", part.value("lesson_id")},
                                     {"name", part.value("name")},
                                     {"type", part.value("type")},
                                     {"part_type", part.value("type")},
                                     {"tag_name", part.value("tag_name").toString(part.value("name").toString())},
                                     {"picture_url", part.value("picture_url")},
                                     {"status", 0}});
        }
        task.insert("parts", parts);
        tasks.append(task);
    }
    out.insert("tasks", tasks);

    // Portfolio: per unit, the unit's parts as filters and the sample records.
    QJsonObject portfolio;
    // Keyed by unit id. The filters list every part of every lesson in the unit, in lesson order,
    // with string ids.
    for (const QJsonValue &v : tables.value("portfolio").toArray()) {
        const QJsonObject entry = v.toObject();
        const QString unitPath = entry.value("unit").toString();
        const QJsonObject unit = unitByPath.value(unitPath);
        if (unit.isEmpty())
            return fail(QStringLiteral("portfolio: no unit %1").arg(unitPath));
        const int unitId = unit.value("id").toInt();
        QJsonArray filters;
        QJsonArray allParts;
        for (const QJsonValue &l : unit.value("lessons").toArray())
            for (const QJsonValue &p : l.toObject().value("parts").toArray()) {
                allParts.append(p);
                filters.append(QJsonObject{{"name", p.toObject().value("name")},
                                           {"id", QString::number(p.toObject().value("id").toInt())}});
            }
        QJsonArray records;
        const QJsonArray tableRecords = entry.value("records").toArray();
        for (int i = 0; i < tableRecords.size(); ++i) {
            QJsonObject r = tableRecords.at(i).toObject();
            // A record's part counts from 1 over the unit's parts, defaults to the first and is
            // clamped to the last, so part 9 of a unit with 4 parts uses the fourth.
            const QJsonObject part = allParts.at(qMin(r.take(QStringLiteral("part")).toInt(1) - 1, allParts.size() - 1)).toObject();
            // Record ids are the unit id times 10 plus the position from 1, so the first record of
            // unit 1101 gets 11011.
            r.insert("id", QString::number(unitId * 10 + i + 1));
            r.insert("part_id", QString::number(part.value("id").toInt()));
            r.insert("partName", part.value("name"));
            r.insert("lesson_id", QString::number(part.value("lesson_id").toInt()));
            r.insert("unit_id", QString::number(unitId));
            records.append(r);
        }
        portfolio.insert(QString::number(unitId), QJsonObject{{"parts", filters}, {"records", records}});
    }
    out.insert("portfolio", portfolio);

    // The catalogue is written only after every lookup above has succeeded.
    if (!writeFile(m_out + QStringLiteral("/catalogue.json"), QJsonDocument(out).toJson(QJsonDocument::Indented)))
        return fail(QStringLiteral("cannot write the catalogue"));
    return true;
}
