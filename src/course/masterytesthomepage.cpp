/*
 * The rules page shown before the mastery test starts. setupUi builds two columns of centred
 * labels split by a one-pixel grey rule, a confirmation check box, and the start and exit buttons.
 * retranslateUi then fills every text. It runs again whenever setQuestionTypes replaces the
 * numbered list of question types. applySizes rescales fonts, the check box indicator and the
 * button minimums at construction and on each resize. Either button emits its signal and then
 * closes the page, which deletes itself.
 */
#include "masterytesthomepage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "basewidget.h"
#include "promptmessagewidget.h"

MasteryTestHomePage::MasteryTestHomePage(QWidget *parent) : QWidget(parent)
{
    // close() in either button slot destroys the page, so no owner may keep using a raw pointer to
    // it after a press.
    setAttribute(Qt::WA_DeleteOnClose);
    // setupUi must run first: retranslateUi and applySizes dereference the widget pointers, which
    // start as nullptr.
    setupUi();
    retranslateUi();
    applySizes();
}

void MasteryTestHomePage::applySizes()
{
    // Not a scaled widget itself, but it fills a scaled page: its texts and buttons follow the
    // window's scale like the page around it.
    BaseWidget::getScaleFactor();
    for (QWidget *w : std::initializer_list<QWidget *>{label_2, label_3, label_4, label_5, checkBox,
                                                       pushButtonStart, pushButtonExit})
        BaseWidget::setWidgetFont(w, 12);
    // Setting a style sheet repolishes the widget, so the sheet is replaced only when the scaled
    // indicator size changes, not on every resize.
    const QString checkStyle = QString("QCheckBox{color:#999999;} QCheckBox::indicator{width:%1px;height:%1px;}")
                                   .arg(BaseWidget::getScaleValue(16));
    if (checkBox->styleSheet() != checkStyle)
        checkBox->setStyleSheet(checkStyle);
    // These scaled minimums replace the fixed 150 x 36 set in setupUi.
    pushButtonStart->setMinimumSize(BaseWidget::getScaleSize(150, 36));
    pushButtonExit->setMinimumSize(BaseWidget::getScaleSize(150, 36));
}

void MasteryTestHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void MasteryTestHomePage::setupUi()
{
    setObjectName("MasteryTestHomePage");
    // This is only the initial size; the layouts govern it afterwards.
    resize(759, 417);
    auto *outer = new QVBoxLayout(this);

    auto *upper = new QHBoxLayout;
    upper->setContentsMargins(0, 12, 0, 0);
    auto *left = new QVBoxLayout;
    label_2 = new QLabel(this);
    label_3 = new QLabel(this);
    left->addWidget(label_2);
    left->addWidget(label_3);
    label = new QLabel(this);
    // A one-pixel-wide label coloured grey serves as the vertical divider between the two text
    // columns.
    label->setFixedWidth(1);
    label->setStyleSheet("background-color: rgb(185, 185, 185);");
    auto *right = new QVBoxLayout;
    right->setSpacing(20);
    label_4 = new QLabel(this);
    label_5 = new QLabel(this);
    right->addWidget(label_4);
    right->addWidget(label_5);
    for (QLabel *l : {label_2, label_3, label_4, label_5})
        l->setAlignment(Qt::AlignCenter);
    for (QLabel *l : {label_3, label_4, label_5})
        l->setWordWrap(true);
    upper->addLayout(left);
    upper->addWidget(label);
    upper->addLayout(right);

    auto *lower = new QVBoxLayout;
    lower->setSpacing(30);
    checkBox = new QCheckBox(this);
    checkBox->setObjectName("checkBox");
    // The box starts checked, so Start goes on at once unless the learner unchecks it.
    checkBox->setChecked(true);
    pushButtonStart = new QPushButton(this);
    pushButtonStart->setObjectName("pushButtonStart");
    pushButtonStart->setMinimumSize(150, 36);
    pushButtonStart->setStyleSheet("QPushButton{background-color:#5ac8fc;color:#ffffff;border-radius:8px;}"
                                   "QPushButton:hover,QPushButton:pressed{background-color:#7ac8fc;}");
    pushButtonExit = new QPushButton(this);
    pushButtonExit->setObjectName("pushButtonExit");
    pushButtonExit->setMinimumSize(150, 36);
    pushButtonExit->setStyleSheet("QPushButton{background-color:#fead00;color:#ffffff;border-radius:8px;}"
                                  "QPushButton:hover,QPushButton:pressed{background-color:#fead6c;}");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButtonStart);
    buttons->addSpacing(30);
    buttons->addWidget(pushButtonExit);
    buttons->addStretch();
    lower->addWidget(checkBox, 0, Qt::AlignCenter);
    lower->addLayout(buttons);

    // The stretch factors 7 and 3 give the text area 70% of the spare height and the controls 30%.
    outer->addLayout(upper, 7);
    outer->addLayout(lower, 3);

    connect(pushButtonStart, &QPushButton::clicked, this, &MasteryTestHomePage::on_pushButtonStart_clicked);
    connect(pushButtonExit, &QPushButton::clicked, this, &MasteryTestHomePage::on_pushButtonExit_clicked);
}

void MasteryTestHomePage::retranslateUi()
{
    setWindowTitle("Form");
    label_2->setText(QString::fromUtf8("Master Test说明"));
    label_3->setText(QString::fromUtf8("单元测试过程中不能前进、后退。\n测试完成后，自动锁定。\n如需要再次测试需要请教师帮忙解锁。"));
    label_4->setText(QString::fromUtf8("答题说明"));
    // The rule announces the types of the test in their order: they follow it, one a line.
    QStringList answering{QString::fromUtf8("以下四种题型顺序出现")};
    // For example, titles {"A", "B"} add the lines "1. A" and "2. B" between the heading and the
    // closing lines. An empty list adds nothing between them.
    for (int i = 0; i < m_questionTypes.size(); ++i)
        answering << QStringLiteral("%1. %2").arg(i + 1).arg(m_questionTypes.at(i));
    answering << QString::fromUtf8("每个题型做之前出示题型说明") << QString::fromUtf8("总分100分");
    label_5->setText(answering.join(QLatin1Char('\n')));
    checkBox->setText(QString::fromUtf8("已经阅读上述说明"));
    pushButtonStart->setText(QString::fromUtf8("开始答题"));
    pushButtonExit->setText(QString::fromUtf8("未准备好"));
}

void MasteryTestHomePage::setQuestionTypes(const QStringList &titles)
{
    // The list is replaced, not appended, and retranslateUi rebuilds every text from it.
    m_questionTypes = titles;
    retranslateUi();
}

void MasteryTestHomePage::on_pushButtonStart_clicked()
{
    // While the box is unchecked, a prompt is shown and nothing is emitted.
    if (!checkBox->isChecked()) {
        promptMessageWidget::showPromptMessage(QString::fromUtf8("请先选中同意~"), this, 2);
        return;
    }
    // The host may delete this page from its slot.
    QPointer<MasteryTestHomePage> self(this);
    emit signal_currentCourseStart();
    if (self)
        close();
}

void MasteryTestHomePage::on_pushButtonExit_clicked()
{
    // If the receiver of the signal destroyed the page, the QPointer is null and close() is
    // skipped rather than called on a deleted object.
    QPointer<MasteryTestHomePage> self(this);
    emit signal_currentCourseFinish();
    if (self)
        close();
}
