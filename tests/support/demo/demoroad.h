#pragma once
#include <QMap>
#include <QString>
#include <memory>

#include "demoserverhost.h"
#include "pupil.h"
#include "tempdataroot.h"

// What every end-to-end road sets up before its first step: a temporary data root, the demo
// server with the sample course, the program pointed at that server and prepared as main()
// prepares it, the spoken answers the pupil will give, and a pupil at the log-in window. The
// road owns them all and ends them in the right order: the pupil (and with it the program)
// before the server, the server before the data root it writes into.
class DemoRoad
{
public:
    // Where a lesson lies in the sample course. An empty level is a course with one level,
    // whose units show as soon as the course opens.
    struct Lesson
    {
        QString course;
        QString level;
        QString unit;
        QString lesson;
    };

    DemoRoad();
    ~DemoRoad();

    // False when no sample course was made; a road then skips.
    static bool hasSampleCourse();

    // `text` read by espeak-ng and delivered as the fake microphone delivers it (16 kHz mono
    // 16-bit), made once per text and pace below the data root. `wordsPerMinute` 0 is the voice's
    // own pace. On failure the answer names no file and error() says why.
    Pupil::Answer say(const QString &text, int wordsPerMinute = 0);
    // The fake microphone delivers this answer's recording whenever nothing else is said.
    static void setMicrophone(const Pupil::Answer &answer);

    // Starts the server, points the program at it, prepares the program and starts the pupil,
    // who then sees the log-in window. False, with error() saying why, when the server does not
    // start.
    bool start();
    // Logs in and opens the lesson through its course, level and unit; waits for its part menu.
    bool openLesson(const Lesson &where, const QString &user = QStringLiteral("demo"),
                    const QString &password = QStringLiteral("demo"));

    Pupil *pupil() const { return m_pupil.get(); }
    DemoServerHost *server() const { return m_server.get(); }
    const TempDataRoot &root() const { return m_root; }
    QString error() const { return m_error; }

private:
    bool fail(const QString &why);

    TempDataRoot m_root;
    std::unique_ptr<DemoServerHost> m_server;
    std::unique_ptr<Pupil> m_pupil;
    QMap<QString, Pupil::Answer> m_said;
    QString m_error;
};
