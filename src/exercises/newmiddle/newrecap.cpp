/*
 * Runs a recap exercise: the event's sentences are shuffled into a scrolling list, and the learner
 * drags them into order and presses the finish button to have the order checked against the
 * event's own. A press on a sentence label, caught by this page's event filter, hides that label's
 * text and picture and shows a floating copy that follows the mouse; the release hands the label
 * to dropLabel, which rebuilds the list layout in the new order. The finish button judges the
 * whole order through the two-strike retry rule in m_retry. m_isPlaying and m_settled, set by
 * media playback and by that verdict, block dragging and further answers. A separate button
 * switches between the list and the passage shown by the ReadingSrItem.
 */
#include "newrecap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "dragfilter.h"
#include "measuredscrollarea.h"
#include "mylabel.h"
#include "readingsritem.h"

namespace {
// The sentence card's picture, its rounded ends kept whatever the sentence's length.
const char kLabelStyle[] = "border-image: url(:/images/VokImage/middle_select.png) 30 30 30 30;";
} // namespace

// The text-button row and the passage panel start hidden and stay so until setKivranEvents
// decides. The ReadingSrItem goes into the horizontal layout that setupUi gave widget_readingSr.
NewRecap::NewRecap(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    widget_2->hide();
    widget_readingSr->hide();
    m_readingSrItem = new ReadingSrItem(this);
    widget_readingSr->layout()->addWidget(m_readingSrItem);
    connect(pushButtonText, &QPushButton::clicked, this, &NewRecap::on_pushButtonText_clicked);
    connect(pushButton_finish, &QPushButton::clicked, this, &NewRecap::on_pushButton_finish_clicked);
}

// Builds the page by hand inside widgetBack, stacked top to bottom: the text-button row, the
// scrolling sentence list, the finish row and the passage panel.
void NewRecap::setupUi()
{
    setObjectName(QStringLiteral("NewRecap"));
    setWindowTitle(QStringLiteral("Form"));
    resize(686, 438);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    auto *verticalLayout_2 = new QVBoxLayout(widgetBack);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

    widget_2 = new QWidget(widgetBack);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMinimumHeight(35);
    auto *horizontalLayout_2 = new QHBoxLayout(widget_2);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Keeps the default side margins but drops the top and bottom ones, so the button fills the
    // 35-pixel row.
    horizontalLayout_2->setContentsMargins(horizontalLayout_2->contentsMargins().left(), 0,
                                           horizontalLayout_2->contentsMargins().right(), 0);
    // The expanding spacer pushes the button to the right edge; the finish row at 79 uses the same
    // trick.
    horizontalLayout_2->addItem(new QSpacerItem(561, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButtonText = new QPushButton(QString::fromUtf8("查看原文"), widget_2);
    pushButtonText->setObjectName(QStringLiteral("pushButtonText"));
    QFont f = pushButtonText->font();
    f.setPointSize(15);
    pushButtonText->setFont(f);
    pushButtonText->setStyleSheet(QStringLiteral("color:#7f4e4a;\nborder:none;"));
    horizontalLayout_2->addWidget(pushButtonText);
    verticalLayout_2->addWidget(widget_2);

    scrollArea = new MeasuredScrollArea(widgetBack);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The contents widget follows the viewport's width, and with no horizontal scroll bar a long
    // sentence wraps inside its label instead of widening the list.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    verticalLayout_Items = new QVBoxLayout(contents);
    verticalLayout_Items->setObjectName(QStringLiteral("verticalLayout_Items"));
    scrollArea->setWidget(contents);
    verticalLayout_2->addWidget(scrollArea);

    widget = new QWidget(widgetBack);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumHeight(50);
    auto *horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(471, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_finish = new QPushButton(QString::fromUtf8("完成"), widget);
    pushButton_finish->setObjectName(QStringLiteral("pushButton_finish"));
    pushButton_finish->setFixedSize(150, 36);
    pushButton_finish->setStyleSheet(QStringLiteral(
        "QPushButton \n{ \n\t  color: rgb(255, 255, 255);\n       background-color: #fead00; \n       border-radius:8px; \n} \n"
        "QPushButton:hover \n{ \n\tbackground-color: #ffb800; \n}"));
    horizontalLayout->addWidget(pushButton_finish);
    verticalLayout_2->addWidget(widget);

    widget_readingSr = new QWidget(widgetBack);
    widget_readingSr->setObjectName(QStringLiteral("widget_readingSr"));
    widget_readingSr->setMinimumHeight(110);
    auto *horizontalLayout_readingSr = new QHBoxLayout(widget_readingSr);
    horizontalLayout_readingSr->setObjectName(QStringLiteral("horizontalLayout_readingSr"));
    verticalLayout_2->addWidget(widget_readingSr);
    verticalLayout->addWidget(widgetBack);
}

// Every event goes to the passage item. With displayArticle 0 the button is hidden, so the passage
// cannot be opened. Otherwise the button shows, but the passage itself stays hidden until clicked.
// Both branches return to the list view.
void NewRecap::setKivranEvents(const QVector<kivranevents> &events, int displayArticle)
{
    m_readingSrItem->setContent(events);
    if (displayArticle == 0) {
        widget_2->hide();
        widget_readingSr->hide();
    } else {
        widget_2->show();
        widget_readingSr->hide();
        pushButtonText->setText(QString::fromUtf8("查看原文"));
    }
    widget->show();
    scrollArea->show();
}

// As the reason text says, with no sentences the check loop in on_pushButton_finish_clicked runs
// zero times and right stays true.
PageNeeds NewRecap::pageNeeds(const QString &)
{
    return PageNeeds().items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Piece, 1, Refusal::Failure::RightForNothing,
                             QStringLiteral("the sentences to put in order: without them the finish button counts the "
                                            "empty order as right and writes a right row"));
}

// beginEvent runs first; then every per-event flag is reset, so a drag, a playing state or a
// settled verdict left over from the last event cannot block this one.
void NewRecap::loadData(const kivranevents _event, const int _step)
{
    beginEvent(_event, _step);
    m_kivranevents = _event;
    m_retry.reset();
    m_isPlaying = false;
    m_settled = false;
    m_dragged = nullptr;
    takeIntroduction();
    playIntroductionItem();
    // m_itemLabels follows the learner's current order and is rewritten by each drop. m_labels
    // keeps the creation order and is used only to rescale fonts.
    m_randomItems = randomSortDataList(_event.items);
    clearLayout(verticalLayout_Items);
    m_itemLabels.clear();
    m_labels.clear();
    for (const kivranDataListItem &item : m_randomItems) {
        auto *label = new MyLabel(this);
        label->setObjectName(QStringLiteral("sentence"));
        label->setWordWrap(true);
        // The three-space indent is display only: comparable trims it away before any comparison.
        label->setText(QStringLiteral("   ") + item.text.trimmed());
        label->setStyleSheet(QLatin1String(kLabelStyle));
        // Drags are handled by this page's eventFilter, not by MyLabel itself.
        label->installEventFilter(this);
        setWidgetFont(label, 14);
        verticalLayout_Items->addWidget(label);
        m_itemLabels << label;
        m_labels << label;
    }
    // The trailing stretch keeps the sentences packed at the top; dropLabel reinserts labels at
    // indices before it.
    verticalLayout_Items->addStretch();
    // The floating copy is a child of the page outside any layout, so setGeometry in page
    // coordinates places it freely over the scroll area.
    delete m_moveLabel;
    m_moveLabel = new MyLabel(this);
    m_moveLabel->setObjectName(QStringLiteral("m_moveLabel"));
    m_moveLabel->setWordWrap(true);
    m_moveLabel->setStyleSheet(QLatin1String(kLabelStyle));
    m_moveLabel->hide();
}

void NewRecap::operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange)
{
    // A sound holds the list until its end; whatever the page cannot play counts as heard.
    if (stepKind(_mediaType, _mediaFile) == StepMedia::Sound)
        m_isPlaying = true;
    NewMiddlePage::operaterMedia(_mediaType, _mediaFile, _timeRange);
}

bool NewRecap::eventFilter(QObject *watched, QEvent *event)
{
    // Only sentences of the current list are dragged; every other object goes to the base filter.
    auto *label = qobject_cast<MyLabel *>(watched);
    if (!label || !m_itemLabels.contains(label))
        return NewMiddlePage::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // No drag starts while media plays, after the verdict is settled, during another drag, or
        // for a button other than the left one.
        if (m_isPlaying || m_settled || m_dragged || e->button() != Qt::LeftButton || !label->rect().contains(e->pos()))
            return false;
        m_dragged = label;
        m_pressPos = e->pos();
        m_moveLabel->setText(label->text());
        m_moveLabel->setFont(label->font());
        // mapTo converts the label's top-left corner, through the scroll area, into page
        // coordinates, the frame the floating copy lives in.
        m_moveLabel->setGeometry(QRect(label->mapTo(this, QPoint(0, 0)), label->size()));
        m_moveLabel->show();
        m_moveLabel->raise();
        // The emptied, unstyled label stays in the layout as a same-sized gap where the sentence
        // came from. Returning false lets the label still receive the press.
        label->setText(QString());
        label->setStyleSheet(QString());
        return false;
    }
    case QEvent::MouseMove: {
        if (m_dragged != label)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        // Qt's implicit mouse grab sends the moves to the pressed label even outside it. Example:
        // pressed at (20,10) in a label whose corner is at (100,200) in the page; the cursor now
        // at (20,60) in label coordinates puts the copy at (100,250), 50 pixels lower.
        m_moveLabel->move(label->mapTo(this, QPoint(0, 0)) + e->pos() - m_pressPos);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragged != label)
            return false;
        // The drag ends before dropLabel, so a new press is accepted as soon as the drop is done.
        m_dragged = nullptr;
        dropLabel(label);
        return false;
    default:
        return false;
    }
}

void NewRecap::dropLabel(MyLabel *label)
{
    // The original label gets its text and picture back before its new place is chosen.
    m_moveLabel->hide();
    label->setText(m_moveLabel->text());
    label->setStyleSheet(QLatin1String(kLabelStyle));
    // The sentence takes the place it lies over most, its own empty one among them, whether it
    // moved up or down; a place scrolled out of the list takes nothing.
    const QRect moved = m_moveLabel->geometry();
    QVector<QRect> places;
    for (MyLabel *w : m_itemLabels)
        places << dropArea(w, this);
    int to = dropPlace(moved, places);
    QList<MyLabel *> others = m_itemLabels;
    others.removeAll(label);
    // Here `to` indexes `others`, the list without the dragged label. Example: other centers at y
    // 100, 180 and 260 with the moved center at 150 give to = 1, between the first and the second.
    if (to < 0) {
        // Above or below the list: before the first sentence lower down, else last.
        to = others.size();
        for (int i = 0; i < others.size(); ++i)
            if (QRect(others.at(i)->mapTo(this, QPoint(0, 0)), others.at(i)->size()).center().y() > moved.center().y()) {
                to = i;
                break;
            }
    }
    others.insert(to, label);
    m_itemLabels = others;
    // All labels are removed and reinserted at 0..n-1 so they stay ahead of the stretch.
    // removeWidget leaves them parented, so none is deleted.
    for (MyLabel *w : m_itemLabels)
        verticalLayout_Items->removeWidget(w);
    for (int i = 0; i < m_itemLabels.size(); ++i)
        verticalLayout_Items->insertWidget(i, m_itemLabels.at(i));
}

QString NewRecap::comparable(const QString &text)
{
    // A single function-local BaseWidget, built on first call, serves only for its
    // removePunctuation.
    static BaseWidget marks;
    return marks.removePunctuation(text.trimmed());
}

bool NewRecap::rightAt(int i) const
{
    // Label i, in the learner's order, is compared with item i of the event's unshuffled list; an
    // index past that list counts as wrong.
    return i < m_kivranevents.items.size() &&
           comparable(m_itemLabels.at(i)->text()) == comparable(m_kivranevents.items.at(i).text);
}

void NewRecap::on_pushButton_finish_clicked()
{
    // Ignored while a cue or other media plays, and once the verdict is settled.
    if (m_isPlaying || m_settled)
        return;
    bool right = true;
    // The loop stops at the first sentence out of place.
    for (int i = 0; i < m_itemLabels.size() && right; ++i)
        right = rightAt(i);
    // Set before answer, so a second click during the cue is ignored; the play-finish slots clear
    // it again.
    m_isPlaying = true;
    const AnswerRules::TwoStrikeRetry::Verdict verdict =
        answer(m_retry, right, QString::number(m_kivranevents.content_id), m_kivranevents.scores);
    // Right and SettledWrong end the exercise; TryAgain leaves the list draggable for a second
    // try.
    m_settled = verdict != AnswerRules::TwoStrikeRetry::TryAgain;
    if (verdict != AnswerRules::TwoStrikeRetry::SettledWrong)
        return;
    // After the final wrong order only the misplaced sentences turn red; the list is not put into
    // the right order.
    for (int i = 0; i < m_itemLabels.size(); ++i)
        if (!rightAt(i))
            m_itemLabels.at(i)->setStyleSheet(QStringLiteral("background-color: #ff0000;color: #ffffff;"));
}

void NewRecap::slot_playOverThenNext(QString _invoker)
{
    // Any finished playback frees the list again. "system" playback moves through the
    // introduction, and "select" is the feedback started in slot_playSystemFinish.
    m_isPlaying = false;
    if (_invoker == QLatin1String("system")) {
        if (!playNextIntroductionItem())
            m_invokerStr = QStringLiteral("item");
    } else if (_invoker == QLatin1String("select")) {
        delayPlayNext(1000);
    }
}

void NewRecap::slot_playSystemFinish(QString _str)
{
    m_isPlaying = false;
    // Only the "yes" and "end" cues of m_retry bring feedback. Others, such as "chooseAgain", only
    // clear m_isPlaying so the learner can drag again.
    if (_str != QLatin1String("yes") && _str != QLatin1String("end"))
        return;
    // The feedback for the answer given: "Yes" after a right order, "No" (when there is one) after
    // the final wrong one.
    const kivranDataListItem &yes = m_kivranevents.selectEvents.Yes;
    const kivranDataListItem &no = m_kivranevents.selectEvents.No;
    // Example: "end" with an empty No media file falls back to the Yes item. If that is empty too,
    // the page moves on after one second.
    const kivranDataListItem &feedback = _str == QLatin1String("end") && !no.media_filename.isEmpty() ? no : yes;
    if (!feedback.media_filename.isEmpty()) {
        m_invokerStr = QStringLiteral("select");
        operaterMedia(feedback.media_type, feedback.media_filename, feedback.timeRange);
    } else {
        delayPlayNext(1000);
    }
}

void NewRecap::on_pushButtonText_clicked()
{
    // Switches between the passage panel and the list with its finish row; the two are never shown
    // together.
    if (widget_readingSr->isVisible()) {
        widget_readingSr->hide();
        widget->show();
        scrollArea->show();
    } else {
        widget_readingSr->show();
        widget->hide();
        scrollArea->hide();
    }
}

void NewRecap::resizeEvent(QResizeEvent *event)
{
    // After the base handles the resize, the button fonts, the finish button's size and every
    // sentence's font are scaled again.
    NewMiddlePage::resizeEvent(event);
    setWidgetFont(pushButtonText, 15);
    setWidgetFont(pushButton_finish, 13);
    setWidgetSize(150, 36, pushButton_finish, true);
    for (MyLabel *l : m_labels)
        setWidgetFont(l, 14);
}
