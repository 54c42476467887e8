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

    // The widest score text, as a share of the badge's width: the picture's inner disc spans
    // about 73 %, and the text keeps a little room to its ring.
    static constexpr double kDiscShare = 0.64;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();

    QLabel *scoreLabel = nullptr;
    bool m_scored = false;
    bool m_pass = false;
};
