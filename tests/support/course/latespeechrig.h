#pragma once
#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

class SpeechRecognitionManage;
class StudyRowSink;

// The set-up of the late-score tests of the speaking pages: the real speech service on the
// scripted engine, which keeps its results back until asked, the fake microphone on a one-second
// tone, media and cues on the fakes of the exercise services, and a record of the texts the pages
// asked to be scored.
class LateSpeechRig
{
public:
    // Once per test case.
    void setUpCase();
    void tearDownCase();
    // Once per test, after the part is opened: the engine holds `result` for every attempt.
    void setUpTest(const QByteArray &result);
    void tearDownTest();

    static SpeechRecognitionManage *speech();
    // Lets the engine's held results arrive; returns how many it had.
    int engineAnswers();
    // What the page did since `requestsFrom`, `speechFrom`: its rows, cues and further speech.
    QStringList actions(const StudyRowSink &sink, int requestsFrom, int speechFrom) const;
    // The texts the pages asked the speech service to score, since the test began.
    const QStringList &speechTexts() const { return m_speech; }

private:
    QTemporaryDir m_tmp;
    QStringList m_speech;
};
