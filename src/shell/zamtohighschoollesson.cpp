#include "zamtohighschoollesson.h"

#include "lessoncardform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *makeLabel(QWidget *parent, const char *name, int points, const char *colour, const QSize &size)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    label->setMinimumSize(size);
    label->resize(size);
    return label;
}
}

namespace {
// The form's sizes, which the window's scale multiplies.
const QSize kCardSize(434, 251);
const QSize kNameSize(304, 32);
const QSize kTextSize(304, 22);
const QSize kRateSize(86, 36);
const int kRatePoints = 20;
} // namespace

struct ZamtoHighSchoolLesson::Form
{
    QWidget *highSchoolLessonWidgetBack = nullptr;
    QLabel *labelPic = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_text = nullptr;
    QWidget *widget = nullptr;
    QLabel *label_Num = nullptr;
    QLabel *label_type = nullptr;
    QWidget *widget_lock = nullptr;

    void setupUi(QWidget *card)
    {
        card->setObjectName(QStringLiteral("ZamtoHighSchoolLesson"));
        card->resize(434, 251);
        highSchoolLessonWidgetBack = LessonCardForm::makePanel(card, "highSchoolLessonWidgetBack",
                                                               QStringLiteral("background-color: #ffffff;"),
                                                               QRect(0, 0, 434, 251));
        auto *panel = new QVBoxLayout(highSchoolLessonWidgetBack);
        panel->setSpacing(8);
        panel->setContentsMargins(0, 0, 0, 0);

        labelPic = new QLabel(highSchoolLessonWidgetBack);
        labelPic->setObjectName(QStringLiteral("labelPic"));
        labelPic->setStyleSheet(QStringLiteral("QLabel#labelPic{}"));
        panel->addWidget(labelPic, 2);

        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        auto *left = new QVBoxLayout;
        left->setSpacing(5);
        left->setContentsMargins(10, 0, 10, 0);
        // Sized for their fonts: the constructor fixes them at these sizes, scaled.
        label_name = makeLabel(highSchoolLessonWidgetBack, "label_name", 17, "#000000", kNameSize);
        label_text = makeLabel(highSchoolLessonWidgetBack, "label_text", 11, "#999999", kTextSize);
        left->addStretch(1);
        left->addWidget(label_name);
        left->addWidget(label_text);
        left->addStretch(1);
        row->addLayout(left, 3);

        widget = LessonCardForm::makePanel(highSchoolLessonWidgetBack, "widget",
                                           QStringLiteral("border-left:1px solid #d7d7d7;"), QRect());
        auto *right = new QVBoxLayout(widget);
        right->setContentsMargins(10, 0, 10, 0);
        right->setSpacing(2);
        label_Num = makeLabel(widget, "label_Num", kRatePoints, "#000000", kRateSize);
        label_Num->setAlignment(Qt::AlignCenter);
        label_type = makeLabel(widget, "label_type", 10, "#999999", QSize(86, 20));
        label_type->setAlignment(Qt::AlignCenter);
        right->addStretch(1);
        right->addWidget(label_Num);
        right->addWidget(label_type);
        right->addStretch(1);
        row->addWidget(widget, 1);
        panel->addLayout(row, 1);

        widget_lock = LessonCardForm::makePanel(card, "widget_lock", QString(), QRect(0, 0, 434, 251));
        // Read by the layout check: the card's texts keep the form's points while the card grows.
        highSchoolLessonWidgetBack->setProperty("layoutCheckFixedSize",
                                                QStringLiteral("the senior-high lesson card's texts are not scaled"));
    }

    void retranslateUi() { label_type->setText(QStringLiteral("Accuracy")); }
};

ZamtoHighSchoolLesson::ZamtoHighSchoolLesson(QWidget *parent) : ZamtoLessonItemBase(parent), ui(new Form)
{
    ui->setupUi(this);
    ui->retranslateUi();
    scaleTexts();
}

ZamtoHighSchoolLesson::~ZamtoHighSchoolLesson()
{
    delete ui;
}

void ZamtoHighSchoolLesson::setLessonInfo(kivrangetLessonInfo info)
{
    requestPicture(ui->labelPic, info.picture_url);
    LessonCardForm::showElided(ui->label_name, info.name);
    LessonCardForm::showElided(ui->label_text, info.description);
    ui->label_Num->setText(percentText(info.accuracy));
    fitRate();
    if (info.lessonLock) {
        ui->widget_lock->setStyleSheet(
            QStringLiteral("QWidget#widget_lock{border-image: url(:/images/lesson_high_lock.png);}"));
        LessonCardForm::layLockOver(ui->widget_lock, ui->widget_lock->geometry());
    }
    storeLessonInfo(info);
}

void ZamtoHighSchoolLesson::scaleTexts()
{
    // From the form's sizes each time: the window may have changed its size since the card was
    // made, and a label kept at the old window's size runs out of the card or is cut short.
    getScaleFactor();
    setWidgetSize(kNameSize.width(), kNameSize.height(), ui->label_name, true);
    setWidgetSize(kTextSize.width(), kTextSize.height(), ui->label_text, true);
    setWidgetSize(kRateSize.width(), kRateSize.height(), ui->label_Num, true);
    setWidgetSize(kCardSize.width(), kCardSize.height(), ui->widget_lock, true);
}

void ZamtoHighSchoolLesson::fitRate()
{
    // A long rate ("66.6667%") takes a smaller font rather than being cut; it starts again from
    // the form's size, since a wider label after a resize has room for more.
    QFont font = ui->label_Num->font();
    font.setPointSize(kRatePoints);
    while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(ui->label_Num->text()) > ui->label_Num->width())
        font.setPointSize(font.pointSize() - 1);
    ui->label_Num->setFont(font);
}

void ZamtoHighSchoolLesson::updateItemSize(int width, int height)
{
    scaleTexts();
    fitRate();
    setScaleByWidth(width, height);
    const QSize size(static_cast<int>(434 * m_scaleX), static_cast<int>(251 * m_scaleX));
    setMinimumSize(size);
    setMaximumSize(size);
    ui->highSchoolLessonWidgetBack->setFixedSize(size);
    ui->widget_lock->setFixedSize(size);
    // The gap under the picture grows with the card, so that the picture keeps the place the
    // lock's picture darkens.
    ui->highSchoolLessonWidgetBack->layout()->setSpacing(static_cast<int>(8 * m_scaleX));
}
