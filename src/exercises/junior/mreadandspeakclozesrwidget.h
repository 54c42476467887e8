#pragma once
#include <QList>
#include <QStringList>

#include "juniorpage.h"
#include "pageneeds.h"
#include "readandclickparts.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// Sentences with one blank each over their missing words: the learner reads the complete
// sentences aloud one after another, and once all are read each blank shows its word in blue
// (passed) or red. "提交" shows the share of passed sentences; in a quiz part the page moves on
// by itself after the last sentence.
class MReadAndSpeakClozeSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReadAndSpeakClozeSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

    // How often a sentence the engine did not score is asked for again before it counts as failed.
    static constexpr int kMaxReasks = 2;

public slots:
    void slot_playSystemFinished(QString _str);
    void slot_playerFinished();
    void slot_finishedSR(QString jsonStr);
    void showSR();
    void showItems();
    void showFinialAction() { caculateFinialScore(); }
    void updateContent();
    void caculateFinialScore();
    void on_pushButton_clicked();

    void slot_playOverThenNext(QString) override { slot_playerFinished(); }
    void slot_recordFinish(QString _jsonStr) override { slot_finishedSR(_jsonStr); }
    void slot_playSystemFinish(QString _str) override { slot_playSystemFinished(_str); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    // Keeps the result of the sentence just read and goes to the next one.
    void addResult(const SpeechRecognitionInfo &result);
    // Passed sentences as a share of the event's options (or of its sentences, when they are more).
    double passShare() const;

    ReadAndClickParts::ResultCard m_card;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QWidget *backgroundView = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QGridLayout *gridLayout = nullptr;
    ReadAndClickParts::SubmitBar m_bar;

    QList<kivranDataListItem> m_selectedItems;
    // The event shown, its options shuffled; the event as loaded gives each blank its word.
    kivranevents &m_currentEventInfo = m_operateDataInfo;
    kivranevents m_answerEventInfo;
    QStringList m_answerList;
    QStringList m_sentenceList;
    QList<SpeechRecognitionInfo> m_srResultList;
    int m_srIndex = 0;
    int m_reasks = 0;
    bool m_submitted = false;
};
