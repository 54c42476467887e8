/*
 * Builds the lesson menu's own window in code: a back button at the top left over a background,
 * then an image beside an item column. The part list the user acts on is a separate submenu whose
 * parent is the main window singleton, and the constructor keeps that submenu the same size as the
 * main window. showPartMenu fills the submenu and raises it, unless the router's part index is
 * past the part count. The submenu's course-finish signal is passed on unchanged.
 */
#include "zamtoselectlessonmenuwidget.h"

#include "zamtomainwindow.h"
#include "zamtoselectlessonsubmenuwidget.h"
#include "zoroutermanager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Holds pointers only; each widget and layout is owned by its Qt parent, so deleting the Form
// frees none of them.
struct ZamtoSelectLessonMenuWidget::Form
{
    QWidget *backWidget = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButton = nullptr;
    QLabel *imageView = nullptr;
    QWidget *widgetItem = nullptr;
    QVBoxLayout *verticalLayout_Item = nullptr;

    void setupUi(QWidget *menu)
    {
        menu->setObjectName(QStringLiteral("ZamtoSelectLessonMenuWidget"));
        menu->resize(854, 589);
        auto *outer = new QVBoxLayout(menu);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        backWidget = new QWidget(menu);
        backWidget->setObjectName(QStringLiteral("backWidget"));
        // A plain QWidget needs this attribute for its style sheet's border-image to paint.
        backWidget->setAttribute(Qt::WA_StyledBackground, true);
        backWidget->setStyleSheet(QStringLiteral("QWidget#backWidget{border-image: url(:/images/middle_bg.png);}"));
        outer->addWidget(backWidget);
        auto *column = new QVBoxLayout(backWidget);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);

        widget = new QWidget(backWidget);
        widget->setObjectName(QStringLiteral("widget"));
        // Tall enough for its 70-pixel button.
        widget->setMinimumHeight(70);
        pushButton = new QPushButton(widget);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        // Placed by hand, not by a layout; resizeEvent moves and scales it again.
        pushButton->setGeometry(10, 0, 70, 70);
        QFont font = pushButton->font();
        font.setPointSize(13);
        pushButton->setFont(font);
        pushButton->setStyleSheet(QStringLiteral("color: #7F4E4A;\nborder-image: url(:/images/game/middle_back_bg.png);"));
        column->addWidget(widget);
        column->addStretch(1);

        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        imageView = new QLabel(backWidget);
        imageView->setObjectName(QStringLiteral("imageView"));
        // Stretch factors 1:3:4:1 share the row: the image gets 3/9 of its width and the item
        // column 4/9.
        row->addWidget(imageView, 3);
        widgetItem = new QWidget(backWidget);
        widgetItem->setObjectName(QStringLiteral("widgetItem"));
        verticalLayout_Item = new QVBoxLayout(widgetItem);
        verticalLayout_Item->setContentsMargins(0, 0, 0, 0);
        row->addWidget(widgetItem, 4);
        row->addStretch(1);
        column->addLayout(row, 3);
        column->addStretch(2);
    }

    void retranslateUi(QWidget *menu) { menu->setWindowTitle(QStringLiteral("yelt English lessons")); }
};

ZamtoSelectLessonMenuWidget::ZamtoSelectLessonMenuWidget(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    ui->setupUi(this);
    ui->retranslateUi(this);
    // Links on_pushButton_clicked to the button named "pushButton", so it must come after setupUi
    // has named it.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    // The submenu's parent is the main window, so it is drawn inside that window and not inside
    // this one.
    m_subMenu = new ZamtoSelectLessonSubMenuWidget(window);
    connect(m_subMenu, &ZamtoSelectLessonSubMenuWidget::signal_currentCourseFinish, this,
            &ZamtoSelectLessonMenuWidget::signal_currentCourseFinish);
    // Using m_subMenu as the context object drops this connection when the submenu is deleted.
    connect(window, &ZamtoMainWindow::signalUISizeChange, m_subMenu,
            [this, window] { m_subMenu->resize(window->size()); });
    m_subMenu->hide();
    moveToScreenCenter();
}

ZamtoSelectLessonMenuWidget::~ZamtoSelectLessonMenuWidget()
{
    // The submenu belongs to the main window and is not deleted with this widget; the QPointer is
    // null if the main window has already deleted it.
    if (m_subMenu)
        m_subMenu->deleteLater();
    delete ui;
}

void ZamtoSelectLessonMenuWidget::showPartMenu(QList<kivrangetPartInfo> parts, QRect rect)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    // An index equal to the count still shows the menu; only a larger one hides it, e.g. index 4
    // with 3 parts.
    if (router->getCurrentPartIndex() > router->getPartCount()) {
        hide();
        return;
    }
    m_subMenu->loadCurrentPartList(parts);
    m_subMenu->resize(rect.width(), rect.height());
    m_subMenu->move(0, 0);
    // With this flag set, the submenu's back button later sets the refresh flag and emits the
    // course-finish signal.
    m_subMenu->setShowFlag(true);
    m_subMenu->show();
    m_subMenu->raise();
}

void ZamtoSelectLessonMenuWidget::slot_didSelectItemWithPartInfoList(QList<kivrangetPartInfo> partInfoList)
{
    m_subMenu->loadCurrentPartList(partInfoList);
    // The size comes from the router's main-widget rect here, not from a caller's rect as in
    // showPartMenu.
    m_subMenu->setGeometry(ZoRouterManager::instance()->getMainWidgetRect());
    m_subMenu->show();
}

void ZamtoSelectLessonMenuWidget::on_pushButton_clicked()
{
    hide();
}

void ZamtoSelectLessonMenuWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The button stays square at the window's scale, and the top bar stays tall enough to hold it.
    const int side = getScaleValue(70);
    ui->pushButton->setGeometry(getScaleValue(10), 0, side, side);
    ui->widget->setMinimumHeight(side);
}
