#include "mnewclicktocorrectphoto.h"

#include <QDebug>

#include "answerrules.h"
#include "clicktocorrectphotoitem.h"
#include "juniorlog.h"

MNewClickToCorrectPhoto::MNewClickToCorrectPhoto(QWidget *parent)
    : CorrectPhotoPage(parent, QStringLiteral("MNewClickToCorrectPhoto"), QStringLiteral("horizontalLayout_2"),
                       QSize(809, 500))
{
}

PageNeeds MNewClickToCorrectPhoto::pageNeeds(const QString &)
{
    return PageNeeds()
        .decides([](const kivranevents &event, const EventPlace &place) {
            return withoutQuestions(event, place.introductionLeft);
        })
        .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
               QStringLiteral("the pictures to click: without them nothing can be chosen"));
}

void MNewClickToCorrectPhoto::loadData(const kivranevents event, const int step)
{
    qCDebug(lcJunior) << "loadData:" << event.text;
    beginEvent(event, step);
    m_answeredNum = 0;
    m_rightNum = 0;
    m_lastSelectedItem = kivranDataListItem();
    takeIntroduction();
    showBackground();
    updateItems();
    // Its sounds first; with nothing to find after them the part ends (soundsEnded).
    if (!soundsFirst(event, hasIntroduction()))
        return;
    if (playIntroductionItem())
        return;
    qCDebug(lcJunior) << "operaterMedia:" << event.media_filename;
    playOwnSegment();
}

void MNewClickToCorrectPhoto::soundsEnded()
{
    m_invokerStr = QStringLiteral("item");
    // An event without right pictures has nothing to find: the part ends.
    if (m_answeredNum >= m_pictureItemMap.size())
        delayPartFinish(2000);
}

void MNewClickToCorrectPhoto::updateItems()
{
    clearTiles();
    m_tileRetries.clear();
    m_selectedItemList.clear();
    const QVector<kivranDataListItem> &items = m_operateDataInfo.items;
    for (int i = 0; i < items.size(); ++i) {
        ClickToCorrectPhotoItem *tile = addTile(items.at(i), i);
        connect(tile, &ClickToCorrectPhotoItem::signal_selectItem, this,
                &MNewClickToCorrectPhoto::slot_selectFinishWithItemInfo);
        if (items.at(i).isCorrect)
            m_rightItemId = items.at(i).id;
    }
    openAnswers();
}

bool MNewClickToCorrectPhoto::isSelect(QString picture) const
{
    for (const kivranDataListItem &item : m_selectedItemList) {
        if (item.picture == picture)
            return true;
    }
    return false;
}

void MNewClickToCorrectPhoto::slot_selectFinishWithItemInfo(kivranDataListItem _item, int _num,
                                                           ClickToCorrectPhotoItem *_correctPhotoItem)
{
    Q_UNUSED(_num)
    // One pick at a time, each after the last one's cue; none once every pick is decided.
    if (allDecided() || !takeAnswer())
        return;
    m_lastSelectedItem = _item;
    qCDebug(lcJunior) << "slot_selectFinishWithItemInfo:" << _item.isCorrect << _item.picture;
    m_selectedItemList.append(_item);
    // Each tile has its own retry: a wrong tile may be pressed once more, and every press after
    // that decides another pick.
    static const AnswerRules::TwoStrikeRetry::Rule rule{
        {kFirstCues.right, QString()}, {kFirstCues.again, QStringLiteral("again")}, {kFirstCues.settled, QString()},
        false, false};
    auto &retry = m_tileRetries.try_emplace(_correctPhotoItem, rule).first->second;
    AnswerRules::TwoStrikeRetry::Outcome o = retry.judge(_item.isCorrect && isSelect(_item.picture), 0);
    if (o.verdict == AnswerRules::TwoStrikeRetry::Right) {
        _correctPhotoItem->showResultMark();
        ++m_answeredNum;
        ++m_rightNum;
    } else if (o.verdict == AnswerRules::TwoStrikeRetry::SettledWrong) {
        if (ClickToCorrectPhotoItem *tile = m_pictureItemMap.value(_item.picture))
            tile->showResultMark();
        ++m_answeredNum;
    }
    // The event's one row comes once the cue of its last pick has ended.
    o.writesRow = allDecided();
    answer(o, {m_rightNum == m_selectedItemList.size(), QString::number(m_rightItemId), m_operateDataInfo.scores},
           RowOrder::OnceCueEnded);
}

void MNewClickToCorrectPhoto::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("again")) {
        openAnswers();
        return;
    }
    m_invokerStr = QStringLiteral("item");
    if (allDecided()) {
        // The wait starts before the picked item's segment, whose end may come at once and
        // asks for the next event without it.
        delayPlayNext(2000);
    } else {
        openAnswers();
    }
    if (m_lastSelectedItem.isCorrect)
        play(m_lastSelectedItem);
}

void MNewClickToCorrectPhoto::slot_playOverThenNext(QString _str)
{
    if (_str == QLatin1String("system")) {
        // The introduction was its only sound: nothing to find after it ends the part as the
        // end of its own segment would, rather than leave the page standing.
        if (!playNextIntroductionOrOwnSegment())
            soundsEnded();
    } else if (_str == QLatin1String("media")) {
        soundsEnded();
    } else if (allDecided()) {
        // The last pick's segment has ended: the next event now rather than after the wait.
        delayPlayNext(0);
    }
}
