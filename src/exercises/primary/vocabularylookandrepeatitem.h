#pragma once
#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One word card of the vocabulary grids: the word's picture with a row of three trophies on it.
// The grid decides its look; the card only reports a press.
class VocabularyLookAndRepeatItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit VocabularyLookAndRepeatItem(QWidget *parent = nullptr);

    void bindData(kivranevents data, int index);
    void setNormalStyle();
    void setSelectedStyle();
    // n of the three trophies lit (0 to 3); any other n only shows the row.
    void setTrophy(int n);
    void setPictureSize(int w, int h);

    const kivranevents &itemData() const { return m_itemData; }
    int index() const { return m_index; }

signals:
    void signal_searchItem(kivranevents _data, int _num);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    QString picturePath() const;

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *widgetBg = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget_Flag = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelFlag = nullptr;
    QLabel *labelFlag_3 = nullptr;
    QLabel *labelFlag_4 = nullptr;

    kivranevents m_itemData;
    int m_index = 0;
};
