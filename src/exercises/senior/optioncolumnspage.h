#pragma once
#include <QList>
#include <QPointer>

#include "seniorpage.h"

class FillInItemWidget;
class QHBoxLayout;
class QLabel;

// The senior-high pages with a line over lettered options in two columns: the line `textLabel`
// on top, the options A, C, E left and B, D, F right, and the accuracy overlay over all.
class OptionColumnsPage : public SeniorPage
{
    Q_OBJECT
public:
    QList<FillInItemWidget *> options() const;
    QLabel *lineLabel() const { return textLabel; }

protected:
    explicit OptionColumnsPage(const QString &objectName, QWidget *parent);
    // Deletes the options shown.
    void clearOptions();
    // A new option row at position `i`, placed in its column; it is not yet bound.
    FillInItemWidget *addOption(int i);
    void setOptionsEnabled(bool enabled);
    void rescaleRows() override;

    QWidget *verticalWidget = nullptr;
    QLabel *textLabel = nullptr;
    QWidget *fillChioseLeftWidget = nullptr;
    QWidget *fillChioseRightWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;

private:
    QVBoxLayout *m_outer = nullptr;
    QHBoxLayout *m_columns = nullptr;
    QList<QPointer<FillInItemWidget>> m_options;
};
