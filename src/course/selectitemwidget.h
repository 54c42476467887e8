#pragma once
#include <QString>

#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QHBoxLayout;
class QLabel;
class QTimer;

// One answer option of a choice page: a letter (or a small picture) and the option's text. A
// click reports the option at once and colours the tile; a second later a first wrong choice
// turns grey, any other choice is reported as settled.
class SelectItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit SelectItemWidget(QWidget *parent = nullptr);
    ~SelectItemWidget() override;

    void setItemInfo(QString letter, kivranDataListItem item, bool clickable);
    void setItemInfoWithStyle(QString letter, kivranDataListItem item, bool clickable);
    void setItemInfoWithPicture(QString picture, kivranDataListItem item, bool clickable);
    void setContentText(QString text);
    QString getContentText() const;
    int contentTextLength() const;
    void updateFontSize();
    void showResultStyle(bool right);

    // How long a click is shown before its outcome; the program keeps 1000 ms.
    static void setFinishDelay(int ms);

signals:
    void signal_selectFinish(bool _isCorrect, QString _str);
    void signal_selectItem(bool _isCorrect, QString _str, int id);

public slots:
    void slot_selectFinish();
    void updateStyle();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void keepItem(const kivranDataListItem &item, bool clickable);
    void setFrameStyle(const QString &fields);
    void setLabelColour(const QString &colour);

    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *labelTitle = nullptr;
    QLabel *labelText = nullptr;
    QTimer *m_finishTimer = nullptr;

    kivranDataListItem m_itemInfo;
    int m_errorCount = 0;
    bool m_clickable = true;
    bool m_pictureLetter = false;
};
