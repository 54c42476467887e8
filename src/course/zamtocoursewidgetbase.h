#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <functional>

#include "basewidget.h"
#include "courserecords.h"

// Base of every exercise widget and of the pages that stand in for one: the contract with the
// hosting page, the lock while media runs, the idle question and the shared helpers.
class ZamtoCourseWidgetBase : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoCourseWidgetBase(QWidget *parent = nullptr);
    ~ZamtoCourseWidgetBase() override;

    virtual void loadData(const kivranevents _event, const int _step);
    // The page passes over the event: its player calls this in place of loadData for an event
    // the page's needs say it passes over (pageneeds.h), before anything of it is taken (the part's
    // introduction stays for the next page). Nothing of it is shown or heard, no row is written,
    // and the next event follows at once; or, where the player found that the page shows its
    // accuracy summary on it (`showSummary`, by what the page keeps), the summary shows first.
    virtual void passOverEvent(const kivranevents &event, int step, bool showSummary);

    void stopPlayMedia(bool _flag);
    void stopIdleTimer();
    // Asks for the next event after ms. A new request, a stop or closing the widget cancels it,
    // so a wait begun for one event never moves past the next one.
    void delayPlayNext(int ms);
    // Ends the part after ms, under the same rule: it is the widget's one pending move.
    void delayPartFinish(int ms);
    // Skips past the part's last event of `type` after ms, under the same rule: a page that has
    // gone through the events of its type by itself does not get them again.
    void delayTypeFinish(const QString &type, int ms);
    void cancelPlayNext();
    // One step of the event after ms (a cue after a short pause, the next question of a list): a
    // new step, a new event, a stop, the closed media gate and closing the page cancel it, so a
    // step asked for one event never runs in another. A page has one such step at a time.
    void later(int ms, std::function<void()> step);
    void cancelLater();
    bool laterPending() const;
    void setIsSetEnabled(bool enabled) { m_isSetEnabled = enabled; }
    int getScore() const { return m_score; }
    void setScore(int score) { m_score = score; }
    bool getCorrectFlag() const { return m_correctFlag; }
    void setCorrectFlag(bool flag) { m_correctFlag = flag; }
    void setSchoolStyle();

    QVector<kivranDataListItem> randomSortDataList(QVector<kivranDataListItem> list);
    QVector<QString> randomSortStringList(QVector<QString> list);
    QVector<kivranevents> randomSortEvents(QVector<kivranevents> list);
    QVector<kivranevents> filterEventsByType(QVector<kivranevents> events, QString type);
    void moveReadingSrToFront(QVector<kivranevents> &events);

    // Timings, read when a widget is built; the program keeps the defaults.
    static void setIdleInterval(int ms);
    static int idleInterval();
    static void setIdlePromptSeconds(int seconds);
    static void setBottomEnableDelay(int ms);

    // Quiz mode and its score, set from outside by the factories and the mastery test.
    int m_isMasteryTest = 0;
    int m_masteryTestScore = 0;

signals:
    void signal_playNext();
    void signal_type_finish(QString type);
    void signal_hideButtomWidget(bool);
    void signal_currentCourseFinish();
    void signal_backPartList();
    void signal_relearn();
    // A page that goes on through the part's events by itself names the one it shows now, so
    // that the course page's next and previous start from there.
    void signal_stepShown(int step);

public slots:
    virtual void slot_playOverThenNext() {}
    virtual void slot_playSystemFinish(QString _str) { Q_UNUSED(_str) }
    virtual void slot_recordFinish(QString _jsonStr) { Q_UNUSED(_jsonStr) }
    virtual void slot_childEventItemFinish() {}
    void slot_operationFinish();
    void slot_operationStart();
    void slotEngineErrorInfo(QString str);

protected slots:
    void updateVideoWidget();
    void slot_currentFinish();
    void slot_saveSpeechText(QString text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The size the playing video is held at: 16:9, 420 (or, for a small video, 192) of the
    // window's 600 high. A page whose video place is smaller gives the 16:9 size that fits it,
    // so that the whole frame shows rather than the middle of it.
    virtual QSize videoSize() const;

    template <typename T>
    QVector<T> shuffled(QVector<T> list);

    int m_currentStep = 0;
    QPointer<QWidget> m_videoWidget;
    bool m_correctFlag = false;
    int m_score = 0;
    QString m_text;
    bool m_isLargeVideo = true;
    QTimer *m_idleTimer = nullptr;
    QTimer *m_playNextTimer = nullptr;
    QTimer *m_laterTimer = nullptr;
    std::function<void()> m_laterStep;
    bool m_pendingPartFinish = false;
    QString m_pendingTypeFinish;
    QString m_text2;
    bool m_isSetEnabled = true;
    QList<QString> m_list;
};
