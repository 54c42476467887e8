/*
 * Runs a table exercise: each word of the event list belongs to one cell, given by a first-level
 * category (column) and a second-level category (row) of the part's class info. showItems builds
 * the row names on the left, one read-only blank per cell in the middle and right columns, and a
 * grid of option labels for every word below. Focusing a blank shows the options; clicking an
 * option answers that blank through its own two-strike retry. A right or finally wrong answer
 * fills and locks the blank and greys the option used. When a "yes" cue ends and the settled
 * blanks number as many as the words, the part ends. pageNeeds states which words this layout can
 * actually ask.
 */
#include "newselfvocabularylearning.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "mylabel.h"
#include "mylineedit.h"
#include "zoroutermanager.h"

namespace {
// Style sheets for an idle blank, the focused blank, and an option already used to fill a blank.
const char kBlank[] = "background-color: #ffffff;color: #FEAD02;";
const char kFocusedBlank[] = "background-color: #eeeeee;color: #FEAD02;";
const char kUsedOption[] = "color: #cccccc;background-color:none;";

// Whether the word belongs in the cell of those categories.
bool inCell(const kivranevents &word, const QString &firstId, const QString &secondId)
{
    return word.category_first_id == firstId && word.category_second_id == secondId;
}

// Whether the table has a cell for the word: one of the part's first-level categories by one of its
// second-level ones (showItems).
bool hasCell(const kivranevents &word, const kivrangetClassInfo &part)
{
    // True when any category of the list carries the id.
    const auto names = [](const QVector<kivranCategoryItem> &categories, const QString &id) {
        return std::any_of(categories.begin(), categories.end(),
                           [&id](const kivranCategoryItem &c) { return c.id == id; });
    };
    return names(part.CategoryFirsts, word.category_first_id) && names(part.CategorySeconds, word.category_second_id);
}

// The place of the word's first-level category among the part's, -1 for none.
int columnOf(const kivranevents &word, const kivrangetClassInfo &part)
{
    for (int i = 0; i < part.CategoryFirsts.size(); ++i)
        if (part.CategoryFirsts.at(i).id == word.category_first_id)
            return i;
    return -1;
}

// Whether another word of the list belongs in the word's cell.
bool sharesCell(const kivranevents &word, const EventPlace &place)
{
    // Without a list there is nothing to share the cell with.
    if (!place.list)
        return false;
    // Skipping the word's own index keeps it from matching itself; a duplicate entry at another
    // index still counts as sharing.
    for (int i = 0; i < place.list->size(); ++i)
        if (i != place.index && inCell(place.list->at(i), word.category_first_id, word.category_second_id))
            return true;
    return false;
}
} // namespace

// The single-shot timer hides the options a moment after a blank loses focus, so focus passing
// straight to another blank, whose focus-in stops the timer, leaves them up.
NewSelfVocabularyLearning::NewSelfVocabularyLearning(QWidget *parent) : NewMiddlePage(parent)
{
    setupUi();
    m_hideTimer = new QTimer(this);
    m_hideTimer->setObjectName(QStringLiteral("hideTimer"));
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, widget_options, &QWidget::hide);
}

NewSelfVocabularyLearning::~NewSelfVocabularyLearning()
{
    // A blank that holds the focus loses it while the base classes tear the page down; its
    // focus-out must not reach this page's slot by then.
    for (MyLineEdit *blank : findChildren<MyLineEdit *>())
        disconnect(blank, nullptr, this, nullptr);
}

// Builds three titled, scrolling columns from NewMiddleColumn::make, left for row names and middle
// and right for blanks, above a bottom area holding the option grid.
void NewSelfVocabularyLearning::setupUi()
{
    setObjectName(QStringLiteral("NewSelfVocabularyLearning"));
    setWindowTitle(QStringLiteral("Form"));
    resize(784, 484);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    widget_back = new QWidget(this);
    widget_back->setObjectName(QStringLiteral("widget_back"));
    widget_back->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout = new QVBoxLayout(widget_back);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(5);
    const NewMiddleColumn left = NewMiddleColumn::make(widget_back, QStringLiteral("widgetLeft"),
                                                       QStringLiteral("verticalLayoutLeft"), QStringLiteral("words & chunks"));
    const NewMiddleColumn middle = NewMiddleColumn::make(widget_back, QStringLiteral("widgetMidle"),
                                                         QStringLiteral("verticalLayoutMIdle"), QStringLiteral("TextLabel"));
    const NewMiddleColumn right = NewMiddleColumn::make(widget_back, QStringLiteral("widgetRight"),
                                                        QStringLiteral("verticalLayoutRight"), QStringLiteral("TextLabel"));
    widgetLeft = left.widget;
    widgetMidle = middle.widget;
    widgetRight = right.widget;
    labelLeft = left.title;
    labelMidle = middle.title;
    labelRight = right.title;
    scrollAreaLeft = left.scrollArea;
    scrollAreaMidle = middle.scrollArea;
    scrollAreaRight = right.scrollArea;
    verticalLayoutLeft = left.list;
    verticalLayoutMIdle = middle.list;
    verticalLayoutRight = right.list;
    for (QWidget *c : {widgetLeft, widgetMidle, widgetRight})
        c->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,0);"));
    for (QLabel *t : {labelLeft, labelMidle, labelRight})
        t->setStyleSheet(QStringLiteral("background-color: #143a84;\ncolor: #ffffff;"));
    horizontalLayout->addWidget(widgetLeft);
    horizontalLayout->addWidget(widgetMidle);
    horizontalLayout->addWidget(widgetRight);
    // Stretch 3 here against 1 for the bottom area at 523 gives the table three quarters of the
    // spare height.
    verticalLayout->addLayout(horizontalLayout, 3);
    widgetBottom = new QWidget(widget_back);
    widgetBottom->setObjectName(QStringLiteral("widgetBottom"));
    widgetBottom->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,0);"));
    auto *verticalLayout_2 = new QVBoxLayout(widgetBottom);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_options = new QWidget(widgetBottom);
    widget_options->setObjectName(QStringLiteral("widget_options"));
    widget_options->setAttribute(Qt::WA_StyledBackground, true);
    widget_options->setStyleSheet(
        QStringLiteral("QWidget#widget_options{\nborder-image: url(:/images/VOKImage/middle_select.png);\n}\n"));
    gridLayout_label = new QGridLayout(widget_options);
    gridLayout_label->setObjectName(QStringLiteral("gridLayout_label"));
    verticalLayout_2->addWidget(widget_options);
    verticalLayout->addWidget(widgetBottom, 1);
    gridLayout->addWidget(widget_back, 0, 0);
}

void NewSelfVocabularyLearning::updateStyle()
{
    // The three column titles take the look that the base's styleTitles applies.
    styleTitles({labelLeft, labelMidle, labelRight});
}

void NewSelfVocabularyLearning::setBackGroundIamge()
{
    const QString sheet = AnswerRules::partBackgroundStyle(QStringLiteral("QWidget#widget_back{border-image: url(%1);}"));
    // An empty sheet keeps the current background.
    if (!sheet.isEmpty())
        widget_back->setStyleSheet(sheet);
}

PageNeeds NewSelfVocabularyLearning::pageNeeds(const QString &)
{
    // Every event of its list is a word of the page (setKivranEvents), and the page ends the part
    // once as many blanks are filled as it has words (slot_playSystemFinish); a blank asks the
    // first word of its cell (showItems).
    return PageNeeds()
        .takesWholeList()
        .needs(PageNeeds::Text, Refusal::Failure::Stands,
               QStringLiteral("the word a blank expects and an option offers: without it a blank expects a word "
                              "never shown, which no word the learner knows fills, and the page stands on it (a pick "
                              "of the option that shows nothing is taken as right)"))
        .decides([](const kivranevents &word, const EventPlace &place) {
            // The cell checks run only when the place carries a part; without one a word passes
            // straight to the shared-cell test.
            if (place.part && !hasCell(word, *place.part))
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral(
                        "its category_first_id and category_second_id name no cell of the part's CategoryFirsts by "
                        "CategorySeconds: no blank asks it, and the page, which ends the part once as many blanks are "
                        "filled as it has words, stands"));
            // With three first-level categories or more, the second and every further one share the
            // right column under the last one's title, their blanks stacked below one another
            // (showItems): the learner, who knows the word's column and row, finds its blank only in
            // the middle column.
            // A word the page does not show is the demand's above.
            const int columns = place.part && !word.text.trimmed().isEmpty() ? place.part->CategoryFirsts.size() : 0;
            const int column = place.part ? columnOf(word, *place.part) : 0;
            // The blank beside its row under the right column's title is the second category's: the
            // learner fills it with her word where a word of that cell opens it, and finds none
            // otherwise.
            const bool besideItsRow =
                columns >= 3 && column == columns - 1 && place.list
                && std::any_of(place.list->begin(), place.list->end(), [&](const kivranevents &other) {
                       return inCell(other, place.part->CategoryFirsts.at(1).id, word.category_second_id);
                   });
            if (columns >= 3 && column >= 1 && besideItsRow)
                return PageNeeds::Decision::refused(
                    Refusal::Failure::JudgedWrong,
                    QStringLiteral("its category_first_id names the last of three first-level categories or more, "
                                   "whose title heads the right column over the blanks of the second one (the page "
                                   "stacks them there): the blank beside its row expects another word, and the "
                                   "learner's is judged wrong"));
            if (columns >= 3 && column >= 1)
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral("its category_first_id names a column after the first of three or more, whose "
                                   "blanks the page stacks in the right column, titled with the last, below the "
                                   "rows: the learner finds no blank for it beside its row, and the page stands"));
            if (sharesCell(word, place))
                return PageNeeds::Decision::refused(
                    Refusal::Failure::Stands,
                    QStringLiteral(
                        "another word of its list names the same cell: the cell's one blank asks only one of them, and "
                        "the page, which ends the part once as many blanks are filled as it has words, stands"));
            return PageNeeds::Decision::shows();
        });
}

void NewSelfVocabularyLearning::loadData(const kivranevents _event, const int _step)
{
    Q_UNUSED(_event)
    Q_UNUSED(_step)
    setBackGroundIamge();
}

void NewSelfVocabularyLearning::setKivranEvents(const QVector<kivranevents> &events)
{
    // Every count, each blank's retry state, the focused blank, the settled set and a pending hide
    // are reset before the table is rebuilt. value(0) gives a default event if the list is empty.
    updateStyle();
    m_answeredNum = 0;
    m_retries.clear();
    m_currentIndex = 0;
    m_kivranevents = randomSortEvents(events);
    m_currentEdit = nullptr;
    m_settledBlanks.clear();
    m_hideTimer->stop();
    beginEvent(m_kivranevents.value(0), 0);
    takeIntroduction();
    // Columns and rows come from the router's class info, not from the events, so a category no
    // word names still gets its blanks.
    const kivrangetClassInfo info = ZoRouterManager::instance()->getClassInfo();
    m_categoryFirsts = info.CategoryFirsts;
    m_categorySeconds = info.CategorySeconds;
    widget_options->hide();
    showItems();
    playIntroductionItem();
    show();
}

int NewSelfVocabularyLearning::optionColumns(int words)
{
    // Half the word count, at least one. Example: 7 words give 3 columns, so options fill rows 0,
    // 0, 0, 1, 1, 1, 2.
    return qMax(1, words / 2);
}

QString NewSelfVocabularyLearning::findEventText(const QString &firstId, const QString &secondId) const
{
    // The text of the first word in that cell, in shuffled order; empty when the cell has none.
    for (const kivranevents &e : m_kivranevents)
        if (inCell(e, firstId, secondId))
            return e.text;
    return QString();
}

MyLabel *NewSelfVocabularyLearning::findOptionLabel(const QString &firstId, const QString &secondId) const
{
    // The first option for that cell, or null; fillAndCloseBlank then leaves the blank's text as
    // it is.
    for (MyLabel *o : m_optionLabels)
        if (o->getKey() == firstId && o->getValue() == secondId)
            return o;
    return nullptr;
}

void NewSelfVocabularyLearning::showItems()
{
    clearLayout(verticalLayoutLeft);
    clearLayout(verticalLayoutMIdle);
    clearLayout(verticalLayoutRight);
    m_blanks.clear();
    // The right column is hidden only with exactly one first-level category; with none it stays
    // visible and empty.
    widgetRight->setVisible(m_categoryFirsts.size() != 1);
    for (int i = 0; i < m_categoryFirsts.size(); ++i) {
        const kivranCategoryItem &first = m_categoryFirsts.at(i);
        (i == 0 ? labelMidle : labelRight)->setText(first.text);
        for (const kivranCategoryItem &second : m_categorySeconds) {
            QVBoxLayout *column = i == 0 ? verticalLayoutMIdle : verticalLayoutRight;
            auto *cell = new QWidget(column->parentWidget());
            cell->setObjectName(QStringLiteral("widget1"));
            cell->setAttribute(Qt::WA_StyledBackground, true);
            cell->setStyleSheet(QStringLiteral("QWidget#widget1{color: #FEAD02;background-color:#fcf5e6;}"));
            cell->setFixedHeight(getScaleValue(40));
            auto *cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(2, 2, 2, 2);
            auto *blank = new MyLineEdit(cell);
            blank->setObjectName(QStringLiteral("blank"));
            blank->setReadOnly(true);
            blank->setMinimumHeight(30);
            blank->setAlignment(Qt::AlignCenter);
            blank->setStyleSheet(QStringLiteral("color: #FEAD02;"));
            blank->setName(first.id);
            blank->setKey(second.id);
            // The expected text gives a second way to be right in slot_clickWidgetItem: an option
            // of another cell with the same text also fills the blank.
            blank->setValue(findEventText(first.id, second.id));
            bool hasEvent = false;
            for (int k = 0; k < m_kivranevents.size(); ++k) {
                if (inCell(m_kivranevents.at(k), first.id, second.id)) {
                    // The blank keeps the index, in the shuffled list, of the first word of its
                    // cell. A blank with no word keeps no data, which slot_clickWidgetItem
                    // refuses.
                    blank->setData(k);
                    hasEvent = true;
                    break;
                }
            }
            // A cell no word belongs to asks nothing: answering it would write a row in the name of
            // the first word and count towards the end, which could then come before every word
            // was answered.
            if (!hasEvent)
                blank->setFocusPolicy(Qt::NoFocus);
            connect(blank, &MyLineEdit::signal_focusInEvent, this, &NewSelfVocabularyLearning::slot_focusInEvent);
            connect(blank, &MyLineEdit::signal_focusOutEvent, this, &NewSelfVocabularyLearning::slot_focusOutEvent);
            cellLayout->addWidget(blank);
            column->addWidget(cell);
            m_blanks << blank;
            // Row names are added only with the first category, so the left column lines up
            // one-to-one with the middle column's blanks.
            if (i == 0) {
                auto *row = new MyLabel(verticalLayoutLeft->parentWidget());
                row->setObjectName(QStringLiteral("rowName"));
                row->setText(second.text);
                row->setAlignment(Qt::AlignCenter);
                row->setFixedHeight(getScaleValue(40));
                row->setStyleSheet(QStringLiteral("color: #7f4e4a;background-color:#fcf5e6;"));
                setWidgetFont(row, 13);
                verticalLayoutLeft->addWidget(row);
            }
        }
    }
    for (QVBoxLayout *l : {verticalLayoutLeft, verticalLayoutMIdle, verticalLayoutRight})
        l->addStretch();
    for (MyLineEdit *b : m_blanks)
        setWidgetFont(b, 13);

    // deleteLater, because an old option may be the sender of the click being handled.
    for (MyLabel *o : m_optionLabels)
        o->deleteLater();
    m_optionLabels.clear();
    const int h = optionColumns(m_kivranevents.size());
    for (int k = 0; k < m_kivranevents.size(); ++k) {
        const kivranevents &e = m_kivranevents.at(k);
        auto *option = new MyLabel(widget_options);
        option->setObjectName(QStringLiteral("option"));
        option->setKey(e.category_first_id);
        option->setValue(e.category_second_id);
        option->setText(e.text);
        option->setStyleSheet(QStringLiteral("color: #FEAD02;background-color:none;"));
        option->setAlignment(Qt::AlignCenter);
        connect(option, &MyLabel::signal_clickWidgetItem, this, &NewSelfVocabularyLearning::slot_clickWidgetItem);
        setWidgetFont(option, 14);
        // Options fill the grid row by row in shuffled order, h to a row.
        gridLayout_label->addWidget(option, k / h, k % h);
        m_optionLabels << option;
    }
}

void NewSelfVocabularyLearning::slot_focusInEvent(MyLineEdit *_edit)
{
    // Only one blank shows the focused look at a time.
    if (m_currentEdit && m_currentEdit != _edit)
        m_currentEdit->setStyleSheet(QLatin1String(kBlank));
    _edit->setStyleSheet(QLatin1String(kFocusedBlank));
    m_hideTimer->stop();
    m_currentEdit = _edit;
    // The focused blank's word index decides which word is scored when an option is picked.
    m_currentIndex = _edit->getData().toInt();
    widget_options->show();
}

void NewSelfVocabularyLearning::slot_focusOutEvent(MyLineEdit *_edit)
{
    _edit->setStyleSheet(QLatin1String(kBlank));
    // Hiding the options waits 200 ms, long enough for another blank's focus-in to stop it.
    m_hideTimer->start(200);
}

void NewSelfVocabularyLearning::fillAndCloseBlank(MyLineEdit *blank, MyLabel *option)
{
    // With no option the blank's text is left as it is, but the blank is still locked and counted.
    if (option) {
        option->setEnabled(false);
        option->setStyleSheet(QLatin1String(kUsedOption));
        blank->setText(option->text());
    }
    blank->setFocusPolicy(Qt::NoFocus);
    // The settled set, not the number of cues, decides when the part ends (slot_playSystemFinish).
    m_settledBlanks << blank;
}

void NewSelfVocabularyLearning::slot_clickWidgetItem(MyLabel *_label)
{
    // Nothing is asked before a blank was chosen, and a settled blank takes no further answers.
    if (!m_currentEdit || m_settledBlanks.contains(m_currentEdit) || !_label->isEnabled() ||
        !m_currentEdit->getData().isValid())
        return;
    MyLineEdit *blank = m_currentEdit;
    // Right when the option's cell is the blank's, or its text matches the blank's expected word,
    // so words with the same text are interchangeable.
    const bool right = (_label->getKey() == blank->getName() && _label->getValue() == blank->getKey()) ||
                       _label->text() == blank->getValue();
    const kivranevents e = m_kivranevents.value(m_currentIndex);
    const QString contentId = QString::number(e.content_id);
    // The failures of each blank are its own.
    auto &retry = m_retries.try_emplace(blank, kRetryRule).first->second;
    // TryAgain stops a pending hide so the options stay up. SettledWrong fills the blank with its
    // own cell's option, which is greyed as used.
    switch (answer(retry, right, contentId, e.scores)) {
    case AnswerRules::TwoStrikeRetry::Right:
        fillAndCloseBlank(blank, _label);
        break;
    case AnswerRules::TwoStrikeRetry::TryAgain:
        m_hideTimer->stop();
        break;
    case AnswerRules::TwoStrikeRetry::SettledWrong:
        fillAndCloseBlank(blank, findOptionLabel(blank->getName(), blank->getKey()));
        break;
    }
}

void NewSelfVocabularyLearning::slot_playOverThenNext(QString _invoker)
{
    // Only introduction playback moves on here; once it has no next item, the page is enabled
    // again.
    if (_invoker != QLatin1String("system"))
        return;
    if (!playNextIntroductionItem())
        setEnabled(true);
}

void NewSelfVocabularyLearning::slot_playSystemFinish(QString _str)
{
    // After an "again" cue the same blank takes the focus back, which shows the options again.
    if (_str == QLatin1String("again")) {
        if (m_currentEdit)
            m_currentEdit->setFocus();
    } else if (_str == QLatin1String("yes")) {
        // A cue started while another plays cuts it off, and only the last one ends: two blanks
        // settled within one cue bring one end, so the settled blanks are counted, not the ends.
        m_answeredNum = m_settledBlanks.size();
        // Example: with 5 words, the part ends 2 seconds after the "yes" cue that finds 5 settled
        // blanks.
        if (m_answeredNum >= m_kivranevents.size())
            delayPartFinish(2000);
    }
}

void NewSelfVocabularyLearning::resizeEvent(QResizeEvent *event)
{
    // After the base resize, titles, cells, row names, blanks and options are all scaled again
    // from their base sizes.
    NewMiddlePage::resizeEvent(event);
    for (QLabel *t : {labelLeft, labelMidle, labelRight}) {
        setWidgetFont(t, 16);
        t->setFixedHeight(getScaleValue(40));
    }
    // The rows, blanks and options grow with the window like the titles.
    for (QWidget *cell : widget_back->findChildren<QWidget *>(QStringLiteral("widget1")))
        cell->setFixedHeight(getScaleValue(40));
    for (QWidget *row : widget_back->findChildren<QWidget *>(QStringLiteral("rowName"))) {
        row->setFixedHeight(getScaleValue(40));
        setWidgetFont(row, 13);
    }
    for (MyLineEdit *b : m_blanks) {
        b->setMinimumHeight(getScaleValue(30));
        setWidgetFont(b, 13);
    }
    for (MyLabel *o : m_optionLabels)
        setWidgetFont(o, 14);
}
