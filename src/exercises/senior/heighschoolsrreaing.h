#pragma once
#include <QList>
#include <QPointer>

#include "seniorpage.h"

class ReviewCellWidgrt;

// Questions read aloud, three to a page: the current question's row is lit and the recording starts
// at once; a click on the row plays the question instead, a second click records again. Each
// answer ends with a study row, the last one with the accuracy panel.
class HeighSchoolSrReaing : public SeniorPage
{
    Q_OBJECT
public:
    explicit HeighSchoolSrReaing(QWidget *parent = nullptr);

    // The part's events. The course page gives them before the first event, the mastery test
    // after it: an event that came first is shown once they are here.
    void setKivranEvents(QVector<kivranevents> events);
    void loadData(const kivranevents event, const int step) override;
    void showChooseItems();
    void startSR();

    QList<ReviewCellWidgrt *> rows() const;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_chooseFinish(int selectIndex);
    void slot_finishedSR(QString _result) override;

protected:
    void rescaleRows() override;

private:
    void showStep(int step);
    ReviewCellWidgrt *currentRow() const;

    QList<QPointer<ReviewCellWidgrt>> m_rows;
    int m_firstIndex = 0;
    bool m_waitingForList = false;
    int m_waitingStep = 0;
};
