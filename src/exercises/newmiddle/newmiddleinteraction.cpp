#include "newmiddleinteraction.h"

#include <QDebug>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "newmiddlelog.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
const char kDefaultPicture[] = ":/new/icon/images/interactionBack.png";
// An option in the colour of its verdict.
QString judgedOption(const QString &text, bool right)
{
    return QStringLiteral("<font color=\"%1\">%2 </font>")
        .arg(QLatin1String(right ? AnswerRules::kRightColour : AnswerRules::kWrongColour), text);
}
} // namespace

NewMiddleInteraction::NewMiddleInteraction(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    m_hintWidget = new QWidget(widgetBack);
    m_hintWidget->setObjectName(QStringLiteral("m_hintWidget"));
    m_hintWidget->setAttribute(Qt::WA_StyledBackground, true);
    // A speech bubble said in the scene: it hangs from the picture's lower edge, its tail reaching
    // into the scene.
    m_hintWidget->setProperty("layoutCheckOverlay", QStringLiteral("the speech bubble hangs into its scene"));
    m_hintWidget->hide();
    m_hintLayout = new QVBoxLayout(m_hintWidget);
    m_hintLayout->setContentsMargins(50, 5, 20, 5);
}

void NewMiddleInteraction::setupUi()
{
    setObjectName(QStringLiteral("NewMiddleInteraction"));
    setWindowTitle(QStringLiteral("Form"));
    resize(676, 427);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    verticalLayout_2 = new QVBoxLayout(widgetBack);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    pictureBox = new PictureBox(widgetBack, QStringLiteral("labelImg"), Qt::AlignBottom);
    pictureBox->setObjectName(QStringLiteral("pictureBox"));
    labelImg = pictureBox->label();
    pictureBox->setPicture(QLatin1String(kDefaultPicture),
                           QStringLiteral("border-image: url(%1);").arg(QLatin1String(kDefaultPicture)));
    verticalLayout_2->addWidget(pictureBox, 2);
    verticalLayout_2->addItem(new QSpacerItem(20, 121, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->setStretch(1, 1);
    verticalLayout->addWidget(widgetBack);
}

PageNeeds NewMiddleInteraction::pageNeeds(const QString &)
{
    return PageNeeds()
        .needsQuestionOfOptions(PageNeeds::Shown, QStringLiteral("its bubble, picture or sound: without them the "
                                                                 "learner answers nothing asked"))
        // Of nothing to show, play or pick, what the learner meets is the event's first step:
        // none goes on a moment later (delayPlayNext), as it does after the part's introduction
        // played first; a sentence to say asks for the right options' words, of which there are
        // none, and any other step waits for ever.
        .showsNothingWithout(
            [](const kivranevents &event, const EventPlace &place) {
                return !event.items.isEmpty() || PageNeeds::hasOwnContent(event)
                       || (!event.childEvents.isEmpty() && !place.introductionLeft);
            },
            Refusal::Failure::NothingAsked,
            QStringLiteral("it has no bubble, picture, sound or options, and no step it comes to: its page shows "
                           "nothing of it and goes on"))
        .decides([](const kivranevents &event, const EventPlace &place) {
            // Its first step comes after its own media, which ends whatever it is, or at once where it
            // has none; where the part's introduction plays first and it has no media, the page goes
            // on after the introduction instead.
            const bool stepComes =
                !event.childEvents.isEmpty() && (!event.media_filename.isEmpty() || !place.introductionLeft);
            const bool spoken = stepComes && event.childEvents.first().type == QLatin1String("sr");
            // Without a step that comes, the options are a question never put: the page shows them,
            // plays what it plays and goes on, asking nothing of them.
            if (!stepComes && (!event.items.isEmpty() || PageNeeds::hasOwnContent(event)))
                return PageNeeds::Decision::goes(
                    PageNeeds::Way::PlaysAndGoesOn,
                    QStringLiteral("no step of it comes (it has none, or the part's introduction plays first and it "
                                   "has no sound of its own): the page shows its bubble, plays its sounds and goes on, "
                                   "asking nothing"));
            if (event.items.isEmpty() && !PageNeeds::hasOwnContent(event) && !event.childEvents.isEmpty()
                && !place.introductionLeft) {
                if (spoken)
                    return PageNeeds::Decision::refused(
                        Refusal::Failure::Unasked,
                        QStringLiteral("it has no bubble, picture, sound or options: the learner is "
                                       "asked to say the right option's words, never given"));
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral("it has no bubble, picture, sound or options, and its step asks "
                                   "nothing: the page has nothing the learner can answer and "
                                   "stands on it"));
            }
            // Only a sentence to say is a step the page starts (operaterchildEvents): after any other
            // it waits with nothing she can answer.
            if (stepComes && !spoken)
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral("its first step is no \"sr\": the page starts nothing for it and waits with "
                                   "nothing the learner can answer"));
            // What she says is recognised against the right options' words: with none, she is asked
            // to say an empty sentence, twice, and it is written wrong.
            if (spoken && recognised(rightAnswers(event.items)).trimmed().isEmpty())
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Unasked,
                    QStringLiteral("it has no right option: its step asks the learner to say the right "
                                   "option's words, which are none"));
            return PageNeeds::Decision::shows();
        })
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Stands,
               QStringLiteral("an option shows its words"));
}

void NewMiddleInteraction::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    m_retry.reset();
    m_kivranevents = event;
    m_invokerStr.clear();
    m_recordStr.clear();
    // The row names the right option; an event without one names itself, never the event before.
    m_contentId = event.content_id;
    takeIntroduction();

    if (!event.picture.isEmpty()) {
        const QString path = ZoRouterManager::instance()->getResourceFilePath(event.picture);
        pictureBox->setPicture(path, QStringLiteral("border-image: url(%1);").arg(StyleSheetUtil::urlArgument(path)));
    }

    if (!event.items.isEmpty()) {
        clearLayout(m_hintLayout);
        showItems(event.items);
    } else if (!event.text.isEmpty()) {
        clearLayout(m_hintLayout);
        m_labels.clear();
        m_itemLabels.clear();
        m_correctIndexes.clear();
        addBubbleLabel(event.html_text.isEmpty() ? event.text : event.html_text);
    }

    if (!playIntroductionItem()) {
        if (!event.media_filename.isEmpty()) {
            m_invokerStr = QStringLiteral("item");
            operaterMedia(event.media_type, event.media_filename, event.timeRange);
        } else if (!event.childEvents.isEmpty()) {
            operaterchildEvents(event.childEvents.first());
        } else {
            delayPlayNext();
        }
    }

    m_bubbleLeft = event.name == QLatin1String("A");
    m_hintWidget->setStyleSheet(bubbleStyle(m_bubbleLeft, getScaleFactor()));
    placeBubble();
    // The bubble comes a moment after the picture, unless the event is gone by then.
    later(kBubbleDelayMs, [this] {
        showGeometry();
        m_hintWidget->show();
        m_hintWidget->raise();
    });
}

QLabel *NewMiddleInteraction::addBubbleLabel(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    setWidgetFont(label, 14);
    m_hintLayout->addWidget(label);
    m_labels << label;
    return label;
}

void NewMiddleInteraction::showItems(const QVector<kivranDataListItem> &items)
{
    clearLayout(m_hintLayout);
    m_labels.clear();
    m_itemLabels.clear();
    m_correctIndexes.clear();
    m_recordStr.clear();
    for (int i = 0; i < items.size(); ++i) {
        const kivranDataListItem &item = items.at(i);
        QLabel *label = addBubbleLabel(QString(QChar('A' + i)) + QStringLiteral(". ") + item.text.trimmed());
        label->setObjectName(QStringLiteral("option%1").arg(i));
        m_itemLabels << label;
        if (item.isCorrect) {
            m_contentId = item.id;
            m_correctIndexes << i;
        }
    }
    m_recordStr = rightAnswers(items);
    qCDebug(lcNewMiddle) << "m_recordStr..." << m_recordStr;
}

QString NewMiddleInteraction::rightAnswers(const QVector<kivranDataListItem> &items)
{
    QString answers;
    for (const kivranDataListItem &item : items) {
        if (!item.isCorrect)
            continue;
        const QString answer = item.answer.isEmpty() ? item.text.trimmed() : item.answer.simplified();
        answers = answers.isEmpty() ? answer : answers + QLatin1Char('|') + answer;
    }
    return answers;
}

QString NewMiddleInteraction::recognised(const QString &answers)
{
    return QString(answers).replace(QLatin1Char('-'), QLatin1Char(' '));
}

void NewMiddleInteraction::operaterchildEvents(const kivranchildEventsItem &item)
{
    qCDebug(lcNewMiddle) << "operaterchildEvents..." << item.type;
    if (item.type != QLatin1String("sr"))
        return;
    m_recordStr = recognised(m_recordStr);
    startSpeech(m_recordStr, 1);
}

void NewMiddleInteraction::delayPlayNext()
{
    NewMiddlePage::delayPlayNext(1000);
}

void NewMiddleInteraction::slot_playOverThenNext(QString _invoker)
{
    if (_invoker == QLatin1String("system")) {
        if (playNextIntroductionItem())
            return;
        if (!m_kivranevents.media_filename.isEmpty()) {
            m_invokerStr = QStringLiteral("item");
            operaterMedia(m_kivranevents.media_type, m_kivranevents.media_filename, m_kivranevents.timeRange);
        } else {
            delayPlayNext();
        }
    } else if (_invoker == QLatin1String("item")) {
        if (m_kivranevents.childEvents.isEmpty())
            delayPlayNext();
        else
            operaterchildEvents(m_kivranevents.childEvents.first());
    } else if (_invoker == QLatin1String("select")) {
        delayPlayNext();
    }
}

void NewMiddleInteraction::slot_recordFinish(QString _jsonStr)
{
    const AnswerRules::SpeechVerdict verdict = AnswerRules::judgeRecognition(_jsonStr);
    const bool right = verdict.right;
    const SpeechRecognitionInfo &info = verdict.info;
    if (right) {
        bool found = false;
        for (QLabel *label : m_itemLabels) {
            if (label->text().contains(info.result.rec)) {
                label->setText(judgedOption(label->text(), true));
                found = true;
            }
        }
        if (!found) {
            for (int i : m_correctIndexes)
                if (i < m_itemLabels.size())
                    m_itemLabels.at(i)->setText(judgedOption(m_itemLabels.at(i)->text(), true));
        }
    } else if (m_retry.failures() == 1) {
        // The second failure settles the event: each option shows whether it was a right answer.
        for (QLabel *label : m_itemLabels) {
            const bool isRight = m_recordStr.contains(label->text().mid(3));
            label->setText(judgedOption(label->text(), isRight));
        }
    }
    answer(m_retry, right, QString::number(m_contentId), m_kivranevents.scores);
}

void NewMiddleInteraction::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("again")) {
        kivranchildEventsItem sr;
        sr.type = QStringLiteral("sr");
        operaterchildEvents(sr);
    } else if (_str == QLatin1String("yes")) {
        const kivranDataListItem &yes = m_kivranevents.selectEvents.Yes;
        if (!yes.media_filename.isEmpty()) {
            m_invokerStr = QStringLiteral("select");
            operaterMedia(yes.media_type, yes.media_filename, yes.timeRange);
        } else {
            delayPlayNext();
        }
    }
}

int NewMiddleInteraction::bubbleTail(float scale)
{
    return int(kBubbleTail * scale);
}

QString NewMiddleInteraction::bubbleStyle(bool left, float scale)
{
    // The bubble takes the size of its box, not of its picture: the picture is drawn in nine
    // pieces, so that only the plain middle stretches and the tail and the round corners keep
    // their shape. They are as large as the window's scale makes the bubble (half the picture's
    // pixels at 960 x 600, the size it was drawn for).
    const QString picture = left ? QStringLiteral("pic_left.png") : QStringLiteral("pic_right.png");
    const QString slices = left ? QStringLiteral("48 40 40 160") : QStringLiteral("48 160 40 40");
    const int top = bubbleTail(scale);
    const int edge = int(20 * scale);
    const int tailSide = int(80 * scale);
    const QString widths =
        QStringLiteral("%1px %2px %3px %4px").arg(top).arg(left ? edge : tailSide).arg(edge).arg(left ? tailSide : edge);
    return QStringLiteral("QWidget#m_hintWidget{background-color: transparent;border-image: "
                          "url(:/new/icon/images/%1) %2;border-width: %3;}QWidget{background-color: transparent;};")
        .arg(picture, slices, widths);
}

void NewMiddleInteraction::showGeometry()
{
    qCDebug(lcNewMiddle) << " showGeometry:";
    placeBubble();
}

void NewMiddleInteraction::placeBubble()
{
    const QRect g(labelImg->mapTo(widgetBack, QPoint(0, 0)), labelImg->size());
    // The bubble's tail reaches into the lower edge of the scene; the bubble hangs into the room
    // below the picture.
    m_hintWidget->setGeometry(g.x() + 40, g.y() + g.height() - 30, qMax(1, g.width() - 60), qMax(1, g.height() / 2 + 20));
    // The options start below the tail, inside the white of the bubble.
    m_hintLayout->setContentsMargins(50, 5 + bubbleTail(getScaleFactor()), 20, 5);
}

void NewMiddleInteraction::resizeEvent(QResizeEvent *event)
{
    NewMiddlePage::resizeEvent(event);
    verticalLayout->activate();
    verticalLayout_2->activate();
    pictureBox->fit();
    m_hintWidget->setStyleSheet(bubbleStyle(m_bubbleLeft, getScaleFactor()));
    // The distances an event and its shown bubble take: scaled here alone, the bubble moved with
    // every change of the window's size and back again at the next event.
    placeBubble();
    for (QLabel *label : m_labels)
        setWidgetFont(label, 14);
}
