#include "mreadandclickclozewidget.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "answerrules.h"
#include "mreadandclickitemwidget.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
const int kMoveDelayMs = 300;
}

MReadAndClickClozeWidget::MReadAndClickClozeWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
    m_card.widget_result->hide();
    scaleWidgetSize(widget, true);
    scaleWidgetSize(m_card.widget_result, true);
}

void MReadAndClickClozeWidget::setupUi()
{
    setObjectName(QStringLiteral("MReadAndClickClozeWidget"));
    resize(960, 540);
    setWindowTitle(QStringLiteral("Form"));
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 960, 540);
    widget->setMinimumSize(960, 540);
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    backgroundView = new QWidget(widget);
    backgroundView->setObjectName(QStringLiteral("backgroundView"));
    verticalLayout = new QVBoxLayout(backgroundView);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(backgroundView);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(20);
    horizontalLayout_4->setContentsMargins(0, 0, 50, 0);
    label = new QLabel(scrollAreaWidgetContents);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(460, 130);
    QFont font = label->font();
    font.setPointSize(14);
    label->setFont(font);
    label->setWordWrap(true);
    label->setMargin(10);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalLayout_4->addWidget(label);
    label_pic = new QLabel(scrollAreaWidgetContents);
    label_pic->setObjectName(QStringLiteral("label_pic"));
    label_pic->setFixedSize(200, 200);
    horizontalLayout_4->addWidget(label_pic, 0, Qt::AlignTop);
    verticalLayout_3->addLayout(horizontalLayout_4);
    widget_2 = new QWidget(scrollAreaWidgetContents);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    gridLayout = new QGridLayout(widget_2);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout_3->addWidget(widget_2);
    verticalLayout_3->addStretch(1);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    m_bar = ReadAndClickParts::buildSubmitBar(backgroundView, QString::fromUtf8("(可以点击选项进行修改)"));
    verticalLayout->addWidget(m_bar.widget_4);
    verticalLayout->setStretch(0, 270);
    verticalLayout->setStretch(1, 54);
    horizontalLayout_2->addWidget(backgroundView);
    connect(m_bar.pushButton, &QPushButton::clicked, this, &MReadAndClickClozeWidget::on_pushButton_clicked);

    m_card = ReadAndClickParts::buildResultCard(this, 0, 5, 20);
}

QString MReadAndClickClozeWidget::passageText(const kivranevents &event)
{
    QString text = event.html_text.isEmpty() ? event.content : event.html_text;
    text.remove(QLatin1Char('|'));
    text.remove(QLatin1Char('\\'));
    text.replace(QLatin1String("</"), QLatin1String("(ZOSSS)"));
    text.replace(QLatin1String("/"), QLatin1String("<br/>"));
    text.replace(QLatin1String("(ZOSSS)"), QLatin1String("</"));
    return text;
}

PageNeeds MReadAndClickClozeWidget::pageNeeds(const QString &)
{
    // Without options the learner has nothing to choose before anything else: each demand holds of
    // such an event, and the options' own rule tells what she meets then.
    const auto noOptions = [](const kivranevents &e) { return e.items.isEmpty(); };
    return PageNeeds()
        // In a quiz the page hands the passage in by itself once as many options are chosen as its
        // key has words (showItems): with no key, at its load, before anything can be chosen.
        .playsAndGoesOn(
            [](const kivranevents &e, const EventPlace &place) {
                return place.part && !place.test && ExercisePage::isQuizPart(*place.part) && answerKeyOf(e).isEmpty();
            },
            QStringLiteral("a quiz's passage without cloze_answer is complete as it loads: the page hands it in at "
                           "once and goes on, asking nothing"))
        // A passage said by its sound is filled as heard, the choices in its order.
        .needs(
            [=](const kivranevents &e) {
                return noOptions(e) || !e.content.trimmed().isEmpty() || !e.html_text.trimmed().isEmpty()
                       || PageNeeds::playsSound(e);
            },
            QStringLiteral("content or sound"), Refusal::Failure::Unasked,
            QStringLiteral("the passage with its blanks, shown or said: without either the learner fills blanks "
                           "never shown or said"))
        .needs(
            [=](const kivranevents &e) {
                return noOptions(e) || !QString(e.cloze_answer).remove(QLatin1Char(',')).trimmed().isEmpty();
            },
            QStringLiteral("cloze_answer"), Refusal::Failure::Stands,
            QStringLiteral("the words of the blanks, against which each choice is judged: without them no choice "
                           "is taken, and the page stands"))
        // Without options its blanks cannot be filled: 提交 hands in only a passage of as many choices
        // as its key has words (on_pushButton_clicked), at once where the key has none.
        .decides([=](const kivranevents &e, const EventPlace &place) {
            if (!noOptions(e))
                return PageNeeds::Decision::shows();
            if (!answerKeyOf(e).isEmpty())
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral("it has no options to fill its blanks with: 提交 takes only a passage whose every "
                                   "blank is filled, and the page stands"));
            if (!PageNeeds::hasOwnContent(e) && e.content.trimmed().isEmpty() && e.html_text.trimmed().isEmpty()
                && !place.introductionLeft)
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Blank,
                    QStringLiteral("it has no passage, options or key: the page shows nothing and waits for 提交"));
            // Its passage shows (or the introduction says it), with no blank to fill: 提交 hands it in
            // as it is.
            return PageNeeds::Decision::shows();
        })
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Stands,
               QStringLiteral("the options to fill the blanks with: without them nothing can be chosen"));
}

void MReadAndClickClozeWidget::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_bar.pushButton->setVisible(m_isMasteryTest == 0);
    m_card.widget_result->hide();
    m_answerEventInfo = event;
    m_selectedItems.clear();
    m_rowsWritten = false;
    if (!event.picture.isEmpty()) {
        label_pic->setStyleSheet(
            QStringLiteral("border-image: url(%1);")
                .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(event.picture))));
        label_pic->show();
    } else {
        label_pic->hide();
    }
    m_currentEventInfo.items = randomSortDataList(m_currentEventInfo.items);
    openAnswers();
    showItems();
    takeIntroduction();
    if (playIntroductionItem())
        return;
    if (!event.media_filename.isEmpty()) {
        m_invokerStr = QStringLiteral("event");
        operaterMedia(event.media_type, event.media_filename, event.timeRange);
    }
}

void MReadAndClickClozeWidget::slot_playOverThenNext(QString _invoker)
{
    if (_invoker != QLatin1String("system"))
        return;
    if (playNextIntroductionItem())
        return;
    m_invokerStr = QStringLiteral("event");
    operaterMedia(m_currentEventInfo.media_type, m_currentEventInfo.media_filename, m_currentEventInfo.timeRange);
}

QStringList MReadAndClickClozeWidget::answerKeyOf(const kivranevents &event)
{
    // One key for filling, colouring, the rows and the share: empty entries are no blanks.
    return event.cloze_answer.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList MReadAndClickClozeWidget::answerKey() const
{
    return answerKeyOf(m_answerEventInfo);
}

bool MReadAndClickClozeWidget::isRight(int blank, const kivranDataListItem &option) const
{
    const QStringList key = answerKey();
    if (blank < 0 || blank >= key.size())
        return false;
    QString chosen = option.text.trimmed();
    chosen.remove(QLatin1Char(','));
    return key.at(blank).trimmed() == chosen;
}

bool MReadAndClickClozeWidget::isComplete() const
{
    return m_selectedItems.size() == answerKey().size();
}

void MReadAndClickClozeWidget::slot_didSeletcItem(kivranDataListItem itemInfo)
{
    if (!takeAnswer())
        return;
    const auto chosen = std::find_if(m_selectedItems.begin(), m_selectedItems.end(),
                                     [&](const kivranDataListItem &i) { return i.text == itemInfo.text; });
    if (chosen != m_selectedItems.end())
        m_selectedItems.erase(chosen);
    else
        m_selectedItems.append(itemInfo);
    openAnswers();
    showItems();
}

void MReadAndClickClozeWidget::showItems()
{
    for (MReadAndClickItemWidget *tile :
         ReadAndClickParts::fillGrid(this, gridLayout, m_currentEventInfo.items, m_selectedItems))
        connect(tile, &MReadAndClickItemWidget::signal_selectFinishWithItemInfo, this,
                &MReadAndClickClozeWidget::slot_didSeletcItem);

    // Each chosen option fills the next blank of the passage itself (an option's own "_" is no blank).
    const QString passage = passageText(m_currentEventInfo);
    const bool complete = isComplete();
    QString shown;
    int from = 0;
    for (int j = 0; j < m_selectedItems.size(); ++j) {
        const int blank = passage.indexOf(QLatin1Char('_'), from);
        if (blank < 0)
            break;
        const bool wrong = complete && !isRight(j, m_selectedItems.at(j));
        // The passage names its colours in capitals.
        const QString colour = wrong ? QString::fromLatin1(AnswerRules::kWrongColour)
                                     : QString::fromLatin1(AnswerRules::kPickColour).toUpper();
        shown += passage.mid(from, blank - from)
                 + QStringLiteral("<font color=\"%1\">%2</font>").arg(colour, m_selectedItems.at(j).text);
        from = blank + 1;
    }
    shown += passage.mid(from);
    label->setText(shown);
    if (!complete)
        return;
    // A learner who completes the passage has answered, also one who then leaves by the bottom
    // bar without handing it in.
    writeRows();
    if (m_isMasteryTest != 0)
        handIn();
}

void MReadAndClickClozeWidget::writeRows()
{
    // Completing the passage again after taking an option back writes nothing more.
    if (m_rowsWritten)
        return;
    m_rowsWritten = true;
    for (int j = 0; j < m_selectedItems.size(); ++j)
        AnswerRules::writeStudyRow(isRight(j, m_selectedItems.at(j)), QString::number(m_selectedItems.at(j).id),
                                   m_currentEventInfo.scores);
}

bool MReadAndClickClozeWidget::handIn()
{
    // A passage is handed in once: a second press or a late choice moves nothing more.
    if (!takeAnswer())
        return false;
    writeRows();
    delayPlayNext(kMoveDelayMs);
    return true;
}

void MReadAndClickClozeWidget::on_pushButton_clicked()
{
    if (!isComplete() || !handIn())
        return;
    const int blanks = answerKey().size();
    int right = 0;
    for (int j = 0; j < m_selectedItems.size(); ++j)
        right += isRight(j, m_selectedItems.at(j)) ? 1 : 0;
    m_card.label_result->setText(AnswerRules::accuracyShareText(blanks == 0 ? 0.0 : double(right) / blanks));
    ReadAndClickParts::fitResultCard(m_card, size());
    // The share's ring stands in the middle of the grey veil over the whole page, the options
    // and the picture under it: the page moves on a moment later.
    m_card.widget_result->show();
    m_card.widget_result->raise();
}

void MReadAndClickClozeWidget::resizeEvent(QResizeEvent *event)
{
    getScaleFactor();
    widget->setMinimumSize(size());
    widget->setMaximumSize(size());
    for (QWidget *w : std::initializer_list<QWidget *>{label, m_bar.label_2, m_card.label_3, m_card.label_result,
                                                        m_bar.pushButton})
        setWidgetFont(w, 14);
    ReadAndClickParts::fitResultCard(m_card, size());
    setWidgetSize(460, 130, label, false);
    setWidgetSize(200, 200, label_pic, true);
    ReadAndClickParts::fitSubmitBar(m_bar);
    QWidget::resizeEvent(event);
}
