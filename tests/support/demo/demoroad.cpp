/*
 * Owns an end-to-end run: a temporary root, the demo server, the spoken answers made with
 * espeak-ng and sox, and the pupil that drives the program. start must come before openLesson. The
 * destructor ends the pupil before the server, and m_root, the first member declared, is destroyed
 * last. Every failure is noted through fail, which error() returns.
 */
#include "demoroad.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

DemoRoad::DemoRoad() = default;

DemoRoad::~DemoRoad()
{
    // The pupil is ended before the server, so the program does not see its server disappear while
    // it still runs.
    m_pupil.reset();
    m_server.reset();
}

bool DemoRoad::hasSampleCourse()
{
    return !DemoServerHost::sampleCourseDir().isEmpty();
}

bool DemoRoad::fail(const QString &why)
{
    m_error = why;
    return false;
}

Pupil::Answer DemoRoad::say(const QString &text, int wordsPerMinute)
{
    // The key joins pace and text, so "hello" at 0 and at 140 words per minute give two
    // recordings. A repeated pair returns the cached answer.
    const QString key = QString::number(wordsPerMinute) + QLatin1Char('|') + text;
    if (m_said.contains(key))
        return m_said.value(key);
    // Files are numbered by the cache size, so each new key gets its own file.
    const QString wav = m_root.filePath(QStringLiteral("said-%1.wav").arg(m_said.size()));
    const QString raw = wav + QStringLiteral(".raw.wav");
    QStringList espeak;
    if (wordsPerMinute > 0)
        espeak << QStringLiteral("-s") << QString::number(wordsPerMinute);
    espeak << QStringLiteral("-w") << raw << text;
    // espeak-ng writes in its own format, and sox then converts that file to the 16 kHz mono
    // 16-bit WAV that the fake microphone plays.
    if (QProcess::execute(QStringLiteral("espeak-ng"), espeak) != 0
        || QProcess::execute(QStringLiteral("sox"), {raw, QStringLiteral("-r"), QStringLiteral("16000"),
                                                     QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                                                     QStringLiteral("16"), wav})
               != 0) {
        fail(QStringLiteral("espeak-ng and sox make the spoken answers (\"%1\" failed)").arg(text));
        // A failed answer is not cached, so the next call with the same text tries again.
        return {};
    }
    // 44 bytes of WAV header, then 32 bytes a millisecond.
    const int ms = int((QFileInfo(wav).size() - 44) / 32);
    if (ms <= 0) {
        fail(QStringLiteral("espeak-ng said nothing for \"%1\"").arg(text));
        return {};
    }
    const Pupil::Answer answer = Pupil::Answer::speak(wav, ms);
    m_said.insert(key, answer);
    return answer;
}

void DemoRoad::setMicrophone(const Pupil::Answer &answer)
{
    qputenv("YELT_FAKE_MIC_WAV", QFile::encodeName(answer.wav));
}

bool DemoRoad::start()
{
    m_server.reset(new DemoServerHost(m_root.filePath(QStringLiteral("server-state"))));
    QString why;
    if (!m_server->start(&why))
        return fail(why);
    // The URLs are set before prepareProgram and the pupil start, so the program reaches this
    // server from its first request.
    qputenv("YELT_SERVER_URL", m_server->baseUrl().toUtf8());
    qputenv("YELT_LOOKUP_URL", m_server->lookupUrl().toUtf8());
    Pupil::prepareProgram();
    m_pupil.reset(new Pupil);
    m_pupil->start();
    return true;
}

bool DemoRoad::openLesson(const Lesson &where, const QString &user, const QString &password)
{
    if (!m_pupil)
        return fail(QStringLiteral("the road was not started"));
    // The steps stop at the first that fails. An empty level skips chooseLevel.
    const bool opened = m_pupil->logIn(user, password) && m_pupil->enterCourse(where.course)
                        && (where.level.isEmpty() || m_pupil->chooseLevel(where.level))
                        && m_pupil->openUnit(where.unit) && m_pupil->openLesson(where.lesson);
    // fail returns false, so a failed step yields false and error() takes the pupil's reason.
    return opened || fail(m_pupil->error());
}
