/*
 * Runs a listen-and-click picture page. The sound of each right item plays in turn, and the pupil
 * clicks the matching tile among the event's shuffled pictures, judged by a two-strike retry.
 * loadData collects the right items, plays the introduction and the event's own segment, and
 * builds the tiles. The play-finish slots then move through askQuestion, and each click passes
 * through slot_selectFinishWithItemInfo and answer. After a right or given-up answer the large
 * picture turns to its answer picture. A button swaps the pictures for an optional reading
 * passage.
 */
#include "mclicktochangephoto.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "answerrules.h"
#include "clicktochangephotoitem.h"
#include "juniorlog.h"
#include "pagetiles.h"
#include "qrichtext.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

MclickToChangePhoto::MclickToChangePhoto(QWidget *parent) : JuniorPhotoPage(parent)
{
    setupUi();
}

void MclickToChangePhoto::setupUi()
{
    setObjectName(QStringLiteral("MclickToChangePhoto"));
    setWindowTitle(QStringLiteral("Form"));
    resize(742, 706);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_6 = new QVBoxLayout(widget);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 40, 0);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Its caption switches between two texts as the passage is opened and closed.
    pushButtonText = new QPushButton(QString::fromUtf8("查看原文"), widget);
    pushButtonText->setObjectName(QStringLiteral("pushButtonText"));
    pushButtonText->setStyleSheet(QStringLiteral("color:#7f4e4a;\nborder:none;"));
    pushButtonText->setCursor(Qt::PointingHandCursor);
    horizontalLayout_2->addWidget(pushButtonText);
    verticalLayout_6->addLayout(horizontalLayout_2);
    connect(pushButtonText, &QPushButton::clicked, this, &MclickToChangePhoto::on_pushButtonText_clicked);

    widgeText = new QWidget(widget);
    widgeText->setObjectName(QStringLiteral("widgeText"));
    verticalLayout_5 = new QVBoxLayout(widgeText);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    // The passage splits its column 40 to 304 between title and text, and it starts hidden.
    m_passage = JuniorPassage::build(widgeText, verticalLayout_5, QStringLiteral("scrollArea_2"), 40, 304);
    m_passage.contentLabel->setText(QStringLiteral("Hello world!"));
    verticalLayout_6->addWidget(widgeText);
    widgeText->hide();

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(25);
    widget_3 = new QWidget(widget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setMinimumHeight(460);
    widget_3->setMaximumWidth(520);
    verticalLayout_3 = new QVBoxLayout(widget_3);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(widget_3);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    verticalLayout_3->addWidget(labelPic);
    // The large picture and the tile column share the row 520 to 440; resizeEvent later fixes the
    // picture to a square.
    horizontalLayout->addWidget(widget_3, 520);
    scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumWidth(385);
    scrollArea->setMaximumWidth(440);
    // Tiles sit two to a row in a column capped at 420 pixels, and the column scrolls only
    // vertically.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("verticalLayout"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    widget_2 = new QWidget(contents);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMaximumWidth(420);
    gridLayout_items = new QGridLayout(widget_2);
    gridLayout_items->setObjectName(QStringLiteral("gridLayout_items"));
    gridLayout_items->setHorizontalSpacing(6);
    gridLayout_items->setVerticalSpacing(20);
    gridLayout_items->setContentsMargins(0, 0, 0, 0);
    contentsLayout->addWidget(widget_2);
    scrollArea->setWidget(contents);
    horizontalLayout->addWidget(scrollArea, 440);
    verticalLayout_6->addLayout(horizontalLayout);
    verticalLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->addWidget(widget, 20);
}

void MclickToChangePhoto::setKivranEvents(const QVector<kivranevents> &_events, int _flag)
{
    m_passage.title_label->hide();
    // Only a non-empty list whose first event has the type reading_sr gets the passage; otherwise
    // nothing is filled and the pictures show.
    if (_events.isEmpty() || _events.first().type != QLatin1String("reading_sr")) {
        widgeText->hide();
        pushButtonText->hide();
        showPictures(true);
        return;
    }
    pushButtonText->show();
    // A non-zero flag keeps the button with its opening caption and leaves the passage's
    // visibility as it was. A zero flag hides the button and shows the pictures, though the
    // passage is still filled.
    if (_flag != 0) {
        pushButtonText->setText(QString::fromUtf8("查看原文"));
    } else {
        widgeText->hide();
        pushButtonText->hide();
        showPictures(true);
    }
    m_passage.fill(_events, QStringLiteral("20px"));
}

void MclickToChangePhoto::showPictures(bool pictures)
{
    widget_3->setVisible(pictures);
    scrollArea->setVisible(pictures);
}

void MclickToChangePhoto::on_pushButtonText_clicked()
{
    // Each click flips between the passage and the two picture areas, so only one side shows at a
    // time.
    m_isShowOriginalText = !m_isShowOriginalText;
    widgeText->setVisible(m_isShowOriginalText);
    showPictures(!m_isShowOriginalText);
    pushButtonText->setText(QString::fromUtf8(m_isShowOriginalText ? "收起原文" : "查看原文"));
}

PageNeeds MclickToChangePhoto::pageNeeds(const QString &)
{
    // Without its large picture the event still asks by sound and is answered on the tiles; the
    // first right click puts the answer's picture in the empty place.
    return PageNeeds()
        .decides([](const kivranevents &event, const EventPlace &place) {
            // Introduction still left at the place counts as a sound to play first.
            return withoutQuestions(event, place.introductionLeft);
        })
        .items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Option, 1, Refusal::Failure::Stands,
               QStringLiteral("the pictures to click: without them nothing can be chosen"));
}

PageNeeds::Decision MclickToChangePhoto::withoutQuestions(const kivranevents &event, bool introduction)
{
    if (asksForPictures(event))
        return PageNeeds::Decision::shows();
    // Unlike on the correct-photo pages, a sound lets the event play and go on, and an event with
    // neither a right picture nor a sound ends the part instead of being refused.
    if (soundsFirst(event, introduction))
        return PageNeeds::Decision::goes(PageNeeds::Way::PlaysAndGoesOn,
                                         QStringLiteral("an event without a picture to ask for plays its sounds and "
                                                        "goes on"));
    return PageNeeds::Decision::goes(PageNeeds::Way::EndsPart,
                                     QStringLiteral("an event without a picture to ask for or a sound ends the part"));
}

void MclickToChangePhoto::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    // The retry count, the last verdict and the question index are reset for every event, so
    // nothing carries over from the previous one.
    m_retry.reset();
    m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
    m_currentItemNum = 0;
    m_rightItemList.clear();
    // Right items keep their event order, which is the order their sounds are asked in; only the
    // tiles are shuffled.
    for (const kivranDataListItem &item : event.items) {
        if (item.isCorrect)
            m_rightItemList.append(item);
    }
    takeIntroduction();
    showLargePicture(event.picture);
    // Its sounds first; with no question after them the next event follows (askQuestion).
    if (withoutQuestions(event, hasIntroduction()).way == PageNeeds::Way::EndsPart) {
        // Reached only with no right item and no sound, and the part ends after 2000 ms.
        m_invokerStr = QStringLiteral("item");
        delayPartFinish(2000);
    } else if (!playIntroductionItem() && !playOwnSegment()) {
        m_invokerStr = QStringLiteral("item");
        play(m_rightItemList.first());
    }
    updateItems();
}

void MclickToChangePhoto::showLargePicture(const QString &name)
{
    labelPic->setStyleSheet(
        QStringLiteral("border-image: url(%1);")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(name))));
}

void MclickToChangePhoto::updateItems()
{
    PageTiles::release(m_itemWidgetList, this);
    // Old tiles are let go and the grid is emptied before new ones are added, so a reloaded event
    // never shows two sets.
    clearLayout(gridLayout_items);
    // Each load shuffles anew, and the index a tile reports is its shuffled place, not its place
    // in the event.
    const QVector<kivranDataListItem> items = randomSortDataList(m_operateDataInfo.items);
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = new ClickToChangePhotoItem(this);
        tile->setItemInfo(items.at(i), i);
        connect(tile, &ClickToChangePhotoItem::signal_selectItem, this,
                &MclickToChangePhoto::slot_selectFinishWithItemInfo);
        m_itemWidgetList.append(tile);
        // Two columns: tile 3 goes to row 1, column 1.
        gridLayout_items->addWidget(tile, i / 2, i % 2);
    }
    // Opens the page for answers, which the click handler takes through takeAnswer.
    openAnswers();
}

QList<ClickToChangePhotoItem *> MclickToChangePhoto::tiles() const
{
    return PageTiles::alive(m_itemWidgetList);
}

void MclickToChangePhoto::askQuestion()
{
    // With every right item answered, or none to begin with, the next event follows after 1000 ms.
    if (m_currentItemNum >= m_rightItemList.size()) {
        delayPlayNext(1000);
        return;
    }
    m_invokerStr = QStringLiteral("item");
    play(m_rightItemList.at(m_currentItemNum));
}

void MclickToChangePhoto::slot_playOverThenNext(QString _str)
{
    // system marks the end of an introduction item and media the end of the own segment. Any other
    // invoker, such as item after a question's sound, does nothing here, and the page waits for a
    // click.
    if (_str == QLatin1String("system")) {
        if (playNextIntroductionOrOwnSegment())
            return;
        m_invokerStr = QStringLiteral("item");
        askQuestion();
    } else if (_str == QLatin1String("media")) {
        m_invokerStr = QStringLiteral("item");
        qCDebug(lcJunior) << " MclickToChangePhoto size:" << m_invokerStr << m_currentItemNum << m_rightItemList.size();
        askQuestion();
    }
}

void MclickToChangePhoto::slot_selectFinishWithItemInfo(kivranDataListItem _item, int _num)
{
    Q_UNUSED(_num)
    // A click answers the open question only; the next one counts after this one's cue.
    if (m_currentItemNum >= m_rightItemList.size() || !takeAnswer())
        return;
    m_selectedItemId = _item.id;
    const kivranDataListItem question = m_rightItemList.at(m_currentItemNum);
    // Judged by picture, not by id, so any tile showing the question's picture is right.
    AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(_item.picture == question.picture, 0);
    m_lastVerdict = o.verdict;
    // TryAgain keeps the same question; a right or given-up question shows its answer picture and
    // moves the index on.
    if (o.verdict != AnswerRules::TwoStrikeRetry::TryAgain) {
        showLargePicture(question.picture_origin);
        ++m_currentItemNum;
    }
    // A question given up writes its row, and so does the last question, right or not; the row
    // carries the event's scores either way and comes once the cue has ended.
    o.writesRow = o.verdict == AnswerRules::TwoStrikeRetry::SettledWrong || m_currentItemNum >= m_rightItemList.size();
    // With two right items, a right first click moves the index to 1 and writes no row; a right
    // second click moves it to 2 and writes the row.
    answer(o,
           {o.verdict == AnswerRules::TwoStrikeRetry::Right, QString::number(m_selectedItemId), m_operateDataInfo.scores},
           RowOrder::OnceCueEnded);
}

void MclickToChangePhoto::slot_playSystemFinish(QString _str)
{
    // The try-again cue reopens answers for the same question.
    if (_str == QLatin1String("again")) {
        openAnswers();
        return;
    }
    // When all questions are done or one was given up, the verdict is set back to Right and the
    // end is reported under the invoker media.
    if (m_currentItemNum >= m_rightItemList.size() || m_lastVerdict == AnswerRules::TwoStrikeRetry::SettledWrong) {
        m_lastVerdict = AnswerRules::TwoStrikeRetry::Right;
        m_invokerStr = QStringLiteral("media");
        openAnswers();
        reportMediaEnd();
        return;
    }
    openAnswers();
    // A right answer with questions left goes straight on to the next question's sound.
    m_invokerStr = QStringLiteral("item");
    play(m_rightItemList.at(m_currentItemNum));
}

void MclickToChangePhoto::resizeEvent(QResizeEvent *event)
{
    JuniorPhotoPage::resizeEvent(event);
    // The picture is a square of 450/600 of the shorter side: at 742 by 706 that is 706 × 0.75 =
    // 529.5, cut to 529.
    const int d = int(qMin(width(), height()) / 600.0 * 450);
    widget_3->setFixedSize(d, d);
    setWidgetFont(pushButtonText, 15);
    m_passage.setFonts(18, 18);
}
