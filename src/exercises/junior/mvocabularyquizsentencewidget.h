#pragma once
#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QVBoxLayout;

// A vocabulary sentence quiz: the part's introduction and the event's audio, then one of the
// event's options picked from a lettered column, with two tries (one in the mastery test).
class MVocabularyQuizSentenceWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MVocabularyQuizSentenceWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents _event, const int _step) override;

public slots:
    void slot_selectFinish(bool _isCorrect, QString _str, int questionID);
    void showItems(kivranDataListItem_t _items);
    void slot_playOverThenNext(QString _str) override;
    void slot_playSystemFinish(QString _str) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetPic = nullptr;
    QVBoxLayout *verticalLayout_item = nullptr;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kFirstCues, QStringLiteral("playNext"), QStringLiteral("playAgain"),
                                                  QStringLiteral("playNext"))};
};
