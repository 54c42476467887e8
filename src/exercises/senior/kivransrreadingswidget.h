#pragma once
#include <QList>
#include <QPointer>

#include "pageneeds.h"
#include "seniorpage.h"

class ReViewRepetitionItem;

// Several sentences of one event read aloud in turn, one row each: the current row is lit and
// recorded at once, every scored sentence writes its own study row, and the event's reply (by the
// last sentence's verdict) follows the last one.
class KivranSRReadingsWidget : public SeniorPage
{
    Q_OBJECT
public:
    explicit KivranSRReadingsWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    static bool passesOver(const kivranevents &event);

    void loadData(const kivranevents event, const int step) override;
    void showItems();
    void startSR();

    QList<ReViewRepetitionItem *> rows() const;
    int currentSentence() const { return m_currentIndex; }

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_chooseFinish(int selectIndex);
    void slot_finishedSR(QString _result) override;

private:
    ReViewRepetitionItem *currentRow() const;

    QList<QPointer<ReViewRepetitionItem>> m_rows;
};
