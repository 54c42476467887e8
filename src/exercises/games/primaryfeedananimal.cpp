#include "primaryfeedananimal.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QPropertyAnimation>
#include <algorithm>

#include "gamestage.h"
#include "zoroutermanager.h"

namespace {
const QSize kDesign(960, 600);
// The animals' strip across the top of the board, and the food centred below it.
const QRect kLabels(0, 0, 960, 320);
const QRect kFood(396, 410, 168, 100);
const char *const kPictureStyle = "border-image: url(%1);background-color: rgba(255, 255, 255,0);";
// The food flies for a second and ends this small.
constexpr int kFeedMs = 1000;
const QSize kFedFood(56, 33);
constexpr int kBelowAnimal = 15;
} // namespace

PrimaryFeedAnAnimal::PrimaryFeedAnAnimal(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimaryFeedAnAnimal"), QStringLiteral(":/images/game/gameAnimalbg.png"), kDesign,
                      parent),
      m_speechRetry({{27, QStringLiteral("yes")}, {26, QStringLiteral("again")}, {26, QStringLiteral("yes")}, true, true})
{
    labels = new QWidget(m_stage);
    labels->setObjectName(QStringLiteral("labels"));
    m_stage->place(labels, kLabels);
    const QList<QRect> places = animalPlaces(4);
    for (int i = 0; i < 4; ++i) {
        auto *animal = new QLabel(labels);
        animal->setObjectName(QStringLiteral("labelPic_%1").arg(i + 1));
        m_stage->place(animal, places.at(i));
        m_animals << animal;
    }
    labelSelect = new QLabel(m_stage);
    labelSelect->setObjectName(QStringLiteral("labelSelect"));
    m_stage->place(labelSelect, kFood);
    connect(m_stage, &GameStage::signal_laidOut, this, &PrimaryFeedAnAnimal::keepFedFood);
}

PrimaryFeedAnAnimal::~PrimaryFeedAnAnimal()
{
    stopFeedAnimation();
}

PageNeeds PrimaryFeedAnAnimal::pageNeeds(const QString &)
{
    // The animals are named, not picked: one of them that shows nothing goes as a blank option
    // does, but the one she is to feed is asked for by its word (listen), which the page's own
    // decision weighs against what else the event gives her.
    return PageNeeds()
        .passesOverTooFewThings()
        .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Said, 0, Refusal::Failure::Blank,
               QStringLiteral("an animal shows its picture"))
        .decides([](const kivranevents &event, const EventPlace &) { return unseenAnimal(event); });
}

PageNeeds::Decision PrimaryFeedAnAnimal::unseenAnimal(const kivranevents &event)
{
    const auto shows = [](const kivranDataListItem &item) { return !item.picture.trimmed().isEmpty(); };
    // The word asked for is the last flagged thing's, as loadGame takes it.
    const kivranDataListItem *fed = nullptr;
    for (const kivranDataListItem &item : event.items)
        if (item.isCorrect)
            fed = &item;
    // The sentence she is asked to say is that word (listen): without it, whatever the board shows,
    // the speech service is asked for an empty sentence, answered at once and written wrong.
    if (!fed || fed->text.trimmed().isEmpty())
        return PageNeeds::Decision::refused(
            Refusal::Failure::Unasked,
            QStringLiteral("no animal is flagged to feed, or the one flagged holds no word: she is asked to say an "
                           "empty sentence, written wrong whatever she says"));
    if (shows(*fed))
        return PageNeeds::Decision::shows();
    const bool anyShows = std::any_of(event.items.begin(), event.items.end(), shows);
    if (!PageNeeds::playsSound(event))
        return PageNeeds::Decision::refused(
            Refusal::Failure::Unasked,
            QStringLiteral("the animal to feed shows no picture, and no sound of the event says it: she is asked to "
                           "say the word of an animal she never saw nor heard"));
    if (!anyShows && event.picture.trimmed().isEmpty())
        return PageNeeds::Decision::refused(
            Refusal::Failure::Blank,
            QStringLiteral("neither an animal nor the food shows its picture: the board is blank while she is asked "
                           "to name the animal"));
    // Its word said by the event's sound, she names it, and the food flies to where it stands.
    return PageNeeds::Decision::shows();
}

QList<QRect> PrimaryFeedAnAnimal::animalPlaces(int items)
{
    if (items >= 4)
        return {{104, 65, 152, 150}, {296, 100, 152, 150}, {490, 65, 152, 150}, {680, 100, 152, 150}};
    return {{124, 65, 152, 150}, {396, 100, 152, 150}, {660, 65, 152, 150}};
}

QRect PrimaryFeedAnAnimal::feedEnd(const QRect &animal)
{
    return QRect(animal.x() + animal.width() / 2 - kFedFood.width() / 2, animal.y() + animal.height() + kBelowAnimal,
                 kFedFood.width(), kFedFood.height());
}

void PrimaryFeedAnAnimal::loadGame(const kivranevents &_event, int _step)
{
    beginGameEvent(_event, _step);
    m_speechRetry.reset();
    m_itemCount = _event.items.size();
    // The food of the last event flew away: it is back in its place for this one.
    stopFeedAnimation();
    m_fed = false;
    m_stage->place(labelSelect, kFood);
    showPicture(labelSelect, QString::fromLatin1(kPictureStyle), _event.picture);
    // The animals stand as this event's count wants, also when the game is reused from an
    // event with another count.
    const QList<QRect> places = animalPlaces(m_itemCount);
    for (int i = 0; i < m_animals.size(); ++i) {
        QLabel *animal = m_animals.at(i);
        if (i >= places.size() || i >= m_itemCount) {
            animal->setStyleSheet(QString());
            animal->hide();
            continue;
        }
        m_stage->place(animal, places.at(i));
        showPicture(animal, QString::fromLatin1(kPictureStyle), _event.items.at(i).picture);
        animal->show();
    }
    // The word, the animal and the content of this event only: an event without a flagged item
    // must not ask for the last event's word.
    m_speechText.clear();
    m_targetLabel = nullptr;
    m_contentId = 0;
    for (int i = 0; i < m_itemCount; ++i) {
        const kivranDataListItem &item = _event.items.at(i);
        if (!item.isCorrect)
            continue;
        m_contentId = item.id;
        m_speechText = item.text;
        m_targetLabel = i < places.size() ? m_animals.at(i) : nullptr;
    }
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

void PrimaryFeedAnAnimal::playRequest()
{
    if (m_eventData.media_type.isEmpty()) {
        listen();
        return;
    }
    m_invokerStr = QStringLiteral("event");
    operaterMedia(m_eventData.media_type, m_eventData.media_filename, m_eventData.timeRange);
}

void PrimaryFeedAnAnimal::slot_playOverThenNext(QString invoker)
{
    if (invoker == QLatin1String("system"))
        PrimaryGamePage::slot_playOverThenNext(invoker);
    else if (invoker == QLatin1String("event"))
        listen();
}

void PrimaryFeedAnAnimal::listen()
{
    openAnswers();
    startSpeech(m_speechText, 0);
}

void PrimaryFeedAnAnimal::slot_recordFinish(QString _jsonStr)
{
    if (!takeAnswer())
        return;
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(_jsonStr);
    const bool right = verdict.scored && verdict.right;
    const AnswerRules::TwoStrikeRetry::Outcome o = m_speechRetry.judge(right, m_eventData.scores);
    if (right) {
        setCorrectFlag(true);
        startFeedAnimation();
    }
    answer(o, QString::number(m_contentId), RowOrder::OnceCueAsked);
}

void PrimaryFeedAnAnimal::slot_playSystemFinish(QString hint)
{
    if (hint == QLatin1String("yes"))
        handOverAfter(GameDelays::kFeedAnAnimal);
    else if (hint == QLatin1String("again"))
        listen();
}

QRect PrimaryFeedAnAnimal::fedPlace() const
{
    // The animal's place seen from the food's side of the board.
    const QRect animal(m_targetLabel->mapTo(labelSelect->parentWidget(), QPoint(0, 0)), m_targetLabel->size());
    return feedEnd(animal);
}

void PrimaryFeedAnAnimal::startFeedAnimation()
{
    if (!m_targetLabel)
        return;
    if (!m_feedAnimation)
        m_feedAnimation = new QPropertyAnimation(labelSelect, "geometry", this);
    m_feedAnimation->stop();
    m_fed = true;
    m_feedAnimation->setDuration(kFeedMs);
    m_feedAnimation->setStartValue(labelSelect->geometry());
    m_feedAnimation->setEndValue(fedPlace());
    m_feedAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

void PrimaryFeedAnAnimal::keepFedFood()
{
    // The stage laid its pieces out for a new size and put the food back on its own place: a fed
    // animal keeps its food, under it where it stands now (a flight under way ends there).
    if (!m_fed || !m_targetLabel)
        return;
    stopFeedAnimation();
    labelSelect->setGeometry(fedPlace());
}

void PrimaryFeedAnAnimal::stopFeedAnimation()
{
    if (m_feedAnimation)
        m_feedAnimation->stop();
}

void PrimaryFeedAnAnimal::closeEvent(QCloseEvent *event)
{
    // Leaving the part stops the food where it is.
    stopFeedAnimation();
    PrimaryGamePage::closeEvent(event);
}
