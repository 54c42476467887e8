#pragma once
#include <QWidget>

#include "courserecords.h"

class QHBoxLayout;
class QLabel;

// The band that the senior-high list rows share: an icon on the left, a sentence on the right, on
// a coloured background the owner switches between looks. Icon and text keep their pixel sizes at
// every window size.
class SeniorRowBand : public QWidget
{
    Q_OBJECT
public:
    SeniorRowBand(const QString &objectName, const QString &icon, const QSize &iconSize, QWidget *parent);

    QLabel *titleLabel() const { return labelTitle; }
    QLabel *textLabel() const { return labelText; }
    QWidget *band() const { return widgetBack; }

protected:
    void setIcon(const QString &sheet);
    void setBand(const QString &sheet);

    QHBoxLayout *horizontalLayout_2 = nullptr;
    QWidget *widgetBack = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelTitle = nullptr;
    QLabel *labelText = nullptr;
};

// "<html>...<p style='color:C'> text </p>..." as the rows show a sentence.
QString seniorRowText(const QString &colour, const QString &text);
