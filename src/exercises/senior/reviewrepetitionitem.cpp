/*
 * Shows one speaking row: a microphone icon and either a sentence or a fixed grey prompt. Each
 * state method sets the band colour, and most also set the icon and the text colour. setIdleState
 * and setCurrentState store the sentence in m_text, and later looks reuse it. The bind methods
 * store an event instead, and setWrongEventState shows that event's text. Clicks are ignored.
 */
#include "reviewrepetitionitem.h"

#include <QDebug>
#include <QLabel>

#include "seniorlog.h"

namespace {
const char kMicOn[] = "border-image: url(:/images/microphoneOn.png)";
const char kMicOff[] = "border-image: url(:/images/microphoneOff.png)";

// The fixed prompt, in grey, shown in place of the sentence.
QString prompt()
{
    return seniorRowText(QStringLiteral("#999999"), QString::fromUtf8("请重复听到的内容"));
}
} // namespace

ReViewRepetitionItem::ReViewRepetitionItem(QWidget *parent)
    : SeniorRowBand(QStringLiteral("ReViewRepetitionItem"),
                    QStringLiteral("border-image: url(:/images/microphoneOn.png);"), QSize(20, 20), parent)
{
}

// The text label is left as it was; only the title, band and stored event change.
void ReViewRepetitionItem::bindData(const QString title, const kivranevents event, bool flag)
{
    m_event = event;
    m_flag = flag;
    labelTitle->setText(title);
    setBand(QStringLiteral("background-color:#fbfdfe"));
    qCDebug(lcSenior) << "SelectItemWidget bindData text:" << event.text;
}

void ReViewRepetitionItem::bindDataImg(const QString title, const kivranevents event, bool flag)
{
    m_event = event;
    m_flag = flag;
    labelTitle->setText(title);
    setBand(QStringLiteral("background-color:#dcebf3"));
    labelText->setText(prompt());
    qCDebug(lcSenior) << "SelectItemWidget bindData text:" << event.text;
}

void ReViewRepetitionItem::setIdleState(const QString title, const QString text, bool flag)
{
    // m_text is stored here so that the recording, wrong and microphone looks can show the
    // sentence again later.
    m_text = text;
    m_flag = flag;
    labelTitle->setText(title);
    setBand(QStringLiteral("background-color:#fbfdfe"));
    labelText->setText(seniorRowText(QStringLiteral("#b2b2b2"), text));
}

void ReViewRepetitionItem::setCurrentState(const QString title, const QString text, bool flag)
{
    m_text = text;
    m_flag = flag;
    labelTitle->setText(title);
    setBand(QStringLiteral("background-color:#dcebf3"));
    labelText->setText(seniorRowText(QStringLiteral("#000000"), text));
}

void ReViewRepetitionItem::setPromptState()
{
    // The prompt replaces the sentence on screen, but m_text keeps the sentence.
    setBand(QStringLiteral("background-color:#dcebf3"));
    setIcon(QLatin1String(kMicOn));
    labelText->setText(prompt());
}

void ReViewRepetitionItem::setRecordingState()
{
    // Light blue band, microphone off, white sentence: the look after a right reading.
    setBand(QStringLiteral("background-color:#b9e9ff"));
    setIcon(QLatin1String(kMicOff));
    labelText->setText(seniorRowText(QStringLiteral("#ffffff"), m_text));
}

void ReViewRepetitionItem::setWrongState()
{
    setBand(QStringLiteral("background-color:#febdbd"));
    setIcon(QLatin1String(kMicOff));
    labelText->setText(seniorRowText(QStringLiteral("#ffffff"), m_text));
}

void ReViewRepetitionItem::setCurrentMicState()
{
    setBand(QStringLiteral("background-color:#dcebf3"));
    setIcon(QLatin1String(kMicOn));
    labelText->setText(seniorRowText(QStringLiteral("#000000"), m_text));
}

void ReViewRepetitionItem::setWrongEventState()
{
    setBand(QStringLiteral("background-color:#febdbd"));
    setIcon(QLatin1String(kMicOff));
    // The text comes from the event stored by a bind, not from m_text.
    labelText->setText(seniorRowText(QStringLiteral("#ffffff"), m_event.text));
}

void ReViewRepetitionItem::setResultText(const QString title, const QString text, bool flag)
{
    // m_text is left unchanged, so a later setCurrentMicState brings back the plain stored
    // sentence.
    m_flag = flag;
    labelTitle->setText(title);
    labelText->setText(text);
    setBand(QStringLiteral("background-color:#dcebf3"));
}
