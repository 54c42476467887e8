#pragma once
#include <QWidget>

class QLabel;
class QVBoxLayout;

// One translated sentence with a grey line under it.
class translationWidgetItem : public QWidget
{
    Q_OBJECT
public:
    explicit translationWidgetItem(QWidget *parent = nullptr);

    void setText(QString text);
    QString text() const;

private:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelText = nullptr;
    QLabel *label_line = nullptr;
};
