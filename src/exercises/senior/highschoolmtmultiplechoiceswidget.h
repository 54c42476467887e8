#pragma once
#include <QList>

#include "exercisepage.h"
#include "pageneeds.h"

class QLabel;
class QVBoxLayout;

// The mastery test's multiple choice: the event's audio, then one question after another with
// lettered options. A click is final (no retry, no cue); every answer writes a row, and the points
// of the right ones make the page's score, which the test collects.
class HighSchoolMTmultipleChoicesWidget : public ExercisePage
{
    Q_OBJECT
public:
    explicit HighSchoolMTmultipleChoicesWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    // A test event of several questions with none to ask: its sound plays, then the next.
    static bool asksNoQuestion(const kivranevents &event);

    void loadData(const kivranevents event, const int step) override;
    void showItems();

    // The pause between an answer and the next question.
    static constexpr int kNextChoiceMs = 100;

    int choiceIndex() const { return m_choiceIndex; }
    QLabel *questionLabel() const { return label; }

public slots:
    void slot_didSeletcItem(kivranDataListItem itemInfo);
    void slot_playerFinished();
    void slot_showNextChoice();
    void slot_playOverThenNext(QString _invoker) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The question on screen: its points, or -1 when none is.
    int questionScores() const;

    QLabel *label = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QList<kivranDataListItem> m_usedItems;
    kivranevents m_currentEvent;
    int m_choiceIndex = 0;
    bool m_isMtTextPlayed = false;
};
