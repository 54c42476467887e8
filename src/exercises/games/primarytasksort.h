#pragma once
#include <QPointer>

#include "exercisepage.h"
#include "primarygamefinish.h"

class MVocabularyReadSRItemWidget;

class QGridLayout;
class QListWidget;
class QPushButton;

// The pupil hears a sequence and puts its pictures in the heard order: a click on a picture of
// the strip adds it to the order shown above, a second click takes it out; "提交" judges the
// order once and shows the finish panel.
class PrimaryTaskSort : public ExercisePage
{
    Q_OBJECT
public:
    explicit PrimaryTaskSort(QWidget *parent = nullptr);
    ~PrimaryTaskSort() override;

    void loadData(const kivranevents _event, const int _step) override;

    // For tests and the gallery: the strip's tiles and the picked order, as shown.
    QList<MVocabularyReadSRItemWidget *> stripTiles() const;
    QStringList stripPictures() const;
    QStringList pickedPictures() const;
    PrimaryGameFinish *finishPanel() const { return m_finish; }

public slots:
    void slot_playerFinished();
    void slot_didSeletcItem(kivranDataListItem itemInfo);

private slots:
    void slot_ganmePlayAgain();
    void on_pushButtonAgin_clicked();
    void on_pushButtonUpdata_clicked();

protected:
    void slot_playOverThenNext(QString invoker) override;
    void operaterMedia(QString mediaType, QString mediaFile, QString timeRange) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startPlayMedia();
    void refreshSelectGrid();
    void refreshItemList();
    void checkOrder();
    void showGameFinish(bool success);
    void closeFinishPanel();

    QWidget *widgetBg = nullptr;
    QWidget *widget_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QListWidget *listWidget = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButtonAgin = nullptr;
    QPushButton *pushButtonUpdata = nullptr;

    kivranevents m_eventData;
    QVector<kivranevents> m_systemsList;
    int m_systemIndex = 0;
    bool m_eventPlayed = false;
    QVector<kivranDataListItem> m_answerList;
    QVector<kivranDataListItem> m_showList;
    QVector<kivranDataListItem> m_selectList;
    QList<MVocabularyReadSRItemWidget *> m_itemWidgetList;
    int m_contentId = 0;
    int m_eventSerial = 0;
    QPointer<PrimaryGameFinish> m_finish;
};
