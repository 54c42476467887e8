#pragma once
#include "basewidget.h"
#include "kivrangetclassinfo.h"

class QLabel;
class QVBoxLayout;

// One lettered option of a multiple-choice question: a text or a picture of the package. A tile
// is clicked once; after the check it marks whether its own option is right.
class MultipleChoiceQuestionsItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit MultipleChoiceQuestionsItem(QWidget *parent = nullptr);

    void setItemInfo(kivranDataListItem item, QString letter);
    int getItemId() const { return m_itemInfo.id; }
    bool isClicked() const { return m_isClicked; }
    void showResultMark();

signals:
    void signal_selectFinishWithItemInfo(QString, MultipleChoiceQuestionsItem *);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void placeMark();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelContent = nullptr;
    QLabel *label_options = nullptr;
    QLabel *m_mark = nullptr;

    kivranDataListItem m_itemInfo;
    bool m_isClicked = false;
    QString m_letter;
};
