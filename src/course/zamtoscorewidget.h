#pragma once
#include <QWidget>

class QLabel;

// Score badge at the end of a mastery test, tinted by whether the score passes.
class ZamtoScoreWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZamtoScoreWidget(QWidget *parent = nullptr);
    void setScore(int score);

private:
    QLabel *scoreLabel = nullptr;
};
