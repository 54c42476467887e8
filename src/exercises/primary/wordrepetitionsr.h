#pragma once
#include "pageneeds.h"
#include "vocabularygridpage.h"

// The pupil picks the words: a click on a card shows the word in the panel, plays its sound and
// then has it spoken for a score, shown as trophies on that card; each judged word writes its own
// row. The page never ends the part by itself: the pupil leaves it through the course page.
class WordRepetitionSr : public VocabularyGridPage
{
    Q_OBJECT
public:
    explicit WordRepetitionSr(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_childEventItemFinish() override {}
    void slot_searchItem(kivranevents _data, int _num) override;

protected:
    VideoPlace videoPlace() override;
    void showPanel(StepMedia what) override;
};
