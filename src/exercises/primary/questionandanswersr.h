#pragma once
#include "pageneeds.h"
#include "primaryspeakingpage.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A picture and a spoken question; the pupil answers aloud, and the engine says which of the
// accepted answers was said and how sure it is: that confidence is the score.
class QuestionAndAnswerSr : public PrimarySpeakingPage
{
    Q_OBJECT
public:
    explicit QuestionAndAnswerSr(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

protected:
    // The answer heard: the first click event's media, which ends the question.
    void repeatStep() override;
    QString speechText() const override;
    int speechMode() const override { return 1; }
    Attempt readAttempt(const QString &json) const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void setTextBarStyle();
    void fitPictureLabel();

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget1 = nullptr;
    QHBoxLayout *horizontalLayout_video = nullptr;
    QLabel *labelPic = nullptr;
    QWidget *widget3 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_text = nullptr;
    QString m_picturePath;
};
