#pragma once
#include <QList>
#include <QPointer>

#include "juniorpassage.h"
#include "juniorphotopage.h"
#include "pageneeds.h"

class ClickToChangePhotoItem;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// A large picture beside a grid of small ones. The event's right items are asked one after
// another by their own segments; the right picture clicked (or a question given up after two
// wrong clicks) turns the large picture into the item's answer picture. A part that opens with
// a passage lets the learner switch the pictures for the passage.
class MclickToChangePhoto : public JuniorPhotoPage
{
    Q_OBJECT
public:
    explicit MclickToChangePhoto(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    // What the page makes of an event by its questions: one without a right picture to ask for
    // plays its sounds and goes on, or, without a sound, ends the part.
    static PageNeeds::Decision withoutQuestions(const kivranevents &event, bool introduction);

    void setKivranEvents(const QVector<kivranevents> &_events, int _flag);
    void loadData(const kivranevents event, const int step) override;

    // The small pictures in the order shown.
    QList<ClickToChangePhotoItem *> tiles() const;

public slots:
    void slot_playOverThenNext(QString _str) override;
    void slot_selectFinishWithItemInfo(kivranDataListItem _item, int _num);
    void updateItems();
    void slot_playSystemFinish(QString _str) override;
    void on_pushButtonText_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showLargePicture(const QString &name);
    void askQuestion();
    void showPictures(bool pictures);

    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *pushButtonText = nullptr;
    QWidget *widgeText = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    JuniorPassage m_passage;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widget_3 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *labelPic = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widget_2 = nullptr;
    QGridLayout *gridLayout_items = nullptr;

    int m_currentItemNum = 0;
    QList<QPointer<ClickToChangePhotoItem>> m_itemWidgetList;
    QVector<kivranDataListItem> m_rightItemList;
    int m_selectedItemId = 0;
    bool m_isShowOriginalText = false;
    AnswerRules::TwoStrikeRetry m_retry{retryRule(kSecondCues, QString(), QStringLiteral("again"), QString())};
    // What the last click came to; a settled wrong one ends the round at its cue.
    AnswerRules::TwoStrikeRetry::Verdict m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
};
