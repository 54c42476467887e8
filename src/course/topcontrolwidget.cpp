/*
 * Builds and runs the strip above the exercise area: a back button with numbered part buttons, a
 * study clock, a hidden event sentence toggled by a text button, three trophy flags and a finish
 * button. setupUi builds the widgets once and applySizes rescales them on every resize.
 * updateWidget picks one school skin whose choose, normal and finish styles later calls reuse. The
 * clock counts whole seconds from startStudyTime until keepTimeStop or stopStudyTime, and part and
 * back clicks both come out as signal_courseNum with a zero-based part or -1. The event sentence
 * and the part numbers shrink their fonts to fit their boxes.
 */
#include "topcontrolwidget.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "courselog.h"
#include "promptmessagewidget.h"
#include "stringutility.h"
#include "zoroutermanager.h"

namespace {
const char *const kTrophyOn = "border-image: url(:/images/game/trophy_on.png);";
const char *const kTrophyOff = "border-image: url(:/images/game/trophy_off.png);";
// %1 is the corner radius in pixels, filled with 5 at setup and with 5 times the scale in
// applySizes.
const char *const kFinishStyle =
    "background-color: #5AC8FC;\ncolor: rgb(255, 255, 255);\nborder:0px;\nborder-radius:%1px;";

// One school skin's style sheets; updateWidget indexes kTopSkins by the school type value.
struct TopSkin
{
    const char *text;
    const char *finish; // null: as text
    const char *label;
    const char *back;
    const char *choose;
    const char *normal;
    const char *time; // null: unchanged
};

const char *const kHighBack = "border-image: url(:/images/game/backBg.png);";
const char *const kPrimaryBack = "border-image: url(:/images/game/primary_Backbg.png);";
const char *const kPrimaryText = "background-color: #986333; border-radius:2px;color:#ffffff";
const char *const kLetsChoose = "border-image: url(:/images/VOKImage/primary_let_start_chooseOn.png);color:#ffffff;";
const char *const kLetsNormal = "border-image: url(:/images/VOKImage/primary_let_start_chooseOff.png);color:#6baa3a;";
const char *const kMiddleText = "background-color: #fead00; border-radius:2px;color:#ffffff";
const char *const kMiddleChoose = "border-image: url(:/images/VOKImage/middle_chooseOn.png);color:#ffffff;";
const char *const kMiddleNormal = "border-image: url(:/images/VOKImage/middle_chooseOff.png);color:#113886;";

// One row for each school type value 0 to 5, and updateWidget skips any other value. Rows 0, 3, 4
// and 5 take the finish button's style from text, and rows 0 and 3 leave the clock's style as it
// was.
const TopSkin kTopSkins[6] = {
    {"background-color: #5ac8fc; border-radius:2px;color:#ffffff", nullptr, "color:#cccccc", kHighBack,
     "border-image: url(:/images/topControl/heigh_chooseOn.png);color:#ffffff;",
     "border-image: url(:/images/topControl/heigh_chooseOff.png);color:#5ac8fc;", nullptr},
    {kPrimaryText, "background-color: #6baa3a; border-radius:2px;color:#ffffff", "color:#ffffff", kPrimaryBack,
     kLetsChoose, kLetsNormal, "color:#6baa3a"},
    {kPrimaryText, "background-color: #3eafba; border-radius:2px;color:#ffffff", "color:#ffffff", kPrimaryBack,
     "border-image: url(:/images/VOKImage/primary_move_on_chooseOn.png);color:#ffffff;",
     "border-image: url(:/images/VOKImage/primary_move_on_chooseOff.png);color:#3eafba;", "color:#3eafba"},
    {kPrimaryText, nullptr, "color:#ffffff", kPrimaryBack, kLetsChoose, kLetsNormal, nullptr},
    {kMiddleText, nullptr, "color:#cccccc", kHighBack, kMiddleChoose, kMiddleNormal, "color:#113886"},
    {kMiddleText, nullptr, "color:#cccccc", kHighBack, kMiddleChoose, kMiddleNormal, "color:#113886"},
};
}

TopControlWidget::TopControlWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // retranslateUi fills in texts of widgets that setupUi made, so it must come second.
    retranslateUi();
    m_studyTimer = new QTimer(this);
    // Ticks once a second, but runs only from startStudyTime on.
    m_studyTimer->setInterval(1000);
    connect(m_studyTimer, &QTimer::timeout, this, &TopControlWidget::slot_keepTimeout);
}

TopControlWidget::~TopControlWidget() = default;

void TopControlWidget::setupUi()
{
    setObjectName("TopControlWidget");
    resize(885, 50);
    setMinimumHeight(50);
    horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setContentsMargins(0, 5, 15, 5);

    label = new QLabel(this);
    label->setObjectName("label");
    label->setStyleSheet("color: #CCCCCC;");
    horizontalLayout_3->addWidget(label);

    widget = new QWidget(this);
    widget->setObjectName("widget");
    widget->setMinimumWidth(110);
    auto *layout5 = new QHBoxLayout(widget);
    layout5->setSpacing(0);
    layout5->setContentsMargins(0, 0, 0, 0);
    // Holds the back button, the part-number area and widgetChoose side by side, 15 px apart.
    auto *layout2 = new QHBoxLayout;
    layout2->setSpacing(15);
    pushButton = new QPushButton(widget);
    pushButton->setObjectName("pushButton");
    pushButton->setStyleSheet("color: #999999;\nborder-image: url(:/images/game/backBg.png);");
    layout2->addWidget(pushButton);
    widgetChooseLesson = new QWidget(widget);
    widgetChooseLesson->setObjectName("widgetChooseLesson");
    widgetChooseLesson->setMinimumWidth(30);
    horizontalLayout_chooseLesson = new QHBoxLayout(widgetChooseLesson);
    horizontalLayout_chooseLesson->setContentsMargins(0, 0, 0, 0);
    layout2->addWidget(widgetChooseLesson);
    widgetChoose = new QWidget(widget);
    widgetChoose->setObjectName("widgetChoose");
    auto *chooseLayout = new QHBoxLayout(widgetChoose);
    chooseLayout->setSpacing(10);
    chooseLayout->setContentsMargins(0, 0, 0, 0);
    layout2->addWidget(widgetChoose);
    layout5->addLayout(layout2);
    label_partText = new QLabel(widget);
    label_partText->setObjectName("label_partText");
    label_partText->setStyleSheet("color: #113886;");
    layout5->addWidget(label_partText);
    layout5->addStretch();
    horizontalLayout_3->addWidget(widget);

    label_time = new QLabel(this);
    label_time->setObjectName("label_time");
    label_time->setStyleSheet("color: #113886");
    horizontalLayout_3->addWidget(label_time);

    widget_2 = new QWidget(this);
    widget_2->setObjectName("widget_2");
    widget_2->setMinimumWidth(110);
    auto *layout4 = new QHBoxLayout(widget_2);
    // The bar's own margins already frame the text; more would cut a two-line event text.
    layout4->setContentsMargins(0, 0, 0, 0);
    layout4->addSpacing(26);
    label_text = new QLabel(widget_2);
    label_text->setObjectName("label_text");
    label_text->setMinimumWidth(350);
    label_text->setMaximumWidth(800);
    label_text->setStyleSheet("background-color: #5AC8FC;\ncolor: rgb(255, 255, 255);");
    label_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_text->setWordWrap(true);
    label_text->setIndent(0);
    // The sentence takes the width the bar leaves it (up to its maximum), so that it keeps to as
    // few lines as the box holds, and its lines stand clear of the box's edges.
    label_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The filter refits the sentence whenever the label itself changes size, as when the bar's
    // layout gives it a new width.
    label_text->installEventFilter(this);
    layout4->addWidget(label_text);
    widget_trophy = new QWidget(widget_2);
    widget_trophy->setObjectName("widget_trophy");
    widget_trophy->setMinimumWidth(100);
    auto *trophyLayout = new QHBoxLayout(widget_trophy);
    // Only the top margin changes, to 10; the other three keep the layout's defaults.
    trophyLayout->setContentsMargins(trophyLayout->contentsMargins().left(), 10,
                                     trophyLayout->contentsMargins().right(), trophyLayout->contentsMargins().bottom());
    label_Flag_1 = new QLabel(widget_trophy);
    label_Flag_1->setObjectName("label_Flag_1");
    label_Flag_2 = new QLabel(widget_trophy);
    label_Flag_2->setObjectName("label_Flag_2");
    label_Flag_3 = new QLabel(widget_trophy);
    label_Flag_3->setObjectName("label_Flag_3");
    for (QLabel *flag : {label_Flag_1, label_Flag_2, label_Flag_3}) {
        flag->setStyleSheet(kTrophyOn);
        trophyLayout->addWidget(flag);
    }
    layout4->addWidget(widget_trophy);
    pushButtonText = new QPushButton(widget_2);
    pushButtonText->setObjectName("pushButtonText");
    pushButtonText->setStyleSheet("border-image: url(:/images/btn_text.png);");
    layout4->addWidget(pushButtonText);
    pushButton_finish = new QPushButton(widget_2);
    pushButton_finish->setObjectName("pushButton_finish");
    pushButton_finish->setMinimumSize(60, 35);
    pushButton_finish->setStyleSheet(QString(kFinishStyle).arg(5));
    layout4->addWidget(pushButton_finish);
    horizontalLayout_3->addWidget(widget_2);

    // Each stays hidden until asked for: the sentence until the text button, the finish button
    // until setFinishButtonVisible, the flags until setTrophyNum or showlabelFlag.
    label_text->hide();
    pushButton_finish->hide();
    // The part's name label keeps its form text until the first part hides it for good; the
    // homework page shows the bar (behind its start prompt) before any part, so it starts hidden.
    label_partText->hide();
    widget_trophy->hide();
    label_Flag_1->hide();
    label_Flag_2->hide();
    label_Flag_3->hide();
    label_time->show();

    connect(pushButton, &QPushButton::clicked, this, &TopControlWidget::on_pushButton_clicked);
    connect(pushButtonText, &QPushButton::clicked, this, &TopControlWidget::on_pushButtonText_clicked);
    connect(pushButton_finish, &QPushButton::clicked, this, &TopControlWidget::on_pushButton_finish_clicked);
    // applySizes sizes and sets fonts on every widget above, so it runs last.
    applySizes();
}

void TopControlWidget::retranslateUi()
{
    setWindowTitle("Form");
    label_partText->setText("TextLabel");
    // No part has started: nothing studied yet (the form's sample time is no time of this pupil's).
    label_time->setText(StringUtility::getStudyTimeText(0, false));
    pushButton_finish->setText(QString::fromUtf8("完成"));
}

void TopControlWidget::applySizes()
{
    // factor scales only the finish button's corner radius: 1.5 turns 5 into 7 after int
    // truncation.
    const float factor = getScaleFactor();
    setMinimumHeight(getScaleValue(50));
    setWidgetSize(35, 16, pushButton, true);
    setWidgetSize(24, 18, label_Flag_1, true);
    setWidgetSize(24, 18, label_Flag_2, true);
    setWidgetSize(24, 18, label_Flag_3, true);
    setWidgetSize(22, 18, pushButtonText, true);
    setWidgetSize(60, 35, pushButton_finish, true);
    setWidgetFont(pushButton_finish, 13);
    // A resize must not take the school's colour from the finish button.
    pushButton_finish->setStyleSheet(m_finishStyle.isEmpty() ? QString(kFinishStyle).arg(int(5 * factor))
                                                             : m_finishStyle);
    widget->setMinimumWidth(getScaleValue(110));
    widget_2->setMinimumWidth(getScaleValue(110));
    label_text->setMinimumWidth(getScaleValue(350));
    label_text->setMaximumWidth(getScaleValue(800));
    widget_trophy->setMinimumWidth(getScaleValue(100));
    widgetChooseLesson->setMinimumWidth(getScaleValue(30));
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(pushButton),
                       static_cast<QWidget *>(label_partText), static_cast<QWidget *>(label_text)})
        setWidgetFont(w, 12);
    setWidgetFont(label_time, 16);
    // The margin counts into fitEventText's box, so it is set before the fit.
    label_text->setMargin(getScaleValue(4));
    fitEventText();
    // m_partButtons holds only the buttons of the last setCourseNum, which are resized and
    // refitted with the rest.
    for (QPushButton *b : m_partButtons) {
        setWidgetSize(18, 18, b, true);
        fitPartNumber(b);
    }
}

void TopControlWidget::fitPartNumber(QPushButton *button)
{
    // The round pictures keep their size (wider buttons would stretch them): a number that
    // would cross the ring (two digits, or any digit on a small window) gets a smaller font, so
    // that it reads whole inside the circle.
    const QFont inherited = button->parentWidget() ? button->parentWidget()->font() : font();
    const int side = button->maximumWidth();
    const auto fits = [&](const QFont &f) {
        const QFontMetrics fm(f);
        // Worked: with side 18 the number may be at most 12 px wide (18*7/10 in integer math) and
        // 10 px tall (18*6/10).
        return fm.horizontalAdvance(button->text()) <= side * 7 / 10
            && fm.tightBoundingRect(button->text()).height() <= side * 6 / 10;
    };
    // The number starts at the page's size scaled with the window, as the circle is: at the
    // inherited size alone it stayed small in a large window.
    QFont fitted = inherited;
    // pointSizeF is not positive when the font is sized in pixels, and 12 points is used then; 12
    // at factor 1.5 starts at 18 points.
    qreal points = (inherited.pointSizeF() > 0 ? inherited.pointSizeF() : 12) * getScaleFactor();
    fitted.setPointSizeF(points);
    // Half-point steps down to 4 at the lowest; a number still too big at 4 keeps that size.
    while (points > 4 && !fits(fitted)) {
        points -= 0.5;
        fitted.setPointSizeF(points);
    }
    button->setFont(fitted);
}

void TopControlWidget::fitEventText()
{
    // A sentence too long for the box's lines at the bar's font takes a smaller one, down to a
    // floor, rather than running past the box's bottom edge.
    const int margin = label_text->margin();
    // The label's inner rect less its margin on every side: the space the wrapped lines must fit.
    const QRect box = label_text->contentsRect().adjusted(margin, margin, -margin, -margin);
    QFont font = label_text->font();
    // Worked: full 12 gives a floor of 8 (12*2/3). A sentence taller than the box at 12 points
    // tries 11, 10 and 9, and stops at 8 even if it is still too tall.
    const int full = qMax(1, getScaleValue(12));
    font.setPointSize(full);
    // An empty box, as before the first layout, skips the loop and keeps the full size.
    if (box.width() > 0 && box.height() > 0) {
        const int floor = qMax(1, full * 2 / 3);
        const auto fits = [&](const QFont &f) {
            // The height of 100000 leaves the height unbounded, so boundingRect reports how tall
            // the text runs when wrapped at the box's width.
            return QFontMetrics(f).boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, label_text->text())
                       .height()
                <= box.height();
        };
        while (font.pointSize() > floor && !fits(font))
            font.setPointSize(font.pointSize() - 1);
    }
    // Set only on a change, so a fit that lands on the current font leaves the label untouched.
    if (font != label_text->font())
        label_text->setFont(font);
}

bool TopControlWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == label_text && event->type() == QEvent::Resize)
        fitEventText();
    return BaseWidget::eventFilter(watched, event);
}

void TopControlWidget::resizeEvent(QResizeEvent *event)
{
    applySizes();
    BaseWidget::resizeEvent(event);
}

void TopControlWidget::startStudyTime()
{
    // Reset before the timer starts, so the first tick reads 1.
    m_studySeconds = 0;
    m_studyTimer->start();
    // The clock reads the part's own time from its start, not the last part's until the first tick.
    label_time->setText(StringUtility::getStudyTimeText(m_studySeconds, false));
}

void TopControlWidget::slot_keepTimeout()
{
    ++m_studySeconds;
    label_time->setText(StringUtility::getStudyTimeText(m_studySeconds, false));
}

void TopControlWidget::keepTimeStop()
{
    // Built before the count is reset below, so it tells the finished part's seconds.
    const QString text = StringUtility::getStudyTimeText(m_studySeconds, true);
    qCDebug(lcCourse) << "keepTimeStop:" << text;
    // Over the clock whose time it tells, as the notice that starts a part: the part menu that
    // comes back as the part ends lists the parts in the middle of the window, and the next one
    // lay under a notice there for its second.
    if (m_studySeconds > 0) {
        // Falls back to the whole bar when the clock is hidden, as it is while the event sentence
        // shows.
        QWidget *over = label_time->isVisible() ? static_cast<QWidget *>(label_time) : this;
        promptMessageWidget::showPromptMessageOver(text, over, 1);
    }
    m_studyTimer->stop();
    m_studySeconds = 0;
}

void TopControlWidget::stopStudyTime()
{
    m_studyTimer->stop();
    m_studySeconds = 0;
}

// Worked: count 3 and current 1 make buttons 1, 2 and 3, with the second in m_chooseStyle; current
// is zero-based. Both styles stay empty until updateWidget has set a skin.
void TopControlWidget::setCourseNum(int count, int current, QString text)
{
    Q_UNUSED(text)
    label_partText->hide();
    widgetChooseLesson->show();
    label->show();
    clearLayout(horizontalLayout_chooseLesson);
    // Emptied along with the layout, so applySizes never walks buttons from an earlier call.
    m_partButtons.clear();
    for (int i = 0; i < count; ++i) {
        auto *button = new QPushButton(QString::number(i + 1), widgetChooseLesson);
        setWidgetSize(18, 18, button, true);
        fitPartNumber(button);
        horizontalLayout_chooseLesson->addWidget(button);
        // Part buttons share the back button's slot, which turns the number back into a zero-based
        // index.
        connect(button, &QPushButton::clicked, this, &TopControlWidget::on_pushButton_clicked);
        m_partButtons.append(button);
        button->setStyleSheet(i == current ? m_chooseStyle : m_normalStyle);
    }
}

void TopControlWidget::on_pushButton_clicked()
{
    // The back button has no number and so reads as 0, giving -1.
    auto *button = qobject_cast<QPushButton *>(sender());
    // Worked: part button 3 gives 3 and emits 2.
    const int number = button ? button->text().toInt() : 0;
    emit signal_courseNum(number - 1);
}

void TopControlWidget::setEventText(QString text)
{
    // The text button shows only when there is a sentence to show.
    pushButtonText->setVisible(!text.isEmpty());
    // Each new sentence starts hidden and is padded by two spaces on each side; the text button
    // reveals it.
    label_text->hide();
    label_text->setText("  " + text + "  ");
    fitEventText();
    label_time->show();
    // For the new middle school type the title label and part numbers are not shown again here, so
    // they stay as they were.
    if (m_schoolType != UNIT_MIDDLE_SCHOOL_NEW) {
        label->show();
        widgetChooseLesson->show();
    }
}

void TopControlWidget::on_pushButtonText_clicked()
{
    // Every press, whether showing or hiding, counts one through ZoRouterManager.
    ZoRouterManager::instance()->updateAbcCount(1);
    // isVisibleTo(this) reads the label's own shown state even while the bar itself is hidden. The
    // sentence then swaps places with the clock, the title label and the part numbers.
    const bool showing = label_text->isVisibleTo(this);
    label_text->setVisible(!showing);
    label_time->setVisible(showing);
    label->setVisible(showing);
    widgetChooseLesson->setVisible(showing);
}

void TopControlWidget::setShowOrHideEngButton(int eng)
{
    qCDebug(lcCourse) << "setShowOrHideEngButton.eng:" << eng;
    // eng 0 disables the text button; any other value enables it.
    if (eng == 0) {
        pushButtonText->setEnabled(false);
        // Without a border rule the style draws the disabled button as a dark square.
        pushButtonText->setStyleSheet("QPushButton{background-color:transparent; border:none;}");
    } else {
        pushButtonText->setEnabled(true);
        pushButtonText->setStyleSheet("QPushButton{border-image: url(:/images/btn_text.png);}");
    }
    qCDebug(lcCourse) << "setShowOrHideEngButton.eng:" << eng;
}

void TopControlWidget::setTrophyNum(int n)
{
    showlabelFlag();
    // The flags show even for an out-of-range n and keep their last images. n of 2 lights the
    // first two flags and dims the third.
    if (n < 0 || n > 3)
        return;
    const QList<QLabel *> flags{label_Flag_1, label_Flag_2, label_Flag_3};
    for (int i = 0; i < flags.size(); ++i)
        flags.at(i)->setStyleSheet(i < n ? kTrophyOn : kTrophyOff);
}

void TopControlWidget::showlabelFlag()
{
    widget_trophy->show();
    label_Flag_1->show();
    label_Flag_2->show();
    label_Flag_3->show();
}

void TopControlWidget::hideTrophys()
{
    widget_trophy->hide();
    label_Flag_1->hide();
    label_Flag_2->hide();
    label_Flag_3->hide();
}

void TopControlWidget::setFinishButtonVisible(bool visible)
{
    pushButton_finish->setVisible(visible);
}

void TopControlWidget::on_pushButton_finish_clicked()
{
    emit signal_curFinish();
}

void TopControlWidget::updateWidget(UNIT_ZAMTOSCHOOL_TYPE type)
{
    m_schoolType = type;
    // Types outside 0 to 5 keep the previous skin, but are still stored in m_schoolType, which
    // setEventText checks.
    if (type >= 0 && type <= 5) {
        const TopSkin &skin = kTopSkins[type];
        label_text->setStyleSheet(skin.text);
        // Kept in m_finishStyle so that applySizes restores it after each resize.
        m_finishStyle = skin.finish ? skin.finish : skin.text;
        pushButton_finish->setStyleSheet(m_finishStyle);
        label->setStyleSheet(skin.label);
        pushButton->setStyleSheet(skin.back);
        m_chooseStyle = skin.choose;
        m_normalStyle = skin.normal;
        if (skin.time)
            label_time->setStyleSheet(skin.time);
    }
    // Replaces the text button's image for every type, after the skin; a later
    // setShowOrHideEngButton call replaces it again.
    pushButtonText->setStyleSheet("border-image: url(:/images/game/M_text.png);");
}
