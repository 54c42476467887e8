#pragma once
#include <QVector>

#include "exercisepage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One text to read aloud under a large picture (or the event's video): the part's prompts, the
// event's media, then its steps; a reading colours the caption word by word, a cue follows
// shortly after, and one failed reading may be repeated. A pass does not end the event: the
// steps after the reading still run.
class PrimaryReadingSRWidget : public ExercisePage
{
    Q_OBJECT
public:
    explicit PrimaryReadingSRWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    static bool hasNothingToPlay(const kivranevents &event);
    // Whether the page puts the event's sentence to her before its steps: in its caption, or by
    // its sound or video.
    static bool saysSentence(const kivranevents &event);

    void loadData(const kivranevents event, const int step) override;

    // Pause between a result and its cue, and after the last step.
    static constexpr int kCueDelayMs = 300;
    static constexpr int kLastStepDelayMs = 1000;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_childEventItemFinish() override;
    void updateStyle();

protected:
    VideoPlace videoPlace() override;
    void mediaShown(StepMedia what, const QString &file) override;
    void resizeEvent(QResizeEvent *event) override;
    QSize videoSize() const override;

private:
    // The page's column: the picture (or video) over the caption.
    static QSize columnSize();
    void setupUi();
    void playEventMedia();
    void operaterchildEvents(const kivranchildEventsItem &child);
    void playNextChildEvent();
    void startSR();
    QString captionText() const;
    // The caption of an event as the page shows it; empty where the caption bar is hidden.
    static QString captionOf(const kivranevents &event);

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget1 = nullptr;
    QHBoxLayout *horizontalLayout_video = nullptr;
    QLabel *labelPicBg = nullptr;
    QWidget *widget3 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_text = nullptr;

    QString m_answerText;
    QVector<kivranchildEventsItem> m_childEvents;
    int m_childIndex = 0;
    bool m_lastReadingRight = false;
    // One retry per event: a right reading in between does not give another.
    AnswerRules::TwoStrikeRetry m_retry{{{27, QStringLiteral("playNext")},
                                         {26, QStringLiteral("repeat")},
                                         {26, QStringLiteral("playNext")},
                                         true,
                                         false,
                                         false}};
};
