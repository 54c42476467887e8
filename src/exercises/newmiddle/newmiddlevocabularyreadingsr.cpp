/*
 * Shows the part's words one at a time for reading aloud: a cover picture and the word's text sit
 * above a horizontal strip with one tile per word, where the current tile is drawn unfinished and
 * the others finished. setKivranEvents fills the strip, and loadData starts at the word it is
 * given. Each word plays its introduction or media, then asks for speech through slot_showSR;
 * slot_finishedSR colours the scored result and passes it to answer with the shared m_retry. The
 * NEXT button and tile clicks both go through on_pushButton_next_clicked, which moves
 * m_currentRow, reloads the word's fields and emits the part's end after the last word.
 */
#include "newmiddlevocabularyreadingsr.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "mvocabularyreadsritemwidget.h"
#include "newmiddlelog.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {

// Every item state keeps the same white background, so hover and selection show no highlight. The
// horizontal bar's 20px side padding leaves room for the 20px-wide arrow buttons drawn from the
// left and right images.
const char kStripStyle[] =
    "QListWidget{background-color: #ffffff;}"
    "QListWidget::item:hover{background-color: #ffffff;}"
    "QListWidget::item:selected{background-color: #ffffff;}"
    "QScrollBar:horizontal{background: #FFFFFF; height: 12px; padding-top: 3px; padding-bottom: 3px; "
    "padding-left: 20px; padding-right: 20px;}"
    "QScrollBar::handle:horizontal{background: #dbdbdb; border-radius: 6px; min-width: 80px;}"
    "QScrollBar::handle:horizontal:hover{background: #d0d0d0;}"
    "QScrollBar::add-line:horizontal{background: url(:/images/right.png) center no-repeat; border: none; "
    "width: 20px; subcontrol-position: right; subcontrol-origin: margin;}"
    "QScrollBar::sub-line:horizontal{background: url(:/images/left.png) center no-repeat; border: none; "
    "width: 20px; subcontrol-position: left; subcontrol-origin: margin;}"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal{background: none;}";

} // namespace

NewMiddleVocabularyReadingSr::NewMiddleVocabularyReadingSr(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    // Tile changes are connected to itemClicked, so the setCurrentRow calls made in code select a
    // tile without starting another word change.
    connect(pushButton_next, &QPushButton::clicked, this, &NewMiddleVocabularyReadingSr::on_pushButton_next_clicked);
    connect(listWidget, &QListWidget::itemClicked, this, &NewMiddleVocabularyReadingSr::slot_currentRowChanged);
}

void NewMiddleVocabularyReadingSr::setupUi()
{
    setObjectName(QStringLiteral("NewMiddleVocabularyReadingSr"));
    setWindowTitle(QStringLiteral("Form"));
    resize(960, 600);
    horizontalLayout_2 = new QHBoxLayout(this);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(20);

    widgetPic = new QWidget(this);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    auto *verticalLayout_3 = new QVBoxLayout(widgetPic);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    // The spacers above and below, with stretches 1:7:1, keep the cover in the middle seven ninths
    // of the column's height.
    verticalLayout_3->addItem(new QSpacerItem(20, 46, QSizePolicy::Minimum, QSizePolicy::Expanding));
    coverBox = new PictureBox(widgetPic, QStringLiteral("coverImageView"));
    coverBox->setObjectName(QStringLiteral("coverBox"));
    coverImageView = coverBox->label();
    coverImageView->setStyleSheet(QStringLiteral("background-color: rgb(220, 220, 220);"));
    verticalLayout_3->addWidget(coverBox);
    verticalLayout_3->addItem(new QSpacerItem(20, 46, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_3->setStretch(0, 1);
    verticalLayout_3->setStretch(1, 7);
    verticalLayout_3->setStretch(2, 1);
    horizontalLayout->addWidget(widgetPic);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMaximumHeight(40);
    auto *horizontalLayout_3 = new QHBoxLayout(widget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 20, 0);
    horizontalLayout_3->addItem(new QSpacerItem(516, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_next = new QPushButton(QStringLiteral("NEXT"), widget);
    pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
    pushButton_next->setFixedSize(100, 30);
    pushButton_next->setStyleSheet(QStringLiteral("QPushButton{color: #78504c; background: none; border-radius: 1px;}"
                                                  "QPushButton:hover{color: #785064; background-color: rgba(120,80,76,100);}"));
    horizontalLayout_3->addWidget(pushButton_next);
    verticalLayout->addWidget(widget);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setWordWrap(true);
    verticalLayout->addWidget(titleLabel);
    labelText = new QLabel(QStringLiteral("score"), this);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setWordWrap(true);
    verticalLayout->addWidget(labelText);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(1, 1);
    verticalLayout->setStretch(2, 1);
    verticalLayout->setStretch(3, 1);
    verticalLayout->setStretch(4, 6);
    horizontalLayout->addLayout(verticalLayout);
    // The picture column gets 3 parts of the row's width and the text column gets 7.
    horizontalLayout->setStretch(0, 3);
    horizontalLayout->setStretch(1, 7);
    verticalLayout_2->addLayout(horizontalLayout);

    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setMinimumHeight(100);
    listWidget->setFocusPolicy(Qt::NoFocus);
    listWidget->setFrameShape(QFrame::NoFrame);
    listWidget->setLineWidth(1);
    // Tiles flow left to right in one row without wrapping, so at most a horizontal scroll bar is
    // ever needed; fitStrip sizes the height to match.
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listWidget->setDragEnabled(false);
    listWidget->setIconSize(QSize(100, 100));
    listWidget->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    listWidget->setFlow(QListView::LeftToRight);
    listWidget->setProperty("isWrapping", false);
    listWidget->setStyleSheet(QLatin1String(kStripStyle));
    verticalLayout_2->addWidget(listWidget);
    verticalLayout_2->setStretch(0, 4);
    verticalLayout_2->setStretch(1, 1);
    horizontalLayout_2->addLayout(verticalLayout_2);
}

void NewMiddleVocabularyReadingSr::renderTile(int row, bool finished)
{
    // Rows outside the strip or the event list are ignored. This covers the -1 from
    // slot_currentRowChanged and a loadData that arrives before setKivranEvents has built any
    // tiles.
    if (row < 0 || row >= listWidget->count() || row >= m_events.size())
        return;
    if (auto *tile = qobject_cast<MVocabularyReadSRItemWidget *>(listWidget->itemWidget(listWidget->item(row)))) {
        tile->renderWithImagePathAndFinished(m_events.at(row).picture, finished);
        tile->updateItemGeometry();
    }
}

void NewMiddleVocabularyReadingSr::setKivranEvents(const QVector<kivranevents> &events)
{
    // The strip stands at the word the page was given (loadData), whichever of the list it is: a
    // page kept for another word is given that word before its list.
    m_events = events;
    listWidget->clear();
    for (int i = 0; i < events.size(); ++i) {
        auto *item = new QListWidgetItem(listWidget);
        item->setSizeHint(stripCell());
        auto *tile = new MVocabularyReadSRItemWidget(this);
        // Only the tile of the current row is drawn as not finished.
        tile->renderWithImagePathAndFinished(events.at(i).picture, i != m_currentRow);
        tile->updateItemGeometry();
        listWidget->setItemWidget(item, tile);
    }
    // m_currentRow may already have been set by an earlier loadData, and it is selected only if
    // the new list reaches it.
    if (m_currentRow < listWidget->count())
        listWidget->setCurrentRow(m_currentRow);
    fitStrip();
}

QSize NewMiddleVocabularyReadingSr::stripCell()
{
    // A tile is square (106 at the design's scale) with a little room beside it.
    return getScaleSize(110, 106);
}

void NewMiddleVocabularyReadingSr::fitStrip()
{
    for (int i = 0; i < listWidget->count(); ++i) {
        listWidget->item(i)->setSizeHint(stripCell());
        if (auto *tile = qobject_cast<MVocabularyReadSRItemWidget *>(listWidget->itemWidget(listWidget->item(i))))
            tile->updateItemGeometry();
    }
    // The strip holds its tiles whole, and its scroll bar below them while the words outrun it.
    const bool overflows = stripCell().width() * listWidget->count() > listWidget->width();
    const int bar = overflows ? listWidget->horizontalScrollBar()->sizeHint().height() : 0;
    // The height is one cell, plus the bar when it is shown, plus the frame at top and bottom.
    listWidget->setFixedHeight(stripCell().height() + bar + 2 * listWidget->frameWidth());
}

void NewMiddleVocabularyReadingSr::showCover()
{
    const QString path = ZoRouterManager::instance()->getResourceFilePath(m_kivranevents.picture);
    // The path is escaped with urlArgument before it is placed in the border-image url.
    coverBox->setPicture(path, QStringLiteral("border-image:url(%1)").arg(StyleSheetUtil::urlArgument(path)));
}

PageNeeds NewMiddleVocabularyReadingSr::pageNeeds(const QString &)
{
    // Every event of its list is a tile of its strip (setKivranEvents). The page starts at the word
    // it is given and reads the words after it in turn with its own next button, after the last of
    // which it ends the part; the words before it are met only where the learner picks their tile.
    return PageNeeds().takesWholeList().laysOutFromItsEvent().needsSentenceSaid(PageNeeds::Answer);
}

void NewMiddleVocabularyReadingSr::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_invokerStr.clear();
    m_kivranevents = event;
    m_srText = event.answer;
    // The strip starts at the word given, so that next goes on to the word after it: started at the
    // list's first, next would show a word given after another page's event again, asking it and
    // writing its row twice.
    const int given = qMax(step, 0);
    if (given != m_currentRow) {
        renderTile(m_currentRow, true);
        m_currentRow = given;
        renderTile(m_currentRow, false);
        if (m_currentRow < listWidget->count())
            listWidget->setCurrentRow(m_currentRow);
    }
    showCover();
    updateText();
    takeIntroduction();
    // The retry count starts over for each word.
    m_retry.reset();
    // Only the first introduction item plays; its end starts the listening like the word's own.
    if (playIntroductionAsOwnMedia())
        return;
    // Without media, the speech request starts at once. With media, both playback-end slots below
    // lead to slot_showSR.
    if (!event.media_filename.isEmpty()) {
        slot_operaterMedia(event.media_type, event.media_filename, event.timeRange);
    } else {
        slot_showSR();
    }
}

QString NewMiddleVocabularyReadingSr::markedText(const kivranevents &word)
{
    // Marking requires the cloze letters to appear in the plain answer; when they don't, the plain
    // answer is shown and html_text is not used.
    if (word.cloze_answer.isEmpty() || !word.answer.contains(word.cloze_answer))
        return word.answer;
    QString text = word.html_text.isEmpty() ? word.answer : word.html_text;
    // Every occurrence is wrapped, and the match is case-sensitive. Example: answer "apple" with
    // cloze "p" and no html_text becomes a<a style='color:red;'>p</a><a
    // style='color:red;'>p</a>le.
    text.replace(word.cloze_answer, QStringLiteral("<a style='color:red;'>") + word.cloze_answer + QStringLiteral("</a>"));
    return text;
}

void NewMiddleVocabularyReadingSr::updateText()
{
    // The label first shows the marked answer, and slot_finishedSR later replaces it with the
    // scored colouring.
    titleLabel->setText(m_kivranevents.text);
    labelText->setText(markedText(m_kivranevents));
    qCDebug(lcNewMiddle) << "updateText:" << m_kivranevents.answer << m_kivranevents.text;
}

void NewMiddleVocabularyReadingSr::slot_operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    operaterMedia(_mediaType, _mediaFile, _timeRange);
}

void NewMiddleVocabularyReadingSr::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    qCDebug(lcNewMiddle) << "ZoListeningWidget timeRange:" << _timeRange;
    NewMiddlePage::operaterMedia(_mediaType, _mediaFile, _timeRange);
}

void NewMiddleVocabularyReadingSr::slot_playOverThenNext(QString _invoker)
{
    Q_UNUSED(_invoker)
    slot_showSR();
}

void NewMiddleVocabularyReadingSr::slot_playerFinished()
{
    slot_showSR();
}

void NewMiddleVocabularyReadingSr::slot_showSR()
{
    // Runs of whitespace in the answer are collapsed to single spaces before it is sent as the
    // sentence to read.
    startSpeech(m_srText.simplified(), 0);
}

void NewMiddleVocabularyReadingSr::slot_recordFinish(QString _jsonStr)
{
    slot_finishedSR(_jsonStr);
}

void NewMiddleVocabularyReadingSr::slot_finishedSR(QString jsonStr)
{
    // The verdict decides both the colouring and the right flag given to answer, which also
    // receives the word's content_id and scores.
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    // A result without a score is shown as not passed.
    labelText->setText(verdict.scored ? AnswerRules::colourReadSentence(m_kivranevents.answer, verdict.info.result)
                                      : AnswerRules::colourSentence(m_kivranevents.answer, false));
    answer(m_retry, verdict.right, QString::number(m_kivranevents.content_id), m_kivranevents.scores);
}

void NewMiddleVocabularyReadingSr::slot_playSystemMedia(int _index, QString _flag)
{
    playSystemMedia(_index, _flag);
}

void NewMiddleVocabularyReadingSr::slot_playSystemFinish(QString _str)
{
    slot_playSystemFinished(_str);
}

void NewMiddleVocabularyReadingSr::slot_playSystemFinished(QString _str)
{
    // Only the playAgain flag, one of the flags named in m_retry's setup, replays the word here;
    // any other flag, such as playNext, is ignored.
    if (_str != QLatin1String("playAgain"))
        return;
    if (!m_kivranevents.media_filename.isEmpty()) {
        slot_operaterMedia(m_kivranevents.media_type, m_kivranevents.media_filename, m_kivranevents.timeRange);
    } else {
        // Without media, the marked text is put back over the last scored colouring before the
        // learner is asked again.
        updateText();
        slot_showSR();
    }
}

void NewMiddleVocabularyReadingSr::on_pushButton_next_clicked()
{
    renderTile(m_currentRow, true);
    ++m_currentRow;
    // Past the last word, the page stops pending playback and reports the part finished instead of
    // loading; m_currentRow is left one past the end.
    if (m_currentRow >= m_events.size()) {
        cancelPlayNext();
        emit signal_currentCourseFinish();
        return;
    }
    // Another word: what was awaited for the word before is forgotten, and its retry with it.
    beginEvent(m_events.at(m_currentRow), m_currentRow);
    m_retry.reset();
    m_invokerStr.clear();
    m_kivranevents = m_events.at(m_currentRow);
    m_srText = m_kivranevents.answer;
    showCover();
    updateText();
    slot_operaterMedia(m_kivranevents.media_type, m_kivranevents.media_filename, m_kivranevents.timeRange);
    // The new tile is drawn as current and selected, so the strip follows the word.
    renderTile(m_currentRow, false);
    listWidget->setCurrentRow(m_currentRow);
}

void NewMiddleVocabularyReadingSr::slot_currentRowChanged(QListWidgetItem *item)
{
    Q_UNUSED(item)
    m_currentRow = listWidget->currentRow() - 1;
    on_pushButton_next_clicked();
    qCDebug(lcNewMiddle) << "slot_currentRowChanged";
}

void NewMiddleVocabularyReadingSr::resizeEvent(QResizeEvent *event)
{
    NewMiddlePage::resizeEvent(event);
    // Fonts, the button and the button bar's height are rescaled to the window on every resize.
    setWidgetFont(titleLabel, 13);
    setWidgetFont(labelText, 20);
    setWidgetFont(pushButton_next, 13);
    setWidgetSize(100, 30, pushButton_next, true);
    widget->setMaximumHeight(getScaleValue(40));
    // The cover and the strip keep off the page's edges.
    const int margin = getScaleValue(20);
    horizontalLayout_2->setContentsMargins(margin, 0, margin, getScaleValue(10));
    // The strip is refitted after the margins change, because its overflow test uses the list's
    // current width.
    fitStrip();
}
