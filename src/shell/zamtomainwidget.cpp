// STAND-IN for the home page; see the header.
#include "zamtomainwidget.h"

#include "zoroutermanager.h"

ZamtoMainWidget::ZamtoMainWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZamtoMainWidget"));
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_logout, this, &ZamtoMainWidget::signal_logout);
}

void ZamtoMainWidget::slot_loginSuccess()
{
}
