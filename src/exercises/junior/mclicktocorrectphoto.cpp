/*
 * Runs a picture-clicking exercise on a correct-photo page. updateItems builds one tile per item
 * and keeps the right items as questions, and loadData starts either the event's sounds or the
 * first question. Each question is asked by playing its item. slot_selectFinishWithItemInfo judges
 * a click through a two-strike retry and moves m_currentItemNum on once a question is decided.
 * When the cue ends, slot_playSystemFinish asks the next question or goes to the next event, and
 * m_rightNum counts the questions answered right.
 */
#include "mclicktocorrectphoto.h"

#include "answerrules.h"
#include "clicktocorrectphotoitem.h"

MClickToCorrectPhoto::MClickToCorrectPhoto(QWidget *parent)
    : CorrectPhotoPage(parent, QStringLiteral("MClickToCorrectPhoto"), QStringLiteral("verticalLayout"), QSize(731, 512))
{
}

PageNeeds MClickToCorrectPhoto::pageNeeds(const QString &)
{
    return PageNeeds()
        .decides([](const kivranevents &event, const EventPlace &place) {
            return withoutQuestions(event, place.introductionLeft);
        })
        .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
               QStringLiteral("the pictures to click: without them nothing can be chosen"));
}

void MClickToCorrectPhoto::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_retry.reset();
    m_currentItemNum = 0;
    m_rightNum = 0;
    takeIntroduction();
    showBackground();
    updateItems();
    // Its sounds first; with no question after them the part ends (askQuestion).
    if (soundsFirst(event, hasIntroduction())) {
        if (!playIntroductionItem())
            playOwnSegment();
        return;
    }
    m_invokerStr = QStringLiteral("item");
    if (!m_rightItemList.isEmpty())
        play(m_rightItemList.first());
}

void MClickToCorrectPhoto::updateItems()
{
    clearTiles();
    m_rightItemList.clear();
    QVector<kivranDataListItem> questions;
    const QVector<kivranDataListItem> &items = m_operateDataInfo.items;
    for (int i = 0; i < items.size(); ++i) {
        ClickToCorrectPhotoItem *tile = addTile(items.at(i), i);
        connect(tile, &ClickToCorrectPhotoItem::signal_selectItem, this,
                &MClickToCorrectPhoto::slot_selectFinishWithItemInfo);
        if (items.at(i).isCorrect)
            questions.append(items.at(i));
    }
    // An is_title of 0 shuffles the questions; any other value keeps the items' order.
    m_rightItemList = m_operateDataInfo.is_title == 0 ? randomSortDataList(questions) : questions;
    openAnswers();
}

void MClickToCorrectPhoto::askQuestion()
{
    m_invokerStr = QStringLiteral("item");
    // Past the last question the part finishes after a 2000 delay; an event with no right item
    // also ends here once its sounds are done.
    if (m_currentItemNum >= m_rightItemList.size())
        delayPartFinish(2000);
    else
        play(m_rightItemList.at(m_currentItemNum));
}

void MClickToCorrectPhoto::slot_playOverThenNext(QString _str)
{
    if (_str == QLatin1String("system")) {
        if (!playNextIntroductionOrOwnSegment())
            askQuestion();
    } else if (_str == QLatin1String("media")) {
        askQuestion();
    }
}

void MClickToCorrectPhoto::slot_selectFinishWithItemInfo(kivranDataListItem _item, int _num,
                                                        ClickToCorrectPhotoItem *_correctPhotoItem)
{
    Q_UNUSED(_num)
    // A click answers the open question only; the next one counts after this one's cue.
    if (m_currentItemNum >= m_rightItemList.size() || !takeAnswer())
        return;
    const QString asked = m_rightItemList.at(m_currentItemNum).picture;
    // A click is right when its picture equals the asked item's picture, so any tile showing that
    // picture counts.
    AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(_item.picture == asked, 0);
    if (o.verdict == AnswerRules::TwoStrikeRetry::Right) {
        _correctPhotoItem->showResultMark();
        ++m_currentItemNum;
        ++m_rightNum;
    } else if (o.verdict == AnswerRules::TwoStrikeRetry::SettledWrong) {
        if (ClickToCorrectPhotoItem *tile = m_pictureItemMap.value(asked))
            tile->showResultMark();
        ++m_currentItemNum;
    }
    // A click only decides its question: the event's one row comes once the cue of its last
    // question has ended.
    o.writesRow = m_currentItemNum >= m_rightItemList.size();
    // The flag is true only when every decided question was right: with three questions and the
    // second given up, m_rightNum ends at 2 against m_currentItemNum 3.
    answer(o, {m_rightNum == m_currentItemNum, QString::number(rowContentId()), m_operateDataInfo.scores},
           RowOrder::OnceCueEnded);
}

int MClickToCorrectPhoto::rowContentId() const
{
    // Example: three questions all right leave m_rightNum at 3, past the list, so the last
    // question's id is used; with none right it is the first one's.
    if (m_rightNum >= 0 && m_rightNum < m_rightItemList.size())
        return m_rightItemList.at(m_rightNum).id;
    return m_rightItemList.isEmpty() ? m_operateDataInfo.content_id : m_rightItemList.last().id;
}

void MClickToCorrectPhoto::slot_playSystemFinish(QString _str)
{
    Q_UNUSED(_str)
    if (m_currentItemNum < m_rightItemList.size()) {
        openAnswers();
        m_invokerStr = QStringLiteral("item");
        play(m_rightItemList.at(m_currentItemNum));
        return;
    }
    delayPlayNext(2000);
}
