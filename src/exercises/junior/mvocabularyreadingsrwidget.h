#pragma once
#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QListWidget;
class QVBoxLayout;

// A word read aloud: its picture and text, its audio, then the learner's reading scored against
// the word, with one retry after hearing the word again. Every word of the part stands in a strip
// of picture tiles below, the ones before the current word framed.
class MVocabularyReadingSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MVocabularyReadingSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void setAllEventList(kivranevents_t _events);
    void loadData(const kivranevents _event, const int _step) override;

private slots:
    void slot_playSystemFinished(QString _str);
    void slot_playSystemMedia(int _index, QString _flag);
    void slot_operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange);
    void slot_playerFinished();
    void slot_showSR();
    void slot_finishedSR(QString jsonStr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange) override;
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;

private:
    void setupUi();
    void fitStripHeight();

    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetPic = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *coverImageView = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *scoreLabel = nullptr;
    QListWidget *listWidget = nullptr;

    int m_currentOperateNum = 0;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QStringLiteral("playNext"), QStringLiteral("playAgain"),
                                                  QStringLiteral("playNext"))};
};
