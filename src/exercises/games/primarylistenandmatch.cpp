/*
 * Runs a drag-and-drop matching game on ListenAndMatchForm, which holds the pictures, their answer
 * fields and the shuffled words. A DragFilter reports each drop to chooseItemFinish, with the
 * label and the point it was taken from. m_itemNum is the current request. playRequest plays that
 * item's own media. A drop is right only on that request's field with that item's id.
 * requestDecided moves to the next request. After the last one it stops dragging, brings back the
 * bottom bar and hands over after a second.
 */
#include "primarylistenandmatch.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "dragfilter.h"
#include "gameslog.h"
#include "mylabel.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace {
// The pause between the last decided request and the next event.
constexpr int kHandOverMs = 1000;
} // namespace

PrimaryListenAndMatch::PrimaryListenAndMatch(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimaryListenAndMatch"), parent)
{
    setupUi();
    // Each drop comes back with the point the word was taken from, so a refused drop can be put
    // back there.
    m_drag = new DragFilter(this, [this](QLabel *label, const QPoint &takenFrom) { chooseItemFinish(label, takenFrom); });
    // The part's background replaces the rounded-corner sheet only when the part names one.
    setBackGroundIamge();
    qCDebug(lcGames) << "PrimaryListenAndMatch creat";
}

void PrimaryListenAndMatch::setupUi()
{
    setStyleSheet(QStringLiteral("QWidget#PrimaryListenAndMatch\n{\nbackground-color: #ffffff;\n}\n"));
    setAttribute(Qt::WA_StyledBackground, true);
    resize(714, 385);
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->addItem(new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    widgetBg->setStyleSheet(QStringLiteral("border-radius:5px;"));
    horizontalLayout->addWidget(widgetBg);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Stretches of 1, 9 and 1, both across and down, give widgetBg 9/11 of the spare width and
    // height and keep it centred.
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 9);
    horizontalLayout->setStretch(2, 1);
    verticalLayout_2->addLayout(horizontalLayout);
    verticalLayout_2->addItem(new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->setStretch(0, 1);
    verticalLayout_2->setStretch(1, 9);
    verticalLayout_2->setStretch(2, 1);

    m_form = std::make_unique<ListenAndMatchForm>(widgetBg);
}

void PrimaryListenAndMatch::setBackGroundIamge()
{
    const QString sheet = AnswerRules::partBackgroundStyle();
    if (!sheet.isEmpty())
        widgetBg->setStyleSheet(sheet);
}

void PrimaryListenAndMatch::updateStyle()
{
    m_form->colour(int(ZoDataManager::instance()->getSchoolType()));
}

int PrimaryListenAndMatch::pairs() const
{
    // The count is capped at four: six items give 4 pairs, and three items give 3.
    return qMin(m_eventData.items.size(), int(kPlaces));
}

PageNeeds PrimaryListenAndMatch::pageNeeds(const QString &)
{
    return ListenAndMatchForm::pageNeeds();
}

void PrimaryListenAndMatch::loadGame(const kivranevents &_event, int _currentOperateNum)
{
    updateStyle();
    qCDebug(lcGames) << "PrimaryListenAndMatch _currentOperateNum:" << _currentOperateNum;
    beginGameEvent(_event, _currentOperateNum);
    // Requests start again at the first picture for each event.
    m_itemNum = 0;
    const int n = pairs();
    // Words of pictures that are not shown could never be placed, and pictures without a word
    // could never be answered: both sides are the first four items.
    const QVector<kivranDataListItem> shuffledItems = randomSortDataList(_event.items.mid(0, n));
    // Pictures and fields follow the item order, while the words come shuffled. The field of
    // request i is therefore field i.
    m_form->deal(_event.items.mid(0, n), shuffledItems, m_drag);
    // Dragging is turned back on because requestDecided turns it off after the last pair.
    m_drag->setActive(true);
    m_form->fit(width(), n);
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

void PrimaryListenAndMatch::playRequest()
{
    // With no items, or with an index past the list, no request plays.
    if (m_itemNum < 0 || m_itemNum >= m_eventData.items.size())
        return;
    const kivranDataListItem &item = m_eventData.items.at(m_itemNum);
    playRequestOf(item.media_type, item.media_filename, item.timeRange);
}

int PrimaryListenAndMatch::fieldUnder(const QLabel *label) const
{
    // The label's centre decides the hit. A label at (100, 200) of size 80 x 40 has its centre at
    // (140, 220).
    const QPoint c(label->x() + label->width() / 2, label->y() + label->height() / 2);
    for (int i = 0; i < pairs(); ++i) {
        const QRect f = m_form->answers().at(i)->geometry();
        // A field at x 10 of width 100 takes centres from 10 up to 110, both ends included.
        if (c.x() >= f.x() && c.x() <= f.x() + f.width() && c.y() >= f.y() && c.y() <= f.y() + f.height())
            return i;
    }
    return -1;
}

void PrimaryListenAndMatch::chooseItemFinish(QLabel *label, const QPoint &takenFrom)
{
    auto *word = qobject_cast<MyLabel *>(label);
    // A label that is not a word carries no id and is left where it was dropped.
    if (!word)
        return;
    const int hit = fieldUnder(label);
    if (hit >= 0)
        m_newPoint = m_form->answers().at(hit)->pos();
    qCDebug(lcGames) << "chooseItemFinish m_newPoint: _label:" << m_newPoint << label->pos();
    // A drop beside the fields counts nothing; so does one while a cue plays or once the
    // request is decided (the guard of the pick says which).
    if (hit < 0 || m_itemNum >= pairs()) {
        label->move(takenFrom);
        return;
    }
    // The word's data is the id of its item, and it becomes the id of the row.
    m_contentId = word->getData().toInt();
    // The word must match in both field and id, so the right word on another field counts as
    // wrong.
    const bool right = hit == m_itemNum && m_contentId == m_eventData.items.at(m_itemNum).id;
    const Pick pick = judgePick(right, m_contentId);
    // A wrong or ignored drop puts the word back. A settled request still moves on once its cue
    // ends with "yes".
    if (pick != Pick::Right) {
        label->move(takenFrom);
        return;
    }
    m_form->placeWordInField(hit, word, m_drag);
}

void PrimaryListenAndMatch::requestDecided()
{
    // Right and settled-wrong requests both move on; a settled-wrong one leaves its field empty.
    ++m_itemNum;
    qCDebug(lcGames) << "nextEvent m_itemNum:" << m_itemNum;
    if (m_itemNum >= pairs()) {
        // With dragging off, no drop is judged after the last pair.
        m_drag->setActive(false);
        emit signal_hideButtomWidget(false);
        handOverAfter(kHandOverMs);
        return;
    }
    // Answers open again before the next picture's request plays.
    openAnswers();
    playRequest();
}

void PrimaryListenAndMatch::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    m_form->fit(width(), pairs());
    m_form->fitFonts(15, 13);
}

void PrimaryListenAndMatch::closeEvent(QCloseEvent *event)
{
    // Dragging stops before the base class closes the finish panel and the page.
    m_drag->setActive(false);
    PrimaryGamePage::closeEvent(event);
}
