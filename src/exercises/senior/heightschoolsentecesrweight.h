#pragma once
#include "optioncolumnspage.h"
#include "pageneeds.h"

// A sentence in pieces, read aloud in its right order: a line of blanks, one per piece, over the
// shuffled pieces in two lettered columns; the recording starts at once and the scored reading
// replaces the blanks with the sentence coloured word by word. Readings are judged with one retry
// but write no study row; clicked pieces only mark themselves.
class HeightSchoolSenteceSRWeight : public OptionColumnsPage
{
    Q_OBJECT
public:
    explicit HeightSchoolSenteceSRWeight(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void setKivranEvents(QVector<kivranevents> events);
    void loadData(const kivranevents event, const int step) override;
    void showFillItems();
    void startSR();

    QString blankLine() const { return m_blankLine; }
    int clickCount() const { return m_clicks; }

public slots:
    void slot_chooseFinish(kivranDataListItem event);
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_finishedSR(QString _result) override;

protected:
    void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange) override;

private:
    QString blanks() const;
    void finishReading();

    QString m_blankLine;
    kivranevents m_currentEvent;
    int m_step = 0;
    int m_clicks = 0;
    // The reply could not be played and the learner was asked to read again: the verdict of that
    // reading ends the event instead of asking for the same reply once more.
    bool m_replyGiven = false;
};
