/*
 * Shows one question row on a band: a play/stop icon and the question's sentence, kept in m_event.
 * The bind and state methods change only the band colour and the sentence colour. A mouse press
 * counts clicks, flips the icon by the count's parity and emits the count. resetState returns the
 * row to the play icon with a count of zero.
 */
#include "reviewcellwidgrt.h"

#include <QDebug>
#include <QLabel>

#include "seniorlog.h"

namespace {
const char kPlayIcon[] = "border-image: url(:/images/reviewPlay.png)";
const char kStopIcon[] = "border-image: url(:/images/reviewStop.png)";
}

// The row starts with the play icon, at 20 × 20.
ReviewCellWidgrt::ReviewCellWidgrt(QWidget *parent)
    : SeniorRowBand(QStringLiteral("ReviewCellWidgrt"), QStringLiteral("border-image: url(:/images/reviewPlay.png);"),
                    QSize(20, 20), parent)
{
}

void ReviewCellWidgrt::bindData(const QString title, const kivranevents event, bool flag)
{
    m_event = event;
    m_flag = flag;
    labelTitle->setText(title);
    // Grey sentence on a pale band: the idle look.
    labelText->setText(seniorRowText(QStringLiteral("#b2b2b2"), event.text));
    setBand(QStringLiteral("background-color:#fbfdfe"));
    qCDebug(lcSenior) << "SelectItemWidget bindData text:" << event.text;
}

void ReviewCellWidgrt::bindDataImg(const QString title, const kivranevents event, bool flag)
{
    m_event = event;
    m_flag = flag;
    labelTitle->setText(title);
    // Black sentence on a blue band: the current look.
    labelText->setText(seniorRowText(QStringLiteral("#000000"), event.text));
    setBand(QStringLiteral("background-color:#dcebf3"));
    qCDebug(lcSenior) << "SelectItemWidget bindData text:" << event.text;
}

void ReviewCellWidgrt::setSelectedState()
{
    setBand(QStringLiteral("background-color:#dcebf3"));
    // The sentence comes from the event stored by the last bind.
    labelText->setText(seniorRowText(QStringLiteral("#000000"), m_event.text));
}

void ReviewCellWidgrt::setWrongState()
{
    setBand(QStringLiteral("background-color:#febdbd"));
    labelText->setText(seniorRowText(QStringLiteral("#ffffff"), m_event.text));
}

void ReviewCellWidgrt::setResultText(const QString title, const QString text, bool flag)
{
    m_flag = flag;
    labelTitle->setText(title);
    // The text is shown as given, which can include the page's colouring; m_event is left
    // unchanged.
    labelText->setText(text);
    setBand(QStringLiteral("background-color:#dcebf3"));
}

void ReviewCellWidgrt::resetState()
{
    m_count = 0;
    setIcon(QLatin1String(kPlayIcon));
}

void ReviewCellWidgrt::mousePressEvent(QMouseEvent *)
{
    ++m_count;
    // The count's parity picks the icon. Click 1 shows stop and emits 1; click 2 shows play and
    // emits 2.
    setIcon(QLatin1String(m_count % 2 == 0 ? kPlayIcon : kStopIcon));
    emit signal_selectFinish(m_count);
}
