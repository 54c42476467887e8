#pragma once
#include <QBoxLayout>
#include <QFont>
#include <QProgressBar>
#include <QPushButton>

#include "networkdownloadreplyholder.h"

// Pieces the two package download dialogs share.
namespace PackageDialogParts {

// Ties a download holder's five reports to the dialog's slots of the same names.
template <typename Dialog>
void connectDownloadReports(NetWorkDownloadReplyHolder *holder, Dialog *dialog)
{
    QObject::connect(holder, &NetWorkDownloadReplyHolder::signal_onStart, dialog, &Dialog::slot_onStart_download);
    QObject::connect(holder, &NetWorkDownloadReplyHolder::signal_onFinish, dialog, &Dialog::slot_onFinish_download);
    QObject::connect(holder, &NetWorkDownloadReplyHolder::signal_onSuccess, dialog, &Dialog::slot_onSuccess_download);
    QObject::connect(holder, &NetWorkDownloadReplyHolder::signal_onFailure, dialog, &Dialog::slot_onFailure_download);
    QObject::connect(holder, &NetWorkDownloadReplyHolder::signal_downloadProgress, dialog,
                     &Dialog::slot_downloadProgress_download);
}

// The dialogs' progress bar as the form has it, before any school skin.
inline QProgressBar *makeProgressBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName("progressBar");
    bar->setMinimumHeight(30);
    QFont font = bar->font();
    font.setPointSize(9);
    bar->setFont(font);
    bar->setTextVisible(false);
    bar->setStyleSheet("QProgressBar{border:1px solid #999999;border-radius:10px;text-align:center;"
                       "background-color:rgb(210, 210, 210);}"
                       "QProgressBar::chunk{background-color:#FEAD00;border-radius:10px;}");
    return bar;
}

// The dialogs' frame: a back panel filling the dialog, a close button in its top row, and the
// column below it that each dialog fills with its own content.
struct Frame {
    QWidget *widgetBack = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QVBoxLayout *column = nullptr;
};

inline Frame makeFrame(QWidget *dialog, const QString &closeImage, const QString &closeHoverImage)
{
    Frame f;
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    f.widgetBack = new QWidget(dialog);
    f.widgetBack->setObjectName("widgetBack");
    outer->addWidget(f.widgetBack);

    f.column = new QVBoxLayout(f.widgetBack);
    f.column->setContentsMargins(20, 20, 20, 0);
    auto *row = new QHBoxLayout;
    row->addStretch();
    f.pushButtonClose = new QPushButton(f.widgetBack);
    f.pushButtonClose->setObjectName("pushButtonClose");
    f.pushButtonClose->setFixedSize(30, 30);
    f.pushButtonClose->setStyleSheet(QString("QPushButton{border-image: url(%1);}"
                                             "QPushButton:hover,QPushButton:pressed{border-image: url(%2);}")
                                         .arg(closeImage, closeHoverImage));
    row->addWidget(f.pushButtonClose);
    f.column->addLayout(row, 1);
    f.column->addStretch(6);
    return f;
}

} // namespace PackageDialogParts
