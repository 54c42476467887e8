#pragma once
#include <QString>
#include <QUrl>

class QObject;
class QWidget;

// The user centre shows pages the application server hosts, in web views made by the web view
// module (webviewmodule.h). Without the module a view stays an empty panel.
// What comes back is the view's place: the view (named `objectName`) is made in it when the place
// first shows or a page is first loaded, not before.
QWidget *newUsercentreWebView(QWidget *parent, const QString &objectName);
void loadWebPage(QWidget *view, const QUrl &url);
// Publishes `object` to the page's scripts under `name`.
void publishToWebPage(QWidget *view, const QString &name, QObject *object);

// An address with the account's token appended, as the server's pages expect it.
QString withAccessToken(const QString &url);
