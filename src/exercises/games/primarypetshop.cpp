/*
 * Runs a speaking game on a GameStage of 982 x 626 design units: a scene picture with eight layers
 * over it, up to eight pets in two rows of four, and two buttons. Each load fills the pets from
 * the items and collects the names of the correct items as keywords, with a map from name to
 * place. It then runs the chain, and the end of the request marked "event" starts listening. A
 * recognised answer is judged by the game's own two-strike retry. A right name of a pet not yet
 * placed clears that pet's frame and shows its picture_origin on the layer of the same index. When
 * the cue ends with "yes", the buttons let the pupil choose again or finish.
 */
#include "primarypetshop.h"

#include <QLabel>
#include <QPushButton>

#include "gamestage.h"
#include "speechrecognitioninfo.h"
#include "zoroutermanager.h"

namespace {
const QSize kDesign(982, 626);
const QRect kScene(11, 20, 960, 259);
// The two rows of pets, four places of one size in each: places cut to one lesson's pictures
// squeezed the pets of another into slivers.
const QSize kPet(120, 105);
constexpr int kPetGap = 35;
constexpr int kPetRows[] = {300, 430};
QRect petPlace(int i)
{
    // With pets 120 wide and gaps of 35, left = (982 - 585) / 2 = 198. Pet 5 therefore sits at
    // column 1 of the second row, at (353, 430).
    const int left = (982 - (4 * kPet.width() + 3 * kPetGap)) / 2;
    return QRect(QPoint(left + (i % 4) * (kPet.width() + kPetGap), kPetRows[i / 4]), kPet);
}
// Where the two buttons stand in the scene; their size and font follow the window, as the
// lessons set them.
const QRect kAgain(306, 565, 140, 35);
const QRect kNone(536, 565, 140, 35);
constexpr int kButtonPoints = 13;
const char *const kButtonStyle = "border-radius:5px;\nbackground-color: rgb(255, 255, 255);\ncolor: #986333;";
} // namespace

PrimaryPetShop::PrimaryPetShop(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimaryPetShop"), QStringLiteral(":/images/game/gameShopBg.png"), kDesign, parent),
      m_speechRetry({{27, QStringLiteral("yes")}, {26, QStringLiteral("again")}, {26, QStringLiteral("yes")}, true, true})
{
    widgetPic = new QWidget(m_stage);
    widgetPic->setObjectName(QStringLiteral("widgetBack"));
    widgetPic->setAttribute(Qt::WA_StyledBackground, true);
    m_stage->place(widgetPic, kScene);
    for (int i = 0; i < 8; ++i) {
        auto *layer = new QWidget(widgetPic);
        layer->setObjectName(QStringLiteral("widget_s%1").arg(i + 1));
        layer->setAttribute(Qt::WA_StyledBackground, true);
        // Each layer covers the whole scene from its corner, inside widgetPic and above its
        // picture.
        m_stage->place(layer, QRect(QPoint(0, 0), kScene.size()));
        m_layers << layer;
    }
    for (int i = 0; i < 8; ++i) {
        auto *pet = new QLabel(m_stage);
        pet->setObjectName(QStringLiteral("label_p%1").arg(i + 1));
        m_stage->place(pet, petPlace(i));
        m_pets << pet;
    }
    pushButtonAgain = new QPushButton(QStringLiteral("再选一个"), m_stage);
    pushButtonAgain->setObjectName(QStringLiteral("pushButtonAgain"));
    pushButtonNone = new QPushButton(QStringLiteral("没有了"), m_stage);
    pushButtonNone->setObjectName(QStringLiteral("pushButtonNone"));
    for (QPushButton *b : {pushButtonAgain, pushButtonNone}) {
        b->setStyleSheet(QString::fromLatin1(kButtonStyle));
        b->setCursor(Qt::PointingHandCursor);
        b->hide();
    }
    fitButtons();
    m_stage->placeCentred(pushButtonAgain, kAgain);
    m_stage->placeCentred(pushButtonNone, kNone);
    connect(pushButtonAgain, &QPushButton::clicked, this, &PrimaryPetShop::on_pushButtonAgain_clicked);
    connect(pushButtonNone, &QPushButton::clicked, this, &PrimaryPetShop::on_pushButtonNone_clicked);
}

void PrimaryPetShop::loadGame(const kivranevents &_event, int _step)
{
    beginGameEvent(_event, _step);
    // One retry per turn of this event; the choice of the last event is over.
    m_speechRetry.reset();
    for (QPushButton *b : {pushButtonAgain, pushButtonNone}) {
        b->hide();
        // The buttons are enabled again because "没有了" disabled both for the last event.
        b->setEnabled(true);
    }
    showPicture(widgetPic, QStringLiteral("QWidget#widgetBack{border-image: url(%1);}"), _event.picture);
    m_wordSlotMap.clear();
    m_keywords.clear();
    for (int i = 0; i < m_layers.size(); ++i)
        m_layers.at(i)->setStyleSheet(QString());
    for (int i = 0; i < _event.items.size(); ++i) {
        const kivranDataListItem &item = _event.items.at(i);
        if (item.isCorrect) {
            // m_contentId ends as the id of the last correct item, and every row of this event
            // carries it.
            m_contentId = item.id;
            // Each correct name is added after a '|', so "cat" and "dog" give "|cat|dog".
            m_keywords += QLatin1Char('|') + item.text.trimmed();
            m_wordSlotMap.insert(item.text.trimmed(), i);
        }
        // Items beyond the eight places have no pet shown, yet their names still count as
        // keywords.
        if (i < m_pets.size()) {
            // The places are of one size; each pet's picture keeps its own shape inside the frame.
            m_pets.at(i)->setStyleSheet(QStringLiteral("border:2px solid #986333;"));
            showFittedPicture(m_pets.at(i), item.picture);
            m_pets.at(i)->show();
        }
    }
    // Places without a pet of this event stay empty.
    for (int i = _event.items.size(); i < m_pets.size(); ++i) {
        m_pets.at(i)->setStyleSheet(QString());
        showFittedPicture(m_pets.at(i), QString());
        m_pets.at(i)->hide();
    }
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

void PrimaryPetShop::playRequest()
{
    // With no request media, listening starts at once.
    if (m_eventData.media_type.isEmpty()) {
        listen();
        return;
    }
    // The "event" invoker makes the end of the request start listening.
    m_invokerStr = QStringLiteral("event");
    operaterMedia(m_eventData.media_type, m_eventData.media_filename, m_eventData.timeRange);
}

void PrimaryPetShop::slot_playOverThenNext(QString invoker)
{
    if (invoker == QLatin1String("system"))
        PrimaryGamePage::slot_playOverThenNext(invoker);
    else if (invoker == QLatin1String("event"))
        listen();
}

void PrimaryPetShop::listen()
{
    openAnswers();
    startSpeech(m_keywords, 1);
}

void PrimaryPetShop::slot_recordFinish(QString _jsonStr)
{
    // An answer that takeAnswer refuses is neither judged nor written.
    if (!takeAnswer())
        return;
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeRecognition(_jsonStr);
    const bool right = verdict.right;
    const AnswerRules::TwoStrikeRetry::Outcome o = m_speechRetry.judge(right, m_eventData.scores);
    // Only a right answer places a pet. The recognised text must equal a trimmed correct name.
    if (right)
        showItemInSlot(verdict.info.result.rec);
    answer(o, QString::number(m_contentId), RowOrder::OnceCueAsked);
}

void PrimaryPetShop::showItemInSlot(const QString &word)
{
    // A name of no pet still to place moves nothing; the turn stays right.
    auto it = m_wordSlotMap.find(word);
    if (it == m_wordSlotMap.end())
        return;
    const int t = it.value();
    // Erasing the entry means that saying the same name again places nothing.
    m_wordSlotMap.erase(it);
    // A name of an item beyond the places, or beyond the event's items, is dropped here.
    if (t < 0 || t >= m_pets.size() || t >= m_eventData.items.size())
        return;
    m_pets.at(t)->setStyleSheet(QString());
    showFittedPicture(m_pets.at(t), QString());
    showPicture(m_layers.at(t), QStringLiteral("border-image: url(%1);"), m_eventData.items.at(t).picture_origin);
}

void PrimaryPetShop::slot_playSystemFinish(QString hint)
{
    // Both buttons appear only after the cue with the hint "yes" ends.
    if (hint == QLatin1String("yes")) {
        pushButtonAgain->show();
        pushButtonNone->show();
    } else if (hint == QLatin1String("again")) {
        listen();
    }
}

void PrimaryPetShop::fitButtons()
{
    for (QPushButton *b : {pushButtonAgain, pushButtonNone}) {
        setWidgetFont(b, kButtonPoints);
        // Both buttons take kAgain's size, since kAgain and kNone are both 140 x 35.
        setWidgetSize(kAgain.width(), kAgain.height(), b, true);
    }
}

void PrimaryPetShop::resizeEvent(QResizeEvent *event)
{
    PrimaryGamePage::resizeEvent(event);
    fitButtons();
    // The pieces are laid out again after the buttons take their new size.
    m_stage->layoutPieces();
}

void PrimaryPetShop::on_pushButtonAgain_clicked()
{
    pushButtonAgain->hide();
    pushButtonNone->hide();
    // The same request plays again, while the keywords and the map are kept, so pets already
    // placed stay placed.
    playRequest();
}

void PrimaryPetShop::on_pushButtonNone_clicked()
{
    // The choice is made: neither button acts again for this event.
    pushButtonAgain->setEnabled(false);
    pushButtonNone->setEnabled(false);
    // The next event follows after 2000 ms.
    handOverAfter(GameDelays::kPetShop);
}
