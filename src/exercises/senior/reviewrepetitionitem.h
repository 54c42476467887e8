#pragma once
#include "seniorrowband.h"

// One sentence of the senior-high speaking lists: a microphone icon and the sentence, or the
// request to repeat what was heard. The row only shows looks; it takes no clicks.
class ReViewRepetitionItem : public SeniorRowBand
{
    Q_OBJECT
public:
    explicit ReViewRepetitionItem(QWidget *parent = nullptr);

    void bindData(const QString title, const kivranevents event, bool flag);
    void bindDataImg(const QString title, const kivranevents event, bool flag);
    void setIdleState(const QString title, const QString text, bool flag);
    void setCurrentState(const QString title, const QString text, bool flag);
    void setPromptState();
    void setRecordingState();
    void setWrongState();
    void setCurrentMicState();
    void setWrongEventState();
    void setResultText(const QString title, const QString text, bool flag);

    const kivranevents &event() const { return m_event; }

signals:
    void signa_selectItem(bool _isCorrect, QString _str);
    void signal_selectFinish(int selectIndex);

public slots:
    void slot_selectFinish() {}

protected:
    void mousePressEvent(QMouseEvent *) override {}

private:
    kivranevents m_event;
    QString m_text;
    bool m_flag = true;
};
