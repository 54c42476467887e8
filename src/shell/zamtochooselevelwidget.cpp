/*
 * An overlay that lists levels as tiles in a two-column grid inside a scroll area, over a
 * translucent veil. The constructor builds the form once. bindZamtoChooseLevelInfoList then
 * rebuilds the grid from a level list and picks the tile kind from the router's current class
 * type. A tile click records the index, forwards it with the whole list and asks the overlay to
 * hide. A release on the overlay itself also asks it to hide. resizeEvent rescales the header
 * controls and the grid's margins and gaps.
 */
#include "zamtochooselevelwidget.h"

#include "shelllog.h"
#include "widgetlabel.h"
#include "zamtochooselevelmiddleitem.h"
#include "zamtochooselevelprimaryitem.h"
#include "zoroutermanager.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

ZamtoChooseLevelWidget::ZamtoChooseLevelWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // Frameless and translucent, so the painted veil lies over whatever is beneath, and
    // application modal, so the rest of the app takes no input while the overlay is up.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    // The level name box is built but hidden, and nothing here shows it again.
    widgetChoose->hide();
}

void ZamtoChooseLevelWidget::setupUi()
{
    setObjectName(QStringLiteral("ZamtoChooseLevelWidget"));
    resize(960, 600);
    setWindowTitle(QStringLiteral("英语教学测试版"));
    setStyleSheet(QStringLiteral("QWidget#ZamtoChooseLevelWidget{background-color: rgba(0, 0, 0, 0);}"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    widgetLevel = new QWidget(this);
    widgetLevel->setObjectName(QStringLiteral("widgetLevel"));
    widgetLevel->setAttribute(Qt::WA_StyledBackground, true);
    widgetLevel->setStyleSheet(QStringLiteral("QWidget#widgetLevel{background-color: rgba(0, 0, 0,0.6)}"));
    auto *verticalLayout_2 = new QVBoxLayout(widgetLevel);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(widgetLevel);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setContentsMargins(0, 10, 40, 10);
    horizontalLayout->addStretch(1);
    widgetChoose = new widgetLabel(widgetLevel);
    widgetChoose->setObjectName(QStringLiteral("widgetChoose"));
    widgetChoose->setFixedSize(180, 38);
    widgetChoose->setStyleSheet(QStringLiteral("QWidget#widgetChoose{background-color:#ffffff;border-radius:16px;}"));
    auto *chooseLayout = new QHBoxLayout(widgetChoose);
    chooseLayout->setContentsMargins(0, 0, 0, 0);
    chooseLayout->setSpacing(0);
    label_name = new QLabel(widgetChoose);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setFixedSize(100, 38);
    label_name->setStyleSheet(QStringLiteral("color: #7F4E4A;"));
    label_name->setAlignment(Qt::AlignCenter);
    label_up_row = new QLabel(widgetChoose);
    label_up_row->setObjectName(QStringLiteral("label_up_row"));
    label_up_row->setFixedSize(12, 7);
    label_up_row->setStyleSheet(QStringLiteral("border-image: url(:/images/btn_openControl.png);"));
    chooseLayout->addStretch(1);
    chooseLayout->addWidget(label_name);
    chooseLayout->addWidget(label_up_row);
    chooseLayout->addStretch(1);
    horizontalLayout->addWidget(widgetChoose);
    horizontalLayout->addStretch(1);
    // The stretch factors split the height 60 to 530, so the header row gets about a tenth.
    verticalLayout_2->addLayout(horizontalLayout, 60);

    widgetLevelItem = new QWidget(widgetLevel);
    widgetLevelItem->setObjectName(QStringLiteral("widgetLevelItem"));
    auto *itemLayout = new QVBoxLayout(widgetLevelItem);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(0);
    scrollArea = new QScrollArea(widgetLevelItem);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background: transparent;}"));
    scrollArea->viewport()->setAutoFillBackground(false);
    // Made without a parent; setWidget on the scroll area below gives it one.
    widgetUnit = new QWidget;
    widgetUnit->setObjectName(QStringLiteral("widgetUnit"));
    widgetUnit->setAutoFillBackground(false);
    widgetUnit->setStyleSheet(QStringLiteral("QWidget#widgetUnit{background: transparent;}"));
    widgetLevelLayout = new QGridLayout(widgetUnit);
    widgetLevelLayout->setObjectName(QStringLiteral("widgetLevelLayout"));
    widgetLevelLayout->setSpacing(30);
    // Unscaled starting values; resizeEvent replaces them with scaled ones.
    widgetLevelLayout->setContentsMargins(80, 80, 80, 80);
    widgetLevelLayout->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(widgetUnit);
    itemLayout->addWidget(scrollArea);
    verticalLayout_2->addWidget(widgetLevelItem, 530);
}

void ZamtoChooseLevelWidget::bindZamtoChooseLevelInfoList(const kivrangetLevelInfo_t levels)
{
    // An empty list changes nothing: the previous list, current index and tiles stay as they were.
    if (levels.isEmpty())
        return;
    m_levelInfoList = levels;
    m_currentIndex = 0;
    qCDebug(lcShell) << "bindZamtoChooseLevelInfoList size:" << levels.size() << "items:" << widgetLevelLayout->count();

    const UNIT_ZAMTOSCHOOL_TYPE type = ZoRouterManager::instance()->getCurrentClassType();
    // The old tiles are cleared before the class type check, so for senior high the grid stays
    // empty even though the new list and index are already stored.
    clearLayout(widgetLevelLayout);
    if (type == UNIT_HIGH_SCHOOL)
        return;
    const bool middle = type == UNIT_MIDDLE_SCHOOL || type == UNIT_MIDDLE_SCHOOL_NEW;
    for (int i = 0; i < levels.size(); ++i) {
        // Both middle-school types get plain tiles; every type other than senior high and those
        // two gets rounded ones.
        ZamtoChooseLevelBase *tile = middle ? static_cast<ZamtoChooseLevelBase *>(new ZamtoChooseLevelMiddleItem(this))
                                            : new ZamtoChooseLevelPrimaryItem(this);
        tile->setData(levels.at(i), i);
        // Connected in this order, so the slot records the index and forwards it before the hide
        // signal is relayed.
        connect(tile, &ZamtoChooseLevelBase::signal_clickZamtoChooseLevelItem, this,
                &ZamtoChooseLevelWidget::slot_clickZamtoChooseLevelItem);
        connect(tile, &ZamtoChooseLevelBase::signal_clickZamtoChooseLevelItem, this,
                &ZamtoChooseLevelWidget::signal_chooseLevelWidgetHide);
        // Two per row: index 3 lands in row 1, column 1.
        widgetLevelLayout->addWidget(tile, i / 2, i % 2);
    }
}

void ZamtoChooseLevelWidget::slot_clickZamtoChooseLevelItem(int _leaveId)
{
    // The index is recorded even when it is out of range; only a valid one is forwarded.
    m_currentIndex = _leaveId;
    if (_leaveId >= 0 && _leaveId < m_levelInfoList.size())
        emit signal_clickZamtoChooseLevelItem(m_levelInfoList, _leaveId);
}

void ZamtoChooseLevelWidget::mouseReleaseEvent(QMouseEvent *event)
{
    emit signal_chooseLevelWidgetHide();
    BaseWidget::mouseReleaseEvent(event);
}

void ZamtoChooseLevelWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // A semi-transparent grey fill under the translucent window background; widgetLevel's own dark
    // sheet is drawn over it.
    painter.fillRect(rect(), QColor(100, 100, 100, 100));
}

void ZamtoChooseLevelWidget::resizeEvent(QResizeEvent *event)
{
    getScaleFactor();
    setWidgetSize(180, 38, widgetChoose, true);
    setWidgetSize(100, 38, label_name, true);
    setWidgetSize(12, 7, label_up_row, true);
    setWidgetFont(label_name, 13);
    // The tiles grow with the window; their gaps and the grid's margins grow with them, or a large
    // window packs wide tiles together against its top edge.
    const int margin = getScaleValue(80);
    // 80 and 30 are the unscaled values that setupUi uses.
    widgetLevelLayout->setContentsMargins(margin, margin, margin, margin);
    widgetLevelLayout->setSpacing(getScaleValue(30));
    BaseWidget::resizeEvent(event);
}
