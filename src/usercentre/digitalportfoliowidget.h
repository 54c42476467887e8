#pragma once
#include <QList>
#include <QPointer>
#include <QVariant>

#include "basemainwidget.h"
#include "digitalportfolioitemspeech.h"
#include "mediabackend.h"
#include "portfoliodatalist.h"

class DigitalPlayManager;
class EntityNetworkReplyHolder;
class MyCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ShowImageWidget;

// The learner's digital portfolio of one unit, a window over the main window: recordings and
// written work, one row per record, loaded page by page and filtered by lesson part. Recordings
// play one at a time on the page's own player; pictures open in a viewer.
class DigitalPortfolioWidget : public BaseMainWidget
{
    Q_OBJECT
public:
    explicit DigitalPortfolioWidget(QWidget *parent = nullptr);
    ~DigitalPortfolioWidget() override;

    void setUnitId(QString unitId);
    void requestPortfolio(QString partFilter);

    QString partFilter() const { return m_partFilter; }
    int offset() const { return m_offset; }
    QList<MyCheckBox *> filterBoxes() const { return m_filterBoxes; }
    // The rows in the order they are shown.
    QList<QWidget *> rows() const;
    DigitalPlayManager *player() const { return m_player; }
    DigitalPortfolioItemSpeech *playingRow() const { return m_playingRow; }
    ShowImageWidget *imageViewer() const { return m_imageViewer; }
    QScrollArea *scrollArea() const { return m_ui.scrollArea; }

signals:
    void signal_digitalPortfolioReturn();

public slots:
    void slot_onGetKivrangetDigitalPortfolioSuccess(QString response);
    void slot_onGetKivrangetDigitalPortfolioFailure(QString response);
    void slot_startPlayMedia(DigitalPortfolioItemSpeech *_speechItem);
    void slot_showImage(QVariant _var);
    void slot_updatePosition(qlonglong position, qlonglong duration);
    void slot_stateChanged(MediaBackend::State state);
    void slot_seekValue(int _value, DigitalPortfolioItemSpeech *_speech);
    void slot_pauseMedia(DigitalPortfolioItemSpeech *_speech);
    void on_pushButton_close_clicked();
    void slot_toggled(bool checked);
    void on_pushButton_clicked();
    void on_pushButton_max_clicked();
    void on_pushButtonMin_clicked();
    void slot_valueChanged(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_requestFailed();

private:
    void setupUi();
    void sendRequest(bool paging);
    void buildFilters(const QVector<portfolioPartItem> &parts);
    void fitContentHeight();

    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widgetBack = nullptr;
        QVBoxLayout *verticalLayout_back = nullptr;
        QWidget *widget = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *label = nullptr;
        QPushButton *pushButtonMin = nullptr;
        QPushButton *pushButton_max = nullptr;
        QPushButton *pushButton_close = nullptr;
        QWidget *widget_top = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QPushButton *pushButton = nullptr;
        QLabel *label_partText = nullptr;
        QWidget *widgetHead = nullptr;
        QHBoxLayout *horizontalLayout_3 = nullptr;
        QScrollArea *scrollAreaFilters = nullptr;
        QHBoxLayout *horizontalLayout_checkBox = nullptr;
        QScrollArea *scrollArea = nullptr;
        QWidget *scrollAreaWidgetContents = nullptr;
        QVBoxLayout *verticalLayout_4 = nullptr;
        QWidget *widgetContent = nullptr;
        QVBoxLayout *verticalLayout_content = nullptr;
    } m_ui;

    QString m_unitId;
    QString m_pageSize = QStringLiteral("20");
    int m_offset = 0;
    QString m_partFilter = QStringLiteral("0");
    QPointer<EntityNetworkReplyHolder> m_holder;
    // Whether the outstanding request asks for a further page (its offset is undone if it fails).
    bool m_pagingRequest = false;
    DigitalPlayManager *m_player = nullptr;
    QPointer<DigitalPortfolioItemSpeech> m_playingRow;
    ShowImageWidget *m_imageViewer = nullptr;
    QList<MyCheckBox *> m_filterBoxes;
    bool m_filtersBuilt = false;
    bool m_pagingArmed = true;
    int m_contentHeight = 0;
    // The least height the rows' area keeps: the form's, then the summed heights of the rows.
    int m_contentFloor = 600;
};
