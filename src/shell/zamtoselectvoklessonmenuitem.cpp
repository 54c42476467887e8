/*
 * Shows a tabbed popup over a dimmed backdrop for choosing a lesson part. loadData takes the parts
 * grouped under tab names, plus the order of those names. It makes one tab button per name,
 * selects the first, lists that group's parts and widens the white box to fit the tabs. Clicking a
 * tab restyles the tabs, lists that tab's group and resets the router's part counters. Clicking a
 * part checks that its file can be read, then hides the popup and has the router load it; clicking
 * the backdrop only hides the popup.
 */
#include "zamtoselectvoklessonmenuitem.h"

#include "clickedlabel.h"
#include "mywidget.h"
#include "shelllog.h"
#include "zoroutermanager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Dynamic property name that marks the selected tab; styleTab sets it and isSelectedTab reads it.
const char kSelected[] = "tabSelected";
}

struct ZamtoSelectVokLessonMenuItem::Form
{
    MyWidget *widgetBackGround = nullptr;
    QWidget *widget_content = nullptr;
    QWidget *widget_tabs = nullptr;
    QHBoxLayout *horizontalLayout_menu = nullptr;
    QWidget *widget_items = nullptr;
    QVBoxLayout *verticalLayout_menuItem = nullptr;

    void setupUi(QWidget *menu)
    {
        menu->setObjectName(QStringLiteral("ZamtoSelectVokLessonMenuItem"));
        menu->resize(960, 600);
        menu->setWindowTitle(QStringLiteral("Form"));
        auto *verticalLayout_2 = new QVBoxLayout(menu);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        verticalLayout_2->setSpacing(0);
        widgetBackGround = new MyWidget(menu);
        widgetBackGround->setObjectName(QStringLiteral("widgetBackGround"));
        widgetBackGround->setLayoutDirection(Qt::LeftToRight);
        verticalLayout_2->addWidget(widgetBackGround);

        auto *verticalLayout = new QVBoxLayout(widgetBackGround);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        verticalLayout->setSpacing(0);
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        auto *horizontalLayout = new QHBoxLayout;
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        widget_content = new QWidget(widgetBackGround);
        widget_content->setObjectName(QStringLiteral("widget_content"));
        // Keeps the white box at least 200 by 316 pixels; loadData then fixes its width to fit the
        // tabs.
        widget_content->setMinimumSize(200, 316);
        auto *verticalLayout_3 = new QVBoxLayout(widget_content);
        verticalLayout_3->setContentsMargins(0, 0, 0, 0);
        verticalLayout_3->setSpacing(0);
        widget_tabs = new QWidget(widget_content);
        widget_tabs->setObjectName(QStringLiteral("widget_tabs"));
        // Unscaled starting height; resizeEvent scales it.
        widget_tabs->setFixedHeight(57);
        horizontalLayout_menu = new QHBoxLayout(widget_tabs);
        horizontalLayout_menu->setContentsMargins(0, 0, 0, 0);
        horizontalLayout_menu->setSpacing(0);
        verticalLayout_3->addWidget(widget_tabs);
        widget_items = new QWidget(widget_content);
        widget_items->setObjectName(QStringLiteral("widget_items"));
        widget_items->setAttribute(Qt::WA_StyledBackground, true);
        widget_items->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
        verticalLayout_menuItem = new QVBoxLayout(widget_items);
        // A 30-pixel margin keeps the part names off the edges of the white box.
        verticalLayout_menuItem->setContentsMargins(30, 30, 30, 30);
        verticalLayout_3->addWidget(widget_items, 1);
        horizontalLayout->addWidget(widget_content);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);
        verticalLayout->addItem(new QSpacerItem(20, 66, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
};

ZamtoSelectVokLessonMenuItem::ZamtoSelectVokLessonMenuItem(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    ui->setupUi(this);
    // A frameless, application-modal tool window blocks input to the other windows; the
    // translucent background lets paintEvent's see-through fill show what lies behind.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    // Hidden until loadData has something to show.
    hide();
    connect(ui->widgetBackGround, &MyWidget::signal_clickMyWidget, this, &QWidget::hide);
    // Only the backdrop closes the popup: a click in the white box (a part whose file is missing,
    // the space between the parts) must not reach it.
    ui->widget_content->setAttribute(Qt::WA_NoMousePropagation);
}

ZamtoSelectVokLessonMenuItem::~ZamtoSelectVokLessonMenuItem()
{
    delete ui;
}

bool ZamtoSelectVokLessonMenuItem::isSelectedTab(const QPushButton *button)
{
    return button && button->property(kSelected).toBool();
}

QList<ClickedLabel *> ZamtoSelectVokLessonMenuItem::partLabels() const
{
    QList<ClickedLabel *> labels;
    // Spacer items have no widget, and qobject_cast of null gives null, so only the part labels
    // are collected.
    for (int i = 0; i < ui->verticalLayout_menuItem->count(); ++i)
        if (auto *label = qobject_cast<ClickedLabel *>(ui->verticalLayout_menuItem->itemAt(i)->widget()))
            labels << label;
    return labels;
}

void ZamtoSelectVokLessonMenuItem::styleTab(QPushButton *button, bool selected)
{
    // The property is set together with the style sheet, so the stored state and the look always
    // match.
    button->setProperty(kSelected, selected);
    button->setStyleSheet(selected ? QStringLiteral("color:#000000;background: #ffffff;border: 0px solid #ffffff;")
                                   : QStringLiteral("color:#000000;background: #b8b8b8;border: 0px solid #b8b8b8;"));
}

void ZamtoSelectVokLessonMenuItem::resetRouterCounters()
{
    ZoRouterManager::instance()->setCurrentPartIndex(0);
    // The count is the size of the group on show; e.g. a tab with 5 parts sets count 5 and index
    // 0.
    ZoRouterManager::instance()->setPartCount(m_partList.size());
}

void ZamtoSelectVokLessonMenuItem::loadData(QMap<QString, QList<kivrangetPartInfo>> groups, const QList<QString> &keys)
{
    // An empty key list leaves the popup and its data as they were.
    if (keys.isEmpty())
        return;
    m_partGroups = groups;
    m_groupKeys = keys;
    // The first key's tab starts selected.
    const QString selected = keys.first();

    // Old tab buttons are hidden so they no longer show once the layout is cleared.
    for (QPushButton *button : qAsConst(m_tabButtons))
        button->hide();
    clearLayout(ui->horizontalLayout_menu);
    m_tabButtons.clear();
    // Stretches on both sides centre the row of tabs.
    ui->horizontalLayout_menu->addStretch();
    for (const QString &key : keys) {
        auto *button = new QPushButton(key, ui->widget_tabs);
        button->setMinimumSize(getScaleValue(248), getScaleValue(57));
        m_tabButtons.append(button);
        connect(button, &QPushButton::clicked, this, &ZamtoSelectVokLessonMenuItem::slot_clickTitleBtn);
        styleTab(button, key == selected);
        setWidgetFont(button, m_fontSize);
        ui->horizontalLayout_menu->addWidget(button);
    }
    ui->horizontalLayout_menu->addStretch();

    // value() gives an empty list for a key not in the groups, which leaves the list without
    // labels.
    m_partList = m_partGroups.value(selected);
    buildPartLabels();
    // The box is as wide as its tabs: 3 tabs at scale 1 give 744 pixels, with equal minimum and
    // maximum.
    const int width = getScaleValue(248) * m_tabButtons.size();
    ui->widget_content->setMinimumWidth(width);
    ui->widget_content->setMaximumWidth(width);
    show();
    raise();
    // Runs after the labels are built, so the router's count is the selected group's size.
    resetRouterCounters();
}

void ZamtoSelectVokLessonMenuItem::buildPartLabels()
{
    // The old labels are found through the layout and hidden before it is cleared.
    for (ClickedLabel *label : partLabels())
        label->hide();
    clearLayout(ui->verticalLayout_menuItem);
    ui->verticalLayout_menuItem->setAlignment(Qt::AlignHCenter);
    for (int i = 0; i < m_partList.size(); ++i) {
        const kivrangetPartInfo &part = m_partList.at(i);
        auto *label = new ClickedLabel(part.name, this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Position and count are within the selected group, not the whole lesson.
        label->setPartInfo(part.id, m_partList.size(), i);
        label->setMinimumHeight(getScaleValue(28));
        label->setMaximumHeight(getScaleValue(28));
        label->setStyleSheet(QStringLiteral("QLabel{color:#000000;}QLabel:hover{color:#999999}"));
        setWidgetFont(label, m_fontSize);
        ui->verticalLayout_menuItem->addWidget(label);
        connect(label, &ClickedLabel::Clicked, this, &ZamtoSelectVokLessonMenuItem::slot_clickPartItem);
    }
    // A closing stretch keeps the labels packed at the top of the box.
    ui->verticalLayout_menuItem->addStretch();
}

void ZamtoSelectVokLessonMenuItem::slot_clickTitleBtn()
{
    // Does nothing unless a QPushButton sent the signal.
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    // Tabs are matched by their text, so two keys with the same text would both show as selected.
    const QString key = clicked->text();
    for (QPushButton *button : qAsConst(m_tabButtons))
        styleTab(button, button->text() == key);
    m_partList = m_partGroups.value(key);
    buildPartLabels();
    resetRouterCounters();
}

void ZamtoSelectVokLessonMenuItem::slot_clickPartItem(ClickedLabel *_partItem)
{
    if (!_partItem)
        return;
    ZoRouterManager *router = ZoRouterManager::instance();
    const QString path = router->partFilePath(_partItem->getPartId());
    qCDebug(lcShell) << "ZamtoSelectVokLessonMenuItem slot_clickPartItem _jsonFile:" << path;
    // A part whose file is gone or broken opens nothing: the menu stays, and the learner is told.
    if (!router->confirmPartReadable(_partItem->getPartId()))
        return;
    router->setRefreshFlag(false);
    emit signal_currentCourseFinish(false);
    // The popup is hidden before the router loads the part.
    hide();
    router->analysisPartJson(_partItem->getPartId(), _partItem->getPartCount(), _partItem->getPartIndex(),
                             _partItem->text());
}

void ZamtoSelectVokLessonMenuItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // Dims the whole popup area with a grey at alpha 60 of 255; the child widgets are painted over
    // it.
    painter.fillRect(rect(), QColor(60, 60, 60, 60));
}

void ZamtoSelectVokLessonMenuItem::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    ui->widget_tabs->setFixedHeight(static_cast<int>(57 * getScaleFactor()));
}
