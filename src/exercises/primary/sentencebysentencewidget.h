#pragma once
#include "pageneeds.h"
#include "primaryspeakingpage.h"

class ClickedLabel;
class QHBoxLayout;
class QVBoxLayout;

// A sentence with its picture, or as a video in the middle of the page, heard and then said
// again by the pupil for a score.
class SentenceBySentenceWidget : public PrimarySpeakingPage
{
    Q_OBJECT
public:
    explicit SentenceBySentenceWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

protected:
    VideoPlace videoPlace() override;
    void mediaShown(StepMedia what, const QString &file) override;
    // Heard again as part of the steps: its end runs the next step.
    void repeatStep() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void fitPictureLabel();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetPic = nullptr;
    QHBoxLayout *horizontalLayout_video = nullptr;
    ClickedLabel *labelPic = nullptr;
    QString m_picturePath;
};
