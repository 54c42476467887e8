#pragma once
#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A comprehension question: one question of the event chosen at random, its options as tiles
// beside the event's picture, two tries, the question's own steps and its explanation, and on
// the last event of a listening or dialog part the accuracy summary.
class ZamtoComprehensionWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit ZamtoComprehensionWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    static bool passesOver(const kivranevents &event);

    void setAllEventList(kivranevents_t _events);
    void loadData(const kivranevents _event, const int _step) override;

public slots:
    void slot_chooseFinish(bool _isCorrect, QString _str, int id);
    void slot_playOverThenNext(QString _invoker) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_childEventItemFinish() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange) override;

private:
    void setupUi();
    void showItems();
    void showEventStill();
    void operaterSelect();
    void operaterchildEvents(const kivranchildEventsItem _step);
    void showNextOrResult();
    void showResult();
    const kivranMultipleChoicesItem &question() const { return m_multipleChoicesList.at(m_questionIndex); }

    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QWidget *widget_3 = nullptr;
    QHBoxLayout *horizontalLayout_video = nullptr;
    QLabel *labelPic = nullptr;
    QVBoxLayout *verticalLayout = nullptr;

    QVector<kivranMultipleChoicesItem> m_multipleChoicesList;
    int m_questionIndex = 0;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QString(), QStringLiteral("chooseAgain"), QString())};
};
