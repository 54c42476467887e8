#include "newmiddlecoze.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include "answerrules.h"
#include "mylabel.h"
#include "mylineedit.h"
#include "newmiddlelog.h"

namespace {
const char kFillColour[] = "color: #FEAD02;";
const char kBlankIdle[] = "background-color: #ffffff;";
const char kBlankFocused[] = "background-color: #eeeeee;";
// Every word of the passage is a widget of its own, and the passage is built again on every resize
// and every settled blank: a passage of thousands of words took the window half a minute each
// time. A lesson's passage has a few hundred words; those past this many are not shown.
const int kMaxPassagePieces = 1000;
} // namespace

NewMiddleCoze::NewMiddleCoze(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &NewMiddleCoze::slot_timerOut);
}

NewMiddleCoze::~NewMiddleCoze()
{
    // A blank that holds the focus loses it while the base classes tear the page down; its
    // focus-out must not reach this page's slot by then.
    for (MyLineEdit *blank : findChildren<MyLineEdit *>())
        disconnect(blank, nullptr, this, nullptr);
}

void NewMiddleCoze::setupUi()
{
    setObjectName(QStringLiteral("NewMiddleCoze"));
    setWindowTitle(QStringLiteral("Form"));
    resize(765, 459);
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    widgetBack->setMaximumHeight(520);
    horizontalLayout->addWidget(widgetBack);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 8);
    horizontalLayout->setStretch(2, 1);

    auto *verticalLayout = new QVBoxLayout(widgetBack);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    title_label = new QLabel(widgetBack);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setMinimumHeight(40);
    title_label->setMaximumHeight(40);
    title_label->setAlignment(Qt::AlignCenter);
    QFont f = title_label->font();
    f.setPointSize(18);
    title_label->setFont(f);
    verticalLayout->addWidget(title_label);

    scrollArea = new QScrollArea(widgetBack);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *verticalLayout_3 = new QVBoxLayout(contents);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(5, 0, 0, 0);
    widget_text = new QWidget(contents);
    widget_text->setObjectName(QStringLiteral("widget_text"));
    horizontalLayout_text = new QHBoxLayout(widget_text);
    horizontalLayout_text->setObjectName(QStringLiteral("horizontalLayout_text"));
    horizontalLayout_text->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3->addWidget(widget_text);
    scrollArea->setWidget(contents);
    verticalLayout->addWidget(scrollArea);

    widget = new QWidget(widgetBack);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumHeight(60);
    widget->setMaximumHeight(60);
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_options = new QWidget(widget);
    widget_options->setObjectName(QStringLiteral("widget_options"));
    // The strip is far wider than the picture's shape: its rounded ends are kept as a frame.
    widget_options->setStyleSheet(
        QStringLiteral("QWidget#widget_options\n{\nborder-image: url(:/new/icon/images/rectangleBack.png) 20 20 20 20;\n}"));
    gridLayout = new QGridLayout(widget_options);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addWidget(widget_options);
    verticalLayout->addWidget(widget);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->setStretch(0, 1);
    verticalLayout->setStretch(2, 6);
    verticalLayout->setStretch(3, 2);
    verticalLayout->setStretch(4, 2);
}

int NewMiddleCoze::optionColumns(int eventCount, int optionCount)
{
    if (eventCount / 2 > 0)
        return eventCount / 2;
    return qMax(1, optionCount);
}

void NewMiddleCoze::fitOptionStrip()
{
    // The strip is one line high by design; options in several rows get a line each.
    const int columns = optionColumns(m_events.size(), m_itemLabels.size());
    const int rows = qMax(1, (int(m_itemLabels.size()) + columns - 1) / columns);
    int line = 0;
    for (MyLabel *l : m_itemLabels)
        line = qMax(line, l->sizeHint().height());
    const int height = qMax(getScaleValue(60), rows * (line + getScaleValue(10)));
    widget->setFixedSize(getScaleValue(700), height);
}

PageNeeds NewMiddleCoze::pageNeeds(const QString &)
{
    // The part is asked as long as a blank is open and ends when none is: a passage without a
    // blank is shown for a moment and recorded as studied.
    return PageNeeds()
        .passesOver(&NewMiddleCoze::passesOver,
                    QStringLiteral("an event without a sentence, that is not the title, adds nothing to the passage"))
        .showsNothingWithout(&NewMiddleCoze::asksABlank, Refusal::Failure::NothingAsked,
                             QStringLiteral("the title, or a sentence without a blank, asks nothing"))
        .decides([](const kivranevents &event, const EventPlace &place) {
            return asksABlank(event, place) && !hasRightOption(event) ? PageNeeds::Decision::refused(
                       Refusal::Failure::Stands,
                       QStringLiteral(
                           "its blank has no right option that shows a word: the learner has no word to fill it "
                           "with, and the part stands on it (a pick of another is written as a wrong row)"))
                                                                      : PageNeeds::Decision::shows();
        })
        .takesWholeList()
        .items(PageNeeds::ItemShows::Text, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Stands,
               QStringLiteral("an option shows its word"));
}

bool NewMiddleCoze::takesAsTitle(const kivranevents &event, const EventPlace &place)
{
    return place.index == 0 && place.count > 1 && event.is_title == 1;
}

bool NewMiddleCoze::passesOver(const kivranevents &event, const EventPlace &place)
{
    return event.text.trimmed().isEmpty() && !takesAsTitle(event, place);
}

QVector<NewMiddleCoze::PassagePiece> NewMiddleCoze::passagePieces(const QVector<kivranevents> &events, int *cutAt)
{
    QVector<PassagePiece> pieces;
    for (int i = 0; i < events.size(); ++i) {
        const EventPlace place{i, int(events.size()), false};
        if (takesAsTitle(events.at(i), place) || passesOver(events.at(i), place))
            continue;
        for (const QString &piece : events.at(i).text.split(QLatin1Char(' '))) {
            if (pieces.size() == kMaxPassagePieces) {
                if (cutAt)
                    *cutAt = i;
                return pieces;
            }
            pieces << PassagePiece{i, piece};
        }
    }
    return pieces;
}

bool NewMiddleCoze::asksABlank(const kivranevents &event, const EventPlace &place)
{
    // Asked where the passage lays it out: a blank past its cut is never open.
    const QVector<kivranevents> alone{event};
    const QVector<kivranevents> &events = place.list ? *place.list : alone;
    const int at = place.list ? place.index : 0;
    const QVector<PassagePiece> pieces = passagePieces(events);
    return std::any_of(pieces.begin(), pieces.end(), [at](const PassagePiece &p) {
        return p.event == at && AnswerRules::blankPiece(p.text, QStringLiteral("_")).blank;
    });
}

bool NewMiddleCoze::hasRightOption(const kivranevents &event)
{
    return std::any_of(event.items.begin(), event.items.end(),
                       [](const kivranDataListItem &item) { return item.isCorrect && !item.text.trimmed().isEmpty(); });
}

void NewMiddleCoze::setKivranEvents(const QVector<kivranevents> &events)
{
    // The page's one load: whatever the part before left pending (an end, a cue, a segment) is
    // not this part's.
    beginEvent(events.value(0), 0);
    m_currentRow = 0;
    m_events = events;
    m_answerMap.clear();
    m_retries.clear();
    m_rightText.clear();
    m_contentId = 0;
    m_currentEdit = nullptr;
    m_judging = false;
    m_passageCutLogged = false;
    m_finishAsked = false;
    m_hideTimer->stop();
    takeIntroduction();
    widget_options->hide();
    showItems();
    showKivranevents();
    if (!playIntroductionItem())
        playCurrentItem();
    show();
}

void NewMiddleCoze::playCurrentItem()
{
    if (m_currentRow < 0 || m_currentRow >= m_events.size())
        return;
    const kivranevents &e = m_events.at(m_currentRow);
    m_invokerStr = QStringLiteral("item");
    operaterMedia(e.media_type, e.media_filename, e.timeRange);
}

void NewMiddleCoze::showItems()
{
    if (m_currentRow < 0 || m_currentRow >= m_events.size())
        return;
    for (MyLabel *l : m_itemLabels) {
        l->hide();
        l->deleteLater();
    }
    clearLayout(gridLayout);
    m_itemLabels.clear();
    // The row and the filled-in word belong to this blank's event: an event without a right option
    // must not inherit those of the blank shown before.
    m_rightText.clear();
    m_contentId = m_events.at(m_currentRow).content_id;
    const QVector<kivranDataListItem> items = randomSortDataList(m_events.at(m_currentRow).items);
    const int columns = optionColumns(m_events.size(), items.size());
    for (int k = 0; k < items.size(); ++k) {
        const kivranDataListItem &item = items.at(k);
        auto *label = new MyLabel(this);
        label->setObjectName(QStringLiteral("option"));
        label->setData(item.isCorrect);
        label->setText(item.text);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background-color:#00000000"));
        setWidgetFont(label, 18);
        connect(label, &MyLabel::signal_clickWidgetItem, this, &NewMiddleCoze::slot_clickWidgetItem);
        if (item.isCorrect) {
            m_rightText = item.text;
            m_contentId = item.id;
        }
        m_itemLabels.append(label);
        gridLayout->addWidget(label, k / columns, k % columns);
        label->show();
    }
    fitOptionStrip();
}

void NewMiddleCoze::showKivranevents()
{
    m_currentEdit = nullptr;
    if (m_events.isEmpty())
        return;
    if (m_textWidget) {
        // A blank about to go must not hand its focus to one of the new ones.
        if (QWidget *focused = focusWidget(); focused && m_textWidget->isAncestorOf(focused))
            focused->clearFocus();
        horizontalLayout_text->removeWidget(m_textWidget);
        m_textWidget->hide();
        m_textWidget->deleteLater();
    }
    m_textWidget = new QWidget(widget_text);
    m_textWidget->setObjectName(QStringLiteral("passage"));
    const int containerWidth = width() * 3 / 5;
    m_textWidget->setMinimumWidth(containerWidth);
    m_textWidget->setMaximumWidth(containerWidth);
    horizontalLayout_text->addWidget(m_textWidget);
    scrollArea->setMinimumWidth(width() * 2 / 3);

    const kivranevents &head = m_events.first();
    if (takesAsTitle(head, {0, int(m_events.size()), false})) {
        const QString title = head.text.isEmpty() ? head.answer : head.text;
        // The title's size grows with the window like the passage below it.
        title_label->setText(QStringLiteral("<font color=\"#666666\"  style=\"font-size:%1px;\">").arg(getScaleValue(20)) + title +
                             QStringLiteral("</font>"));
        title_label->show();
    } else {
        title_label->clear();
    }

    QFont wordFont = font();
    wordFont.setFamily(QStringLiteral("Microsoft YaHei"));
    wordFont.setPixelSize(qMax(1, getScaleValue(15)));
    int row = 1;
    int x = 0;
    int lineHeight = -1;
    int openBlanks = 0;
    const int W = containerWidth;
    // Punctuation written against a blank ("_.", "(_)") stands beside it, not a word's gap away,
    // and goes to the next line with it: a mark alone at either end of a line belongs to no word.
    const auto place = [&](const QList<QWidget *> &together) {
        int width = 0;
        for (const QWidget *w : together)
            width += w->width();
        if (x >= W || width >= W - x - 5) {
            ++row;
            x = 0;
        }
        for (QWidget *w : together) {
            w->move(x, (w->height() + 5) * row);
            x += w->width();
        }
        x += 5;
    };
    // A label of the passage; none for an empty text, which takes no room.
    const auto word = [&](const QString &text, bool filled) -> QWidget * {
        auto *label = new QLabel(m_textWidget);
        label->setObjectName(QStringLiteral("word"));
        label->setFont(wordFont);
        label->setText(text);
        if (filled)
            label->setStyleSheet(QLatin1String(kFillColour));
        label->adjustSize();
        if (lineHeight < 0)
            lineHeight = label->height();
        if (label->text().isEmpty()) {
            label->hide();
            return nullptr;
        }
        return label;
    };
    const auto openBlank = [&](int event) -> QWidget * {
        if (lineHeight < 0)
            lineHeight = QFontMetrics(wordFont).height();
        auto *edit = new MyLineEdit(m_textWidget);
        edit->setObjectName(QStringLiteral("blank"));
        edit->setAlignment(Qt::AlignCenter);
        edit->setData(event);
        edit->setFont(wordFont);
        edit->setStyleSheet(QLatin1String(kBlankIdle));
        connect(edit, &MyLineEdit::signal_focusInEvent, this, &NewMiddleCoze::slot_focusInEvent);
        connect(edit, &MyLineEdit::signal_focusOutEvent, this, &NewMiddleCoze::slot_focusOutEvent);
        edit->setFixedSize(getScaleValue(45), lineHeight);
        ++openBlanks;
        return edit;
    };
    int cutAt = -1;
    for (const PassagePiece &p : passagePieces(m_events, &cutAt)) {
        const QString fill = m_answerMap.value(p.event, QStringLiteral("_"));
        // A piece that is no blank has no marks set aside.
        const AnswerRules::BlankPiece blank = AnswerRules::blankPiece(p.text, QStringLiteral("_"));
        QList<QWidget *> together;
        if (!blank.before.isEmpty())
            together << word(blank.before, false);
        if (!blank.blank)
            together << word(p.text, false);
        else if (fill == QLatin1String("_"))
            together << openBlank(p.event);
        else
            together << word(fill, true);
        if (!blank.after.isEmpty())
            together << word(blank.after, false);
        together.removeAll(nullptr);
        if (!together.isEmpty())
            place(together);
    }
    if (cutAt >= 0 && !m_passageCutLogged) {
        qCWarning(lcNewMiddle) << "the passage is cut after" << kMaxPassagePieces << "words, in event" << cutAt;
        m_passageCutLogged = true;
    }
    if (lineHeight < 0)
        lineHeight = QFontMetrics(wordFont).height();
    const int textHeight = (lineHeight + 5) * (row + 1);
    m_textWidget->setMinimumHeight(textHeight);
    widget_text->setMinimumHeight(textHeight);
    m_textWidget->show();

    if (openBlanks == 0 && !m_finishAsked) {
        m_finishAsked = true;
        delayPartFinish(5000);
    }
}

void NewMiddleCoze::slot_focusInEvent(MyLineEdit *_edit)
{
    if (m_currentEdit && m_currentEdit != _edit)
        m_currentEdit->setStyleSheet(QLatin1String(kBlankIdle));
    _edit->setStyleSheet(QLatin1String(kBlankFocused));
    m_hideTimer->stop();
    m_currentEdit = _edit;
    m_currentRow = _edit->getData().toInt();
    showItems();
    widget_options->show();
}

void NewMiddleCoze::slot_focusOutEvent(MyLineEdit *_edit)
{
    Q_UNUSED(_edit)
    m_hideTimer->start(100);
}

void NewMiddleCoze::slot_timerOut()
{
    widget_options->hide();
    if (m_currentEdit)
        m_currentEdit->setStyleSheet(QLatin1String(kBlankIdle));
}

void NewMiddleCoze::slot_clickWidgetItem(MyLabel *_label)
{
    if (!m_currentEdit || m_judging || m_answerMap.contains(m_currentRow) || m_currentRow >= m_events.size())
        return;
    const bool right = _label->getData().toBool();
    auto &retry = m_retries.try_emplace(m_currentRow, kRetryRule).first->second;
    m_judging = true;
    const auto verdict = answer(retry, right, QString::number(m_contentId), m_events.at(m_currentRow).scores);
    switch (verdict) {
    case AnswerRules::TwoStrikeRetry::Right:
        m_answerMap.insert(m_currentRow, _label->text());
        break;
    case AnswerRules::TwoStrikeRetry::TryAgain:
        m_hideTimer->stop();
        break;
    case AnswerRules::TwoStrikeRetry::SettledWrong:
        m_answerMap.insert(m_currentRow, m_rightText);
        break;
    }
}

void NewMiddleCoze::slot_playSystemFinish(QString _str)
{
    if (_str == QLatin1String("again")) {
        m_judging = false;
        if (!m_currentEdit)
            return;
        // The blank may never have lost the focus (the options do not take it): its options are
        // shown anew either way.
        const bool had = m_currentEdit->hasFocus();
        m_currentEdit->setFocus(Qt::OtherFocusReason);
        if (had || !m_currentEdit->hasFocus())
            slot_focusInEvent(m_currentEdit);
    } else if (_str == QLatin1String("yes")) {
        m_judging = false;
        widget_options->hide();
        showKivranevents();
    }
}

void NewMiddleCoze::slot_playOverThenNext(QString _invoker)
{
    if (_invoker != QLatin1String("system"))
        return;
    if (!playNextIntroductionItem())
        playCurrentItem();
}

void NewMiddleCoze::resizeEvent(QResizeEvent *event)
{
    NewMiddlePage::resizeEvent(event);
    setWidgetFont(title_label, 18);
    for (MyLabel *l : m_itemLabels)
        setWidgetFont(l, 18);
    setWidgetSize(700, 40, title_label, true);
    fitOptionStrip();
    // The width is the design's; the height is what the page has, never more than the design's.
    widgetBack->setFixedWidth(getScaleValue(700));
    widgetBack->setMaximumHeight(getScaleValue(520));
    // The passage is laid out anew, its blanks with it: a pupil choosing a word for a blank goes on
    // choosing for it, with the options as they stand (the old blank's focus going would close them).
    const int choosingRow = m_currentEdit && widget_options->isVisible() ? m_currentRow : -1;
    showKivranevents();
    if (choosingRow >= 0)
        takeUpBlank(choosingRow);
}

void NewMiddleCoze::takeUpBlank(int row)
{
    for (MyLineEdit *edit : m_textWidget->findChildren<MyLineEdit *>(QStringLiteral("blank"))) {
        if (edit->getData().toInt() != row)
            continue;
        m_hideTimer->stop();
        m_currentEdit = edit;
        m_currentRow = row;
        edit->setStyleSheet(QLatin1String(kBlankFocused));
        // Not through the focus signal: that shows the options shuffled anew.
        const QSignalBlocker quiet(edit);
        edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    widget_options->hide();
}
