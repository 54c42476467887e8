#pragma once
#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// A recap passage read aloud sentence by sentence, one event per sentence: the passage beside the
// event's picture with the current sentence in black, the spoken sentence coloured word by word,
// and one retry.
class MRecapPassageReadingSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MRecapPassageReadingSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

public slots:
    void slot_showSR();
    void slot_finishSR(QString jsonStr);
    void slot_playSystemFinished(QString _str);
    void loadData(kivranevents _dataInfo, int _currentOperateNum) override;
    void setAllEventList(kivranevents_t allEventsList);
    void showCurrentSentence();
    void updateSentenceAfterSRWithSRResult(QString jsonStr);

    void slot_playOverThenNext(QString) override { slot_showSR(); }
    void slot_recordFinish(QString _jsonStr) override { slot_finishSR(_jsonStr); }
    void slot_playSystemFinish(QString _str) override { slot_playSystemFinished(_str); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    // The sentence being read (the event loaded when the list lacks it).
    kivranevents currentSentence() const;

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *imageView = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *contentLabel = nullptr;

    kivranevents_t m_allEventsList;
    int m_currentOperateNum = 0;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QStringLiteral("playNext"), QStringLiteral("repeat"),
                                                  QStringLiteral("playNext"))};
};
