#pragma once
#include <QString>

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

// The user centre shows pages the application server hosts. They all run in one off-the-record
// profile, so no cookie, cache or history of one pupil's session is left on disk for the next.
QWebEngineProfile *usercentreWebProfile();

// A web view on that profile, child of `parent`.
QWebEngineView *newUsercentreWebView(QWidget *parent, const QString &objectName);

// An address with the account's token appended, as the server's pages expect it.
QString withAccessToken(const QString &url);
