#pragma once
#include <map>

#include "juniorphotopage.h"
#include "pageneeds.h"

// The newer correct-photo page: nothing is asked; after the introduction and the event's own
// segment the learner finds every right picture in any order. A right pick plays the item's own
// segment; a wrong picture pressed a second time counts as a failed pick.
class MNewClickToCorrectPhoto : public CorrectPhotoPage
{
    Q_OBJECT
public:
    explicit MNewClickToCorrectPhoto(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playOverThenNext(QString _str) override;
    void slot_selectFinishWithItemInfo(kivranDataListItem _item, int _num, ClickToCorrectPhotoItem *_correctPhotoItem);
    void updateItems();
    void slot_playSystemFinish(QString _str) override;
    bool isSelect(QString picture) const;

private:
    // The introduction and the event's own segment have been heard.
    void soundsEnded();
    // Every pick decided: the row is due once the last cue ends.
    bool allDecided() const { return m_answeredNum == m_pictureItemMap.size(); }

    int m_answeredNum = 0;
    int m_rightNum = 0;
    QVector<kivranDataListItem> m_selectedItemList;
    kivranDataListItem m_lastSelectedItem;
    std::map<const ClickToCorrectPhotoItem *, AnswerRules::TwoStrikeRetry> m_tileRetries;
    int m_rightItemId = 0;
};
