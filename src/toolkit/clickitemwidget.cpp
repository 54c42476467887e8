/*
 * Builds one answer chip: a coloured panel holding a small title label and a wrapping text label.
 * bindData stores the item and whether clicks count. A counted press reports the item, switches
 * the panel to its pressed look and reports the selection as finished, and slot_resetItem brings
 * back the normal look.
 */
#include "clickitemwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

#include "toolkitlog.h"

namespace {
const QString kNormalLook = QStringLiteral("background-color: #F4E6C9;");
const QString kPressedLook = QStringLiteral("background-color: rgba(243, 230, 201, 76);");
}

ClickItemWidget::ClickItemWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
}

void ClickItemWidget::setupUi()
{
    setObjectName(QStringLiteral("ClickItemWidget"));
    // Height is capped at 46 below, so layouts can widen the chip but never make it taller.
    resize(412, 46);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setVerticalStretch(46);
    setSizePolicy(policy);
    setMaximumSize(QWIDGETSIZE_MAX, 46);
    setWindowTitle(QStringLiteral("Form"));

    m_ui.horizontalLayout = new QHBoxLayout(this);
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetBack = new QWidget(this);
    m_ui.widgetBack->setObjectName(QStringLiteral("widgetBack"));
    m_ui.widgetBack->setStyleSheet(kNormalLook);
    m_ui.horizontalLayout_2 = new QHBoxLayout(m_ui.widgetBack);
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    QFont font;
    font.setPointSize(16);
    m_ui.labelTitle = new QLabel(m_ui.widgetBack);
    m_ui.labelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_ui.labelTitle->setFixedSize(20, 20);
    m_ui.labelTitle->setAlignment(Qt::AlignCenter);
    m_ui.labelTitle->setFont(font);
    m_ui.labelTitle->setStyleSheet(
        QStringLiteral("color: rgb(254, 173, 0);\nbackground-color: rgba(255, 255, 255, 0);"));
    m_ui.labelText = new QLabel(m_ui.widgetBack);
    m_ui.labelText->setObjectName(QStringLiteral("labelText"));
    m_ui.labelText->setWordWrap(true);
    m_ui.labelText->setFont(font);
    m_ui.labelText->setStyleSheet(
        QStringLiteral("color: rgb(0, 0, 0);\nbackground-color: rgba(255, 255, 255, 0);"));
    m_ui.horizontalLayout_2->addWidget(m_ui.labelTitle);
    m_ui.horizontalLayout_2->addWidget(m_ui.labelText);
    // The text gets eight parts of the width to the title's one.
    m_ui.horizontalLayout_2->setStretch(0, 1);
    m_ui.horizontalLayout_2->setStretch(1, 8);
    m_ui.horizontalLayout->addWidget(m_ui.widgetBack);
}

void ClickItemWidget::bindData(const QString title, const kivranDataListItem item, bool enabled)
{
    m_item = item;
    m_enabled = enabled;
    m_ui.labelTitle->setText(title);
    // The title is only shown; the signals carry the item's own text, correctness and id.
    m_ui.labelText->setText(item.text);
    qCDebug(lcToolkit) << "ClickItemWidget bindData text:" << item.text;
}

void ClickItemWidget::slot_resetItem()
{
    m_ui.widgetBack->setStyleSheet(kNormalLook);
}

void ClickItemWidget::slot_selectFinish()
{
    emit signal_selectFinish(m_item.isCorrect, m_item.text);
}

void ClickItemWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A disabled chip still passes the press on to QWidget but emits nothing and keeps its look.
    if (!m_enabled)
        return;
    // The selection is reported before the look changes, and signal_selectFinish follows it within
    // the same press.
    emit signal_selectItem(m_item.isCorrect, m_item.text, m_item.id);
    m_ui.widgetBack->setStyleSheet(kPressedLook);
    emit signal_selectFinish(m_item.isCorrect, m_item.text);
}
