#pragma once
#include <QMap>

#include "primarygamepage.h"

class QLabel;
class QPushButton;

// A speaking game in a shop: the pupil names one of the pets the event marks as right; a name
// recognised with enough confidence takes that pet from the rows into the shop. "再选一个" asks
// for another, "没有了" moves on.
class PrimaryPetShop : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimaryPetShop(QWidget *parent = nullptr);

    QString keywords() const { return m_keywords; }
    QList<QLabel *> petLabels() const { return m_pets; }
    QList<QWidget *> layers() const { return m_layers; }
    QPushButton *againButton() const { return pushButtonAgain; }
    QPushButton *noneButton() const { return pushButtonNone; }

public slots:
    void slot_recordFinish(QString _jsonStr) override;

private slots:
    void on_pushButtonAgain_clicked();
    void on_pushButtonNone_clicked();

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void resizeEvent(QResizeEvent *event) override;
    void playRequest() override;
    void slot_playOverThenNext(QString invoker) override;
    void slot_playSystemFinish(QString hint) override;

private:
    void listen();
    void fitButtons();
    void showItemInSlot(const QString &word);

    QWidget *widgetPic = nullptr;
    QList<QLabel *> m_pets;
    QList<QWidget *> m_layers;
    QPushButton *pushButtonAgain = nullptr;
    QPushButton *pushButtonNone = nullptr;
    QString m_keywords;
    QMap<QString, int> m_wordSlotMap;
    int m_contentId = 0;
    AnswerRules::TwoStrikeRetry m_speechRetry;
};
