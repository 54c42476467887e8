#pragma once
#include <QList>

#include "pageneeds.h"
#include "seniorlistpage.h"

#include "reviewrepetitionitem.h"

// Sentences heard and repeated, three to a page: the sentence plays, the recording follows, and
// the sentence shows coloured word by word once it is scored. An event without a reply goes on to
// the next sentence of the list by itself.
class ReviewReprtitionWeight : public SeniorListPage
{
    Q_OBJECT
public:
    explicit ReviewReprtitionWeight(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;
    void showItems();
    void startSR() override;

    QList<ReViewRepetitionItem *> rows() const;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_chooseFinish(int selectIndex);
    void slot_finishedSR(QString _result) override;

protected:
    void showStep(int step) override;
    void playCurrentMedia() override { playSentence(); }

private:
    void playSentence();
    void goOnByItself();
    ReViewRepetitionItem *currentRow() const { return currentRowAs<ReViewRepetitionItem>(); }
};
