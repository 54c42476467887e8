/*
 * One clickable tile of the learned-course browser: a name that may wrap onto two lines, then a
 * completion block and an accuracy block, each a caption, a percentage and a progress bar. setData
 * stores the id and name and fills both blocks. applyScale sizes the tile from its 320×167 design
 * at the current scale, capped by the width limit, and reruns on every resize and whenever the
 * limit changes. A mouse release emits signal_click with the stored id and name.
 */
#include "zamtolearneditem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "stringutility.h"

// Pointers to the widgets that setupUi builds; Qt's parent chain owns the widgets, and the tile
// owns only this struct.
struct ZamtoLearnedItem::Form
{
    QWidget *widgetBack = nullptr;
    QLabel *label_name = nullptr;
    QWidget *widget = nullptr;
    QLabel *label = nullptr;
    QLabel *label_completion = nullptr;
    QProgressBar *progressCompletion = nullptr;
    QWidget *widget_2 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_accuracy = nullptr;
    QProgressBar *progressAccuracy = nullptr;
};

ZamtoLearnedItem::ZamtoLearnedItem(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    setupUi();
    retranslateUi();
}

ZamtoLearnedItem::~ZamtoLearnedItem()
{
    // Deletes just the pointer struct; the widgets go with the tile as its children.
    delete ui;
}

// The radius argument rounds the groove; the filled chunk keeps a fixed 4-pixel radius.
QString ZamtoLearnedItem::barStyle(int radius)
{
    return QStringLiteral("QProgressBar{border:none;border-radius:%1px;text-align:center;"
                          "background-color:rgb(210, 210, 210);}"
                          "QProgressBar::chunk{border-radius:4px;background-color:#17B6FE;}")
        .arg(radius);
}

void ZamtoLearnedItem::setupUi()
{
    setObjectName(QStringLiteral("ZamtoLearnedItem"));
    resize(323, 167);
    // Minimum width 320 and maximum 323 leave the layout only three pixels of give, with the
    // height fixed at 167.
    setMinimumSize(320, 167);
    setMaximumSize(323, 167);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    ui->widgetBack = new QWidget(this);
    ui->widgetBack->setObjectName(QStringLiteral("widgetBack"));
    ui->widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    ui->widgetBack->setStyleSheet(
        QStringLiteral("QWidget#widgetBack\n{\nborder:1px solid #999999;\nbackground-color: #ffffff;\n}"));
    outer->addWidget(ui->widgetBack);
    auto *inner = new QVBoxLayout(ui->widgetBack);
    inner->setSpacing(0);
    inner->setContentsMargins(20, 10, 20, 18);

    ui->label_name = new QLabel(ui->widgetBack);
    ui->label_name->setObjectName(QStringLiteral("label_name"));
    ui->label_name->setMinimumWidth(230);
    // Unit and lesson names run long: a second line fits the tile.
    ui->label_name->setWordWrap(true);
    QFont nameFont = ui->label_name->font();
    nameFont.setPointSize(16);
    nameFont.setBold(false);
    ui->label_name->setFont(nameFont);
    inner->addWidget(ui->label_name, 1);

    // Builds one block (caption and value on a row, a progress bar under them) and writes the new
    // widgets back through the reference parameters into the Form fields.
    auto addBlock = [this, inner](QWidget *&block, const char *blockName, QLabel *&caption, const char *captionName,
                                  QLabel *&value, const char *valueName, QProgressBar *&bar, const char *barName) {
        block = new QWidget(ui->widgetBack);
        block->setObjectName(QString::fromLatin1(blockName));
        auto *column = new QVBoxLayout(block);
        column->setSpacing(2);
        column->setContentsMargins(0, 4, 0, 4);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        caption = new QLabel(block);
        caption->setObjectName(QString::fromLatin1(captionName));
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        caption->setStyleSheet(QStringLiteral("color: #999999;"));
        value = new QLabel(block);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setStyleSheet(QStringLiteral("color: #999999;"));
        row->addWidget(caption);
        row->addWidget(value, 1);
        column->addLayout(row);
        bar = new QProgressBar(block);
        bar->setObjectName(QString::fromLatin1(barName));
        bar->setMaximumHeight(10);
        // The 0–100 range matches the whole percentages showRate writes into the bar.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setStyleSheet(barStyle(4));
        column->addWidget(bar);
        inner->addWidget(block);
    };
    addBlock(ui->widget, "widget", ui->label, "label", ui->label_completion, "label_completion",
             ui->progressCompletion, "progressCompletion");
    addBlock(ui->widget_2, "widget_2", ui->label_5, "label_5", ui->label_accuracy, "label_accuracy",
             ui->progressAccuracy, "progressAccuracy");
}

void ZamtoLearnedItem::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    ui->label_name->setText(QStringLiteral("Passage"));
    ui->label->setText(QStringLiteral("完成率"));
    ui->label_5->setText(QStringLiteral("正确率"));
}

void ZamtoLearnedItem::showRate(double rate, QLabel *label, QProgressBar *bar)
{
    label->setText(StringUtility::getPercentText(rate));
    // A rate the server sends above 1 (or below 0) still draws a full (or empty) bar.
    bar->setValue(qBound(0, static_cast<int>(rate * 100), 100));
}

void ZamtoLearnedItem::setData(int id, double accuracy, double completionRate, QString name)
{
    // Kept for signal_click, which reports the tile's id and name rather than reading the labels.
    m_id = id;
    m_name = name;
    ui->label_name->setText(name);
    showRate(accuracy, ui->label_accuracy, ui->progressAccuracy);
    showRate(completionRate, ui->label_completion, ui->progressCompletion);
}

void ZamtoLearnedItem::setWidthLimit(int width)
{
    m_widthLimit = width;
    // Applied at once, so a new limit takes effect without waiting for a resize.
    applyScale();
}

void ZamtoLearnedItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted on a release of any mouse button, before the base class sees the event.
    emit signal_click(m_id, m_name);
    BaseWidget::mouseReleaseEvent(event);
}

void ZamtoLearnedItem::resizeEvent(QResizeEvent *event)
{
    applyScale();
    BaseWidget::resizeEvent(event);
}

void ZamtoLearnedItem::applyScale()
{
    const float f = getScaleFactor();
    int width = static_cast<int>(320 * f);
    // At a factor of 1.2 the tile would be 384 wide; a limit of 300 makes it 300×200.
    if (m_widthLimit > 0)
        width = qMin(width, m_widthLimit);
    setFixedSize(width, static_cast<int>(167 * f));
    // Kept 40 pixels short of the tile for the 20-pixel side margins: 230×1.2 = 276 against 300−40
    // = 260 gives 260.
    ui->label_name->setMinimumWidth(qMin(static_cast<int>(f * 230), width - 40));
    setWidgetFont(ui->label_name, 16);
    for (QLabel *small : {ui->label, ui->label_completion, ui->label_5, ui->label_accuracy})
        setWidgetFont(small, 13);
    for (QProgressBar *bar : {ui->progressCompletion, ui->progressAccuracy}) {
        bar->setFixedHeight(static_cast<int>(f * 10));
        // The groove radius follows the bar's new height: 10 pixels give a radius of 4, the same
        // as the chunk.
        bar->setStyleSheet(barStyle(bar->height() / 2 - 1));
    }
}
