#pragma once
#include "basewidget.h"
#include "kivrangetclassdatainfo.h"

class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class WebEbgineViewBridge;

// A user's study figures as three web pages of the server (participation, scores or members,
// ranking or unlocks), switched by the buttons of a top bar. A pupil sees his own pages, a
// teacher those of the class chosen on the class list. Only the participation page can talk
// back, through the bridge "webBridge".
class zamtoStudyDataMainWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit zamtoStudyDataMainWidget(QWidget *parent = nullptr);
    ~zamtoStudyDataMainWidget() override;

    void loadStudyData(const QString url);
    // Blanks the participation view until the next loadStudyData.
    void loadUrl();
    // Blanks all three views, forgets the chosen class and shows the first tab (at log-out).
    void clearPages();
    void setClassDataInfo(kivrangetClassDataInfo info);
    void setTabStyle(int index);
    void loadScoreUrl(QString url);
    void loadUnchainUrl(QString url);

signals:
    void signal_recvMessageFromHtml(QString text);
    void signal_onClickBack();

private slots:
    void on_pushButton_Back_clicked();
    void on_pushButton_data_clicked();
    void on_pushButton_score_clicked();
    void on_pushButton_unchain_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void setupWeb();
    void applyScale();
    static bool isStudent();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *pushButton_Back = nullptr;
        QPushButton *pushButton_data = nullptr;
        QPushButton *pushButton_score = nullptr;
        QPushButton *pushButton_unchain = nullptr;
        QWidget *widget_2 = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QTabWidget *tabWidget = nullptr;
        QWidget *tabdata = nullptr;
        QVBoxLayout *verticalLayout_data = nullptr;
        QWidget *tabscores = nullptr;
        QVBoxLayout *verticalLayout_scores = nullptr;
        QWidget *tarank = nullptr;
        QVBoxLayout *verticalLayout_rank = nullptr;
    } m_ui;

    QWidget *m_dataView = nullptr;
    QWidget *m_scoreView = nullptr;
    QWidget *m_unchainView = nullptr;
    int m_currentIndex = 0;
    kivrangetClassDataInfo m_classDataInfo;
    WebEbgineViewBridge *m_bridge = nullptr;
};
