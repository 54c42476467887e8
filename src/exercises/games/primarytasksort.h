#pragma once
#include "pageneeds.h"
#include "primarygamepage.h"

class MVocabularyReadSRItemWidget;

class QGridLayout;
class QListWidget;
class QPushButton;

// The pupil hears a sequence and puts its pictures in the heard order: a click on a picture of
// the strip adds it to the order shown above, a second click takes it out; "提交" judges the
// order once and shows the games' finish panel. Its own form and media chain; no two-strike rule.
class PrimaryTaskSort : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimaryTaskSort(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    static bool passesOver(const kivranevents &event);

    // For tests and the gallery: the strip's tiles and the picked order, as shown.
    QList<MVocabularyReadSRItemWidget *> stripTiles() const;
    QStringList stripPictures() const;
    QStringList pickedPictures() const;

public slots:
    void slot_playerFinished();
    void slot_didSeletcItem(kivranDataListItem itemInfo);

private slots:
    void on_pushButtonAgin_clicked();
    void on_pushButtonUpdata_clicked();

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void slot_playOverThenNext(QString invoker) override;
    void slot_ganmePlayAgain() override;
    // The pupil orders and submits whenever she likes: a segment the page cannot play is not
    // heard, and nothing follows it by itself.
    bool waitsFor(const QString &) const override { return false; }
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startPlayMedia();
    void refreshSelectGrid();
    void refreshItemList();
    // The picked tiles as large as their rows allow, at most their design side scaled.
    void fitPickedTiles();
    void checkOrder();

    QWidget *widget_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QListWidget *listWidget = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButtonAgin = nullptr;
    QPushButton *pushButtonUpdata = nullptr;

    bool m_eventPlayed = false;
    QVector<kivranDataListItem> m_answerList;
    QVector<kivranDataListItem> m_showList;
    QVector<kivranDataListItem> m_selectList;
    QList<MVocabularyReadSRItemWidget *> m_itemWidgetList;
    int m_contentId = 0;
};
