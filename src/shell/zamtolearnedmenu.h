#pragma once
#include "basewidget.h"

class QLabel;

// Stand-in for the learned-course browser until it is built: it takes the course and offers the
// way back.
class ZamtoLearnedmenu : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoLearnedmenu(QWidget *parent = nullptr);

    void init(int courseId, QString courseName);
    int courseId() const { return m_courseId; }

signals:
    void signal_learnedmenuReturn();

private:
    QLabel *m_caption = nullptr;
    int m_courseId = 0;
};
