#pragma once
#include "pageneeds.h"
#include "primaryspeakingpage.h"

class ClickedLabel;
class QHBoxLayout;
class QVBoxLayout;

// The lines of a dialogue on a framed background with the two speakers' portraits and the pupil's
// own head picture below; each line is heard and said again for a score. "sentence_repetition"
// is the same page without the portraits.
class RoleListenAndRepeatSr : public PrimarySpeakingPage
{
    Q_OBJECT
public:
    explicit RoleListenAndRepeatSr(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

protected:
    VideoPlace videoPlace() override;
    void mediaShown(StepMedia what, const QString &file) override;
    void resizeEvent(QResizeEvent *event) override;
    QSize videoSize() const override;

private:
    static int frameHeight();
    void setupUi();
    void showPortraits(const kivranevents &event);
    void fitFrame();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetPic = nullptr;
    QHBoxLayout *horizontalLayout_video = nullptr;
    QWidget *widgetVideo = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    ClickedLabel *labelPic_1 = nullptr;
    ClickedLabel *labelPic_2 = nullptr;
    ClickedLabel *labelPic_3 = nullptr;
    // The line's picture that replaced the frame; empty while the frame shows.
    QString m_picturePath;
};
