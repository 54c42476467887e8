#pragma once
#include <QList>
#include <QPointer>

#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QRichText;
class QScrollArea;
class QVBoxLayout;
class SelectItemWidget;

// A review question answered by clicking an option or by saying it: the event's first question
// with its options as tiles, the event's steps (usually speaking the right option), two tries, the
// right option marked, the explanation; a part that begins with a reading passage can show it.
class MReviewMultipleChoicesSpeakWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MReviewMultipleChoicesSpeakWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    static bool passesOver(const kivranevents &event);

    void setEventType(QString _type);
    void setKivranEvents(kivranevents_t _events, int _displayArticle);
    void loadData(const kivranevents _event, const int _step) override;

public slots:
    void slot_chooseFinish(bool _isCorrect, QString _str);
    void slot_playOverThenNext(QString _invoker) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_childEventItemFinish() override;
    void on_pushButtonText_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    VideoPlace videoPlace() override;
    void mediaShown(StepMedia what, const QString &file) override;

private:
    void setupUi();
    void showItems();
    void PlayItemMedia();
    void showPicture();
    void operaterSelect();
    void operaterchildEvents(const kivranchildEventsItem _step);
    void nextChildStep();
    void markRight(const QString &text);
    const kivranMultipleChoicesItem &question() const { return m_multipleChoicesList.at(m_questionIndex); }

    QVBoxLayout *verticalLayout_page = nullptr;
    QHBoxLayout *buttonRow = nullptr;
    QVBoxLayout *chooseColumn = nullptr;
    QVBoxLayout *passageColumn = nullptr;
    QPushButton *pushButtonText = nullptr;
    QWidget *widget_choose = nullptr;
    QLabel *labelText = nullptr;
    QWidget *widget = nullptr;
    QWidget *widget_pic = nullptr;
    QHBoxLayout *horizontalLayout_video = nullptr;
    QLabel *labelPic = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_reading = nullptr;
    QScrollArea *scrollArea = nullptr;
    QLabel *title_label = nullptr;
    QRichText *contentLabel = nullptr;

    QVector<kivranMultipleChoicesItem> m_multipleChoicesList;
    int m_questionIndex = 0;
    QString m_srText;
    bool m_isShowReading = false;
    QPointer<SelectItemWidget> m_rightItemWidget;
    QList<QPointer<SelectItemWidget>> m_itemWidgets;
    bool m_isMultipleAnswers = false;
    QString m_eventType;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kSecondCues, QStringLiteral("yes"), QStringLiteral("chooseAgain"),
                                                  QStringLiteral("yes"))};
    static const AnswerRules::TwoStrikeRetry::Rule kSpokenRule;
};
