/*
 * Runs the picture-and-word matching page. loadData numbers the event's items and hands the first
 * pairs() of them to the form, as pictures in their own order and as words in shuffled order. The
 * DragFilter calls chooseItemFinish on each release of a word. A drop compares the word's payload
 * with the id of the slot's item, keeps a hidden copy for a right match and records finished or
 * retired words in m_doneLabels. The cue that follows a judged drop comes back through
 * slot_playSystemFinish, which may play the item's audio before finishCheck ends the event once
 * every shown pair is done.
 */
#include "newlistenandmatch.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "dragfilter.h"
#include "mylabel.h"
#include "newmiddlelog.h"
#include "zoroutermanager.h"

NewListenAndMatch::NewListenAndMatch(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    // The callback gets the released label and the position it was taken from. chooseItemFinish
    // sends a word back to that position whenever it does not stay in a slot.
    m_drag = new DragFilter(this, [this](QLabel *label, const QPoint &takenFrom) { chooseItemFinish(label, takenFrom); });
    setBackGroundIamge();
    qCDebug(lcNewMiddle) << "NewListenAndMatch creat";
}

void NewListenAndMatch::setupUi()
{
    setObjectName(QStringLiteral("NewListenAndMatch"));
    setWindowTitle(QStringLiteral("Form"));
    resize(714, 385);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->addItem(new QSpacerItem(20, 64, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    widgetBg->setStyleSheet(QStringLiteral("border-radius:5px;"));
    horizontalLayout->addWidget(widgetBg);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The bordered area gets 11 of 13 parts of the width here and 10 of 12 parts of the height
    // below. The spacers share the rest.
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 11);
    horizontalLayout->setStretch(2, 1);
    verticalLayout_2->addLayout(horizontalLayout);
    verticalLayout_2->addItem(new QSpacerItem(20, 25, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->setStretch(0, 1);
    verticalLayout_2->setStretch(1, 10);
    verticalLayout_2->setStretch(2, 1);

    // The form is built on widgetBg and owned through m_form. The pictures, slots and words are
    // reached only through it.
    m_form = std::make_unique<ListenAndMatchForm>(widgetBg);
}

void NewListenAndMatch::setBackGroundIamge()
{
    // The class info is read only for the log line; the style sheet itself comes from AnswerRules.
    const kivrangetClassInfo info = ZoRouterManager::instance()->getClassInfo();
    qCDebug(lcNewMiddle) << "(m_kivrangetClassInfo.background_file_url:" << info.background_file_url;
    const QString sheet = AnswerRules::partBackgroundStyle();
    // An empty sheet leaves the rounded-corner sheet from setupUi in place.
    if (!sheet.isEmpty())
        widgetBg->setStyleSheet(sheet);
}

void NewListenAndMatch::updateStyle()
{
    m_form->colour(schoolType());
}

void NewListenAndMatch::clearMatchedItems()
{
    // The copies from the last event are hidden labels on widgetBg. Clearing the map frees every
    // slot for drops again.
    for (QLabel *copy : m_matchedLabels)
        copy->deleteLater();
    m_matchedLabels.clear();
}

int NewListenAndMatch::pairs() const
{
    // Six items and four places give four pairs, and two items give two. This keeps the loops over
    // slots inside both the items and the places.
    return qMin(m_kivranevents.items.size(), int(kPlaces));
}

PageNeeds NewListenAndMatch::pageNeeds(const QString &)
{
    return ListenAndMatchForm::pageNeeds();
}

void NewListenAndMatch::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    updateStyle();
    clearMatchedItems();
    qCDebug(lcNewMiddle) << "NewListenAndMatch _currentOperateNum:" << step;
    m_doneLabels.clear();
    m_matchIndex = 0;
    m_kivranevents = event;
    takeIntroduction();
    const int n = pairs();
    // Click counts go back to zero, so a word's first wrong drop in this event sends it back
    // instead of retiring it.
    for (MyLabel *s : m_form->words())
        s->setClickCount(0);
    // Each pair's number, its row's content id, is its place in the part file: a pair the part
    // check passed over before it must not move the later ones down.
    for (int i = 0; i < m_kivranevents.items.size(); ++i) {
        kivranDataListItem &item = m_kivranevents.items[i];
        // An item with place 4 at index 2 gets id 5, and one with place -1 at index 2 gets id 3.
        // chooseItemFinish compares a word's payload with this id.
        item.id = (item.place >= 0 ? item.place : i) + 1;
    }
    // With more items than places, the words shown are those of the pictures shown.
    const QVector<kivranDataListItem> shuffledItems = randomSortDataList(m_kivranevents.items.mid(0, n));
    // The pictures and their slots keep the unshuffled order, so slot n belongs to items[n]; only
    // the words are shuffled.
    m_form->deal(m_kivranevents.items.mid(0, n), shuffledItems, m_drag);
    if (!playIntroductionItem())
        m_invokerStr.clear();
    m_form->fit(width(), n);
}

void NewListenAndMatch::chooseItemFinish(QLabel *dropped, const QPoint &takenFrom)
{
    auto *label = qobject_cast<MyLabel *>(dropped);
    // A word that is already matched or retired is ignored, so a second release cannot write a
    // second study row.
    if (!label || m_doneLabels.contains(label))
        return;
    m_matchIndex = 0;
    m_droppedPayload = label->getData().toInt();
    const QPoint at = label->pos();
    // The slot the word lies over most: a slot that holds its word already takes no other.
    QVector<QRect> places;
    for (int n = 0; n < pairs(); ++n) {
        QLabel *slot = m_form->answers().at(n);
        // A filled slot gets an empty rectangle, so the word cannot land on it.
        places << (m_matchedLabels.contains(slot) ? QRect() : dropArea(slot, widgetBg));
    }
    const int hit = dropPlace(label->geometry(), places);
    if (hit >= 0)
        m_newPoint = m_form->answers().at(hit)->pos();
    qCDebug(lcNewMiddle) << "chooseItemFinish m_newPoint: _label:" << m_newPoint << at;
    if (hit < 0) {
        // A drop over no free slot is not judged: it plays no sound, writes no row and uses no
        // try.
        label->move(takenFrom);
        return;
    }
    m_matchIndex = hit;
    const QString contentId = QString::number(m_droppedPayload);
    // The match is right when the payload equals the id loadData gave the slot's item. For
    // example, payload 5 is right on a slot whose item has place 4.
    if (m_droppedPayload == m_kivranevents.items.at(hit).id) {
        QLabel *slot = m_form->answers().at(hit);
        // The copy stays hidden and is keyed by its slot. Its entry marks the slot as filled for
        // later drops, and resizeEvent keeps it on the slot.
        auto *copy = new QLabel(widgetBg);
        copy->setStyleSheet(label->styleSheet());
        copy->resize(label->size());
        copy->setFont(label->font());
        copy->setText(label->text());
        copy->setAlignment(Qt::AlignCenter);
        copy->move(slot->pos());
        copy->hide();
        m_matchedLabels.insert(slot, copy);
        m_doneLabels << label;
        m_form->placeWordInField(hit, label, m_drag);
        // The "yes" cue leads slot_playSystemFinish to the item at m_matchIndex, which is the slot
        // just filled.
        playSystemMedia(27, QStringLiteral("yes"));
        AnswerRules::writeStudyRow(true, contentId, m_kivranevents.scores);
        return;
    }
    qCDebug(lcNewMiddle) << "_label->getClickNum():" << label->getClickCount();
    // On a first wrong drop with a click count of 0, only the "no" cue plays and the word can be
    // dragged again.
    if (label->getClickCount() == 0) {
        playSystemMedia(26, QStringLiteral("no"));
    } else {
        // A released word is retired: it is no longer watched, it counts as done, and m_matchIndex
        // points at its own picture. The "yes" cue then plays that item's audio. With no matching
        // id, the index stays -1 and nothing follows.
        m_drag->unwatch(label);
        m_doneLabels << label;
        m_matchIndex = -1;
        for (int i = 0; i < m_kivranevents.items.size(); ++i)
            if (m_kivranevents.items.at(i).id == m_droppedPayload)
                m_matchIndex = i;
        playSystemMedia(26, QStringLiteral("yes"));
        AnswerRules::writeStudyRow(false, contentId, 0);
    }
    label->move(takenFrom);
}

void NewListenAndMatch::slot_playSystemFinish(QString _str)
{
    if (_str != QLatin1String("yes"))
        return;
    // -1 comes from a retired word whose payload matched no item.
    if (m_matchIndex < 0 || m_matchIndex >= m_kivranevents.items.size())
        return;
    const kivranDataListItem &item = m_kivranevents.items.at(m_matchIndex);
    if (item.media_type == QLatin1String("audio")) {
        // The "next" tag makes slot_playOverThenNext run finishCheck once the audio ends. Any
        // other media type is checked right away.
        m_invokerStr = QStringLiteral("next");
        operaterMedia(item.media_type, item.media_filename, item.timeRange);
    } else {
        finishCheck();
    }
}

void NewListenAndMatch::slot_playOverThenNext(QString _str)
{
    if (_str == QLatin1String("system")) {
        // "system" marks an introduction segment. Each end plays the next one until there are none
        // left.
        if (!playNextIntroductionItem())
            m_invokerStr.clear();
    } else if (_str == QLatin1String("next")) {
        finishCheck();
    }
}

void NewListenAndMatch::finishCheck()
{
    // Only the pairs shown can be finished; counting every item would wait for ever.
    if (m_doneLabels.size() < pairs())
        return;
    emit signal_hideButtomWidget(false);
    // The bottom widget is shown again and the next step follows after 1000 ms.
    delayPlayNext(1000);
}

void NewListenAndMatch::resizeEvent(QResizeEvent *event)
{
    NewMiddlePage::resizeEvent(event);
    m_form->fit(width(), pairs());
    m_form->fitFonts(15, 15);
    // fit moves the slots, so each matched copy follows its slot and takes the current word size.
    for (auto it = m_matchedLabels.begin(); it != m_matchedLabels.end(); ++it) {
        it.value()->resize(m_form->words().first()->size());
        it.value()->move(it.key()->pos());
    }
}
