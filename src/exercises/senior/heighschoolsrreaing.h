#pragma once
#include <QList>

#include "pageneeds.h"
#include "seniorlistpage.h"

#include "reviewcellwidgrt.h"

// Questions read aloud, three to a page: the current question's row is lit and the recording starts
// at once; a click on the row plays the question instead, a second click records again. Each
// answer ends with a study row, the last one with the accuracy panel.
class HeighSchoolSrReaing : public SeniorListPage
{
    Q_OBJECT
public:
    explicit HeighSchoolSrReaing(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;
    void showChooseItems();
    void startSR() override;

    QList<ReviewCellWidgrt *> rows() const;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_chooseFinish(int selectIndex);
    void slot_finishedSR(QString _result) override;

protected:
    void showStep(int step) override;
    void playCurrentMedia() override;

private:
    ReviewCellWidgrt *currentRow() const { return currentRowAs<ReviewCellWidgrt>(); }
};
