/*
 * Shows the homework page: a white strip holding a back button above a web view that fills the
 * rest. The web view comes from newUsercentreWebView after setupUi and retranslateUi and goes into
 * widget_2's layout; loadUrl hands addresses to it. The back button hides the page and emits
 * signal_onClickBack. placeBackButton positions the button by hand at construction and on every
 * resize.
 */
#include "zamtouserworkwidget.h"

#include "basewidget.h"
#include "usercentreforms.h"
#include "usercentrelog.h"
#include "usercentreweb.h"

#include <QDebug>
#include <QPushButton>
#include <QVBoxLayout>

using namespace usercentreform;

zamtoUserWorkwidget::zamtoUserWorkwidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    retranslateUi();
    // The view is added only after setupUi, because it goes into verticalLayout_work, which
    // setupUi creates.
    m_webView = newUsercentreWebView(m_ui.widget_2, QStringLiteral("webViewWork"));
    m_ui.verticalLayout_work->addWidget(m_webView);
    connect(m_ui.pushButtonBack, &QPushButton::clicked, this, &zamtoUserWorkwidget::on_pushButtonBack_clicked);
}

void zamtoUserWorkwidget::setupUi()
{
    setObjectName(QStringLiteral("zamtoUserWorkwidget"));
    resize(960, 600);
    m_ui.verticalLayout = plainColumn(this, "verticalLayout");

    m_ui.widget = namedWidget(this, "widget");
    m_ui.widget->setAttribute(Qt::WA_StyledBackground);
    m_ui.widget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    m_ui.pushButtonBack = new QPushButton(m_ui.widget);
    m_ui.pushButtonBack->setObjectName(QStringLiteral("pushButtonBack"));
    m_ui.pushButtonBack->setStyleSheet(QStringLiteral("color:#999999;\nborder:none;"));
    placeBackButton();
    m_ui.verticalLayout->addWidget(m_ui.widget);

    m_ui.widget_2 = namedWidget(this, "widget_2");
    m_ui.verticalLayout_work = plainColumn(m_ui.widget_2, "verticalLayout_work");
    m_ui.verticalLayout->addWidget(m_ui.widget_2);
    // The 60:540 stretches give the strip a tenth of the height; the minimum height set in
    // placeBackButton keeps it from getting shorter than the button.
    m_ui.verticalLayout->setStretch(0, 60);
    m_ui.verticalLayout->setStretch(1, 540);
}

// The page itself keeps no design size (the web page fills it), but its way back is text like
// every other page's and grows with the window.
void zamtoUserWorkwidget::placeBackButton()
{
    BaseWidget::getScaleFactor();
    BaseWidget::setWidgetFont(m_ui.pushButtonBack, 14);
    // The design's 20 px are less than a 14 pt line of this font.
    const int height = qMax(BaseWidget::getScaleValue(20), m_ui.pushButtonBack->fontMetrics().height() + 4);
    m_ui.pushButtonBack->setGeometry(BaseWidget::getScaleValue(10), BaseWidget::getScaleValue(20),
                                     BaseWidget::getScaleValue(100), height);
    // bottom() is top + height − 1, so the +1 makes the strip exactly as tall as the button
    // reaches: with top 20 and height 23, bottom is 42 and the minimum is 43.
    m_ui.widget->setMinimumHeight(m_ui.pushButtonBack->geometry().bottom() + 1);
}

void zamtoUserWorkwidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBackButton();
}

void zamtoUserWorkwidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.pushButtonBack->setText(QStringLiteral("< 返回"));
}

void zamtoUserWorkwidget::loadUrl(QString url)
{
    // An empty address is ignored and the current page stays.
    if (!url.isEmpty())
        loadWebPage(m_webView, QUrl(url));
}

void zamtoUserWorkwidget::on_pushButtonBack_clicked()
{
    // The page hides before emitting, so receivers already see it hidden.
    hide();
    emit signal_onClickBack();
}

void zamtoUserWorkwidget::slot_onGetKivrangetSpeechListSuccess(QString response)
{
    // Only logs the response; nothing on the page changes.
    qCInfo(lcUserCentre) << "slot_onGetKivrangetLevelListSuccess response:" << response;
}

void zamtoUserWorkwidget::slot_onGetKivrangetSpeechListFailure(QString response)
{
    Q_UNUSED(response)
}
