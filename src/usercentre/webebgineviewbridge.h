#pragma once
#include <QObject>
#include <QString>

// Published to the participation page's script as "webBridge": the page hands the program one
// text at a time through the slot.
class WebEbgineViewBridge : public QObject
{
    Q_OBJECT
public:
    explicit WebEbgineViewBridge(QObject *parent = nullptr);

signals:
    void signal_recvMessageFromHtml(QString text);

public slots:
    void slot_recvMessageFromHtml(const QString &text);
};
