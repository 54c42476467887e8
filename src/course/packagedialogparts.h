#pragma once
#include <QFont>
#include <QProgressBar>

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

} // namespace PackageDialogParts
