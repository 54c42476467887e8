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
};
