#pragma once
#include "basemainwidget.h"

#include <QMap>
#include <QPointer>
#include <QTimer>

class QLabel;
class QMovie;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

enum STACK_WIDGET_PAGE : qint32 {
    PAGE_MAIN = 0,
    PAGE_UNIT = 1,
    PAGE_COURSE = 2,
    PAGE_GRADE = 3,
    PAGE_MASTERY_TEST = 4,
    PAGE_TASK_COURSE = 5,
};

// The single top-level window that holds every page after log-in, the loading overlay, and
// whose size drives the scale factor.
class ZamtoMainWindow : public BaseMainWidget
{
    Q_OBJECT
public:
    static ZamtoMainWindow *instance();

    void addWidget(const STACK_WIDGET_PAGE page, QWidget *widget);
    void showWidgetPage(const STACK_WIDGET_PAGE page);
    void removeWidget(QWidget *widget);
    void showLoading(QString text = QString());
    void hideLoading();

    QWidget *currentPage() const;
    QWidget *loadingOverlay() const { return m_loadingBack; }
    bool isLoading() const;
    // Interval after which a loading overlay gives up; tests shorten it.
    void setLoadingTimeout(int ms) { m_loadingTimer.setInterval(ms); }
    int loadingTimeout() const { return m_loadingTimer.interval(); }

signals:
    void signalUISizeChange();

public slots:
    void frameChanged(int frameNumber);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit ZamtoMainWindow(QWidget *parent = nullptr);
    void setupUi();
    void placeLoadingLabel();
    void slot_loadingTimeout();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QScrollArea *scrollArea = nullptr;
        QWidget *scrollAreaWidgetContents = nullptr;
        QVBoxLayout *verticalLayout_3 = nullptr;
        QWidget *ZamtoMainWindowBack = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QWidget *widgetContent = nullptr;
        QVBoxLayout *verticalLayout_stack = nullptr;
    } m_ui;
    QStackedWidget *m_stackedWidget = nullptr;
    // Guarded: owners delete their pages, and a new page may reuse a deleted one's address.
    QMap<STACK_WIDGET_PAGE, QPointer<QWidget>> m_pages;
    QWidget *m_loadingBack = nullptr;
    QLabel *m_loadingLabel = nullptr;
    QMovie *m_loadingMovie = nullptr;
    QTimer m_loadingTimer;
};
