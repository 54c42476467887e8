/*
 * Shows a whole passage in a word-wrapped rich-text label inside a scroll area, under a strip with
 * one "翻译" button. setData gives the label the event list and, from the same list, keeps each
 * event's content_zh in order for the translation window. loadData only begins the event and plays
 * the part's introduction items, and slot_playOverThenNext moves through them on "system" reports.
 * The translation window is a separate top-level widget that this page creates, places over the
 * main window, and closes when the course finishes or the page closes. pageNeeds lets the page be
 * refused as Blank when no line of its list has anything to show.
 */
#include "primaryreading.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "primarylog.h"
#include "qrichtext.h"
#include "readingtranslationwidget.h"
#include "zoroutermanager.h"

PrimaryReading::PrimaryReading(QWidget *parent) : ExercisePage(parent)
{
    setupUi();
    connect(this, &ZamtoCourseWidgetBase::signal_currentCourseFinish, this, &PrimaryReading::slot_currentCourseFinish);
    // The window has no parent, so it is a top-level window of its own and Qt will not delete it
    // with the page. The destructor closes it and deletes it itself. The QPointer turns null if
    // the window is destroyed some other way.
    m_translationWidget = new ReadingTranslationWidget(nullptr);
}

PrimaryReading::~PrimaryReading()
{
    // The guard matters because the QPointer may already be null. deleteLater defers the deletion
    // to the event loop.
    if (m_translationWidget) {
        m_translationWidget->close();
        m_translationWidget->deleteLater();
    }
}

void PrimaryReading::setupUi()
{
    setObjectName(QStringLiteral("PrimaryReading"));
    resize(719, 444);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    verticalLayout_3 = new QVBoxLayout(widgetBack);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    widget = new QWidget(widgetBack);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(35);
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Zeroes the left, top and bottom margins and keeps the right margin the layout already had.
    horizontalLayout_2->setContentsMargins(0, 0, horizontalLayout_2->contentsMargins().right(), 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButtonTr = new QPushButton(widget);
    pushButtonTr->setObjectName(QStringLiteral("pushButtonTr"));
    pushButtonTr->setMinimumSize(50, 35);
    pushButtonTr->setStyleSheet(QStringLiteral("border-radius:0px;\ncolor: #c38e5b;"));
    pushButtonTr->setText(QString::fromUtf8("翻译"));
    horizontalLayout->addWidget(pushButtonTr);
    horizontalLayout_2->addLayout(horizontalLayout);
    verticalLayout_3->addWidget(widget);
    scrollArea = new QScrollArea(widgetBack);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // This is only a starting geometry. Because the scroll area is widget-resizable, it resizes
    // the contents to fit.
    scrollAreaWidgetContents->setGeometry(0, 0, 695, 375);
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    contentLabel = new QRichText(scrollAreaWidgetContents);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contentLabel->setWordWrap(true);
    verticalLayout_2->addWidget(contentLabel);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_3->addWidget(scrollArea);
    verticalLayout->addWidget(widgetBack);
    connect(pushButtonTr, &QPushButton::clicked, this, &PrimaryReading::on_pushButtonTr_clicked);
}

void PrimaryReading::setData(QVector<kivranevents> events, int step)
{
    // The step is ignored: the label is always given step 0, whatever step the caller passes.
    Q_UNUSED(step)
    contentLabel->setGrayTextWithEventsAndCurrentStep(events, 0);
    // The list is rebuilt from scratch on every call. It keeps one entry per event, in event
    // order, and an event with an empty content_zh still adds an empty entry.
    m_translations.clear();
    for (const kivranevents &e : events)
        m_translations << e.content_zh;
}

PageNeeds PrimaryReading::pageNeeds(const QString &)
{
    // The passage is the line of every event of the list the page is given (setData), a title
    // that heads it aside: each its text or else its answer. It shows nothing only where no line
    // has either, whatever the page's own event holds.
    return PageNeeds().showsNothingWithout(
        [](const kivranevents &event, const EventPlace &place) {
            // A page event that stands outside any list is judged by its own line alone.
            if (!place.list)
                return !passageLine(event).trimmed().isEmpty();
            for (int i = 0; i < place.list->size(); ++i) {
                const kivranevents &line = place.list->at(i);
                // Only index 0 can be the heading title, and only when it is of type reading_sr
                // with is_title 1. For example, in the list [title, blank, "Hi"] the title is
                // skipped, the blank line is passed over, and "Hi" returns true.
                const bool headTitle = i == 0 && line.type == QLatin1String("reading_sr") && line.is_title == 1;
                if (!headTitle && !passageLine(line).trimmed().isEmpty())
                    return true;
            }
            // An empty list, or one with only a title and blank lines, makes the page show
            // nothing.
            return false;
        },
        Refusal::Failure::Blank, QStringLiteral("no line of the passage has a text or an answer"));
}

// The passage itself is not loaded here. It comes only from setData, so setData must be called for
// the label and the translations to be filled.
void PrimaryReading::loadData(const kivranevents event, const int step)
{
    beginEvent(event, step);
    takeIntroduction();
    playIntroductionItem();
}

void PrimaryReading::slot_playOverThenNext(QString _invoker)
{
    // Only "system" reports advance the introduction. Reports from any other invoker are ignored,
    // so nothing on this page ends the event by itself.
    if (_invoker != QLatin1String("system"))
        return;
    playNextIntroductionItem();
}

void PrimaryReading::on_pushButtonTr_clicked()
{
    if (!m_translationWidget)
        return;
    // Shows the translations captured by the last setData call; before any setData call the list
    // is empty.
    m_translationWidget->setData(m_translations);
    const QRect rect = ZoRouterManager::instance()->getMainWidgetRect();
    qCDebug(lcPrimary) << "PrimaryReading:" << rect;
    const float f = getScaleFactor();
    // Insets the window 50 scaled pixels on every side of the main window. For example, at a
    // factor of 1 a main rect of (0, 0, 960, 600) gives (50, 50, 860, 500).
    m_translationWidget->setGeometry(int(rect.left() + 50 * f), int(rect.top() + 50 * f), int(rect.width() - 100 * f),
                                     int(rect.height() - 100 * f));
    m_translationWidget->show();
    // raise brings the window above the main window even when it was already shown.
    m_translationWidget->raise();
}

void PrimaryReading::slot_currentCourseFinish()
{
    // Connected in the constructor to signal_currentCourseFinish, and also called from closeEvent.
    if (m_translationWidget)
        m_translationWidget->close();
}

void PrimaryReading::closeEvent(QCloseEvent *event)
{
    // An application-modal window left open over a page that has gone would lock the program.
    slot_currentCourseFinish();
    ExercisePage::closeEvent(event);
}

void PrimaryReading::resizeEvent(QResizeEvent *event)
{
    // The base handles the resize first, and then the button, the passage font and the strip
    // height are rescaled from their design values.
    ExercisePage::resizeEvent(event);
    setWidgetFont(pushButtonTr, 15);
    setWidgetFont(contentLabel, 18);
    setWidgetSize(50, 35, pushButtonTr, true);
    widget->setFixedHeight(getScaleValue(35));
}
