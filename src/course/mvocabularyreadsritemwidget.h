#pragma once
#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QLabel;
class QVBoxLayout;

// The square picture tile of a word strip: the word's picture in a coloured frame.
class MVocabularyReadSRItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit MVocabularyReadSRItemWidget(QWidget *parent = nullptr);
    ~MVocabularyReadSRItemWidget() override;

    // A picture of the lesson folder, in the yellow frame when finished, else in a white one.
    void renderWithImagePathAndFinished(QString imagePath, bool finished);
    void renderWithItemInfo(kivranDataListItem item, bool masked);
    void updateItemGeometry();
    // The tile keeps its design size (106 x 106) whatever the window's scale, for a strip whose
    // cells are fixed in pixels.
    void keepDesignSize();

signals:
    void signal_selectFinishWithItemInfo(kivranDataListItem itemInfo);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QLabel *maskView = nullptr;
    QLabel *imageView = nullptr;
    QLabel *finishTag = nullptr;

    kivranDataListItem m_itemInfo;
    bool m_designSize = false;
};
