/*
 * Shows one question above a grid of lettered option tiles, or a passage in their place for a
 * reading part. loadData plays the introduction or the event's media and shuffles the items once.
 * updateItems builds tiles from that shuffled list and resets the try, and fitTiles sizes them to
 * the room left. slot_selectFinishWithItemInfo collects clicks until their number equals the
 * number of right options, then marks the chosen tiles and judges the try through m_retry.
 * slot_playSystemFinish then rebuilds the tiles for another try or moves on to the next event.
 */
#include "mmultiplechoicequestions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "answerrules.h"
#include "pagetiles.h"
#include "multiplechoicequestionsitem.h"
#include "qrichtext.h"

namespace {
// These are the tile's designed size and row gap at a scale factor of 1; fitTiles scales them and
// shrinks them to fit.
const int kTileWidth = 219;
const int kTileHeight = 190;
const int kRowSpacing = 30;

// Grid columns for n options: one row up to three, else two rows' worth per row.
int columnsFor(int n)
{
    // Examples: 3 options give 3 columns in one row, 4 give 2 columns, 5 give 2 columns in three
    // rows, and 6 give 3 columns; 0 still gives 1, so no later division is by zero.
    return n >= 4 ? n / 2 : qMax(1, n);
}
} // namespace

MmultipleChoiceQuestions::MmultipleChoiceQuestions(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
    // The passage switch and the passage stay hidden until setKivranEvents finds a reading part.
    pushButtonText->hide();
    widget_reading->hide();
}

void MmultipleChoiceQuestions::setupUi()
{
    setObjectName(QStringLiteral("MmultipleChoiceQuestions"));
    resize(728, 487);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 20, 0);
    horizontalLayout->addStretch();
    pushButtonText = new QPushButton(this);
    pushButtonText->setObjectName(QStringLiteral("pushButtonText"));
    pushButtonText->setStyleSheet(QStringLiteral("color:#7f4e4a;\nborder:none;"));
    pushButtonText->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(pushButtonText);
    // The button row takes one stretch share against ten for the question panel; fitTiles counts
    // on this ten-of-eleven split.
    verticalLayout->addLayout(horizontalLayout, 1);
    connect(pushButtonText, &QPushButton::clicked, this, &MmultipleChoiceQuestions::on_pushButtonText_clicked);

    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    verticalLayout_2 = new QVBoxLayout(widgetBack);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    questionLable = new QLabel(widgetBack);
    questionLable->setObjectName(QStringLiteral("questionLable"));
    questionLable->setStyleSheet(QStringLiteral("color:#000000;"));
    questionLable->setWordWrap(true);
    questionLable->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(questionLable);
    widgetItems = new QWidget(widgetBack);
    widgetItems->setObjectName(QStringLiteral("widgetItems"));
    gridLayout = new QGridLayout(widgetItems);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setVerticalSpacing(kRowSpacing);
    verticalLayout_2->addWidget(widgetItems, 10);
    verticalLayout->addWidget(widgetBack, 10);

    widget_reading = new QWidget(this);
    widget_reading->setObjectName(QStringLiteral("widget_reading"));
    verticalLayout_3 = new QVBoxLayout(widget_reading);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    m_passage = JuniorPassage::build(widget_reading, verticalLayout_3, QStringLiteral("scrollArea"), 0, 10);
    verticalLayout->addWidget(widget_reading, 10);
}

PageNeeds MmultipleChoiceQuestions::pageNeeds(const QString &)
{
    return PageNeeds()
        .needsQuestionOfOptions(PageNeeds::TextOrSound,
                                QStringLiteral("the question its options answer, shown as its text or said: "
                                               "without either the options answer nothing asked"))
        .items(PageNeeds::ItemShows::TextOrFile, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
               QStringLiteral("the options to choose: without them the page waits with nothing to click"));
}

void MmultipleChoiceQuestions::loadData(const kivranevents _event, const int _step)
{
    beginEvent(_event, _step);
    m_retry.reset();
    m_answerFlag = false;
    // The label is hidden for an event without text, so fitTiles leaves its height to the tiles.
    questionLable->hide();
    if (!_event.text.isEmpty()) {
        questionLable->setText(_event.text);
        questionLable->show();
    }
    takeIntroduction();
    // Without an introduction to play, the event's own media starts at once.
    if (!playIntroductionItem()) {
        m_invokerStr.clear();
        operaterMedia(_event.media_type, _event.media_filename, _event.timeRange);
    }
    // The items are shuffled once per event, so tiles rebuilt for a second try keep the same order
    // and letters.
    m_randomItems = randomSortDataList(_event.items);
    updateItems();
}

void MmultipleChoiceQuestions::slot_playOverThenNext(QString _str)
{
    // The end of the event's own media changes nothing.
    if (_str == QLatin1String("system"))
        continueIntroduction();
}

void MmultipleChoiceQuestions::updateItems()
{
    // This drops the previous tiles and clears every part of the try, so a rebuild after a wrong
    // first try starts with no clicks counted.
    PageTiles::release(m_itemWidgets, this);
    clearLayout(gridLayout);
    m_chooseAnswers.clear();
    m_rightAnswers.clear();
    m_chooseItems.clear();
    m_trySettled = false;
    const int n = m_operateDataInfo.items.size();
    // n counts the event's items; with none the grid stays empty and nothing can be clicked.
    if (n == 0)
        return;
    const int columns = columnsFor(n);
    for (int i = 0; i < m_randomItems.size(); ++i) {
        const kivranDataListItem &item = m_randomItems.at(i);
        auto *tile = new MultipleChoiceQuestionsItem(this);
        // Letters follow the shown order, starting at A; m_rightAnswers holds the letters of the
        // right tiles, so the check compares letters, not items.
        const QString letter = QString(QChar(65 + i));
        tile->setItemInfo(item, letter);
        connect(tile, &MultipleChoiceQuestionsItem::signal_selectFinishWithItemInfo, this,
                &MmultipleChoiceQuestions::slot_selectFinishWithItemInfo);
        m_itemWidgets << tile;
        if (item.isCorrect)
            m_rightAnswers << letter;
        // From four options the tiles fill rows left to right: with 5 options and 2 columns, tile
        // 4 goes to row 2, column 0. Below four options they share row 0.
        gridLayout->addWidget(tile, n >= 4 ? i / columns : 0, n >= 4 ? i % columns : i);
    }
    fitTiles();
}

QList<MultipleChoiceQuestionsItem *> MmultipleChoiceQuestions::items() const
{
    return PageTiles::alive(m_itemWidgets);
}

void MmultipleChoiceQuestions::slot_selectFinishWithItemInfo(QString _answerStr, MultipleChoiceQuestionsItem *_questionsItem)
{
    // Clicks are ignored from tiles that a rebuild has released, and from any tile once the try is
    // settled.
    if (m_trySettled || !m_itemWidgets.contains(_questionsItem))
        return;
    m_answerFlag = true;
    // The row's content id is the id of the last clicked tile.
    m_contentId = _questionsItem->getItemId();
    m_chooseAnswers << _answerStr;
    m_chooseItems << _questionsItem;
    // Example: with right letters A and C, the first click only waits and the second settles the
    // try.
    if (m_chooseAnswers.size() < m_rightAnswers.size())
        return;
    // A question without a right option never comes to the check.
    if (m_chooseAnswers.size() != m_rightAnswers.size())
        return;
    // The try is settled: later clicks wait for the tiles of the next try.
    m_trySettled = true;
    for (const QString &answer : m_chooseAnswers) {
        // A then C is right; A then B is wrong because B is not among the right letters.
        if (!m_rightAnswers.contains(answer)) {
            m_answerFlag = false;
            break;
        }
    }
    // Each clicked tile shows its mark, right or wrong; QPointer skips tiles already deleted.
    for (const QPointer<MultipleChoiceQuestionsItem> &tile : m_chooseItems) {
        if (tile)
            tile->showResultMark();
    }
    // The row follows the settling cue, and carries the question's scores also for a wrong answer.
    answer(m_retry.judge(m_answerFlag, 0), {m_answerFlag, QString::number(m_contentId), m_operateDataInfo.scores},
           RowOrder::OnceCueEnded);
}

void MmultipleChoiceQuestions::slot_playSystemFinish(QString _str)
{
    // end and again are the cue names given to m_retry's rule: end moves on after a 1000 delay,
    // and again rebuilds the tiles for a fresh try.
    if (_str == QLatin1String("end")) {
        delayPlayNext(1000);
    } else if (_str == QLatin1String("again")) {
        updateItems();
    }
}

void MmultipleChoiceQuestions::setKivranEvents(const QVector<kivranevents> &_events, int _mode)
{
    // Only a part whose first event is reading_sr gets the switch; mode 0 opens on the passage,
    // and any other mode opens on the question.
    if (_events.isEmpty() || _events.first().type != QLatin1String("reading_sr"))
        return;
    pushButtonText->show();
    m_isShowText = _mode == 0;
    widgetBack->setVisible(!m_isShowText);
    widget_reading->setVisible(m_isShowText);
    pushButtonText->setText(QString::fromUtf8(m_isShowText ? "收起原文" : "查看原文"));
    // The title size is 20 px times the scale factor, as in resizeEvent.
    m_passage.fill(_events, QString::number(20 * getScaleFactor()) + QStringLiteral("px"));
}

void MmultipleChoiceQuestions::on_pushButtonText_clicked()
{
    // This toggles the same two panels and button label that setKivranEvents first set.
    m_isShowText = !m_isShowText;
    widgetBack->setVisible(!m_isShowText);
    widget_reading->setVisible(m_isShowText);
    pushButtonText->setText(QString::fromUtf8(m_isShowText ? "收起原文" : "查看原文"));
}

void MmultipleChoiceQuestions::fitTiles()
{
    const int n = m_itemWidgets.size();
    if (n == 0)
        return;
    const int columns = columnsFor(n);
    // Rows round up: 5 tiles in 2 columns make 3 rows.
    const int rows = (n + columns - 1) / columns;
    const float f = getScaleFactor();
    // The designed size, made smaller where the rows would not fit the question panel, which
    // has ten of the eleven shares of the page's height.
    int spare = height() * 10 / 11 - verticalLayout_2->spacing();
    if (questionLable->isVisibleTo(this))
        spare -= questionLable->heightForWidth(width()) + verticalLayout_2->spacing();
    const int spacing = int(kRowSpacing * f);
    gridLayout->setVerticalSpacing(spacing);
    // Example at scale 1 with 2 rows and 400 spare: (400 − 30) / 2 = 185 is below 190, so h is 185
    // and w is the smaller of 213 and the column width, keeping the 219 by 190 shape.
    const int h = qMin(int(kTileHeight * f), (spare - spacing * (rows - 1)) / rows);
    const int w = qMin(int(h * float(kTileWidth) / kTileHeight), (width() - gridLayout->horizontalSpacing() * columns) / columns);
    for (const QPointer<MultipleChoiceQuestionsItem> &tile : m_itemWidgets) {
        // qMax keeps each side at least 1 when the page is too small.
        if (tile)
            tile->setFixedSize(qMax(1, w), qMax(1, h));
    }
}

void MmultipleChoiceQuestions::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    // Fonts, passage margins and tile sizes follow the scale factor, so each is set again on every
    // resize.
    setWidgetFont(pushButtonText, 15);
    setWidgetFont(questionLable, 18);
    m_passage.setFonts(18, 18);
    m_passage.setTitleSize(QString::number(20 * getScaleFactor()) + QStringLiteral("px"));
    m_passage.column->setContentsMargins(getScaleValue(40), 0, getScaleValue(40), getScaleValue(10));
    fitTiles();
}
