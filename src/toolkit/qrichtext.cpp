/*
 * Builds rich-text markup for a reading passage from a part's events and sets it on the label. A
 * first event that is a reading title is always left out, and every other title event is followed
 * by a break. The two step variants colour each sentence by comparing its event index with the
 * current step.
 */
#include "qrichtext.h"

#include <QDebug>

#include "toolkitlog.h"

namespace {
const QString kReading = QStringLiteral("reading_sr");
// The break marker added after titles and put in place of newlines. It is matched exactly as
// written, spaces included.
const QString kBreak = QStringLiteral("< br />");

bool isHeadTitle(const kivranevents &event, int index)
{
    return index == 0 && event.type == kReading && event.is_title == 1;
}

QString span(const char *color, const QString &body)
{
    return QStringLiteral("<font color=\"%1\">").arg(QLatin1String(color)) + body +
           QStringLiteral("</font>");
}
}

QRichText::QRichText(QWidget *parent)
    : QLabel(parent)
{
    // A passage without any span must still read its line breaks as markup.
    setTextFormat(Qt::RichText);
}

void QRichText::setTextWithEventsAndCurrentStep(QVector<kivranevents> events, int step)
{
    QString result;
    for (int i = 0; i < events.size(); ++i) {
        const kivranevents &event = events.at(i);
        if (event.type != kReading || isHeadTitle(event, i))
            continue;
        // Takes the first non-empty text in this order: html_text, then text, then answer.
        const QString body = !event.html_text.isEmpty() ? event.html_text
                             : !event.text.isEmpty()    ? event.text
                                                        : event.answer;
        // With step 2, events 0 and 1 are light grey, event 2 is orange and later events are dark
        // grey. Skipped events still count in the index.
        const char *color = i < step ? "#c6c8c9" : i == step ? "#fead00" : "#666666";
        qCDebug(lcToolkit) << "eventInfo.html_text" << event.text << event.html_text.isEmpty();
        QString fragment = span(color, body);
        if (event.is_title == 1)
            fragment += kBreak;
        result += fragment;
    }
    for (const char *color : {"#666666", "#fead00", "#c6c8c9"}) {
        const QString opening = QStringLiteral("<font color=\"%1\"><p>").arg(QLatin1String(color));
        // A break directly before a span that opens a paragraph is dropped, since the paragraph
        // already starts a new line. For example, "< br />" followed by the orange span opening
        // "<p>" keeps only the span opening.
        result.replace(kBreak + opening, opening);
    }
    // Newlines in the text become the break marker.
    result.replace(QStringLiteral("\n"), kBreak);
    setText(result);
}

void QRichText::setGrayTextWithEventsAndCurrentStep(QVector<kivranevents> events, int step)
{
    QString result;
    for (int i = 0; i < events.size(); ++i) {
        const kivranevents &event = events.at(i);
        if (isHeadTitle(event, i))
            continue;
        const QString body = passageLine(event);
        // Unlike the other builders, events of other types are kept here, always in dark grey,
        // with no step colour and no break.
        if (event.type != kReading) {
            result += span("#666666", body);
            continue;
        }
        const char *color = i < step ? "#808080" : i == step ? "#fead00" : "#666666";
        QString fragment = span(color, body);
        if (event.is_title == 1)
            fragment += kBreak;
        result += fragment;
    }
    setText(result);
}

void QRichText::setTextWithEvents(QVector<kivranevents> events)
{
    QString result;
    for (int i = 0; i < events.size(); ++i) {
        const kivranevents &event = events.at(i);
        if (event.type != kReading || isHeadTitle(event, i))
            continue;
        result += !event.html_text.isEmpty() ? event.html_text : event.text;
        if (event.is_title == 1)
            result += kBreak;
    }
    // Removes every inline white-space style attribute from the assembled markup.
    result.remove(QStringLiteral("style=\"white-space: normal;\""));
    setText(result);
}
