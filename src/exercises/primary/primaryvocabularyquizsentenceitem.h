#pragma once
#include "basewidget.h"
#include "courserecords.h"

class QLabel;
class QVBoxLayout;

// One answer option of the picture quiz: a picture or a word in a frame. A press shows the
// option's mark (a tick or a cross, chosen when it is filled) and tells the quiz.
class PrimaryVocabularyQuizSentenceItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit PrimaryVocabularyQuizSentenceItem(QWidget *parent = nullptr);

    void bindData(const kivranDataListItem item, int index);
    bool isCorrect() const { return m_isCorrect; }

signals:
    void signal_searchItem(bool _isCorrect, int _num);

public slots:
    void slot_resetChoose();

private slots:
    void updateStyle();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void centreMark();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBg = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelText = nullptr;
    QLabel *imageLabel = nullptr;
    QLabel *m_labelFlag = nullptr;
    bool m_isCorrect = false;
    int m_num = 0;
};
