#pragma once
#include <QPointer>

#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SelectItemWidget;

// The spoken vocabulary sentence quiz: the event's picture beside its options, and the learner
// reads the right option aloud, with two tries.
class MVocabularyQuizSentenceSrWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MVocabularyQuizSentenceSrWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;

public slots:
    void slot_playOverThenNext(QString _invoker) override;
    void slot_recordFinish(QString _jsonStr) override;
    void slot_playSystemFinish(QString _str) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mediaShown(StepMedia what, const QString &file) override;

private:
    void setupUi();
    void showItems();
    void operaterchildEvents(const kivranchildEventsItem step);
    void operaterSelect();
    void updateItemTextWithSRResult();
    void setPicture(const QString &name);
    void clearItems();
    QString rightContentId() const;

    QVBoxLayout *verticalLayout2 = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelPic = nullptr;
    QVBoxLayout *verticalLayout = nullptr;

    QString m_rightText;
    // The option column owns the tiles and deletes them later when it is emptied.
    QPointer<SelectItemWidget> m_rightItemWidget;
    kivranDataListItem m_rightItem;
    SpeechRecognitionInfo m_srResultInfo;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QString(), QStringLiteral("again"), QString())};
};
