#pragma once
#include <QString>
#include <QVector>

#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QLabel;
class QRichText;
class QScrollArea;
class QVBoxLayout;

// The passage of the running part in a small scaled panel: an optional title line above the text,
// both in a scroll area. The recap and writing pages show it behind their "查看原文" button.
class ReadingSrItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ReadingSrItem(QWidget *parent = nullptr);

    // Fills the title and the passage from the part's events, in part order.
    void setContent(const QVector<kivranevents> &events);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTitle();

    QString m_title;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_reading = nullptr;
    QScrollArea *scrollArea = nullptr;
    QLabel *title_label = nullptr;
    QRichText *contentLabel = nullptr;
};
