/*
 * Builds a modal message box as a frameless, translucent tool window and runs it as a blocking
 * question. Its picture background, labels and buttons are placed by fractions of the box's size.
 * showMessageBox fills in the texts, picks one or two buttons, centres the box and calls exec,
 * which runs a local event loop until the box answers. The OK and cancel buttons, the close
 * button, the time-out and a close from outside all end in one first answer: it stops the timer
 * and emits signal_clickButton. Except for a close from outside, it then closes the box, and every
 * close deletes the box.
 */
#include "mesgboxwidhget.h"

#include "popupplacement.h"
#include "zamtomainwindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

MesgBoxWidhget::MesgBoxWidhget(QWidget *parent)
    : BaseMainWidget(parent)
{
    // This is the size before scaling. setButtonMode and resizeEvent place the children by
    // fractions of whatever size scaleWidgetSize leaves.
    resize(360, 280);
    BaseWidget::scaleWidgetSize(this, true);
    setWindowFlags(Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint);
    // Input to the program's other windows is blocked while the box is shown, so clicks reach only
    // the box while exec waits.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_TranslucentBackground);
    // The frame base fills its background; here that would paint over the picture's
    // transparent corners.
    setAutoFillBackground(false);
    // Every close ends in deletion. That is why exec keeps its answer in a local variable and
    // checks a QPointer before touching the box again.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
    // Single-shot, so a time-out can answer only once. It is started only by exec.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MesgBoxWidhget::slot_clickTimeout);
}

MesgBoxWidhget::~MesgBoxWidhget() = default;

QString MesgBoxWidhget::buttonSkin(const QString &base, const QString &color)
{
    // With base "msg_ok" and colour "#ff0000", the sheet uses msg_ok1.png normally, msg_ok2.png on
    // hover and msg_ok3.png when pressed, with red text.
    const QString url = QStringLiteral("border-image: url(:/images/") + base;
    return QStringLiteral("QPushButton{") + url + QStringLiteral("1.png);color:") + color +
           QStringLiteral(";}QPushButton:hover{") + url +
           QStringLiteral("2.png);}QPushButton:pressed{") + url + QStringLiteral("3.png);}");
}

void MesgBoxWidhget::setupUi()
{
    m_background.load(QStringLiteral(":/images/msgBox_bk.png"));

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("pushButtonClose"));
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/widget_clos_1.png) 0 0 0 0 stretch stretch;}"
        "QPushButton:hover{border-image: url(:/images/widget_clos_2.png) 0 0 0 0 stretch "
        "stretch;}"));

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("labelTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);

    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("labelText"));
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setWordWrap(true);
    m_textLabel->setStyleSheet(QStringLiteral("color:#666666;"));

    m_okButton = new QPushButton(tr("Ok"), this);
    m_okButton->setObjectName(QStringLiteral("pushButtonOk"));
    m_okButton->setStyleSheet(buttonSkin(QStringLiteral("msg_ok"), QStringLiteral("#ff0000")));
    // Both buttons stay hidden until setButtonMode decides how many are shown and where.
    m_okButton->hide();

    m_cancelButton = new QPushButton(tr("Cancle"), this);
    m_cancelButton->setObjectName(QStringLiteral("pushButtonCancel"));
    m_cancelButton->setStyleSheet(
        buttonSkin(QStringLiteral("msg_cancle"), QStringLiteral("#ffffff")));
    m_cancelButton->hide();

    // The box is scaled with the window; its texts follow so they stay readable.
    BaseWidget::setWidgetFont(m_titleLabel, 16);
    BaseWidget::setWidgetFont(m_textLabel, 13);
    BaseWidget::setWidgetFont(m_okButton, 12);
    BaseWidget::setWidgetFont(m_cancelButton, 12);

    // All three buttons answer on release, so each click reaches answer() at most once and the
    // rest are ignored.
    connect(m_closeButton, &QPushButton::released, this, &MesgBoxWidhget::closeBox);
    connect(m_okButton, &QPushButton::released, this, &MesgBoxWidhget::ok_clicked);
    connect(m_cancelButton, &QPushButton::released, this, &MesgBoxWidhget::cancle_clicked);
}

void MesgBoxWidhget::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void MesgBoxWidhget::setText(const QString &text)
{
    m_textLabel->setText(text);
}

void MesgBoxWidhget::setButtonTexts(const QString &okText, const QString &cancelText)
{
    m_okButton->setText(okText);
    m_cancelButton->setText(cancelText);
}

int MesgBoxWidhget::showMessageBox(QWidget *parent, const QString &title, const QString &text,
                                   QString okText, QString cancelText, bool twoButtons,
                                   int timeoutSeconds)
{
    Q_UNUSED(parent)
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    auto *box = new MesgBoxWidhget(window);
    box->setTitle(title);
    box->setText(text);
    box->setButtonTexts(okText, cancelText);
    // This must follow sizing, because the button positions are taken from the box's size at this
    // moment. resizeEvent does not move the buttons later.
    box->setButtonMode(twoButtons);
    // Bypassing the window manager leaves placement to us.
    centrePopup(box);
    box->show();
    // The returned int is the YELT_MESSAGEBOX_RETURN value: 0 for the close button, cancel,
    // time-out or an unanswered close, and 1 for OK.
    return box->exec(timeoutSeconds);
}

void MesgBoxWidhget::setButtonMode(bool twoButtons)
{
    const double w = width();
    const double h = height();
    m_okButton->setVisible(true);
    if (twoButtons) {
        m_cancelButton->setVisible(true);
        // At 360 by 280, OK lands at (90, 196) and cancel at (198, 196), both 72 by 28.
        m_okButton->setGeometry(int(0.25 * w), int(0.7 * h), int(0.2 * w), int(0.1 * h));
        m_cancelButton->setGeometry(int(0.55 * w), int(0.7 * h), int(0.2 * w), int(0.1 * h));
    } else {
        m_cancelButton->setVisible(false);
        // At 360 by 280, the single button lands at (126, 190) and is 108 by 33, centred.
        m_okButton->setGeometry(int(0.35 * w), int(0.68 * h), int(0.3 * w), int(0.12 * h));
        m_okButton->setStyleSheet(
            buttonSkin(QStringLiteral("msg_cancle"), QStringLiteral("#ffffff")));
    }
}

int MesgBoxWidhget::exec(int timeoutSeconds)
{
    // The answer is kept outside the box: the box may be deleted (by its owner, or by a deferred
    // delete run inside a box opened on top of it) before this loop gets control back.
    int result = MESSAGEBOX_CLOSE;
    // A box answered before exec is called returns the stored answer at once, instead of waiting
    // for a signal that has already fired.
    if (m_answered)
        return m_result;
    // A time-out of 0 or less means the box waits with no time limit.
    if (timeoutSeconds > 0)
        m_timer.start(timeoutSeconds * 1000);
    QEventLoop loop;
    // Tracks whether the box still exists once the loop returns.
    QPointer<MesgBoxWidhget> self(this);
    const QMetaObject::Connection answered =
        connect(this, &MesgBoxWidhget::signal_clickButton, &loop,
                [&result, &loop](YELT_MESSAGEBOX_RETURN value) {
                    result = value;
                    loop.quit();
                });
    // If the box is deleted while the loop runs, the loop ends, and result keeps what the lambda
    // stored or MESSAGEBOX_CLOSE.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    // The loop also ends when the whole program is told to quit; the caller then reads 0, so
    // the box must not stay on screen waiting for an answer nobody reads.
    if (self) {
        // The lambda is disconnected first, so the closing answer below goes only to other
        // listeners of signal_clickButton.
        disconnect(answered);
        if (!m_answered)
            answer(MESSAGEBOX_CLOSE);
    }
    return result;
}

void MesgBoxWidhget::answer(YELT_MESSAGEBOX_RETURN result)
{
    // Only the first answer counts: a time-out right after a click must not overwrite it.
    if (m_answered)
        return;
    // The flag is set before emitting, so when close() below reaches closeEvent, it finds the box
    // answered and sends no second signal.
    m_answered = true;
    m_timer.stop();
    m_result = result;
    // The signal is emitted before close(), so the loop's lambda stores the result while the box
    // still exists.
    emit signal_clickButton(m_result);
    close();
}

void MesgBoxWidhget::closeBox()
{
    answer(MESSAGEBOX_CLOSE);
}

void MesgBoxWidhget::ok_clicked()
{
    answer(MESSAGEBOX_OK);
}

void MesgBoxWidhget::cancle_clicked()
{
    answer(MESSAGEBOX_CLOSE);
}

void MesgBoxWidhget::downlad_clicked()
{
    answer(MESSAGEBOX_DOWNLOAD);
}

void MesgBoxWidhget::manage_clicked()
{
    answer(MESSAGEBOX_MANAGE);
}

void MesgBoxWidhget::slot_clickTimeout()
{
    // A time-out counts the same as the close button.
    answer(MESSAGEBOX_CLOSE);
}

void MesgBoxWidhget::closeEvent(QCloseEvent *event)
{
    // Closed from outside (platform, code) without an answer: count it as the close button,
    // so the waiting caller is released.
    if (!m_answered) {
        // answer() is not called here, because it would call close() again from inside this close
        // event.
        m_answered = true;
        m_timer.stop();
        m_result = MESSAGEBOX_CLOSE;
        emit signal_clickButton(m_result);
    }
    BaseMainWidget::closeEvent(event);
}

void MesgBoxWidhget::resizeEvent(QResizeEvent *event)
{
    // Resize events can arrive before setupUi has created the children; they are passed on
    // untouched.
    if (!m_closeButton)
        return BaseMainWidget::resizeEvent(event);
    const double w = width();
    const double h = height();
    // At 360 by 280, the close button is 14 pixels square at (306, 42). The title is 280 by 42 at
    // (28, 33), and the text is 259 by 112 at (50, 72).
    const int side = int(0.04 * w);
    m_closeButton->setGeometry(int(0.85 * w), int(0.15 * h), side, side);
    m_titleLabel->setGeometry(int(0.08 * w), int(0.12 * h), int(0.78 * w), int(0.15 * h));
    m_textLabel->setGeometry(int(0.14 * w), int(0.26 * h), int(0.72 * w), int(0.4 * h));
    BaseMainWidget::resizeEvent(event);
}

void MesgBoxWidhget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched over the whole box. With a translucent background and no auto-fill,
    // its transparent corners stay see-through.
    painter.drawPixmap(rect(), m_background);
}
