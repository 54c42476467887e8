#pragma once
#include "pageneeds.h"
#include "vocabularygridpage.h"

// The pupil looks at the words and listens: a click on a card shows the word in the panel and
// plays its sound, a second click its second sound. The words' steps run on the pupil's own
// recordings (the bottom bar's speak and listen buttons); when the current word's steps are used
// up the next word follows, and after the last one the page ends the part.
class VocabularyLookListen : public VocabularyGridPage
{
    Q_OBJECT
public:
    explicit VocabularyLookListen(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_childEventItemFinish() override;
    void slot_searchItem(kivranevents _data, int _num) override;

protected:
    VideoPlace videoPlace() override;
    void showPanel(StepMedia what) override;
};
