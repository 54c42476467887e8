/*
 * Pages an event list three rows at a time and routes a row's requests between listening, ending
 * speech and recording. setKivranEvents resets the position and replays a step that listReady put
 * on hold. startPageAt and onShownPage keep m_firstIndex on a multiple of three.
 */
#include "seniorlistpage.h"

SeniorListPage::SeniorListPage(const QString &objectName, QWidget *parent) : SeniorPage(parent)
{
    buildListForm(objectName);
}

void SeniorListPage::setKivranEvents(QVector<kivranevents> events)
{
    m_eventList = events;
    m_currentIndex = 0;
    m_firstIndex = 0;
    clearBands();
    // The held step is shown on the new list, after the old rows are gone.
    if (m_waitingForList) {
        m_waitingForList = false;
        showStep(m_waitingStep);
    }
}

bool SeniorListPage::listReady(int step)
{
    if (!m_eventList.isEmpty())
        return true;
    m_waitingForList = true;
    m_waitingStep = step;
    return false;
}

bool SeniorListPage::onShownPage(int step) const
{
    // Example: with m_firstIndex 3, steps 4 and 5 are on the page; 3 is not, because a page's
    // first row always rebuilds, and 6 lies past it.
    return !m_rows.isEmpty() && step % 3 != 0 && step >= m_firstIndex && step < m_firstIndex + 3;
}

void SeniorListPage::startPageAt(int step)
{
    m_currentIndex = step;
    // Example: step 7 gives m_firstIndex 6; a negative step is clamped to 0.
    m_firstIndex = qMax(0, step - step % 3);
}

void SeniorListPage::rowRequest(int selectIndex)
{
    if (m_currentIndex < 0 || m_currentIndex >= m_eventList.size())
        return;
    abandonAudio();
    // The current audio is abandoned first, so a replay or a recording never overlaps it.
    if (selectIndex % 2 == 1) {
        finishSpeech();
        m_operateDataInfo = m_eventList.at(m_currentIndex);
        m_invokerStr = QStringLiteral("item");
        playCurrentMedia();
    } else if (awaitsSpeechResult()) {
        finishSpeech();
    } else {
        recordWhenFree();
    }
}

void SeniorListPage::recordWhenFree()
{
    if (awaitsSpeechResult() || awaitsCueEnd() || awaitsMediaEnd())
        return;
    startSR();
}

void SeniorListPage::stopListening()
{
    if (awaitsMediaEnd() && m_invokerStr == QLatin1String("item"))
        abandonAudio();
}

SeniorRowBand *SeniorListPage::currentBand() const
{
    // Null once the current event lies off the built rows, e.g. before buildRows ran.
    const int pos = m_currentIndex - m_firstIndex;
    if (pos < 0 || pos >= m_rows.size())
        return nullptr;
    return m_rows.at(pos);
}

void SeniorListPage::clearBands()
{
    clearRows();
    m_rows.clear();
}
