/*
 * Builds the middle-school lesson card and scales it. Its layout is a fixed 250×372 card, a
 * background panel, and an inner white panel with the picture above the shared LessonCardForm
 * texts. A lock panel lies over the whole card. setLessonInfo fills the picture, texts and lock,
 * then stores the lesson for the base class's click and download handling. updateItemSize
 * multiplies every fixed size by getScaleFactor.
 */
#include "zamtolessonitem.h"

#include "lessoncardform.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

struct ZamtoLessonItem::Form
{
    QWidget *widgetBase = nullptr;
    QWidget *ZamtoLessonItemWidgetBack = nullptr;
    QLabel *labelPic = nullptr;
    LessonCardForm::Texts texts;

    void setupUi(QWidget *card)
    {
        LessonCardForm::fixCardSize(card, "ZamtoLessonItem", 250, 372);
        widgetBase = LessonCardForm::makePanel(card, "widgetBase",
                                               QStringLiteral("border-image: url(:/images/VOKImage/unit_ bg.png);"),
                                               QRect(0, 0, 250, 372));
        ZamtoLessonItemWidgetBack = LessonCardForm::makePanel(widgetBase, "ZamtoLessonItemWidgetBack",
                                                              QStringLiteral("background-color: #ffffff;"),
                                                              QRect(1, 1, 238, 360));
        ZamtoLessonItemWidgetBack->setFixedSize(238, 360);
        auto *panel = new QVBoxLayout(ZamtoLessonItemWidgetBack);
        panel->setSpacing(0);
        panel->setContentsMargins(0, 0, 0, 15);

        labelPic = new QLabel(ZamtoLessonItemWidgetBack);
        labelPic->setObjectName(QStringLiteral("labelPic"));
        labelPic->setStyleSheet(QStringLiteral("QLabel#labelPic{background-color: rgb(43, 130, 255);}"));
        // Stretch 2 against the texts' 1 gives the picture two thirds of the white panel's height
        // above the 15-pixel bottom margin.
        panel->addWidget(labelPic, 2);

        LessonCardForm::Look look;
        look.nameMinWidth = 221;
        look.namePoints = 15;
        look.nameColour = QStringLiteral("#113886");
        look.textPoints = 11;
        look.percentAlignment = Qt::AlignCenter;
        look.accuracyChunk = QStringLiteral("#17b6fe");
        look.completionChunk = QStringLiteral("#758bcd");
        look.barRadius = 2;
        texts = LessonCardForm::build(ZamtoLessonItemWidgetBack, look);
        texts.column->setContentsMargins(15, 0, 15, 0);
        panel->addLayout(texts.column, 1);
    }
};

ZamtoLessonItem::ZamtoLessonItem(QWidget *parent) : ZamtoLessonItemBase(parent), ui(new Form)
{
    ui->setupUi(this);
    // Made after setupUi as the last child, it stacks above the card's other panels.
    mWidgetLock = LessonCardForm::makePanel(this, "mWidgetLock",
                                            QStringLiteral("border-image: url(:/images/lesson_middle_lock.png);"), rect());
    mWidgetLock->hide();
}

ZamtoLessonItem::~ZamtoLessonItem()
{
    delete ui;
}

void ZamtoLessonItem::setLessonInfo(kivrangetLessonInfo info)
{
    requestPicture(ui->labelPic, info.picture_url);
    // showsRates decides whether the rate rows or the description are shown.
    LessonCardForm::fill(ui->texts, info, showsRates(info));
    if (info.lessonLock) {
        LessonCardForm::layLockOver(mWidgetLock, rect());
        mWidgetLock->show();
    } else {
        mWidgetLock->hide();
    }
    // Stored last; clickLessonItem and the download reply read this copy.
    storeLessonInfo(info);
}

void ZamtoLessonItem::updateItemSize(int width, int height)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    const float f = getScaleFactor();
    // The product is truncated: at a factor of 1.5, 250 becomes 375 and 15 becomes 22.
    auto s = [f](int v) { return static_cast<int>(static_cast<float>(v) * f); };
    // Equal minimum and maximum pin the card to its scaled size within the grid.
    setMinimumSize(s(250), s(372));
    setMaximumSize(s(250), s(372));
    ui->widgetBase->setFixedSize(s(250), s(372));
    ui->ZamtoLessonItemWidgetBack->setFixedSize(s(238), s(360));
    // The margin under the texts grows with the card, so that the picture keeps the place the
    // lock's picture darkens.
    ui->ZamtoLessonItemWidgetBack->layout()->setContentsMargins(0, 0, 0, s(15));
    LessonCardForm::scaleTexts(ui->texts, s(15), s(12), s(11), s(10));
}

void ZamtoLessonItem::resizeEvent(QResizeEvent *event)
{
    ZamtoLessonItemBase::resizeEvent(event);
    // The lock covers the card at whatever size the grid gives it.
    mWidgetLock->setGeometry(rect());
}
