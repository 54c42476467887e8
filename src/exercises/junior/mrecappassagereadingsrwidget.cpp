/*
 * Shows a recap passage beside the current event's picture and has the learner read one of its
 * sentences aloud. setAllEventList must supply the whole passage before loadData runs. loadData
 * marks the sentence at the given index, plays the introduction and then starts recognition of
 * that sentence's answer text. The recognition result re-colours the passage and is scored through
 * the page's two-try rule. The cue that rule plays back then decides, in slot_playSystemFinished,
 * whether to move on or read again.
 */
#include "mrecappassagereadingsrwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "answerrules.h"
#include "juniorlog.h"
#include "readandclickparts.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

MRecapPassageReadingSrWidget::MRecapPassageReadingSrWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void MRecapPassageReadingSrWidget::setupUi()
{
    setObjectName(QStringLiteral("MRecapPassageReadingSrWidget"));
    resize(713, 475);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    imageView = new QLabel(this);
    imageView->setObjectName(QStringLiteral("imageView"));
    // The picture starts at a fixed 373 by 210, and resizeEvent rescales it from the same design
    // size.
    imageView->setFixedSize(373, 210);
    horizontalLayout->addWidget(imageView, 0, Qt::AlignTop);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Because the scroll area is resizable, the label's width follows the viewport, so word wrap
    // breaks long passages into lines instead of scrolling sideways.
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    contentLabel = new QLabel(scrollAreaWidgetContents);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    QFont font = contentLabel->font();
    font.setPointSize(16);
    contentLabel->setFont(font);
    contentLabel->setWordWrap(true);
    // The label is set to rich text because both showCurrentSentence and the recognition result
    // fill it with markup.
    contentLabel->setTextFormat(Qt::RichText);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalLayout_2->addWidget(contentLabel);
    scrollArea->setWidget(scrollAreaWidgetContents);
    horizontalLayout->addWidget(scrollArea);
    verticalLayout->addLayout(horizontalLayout);
}

void MRecapPassageReadingSrWidget::setAllEventList(kivranevents_t allEventsList)
{
    // The list is only stored here and nothing is redrawn until the next loadData, so it must be
    // in place before that call.
    m_allEventsList = allEventsList;
}

kivranevents MRecapPassageReadingSrWidget::currentSentence() const
{
    // value() takes a default, so an index outside the list, such as 5 in a list of 3, returns
    // m_operateDataInfo instead of failing.
    return m_allEventsList.value(m_currentOperateNum, m_operateDataInfo);
}

PageNeeds MRecapPassageReadingSrWidget::pageNeeds(const QString &)
{
    return PageNeeds()
        .needs(PageNeeds::Text, Refusal::Failure::Unasked,
               QStringLiteral("the sentence the passage shows the learner to read"))
        .needsSentenceSaid(PageNeeds::Answer);
}

void MRecapPassageReadingSrWidget::loadData(kivranevents _dataInfo, int _currentOperateNum)
{
    beginEvent(_dataInfo, _currentOperateNum);
    // Each sentence gets a fresh pair of tries, even when the same page object is reused for the
    // next one.
    m_retry.reset();
    // This is set before showCurrentSentence, which marks the sentence at this index.
    m_currentOperateNum = _currentOperateNum;
    imageView->setStyleSheet(
        QStringLiteral("border-image: url(%1)")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(_dataInfo.picture))));
    showCurrentSentence();
    takeIntroduction();
    // Only the first introduction item plays; its end starts the reading.
    m_invokerStr.clear();
    // If no introduction is played this way, recognition starts at once. Otherwise the end of the
    // played item reaches slot_playOverThenNext, which starts it.
    if (!playIntroductionAsOwnMedia())
        slot_showSR();
}

void MRecapPassageReadingSrWidget::showCurrentSentence()
{
    QStringList sentences;
    for (const kivranevents &e : m_allEventsList)
        sentences << e.text;
    contentLabel->setText(ReadAndClickParts::sentencesWithCurrent(sentences, m_currentOperateNum));
}

void MRecapPassageReadingSrWidget::slot_showSR()
{
    const QString answer = currentSentence().answer;
    qCDebug(lcJunior) << "current answer is :" << answer;
    // simplified() trims the ends and collapses runs of whitespace, so line breaks inside the
    // answer do not reach the recogniser.
    startSpeech(answer.simplified(), 0);
}

void MRecapPassageReadingSrWidget::slot_finishSR(QString jsonStr)
{
    updateSentenceAfterSRWithSRResult(jsonStr);
}

void MRecapPassageReadingSrWidget::updateSentenceAfterSRWithSRResult(QString jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeSpeech(jsonStr);
    const kivranevents current = currentSentence();
    // Only a scored result repaints the passage: the current sentence is coloured from the result
    // and every other sentence is grey. They are concatenated in list order with no separator.
    if (verdict.scored) {
        QString text;
        for (int i = 0; i < m_allEventsList.size(); ++i) {
            if (i == m_currentOperateNum)
                text += AnswerRules::colourReadSentence(current.text, verdict.info.result);
            else
                text += QStringLiteral("<font color=\"#666666\">") + m_allEventsList.at(i).text + QStringLiteral("</font>");
        }
        contentLabel->setText(text);
        qCDebug(lcJunior) << "updateSentenceAfterSRWithSRResult overall:" << verdict.info.result.overall;
    }
    // Scored or not, the result counts toward the two tries, and the retry rule's cue comes back
    // through slot_playSystemFinished.
    answer(m_retry, verdict.right, QString::number(current.content_id), current.scores);
}

void MRecapPassageReadingSrWidget::slot_playSystemFinished(QString _str)
{
    // These strings match the cues of m_retry's rule in the header; any other string is ignored.
    if (_str == QLatin1String("playNext"))
        emit signal_playNext();
    else if (_str == QLatin1String("repeat"))
        slot_showSR();
}

void MRecapPassageReadingSrWidget::resizeEvent(QResizeEvent *event)
{
    // The base runs first, then the label font and picture size are rescaled from their design
    // values.
    JuniorPage::resizeEvent(event);
    setWidgetFont(contentLabel, 16);
    setWidgetSize(373, 210, imageView, true);
}
