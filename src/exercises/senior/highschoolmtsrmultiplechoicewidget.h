#pragma once
#include "exercisepage.h"
#include "pageneeds.h"

class QLabel;
class QVBoxLayout;

// The mastery test's spoken question: the event's audio (and a spoken question after it), then a
// prompt, or the options, and a recording. The first scored attempt decides: one row, the event's
// points on a right answer, and the next question a second later. No cue, no second try.
class HighSchoolMTSRMultipleChoiceWidget : public ExercisePage
{
    Q_OBJECT
public:
    explicit HighSchoolMTSRMultipleChoiceWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;
    // The pause between a decided answer and the next question.
    static constexpr int kNextMs = 1000;

    void showRepetitionPrompt();
    void startSpeechRecognition();

    QLabel *promptLabel() const { return label; }

public slots:
    void slot_playerFinished();
    void slot_showNextChoice();
    void slot_finishSR(QString jsonStr);
    void slot_playOverThenNext(QString _invoker) override;
    void slot_recordFinish(QString _jsonStr) override { slot_finishSR(_jsonStr); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *label = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    kivranevents m_currentEvent;
    int m_step = 0;
    bool m_isMtTextPlayed = false;
    int m_contentId = 1;
};
