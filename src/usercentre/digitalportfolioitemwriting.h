/*
 * Declares the written-work portfolio row, whose thumbnail click is passed on as signal_showImage
 * for the page to open in its viewer.
 */
#pragma once
#include <QVariant>

#include "basewidget.h"
#include "portfoliorowparts.h"

class MyLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
struct portfolioRecordItem;

// A piece of written work in the portfolio: a thumbnail that opens the page's picture viewer.
class DigitalPortfolioItemWriting : public BaseWidget
{
    Q_OBJECT
public:
    explicit DigitalPortfolioItemWriting(QWidget *parent = nullptr);

    void setData(const portfolioRecordItem &record);
    // Exposes the thumbnail so callers can read the path stored on it or send it clicks.
    MyLabel *pictureLabel() const { return m_ui.labelPic; }

signals:
    // The variant carries the path string that the page hands to its viewer.
    void signal_showImage(QVariant _var);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widgetBack = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        PortfolioRowParts::Header header;
        QHBoxLayout *horizontalLayout = nullptr;
        MyLabel *labelPic = nullptr;
        QLabel *pcitureLable = nullptr;
    } m_ui;
};
