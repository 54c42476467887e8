#pragma once
#include "pageneeds.h"
#include "primaryspeakingpage.h"

class QHBoxLayout;
class QVBoxLayout;

// A clip (or a sound) on a black screen, then the pupil records and hears the recording back;
// nothing is scored and no row is written.
class LookListenRecord : public PrimarySpeakingPage
{
    Q_OBJECT
public:
    explicit LookListenRecord(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;

protected:
    VideoPlace videoPlace() override;
    void operaterchildEvents(const kivranchildEventsItem &item) override;

private:
    void setupUi();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetVideo = nullptr;
    QVBoxLayout *verticalLayout_Video = nullptr;
};
