/*
 * Shows one lettered option row and reports its bound option on the first press. The row then
 * disables itself and fades to 25% opacity. bindData sets the normal colours and the option that
 * gets reported. setLetterAndText changes only what the row shows.
 */
#include "fillinitemwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

#include "seniorlog.h"

FillInItemWidget::FillInItemWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FillInItemWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_StyledBackground, true);
    resize(400, 67);
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    labelTitle = new QLabel(this);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setAlignment(Qt::AlignCenter);
    // The letter and the text share the row's width in a 1:8 ratio.
    horizontalLayout->addWidget(labelTitle, 1);
    labelText = new QLabel(this);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setWordWrap(true);
    labelText->setIndent(-1);
    horizontalLayout->addWidget(labelText, 8);
    // The lessons give the row its sizes and fonts in pixels, the same at every window size.
    setProperty("layoutCheckFixedSize", QStringLiteral("the senior-high option rows are not scaled"));
    labelTitle->setMaximumSize(44, 80);
    labelTitle->setMinimumWidth(30);
    labelText->setMaximumHeight(80);
    // The text label copies the font before setBold is called, so only the letter is shown in
    // bold.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(16);
    labelText->setFont(font);
    font.setBold(true);
    labelTitle->setFont(font);
}

void FillInItemWidget::bindData(const QString letter, const kivranDataListItem item)
{
    // bindData does not re-enable the row, so a row that has already been pressed stays unusable
    // after it is bound again.
    m_item = item;
    setStyleSheet(QStringLiteral("background-color: #f3f9fb;                        color: #ffffff;"));
    labelTitle->setStyleSheet(QStringLiteral("color: #5AC8FC;"));
    labelText->setStyleSheet(QStringLiteral("color: #000000;"));
    labelTitle->setText(letter);
    labelText->setText(item.text);
    qCDebug(lcSenior) << "SelectItemWidget bindData text:" << item.text;
}

void FillInItemWidget::setLetterAndText(QString letter, QString text)
{
    labelTitle->setText(letter);
    // m_item is left unchanged, so a later press still reports the option from the last bindData
    // call.
    labelText->setText(text);
}

void FillInItemWidget::mousePressEvent(QMouseEvent *)
{
    // A disabled widget gets no presses, but a press already queued may still arrive.
    if (!isEnabled())
        return;
    // Disabling the row before emitting the signal means a second press, or a press handled during
    // the emit, returns at the isEnabled check above.
    setEnabled(false);
    setStyleSheet(QStringLiteral("background-color: rgba(90, 200, 252, 25%);"));
    labelTitle->setStyleSheet(QStringLiteral("color: rgba(90, 200, 252, 25%)"));
    labelText->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 25%);;"));
    emit signal_selectFinish(m_item);
}
