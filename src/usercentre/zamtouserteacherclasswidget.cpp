/*
 * Shows a teacher's classes as cards on a tab widget whose tab bar is hidden, so its index alone
 * picks the page: 0 is the class list and 1 the study-data pages. requestClassList fetches the
 * classes, and the success slot replaces the cards unless the reply is superseded or empty. A
 * card's click switches to page 1 and loads that class's study data; the study widget's back
 * signal returns to page 0. clearClasses drops the pending request and blanks both pages.
 */
#include "zamtouserteacherclasswidget.h"

#include "entitynetworkreplyholder.h"
#include "promptmessagewidget.h"
#include "supersededreply.h"
#include "usercentreforms.h"
#include "usercentrelog.h"
#include "zamtostudydatamainwidget.h"
#include "zamtouserteacherclasswidgetitem.h"
#include "zamtowebhttpapi.h"

#include <QDebug>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using usercentreform::plainColumn;

namespace {
QString listStyle(int itemHeight)
{
    // Only the item height is scaled; for example, 196 at factor 1 gives "height:196px", and the
    // 10px gap below each item stays fixed.
    return QStringLiteral("QListWidget{border:none;}\n"
                          "QListWidget::item{height:%1px;margin-bottom:10px;}\n"
                          "QListWidget::item:selected{border:none;margin:0px;padding:0px;}")
        .arg(itemHeight);
}
} // namespace

zamtoUserTeacherClassWidget::zamtoUserTeacherClassWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // With the bar hidden, pages change only through code.
    m_ui.tabWidget->tabBar()->hide();
    m_studyDataWidget = new zamtoStudyDataMainWidget(this);
    m_ui.verticalLayout_teacher_data->addWidget(m_studyDataWidget);
    connect(m_studyDataWidget, &zamtoStudyDataMainWidget::signal_onClickBack, this,
            &zamtoUserTeacherClassWidget::on_StudyBack);
}

void zamtoUserTeacherClassWidget::setupUi()
{
    setObjectName(QStringLiteral("zamtoUserTeacherClassWidget"));
    resize(960, 600);
    m_ui.verticalLayout = plainColumn(this, "verticalLayout");
    m_ui.tabWidget = new QTabWidget(this);
    m_ui.tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_ui.tabWidget->setDocumentMode(true);

    // The pages are created without a parent; addTab gives them the tab widget as parent.
    m_ui.tabCassList = usercentreform::namedWidget(nullptr, "tabCassList");
    m_ui.verticalLayout_classList = plainColumn(m_ui.tabCassList, "verticalLayout_classList");
    m_ui.listWidget = new QListWidget(m_ui.tabCassList);
    m_ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    m_ui.listWidget->setFocusPolicy(Qt::NoFocus);
    m_ui.listWidget->setFrameShape(QFrame::NoFrame);
    m_ui.listWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_ui.verticalLayout_classList->addWidget(m_ui.listWidget);
    m_ui.tabWidget->addTab(m_ui.tabCassList, QString());

    m_ui.tabTeacherData = usercentreform::namedWidget(nullptr, "tabTeacherData");
    m_ui.verticalLayout_teacher_data = plainColumn(m_ui.tabTeacherData, "verticalLayout_teacher_data");
    m_ui.tabWidget->addTab(m_ui.tabTeacherData, QString());

    m_ui.verticalLayout->addWidget(m_ui.tabWidget);
    m_ui.tabWidget->setCurrentIndex(0);
    applyListStyle();
}

void zamtoUserTeacherClassWidget::requestClassList()
{
    // The earlier holder is not disconnected here; its late answer is screened in the success slot
    // and by the comparison in the lambda below.
    m_replyHolder = ZamtoWebHttpApi::getKivrangetTeacherClass(this);
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &zamtoUserTeacherClassWidget::slot_onGetKivrangetClassListSuccess);
    connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onError, this,
            &zamtoUserTeacherClassWidget::slot_onGetKivrangetClassListFailure);
    // Every failure, a time-out included: the tab would stay blank, or show the classes of an
    // earlier answer, without a word.
    EntityNetworkReplyHolder *reply = m_replyHolder;
    // The lambda keeps this request's pointer, so only the current request prompts, and only while
    // the widget is shown.
    connect(reply, &EntityNetworkReplyHolder::signal_onFailure, this, [this, reply] {
        if (reply == m_replyHolder && isVisible())
            promptMessageWidget::showLoadFailure();
    });
}

void zamtoUserTeacherClassWidget::clearClasses()
{
    // A list on its way belongs to the account that asked for it.
    if (m_replyHolder) {
        disconnect(m_replyHolder, nullptr, this, nullptr);
        m_replyHolder->deleteLater();
        m_replyHolder = nullptr;
    }
    m_ui.listWidget->clear();
    // The study pages are blanked too, and the list page is shown again.
    m_studyDataWidget->clearPages();
    on_StudyBack();
}

void zamtoUserTeacherClassWidget::slot_onGetKivrangetClassListSuccess(QString response)
{
    // A list asked for earlier and answered late would replace the classes of the newer answer.
    if (isSupersededReply(sender(), m_replyHolder))
        return;
    qCInfo(lcUserCentre) << "slot_onGetKivrangetClassListSuccess response:" << response;
    HttpEntity<QVector<kivrangetClassDataInfo>> entity;
    fromJson(response, entity);
    qCInfo(lcUserCentre) << "_kivrangetClassDataInfo response:" << entity.data.size();
    // An empty answer keeps the cards of the last one.
    if (entity.data.isEmpty())
        return;

    // The old cards go together with their list items.
    m_ui.listWidget->clear();
    for (const kivrangetClassDataInfo &info : qAsConst(entity.data)) {
        auto *item = new QListWidgetItem(m_ui.listWidget);
        auto *card = new zamtoUserTeacherClassWidgetItem(m_ui.listWidget);
        card->bindData(info);
        m_ui.listWidget->setItemWidget(item, card);
        connect(card, &zamtoUserTeacherClassWidgetItem::signal_clickclasss, this,
                &zamtoUserTeacherClassWidget::slot_classess);
    }
}

void zamtoUserTeacherClassWidget::slot_onGetKivrangetClassListFailure(QString response)
{
    // The user hears of failures through the signal_onFailure handler connected in
    // requestClassList.
    Q_UNUSED(response)
}

void zamtoUserTeacherClassWidget::slot_classess(kivrangetClassDataInfo _kivrangetClassDataInfo)
{
    qCInfo(lcUserCentre) << "on_pushButton_clicked:" << _kivrangetClassDataInfo.name;
    // Page 1 is the study-data page; the class is set before its participation data is loaded.
    m_currentIndex = 1;
    m_ui.tabWidget->setCurrentIndex(m_currentIndex);
    m_studyDataWidget->setClassDataInfo(_kivrangetClassDataInfo);
    m_studyDataWidget->loadStudyData(_kivrangetClassDataInfo.class_participation_degree_url);
}

void zamtoUserTeacherClassWidget::on_StudyBack()
{
    m_currentIndex = 0;
    m_ui.tabWidget->setCurrentIndex(m_currentIndex);
}

void zamtoUserTeacherClassWidget::applyListStyle()
{
    getScaleFactor();
    m_ui.listWidget->setStyleSheet(listStyle(getScaleValue(196)));
}

void zamtoUserTeacherClassWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Resizing recomputes the scaled item height.
    applyListStyle();
}
