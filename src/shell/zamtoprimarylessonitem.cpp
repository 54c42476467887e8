/*
 * Builds and fills a fixed-size primary lesson card. A Form owns the widgets: a background panel
 * holding a picture area above a column of texts and progress bars made by LessonCardForm, and a
 * lock panel with the same rectangle as that background. setLessonInfo fills the card from one
 * lesson and then calls updateStyle, which reskins the panel and both bars from the school type
 * held by ZoDataManager. updateItemSize rescales the card's sizes by the card's scale factor.
 */
#include "zamtoprimarylessonitem.h"

#include "lessoncardform.h"
#include "zodatamanager.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Widgets the card holds through Qt parenting; the struct itself is made in the constructor and
// deleted in the destructor.
struct ZamtoPrimaryLessonItem::Form
{
    QWidget *ZamtoLessonItemWidgetBack = nullptr;
    QVBoxLayout *panel = nullptr;
    QWidget *widget_4 = nullptr;
    QLabel *labelPic = nullptr;
    QWidget *widget_lock = nullptr;
    LessonCardForm::Texts texts;

    void setupUi(QWidget *card)
    {
        // The card is 255 by 439 design pixels, and the background and lock panels are 250 by 434
        // from its top-left corner, leaving 5 pixels free on the right and at the bottom.
        LessonCardForm::fixCardSize(card, "ZamtoPrimaryLessonItem", 255, 439);
        ZamtoLessonItemWidgetBack = LessonCardForm::makePanel(
            card, "ZamtoLessonItemWidgetBack", QStringLiteral("border-image: url(:/images/primary_lesson_bg.png);"),
            QRect(0, 0, 250, 434));
        ZamtoLessonItemWidgetBack->setMinimumHeight(200);
        panel = new QVBoxLayout(ZamtoLessonItemWidgetBack);
        panel->setContentsMargins(10, 10, 10, 10);
        panel->setSpacing(0);

        widget_4 = new QWidget(ZamtoLessonItemWidgetBack);
        widget_4->setObjectName(QStringLiteral("widget_4"));
        labelPic = new QLabel(widget_4);
        labelPic->setObjectName(QStringLiteral("labelPic"));
        labelPic->setGeometry(0, 0, 230, 260);
        labelPic->setStyleSheet(QStringLiteral("QLabel#labelPic{border-radius:26px;}"));
        // Stretch 320 here against 114 for the text column splits the panel's spare height between
        // picture and texts in that ratio.
        panel->addWidget(widget_4, 320);

        LessonCardForm::Look look;
        look.nameMinWidth = 230;
        look.namePoints = 16;
        look.nameColour = QStringLiteral("#000000");
        look.textPoints = 11;
        look.percentAlignment = Qt::AlignRight;
        look.accuracyChunk = QStringLiteral("#4dadd9");
        look.completionChunk = QStringLiteral("#637cc6");
        look.barRadius = 4;
        // texts keeps the text column and the two progress bars, which updateStyle restyles; fill
        // and scaleTexts take the whole set.
        texts = LessonCardForm::build(ZamtoLessonItemWidgetBack, look);
        texts.column->setContentsMargins(0, 0, 0, 0);
        texts.column->setSpacing(0);
        panel->addLayout(texts.column, 114);

        // Covers the same rectangle as the background panel and has only a rounded border until
        // setLessonInfo gives a locked lesson its lock picture.
        widget_lock = LessonCardForm::makePanel(card, "widget_lock", QStringLiteral("border-radius:6px;"),
                                                QRect(0, 0, 250, 434));
    }
};

ZamtoPrimaryLessonItem::ZamtoPrimaryLessonItem(QWidget *parent) : ZamtoLessonItemBase(parent), ui(new Form)
{
    ui->setupUi(this);
}

ZamtoPrimaryLessonItem::~ZamtoPrimaryLessonItem()
{
    delete ui;
}

void ZamtoPrimaryLessonItem::setLessonInfo(kivrangetLessonInfo info)
{
    requestPicture(ui->labelPic, info.picture_url);
    LessonCardForm::fill(ui->texts, info, showsRates(info));
    // The lock picture is set only when info.lessonLock is true.
    if (info.lessonLock) {
        ui->widget_lock->setStyleSheet(
            QStringLiteral("QWidget#widget_lock{border-image: url(:/images/primary_lesson_bg_lock.png);}"));
        LessonCardForm::layLockOver(ui->widget_lock, ui->widget_lock->geometry());
    }
    // The lesson is stored before updateStyle reskins the card.
    storeLessonInfo(info);
    updateStyle();
}

void ZamtoPrimaryLessonItem::updateStyle()
{
    // The type chooses two things separately: UNIT_PRIMARY_LETS_START alone picks the start
    // background and any other type the move-on one, while UNIT_PRIMARY_MOVE_ON alone gives the
    // bars #3fadbb and every other type, LETS_START included, gets #91c458. Both bars share one
    // sheet with white chunks.
    const int type = ZoDataManager::instance()->getSchoolType();
    const bool moveOn = type == UNIT_PRIMARY_MOVE_ON;
    const QString panel = type == UNIT_PRIMARY_LETS_START ? QStringLiteral(":/images/VOKImage/startUnitBack.png")
                                                          : QStringLiteral(":/images/VOKImage/moveUnitItemBack.png");
    ui->ZamtoLessonItemWidgetBack->setStyleSheet(
        QStringLiteral("QWidget#ZamtoLessonItemWidgetBack{border-image: url(%1);}").arg(panel));
    const QString bar = QStringLiteral("QProgressBar{border-radius:4px;text-align:center;background-color:%1;}"
                                       "QProgressBar::chunk{border-radius:4px;background-color:#ffffff;}")
                            .arg(moveOn ? QStringLiteral("#3fadbb") : QStringLiteral("#91c458"));
    ui->texts.progressAccuracy->setStyleSheet(bar);
    ui->texts.progressCompletion->setStyleSheet(bar);
}

void ZamtoPrimaryLessonItem::updateItemSize(int width, int height)
{
    // width and height are ignored; sizes follow getScaleFactor alone. With a factor of 1.5,
    // s(255) is 382 and s(439) is 658, because the cast truncates 382.5 and 658.5.
    Q_UNUSED(width)
    Q_UNUSED(height)
    const float f = getScaleFactor();
    auto s = [f](int v) { return static_cast<int>(static_cast<float>(v) * f); };
    // Equal minimum and maximum sizes pin the card, so no layout can stretch or shrink it.
    setMinimumSize(s(255), s(439));
    setMaximumSize(s(255), s(439));
    ui->ZamtoLessonItemWidgetBack->setFixedSize(s(250), s(434));
    ui->widget_lock->setFixedSize(s(250), s(434));
    // The picture fills the panel's inner width at every size.
    ui->panel->setContentsMargins(s(10), s(10), s(10), s(10));
    ui->labelPic->setFixedSize(s(230), s(260));
    LessonCardForm::scaleTexts(ui->texts, s(16), s(13), s(13), s(10));
}
