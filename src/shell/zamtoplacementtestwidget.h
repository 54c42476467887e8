#pragma once
#include <QWidget>

// Stand-in for the placement-test page until it is built. Its tab has no entry, so nobody
// reaches it; the home page only listens to it.
class zamtoPlaceMentTestWidget : public QWidget
{
    Q_OBJECT
public:
    explicit zamtoPlaceMentTestWidget(QWidget *parent = nullptr);

    void requestPtLessons() {}

signals:
    void signal_currentCourseFinish(bool _flag);
};
