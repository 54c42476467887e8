#pragma once
#include <QVector>

#include "juniorpage.h"
#include "pageneeds.h"

class ClickedLabel;
class QHBoxLayout;
class QVBoxLayout;

// One sentence of a recap passage: its audio with the picture, or its video, then the event's
// child steps in order (record, hear the recording, speak for a score, hear the sentence again),
// with one retry of the spoken step.
class MRecapPassageRepetitionSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MRecapPassageRepetitionSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;
    void operaterchildEvents(const kivranchildEventsItem item);

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_childEventItemFinish() override;

protected:
    VideoPlace videoPlace() override;
    void mediaShown(StepMedia what, const QString &file) override;

private:
    void setupUi();
    void playEventMedia();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widgetPic = nullptr;
    QHBoxLayout *horizontalLayout_video = nullptr;
    ClickedLabel *labelPic = nullptr;

    QVector<kivranchildEventsItem> m_childEventList;
    // A settled wrong reading does not start the count again: a further one settles at once.
    AnswerRules::TwoStrikeRetry m_retry{{{kSecondCues.right, QStringLiteral("yes")},
                                         {kSecondCues.again, QStringLiteral("again")},
                                         {kSecondCues.settled, QStringLiteral("yes")},
                                         true,
                                         false}};
};
