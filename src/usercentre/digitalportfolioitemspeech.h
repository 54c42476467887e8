#pragma once
#include "basewidget.h"
#include "portfoliorowparts.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class YeltSlider;
struct portfolioRecordItem;

// A recorded spoken answer of the portfolio with its own small player bar. The page owns the one
// player and tells the row what it plays.
class DigitalPortfolioItemSpeech : public BaseWidget
{
    Q_OBJECT
public:
    explicit DigitalPortfolioItemSpeech(QWidget *parent = nullptr);

    void setData(const portfolioRecordItem &record);
    // The player started this row's recording.
    void startPlayMedia();
    // Back to the stopped look: another row plays, or the player stopped.
    void stopPlayMedia(bool _flag);
    void updatePosition(qint64 position, qint64 duration);
    QString getFileUrl() const { return m_fileUrl; }

    QPushButton *playButton() const { return m_ui.pushButtonPlay; }
    QPushButton *pauseButton() const { return m_ui.pushButtonPause; }
    YeltSlider *slider() const { return m_ui.playTimeSlider; }
    QLabel *timeLabel() const { return m_ui.labelTime; }
    QLabel *finishTimeLabel() const { return m_ui.labelFinishTime; }

signals:
    void signal_startPlayMedia(DigitalPortfolioItemSpeech *);
    void signal_seekValue(int _value, DigitalPortfolioItemSpeech *);
    void signal_pauseMedia(DigitalPortfolioItemSpeech *);

public slots:
    void slot_sliderValueChanged(int _value);
    void on_pushButtonPause_clicked();
    void on_pushButtonPlay_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showPlaying(bool playing);

    struct Form {
        QVBoxLayout *verticalLayout_2 = nullptr;
        QWidget *widgetBack = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
        PortfolioRowParts::Header header;
        QWidget *widget_play = nullptr;
        QHBoxLayout *horizontalLayout_3 = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *pushButtonPause = nullptr;
        QPushButton *pushButtonPlay = nullptr;
        QLabel *labelTime = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        YeltSlider *playTimeSlider = nullptr;
        QLabel *labelFinishTime = nullptr;
        QLabel *pcitureLable = nullptr;
    } m_ui;
    QString m_fileUrl;
};
