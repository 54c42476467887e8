/*
 * Runs a sentence-forming page: the event's words, shuffled, are clicked into a row of blanks
 * under an optional picture, and each click puts a word in or takes it back out. loadData numbers
 * the words, shows the picture and tiles, then plays the introduction or the event's sound. The
 * end of those sounds, tracked through m_invokerStr in slot_playerFinished, opens the learner's
 * turn. Once every word is placed, judge compares the row with the answer without regard to case,
 * and a two-strike retry picks the cue. After a "playNext" cue the model item plays and its end
 * moves to the next event, while "playAgain" clears the row.
 */
#include "mreadandclicksentenceformationwidget.h"

#include <QDebug>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"
#include "mreadandclickitemwidget.h"
#include "readandclickparts.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// Style of the scroll area's vertical bar: 8 px wide on a transparent track, with a translucent
// rounded handle that darkens on hover and arrow ends drawn by images.
const char kScrollBarStyle[] =
    "QScrollBar:vertical{width:8px;background:transparent;padding-top:9px;padding-bottom:9px;}"
    "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"
    "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
    "QScrollBar::sub-line:vertical{height:9px;width:8px;border-image:url(:/images/a/1.png);"
    "subcontrol-position:top;}"
    "QScrollBar::sub-line:vertical:hover{border-image:url(:/images/a/2.png);}"
    "QScrollBar::add-line:vertical{height:9px;width:8px;border-image:url(:/images/a/3.png);"
    "subcontrol-position:bottom;}"
    "QScrollBar::add-line:vertical:hover{border-image:url(:/images/a/4.png);}";

// Capitalises only the first character; an empty string is returned as it is.
QString firstUpper(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}
} // namespace

MReadAndClickSentenceFormationWidget::MReadAndClickSentenceFormationWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MReadAndClickSentenceFormationWidget::setupUi()
{
    setObjectName(QStringLiteral("MReadAndClickSentenceFormationWidget"));
    resize(733, 549);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Grid layout: the sentence label over the second picture and a grid of tiles; showItems uses
    // this one for every class type except UNIT_MIDDLE_SCHOOL_NEW.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumHeight(93);
    // A long sentence of blanks wraps instead of running off the page.
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    QFont font = label->font();
    font.setPointSize(16);
    label->setFont(font);
    verticalLayout->addWidget(label);
    gridWidget = new QWidget(this);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    gridWidget->setMinimumHeight(50);
    horizontalLayout_2 = new QHBoxLayout(gridWidget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    labelPic2 = new QLabel(gridWidget);
    labelPic2->setObjectName(QStringLiteral("labelPic2"));
    labelPic2->setMinimumSize(220, 220);
    horizontalLayout_2->addWidget(labelPic2, 0, Qt::AlignTop);
    widgetItems = new QWidget(gridWidget);
    widgetItems->setObjectName(QStringLiteral("widgetItems"));
    gridLayout = new QGridLayout(widgetItems);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setAlignment(Qt::AlignTop);
    horizontalLayout_2->addWidget(widgetItems);
    horizontalLayout_2->setStretch(0, 1);
    horizontalLayout_2->setStretch(1, 3);
    verticalLayout->addWidget(gridWidget);
    verticalLayout_2->addLayout(verticalLayout);

    // Column layout in a scroll area: the first picture beside a vertical list of tiles, used for
    // UNIT_MIDDLE_SCHOOL_NEW, where a long list scrolls instead of growing the page.
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QLatin1String(kScrollBarStyle));
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 709, 244);
    verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(30, 0, 0, 0);
    widget = new QWidget(scrollAreaWidgetContents);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(widget);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(220, 220);
    horizontalLayout->addWidget(labelPic, 0, Qt::AlignTop);
    widgetVertical = new QWidget(widget);
    widgetVertical->setObjectName(QStringLiteral("widgetVertical"));
    verticalLayout_items = new QVBoxLayout(widgetVertical);
    verticalLayout_items->setObjectName(QStringLiteral("verticalLayout_items"));
    verticalLayout_items->setContentsMargins(0, 0, 0, 0);
    verticalLayout_items->setAlignment(Qt::AlignTop);
    horizontalLayout->addWidget(widgetVertical);
    verticalLayout_3->addWidget(widget);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_2->addWidget(scrollArea);
}

PageNeeds MReadAndClickSentenceFormationWidget::pageNeeds(const QString &type)
{
    // A look-and-click question kept on this page: its items are the options of a question, which
    // the page lays out as the words of a sentence to form, showing only that sentence's blanks.
    const bool options = type == QLatin1String("review_look_and_click");
    return PageNeeds()
        .decides([options](const kivranevents &event, const EventPlace &) {
            // With no word to put in order the empty sentence is judged at once, against the empty answer.
            if (event.items.isEmpty() && event.answer.trimmed().isEmpty())
                return PageNeeds::Decision::refused(
                    Refusal::Failure::RightForNothing,
                    QStringLiteral("it has neither words to put in order nor an answer: the empty sentence is judged "
                                   "right against the empty answer, and a right row written"));
            // Any other type keeps its items as plain words, so only the empty case above is
            // refused for it.
            if (!options || event.items.isEmpty())
                return PageNeeds::Decision::shows();
            // An options event must be said by its sound, since the page shows no question text.
            if (!PageNeeds::playsSound(event))
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Unasked,
                    QStringLiteral("its options answer a question the page neither shows nor says: the learner picks "
                                   "an answer to a question never put"));
            // One right option alone is a sentence of one word, complete once picked.
            if (event.items.size() > 1 || !event.items.first().isCorrect)
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral("its options are laid out as the words of a sentence: the right one picked leaves "
                                   "the sentence unfinished, and the page waits for the rest"));
            return PageNeeds::Decision::shows();
        })
        .needs(PageNeeds::Answer, Refusal::Failure::JudgedWrong,
               QStringLiteral("the sentence formed is judged against it: without it no order is right"))
        .items(
            PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Piece, 1, Refusal::Failure::JudgedWrong,
            QStringLiteral("the words to put in order: without them the empty sentence is judged and a row written"));
}

void MReadAndClickSentenceFormationWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_retry.reset();
    // m_lastVerdict starts at Right, which moves on only after the model ("item") sound, so the
    // event's first sounds cannot end it.
    m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
    m_selectedItems.clear();
    // The turn stays closed until the event's sounds end, which keeps showItems from judging an
    // empty event at once.
    m_learnersTurn = false;
    // The row of a sentence names the word placed last; nothing of an earlier event's.
    m_contentId = 0;
    kivranDataListItem_t &items = m_currentEventInfo.items;
    // Words of one sentence are told apart by their place in it (a word may come twice).
    for (int p = 1; p < items.size(); ++p)
        items[p].id = p + 1;
    items = randomSortDataList(items);
    takeIntroduction();
    const QString picture = m_currentEventInfo.picture;
    // The picture goes into both layouts' labels, whichever of the two showItems makes visible.
    labelPic->setVisible(!picture.isEmpty());
    labelPic2->setVisible(!picture.isEmpty());
    if (!picture.isEmpty()) {
        const QString style =
            QStringLiteral("border-image: url(%1);")
                .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(picture)));
        labelPic->setStyleSheet(style);
        labelPic2->setStyleSheet(style);
    }
    // Tiles are laid out before any sound plays, so the sentence's blanks show during the
    // introduction.
    showItems();
    if (playIntroductionItem())
        return;
    if (!m_currentEventInfo.media_filename.isEmpty()) {
        // "init" marks the event's own sound: its end in slot_playerFinished opens the learner's
        // turn.
        m_invokerStr = QStringLiteral("init");
        operaterMedia(m_currentEventInfo.media_type, m_currentEventInfo.media_filename, m_currentEventInfo.timeRange);
    } else {
        // With no sound to wait for, the turn opens at once.
        beginLearnersTurn();
    }
}

void MReadAndClickSentenceFormationWidget::beginLearnersTurn()
{
    m_learnersTurn = true;
    // An event without words is a sentence already complete, the empty one: it is judged when
    // the learner's turn comes, after the event's sounds, so that its cue plays over none of them.
    if (m_currentEventInfo.items.isEmpty())
        showItems();
}

void MReadAndClickSentenceFormationWidget::showItems()
{
    const kivranDataListItem_t &items = m_currentEventInfo.items;
    QList<MReadAndClickItemWidget *> tiles;
    if (ZoRouterManager::instance()->getCurrentClassType() == UNIT_MIDDLE_SCHOOL_NEW) {
        gridWidget->hide();
        widget->show();
        tiles = ReadAndClickParts::fillColumn(this, verticalLayout_items, items, m_selectedItems);
        int height = 0;
        for (MReadAndClickItemWidget *tile : tiles)
            height += tile->height() + 5;
        widgetVertical->setMinimumHeight(height);
    } else {
        widget->hide();
        gridWidget->show();
        tiles = ReadAndClickParts::fillGrid(this, gridLayout, items, m_selectedItems);
    }
    for (MReadAndClickItemWidget *tile : tiles)
        connect(tile, &MReadAndClickItemWidget::signal_selectFinishWithItemInfo, this,
                &MReadAndClickSentenceFormationWidget::slot_didSeletcItem);

    // The row is built from the placed words for as many places as there are words, with the last
    // character of the event's text passed along.
    const QString sentence =
        ReadAndClickParts::blankRow(m_selectedItems, items.size(), ReadAndClickParts::lastCharacter(m_currentEventInfo.text))
            .trimmed();
    label->setText(firstUpper(sentence));
    // Judging waits until every word is placed; until then answers are reopened for the next
    // click.
    if (m_selectedItems.size() != items.size()) {
        openAnswers();
        return;
    }
    // With no words the row is complete from the start, but it is judged only when
    // beginLearnersTurn calls this again.
    if (items.isEmpty() && !m_learnersTurn)
        return;
    judge(sentence);
}

void MReadAndClickSentenceFormationWidget::judge(const QString &sentence)
{
    // Both sides are lowered and made comparable in the same way, so case never decides: "The cat"
    // matches "the cat".
    const QString answer = AnswerRules::comparableSentence(m_currentEventInfo.answer.toLower());
    const QString placed = AnswerRules::comparableSentence(sentence.toLower());
    // The shown row gets the text's last character back and turns red when it is wrong.
    const QString shown = firstUpper(sentence) + ReadAndClickParts::lastCharacter(m_currentEventInfo.text);
    const bool right = placed == answer;
    label->setText(right ? shown : QStringLiteral("<font color=red>%1</font>").arg(shown));
    setCorrectFlag(right);
    // The verdict is kept for slot_playerFinished, and the row names the word placed last through
    // m_contentId.
    m_lastVerdict = this->answer(m_retry, right, QString::number(m_contentId), m_currentEventInfo.scores);
}

void MReadAndClickSentenceFormationWidget::slot_didSeletcItem(kivranDataListItem itemInfo)
{
    if (!takeAnswer())
        return;
    // The last word clicked, whether placed or taken back, is the one the row will name.
    m_contentId = itemInfo.id;
    // Matching on both text and id tells apart a word that comes twice, so taking one back leaves
    // the other in place.
    const auto placed = std::find_if(m_selectedItems.begin(), m_selectedItems.end(), [&](const kivranDataListItem &i) {
        return i.text == itemInfo.text && i.id == itemInfo.id;
    });
    if (placed != m_selectedItems.end())
        m_selectedItems.erase(placed);
    else
        m_selectedItems.append(itemInfo);
    showItems();
}

void MReadAndClickSentenceFormationWidget::playModel()
{
    m_invokerStr = QStringLiteral("item");
    const kivranDataListItem &model = m_currentEventInfo.selectEvents.No;
    operaterMedia(model.media_type, model.media_filename, model.timeRange);
}

void MReadAndClickSentenceFormationWidget::slot_playSystemFinished(QString _str)
{
    if (_str == QLatin1String("playNext")) {
        qCDebug(lcJunior) << "play next";
        // After the "playNext" cue the model sound plays, and its end moves on in
        // slot_playerFinished.
        playModel();
    } else if (_str == QLatin1String("playAgain")) {
        qCDebug(lcJunior) << "play again";
        // The retry starts from an empty row with the same tiles in the same order.
        m_selectedItems.clear();
        showItems();
    }
}

void MReadAndClickSentenceFormationWidget::slot_playerFinished()
{
    // After a decided sentence its model has been heard: the next event.
    if (m_lastVerdict == AnswerRules::TwoStrikeRetry::SettledWrong
        || (m_lastVerdict == AnswerRules::TwoStrikeRetry::Right && m_invokerStr == QLatin1String("item"))) {
        qCDebug(lcJunior) << "play next";
        emit signal_playNext();
    } else if (m_invokerStr == QLatin1String("system")) {
        // After a sound marked "system" the event's own sound plays, marked "init" so that its end
        // opens the turn.
        m_invokerStr = QStringLiteral("init");
        operaterMedia(m_currentEventInfo.media_type, m_currentEventInfo.media_filename, m_currentEventInfo.timeRange);
    } else if (m_invokerStr == QLatin1String("init")) {
        beginLearnersTurn();
    } else {
        // Any other end of a sound clears the row and shows the tiles again for a new attempt.
        m_selectedItems.clear();
        showItems();
        qCDebug(lcJunior) << "play repeat";
    }
}

void MReadAndClickSentenceFormationWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    const float f = getScaleFactor();
    // The second picture is sized 292 by 178 times the scale factor: at 1.5 it is 438 by 267.
    labelPic2->setFixedSize(int(f * 292), int(f * 178));
    setWidgetSize(220, 220, labelPic, true);
    setWidgetFont(label, 16);
    // The sentence label keeps at least its 93 px design height, scaled.
    label->setMinimumHeight(getScaleValue(93));
}
