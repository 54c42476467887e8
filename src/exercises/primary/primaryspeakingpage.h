#pragma once
#include <QPointer>
#include <QVector>

#include "answerrules.h"
#include "exercisepage.h"

class TopControlWidget;

// The step machine the primary speaking pages share: the part's prompts on the first event that
// takes them, the event's own media, its child steps (record, replay, speak for a score, hear it
// again), the judge with trophies on the top bar, cue 27 or 26 and one retry per sentence, and the
// hand-over after a pause of the page's own length. A page sets its form and overrides what its
// kind does differently; everything it awaits goes through the exercise frame, so a late report
// of another event or page never moves it.
class PrimarySpeakingPage : public ExercisePage
{
    Q_OBJECT
public:
    explicit PrimarySpeakingPage(int moveDelayMs, QWidget *parent = nullptr);

    // The course page's top bar; its trophy row is hidden until the next judged attempt.
    void setTopControlWidget(TopControlWidget *topControlWidget);

    static const AnswerRules::TwoStrikeRetry::Rule kRetryRule;
    // The bar under the picture that carries the sentence: grey on the primary tracks (school
    // types 1 and 2), dark blue on the others.
    static QString captionBarStyle(int schoolType);

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_childEventItemFinish() override;

protected:
    // One judged attempt as the page reads it from the engine's result.
    struct Attempt
    {
        bool scored = false;
        bool right = false;
        // The score the trophies are lit by.
        int score = 0;
    };

    // Starts the event: a fresh retry (every sentence gets its own), the first child step next,
    // the part's prompts when this is the first event to take them (a video event then shows its
    // first frame while they play, when holdVideo), else the event's media at once.
    void startEvent(const kivranevents &event, int step, bool holdVideo);
    // The event's own media with the current invoker.
    void playEventMedia();
    // Runs the next child step, or hands over once there is none left.
    void nextChildStep();
    void moveOn() { delayPlayNext(m_moveDelayMs); }
    // The largest size of the picture's own shape inside the box (the box when it cannot be read),
    // so that no window size stretches a lesson picture out of shape.
    static QSize fitPicture(const QString &path, const QSize &box);

    virtual void operaterchildEvents(const kivranchildEventsItem &item);
    // The "repeat" step: the event's media again, ending the event (most pages).
    virtual void repeatStep();
    // What the "sr" step asks the engine for.
    virtual QString speechText() const { return m_operateDataInfo.text; }
    virtual int speechMode() const { return 0; }
    // The "overall" score by default.
    virtual Attempt readAttempt(const QString &json) const;

    QVector<kivranchildEventsItem> m_childEvents;
    int m_childIndex = -1;
    QPointer<TopControlWidget> m_topControlWidget;
    AnswerRules::TwoStrikeRetry m_retry{kRetryRule};
    int m_moveDelayMs;
    // An attempt the engine did not score puts the trophy row to none (it fails like a low score).
    bool m_unscoredClearsTrophies = true;

private:
    void judge(const Attempt &attempt);
};
