#pragma once
#include <QRect>

#include "zamtocoursewidgetbase.h"

class QPushButton;

// The reward screen over the main window when a whole game is over: the success or the game-over
// picture, "返回列表" to go on and "再来一次" to play the game again. The game that shows it
// decides what success means and wires the two buttons; each panel serves one decision.
class PrimaryGameFinish : public ZamtoCourseWidgetBase
{
    Q_OBJECT
public:
    explicit PrimaryGameFinish(QWidget *parent = nullptr);

    // A new panel with the result, over `geometry`, shown; it deletes itself when closed.
    static PrimaryGameFinish *show(bool success, QRect geometry);
    void setResult(bool success);
    bool isSuccess() const { return m_success; }

signals:
    void signal_gameFinish();
    void signal_ganmePlayAgain();

private slots:
    void on_pushButtonBack_clicked();
    void on_pushButtonAgain_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *widgetBg = nullptr;
    QWidget *widgetButton = nullptr;
    QPushButton *pushButtonBack = nullptr;
    QPushButton *pushButtonAgain = nullptr;
    bool m_success = false;
    bool m_decided = false;
};
