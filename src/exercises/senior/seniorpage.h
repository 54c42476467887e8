#pragma once
#include <QVector>

#include "exercisepage.h"
#include "seniorchecks.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// What the senior-high pages share on top of the exercise frame: the list form (a picture beside
// a column of rows, the accuracy overlay over all), the reply segment chosen by the verdict, the
// end of an event with the accuracy panel after the last one, and the family's retry count.
class SeniorPage : public ExercisePage
{
    Q_OBJECT
public:
    explicit SeniorPage(QWidget *parent = nullptr);

public slots:
    // Every judged engine result comes here, once, for the attempt the page started.
    virtual void slot_finishedSR(QString _result) { Q_UNUSED(_result) }
    void slot_recordFinish(QString _jsonStr) override { slot_finishedSR(_jsonStr); }

protected:
    // The list form: `widget` over the page with the picture `labelPic` and the row column
    // `verticalLayou`, and the overlay `widget_result`.
    void buildListForm(const QString &objectName);
    // Empties the row column; the rows are deleted.
    void clearRows();
    void addRow(QWidget *row);

    // Audio plays; a reply that is no audio cannot end by itself, so it counts as heard at once.
    // The reply of the last verdict, with the invoker "select".
    void operaterSelect();
    // The event is over: the reply when it has one, else the end of the event.
    void finishEvent();
    // The end of an event of the page's list: after the last one the accuracy panel and the next
    // event 3000 ms later, otherwise the next event after 1000 ms.
    void endOfEvent();
    // "正确率为 right/total" over the page, with the group's right rows and the list's size (or
    // the page's own total).
    void showAccuracyPanel();
    void showAccuracyPanel(int total);
    // Reference texts reach the engine trimmed, with single blanks.
    bool startReading(const QString &text);

    void resizeEvent(QResizeEvent *event) override;
    virtual void rescaleRows() {}

    QVector<kivranevents> m_eventList;
    int m_currentIndex = 0;
    bool m_rightFlag = false;
    AnswerRules::TwoStrikeRetry m_retry = SeniorChecks::retryRule();

    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelPic = nullptr;
    QVBoxLayout *verticalLayou = nullptr;
};
