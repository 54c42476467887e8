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
// Publishes `object` to the scripts of the view's pages under `name`, for pages of the account's
// own addresses only (isAccountPage); a page of any other origin loads without it.
void publishToWebPage(QWidget *view, const QString &name, QObject *object);
// The address of the page the view shows now.
QUrl webPageUrl(QWidget *view);
// Blanks a view that has shown a page; one never made stays unmade (the web engine is not
// started for it).
void blankWebPage(QWidget *view);
// True for an address of the origin (scheme, host and port) of one of the web pages the account
// record names (participation, scores, ranking, unlocks, radar charts, work).
bool isAccountPage(const QUrl &url);

// An address with the account's token appended, as the server's pages expect it.
QString withAccessToken(const QString &url);
