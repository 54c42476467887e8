/*
 * Builds the end-of-game panel: a half-transparent, frameless window whose background picture
 * depends on the result, with two buttons in a row across its lower part. The static show()
 * creates a panel with no parent, sets its result and geometry, shows it and returns it; closing
 * the panel deletes it. Each button emits its own signal at most once per panel, guarded by
 * m_decided, and then closes the panel. On every resize the buttons' font and size are set again.
 */
#include "primarygamefinish.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kButtonStyle = "border-radius:18px;\nbackground-color: rgb(255, 255, 255);\ncolor: #986333;";
}

PrimaryGameFinish::PrimaryGameFinish(QWidget *parent) : ZamtoCourseWidgetBase(parent)
{
    setObjectName(QStringLiteral("PrimaryGameFinish"));
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("QWidget#PrimaryGameFinish{background-color: rgba(255, 255, 255,0);}"));
    resize(725, 395);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    // The game-over picture is only the default. setResult replaces this whole sheet, so calling
    // it again switches the picture.
    widgetBg->setStyleSheet(QStringLiteral("QWidget#widgetBg\n{\nborder-image: url(:/images/game/gameOver.png);\n}"));
    verticalLayout->addWidget(widgetBg);

    auto *verticalLayout_2 = new QVBoxLayout(widgetBg);
    // The picture's upper part carries the result; the buttons stand below it at every size.
    verticalLayout_2->addStretch(299);
    widgetButton = new QWidget(widgetBg);
    widgetButton->setObjectName(QStringLiteral("widgetButton"));
    verticalLayout_2->addWidget(widgetButton);
    // The spare height is split 299:60 around the button row, so about 83% of it lies above the
    // buttons and 17% below them.
    verticalLayout_2->addStretch(60);
    auto *horizontalLayout_10 = new QHBoxLayout(widgetButton);
    horizontalLayout_10->setContentsMargins(0, 0, 0, 0);
    pushButtonBack = new QPushButton(QStringLiteral("返回列表"), widgetButton);
    pushButtonBack->setObjectName(QStringLiteral("pushButtonBack"));
    pushButtonAgain = new QPushButton(QStringLiteral("再来一次"), widgetButton);
    pushButtonAgain->setObjectName(QStringLiteral("pushButtonAgain"));
    for (QPushButton *b : {pushButtonBack, pushButtonAgain}) {
        b->setMinimumSize(150, 36);
        b->setStyleSheet(QString::fromLatin1(kButtonStyle));
        b->setCursor(Qt::PointingHandCursor);
        QFont f = b->font();
        f.setPointSize(16);
        b->setFont(f);
    }
    // The stretch factors are 2, 1, 1, 1 and 2, seven in all. Each outer margin is twice the gap
    // between the buttons, which keeps the pair centred.
    horizontalLayout_10->addStretch(2);
    horizontalLayout_10->addWidget(pushButtonBack, 1);
    horizontalLayout_10->addStretch(1);
    horizontalLayout_10->addWidget(pushButtonAgain, 1);
    horizontalLayout_10->addStretch(2);
    connect(pushButtonBack, &QPushButton::clicked, this, &PrimaryGameFinish::on_pushButtonBack_clicked);
    connect(pushButtonAgain, &QPushButton::clicked, this, &PrimaryGameFinish::on_pushButtonAgain_clicked);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // The panel frees itself when it is closed, so anyone holding it must use a guarded pointer;
    // PrimaryGamePage holds it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowOpacity(0.5);
}

PrimaryGameFinish *PrimaryGameFinish::show(bool success, QRect geometry)
{
    // With a null parent the panel is its own top-level window, and setGeometry places it by the
    // rectangle it is given.
    auto *panel = new PrimaryGameFinish(nullptr);
    panel->setResult(success);
    panel->setGeometry(geometry);
    // The call is qualified because the static show(bool, QRect) hides the inherited
    // QWidget::show() inside this class.
    panel->QWidget::show();
    return panel;
}

void PrimaryGameFinish::setResult(bool success)
{
    m_success = success;
    widgetBg->setStyleSheet(success ? QStringLiteral("QWidget#widgetBg{border-image: url(:/images/game/gameSuccess.png);}")
                                    : QStringLiteral("QWidget#widgetBg{border-image: url(:/images/game/gameOver.png);}"));
}

// A double press, or a press that reaches the panel while it closes, must not decide twice.
void PrimaryGameFinish::on_pushButtonBack_clicked()
{
    if (m_decided)
        return;
    m_decided = true;
    // The signal is emitted while the panel still exists. close() then frees it, because of
    // WA_DeleteOnClose.
    emit signal_gameFinish();
    close();
}

void PrimaryGameFinish::on_pushButtonAgain_clicked()
{
    if (m_decided)
        return;
    m_decided = true;
    emit signal_ganmePlayAgain();
    close();
}

void PrimaryGameFinish::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first. The button helpers then apply 16 points and 150 x
    // 36 for the new window.
    ZamtoCourseWidgetBase::resizeEvent(event);
    for (QPushButton *b : {pushButtonBack, pushButtonAgain}) {
        BaseWidget::setWidgetFont(b, 16);
        BaseWidget::setWidgetSize(150, 36, b, true);
    }
}
