#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The plain face of a page that is not built yet: a caption and, when asked for, a way back.
namespace StandInPage {
struct Parts
{
    QLabel *caption = nullptr;
    QPushButton *back = nullptr;
};
Parts build(QWidget *page, const QString &caption, bool withBack);
}
