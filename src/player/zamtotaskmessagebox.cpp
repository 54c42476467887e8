#include "zamtotaskmessagebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "zamtomainwindow.h"

ZamtoTaskMessageBox::ZamtoTaskMessageBox(QWidget *parent) : QWidget(parent)
{
    setupUi();
    retranslateUi();
    connect(ZamtoMainWindow::instance(), &ZamtoMainWindow::signalUISizeChange, this, &ZamtoTaskMessageBox::updateSize);
    connect(m_start, &QPushButton::clicked, this, [this] {
        hide();
        emit signal_taskStart();
    });
    connect(m_goOn, &QPushButton::clicked, this, [this] {
        hide();
        emit siganl_taskGoOn();
    });
    auto back = [this] {
        emit siganl_taskBack();
        hide();
    };
    connect(m_back, &QPushButton::clicked, this, back);
    connect(m_close, &QPushButton::clicked, this, back);
}

void ZamtoTaskMessageBox::setupUi()
{
    setObjectName("ZamtoTaskMessageBox");
    auto *outer = new QVBoxLayout(this);
    m_box = new QWidget(this);
    m_box->setObjectName("widgetBox");
    m_box->setAttribute(Qt::WA_StyledBackground, true);
    m_box->setStyleSheet("QWidget#widgetBox{background-color: rgb(255, 255, 255); border-radius: 8px;}");
    outer->addWidget(m_box, 0, Qt::AlignCenter);
    auto *column = new QVBoxLayout(m_box);
    auto *head = new QHBoxLayout;
    m_title = new QLabel(m_box);
    m_close = new QPushButton(m_box);
    m_close->setObjectName("pushButtonClose");
    m_close->setFixedSize(20, 20);
    m_close->setStyleSheet("border-image: url(:/images/btn_close.png);");
    head->addWidget(m_title);
    head->addStretch();
    head->addWidget(m_close);
    column->addLayout(head);
    m_picture = new QLabel(m_box);
    m_picture->setAlignment(Qt::AlignCenter);
    column->addWidget(m_picture);
    m_text = new QLabel(m_box);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text);
    auto *buttons = new QHBoxLayout;
    m_back = new QPushButton(m_box);
    m_back->setObjectName("pushButtonBack");
    m_start = new QPushButton(m_box);
    m_start->setObjectName("pushButtonStart");
    m_goOn = new QPushButton(m_box);
    m_goOn->setObjectName("pushButtonGoOn");
    for (QPushButton *b : {m_back, m_start, m_goOn}) {
        b->setMinimumSize(120, 36);
        b->hide();
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
}

void ZamtoTaskMessageBox::retranslateUi()
{
    m_title->setText(QStringLiteral("任务提示"));
    m_back->setText(QStringLiteral("返回"));
    m_start->setText(QStringLiteral("开始"));
    m_goOn->setText(QStringLiteral("继续"));
}

void ZamtoTaskMessageBox::setType(TaskMessageBoxType type, QString text)
{
    m_text->setText(text);
    // An unknown type must not keep the buttons of the previous prompt.
    if (type < TASK_MESSAGE_START || type > TASK_MESSAGE_ALLDONE) {
        for (QPushButton *b : {m_back, m_start, m_goOn})
            b->hide();
        return;
    }
    m_back->show();
    m_start->setVisible(type == TASK_MESSAGE_START);
    m_goOn->setVisible(type == TASK_MESSAGE_GOON);
}

QString ZamtoTaskMessageBox::text() const
{
    return m_text->text();
}

void ZamtoTaskMessageBox::updateSize()
{
    const QRect window = ZamtoMainWindow::instance()->geometry();
    const double sx = window.width() / 900.0;
    const double sy = window.height() / 600.0;
    if (parentWidget())
        resize(parentWidget()->size());
    m_box->setFixedSize(int(440 * sx), int(300 * sy));
}

void ZamtoTaskMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 120));
}
