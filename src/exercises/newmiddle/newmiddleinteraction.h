#pragma once
#include <QVector>

#include "newmiddlepage.h"
#include "pageneeds.h"

class QLabel;
class QVBoxLayout;

// A scene picture with a speech bubble under it: the event's audio, then the learner says one of
// the options aloud; the speech service recognises it among the right answers, the options take
// their colours, a cue answers and the course moves on.
class NewMiddleInteraction : public NewMiddlePage
{
    Q_OBJECT
public:
    // How long the picture shows before the speech bubble comes.
    static constexpr int kBubbleDelayMs = 2000;
    // The height of the bubble's tail above its white body at 960 x 600; it grows with the window.
    static constexpr int kBubbleTail = 24;
    static int bubbleTail(float scale);

    explicit NewMiddleInteraction(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    // What the learner's words are recognised against: the right options' answers, "|" between
    // them, each the option's answer or else its text.
    static QString rightAnswers(const QVector<kivranDataListItem> &items);
    // The right answers as the speech service is asked to recognise them: a "-" is a blank there.
    static QString recognised(const QString &answers);

    void loadData(const kivranevents event, const int step) override;
    void showGeometry();
    void showItems(const QVector<kivranDataListItem> &items);

public slots:
    void slot_playSystemFinish(QString _str) override;
    void slot_playOverThenNext(QString _invoker) override;
    void slot_recordFinish(QString _jsonStr) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void operaterchildEvents(const kivranchildEventsItem &item);
    void delayPlayNext();
    // Places the bubble under the picture, at the design's distances from its edges.
    void placeBubble();
    QLabel *addBubbleLabel(const QString &text);
    // The style sheet of the bubble, its tail pointing at the speaker on the left or the right,
    // its tail and corners at the window's scale.
    static QString bubbleStyle(bool left, float scale);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    PictureBox *pictureBox = nullptr;
    QLabel *labelImg = nullptr;
    QWidget *m_hintWidget = nullptr;
    QVBoxLayout *m_hintLayout = nullptr;

    kivranevents m_kivranevents;
    QString m_recordStr;
    QList<QLabel *> m_labels;
    QList<QLabel *> m_itemLabels;
    QVector<int> m_correctIndexes;
    int m_contentId = 0;
    // Whose side the bubble's tail points to: the speaker "A" on the left.
    bool m_bubbleLeft = false;
    AnswerRules::TwoStrikeRetry m_retry{kRetryRule};
};
