#pragma once
#include <QMap>
#include <QVector>
#include <map>

#include "newmiddlepage.h"
#include "pageneeds.h"

class MyLabel;
class MyLineEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QTimer;

// The whole part as one passage: every "_" of an event's text is a blank; a blank that has the
// focus shows its event's options below the passage, and an option answers every blank of that
// event. When no blank is left open the part ends.
class NewMiddleCoze : public NewMiddlePage
{
    Q_OBJECT
public:
    explicit NewMiddleCoze(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    // Whether the page shows the event as the passage's title: the first of a part of more.
    static bool takesAsTitle(const kivranevents &event, const EventPlace &place);
    // An event that adds nothing to the passage: no sentence, and not the title.
    static bool passesOver(const kivranevents &event, const EventPlace &place);
    // Whether the event puts an open blank into the passage, where the passage lays it out.
    static bool asksABlank(const kivranevents &event, const EventPlace &place);
    // Whether an option of the event is the right one and shows its word.
    static bool hasRightOption(const kivranevents &event);
    // A word of the passage (a blank among them) and the event it comes from, in the order laid out.
    struct PassagePiece
    {
        int event = 0;
        QString text;
    };
    // The passage's pieces: every event's text but the title's and those that add nothing, up to
    // the most the page lays out; `cutAt`, when given, is set to the event at which it stops.
    static QVector<PassagePiece> passagePieces(const QVector<kivranevents> &events, int *cutAt = nullptr);
    ~NewMiddleCoze() override;

    void setKivranEvents(const QVector<kivranevents> &events);
    void showItems();
    void showKivranevents();

    // Columns of the option grid: half the part's events; a part of a single event has its options
    // in one line.
    static int optionColumns(int eventCount, int optionCount);

public slots:
    void slot_playSystemFinish(QString _str) override;
    void slot_playOverThenNext(QString _invoker) override;
    void slot_focusInEvent(MyLineEdit *_edit);
    void slot_focusOutEvent(MyLineEdit *_edit);
    void slot_clickWidgetItem(MyLabel *_label);
    void slot_timerOut();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void playCurrentItem();
    void takeUpBlank(int row);
    // The option strip at the window's scale, a line high for each row of options.
    void fitOptionStrip();

    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QLabel *title_label = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widget_text = nullptr;
    QHBoxLayout *horizontalLayout_text = nullptr;
    QWidget *widget = nullptr;
    QWidget *widget_options = nullptr;
    QGridLayout *gridLayout = nullptr;

    QVector<kivranevents> m_events;
    int m_currentRow = 0;
    MyLineEdit *m_currentEdit = nullptr;
    QMap<int, QString> m_answerMap;
    // The failures of each event, kept while other blanks are answered in between.
    std::map<int, AnswerRules::TwoStrikeRetry> m_retries;
    QString m_rightText;
    int m_contentId = 0;
    QList<MyLabel *> m_itemLabels;
    QWidget *m_textWidget = nullptr;
    QTimer *m_hideTimer = nullptr;
    // A judged answer waits for its cue: a second click then would write a second row.
    bool m_judging = false;
    // The end of the part is asked for once per load, however often the passage is rebuilt.
    bool m_finishAsked = false;
    // A passage cut at its length is logged once per load, not at every rebuild.
    bool m_passageCutLogged = false;
};
