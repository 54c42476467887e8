#pragma once
#include "basewidget.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

// One tile of the learned-course browser: a level, unit, lesson or part with its completion and
// accuracy rates.
class ZamtoLearnedItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoLearnedItem(QWidget *parent = nullptr);
    ~ZamtoLearnedItem() override;

    void setData(int id, double accuracy, double completionRate, QString name);
    // The widest the tile may become (0: no limit), so that three tiles fit beside each other.
    void setWidthLimit(int width);

signals:
    void signal_click(int _id, QString _name);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Form;
    void setupUi();
    void retranslateUi();
    void applyScale();
    static void showRate(double rate, QLabel *label, QProgressBar *bar);
    static QString barStyle(int radius);

    Form *ui = nullptr;
    int m_id = 0;
    QString m_name;
    int m_widthLimit = 0;
};
