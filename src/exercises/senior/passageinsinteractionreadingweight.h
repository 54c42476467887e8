#pragma once
#include <QPointer>

#include "pageneeds.h"
#include "reviewrepetitionitem.h"
#include "seniorpage.h"

class QVBoxLayout;

// One turn of a passage: the event's picture with its audio, or its video, while the sentence to
// say waits greyed in the answer row; when the segment ends the learner says it. One retry, one
// study row per turn, and after the part's last event the panel over the part's readings.
class PassageInsInteractionReadingWeight : public SeniorPage
{
    Q_OBJECT
public:
    explicit PassageInsInteractionReadingWeight(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void setKivranEvents(QVector<kivranevents> events);
    void loadData(const kivranevents event, const int step) override;
    void showAnswerRow();
    void showSR();

    ReViewRepetitionItem *answerRow() const { return m_row; }
    int readingCount() const { return m_readingCount; }

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_finishedSR(QString _result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void finishTurn();
    void endOfTurn();
    // The picture takes the place and the size of the small video.
    QSize mediaSize() const;

    QWidget *widget_3 = nullptr;
    QVBoxLayout *horizontalLayout_3 = nullptr;
    kivranevents m_currentEvent;
    int m_step = 0;
    int m_readingCount = 0;
    QPointer<ReViewRepetitionItem> m_row;
};
