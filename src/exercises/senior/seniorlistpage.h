#pragma once
#include <QList>
#include <QPointer>

#include "seniorpage.h"
#include "seniorrowband.h"

// The senior-high lists of three rows to a page (questions read aloud, sentences repeated): the
// part's events in pages starting at multiples of three, the current row lit, and an event that
// came before its list shown once the list is here.
class SeniorListPage : public SeniorPage
{
    Q_OBJECT
public:
    // The part's events. The course page gives them before the first event, the mastery test
    // after it: an event that came first is shown once they are here.
    void setKivranEvents(QVector<kivranevents> events);

protected:
    explicit SeniorListPage(const QString &objectName, QWidget *parent);

    // Shows the event of the list at `step`, on its page.
    virtual void showStep(int step) = 0;
    // False while the list has not come yet; the step is then shown when it does.
    bool listReady(int step);
    // Whether `step` lies on the page shown, past its first row (the first row of a page always
    // brings the page anew, however the course page comes back).
    bool onShownPage(int step) const;
    // Moves to `step` on a page of its own: pages start at multiples of three and never before
    // the first event.
    void startPageAt(int step);

    // The rows of the page from m_firstIndex, the one at m_currentIndex lit and enabled; a
    // page near the end of the list shows only the events there are.
    template <typename Row, typename Page>
    void buildRows(Page *page, void (Page::*chosen)(int))
    {
        clearBands();
        if (m_currentIndex < 0 || m_currentIndex >= m_eventList.size())
            return;
        for (int pos = 0; pos < 3 && m_firstIndex + pos < m_eventList.size(); ++pos) {
            const int index = m_firstIndex + pos;
            auto *row = new Row(widget_2);
            if (index == m_currentIndex)
                row->bindDataImg(QString(), m_eventList.at(index), true);
            else
                row->bindData(QString(), m_eventList.at(index), true);
            row->setEnabled(index == m_currentIndex);
            addRow(row);
            m_rows << row;
            connect(row, &Row::signal_selectFinish, page, chosen);
        }
    }
    template <typename Row>
    QList<Row *> rowsAs() const
    {
        QList<Row *> out;
        for (const auto &row : m_rows)
            if (row)
                out << static_cast<Row *>(row.data());
        return out;
    }
    template <typename Row>
    Row *currentRowAs() const
    {
        return static_cast<Row *>(currentBand());
    }

    // The current event's audio with the invoker "item", as the learner hears it on request.
    virtual void playCurrentMedia() = 0;
    // Starts the recording of the current event.
    virtual void startSR() = 0;
    // A request from the current row: an odd count listens, an even one speaks. Either ends a
    // recording under way, and what was said so far is judged like any other attempt; a verdict
    // still to come then says what follows.
    void rowRequest(int selectIndex);
    // The recording of the current event starts once nothing else leads it on: no verdict still
    // to come, no cue of a verdict and no audio of the event still playing.
    void recordWhenFree();
    // A verdict that settles the event stops the audio the learner asked for; its end would
    // start another recording.
    void stopListening();

    SeniorRowBand *currentBand() const;
    bool hasRows() const { return !m_rows.isEmpty(); }

    int m_firstIndex = 0;

private:
    void clearBands();

    QList<QPointer<SeniorRowBand>> m_rows;
    bool m_waitingForList = false;
    int m_waitingStep = 0;
};
