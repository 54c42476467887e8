#pragma once
#include <QList>
#include <QString>

#include "basewidget.h"

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The Chinese of every sentence of a passage, one row each, in a frameless window that blocks
// the program until "关闭".
class ReadingTranslationWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ReadingTranslationWidget(QWidget *parent = nullptr);

    // One row for every piece of every text, the pieces split at "|" (empty ones kept).
    void setData(QList<QString> texts);

private slots:
    void on_pushButton_close_clicked();

private:
    void setupUi();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton_close = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_content = nullptr;
};
