/*
 * Runs the speaking pages against the real speech service while the scripted engine holds its
 * results back until a test releases them. setUpCase installs the fakes, a one-second tone as the
 * microphone, quiet dialogs and a recorder of the texts sent for scoring, and points the service
 * at the scripted engine. setUpTest scripts the held result and starts the engine, so it must
 * follow setUpCase. engineAnswers releases the held results, and actions then lists the rows, cues
 * and speech requests that followed.
 */
#include "latespeechrig.h"

#include <QCoreApplication>
#include <cmath>

#include "courseservicefakes.h"
#include "exerciseservices.h"
#include "exercisetestkit.h"
#include "mediadialogs.h"
#include "recordingfile.h"
#include "scriptedengine.h"
#include "speechrecognitionmanage.h"
#include "studyrowsink.h"

namespace {

// Fills one second of 16 kHz 16-bit samples (16000 samples, 32000 bytes) with a 330 Hz sine at
// amplitude 6000, below the 16-bit limit of 32767.
QString writeTone(const QString &path)
{
    QByteArray pcm(16000 * 2, '\0');
    auto *s = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < 16000; ++i)
        s[i] = qint16(6000 * std::sin(2 * M_PI * 330 * i / 16000.0));
    writeRecording(path, pcm);
    return path;
}

} // namespace

SpeechRecognitionManage *LateSpeechRig::speech()
{
    return SpeechRecognitionManage::instance();
}

void LateSpeechRig::setUpCase()
{
    qputenv("YELT_FAKE_MIC_SPEED", "20");
    qputenv("YELT_FAKE_MIC_WAV", writeTone(m_tmp.filePath("mic.wav")).toUtf8());
    mediadialogs::setMessageBoxHook([](const QString &, const QString &, const QString &, const QString &, bool) {
        return 0;
    });
    mediadialogs::setToastHook([](const QString &, int) {});
    CourseServiceFakes::install();
    // Speech goes to the real service; media and cues stay on the fakes.
    const auto real = ExerciseServices::defaults().startSpeech;
    // Each text is noted before the real service scores it, so speechTexts and actions see even an
    // attempt whose result never arrives.
    ExerciseServices::instance().startSpeech = [this, real](const QString &text, int mode) {
        m_speech << text;
        return real(text, mode);
    };
    speech()->setEngineApi(scriptedengine::api());
    speech()->setTimerIntervals(20, 25000, 5000);
}

void LateSpeechRig::tearDownCase()
{
    qunsetenv("YELT_FAKE_MIC_WAV");
}

void LateSpeechRig::setUpTest(const QByteArray &result)
{
    scriptedengine::Script script;
    script.resultMessage = result;
    script.holdResults = true;
    scriptedengine::reset(script);
    // The engine starts again after the reset, so every test begins with the newly scripted result
    // and no state from the last test.
    speech()->engineInit();
    CourseServiceFakes::clearRequests();
    m_speech.clear();
}

void LateSpeechRig::tearDownTest()
{
    // Stops any recording still running before the script is reset, so no held result reaches the
    // next test.
    speech()->recordStop(QStringLiteral("end"));
    scriptedengine::reset();
    QCoreApplication::processEvents();
}

int LateSpeechRig::engineAnswers()
{
    const int n = scriptedengine::deliverHeld();
    scriptedengine::waitIdle();
    // A second turn of the event loop runs the work that handlers of the delivered results posted
    // during the first turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return n;
}

QStringList LateSpeechRig::actions(const StudyRowSink &sink, int requestsFrom, int speechFrom) const
{
    // The list has rows first, then cues, then speech texts, so it does not show how the three
    // kinds interleaved in time.
    QStringList out = exercisetest::rows(sink.groupId());
    out += exercisetest::cues(exercisetest::since(requestsFrom));
    for (const QString &s : m_speech.mid(speechFrom))
        out << "speech " + s;
    return out;
}
