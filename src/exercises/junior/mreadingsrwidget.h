#pragma once
#include <QPointer>
#include <QVector>

#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QRichText;
class QScrollArea;
class QVBoxLayout;
class TopControlWidget;

// A passage read aloud sentence by sentence, one event per sentence: the whole passage with the
// current sentence standing out, the event's audio and child steps, and the spoken sentence
// coloured word by word, with one retry. A finish bar with "完成" ends the reading block.
class MReadingSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReadingSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    // How a line of the passage starts once the part's introduction is heard: with its own sound,
    // with its first step, or, having neither, on as after a line's last step, once the page is up
    // with it. Only in a passage none of whose lines has a sound or a step does a line wait on the
    // finish bar: there nothing would ever be read, and "完成" takes the learner past it. The part
    // check judges each line by it too (pageNeeds).
    enum class LineStart { OwnSound, FirstStep, GoesOn, WaitsOnFinishBar };
    static LineStart lineStart(const kivranevents &line, const QVector<kivranevents> &passage);

    void setKivranEvents(QVector<kivranevents> events, int step);
    void setTopControlWidget(TopControlWidget *topControlWidget);
    void showOrHideFinishWidget();
    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_showSR(QString _invoker);
    void slot_finishSR(QString jsonStr);
    void slot_playSystemFinished(QString _str);
    void on_pushButton_finish_clicked();

    void slot_playOverThenNext(QString _invoker) override { slot_showSR(_invoker); }
    void slot_recordFinish(QString _jsonStr) override { slot_finishSR(_jsonStr); }
    void slot_playSystemFinish(QString _str) override { slot_playSystemFinished(_str); }
    void slot_childEventItemFinish() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mediaShown(StepMedia what, const QString &file) override;

private:
    void setupUi();
    void setBackGroundIamge();
    void fillTextWithSRResult(QString jsonStr);
    void operaterchildEvents(const kivranchildEventsItem item);
    void showPassage(int index);
    bool titleDue() const;
    void showTitle(const QString &colour);
    void showTitleByStep();
    // The line as lineStart() says: its own audio, its first step, on, or the finish bar.
    void startEvent();
    void nextChildStepOrEnd();
    // After the last step: the next event, or on the last reading of a new junior-middle course
    // the finish bar, waiting for the learner.
    void endReading();
    // The event at the page's place in its list (the event shown when the list lacks it).
    kivranevents listEvent(int index) const;
    void startReading();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBg = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QPushButton *pushButton_finish = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelPic = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *title_label = nullptr;
    QRichText *contentLabel = nullptr;

    QString m_srText;
    QVector<kivranevents> m_allEventsList;
    QVector<kivranchildEventsItem> m_childEventList;
    kivranevents &m_currentEventInfo = m_operateDataInfo;
    QPointer<TopControlWidget> m_topControlWidget;
    // One retry per event, whatever was right in between.
    AnswerRules::TwoStrikeRetry m_retry{{{kSecondCues.right, QStringLiteral("playNext")},
                                         {kSecondCues.again, QStringLiteral("repeat")},
                                         {kSecondCues.settled, QStringLiteral("playNext")},
                                         true,
                                         false,
                                         false}};
};
