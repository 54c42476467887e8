#pragma once
#include "juniorphotopage.h"
#include "pageneeds.h"

// Pictures over the part's background; the event's right items are asked one after another by
// their own segments, and the learner clicks the matching picture. A right click (or a
// question given up after two wrong clicks) turns the asked tile into its answer picture.
class MClickToCorrectPhoto : public CorrectPhotoPage
{
    Q_OBJECT
public:
    explicit MClickToCorrectPhoto(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playOverThenNext(QString _str) override;
    void slot_selectFinishWithItemInfo(kivranDataListItem _item, int _num, ClickToCorrectPhotoItem *_correctPhotoItem);
    void updateItems();
    void slot_playSystemFinish(QString _str) override;

private:
    void askQuestion();
    // The row's content: the question at the position of the right count, or the last question
    // when every question was right.
    int rowContentId() const;

    int m_currentItemNum = 0;
    int m_rightNum = 0;
    QVector<kivranDataListItem> m_rightItemList;
    // One retry per question; a decided question starts the count again.
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kSecondCues, QString(), QStringLiteral("again"), QString())};
};
