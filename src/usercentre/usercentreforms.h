#pragma once
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces the user-centre forms are built from.
namespace usercentreform {

// Box layouts on `owner` without spacing or margins, as the forms use them throughout.
QVBoxLayout *plainColumn(QWidget *owner, const char *name = nullptr);
QHBoxLayout *plainRow(QWidget *owner, const char *name = nullptr);

QWidget *namedWidget(QWidget *parent, const char *name);
// A label with its design point size (0: inherited) and style.
QLabel *namedLabel(QWidget *parent, const char *name, int pointSize = 0, const QString &style = QString());

// An icon button above its caption: one action of the settings or the message panel.
struct IconAction
{
    QWidget *column = nullptr;
    QPushButton *button = nullptr;
    QLabel *caption = nullptr;

    // 80 x 80 icon, 20 pt caption; the caption's box grows with its font, or larger windows cut it.
    void scale() const;
};
IconAction iconAction(QWidget *parent, const char *columnName, const char *buttonName, const char *captionName);

} // namespace usercentreform
