#pragma once
#include "juniorpage.h"
#include "pageneeds.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A sentence with blanks and lettered word chips below it: each click puts its word into the
// next blank, and the completed sentence is judged against the event's answer, with one retry.
// In the mastery test the first sentence settles the question without a cue.
class MreadAndClickFillInWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MreadAndClickFillInWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    // Whether the event's sentence has a blank for a pick to fill.
    static bool hasBlankToFill(const kivranevents &event);
    // A sentence as the page judges it; whether the sentence filled (or one of no blank, as it
    // stands) is judged to be the answer.
    static QString judged(const QString &sentence);
    static bool isAnswer(const QString &filled, const QString &answer);

    void loadData(const kivranevents event, const int step) override;

    QString questionText() const { return m_QuestionText; }

signals:
    void signal_resetItem();

public slots:
    void slot_playSystemFinished(QString _str);
    void slot_chooseFinish(bool _isCorrect, QString _str, int id);
    void slot_playSystemFinish(QString _str) override { slot_playSystemFinished(_str); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showItems();
    void judge(int id);
    void showQuestion();
    void fitChips();

    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelText = nullptr;
    QWidget *widget = nullptr;
    QGridLayout *gridLayout = nullptr;

    // The event shown, its items shuffled.
    kivranevents &m_currentEventInfo = m_operateDataInfo;
    QString m_QuestionText;
    QString m_AnswerText;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QStringLiteral("playNext"), QStringLiteral("playAgain"),
                                                  QStringLiteral("playNext"))};
};
