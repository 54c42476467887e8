/*
 * Runs the three-column sorting page. setKivranEvents keeps only the events of kType, shuffles
 * them, names up to three columns after the part's first-level categories and shows the first word
 * on a card. A CardDrag copy of the card is dragged over the columns. setLabelStyle highlights the
 * column under it, and dropItem judges the word through kivraneventItemFinish and the two-strike
 * retry. Settled words are recorded per column in m_leftMap, m_middleMap and m_rightMap, and
 * showItems redraws the columns from these maps. m_isPlaying locks the card while a sound or
 * feedback is under way; the play-end slots unlock it, pick the feedback segment and go on to the
 * next word or end the type.
 */
#include "newmiddlecommonclassification.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "carddrag.h"
#include "dragfilter.h"
#include "mylabel.h"
#include "zoroutermanager.h"

namespace {
// setKivranEvents keeps only events of this type. delayTypeFinish gets it too, unless loadData
// names another type.
const char kType[] = "middle_common_classification_new_1";
const char kPlain[] = "background-color:#ffffff;";
const char kOver[] = "background-color:#fdf5e4;";
// The right column gets its own hover colour, distinct from the left and middle columns.
const char kOverRight[] = "background-color:#999999;";
// The page has three columns, for the first three of the part's first-level categories: a category
// after them has none.
constexpr int kColumns = 3;

// Whether the column of that category takes the word as right. A column without a category takes
// no word, even one without a category of its own.
bool takes(const QString &columnId, const kivranevents &word)
{
    // For example, column id "12" takes a word whose category_first_id or category_first_id_new is
    // "12". An empty column id refuses even a word with empty categories.
    return !columnId.isEmpty() && (columnId == word.category_first_id || columnId == word.category_first_id_new);
}

// Whether a column of the part takes the word as right.
bool hasColumn(const kivranevents &word, const kivrangetClassInfo &part)
{
    // A word whose category is the part's fourth first-level category has no column here.
    const QVector<kivranCategoryItem> columns = part.CategoryFirsts.mid(0, kColumns);
    return std::any_of(columns.begin(), columns.end(),
                       [&word](const kivranCategoryItem &c) { return takes(c.id, word); });
}
} // namespace

NewMiddleCommonClassification::NewMiddleCommonClassification(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    CardDrag::Hooks hooks;
    // Once every word is settled the card is empty: there is nothing left to judge.
    hooks.canStart = [this] { return !m_isPlaying && m_currentIndex < m_kivranevents.size(); };
    // There is no pressed hook: setLabelStyle blanks the card on the first move instead.
    hooks.moved = [this] { setLabelStyle(m_dragLabel); };
    hooks.dropped = [this] { dropItem(); };
    m_cardDrag = new CardDrag(this, labelText, hooks);
    m_dragLabel = m_cardDrag->copy();
}

void NewMiddleCommonClassification::setupUi()
{
    setObjectName(QStringLiteral("NewMiddleCommonClassification"));
    setWindowTitle(QStringLiteral("Form"));
    resize(817, 439);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_back = new QWidget(this);
    widget_back->setObjectName(QStringLiteral("widget_back"));
    verticalLayout = new QVBoxLayout(widget_back);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(30);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const NewMiddleColumn left = NewMiddleColumn::make(widget_back, QStringLiteral("widgetLeft"),
                                                       QStringLiteral("verticalLayoutLeft"), QStringLiteral("words & chunks"));
    const NewMiddleColumn middle = NewMiddleColumn::make(widget_back, QStringLiteral("widgetMidle"),
                                                         QStringLiteral("verticalLayoutMIdle"), QStringLiteral("TextLabel"));
    const NewMiddleColumn right = NewMiddleColumn::make(widget_back, QStringLiteral("widgetRight"),
                                                        QStringLiteral("verticalLayoutRight"), QStringLiteral("TextLabel"));
    middle.scrollArea->setFrameShape(QFrame::StyledPanel);
    widgetLeft = left.widget;
    widgetMidle = middle.widget;
    widgetRight = right.widget;
    labelLeft = left.title;
    labelMidle = middle.title;
    labelRight = right.title;
    scrollAreaLeft = left.scrollArea;
    scrollAreaMidle = middle.scrollArea;
    scrollAreaRight = right.scrollArea;
    verticalLayoutLeft = left.list;
    verticalLayoutMIdle = middle.list;
    verticalLayoutRight = right.list;
    horizontalLayout->addWidget(widgetLeft);
    horizontalLayout->addWidget(widgetMidle);
    horizontalLayout->addWidget(widgetRight);
    // The columns get ten times the stretch of the card row.
    verticalLayout->addLayout(horizontalLayout, 400);
    labelText = new QLabel(widget_back);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setAlignment(Qt::AlignCenter);
    labelText->setStyleSheet(QStringLiteral("border-image: url(:/new/icon/images/rectangleBack.png);"));
    // The card keeps the shape of its picture; the columns take the width.
    verticalLayout->addWidget(labelText, 40, Qt::AlignHCenter);
    verticalLayout_2->addWidget(widget_back);
}

void NewMiddleCommonClassification::updateStyle()
{
    styleTitles({labelLeft, labelMidle, labelRight});
    QString card;
    // The card image is chosen by schoolType: one for 2, one for 4 and 5, and a third for anything
    // else.
    switch (schoolType()) {
    case 2:
        card = QStringLiteral("primary_move_on_select.png");
        break;
    case 4:
    case 5:
        card = QStringLiteral("middle_select.png");
        break;
    default:
        card = QStringLiteral("primary_let_start_select.png");
        break;
    }
    labelText->setStyleSheet(QStringLiteral("border-image: url(:/images/VOKImage/%1);").arg(card));
}

void NewMiddleCommonClassification::setKivranEvents(const QVector<kivranevents> &events)
{
    // The type goes back to kType here; loadData may replace it later.
    m_type = QString::fromLatin1(kType);
    m_currentIndex = 0;
    m_kivranevents = randomSortEvents(filterEventsByType(events, m_type));
    m_retry.reset();
    m_leftCategoryId.clear();
    m_middleCategoryId.clear();
    m_rightCategoryId.clear();
    m_isPlaying = false;
    // Any drag left from the previous list is forgotten, so its release judges nothing.
    m_cardDrag->cancel();
    m_leftMap.clear();
    m_middleMap.clear();
    m_rightMap.clear();
    // With no word of this type the course finishes at once, without building columns. A default
    // event is begun so the page state matches the empty list.
    if (m_kivranevents.isEmpty()) {
        beginEvent(kivranevents(), 0);
        emit signal_currentCourseFinish();
        return;
    }
    beginEvent(m_kivranevents.first(), 0);
    takeIntroduction();
    m_placedLabels.clear();
    clearLayout(verticalLayoutLeft);
    clearLayout(verticalLayoutMIdle);
    clearLayout(verticalLayoutRight);
    updateStyle();
    widgetRight->hide();
    const QVector<kivranCategoryItem> firsts = ZoRouterManager::instance()->getClassInfo().CategoryFirsts;
    // Only the first kColumns categories get a column. The right column is shown only when a third
    // category exists; otherwise its id stays empty.
    for (int i = 0; i < firsts.size() && i < kColumns; ++i) {
        const kivranCategoryItem &c = firsts.at(i);
        if (i == 0) {
            labelLeft->setText(c.text);
            m_leftCategoryId = c.id;
        } else if (i == 1) {
            labelMidle->setText(c.text);
            m_middleCategoryId = c.id;
        } else {
            labelRight->setText(c.text);
            m_rightCategoryId = c.id;
            widgetRight->show();
        }
    }
    m_dragLabel->hide();
    // If an introduction starts, the first word's sound comes after its last segment.
    if (!playIntroductionItem())
        playWord();
    labelText->setText(m_kivranevents.first().text);
    show();
}

PageNeeds NewMiddleCommonClassification::pageNeeds(const QString &)
{
    // The page sorts every word of its type in its list (setKivranEvents) and goes on after the last.
    return PageNeeds()
        .takesRunOfItsType()
        .needs(PageNeeds::TextOrSound, Refusal::Failure::RightForNothing,
               QStringLiteral("the word dragged into its column, written on the card or said: without either a blank "
                              "card is judged and a row written"))
        // A card of nothing else is on the page all the same, to be dragged like any other.
        .evenOfNothing()
        .decides([](const kivranevents &word, const EventPlace &place) {
            // A word is shown when there is no part to check or one of the three columns takes it.
            // Otherwise it is refused as Stands.
            return !place.part || hasColumn(word, *place.part)
                       ? PageNeeds::Decision::shows()
                       : PageNeeds::Decision::refused(
                           Refusal::Failure::Stands,
                           QStringLiteral(
                               "its category_first_id (or category_first_id_new) names none of the page's columns, the "
                               "first three of the part's CategoryFirsts: the column the learner knows for it is not "
                               "there, and the page stands on it (no column takes it as right (dropItem), and after "
                               "the "
                               "second drop it is written as a wrong row)"));
        });
}

void NewMiddleCommonClassification::loadData(const kivranevents _event, const int _step)
{
    Q_UNUSED(_step)
    // The whole part was set up by setKivranEvents; this only names the type it skips at the end.
    if (!_event.type.isEmpty())
        m_type = _event.type;
}

void NewMiddleCommonClassification::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    // A sound holds the card until its end; whatever the page cannot play counts as heard.
    if (stepKind(_mediaType, _mediaFile) == StepMedia::Sound)
        m_isPlaying = true;
    NewMiddlePage::operaterMedia(_mediaType, _mediaFile, _timeRange);
}

void NewMiddleCommonClassification::playWord()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_kivranevents.size())
        return;
    const kivranevents &word = m_kivranevents.at(m_currentIndex);
    // For the "item" tag, slot_playOverThenNext only unlocks the card.
    m_invokerStr = QStringLiteral("item");
    operaterMedia(word.media_type, word.media_filename, word.timeRange);
}

void NewMiddleCommonClassification::slot_playOverThenNext(QString _invoker)
{
    // Every end of play unlocks the card, whatever its tag.
    m_isPlaying = false;
    if (_invoker == QLatin1String("system")) {
        if (!playNextIntroductionItem())
            playWord();
    } else if (_invoker == QLatin1String("select")) {
        afterFeedback();
    }
}

void NewMiddleCommonClassification::slot_playSystemFinish(QString _str)
{
    m_isPlaying = false;
    if (_str != QLatin1String("yes"))
        return;
    // kivraneventItemFinish has already moved the index past the settled word. After word 0
    // settles the index is 1, so word 0 is read; at index 0 the bound also gives 0.
    const kivranevents &settled = m_kivranevents.at(qBound(0, m_currentIndex - 1, m_kivranevents.size() - 1));
    // A word with either feedback segment gets one; a word with neither goes straight on.
    if (!settled.selectEvents.Yes.media_filename.isEmpty() || !settled.selectEvents.No.media_filename.isEmpty())
        operaterSelectEvent(true);
    else
        afterFeedback();
}

void NewMiddleCommonClassification::operaterSelectEvent(bool)
{
    // The "select" tag makes the segment's end call afterFeedback.
    m_invokerStr = QStringLiteral("select");
    const kivranevents &settled = m_kivranevents.at(qBound(0, m_currentIndex - 1, m_kivranevents.size() - 1));
    const kivranDataListItem &yes = settled.selectEvents.Yes;
    const kivranDataListItem &no = settled.selectEvents.No;
    // One feedback segment: the one for the column dropped into, else the general one. Started
    // one after the other, the second would cut the first off.
    if (!yes.media_filename.isEmpty() && yes.category_first_id == m_selectCategoryId)
        operaterMedia(yes.media_type, yes.media_filename, yes.timeRange);
    else if (!no.media_filename.isEmpty())
        operaterMedia(no.media_type, no.media_filename, no.timeRange);
    else
        // Nothing fits this column: without a segment no end would come and the page would stay.
        afterFeedback();
}

void NewMiddleCommonClassification::afterFeedback()
{
    // The index already points past the settled word. Either the next word's sound plays, or the
    // type ends after 2000 ms.
    if (m_currentIndex < m_kivranevents.size())
        playWord();
    else
        delayTypeFinish(m_type, 2000);
}

QWidget *NewMiddleCommonClassification::column(int k) const
{
    // Any value other than Left or Middle gives the right column.
    switch (k) {
    case Left:
        return widgetLeft;
    case Middle:
        return widgetMidle;
    default:
        return widgetRight;
    }
}

int NewMiddleCommonClassification::columnUnder(QLabel *dragged) const
{
    QVector<QRect> columns;
    // The vector is filled from Left to Right, and callers take its index as the column's ROW_NUM;
    // -1 means no column.
    for (int k = Left; k <= Right; ++k)
        columns << dropArea(column(k), this);
    return dropPlace(QRect(dragged->mapTo(this, QPoint(0, 0)), dragged->size()), columns);
}

void NewMiddleCommonClassification::setLabelStyle(QLabel *dragged)
{
    // The card is blanked while the copy is dragged; showItems puts the word back after the drop.
    labelText->clear();
    const int k = columnUnder(dragged);
    scrollAreaLeft->setStyleSheet(QLatin1String(k == Left ? kOver : kPlain));
    scrollAreaMidle->setStyleSheet(QLatin1String(k == Middle ? kOver : kPlain));
    scrollAreaRight->setStyleSheet(QLatin1String(k == Right ? kOverRight : kPlain));
}

void NewMiddleCommonClassification::dropItem()
{
    m_dragLabel->hide();
    // The hover colours are cleared before the drop is judged.
    scrollAreaLeft->setStyleSheet(QLatin1String(kPlain));
    scrollAreaMidle->setStyleSheet(QLatin1String(kPlain));
    scrollAreaRight->setStyleSheet(QLatin1String(kPlain));
    const int k = columnUnder(m_dragLabel);
    // A drop outside every column, or after the last word, judges nothing. showItems still runs
    // and puts the word back on the card.
    if (k >= 0 && m_currentIndex < m_kivranevents.size()) {
        // A column without a category has an empty id, and takes() never accepts that.
        const QString id = k == Left ? m_leftCategoryId : k == Middle ? m_middleCategoryId : m_rightCategoryId;
        const kivranevents &word = m_kivranevents.at(m_currentIndex);
        const bool right = takes(id, word);
        kivraneventItemFinish(id, ROW_NUM(k), right);
    }
    // The columns are redrawn after every drop, whether or not it was judged.
    showItems();
}

void NewMiddleCommonClassification::kivraneventItemFinish(const QString &categoryId, ROW_NUM row, bool right)
{
    // The id is kept as an int so operaterSelectEvent can pick the feedback segment; an empty id
    // gives 0.
    m_selectCategoryId = categoryId.toInt();
    const kivranevents &word = m_kivranevents.at(m_currentIndex);
    const auto verdict = answer(m_retry, right, QString::number(word.content_id), word.scores);
    // The lock is set even on TryAgain; a play-end slot clears it.
    m_isPlaying = true;
    if (verdict == AnswerRules::TwoStrikeRetry::TryAgain)
        return;
    QMap<int, bool> &map = row == Left ? m_leftMap : row == Middle ? m_middleMap : m_rightMap;
    // The word goes into the map of the column it was dropped into, keyed by its index. A Right
    // verdict shows it in black; any other final verdict shows it in red.
    map.insert(m_currentIndex, verdict == AnswerRules::TwoStrikeRetry::Right);
    // The index moves on only for a settled word; slot_playSystemFinish looks back one place to
    // find it.
    ++m_currentIndex;
}

void NewMiddleCommonClassification::showItems()
{
    clearLayout(verticalLayoutLeft);
    clearLayout(verticalLayoutMIdle);
    clearLayout(verticalLayoutRight);
    m_placedLabels.clear();
    const QList<QPair<QMap<int, bool> *, QVBoxLayout *>> columns{
        {&m_leftMap, verticalLayoutLeft}, {&m_middleMap, verticalLayoutMIdle}, {&m_rightMap, verticalLayoutRight}};
    for (const auto &c : columns) {
        for (auto it = c.first->constBegin(); it != c.first->constEnd(); ++it) {
            // QMap iterates in key order, so each column lists its words in the order they were
            // dealt.
            auto *label = new QLabel(m_kivranevents.value(it.key()).text, c.second->parentWidget());
            label->setObjectName(QStringLiteral("placedWord"));
            label->setWordWrap(true);
            label->setStyleSheet(it.value() ? QStringLiteral("color:#000000;") : QStringLiteral("color: rgb(255,0,0);"));
            label->setMaximumHeight(getScaleValue(25));
            setWidgetFont(label, 13);
            c.second->addWidget(label);
            m_placedLabels << label;
        }
        // The spacer keeps each column's words at the top.
        c.second->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
    textLabelAdjustSize();
    labelText->setText(m_currentIndex < m_kivranevents.size() ? m_kivranevents.at(m_currentIndex).text : QString());
}

void NewMiddleCommonClassification::textLabelAdjustSize()
{
    const int line = getScaleValue(25);
    for (QLabel *label : m_placedLabels) {
        // Each 30 characters take a line, rounded up. 45 characters give (45+29)/30 = 2 lines, and
        // an empty text still gets 1.
        const int lines = qMax(1, (label->text().size() + 29) / 30);
        label->setMinimumHeight(lines * line);
        label->setMaximumHeight(lines * line);
    }
}

void NewMiddleCommonClassification::resizeEvent(QResizeEvent *event)
{
    NewMiddlePage::resizeEvent(event);
    for (QLabel *l : {labelText, labelLeft, labelMidle, labelRight})
        setWidgetFont(l, 13);
    for (QLabel *l : {labelLeft, labelMidle, labelRight})
        l->setFixedHeight(getScaleValue(40));
    labelText->setFixedSize(getScaleSize(150, 46));
    for (QLabel *label : m_placedLabels)
        setWidgetFont(label, 13);
    // The scaled line height changes with the size, so the word heights are worked out again.
    textLabelAdjustSize();
}
