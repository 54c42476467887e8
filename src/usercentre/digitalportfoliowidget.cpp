/*
 * Shows one unit's digital portfolio as a frameless, application-modal window over its owner.
 * Records arrive in pages from ZamtoWebHttpApi; each success adds a speech or writing row to the
 * content layout and raises the content area's minimum height to fit. A successful reply with
 * parts arms paging and every send disarms it, so scrolling to the bottom asks for one page at a
 * time. The part check boxes, built once from the first such reply, pick the filter; a toggle
 * clears the rows and starts again from offset zero. One DigitalPlayManager plays the recordings
 * and its reports go to the row in m_playingRow, while writing rows open their pictures in a child
 * image viewer.
 */
#include "digitalportfoliowidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "digitalplaymanager.h"
#include "digitalportfolioitemspeech.h"
#include "digitalportfolioitemwriting.h"
#include "entitynetworkreplyholder.h"
#include "latestreply.h"
#include "mesgboxwidhget.h"
#include "mycheckbox.h"
#include "promptmessagewidget.h"
#include "showimagewidget.h"
#include "usercentrelog.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {
// The picture name yields two resource paths: "btn_min" gives :/images/btn_min.png, and on hover
// :/images/btn_minOn.png.
QPushButton *makeWindowButton(QWidget *parent, const char *name, const char *picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(14, 14);
    button->setStyleSheet(QStringLiteral("QPushButton{\n\tborder-image: url(:/images/%1.png);\n} \nQPushButton:hover\n{\n"
                                         "border-image: url(:/images/%1On.png);\n}")
                              .arg(QLatin1String(picture)));
    return button;
}
}

DigitalPortfolioWidget::DigitalPortfolioWidget(QWidget *parent) : BaseMainWidget(parent)
{
    setupUi();
    // Wires the on_<name>_clicked slots below to the window and back buttons by their object
    // names, so those names must stay in step with setupUi.
    QMetaObject::connectSlotsByName(this);
    // The window has no title bar, so the buttons built in setupUi do its minimize, maximize and
    // close.
    setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);

    // One player serves every speech row; its reports go to whichever row m_playingRow names.
    m_player = new DigitalPlayManager(this);
    connect(m_player, &DigitalPlayManager::signal_updatePosition, this, &DigitalPortfolioWidget::slot_updatePosition);
    connect(m_player, &DigitalPlayManager::signal_stateChanged, this, &DigitalPortfolioWidget::slot_stateChanged);

    // The viewer is a window of this page: a window outside it would be blocked by the page's
    // modality and could not be closed.
    m_imageViewer = new ShowImageWidget(this);
    m_imageViewer->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_imageViewer->hide();

    // Scrolling drives the paging in slot_valueChanged.
    connect(m_ui.scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DigitalPortfolioWidget::slot_valueChanged);
    // The server ended the session: the page, modal over the whole program, would block the
    // log-in window and show this pupil's recordings to the next one. It goes without the way
    // back, which would bring up the main window of the ended session.
    connect(ZoRouterManager::instance(), &ZoRouterManager::signal_logout, this, [this] {
        close();
        // deleteLater defers the deletion until control returns to the event loop, after this
        // handler has finished.
        deleteLater();
    });
}

DigitalPortfolioWidget::~DigitalPortfolioWidget()
{
    // The player outlives this destructor (it goes with the children) and reports its stop
    // when it goes: that report must not reach a page that is half gone.
    disconnect(m_player, nullptr, this, nullptr);
}

void DigitalPortfolioWidget::setupUi()
{
    setObjectName(QStringLiteral("DigitalPortfolioWidget"));
    resize(960, 600);
    setMinimumSize(900, 600);

    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetBack = new QWidget(this);
    m_ui.widgetBack->setObjectName(QStringLiteral("widgetBack"));
    m_ui.widgetBack->setStyleSheet(QStringLiteral("QWidget#widgetBack\n{\nbackground-color: rgb(255, 255, 255);\n}"));
    m_ui.verticalLayout->addWidget(m_ui.widgetBack);
    m_ui.verticalLayout_back = new QVBoxLayout(m_ui.widgetBack);
    m_ui.verticalLayout_back->setSpacing(0);
    m_ui.verticalLayout_back->setContentsMargins(0, 0, 0, 0);

    // Window buttons.
    m_ui.widget = new QWidget(m_ui.widgetBack);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setMinimumHeight(30);
    m_ui.horizontalLayout = new QHBoxLayout(m_ui.widget);
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setSpacing(20);
    m_ui.horizontalLayout->setContentsMargins(0, 0, 20, 0);
    m_ui.label = new QLabel(m_ui.widget);
    m_ui.label->setObjectName(QStringLiteral("label"));
    m_ui.label->setStyleSheet(QStringLiteral("color: #CCCCCC;"));
    m_ui.horizontalLayout->addWidget(m_ui.label);
    m_ui.horizontalLayout->addItem(new QSpacerItem(851, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButtonMin = makeWindowButton(m_ui.widget, "pushButtonMin", "btn_min");
    m_ui.pushButton_max = makeWindowButton(m_ui.widget, "pushButton_max", "btn_max");
    m_ui.pushButton_close = makeWindowButton(m_ui.widget, "pushButton_close", "btn_close");
    // The three buttons sit to the right of the spacer, in the order minimize, maximize, close.
    for (QPushButton *b : {m_ui.pushButtonMin, m_ui.pushButton_max, m_ui.pushButton_close})
        m_ui.horizontalLayout->addWidget(b);
    m_ui.verticalLayout_back->addWidget(m_ui.widget);

    // Back button and title.
    m_ui.widget_top = new QWidget(m_ui.widgetBack);
    m_ui.widget_top->setObjectName(QStringLiteral("widget_top"));
    m_ui.widget_top->setMinimumHeight(30);
    m_ui.horizontalLayout_2 = new QHBoxLayout(m_ui.widget_top);
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->setContentsMargins(12, 0, 0, 0);
    m_ui.pushButton = new QPushButton(m_ui.widget_top);
    m_ui.pushButton->setObjectName(QStringLiteral("pushButton"));
    m_ui.pushButton->setMinimumSize(35, 16);
    setWidgetFont(m_ui.pushButton, 12);
    m_ui.pushButton->setStyleSheet(QStringLiteral("color: #999999;\nborder-image: url(:/images/game/backBg.png);"));
    m_ui.horizontalLayout_2->addWidget(m_ui.pushButton);
    m_ui.label_partText = new QLabel(m_ui.widget_top);
    m_ui.label_partText->setObjectName(QStringLiteral("label_partText"));
    setWidgetFont(m_ui.label_partText, 12);
    m_ui.label_partText->setStyleSheet(QStringLiteral("color: #FEAD00;"));
    m_ui.label_partText->setText(QStringLiteral("Digital Portfolio"));
    m_ui.horizontalLayout_2->addWidget(m_ui.label_partText);
    m_ui.horizontalLayout_2->addItem(new QSpacerItem(742, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.verticalLayout_back->addWidget(m_ui.widget_top);

    // Part filters.
    m_ui.widgetHead = new QWidget(m_ui.widgetBack);
    m_ui.widgetHead->setObjectName(QStringLiteral("widgetHead"));
    // The filter row keeps 40 px of height; its scroll area scrolls only sideways.
    m_ui.widgetHead->setFixedHeight(40);
    m_ui.widgetHead->setStyleSheet(QStringLiteral("QWidget#widgetHead\n{\n\tborder-bottom: 1px solid #aaaaaa;\n}"));
    m_ui.horizontalLayout_3 = new QHBoxLayout(m_ui.widgetHead);
    m_ui.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_ui.horizontalLayout_3->setContentsMargins(20, 0, 20, 0);
    // A unit of both primary tracks has eight parts: more names than a narrow window holds. They
    // keep their full width and the row scrolls sideways instead of cutting them.
    m_ui.scrollAreaFilters = new QScrollArea(m_ui.widgetHead);
    m_ui.scrollAreaFilters->setObjectName(QStringLiteral("scrollAreaFilters"));
    m_ui.scrollAreaFilters->setFrameShape(QFrame::NoFrame);
    m_ui.scrollAreaFilters->setWidgetResizable(true);
    m_ui.scrollAreaFilters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.scrollAreaFilters->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // The widget is handed to the scroll area below, which takes ownership of it.
    auto *filters = new QWidget();
    filters->setObjectName(QStringLiteral("widgetFilters"));
    filters->setStyleSheet(QStringLiteral("QWidget#widgetFilters{background:transparent;}"));
    m_ui.horizontalLayout_checkBox = new QHBoxLayout(filters);
    m_ui.horizontalLayout_checkBox->setObjectName(QStringLiteral("horizontalLayout_checkBox"));
    m_ui.horizontalLayout_checkBox->setSpacing(20);
    m_ui.horizontalLayout_checkBox->setContentsMargins(0, 0, 0, 0);
    m_ui.scrollAreaFilters->setWidget(filters);
    m_ui.scrollAreaFilters->viewport()->setAutoFillBackground(false);
    m_ui.horizontalLayout_3->addWidget(m_ui.scrollAreaFilters);
    m_ui.verticalLayout_back->addWidget(m_ui.widgetHead);

    // Rows.
    m_ui.scrollArea = new QScrollArea(m_ui.widgetBack);
    m_ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_ui.scrollArea->setFrameShape(QFrame::NoFrame);
    m_ui.scrollArea->setWidgetResizable(true);
    m_ui.scrollAreaWidgetContents = new QWidget();
    m_ui.scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_ui.verticalLayout_4 = new QVBoxLayout(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    m_ui.verticalLayout_4->setSpacing(0);
    m_ui.verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    m_ui.widgetContent = new QWidget(m_ui.scrollAreaWidgetContents);
    m_ui.widgetContent->setObjectName(QStringLiteral("widgetContent"));
    // This minimum holds the rows at a width of 900; fitContentHeight later replaces the minimum
    // height.
    m_ui.widgetContent->setMinimumSize(900, 600);
    m_ui.widgetContent->setStyleSheet(
        QStringLiteral("QWidget#widgetContent\n{\nbackground-color: rgb(255, 255, 255);\n}"));
    m_ui.verticalLayout_content = new QVBoxLayout(m_ui.widgetContent);
    m_ui.verticalLayout_content->setObjectName(QStringLiteral("verticalLayout_content"));
    m_ui.verticalLayout_content->setSpacing(0);
    m_ui.verticalLayout_content->setContentsMargins(0, 0, 0, 0);
    // Rows stack from the top, however few there are.
    m_ui.verticalLayout_content->setAlignment(Qt::AlignTop);
    m_ui.verticalLayout_4->addWidget(m_ui.widgetContent);
    // The filter hears the content's layout requests, so the height is refitted whenever rows
    // change size.
    m_ui.widgetContent->installEventFilter(this);
    m_ui.scrollArea->setWidget(m_ui.scrollAreaWidgetContents);
    m_ui.verticalLayout_back->addWidget(m_ui.scrollArea);
}

// Collects the widgets of the content layout in order, skipping any items that are not widgets.
QList<QWidget *> DigitalPortfolioWidget::rows() const
{
    QList<QWidget *> list;
    for (int i = 0; i < m_ui.verticalLayout_content->count(); ++i)
        if (QWidget *w = m_ui.verticalLayout_content->itemAt(i)->widget())
            list << w;
    return list;
}

void DigitalPortfolioWidget::setUnitId(QString unitId)
{
    // Only stored here; the next request sends it.
    m_unitId = unitId;
}

void DigitalPortfolioWidget::requestPortfolio(QString partFilter)
{
    // The offset is kept as it stands; slot_toggled zeroes it before calling here.
    m_partFilter = partFilter;
    sendRequest(false);
}

void DigitalPortfolioWidget::sendRequest(bool paging)
{
    // One request at a time: a newer one makes the older one's reply stale, and no page is
    // asked for while any reply is due.
    m_pagingArmed = false;
    // Remembered so that a failure knows whether to take back the offset of a further page.
    m_pagingRequest = paging;
    EntityNetworkReplyHolder *holder = ZamtoWebHttpApi::getKivrangetDigitalPortfolioList(
        this, m_unitId, m_pageSize, QString::number(m_offset), m_partFilter);
    // Handlers pass their sender and this holder to takeLatestReply and do nothing when it
    // refuses.
    m_holder = holder;
    connect(holder, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &DigitalPortfolioWidget::slot_onGetKivrangetDigitalPortfolioSuccess);
    connect(holder, &EntityNetworkReplyHolder::signal_onError, this,
            &DigitalPortfolioWidget::slot_onGetKivrangetDigitalPortfolioFailure);
    connect(holder, &EntityNetworkReplyHolder::signal_onFailure, this, &DigitalPortfolioWidget::slot_requestFailed);
}

void DigitalPortfolioWidget::slot_requestFailed()
{
    if (!takeLatestReply(sender(), m_holder))
        return;
    // The failure message is shown only while the page is on screen.
    if (isVisible())
        promptMessageWidget::showLoadFailure();
    // A further page that did not come is asked for again at the next scroll to the bottom.
    if (m_pagingRequest) {
        // With a page size of 10, a failed request at offset 20 puts the offset back to 10, and
        // the next scroll to the bottom asks for 20 again.
        m_offset -= m_pageSize.toInt();
        m_pagingArmed = true;
    }
}

void DigitalPortfolioWidget::slot_onGetKivrangetDigitalPortfolioSuccess(QString response)
{
    if (!takeLatestReply(sender(), m_holder))
        return;
    HttpEntity<portfolioDataList> entity;
    fromJson(response, entity);
    const portfolioDataList &data = entity.data;
    // A reply without parts builds no rows and leaves paging disarmed, so scrolling asks for
    // nothing more until a filter changes.
    if (data.parts.isEmpty())
        return;
    m_pagingArmed = true;
    // Filters come only from the first reply that has parts; later pages and filter changes keep
    // the same boxes.
    if (!m_filtersBuilt)
        buildFilters(data.parts);

    for (const portfolioRecordItem &record : data.records) {
        QWidget *row = nullptr;
        // Any type other than "speech" becomes a writing row.
        if (record.type == QLatin1String("speech")) {
            // Rows are parented to the page and move into the content widget when the layout adds
            // them.
            auto *speech = new DigitalPortfolioItemSpeech(this);
            speech->setData(record);
            connect(speech, &DigitalPortfolioItemSpeech::signal_startPlayMedia, this,
                    &DigitalPortfolioWidget::slot_startPlayMedia);
            connect(speech, &DigitalPortfolioItemSpeech::signal_seekValue, this,
                    &DigitalPortfolioWidget::slot_seekValue);
            connect(speech, &DigitalPortfolioItemSpeech::signal_pauseMedia, this,
                    &DigitalPortfolioWidget::slot_pauseMedia);
            row = speech;
        } else {
            auto *writing = new DigitalPortfolioItemWriting(this);
            writing->setData(record);
            connect(writing, &DigitalPortfolioItemWriting::signal_showImage, this,
                    &DigitalPortfolioWidget::slot_showImage);
            row = writing;
        }
        m_ui.verticalLayout_content->addWidget(row);
        // Each row adds its form height: two speech rows at 180 and one writing row at 373 sum to
        // 733.
        m_contentHeight += row->height();
    }
    // The floor is the running sum over every page since the last reset, not just the rows of this
    // reply.
    m_contentFloor = m_contentHeight;
    fitContentHeight();
}

void DigitalPortfolioWidget::fitContentHeight()
{
    // The summed form heights fall short once the rows grow with the scale factor: the area
    // must never be shorter than its rows need, or the last ones are cut off.
    const int needed = m_ui.verticalLayout_content->minimumSize().height();
    m_ui.widgetContent->setMinimumHeight(qMax(m_contentFloor, needed));
}

bool DigitalPortfolioWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.widgetContent && event->type() == QEvent::LayoutRequest)
        fitContentHeight();
    return BaseMainWidget::eventFilter(watched, event);
}

void DigitalPortfolioWidget::buildFilters(const QVector<portfolioPartItem> &parts)
{
    // The flag goes up first, so a later reply never builds a second set.
    m_filtersBuilt = true;
    m_filterBoxes.clear();
    clearLayout(m_ui.horizontalLayout_checkBox);
    for (const portfolioPartItem &part : parts) {
        auto *box = new MyCheckBox(this);
        // The box carries its part id, which slot_toggled sends as the filter.
        box->setPartId(part.id);
        box->setText(part.name);
        // Fixed boxes keep their full text width, and the trailing spacer takes the rest.
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_ui.horizontalLayout_checkBox->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &DigitalPortfolioWidget::slot_toggled);
        m_filterBoxes.append(box);
    }
    m_ui.horizontalLayout_checkBox->addItem(new QSpacerItem(921, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void DigitalPortfolioWidget::slot_onGetKivrangetDigitalPortfolioFailure(QString response)
{
    Q_UNUSED(response)
}

void DigitalPortfolioWidget::slot_valueChanged(int value)
{
    const int maximum = m_ui.scrollArea->verticalScrollBar()->maximum();
    qCInfo(lcUserCentre) << "slot_valueChanged:" << value << maximum;
    // Only a scroll that reaches the exact maximum while paging is armed asks for more.
    // sendRequest disarms at once, so further value changes at the bottom send nothing until a
    // reply arrives.
    if (!m_pagingArmed || value != maximum)
        return;
    // For example, a page size of 10 moves the offset from 0 to 10.
    m_offset += m_pageSize.toInt();
    sendRequest(true);
}

void DigitalPortfolioWidget::slot_toggled(bool checked)
{
    Q_UNUSED(checked)
    QString filter = QStringLiteral("0");
    bool anyUnchecked = false;
    for (MyCheckBox *box : qAsConst(m_filterBoxes)) {
        if (box->isChecked())
            filter = box->getPartId();
        else
            anyUnchecked = true;
    }
    if (!anyUnchecked)
        filter = QStringLiteral("0");
    // Every running count starts over for the new list.
    m_contentHeight = 0;
    m_offset = 0;
    // The playing row is about to be deleted, so later player reports must not reach it.
    m_playingRow = nullptr;
    // The new list is read from its top.
    m_ui.scrollArea->verticalScrollBar()->setValue(0);
    // The rows wait for their deletion hidden.
    for (QWidget *row : rows())
        row->hide();
    clearLayout(m_ui.verticalLayout_content);
    // requestPortfolio sends a first-page request with the new filter.
    requestPortfolio(filter);
}

void DigitalPortfolioWidget::slot_startPlayMedia(DigitalPortfolioItemSpeech *_speechItem)
{
    // Switching rows puts the previous row back to the stopped look before the player starts the
    // new file.
    if (m_playingRow && m_playingRow != _speechItem)
        m_playingRow->stopPlayMedia(false);
    m_playingRow = _speechItem;
    m_player->startPlayMidea(_speechItem->getFileUrl());
}

void DigitalPortfolioWidget::slot_pauseMedia(DigitalPortfolioItemSpeech *_speech)
{
    // There is one player, so it pauses whichever file it is playing.
    Q_UNUSED(_speech)
    m_player->mediaPause();
}

void DigitalPortfolioWidget::slot_seekValue(int _value, DigitalPortfolioItemSpeech *_speech)
{
    // Seeks from a row that is not the playing one are dropped.
    if (m_playingRow && _speech == m_playingRow)
        m_player->skipPlayTime(_value);
}

void DigitalPortfolioWidget::slot_stateChanged(MediaBackend::State state)
{
    if (!m_playingRow)
        return;
    // Only the stopped and playing states change a row; other states leave the look its buttons
    // already set.
    if (state == MediaBackend::StoppedState)
        m_playingRow->stopPlayMedia(true);
    else if (state == MediaBackend::PlayingState)
        m_playingRow->startPlayMedia();
}

void DigitalPortfolioWidget::slot_updatePosition(qlonglong position, qlonglong duration)
{
    if (m_playingRow)
        m_playingRow->updatePosition(position, duration);
}

void DigitalPortfolioWidget::slot_showImage(QVariant _var)
{
    // The viewer gets the page's geometry along with the path.
    m_imageViewer->showImage(_var.toString(), geometry());
}

void DigitalPortfolioWidget::on_pushButton_clicked()
{
    // The signal goes out before close and deleteLater, while the page is still whole.
    emit signal_digitalPortfolioReturn();
    close();
    deleteLater();
}

void DigitalPortfolioWidget::on_pushButton_close_clicked()
{
    const int answer = MesgBoxWidhget::showMessageBox(this, QStringLiteral("提示"), QStringLiteral("您确定要退出吗?"),
                                                      QStringLiteral("确定"), QStringLiteral("取消"), true, 0);
    // Confirming ends the whole program with exit code 0, not just this page.
    if (answer == MESSAGEBOX_OK)
        QCoreApplication::exit(0);
}

void DigitalPortfolioWidget::on_pushButton_max_clicked()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void DigitalPortfolioWidget::on_pushButtonMin_clicked()
{
    showMinimized();
}

void DigitalPortfolioWidget::resizeEvent(QResizeEvent *event)
{
    // Only the title font and the four buttons are rescaled here; the rows rescale in their own
    // resizeEvent.
    BaseMainWidget::resizeEvent(event);
    getScaleFactor();
    setWidgetFont(m_ui.label_partText, 13);
    setWidgetSize(35, 16, m_ui.pushButton, true);
    setWidgetSize(14, 14, m_ui.pushButton_max, true);
    setWidgetSize(14, 14, m_ui.pushButton_close, true);
    setWidgetSize(14, 14, m_ui.pushButtonMin, true);
}

void DigitalPortfolioWidget::showEvent(QShowEvent *event)
{
    BaseMainWidget::showEvent(event);
    // A frameless window that bypasses the window manager is placed by nobody else: it covers
    // the main window it belongs to.
    if (QWidget *owner = parentWidget())
        setGeometry(owner->geometry());
}
