#pragma once
#include "seniorrowband.h"

// One question of the question-reading list: a play/stop icon and the question's sentence. A click
// toggles the icon and reports how many clicks the row has had; the page turns odd counts into
// "listen" and even ones into "speak".
class ReviewCellWidgrt : public SeniorRowBand
{
    Q_OBJECT
public:
    explicit ReviewCellWidgrt(QWidget *parent = nullptr);

    // Idle look (grey sentence on a pale band) and current look of a new row.
    void bindData(const QString title, const kivranevents event, bool flag);
    void bindDataImg(const QString title, const kivranevents event, bool flag);
    // Current look of a row already shown.
    void setSelectedState();
    // The kept sentence, plain, in white on red.
    void setWrongState();
    // The judged sentence as the page coloured it.
    void setResultText(const QString title, const QString text, bool flag);
    // Back to the play icon; the next click counts 1 again.
    void resetState();

    int clickCount() const { return m_count; }
    const kivranevents &event() const { return m_event; }

signals:
    void signal_selectFinish(int selectIndex);
    void signa_selectItem(bool _isCorrect, QString _str);

public slots:
    void slot_selectFinish() {}

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    kivranevents m_event;
    int m_count = 0;
    bool m_flag = true;
};
