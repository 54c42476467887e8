#pragma once
#include "pageneeds.h"
#include "vocabularygridpage.h"

// The part's words one after another without being asked: each word's sound, then its steps
// (record, hear it back, say it for a score), then the next word; a click on a card jumps to that
// word. Every judged word writes its own row. After the last word the page ends the part.
class VocabularyLookAndRepeat : public VocabularyGridPage
{
    Q_OBJECT
public:
    explicit VocabularyLookAndRepeat(QWidget *parent = nullptr);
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
    void resizeEvent(QResizeEvent *event) override;

private:
    // The word takes the panel's width at a size its box allows: alone in the panel while its
    // sound plays, under the clip while a clip does.
    void fitWord();
};
