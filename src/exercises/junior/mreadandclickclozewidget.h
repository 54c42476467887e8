#pragma once
#include <QList>

#include "juniorpage.h"
#include "pageneeds.h"
#include "readandclickparts.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// A passage with blanks over a grid of options: each click puts an option into the next blank
// or takes it back out. Once every blank is filled the words show right or wrong and the rows are
// written; the learner then hands the passage in with "提交" and sees the share of right blanks.
// In a quiz part the page hands it in by itself as soon as it is filled.
class MReadAndClickClozeWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReadAndClickClozeWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

    // The passage of an event as shown: bars and backslashes dropped, every slash a line break
    // unless it closes a tag.
    static QString passageText(const kivranevents &event);
    // The words of the blanks, one per blank, from the event's cloze_answer: the passage is
    // complete once as many options are chosen.
    static QStringList answerKeyOf(const kivranevents &event);

public slots:
    void slot_didSeletcItem(kivranDataListItem itemInfo);
    void slot_playOverThenNext(QString _invoker) override;
    void on_pushButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showItems();
    QStringList answerKey() const;
    bool isRight(int blank, const kivranDataListItem &option) const;
    bool isComplete() const;
    // One row per blank, once per event: at the first time the passage is complete.
    void writeRows();
    // Hands the passage in: the next event after 300 ms; false when it was handed in before.
    bool handIn();

    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QWidget *backgroundView = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_pic = nullptr;
    QWidget *widget_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    ReadAndClickParts::SubmitBar m_bar;
    ReadAndClickParts::ResultCard m_card;

    // The options chosen, in blank order.
    QList<kivranDataListItem> m_selectedItems;
    bool m_rowsWritten = false;
    // The event shown, its options shuffled; the event as loaded holds the answer key.
    kivranevents &m_currentEventInfo = m_operateDataInfo;
    kivranevents m_answerEventInfo;
};
