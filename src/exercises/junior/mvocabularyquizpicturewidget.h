#pragma once
#include <QList>
#include <QPointer>

#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QVBoxLayout;
class VocabularyQuizPictureItem;

// A word heard, then its picture pressed among the event's pictures: two presses of a wrong
// picture settle the question, presses of different wrong pictures each count on their own.
class MVocabularyQuizPictureWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MVocabularyQuizPictureWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents _event, const int _step) override;
    void operaterSelect();

private slots:
    void slot_chooseFinish(bool _isCorrect, int errorNum, int id);
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void clearTiles();
    void fitTiles();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetPic = nullptr;
    QHBoxLayout *horizontalLayout_items = nullptr;

    bool m_isCorrect = false;
    bool m_tryAgain = false;
    QList<QPointer<VocabularyQuizPictureItem>> m_tiles;
    // The tile whose press is being shown; only its report answers the question.
    QPointer<VocabularyQuizPictureItem> m_pressedTile;
};
