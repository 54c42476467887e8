/*
 * Builds a course card in code and binds one course to it. The constructor builds the form into
 * the Form struct, sets default texts and then lets connectSlotsByName tie the on_ slots to
 * buttons by object name, so those names must stay in step with the slot names. bind stores the
 * course, requests its picture, and fills in the texts and the two rates. It shows the continue
 * button only when the last study record has a part id. The button slots emit the stored course.
 * resizeEvent rescales sizes and fonts, and roundButtonEnds, called from resizeEvent and from the
 * buttons' event filter, keeps each button's radius at half its height.
 */
#include "zamtoclassitem.h"

#include "downloadutil.h"
#include "stringutility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Pointers into the widget tree; the widgets belong to their Qt parents, and deleting ui frees
// only this struct.
struct ZamtoClassItem::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QLabel *labelPic = nullptr;
    QWidget *widget = nullptr;
    QLabel *labelClassType = nullptr;
    QLabel *label_lastStudyText = nullptr;
    QWidget *widget_content = nullptr;
    QLabel *labelContent = nullptr;
    QWidget *widget_2 = nullptr;
    QLabel *label_2 = nullptr;
    QProgressBar *progressCorrect = nullptr;
    QLabel *label_Correct = nullptr;
    QLabel *label_4 = nullptr;
    QProgressBar *progressCompletion = nullptr;
    QLabel *label_Completion = nullptr;
    QPushButton *pushButton_details = nullptr;
    QPushButton *pushButton_learning = nullptr;
    QPushButton *pushButton_enterCourse = nullptr;
};

namespace {
// Index 0 is the normal colour and index 1 the hover colour; roundButtonEnds reads both.
const char *const kLearningColors[] = {"#29b7fb", "#49c7fb"};
const char *const kEnterColors[] = {"#c35cac", "#e37ccc"};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &style)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    return label;
}
}

ZamtoClassItem::ZamtoClassItem(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    setupUi();
    retranslateUi();
    // Runs after setupUi, since it finds the buttons by the object names set there.
    QMetaObject::connectSlotsByName(this);
}

ZamtoClassItem::~ZamtoClassItem()
{
    delete ui;
}

// The same value serves both corner radii: for the 8-pixel bar in setupUi, 4.
QString ZamtoClassItem::barStyle(int radius)
{
    return QStringLiteral("QProgressBar{border:none;background-color:rgb(210, 210, 210);border-radius:%1px;}"
                          "QProgressBar::chunk{background-color:#4dadd9;border-radius:%1px;}")
        .arg(radius);
}

QString ZamtoClassItem::buttonStyle(const QString &color, const QString &hover, int radius)
{
    // The pair fills %1 and %2, and then the radius fills %3, the lowest marker left.
    return QStringLiteral("QPushButton{color:#ffffff;background-color:%1;border:none;border-radius:%3px;}"
                          "QPushButton:hover{background-color:%2;}")
        .arg(color, hover)
        .arg(radius);
}

void ZamtoClassItem::setupUi()
{
    setObjectName(QStringLiteral("ZamtoClassItem"));
    resize(920, 360);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayout->setSpacing(0);

    ui->widgetBack = new QWidget(this);
    ui->widgetBack->setObjectName(QStringLiteral("widgetBack"));
    ui->widgetBack->setStyleSheet(
        QStringLiteral("QWidget#widgetBack\n{\nborder-image: url(:/images/course_item_bg.png);\n}"));
    auto *backLayout = new QHBoxLayout(ui->widgetBack);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->setSpacing(0);
    ui->verticalLayout->addWidget(ui->widgetBack);

    // A named section, so that the downloaded picture replaces the default one in place.
    ui->labelPic = makeLabel(ui->widgetBack, "labelPic",
                             QStringLiteral("QLabel#labelPic{border-image: url(:/images/defaultCourse.png);}"));
    ui->labelPic->setMinimumSize(400, 300);
    backLayout->addWidget(ui->labelPic);

    ui->widget = new QWidget(ui->widgetBack);
    ui->widget->setObjectName(QStringLiteral("widget"));
    ui->widget->setMinimumHeight(300);
    ui->widget->setAttribute(Qt::WA_StyledBackground, true);
    ui->widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color: #ffffff;}"));
    backLayout->addWidget(ui->widget, 1);
    auto *panel = new QVBoxLayout(ui->widget);
    panel->setSpacing(0);
    panel->setContentsMargins(20, 12, 20, 22);

    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(10);
    ui->labelClassType = makeLabel(ui->widget, "labelClassType", QStringLiteral("color:#000000;"));
    ui->label_lastStudyText = makeLabel(ui->widget, "label_lastStudyText", QStringLiteral("color:  #17B6FE;"));
    ui->label_lastStudyText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->label_lastStudyText->setWordWrap(true);
    nameRow->addWidget(ui->labelClassType, 1);
    // The name takes one part of the row's width and the last study text takes three.
    nameRow->addWidget(ui->label_lastStudyText, 3);
    panel->addLayout(nameRow);

    ui->widget_content = new QWidget(ui->widget);
    ui->widget_content->setObjectName(QStringLiteral("widget_content"));
    ui->widget_content->setMinimumHeight(100);
    auto *contentLayout = new QVBoxLayout(ui->widget_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    ui->labelContent = makeLabel(ui->widget_content, "labelContent",
                                 QStringLiteral("border-right:1px solid #d7d7d7;color:#999999;"));
    ui->labelContent->setLayoutDirection(Qt::LeftToRight);
    ui->labelContent->setWordWrap(true);
    contentLayout->addWidget(ui->labelContent);
    panel->addWidget(ui->widget_content);

    ui->widget_2 = new QWidget(ui->widget);
    ui->widget_2->setObjectName(QStringLiteral("widget_2"));
    ui->widget_2->setMinimumHeight(45);
    auto *rates = new QVBoxLayout(ui->widget_2);
    rates->setContentsMargins(0, 0, 0, 0);
    rates->setSpacing(5);
    // Takes references to the Form's pointer fields, so each call assigns the widgets it builds
    // into ui.
    auto addRateRow = [&](QLabel *&caption, const char *captionName, QProgressBar *&bar, const char *barName,
                          QLabel *&value, const char *valueName) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(15);
        caption = makeLabel(ui->widget_2, captionName, QStringLiteral("color:#666666;"));
        caption->setAlignment(Qt::AlignCenter);
        bar = new QProgressBar(ui->widget_2);
        bar->setObjectName(QString::fromLatin1(barName));
        bar->setMaximumHeight(8);
        bar->setTextVisible(false);
        // 0 to 100, to match showRate's rate times 100.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setStyleSheet(barStyle(4));
        value = makeLabel(ui->widget_2, valueName, QString());
        value->setAlignment(Qt::AlignCenter);
        row->addWidget(caption);
        row->addWidget(bar, 1);
        row->addWidget(value);
        rates->addLayout(row);
    };
    addRateRow(ui->label_2, "label_2", ui->progressCorrect, "progressCorrect", ui->label_Correct, "label_Correct");
    addRateRow(ui->label_4, "label_4", ui->progressCompletion, "progressCompletion", ui->label_Completion,
               "label_Completion");
    panel->addWidget(ui->widget_2);

    auto *detailsRow = new QHBoxLayout;
    detailsRow->setContentsMargins(0, 0, 0, 0);
    detailsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->pushButton_details = new QPushButton(ui->widget);
    ui->pushButton_details->setObjectName(QStringLiteral("pushButton_details"));
    ui->pushButton_details->setFlat(true);
    ui->pushButton_details->setStyleSheet(
        QStringLiteral("QPushButton{color:#17B6FE;border:none;border-radius:0px;background:transparent;}"
                       "QPushButton:hover{color:#37d6FE;}"));
    detailsRow->addWidget(ui->pushButton_details);
    panel->addLayout(detailsRow);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    ui->pushButton_learning = new QPushButton(ui->widget);
    ui->pushButton_learning->setObjectName(QStringLiteral("pushButton_learning"));
    ui->pushButton_learning->setMinimumSize(100, 24);
    ui->pushButton_learning->setStyleSheet(buttonStyle(kLearningColors[0], kLearningColors[1], 8));
    ui->pushButton_enterCourse = new QPushButton(ui->widget);
    ui->pushButton_enterCourse->setObjectName(QStringLiteral("pushButton_enterCourse"));
    ui->pushButton_enterCourse->setMinimumSize(100, 24);
    ui->pushButton_enterCourse->setStyleSheet(buttonStyle(kEnterColors[0], kEnterColors[1], 8));
    // Lets eventFilter see the buttons' resizes.
    for (QPushButton *button : {ui->pushButton_learning, ui->pushButton_enterCourse})
        button->installEventFilter(this);
    buttons->addStretch(1);
    buttons->addWidget(ui->pushButton_learning);
    buttons->addStretch(1);
    buttons->addWidget(ui->pushButton_enterCourse);
    buttons->addStretch(1);
    panel->addLayout(buttons);
}

void ZamtoClassItem::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    ui->labelClassType->setText(QStringLiteral("TextLabel"));
    ui->label_lastStudyText->setText(QStringLiteral("TextLabel"));
    ui->label_2->setText(QStringLiteral("正确率"));
    ui->label_4->setText(QStringLiteral("完成率"));
    ui->label_Correct->setText(QStringLiteral("0%"));
    ui->label_Completion->setText(QStringLiteral("0%"));
    ui->pushButton_details->setText(QStringLiteral("查看详情"));
    ui->pushButton_learning->setText(QStringLiteral("继续学习"));
    ui->pushButton_enterCourse->setText(QStringLiteral("进入课程"));
}

void ZamtoClassItem::showRate(double rate, QProgressBar *bar, QLabel *label)
{
    // The bar truncates (0.29 * 100 is 28.999...); the label reads a whole percentage.
    bar->setValue(static_cast<int>(rate * 100));
    label->setText(StringUtility::getPercentText(rate));
}

void ZamtoClassItem::bind(kivrangetCourseInfo info)
{
    m_kivrangetCourseInfo = info;
    // With an empty URL, the label keeps the picture it already shows.
    if (!info.picture_url.isEmpty())
        DownloadUtil::downloadImage(this, info.picture_url, ui->labelPic, QStringLiteral("QLabel#labelPic"), false,
                                    QString(), QString());
    ui->labelClassType->setText(info.name);
    // Each field is trimmed and ends with a line break; the text is set on labelContent at the
    // end.
    const QString content = QStringLiteral("适用对象:") + info.suitable_object.trimmed() + QStringLiteral("\n")
        + QStringLiteral("课程属性:") + info.nature_course.trimmed() + QStringLiteral("\n")
        + QStringLiteral("学习目标:") + info.learning_goals.trimmed() + QStringLiteral("\n");
    ui->label_lastStudyText->setText(info.last_study_record.name);
    showRate(info.accuracy, ui->progressCorrect, ui->label_Correct);
    showRate(info.completion_rate, ui->progressCompletion, ui->label_Completion);
    // Hidden first, so binding a course without a part id also hides a button that an earlier bind
    // showed.
    ui->pushButton_learning->hide();
    if (!info.last_study_record.part_id.isEmpty())
        ui->pushButton_learning->show();
    ui->labelContent->setText(content);
}

void ZamtoClassItem::on_pushButton_learning_clicked()
{
    // The course type goes out twice: inside the info and as the second argument.
    emit signal_clickContinueLearning(m_kivrangetCourseInfo, m_kivrangetCourseInfo.type);
}

void ZamtoClassItem::on_pushButton_enterCourse_clicked()
{
    emit signal_clickEnterCourse(m_kivrangetCourseInfo, m_kivrangetCourseInfo.type);
}

void ZamtoClassItem::on_pushButton_details_clicked()
{
    emit signal_clickDetailsCourse(m_kivrangetCourseInfo.id, m_kivrangetCourseInfo.name);
}

void ZamtoClassItem::mouseReleaseEvent(QMouseEvent *event)
{
    BaseWidget::mouseReleaseEvent(event);
}

void ZamtoClassItem::resizeEvent(QResizeEvent *event)
{
    const float f = getScaleFactor();
    // Truncates: a factor of 1.25 turns 100 into 125 and 45 into 56.
    auto scaled = [f](int v) { return static_cast<int>(static_cast<float>(v) * f); };
    ui->widget_content->setMinimumHeight(scaled(100));
    ui->widget_2->setMinimumHeight(scaled(45));
    // Through the scaling helper: a picture label kept the larger window's minimum as the size it
    // asks its row for, and a card shown again after the window shrank drew its picture too wide.
    setWidgetSize(400, 300, ui->labelPic, false);

    setWidgetFont(ui->labelClassType, 16);
    setWidgetFont(ui->label_lastStudyText, 12);
    setWidgetFont(ui->labelContent, 10);
    setWidgetFont(ui->label_2, 11);
    setWidgetFont(ui->label_4, 11);
    setWidgetFont(ui->label_Correct, 12);
    setWidgetFont(ui->label_Completion, 12);
    setWidgetFont(ui->pushButton_details, 13);
    setWidgetFont(ui->pushButton_learning, 13);
    setWidgetFont(ui->pushButton_enterCourse, 13);
    // The bold weight is applied to the label's font as it is after setWidgetFont.
    QFont bold = ui->labelClassType->font();
    bold.setWeight(QFont::Bold);
    ui->labelClassType->setFont(bold);

    for (QProgressBar *bar : {ui->progressCorrect, ui->progressCompletion}) {
        bar->setMinimumHeight(scaled(8));
        bar->setMaximumHeight(scaled(8));
        // The radius follows the bar's current height: at 8 pixels it is 4.
        bar->setStyleSheet(barStyle(bar->height() / 2));
    }
    ui->pushButton_learning->setMinimumSize(scaled(100), scaled(24));
    ui->pushButton_enterCourse->setMinimumSize(scaled(100), scaled(24));
    roundButtonEnds();
    BaseWidget::resizeEvent(event);
}

void ZamtoClassItem::roundButtonEnds()
{
    const auto restyle = [](QPushButton *button, const char *const colors[]) {
        // A 30-pixel button gets a radius of 15.
        const QString style = buttonStyle(colors[0], colors[1], button->height() / 2);
        // A new sheet polishes the button again: only when its radius changed.
        if (button->styleSheet() != style)
            button->setStyleSheet(style);
    };
    restyle(ui->pushButton_learning, kLearningColors);
    restyle(ui->pushButton_enterCourse, kEnterColors);
}

bool ZamtoClassItem::eventFilter(QObject *watched, QEvent *event)
{
    // A card resized as the window shrinks still has its larger buttons: they take their new
    // height only when the card's layout runs after it, and a radius of half the old height,
    // more than half the new one, drew them with square ends until the list was built again.
    if (event->type() == QEvent::Resize && (watched == ui->pushButton_learning || watched == ui->pushButton_enterCourse))
        roundButtonEnds();
    // Every event, handled or not, still goes on to the base filter.
    return BaseWidget::eventFilter(watched, event);
}
