#include "zamtolearneddetaillist.h"

#include "entitynetworkreplyholder.h"
#include "standinpage.h"
#include "zamtowebhttpapi.h"

#include <QPushButton>

ZamtoLearnedDetailList::ZamtoLearnedDetailList(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ZamtoLearnedDetailList"));
    const StandInPage::Parts parts = StandInPage::build(this, QString(), true);
    connect(parts.back, &QPushButton::clicked, this, &ZamtoLearnedDetailList::signal_learnedDetailListReturn);
}

void ZamtoLearnedDetailList::requestLearnedList(QString date)
{
    // The date comes from a web page: the server-call table encodes it as one path segment.
    ZamtoWebHttpApi::instance();
    m_reply = ZamtoWebHttpApi::getKivrangetCourseLearningTimeList(this, date);
}
