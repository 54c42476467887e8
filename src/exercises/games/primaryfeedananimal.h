#pragma once
#include <QLabel>
#include <QList>
#include <QPropertyAnimation>
#include <QPointer>
#include <QRect>

#include "primarygamepage.h"

// A speaking game: three or four animals stand across the top, their food below. After the
// event's own request the pupil says the word of the flagged animal; a pass sends the food
// flying to it, shrinking on the way. One retry per event; the next event follows two seconds
// after the final cue.
class PrimaryFeedAnAnimal : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimaryFeedAnAnimal(QWidget *parent = nullptr);
    ~PrimaryFeedAnAnimal() override;
    // What the game needs of its event (pageneeds.h): the animals are named, not picked.
    static PageNeeds pageNeeds(const QString &type);
    // What she meets of the animal she is to feed: where none is flagged, or the one flagged holds no
    // word, an empty sentence to say; where it shows no picture, a word never seen, unless the event's
    // sound says it beside something to see.
    static PageNeeds::Decision unseenAnimal(const kivranevents &event);

    // Where the animals stand, in units of the 960 x 600 board: four apart in a zigzag, or three.
    static QList<QRect> animalPlaces(int items);
    // Where the flying food ends: centred 15 pixels below the animal, at its small size.
    static QRect feedEnd(const QRect &animal);

    QList<QLabel *> animalLabels() const { return m_animals; }
    QLabel *food() const { return labelSelect; }
    QLabel *target() const { return m_targetLabel; }
    QString word() const { return m_speechText; }
    QPropertyAnimation *feedAnimation() const { return m_feedAnimation; }

public slots:
    void slot_recordFinish(QString _jsonStr) override;

protected:
    void loadGame(const kivranevents &_event, int _step) override;
    void playRequest() override;
    void slot_playOverThenNext(QString invoker) override;
    void slot_playSystemFinish(QString hint) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void listen();
    void startFeedAnimation();
    void stopFeedAnimation();
    QRect fedPlace() const;
    void keepFedFood();

    QWidget *labels = nullptr;
    QList<QLabel *> m_animals;
    QLabel *labelSelect = nullptr;
    QPointer<QLabel> m_targetLabel;
    QPointer<QPropertyAnimation> m_feedAnimation;
    QString m_speechText;
    int m_itemCount = 0;
    int m_contentId = 0;
    // The food flew to this event's animal.
    bool m_fed = false;
    AnswerRules::TwoStrikeRetry m_speechRetry;
};
