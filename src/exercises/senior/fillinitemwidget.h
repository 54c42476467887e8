#pragma once
#include <QWidget>

#include "courserecords.h"

class QHBoxLayout;
class QLabel;

// One lettered option of the senior-high fill-in and ordering pages. It is used once: the first
// click marks it chosen, disables it and reports its option; the page builds new rows to pick again.
class FillInItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FillInItemWidget(QWidget *parent = nullptr);

    void bindData(const QString letter, const kivranDataListItem item);
    void setLetterAndText(QString letter, QString text);

    QLabel *letterLabel() const { return labelTitle; }
    QLabel *textLabel() const { return labelText; }
    const kivranDataListItem &item() const { return m_item; }

signals:
    void signal_selectFinish(kivranDataListItem event);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelTitle = nullptr;
    QLabel *labelText = nullptr;
    kivranDataListItem m_item;
};
