/*
 * Runs a read-aloud word page: a picture on the left, the word's text and a score label on the
 * right, and below them a one-row strip with one picture tile per event of the part. loadData
 * shows the event and plays the introduction or the word's audio. slot_playOverThenNext and
 * slot_playerFinished both start speech recording against the expected sentence. slot_recordFinish
 * hands the result to slot_finishedSR, which judges it, shows a score when one came back and
 * passes the verdict to m_retry. The retry cues return through slot_playSystemFinished: "playNext"
 * asks for the next event and "playAgain" replays the word's media.
 */
#include "mvocabularyreadingsrwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"
#include "mvocabularyreadsritemwidget.h"
#include "stylesheetutil.h"
#include "vocabularystrip.h"
#include "zoroutermanager.h"

namespace {

// Strip style: a light list background and a thin 12-pixel horizontal scroll bar. Its step arrows
// use the left and right images, with 20 pixels of padding at each end so the handle does not run
// under the arrows.
const char kStripStyle[] =
    "QListWidget{background-color: rgb(250, 250, 250);}"
    "QScrollBar:horizontal{background: #FFFFFF; height: 12px; padding-top: 3px; padding-bottom: 3px; "
    "padding-left: 20px; padding-right: 20px;}"
    "QScrollBar::handle:horizontal{background: #dbdbdb; border-radius: 6px; min-width: 80px;}"
    "QScrollBar::handle:horizontal:hover{background: #d0d0d0;}"
    "QScrollBar::add-line:horizontal{background: url(:/images/right.png) center no-repeat; border: none; "
    "width: 20px; subcontrol-position: right; subcontrol-origin: margin;}"
    "QScrollBar::sub-line:horizontal{background: url(:/images/left.png) center no-repeat; border: none; "
    "width: 20px; subcontrol-position: left; subcontrol-origin: margin;}"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal{background: none;}";

// Design sizes of a strip cell and of the tile inside it. fitStripHeight also uses kCellWidth to
// tell when the tiles overflow the strip, and kTileSize as the strip's least height.
const int kCellWidth = 110;
const int kCellHeight = 100;
const int kTileSize = 106;

} // namespace

MVocabularyReadingSrWidget::MVocabularyReadingSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
    // Starting at 0 means a strip built before the first loadData frames no tile.
    m_currentOperateNum = 0;
}

// The picture and text columns share the top row 2:3, and that row shares the page height with the
// strip 4:1. The picture label takes 7 of 9 parts of its column between spacers. The text column
// gives 2 parts of spacing above the title, 1 part each to the title and the score, and 7 parts
// below.
void MVocabularyReadingSrWidget::setupUi()
{
    setObjectName(QStringLiteral("MVocabularyReadingSrWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(857, 556);
    horizontalLayout_2 = new QHBoxLayout(this);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(20);

    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    verticalLayout_3 = new QVBoxLayout(widgetPic);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3->addItem(new QSpacerItem(20, 46, QSizePolicy::Minimum, QSizePolicy::Expanding));
    coverImageView = new QLabel(widgetPic);
    coverImageView->setObjectName(QStringLiteral("coverImageView"));
    coverImageView->setStyleSheet(QStringLiteral("background-color: rgb(220, 220, 220);"));
    verticalLayout_3->addWidget(coverImageView);
    verticalLayout_3->addItem(new QSpacerItem(20, 46, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_3->setStretch(0, 1);
    verticalLayout_3->setStretch(1, 7);
    verticalLayout_3->setStretch(2, 1);
    horizontalLayout->addWidget(widgetPic);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setWordWrap(true);
    verticalLayout->addWidget(titleLabel);
    scoreLabel = new QLabel(QStringLiteral("score"), this);
    scoreLabel->setObjectName(QStringLiteral("scoreLabel"));
    // Keeping the size while hidden reserves the score's row while loadData hides the label, so
    // showing a score later does not shift the title.
    QSizePolicy keepPlace = scoreLabel->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    scoreLabel->setSizePolicy(keepPlace);
    verticalLayout->addWidget(scoreLabel);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->setStretch(0, 2);
    verticalLayout->setStretch(1, 1);
    verticalLayout->setStretch(2, 1);
    verticalLayout->setStretch(3, 7);
    horizontalLayout->addLayout(verticalLayout);
    horizontalLayout->setStretch(0, 2);
    horizontalLayout->setStretch(1, 3);
    verticalLayout_2->addLayout(horizontalLayout);

    // The settings below make the strip a single non-wrapping row that scrolls one tile at a time
    // and cannot be dragged.
    listWidget = VocabularyStrip::create(this, QLatin1String(kStripStyle));
    listWidget->setMinimumHeight(100);
    listWidget->setLineWidth(1);
    listWidget->setDragEnabled(false);
    listWidget->setIconSize(QSize(100, 100));
    listWidget->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    listWidget->setProperty("isWrapping", false);
    verticalLayout_2->addWidget(listWidget);
    verticalLayout_2->setStretch(0, 4);
    verticalLayout_2->setStretch(1, 1);
    horizontalLayout_2->addLayout(verticalLayout_2);
}

// Rebuilds the strip from every event of the part. m_currentOperateNum is the step of the last
// loadData, so with step 3, tiles 0, 1 and 2 are framed. Setting the size hint on item i relies on
// the list being cleared first and on each addTile call adding one list item.
void MVocabularyReadingSrWidget::setAllEventList(kivranevents_t _events)
{
    listWidget->clear();
    // The lesson gives the strip cells of 110 x 100 and tiles of 106 x 106, not scaled with the
    // window.
    for (int i = 0; i < _events.size(); ++i) {
        MVocabularyReadSRItemWidget *tile =
            VocabularyStrip::addTile(listWidget, _events.at(i).picture, i < m_currentOperateNum);
        tile->keepDesignSize();
        listWidget->item(i)->setSizeHint(QSize(kCellWidth, kCellHeight));
    }
    // The selection and the strip height are refreshed after the loop, because both depend on the
    // new tile count.
    VocabularyStrip::selectRow(listWidget, m_currentOperateNum);
    fitStripHeight();
}

PageNeeds MVocabularyReadingSrWidget::pageNeeds(const QString &)
{
    // Said against its answer, or its text when that is empty (loadData); a word in the rich
    // text alone is scored against nothing.
    return PageNeeds().needsSentenceSaid(PageNeeds::AnswerOrText);
}

// The stored answer is replaced by spokenSentence, so slot_showSR records against the sentence the
// page expects. The cover picture's resource path goes through StyleSheetUtil::urlArgument into a
// border-image, which stretches the picture over the label.
void MVocabularyReadingSrWidget::loadData(const kivranevents _event, const int _step)
{
    beginEvent(_event, _step);
    m_invokerStr.clear();
    m_operateDataInfo.answer = spokenSentence(m_operateDataInfo);
    m_currentOperateNum = _step;
    coverImageView->setStyleSheet(
        QStringLiteral("border-image:url(%1)")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(_event.picture))));
    titleLabel->setText(_event.text);
    scoreLabel->setText(QStringLiteral("score : "));
    // Shown with a score only: the bare caption reads as a missing value.
    scoreLabel->hide();
    takeIntroduction();
    // The retry is reset before any media plays, so each word starts with both of its tries.
    m_retry.reset();
    // Only the first introduction item plays; the word's own audio then waits for a retry.
    if (!playIntroductionAsOwnMedia())
        slot_operaterMedia(_event.media_type, _event.media_filename, _event.timeRange);
    // This only moves the strip's selection; which tiles are framed is set by setAllEventList
    // alone.
    VocabularyStrip::selectRow(listWidget, _step);
}

void MVocabularyReadingSrWidget::slot_operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    operaterMedia(_mediaType, _mediaFile, _timeRange);
}

// Logs the time range under lcJunior and then plays through JuniorPage unchanged.
// slot_operaterMedia routes here, so replays are logged too.
void MVocabularyReadingSrWidget::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    qCDebug(lcJunior) << "ZoListeningWidget timeRange:" << _timeRange;
    JuniorPage::operaterMedia(_mediaType, _mediaFile, _timeRange);
}

// Whichever invoker finished playing, the page goes on to recording.
void MVocabularyReadingSrWidget::slot_playOverThenNext(QString _invoker)
{
    Q_UNUSED(_invoker)
    slot_showSR();
}

void MVocabularyReadingSrWidget::slot_playerFinished()
{
    slot_showSR();
}

// Records against the expected sentence with whitespace trimmed and collapsed, so " big  dog " is
// sent as "big dog". The second argument is always 0 from this page.
void MVocabularyReadingSrWidget::slot_showSR()
{
    startSpeech(m_operateDataInfo.answer.simplified(), 0);
}

void MVocabularyReadingSrWidget::slot_recordFinish(QString _jsonStr)
{
    slot_finishedSR(_jsonStr);
}

// judgeSpeech decides both whether a score came back and whether the reading counts as right. The
// label is shown only when a score came back, so an unscored result leaves it hidden. The verdict
// goes to m_retry with the content id and the event's score.
void MVocabularyReadingSrWidget::slot_finishedSR(QString jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    if (verdict.scored) {
        scoreLabel->setText(QStringLiteral("score : %1").arg(verdict.info.result.overall));
        scoreLabel->show();
    }
    answer(m_retry, verdict.right, QString::number(m_operateDataInfo.content_id), m_operateDataInfo.scores);
}

void MVocabularyReadingSrWidget::slot_playSystemMedia(int _index, QString _flag)
{
    playSystemMedia(_index, _flag);
}

void MVocabularyReadingSrWidget::slot_playSystemFinish(QString _str)
{
    slot_playSystemFinished(_str);
}

// Any cue other than these two does nothing. "playAgain" replays the word's media from
// m_operateDataInfo, so the learner hears the word again before the second try.
void MVocabularyReadingSrWidget::slot_playSystemFinished(QString _str)
{
    if (_str == QLatin1String("playNext"))
        emit signal_playNext();
    else if (_str == QLatin1String("playAgain"))
        slot_operaterMedia(m_operateDataInfo.media_type, m_operateDataInfo.media_filename, m_operateDataInfo.timeRange);
}

// Fonts are refitted after the base class resizes. The strip height is refitted too, because a
// narrower strip may now need room for its scroll bar.
void MVocabularyReadingSrWidget::resizeEvent(QResizeEvent *event)
{
    JuniorPage::resizeEvent(event);
    setWidgetFont(titleLabel, 24);
    setWidgetFont(scoreLabel, 16);
    fitStripHeight();
}

// With 8 words the cells need 880 pixels. In a 700-pixel strip they overflow, so the least height
// is 106 plus the scroll bar's hinted height; in a 900-pixel strip it stays 106.
void MVocabularyReadingSrWidget::fitStripHeight()
{
    // Room for the tiles and, while the words do not fit the strip's width, for the scroll bar
    // under them, which would otherwise lie on the tiles.
    const bool overflows = kCellWidth * listWidget->count() > listWidget->width();
    listWidget->setMinimumHeight(kTileSize + (overflows ? listWidget->horizontalScrollBar()->sizeHint().height() : 0));
}
