#pragma once
#include <QList>

#include "juniorpage.h"
#include "pageneeds.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A sentence with a blank over its candidate words: the learner reads the whole sentence aloud,
// and it turns blue or red by the score. Before the one retry the model reading is played.
class MReadAndSpeakFillInSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReadAndSpeakFillInSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playSystemFinished(QString _str);
    void slot_playerFinished();
    void slot_showSR();
    void slot_finishedSR(QString jsonStr);
    void slot_showItems();
    void slot_operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange);

    void slot_playOverThenNext(QString) override { slot_playerFinished(); }
    void slot_recordFinish(QString _jsonStr) override { slot_finishedSR(_jsonStr); }
    void slot_playSystemFinish(QString _str) override { slot_playSystemFinished(_str); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange) override;

private:
    void setupUi();

    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QGridLayout *gridLayout = nullptr;

    QList<kivranDataListItem> m_selectedItems;
    kivranevents &m_currentEventInfo = m_operateDataInfo;
    int m_contentId = 0;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QStringLiteral("playNext"), QStringLiteral("playAgain"),
                                                  QStringLiteral("playNext"))};
};
