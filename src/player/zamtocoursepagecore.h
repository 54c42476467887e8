#pragma once
#include <QPointer>
#include <QVector>

#include "basewidget.h"
#include "coursepagehooks.h"
#include "exercisefactory.h"
#include "kivrangetclassinfo.h"
#include "partfilecheck.h"
#include "partsteps.h"
#include "zamtocoursewidgetbase.h"
#include "zodatamanager.h"

class BottomControlWidget;
class HeadControlWidget;
class QHBoxLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;
class TopControlWidget;
class ZamtoCourseWidgetBase;

// What the course page and its homework twin share: the frame, the bars, stepping through a
// part's events and the exercise-widget factory.
class ZamtoCoursePageCore : public BaseWidget, public ZoCoursePageHandle
{
    Q_OBJECT
public:
    explicit ZamtoCoursePageCore(const QString &objectName, QWidget *parent = nullptr);

    // ZoCoursePageHandle
    QWidget *widget() override { return this; }
    void setCourseNum(int total, int current, const QString &title) override;
    void setBottomStripVisible(bool visible) override;
    void setBottomControlEnabled(bool enabled) override;
    void leavePart() override;

    void nextOperate(const int _operateNum);
    void selectUIWithDatasourceAndCurrentStep(int step);
    void nextSummaryGroup(int index);
    // The part's study record, the upload, the counters reset and the clock stopped.
    void saveStudyRecord();

    ZamtoCourseWidgetBase *currentWidget() const { return m_currentWidget; }
    BottomControlWidget *bottomControlWidget() const { return m_bottomWidget; }
    TopControlWidget *topControlWidget() const { return m_topWidget; }
    QWidget *bottomStrip() const { return m_widgetBottom; }
    int currentOperateNum() const { return m_crrentOperateNum; }
    const QVector<kivranevents> &currentOperateData() const { return m_currentOperateData; }

    // The factory rows; tests and later families may change them.
    QVector<ExerciseRow> &exerciseRows() { return m_rows; }

signals:
    void signal_currentCourseFinish();

public slots:
    void slot_playNext();
    void slot_readingSr_readingSrfinishButton();
    void slot_playPrev();
    void slot_palyPause();
    void slot_type_finish(QString type);
    void slot_closeWidget();
    void slot_maxWidget();
    void slot_minWidget() {}
    void slot_sr() {}
    void slot_playRepeat();
    void slot_listen() {}
    void slot_chooseFinish() {}
    virtual void slot_currentCourseFinish() = 0;
    void slot_hideButtomWidget(bool _flag);
    void slot_submitButtonTapped() {}
    virtual void slot_backPartList() = 0;
    virtual void slot_relearn() = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

    // Steps 1 to 13 of starting a part, without the toast and clock that the pages do
    // themselves; true when the part is a "summary" part.
    void preparePart(const QVector<kivranevents> &list, bool withToastAndClock);
    void startSummaryOrFirst();
    void freeCurrentWidget();
    void stopCurrentWidget(bool stop);
    void addToOperateArea(QWidget *w);
    // Where the part's start notice lies: over the study clock it announces. Centred over the
    // window it covered the first page's options (a picture quiz's cards) for its three seconds.
    QWidget *startNoticePlace();

    virtual bool isTaskPage() const { return false; }
    PartFileCheck::Player player() const
    {
        return isTaskPage() ? PartFileCheck::Player::Homework : PartFileCheck::Player::Course;
    }
    // True when the signal being handled comes from a widget that is no longer on screen.
    bool fromStaleWidget() const;
    // Goes on after the last event of the type, as a widget that plays a whole run asks.
    void skipType(const QString &type);
    // Drops a requested move that has not run yet; every way out of a part calls it.
    void cancelPendingMove();

    QVBoxLayout *m_verticalLayoutHead = nullptr;
    QHBoxLayout *m_horizontalLayout = nullptr;
    QHBoxLayout *m_horizontalLayoutBottom = nullptr;
    QWidget *m_widgetHead = nullptr;
    QWidget *m_widgetOperate = nullptr;
    QWidget *m_widgetBottom = nullptr;

    QPointer<ZamtoCourseWidgetBase> m_currentWidget;
    // The class the current widget was built as, by the registry's name; empty for none.
    QString m_currentClass;
    // The page built for the last event passed over with no page up (PartSteps::Stand::built):
    // built only when a type that keeps the page before it comes, to be given that event.
    PartSteps::Stand::Built m_built;
    // Whether the page up was given the list it was built in (PartSteps::givesList).
    bool m_pageUpHoldsList = false;
    BottomControlWidget *m_bottomWidget = nullptr;
    HeadControlWidget *m_headWidget = nullptr;
    TopControlWidget *m_topWidget = nullptr;
    QPushButton *m_hiddenButton = nullptr;
    int m_crrentOperateNum = 0;
    QVector<kivranevents> m_currentOperateData;
    kivrangetClassInfo m_kivrangetClassInfo;
    int m_summaryIndex = 0;
    int m_groupId = 0;
    QVector<ExerciseRow> m_rows;
    // Set when the part has ended; a part ends once, whatever else a widget still reports.
    bool m_partEnded = false;

private:
    void setupUi(const QString &objectName);
    void initControlWidgets();
    // False when the page moved on (or left the part) while a step ran: the rest of the
    // selection is no longer this event's.
    bool runSteps(const QVector<ExerciseStep> &steps, const kivranevents &event, int step);
    // The load of the event on the current widget and its putting up; `built` for a widget built
    // for the event.
    void finishSelection(const ExerciseRow &row, const kivranevents &event, int step, bool built);
    // Builds the page held for an event passed over (m_built), as it was built for that event;
    // false when the page moved on meanwhile.
    bool buildHeldPage(const QString &page);
    // Builds a page of `page` for the event and gives it the row's setters (onNew); false when
    // the page moved on meanwhile.
    bool buildPage(const QString &page, const ExerciseRow &row, const kivranevents &event, int step);
    void putUpCurrentWidget();
    void connectWidget(ZamtoCourseWidgetBase *w);
    void doPlayNext();
    // The next event, one event-loop turn later, as a page's request for it is (slot_playNext).
    void requestNext();
    void followWidgetStep(int step);
    void onWidgetFinish();

    // A request for the next event runs one event-loop turn later; while it waits, further
    // requests for the same event are the same move.
    QTimer *m_moveTimer = nullptr;
    // Counts the selections, so that a load knows whether the page went on meanwhile.
    int m_selection = 0;
};
