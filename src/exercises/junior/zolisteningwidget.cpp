/*
 * Plays a listening event: the part's introduction when there is one, then the event's audio with
 * its picture, or its video in the page's row. loadData decides the order, and every media end
 * comes back to slot_playOverThenNext. There, "system" continues the introduction and any other
 * invoker ends the event after 500. On high-school parts, isDisPlayKewordWords fills a keyword box
 * beside the picture, with the keywords that occur in the event's text in blue.
 */
#include "zolisteningwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>

#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
// Shown at startup and for audio events without a picture of their own.
const char kDefaultPicture[] = "border-image: url(:/images/defaultCourse.png);";
}

ZoListeningWidget::ZoListeningWidget(QWidget *parent) : JuniorPage(parent)
{
    setupUi();
}

void ZoListeningWidget::setupUi()
{
    setObjectName(QStringLiteral("ZoListeningWidget"));
    resize(960, 473);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumHeight(111);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    labelPic = new QLabel(widget);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setStyleSheet(QLatin1String(kDefaultPicture));
    horizontalLayout->addWidget(labelPic, 746);
    textEdit = new QTextEdit(widget);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setFixedWidth(150);
    textEdit->setStyleSheet(QStringLiteral("background-color: #eef5fa; border: none;"));
    textEdit->hide();
    horizontalLayout->addWidget(textEdit, 150);
    buildResultOverlay();
}

void ZoListeningWidget::setAllEventList(kivranevents_t _events)
{
    keepSummaryOf(_events);
}

PageNeeds ZoListeningWidget::pageNeeds(const QString &)
{
    return PageNeeds().passesOverNothingShown().keepsAccuracySummary();
}

void ZoListeningWidget::loadData(const kivranevents _event, const int _step)
{
    widget_result->hide();
    beginEvent(_event, _step);
    takeIntroduction();
    ZoRouterManager *router = ZoRouterManager::instance();
    // Only high-school classes touch the keyword box. Other parts leave it as setupUi or an
    // earlier event left it.
    if (router->getCurrentClassType() == UNIT_HIGH_SCHOOL) {
        const kivrangetClassInfo part = router->getClassInfo();
        if (part.part_script_type == QLatin1String("listening")
            || part.part_script_type == QLatin1String("review_passage_summary") || part.part_type == QLatin1String("dialog"))
            isDisPlayKewordWords(_event);
        else
            textEdit->hide();
    }
    if (_event.media_type == QLatin1String("audio")) {
        // Without a picture of its own the event keeps the default one rather than a blank.
        labelPic->setStyleSheet(_event.picture.isEmpty() ? QString::fromLatin1(kDefaultPicture)
                                                         : QStringLiteral("border-image: url(%1);")
                                                               .arg(StyleSheetUtil::urlArgument(
                                                                   router->getResourceFilePath(_event.picture))));
        labelPic->show();
    } else if (_event.media_type == QLatin1String("video")) {
        // A video is shown in horizontalLayout through videoPlace, so the picture label gives up
        // its room.
        labelPic->hide();
    }
    // Without an introduction, the event's media plays at once under an empty invoker. Its end is
    // not "system", so it ends the event.
    if (!hasIntroduction()) {
        m_invokerStr.clear();
        operaterMedia(_event.media_type, _event.media_filename, _event.timeRange);
        return;
    }
    // With an introduction, a video is first placed under the "pause" invoker, and then the
    // introduction plays.
    if (_event.media_type == QLatin1String("video")) {
        m_invokerStr = QStringLiteral("pause");
        operaterMedia(_event.media_type, _event.media_filename, _event.timeRange);
    }
    playIntroductionItem();
}

ExercisePage::VideoPlace ZoListeningWidget::videoPlace()
{
    return {horizontalLayout, nullptr, nullptr};
}

void ZoListeningWidget::slot_playOverThenNext(QString _str)
{
    if (_str == QLatin1String("system")) {
        continueIntroduction();
        return;
    }
    endEvent(500);
}

void ZoListeningWidget::isDisPlayKewordWords(kivranevents _dataInfo)
{
    const kivrangetClassInfo part = ZoRouterManager::instance()->getClassInfo();
    QString text = QStringLiteral("<p style=line-height:30px>");
    for (const QString &keyword : part.keywords) {
        // The match is a case-sensitive substring test. For keywords "apple" and "pear" and text
        // "an apple", "apple" is blue and "pear" is grey.
        const char *colour = _dataInfo.text.contains(keyword) ? "#5ac8fc" : "#637d8f";
        text += QStringLiteral("<font color=%1>%2</font> ").arg(QLatin1String(colour), keyword);
    }
    text += QStringLiteral("</p>");
    textEdit->setHtml(text);
    textEdit->setAlignment(Qt::AlignCenter);
    textEdit->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
    // In any other case the box keeps its current visibility; it is only shown here, never hidden.
    if (_dataInfo.displayKewords || part.part_script_type == QLatin1String("review_passage_summary")
        || (part.part_type == QLatin1String("dialog") && part.part_script_type == QLatin1String("listening")))
        textEdit->show();
}

void ZoListeningWidget::resizeEvent(QResizeEvent *event)
{
    widget->setGeometry(rect());
    fitResultOverlay();
    // The picture is 420/600 of the main window's height at 16:9. For example, a window 600 high
    // gives 420 by 746, and the keyword box matches the height.
    const int h = int(ZoRouterManager::instance()->getMainWidgetRect().height() * 420 / 600.0);
    const int w = int(h * 16 / 9.0);
    labelPic->setFixedSize(w, h);
    textEdit->setFixedHeight(h);
    JuniorPage::resizeEvent(event);
}
