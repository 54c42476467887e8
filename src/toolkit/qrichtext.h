#pragma once
#include <QLabel>
#include <QVector>

#include "kivrangetclassinfo.h"

// Label that shows a reading passage built from a part's events, with the current sentence
// standing out.
class QRichText : public QLabel
{
    Q_OBJECT
public:
    explicit QRichText(QWidget *parent = nullptr);

    void setTextWithEventsAndCurrentStep(QVector<kivranevents> events, int step);
    void setGrayTextWithEventsAndCurrentStep(QVector<kivranevents> events, int step);
    void setTextWithEvents(QVector<kivranevents> events);
};
