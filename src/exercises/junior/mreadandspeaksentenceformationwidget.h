#pragma once
#include <QList>

#include "juniorpage.h"
#include "pageneeds.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The words of a sentence as tiles under a row of short blanks, to look at only: nothing is
// played, judged or recorded, and the learner moves on with the course page's own controls.
class MReadAndSpeakSentenceFormationWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReadAndSpeakSentenceFormationWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playerFinished() {}

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showItems();

    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QGridLayout *gridLayout = nullptr;

    QList<kivranDataListItem> m_selectedItems;
    kivranevents &m_currentEventInfo = m_operateDataInfo;
};
