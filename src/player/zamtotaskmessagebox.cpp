/*
 * Builds the homework prompt in code: a grey, partly transparent veil that fills the box, a fixed
 * white panel centred by stretch spacers, a blue title bar with a close button, a picture, a
 * wrapped message and up to three buttons. setType swaps the picture and shows the buttons for one
 * of three prompt kinds. updateSize refits everything to the main window and runs again on each UI
 * size change. The buttons reach their slots by object name, and each click emits one of three
 * signals for the page that owns the box.
 */
#include "zamtotaskmessagebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "zamtomainwindow.h"

namespace {
// These two looks are shared by the back and the forward buttons; setType assigns them per kind,
// so one button can wear either look.
const char *const kBackStyle = "border-image:url(:/images/taskBack.png);color:#ffffff;";
const char *const kStartStyle = "border-image:url(:/images/taskStart.png);color:#ffffff;";

// Only the point size changes: the widget's current font is copied, so its family and weight are
// kept.
void setPointSize(QWidget *widget, int pointSize)
{
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}
}

// setupUi must run before connectSlotsByName, which finds children by object name and links the
// on_<name>_clicked slots; renaming a button or a slot silently drops its click. The size link
// needs ZamtoMainWindow::instance() at construction.
ZamtoTaskMessageBox::ZamtoTaskMessageBox(QWidget *parent) : QWidget(parent)
{
    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    connect(ZamtoMainWindow::instance(), &ZamtoMainWindow::signalUISizeChange, this, &ZamtoTaskMessageBox::updateSize);
}

void ZamtoTaskMessageBox::setupUi()
{
    setObjectName(QStringLiteral("ZamtoTaskMassageBox"));
    // This is only a starting size; updateSize later pins the box to the main window's size.
    resize(960, 600);

    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(0);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);

    // The outer layout has no margins, so this grey veil covers the whole box.
    m_ui.taskMassageBoxBase = new QWidget(this);
    m_ui.taskMassageBoxBase->setObjectName(QStringLiteral("taskMassageBoxBase"));
    m_ui.taskMassageBoxBase->setStyleSheet(
        QStringLiteral("QWidget#taskMassageBoxBase\n{\nbackground-color: rgba(100, 100, 100,100);\n}"));
    m_ui.verticalLayout->addWidget(m_ui.taskMassageBoxBase);

    m_ui.verticalLayout_2 = new QVBoxLayout(m_ui.taskMassageBoxBase);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(0);
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // Expanding spacers above, below and on both sides keep the white panel centred in the veil at
    // any size.
    m_ui.verticalLayout_2->addItem(new QSpacerItem(20, 116, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.horizontalLayout->setSpacing(0);
    m_ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_ui.widgetBox = new QWidget(m_ui.taskMassageBoxBase);
    m_ui.widgetBox->setObjectName(QStringLiteral("widgetBox"));
    m_ui.widgetBox->setFixedSize(600, 360);
    m_ui.widgetBox->setStyleSheet(
        QStringLiteral("QWidget#widgetBox\n{\nbackground-color: rgb(255, 255, 255);\nborder-radius:4px;\n}"));
    m_ui.horizontalLayout->addWidget(m_ui.widgetBox);
    m_ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.verticalLayout_2->addLayout(m_ui.horizontalLayout);
    m_ui.verticalLayout_2->addItem(new QSpacerItem(20, 116, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_ui.verticalLayout_3 = new QVBoxLayout(m_ui.widgetBox);
    m_ui.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    m_ui.verticalLayout_3->setSpacing(0);
    m_ui.verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    m_ui.widgetTitle = new QWidget(m_ui.widgetBox);
    m_ui.widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    m_ui.widgetTitle->setStyleSheet(QStringLiteral("background-color: #17b6fe;"));
    // The message takes the room a larger box gives, not the title bar.
    m_ui.widgetTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_ui.horizontalLayout_5 = new QHBoxLayout(m_ui.widgetTitle);
    m_ui.horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    m_ui.horizontalLayout_5->setContentsMargins(10, 6, 10, 6);
    m_ui.horizontalLayout_5->addItem(new QSpacerItem(240, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.label = new QLabel(m_ui.widgetTitle);
    m_ui.label->setObjectName(QStringLiteral("label"));
    setPointSize(m_ui.label, 18);
    m_ui.label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    m_ui.horizontalLayout_5->addWidget(m_ui.label);
    // The close button sits at the right end; the title stays centred by the two stretches.
    m_ui.horizontalLayout_4 = new QHBoxLayout();
    m_ui.horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_ui.horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.pushButton_close = new QPushButton(m_ui.widgetTitle);
    m_ui.pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    m_ui.pushButton_close->setFixedSize(14, 14);
    m_ui.pushButton_close->setStyleSheet(QStringLiteral(
        "QPushButton{\nborder-image: url(:/images/btn_close.png);\n} \nQPushButton:hover\n{\nborder-image: "
        "url(:/images/btn_closeOn.png);\n}\n"));
    m_ui.horizontalLayout_4->addWidget(m_ui.pushButton_close);
    m_ui.horizontalLayout_5->addLayout(m_ui.horizontalLayout_4);
    // Indices count items in the order they were added: 0 is the leading spacer, 1 the title label
    // and 2 the close-button layout. Inserting an item before them would change which items
    // stretch.
    m_ui.horizontalLayout_5->setStretch(0, 1);
    m_ui.horizontalLayout_5->setStretch(2, 1);
    m_ui.verticalLayout_3->addWidget(m_ui.widgetTitle);

    m_ui.verticalLayout_3->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_ui.horizontalLayout_3 = new QHBoxLayout();
    m_ui.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_ui.horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.labelPic = new QLabel(m_ui.widgetBox);
    m_ui.labelPic->setObjectName(QStringLiteral("labelPic"));
    m_ui.labelPic->setFixedSize(66, 66);
    // This picture is a placeholder; each prompt kind sets its own in setType.
    m_ui.labelPic->setStyleSheet(QStringLiteral("border-image: url(:/images/icon_resetpassword_hover.png);"));
    m_ui.horizontalLayout_3->addWidget(m_ui.labelPic);
    m_ui.horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.verticalLayout_3->addLayout(m_ui.horizontalLayout_3);

    m_ui.labelText = new QLabel(m_ui.widgetBox);
    m_ui.labelText->setObjectName(QStringLiteral("labelText"));
    setPointSize(m_ui.labelText, 20);
    m_ui.labelText->setStyleSheet(QStringLiteral("color: #333333;"));
    m_ui.labelText->setAlignment(Qt::AlignCenter);
    // A longer message takes a second line instead of being cut at the box's edges.
    m_ui.labelText->setWordWrap(true);
    m_ui.labelText->setContentsMargins(10, 0, 10, 0);
    m_ui.verticalLayout_3->addWidget(m_ui.labelText);

    m_ui.horizontalLayout_2 = new QHBoxLayout();
    m_ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui.horizontalLayout_2->setSpacing(20);
    m_ui.horizontalLayout_2->setContentsMargins(0, 0, 0, 40);
    m_ui.horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Buttons go in left to right as back, start, go on. A hidden button takes no room in the
    // layout, so whichever ones setType shows stay centred between the stretches, 20 px apart.
    const auto makeButton = [this](const char *name) {
        auto *button = new QPushButton(m_ui.widgetBox);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(160, 30);
        setPointSize(button, 14);
        m_ui.horizontalLayout_2->addWidget(button);
        return button;
    };
    m_ui.pushButtonBack = makeButton("pushButtonBack");
    m_ui.pushButtonStart = makeButton("pushButtonStart");
    m_ui.pushButtonGoOn = makeButton("pushButtonGoOn");
    m_ui.horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.verticalLayout_3->addLayout(m_ui.horizontalLayout_2);
}

void ZamtoTaskMessageBox::retranslateUi()
{
    m_ui.label->setText(QStringLiteral("任务提示"));
    // This message is a placeholder; setType replaces it with the caller's text.
    m_ui.labelText->setText(QStringLiteral("本次作业共包含4个活动，点击开始完成作业"));
    m_ui.pushButtonBack->setText(QStringLiteral("返回"));
    m_ui.pushButtonStart->setText(QStringLiteral("开始"));
    m_ui.pushButtonGoOn->setText(QStringLiteral("继续"));
}

void ZamtoTaskMessageBox::setType(TaskMessageBoxType type, QString text)
{
    // All three buttons are hidden first, so each kind shows only its own. A value outside the
    // three cases leaves no button visible and keeps the previous picture.
    m_ui.pushButtonBack->hide();
    m_ui.pushButtonStart->hide();
    m_ui.pushButtonGoOn->hide();
    m_ui.labelText->setText(text);
    switch (type) {
    case TASK_MESSAGE_START:
        m_ui.labelPic->setStyleSheet(QStringLiteral("border-image:url(:/images/taskPressed.png);"));
        m_ui.pushButtonBack->setStyleSheet(QLatin1String(kBackStyle));
        m_ui.pushButtonStart->setStyleSheet(QLatin1String(kStartStyle));
        m_ui.pushButtonBack->show();
        m_ui.pushButtonStart->show();
        break;
    case TASK_MESSAGE_GOON:
        m_ui.labelPic->setStyleSheet(QStringLiteral("border-image:url(:/images/taskItemFinish.png);"));
        m_ui.pushButtonBack->setStyleSheet(QLatin1String(kBackStyle));
        m_ui.pushButtonGoOn->setStyleSheet(QLatin1String(kStartStyle));
        m_ui.pushButtonBack->show();
        m_ui.pushButtonGoOn->show();
        break;
    case TASK_MESSAGE_ALLDONE:
        // The one way out of the last prompt looks like the way forward.
        m_ui.labelPic->setStyleSheet(QStringLiteral("border-image:url(:/images/taskFinish.png);"));
        m_ui.pushButtonBack->setStyleSheet(QLatin1String(kStartStyle));
        // Its click still emits siganl_taskBack, so the page treats it as leaving, not as going
        // on.
        m_ui.pushButtonBack->show();
        break;
    }
}

QString ZamtoTaskMessageBox::text() const
{
    return m_ui.labelText->text();
}

void ZamtoTaskMessageBox::updateSize()
{
    // The panel and the buttons scale against a 900 by 600 base. The texts scale by the smaller of
    // width over 960 and height over 600. At 1920 by 1200: fx is about 2.13 and fy is 2.0, so the
    // panel is 1280 by 720 and the buttons 341 by 60. f is 2.0, so the title is 36 pt, the message
    // 40 and the buttons 28; the picture's 132 is capped to 128. At 900 by 600, f is 0.9375 and
    // the message is 19 pt.
    const QSize window = ZamtoMainWindow::instance()->size();
    const double fx = window.width() / 900.0;
    const double fy = window.height() / 600.0;
    // The veil is made as large as the main window; where it lies depends on where the parent
    // places it.
    setFixedSize(window);
    m_ui.widgetBox->setFixedSize(int(fx * 600), int(fy * 360));
    const QSize button(int(fx * 160), int(fy * 30));
    // The texts grow with the box, by the factor every page scales its texts with.
    const double f = qMin(window.width() / 960.0, fy);
    // The floor of 1 keeps the point size valid even in a very small window.
    const auto scaled = [f](int points) { return qMax(1, qRound(points * f)); };
    setPointSize(m_ui.label, scaled(18));
    setPointSize(m_ui.labelText, scaled(20));
    for (QPushButton *b : {m_ui.pushButtonBack, m_ui.pushButtonStart, m_ui.pushButtonGoOn}) {
        b->setFixedSize(button);
        setPointSize(b, scaled(14));
    }
    // The picture and the close button keep their shape (square) and grow as the texts do; the
    // picture, drawn at 64 px, no further than twice that (larger it blurs).
    const int picture = qMin(scaled(66), 128);
    m_ui.labelPic->setFixedSize(picture, picture);
    m_ui.pushButton_close->setFixedSize(scaled(14), scaled(14));
}

void ZamtoTaskMessageBox::on_pushButtonBack_clicked()
{
    // The listener may take the page, and this box with it, away.
    QPointer<ZamtoTaskMessageBox> self(this);
    emit siganl_taskBack();
    // Back hides after its signal, the other buttons before theirs; here the box may already be
    // gone once the signal returns.
    if (self)
        hide();
}

void ZamtoTaskMessageBox::on_pushButtonStart_clicked()
{
    // The box is hidden before the signal, so a listener that checks whether the box is up, as the
    // task page does before ending an activity, already sees it gone.
    hide();
    emit signal_taskStart();
}

void ZamtoTaskMessageBox::on_pushButtonGoOn_clicked()
{
    hide();
    emit siganl_taskGoOn();
}

void ZamtoTaskMessageBox::on_pushButton_close_clicked()
{
    // The close button is a second way back in every prompt kind, start and go on included.
    on_pushButtonBack_clicked();
}
