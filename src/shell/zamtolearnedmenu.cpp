#include "zamtolearnedmenu.h"

#include "standinpage.h"

#include <QLabel>
#include <QPushButton>

ZamtoLearnedmenu::ZamtoLearnedmenu(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ZamtoLearnedmenu"));
    const StandInPage::Parts parts = StandInPage::build(this, QString(), true);
    m_caption = parts.caption;
    connect(parts.back, &QPushButton::clicked, this, &ZamtoLearnedmenu::signal_learnedmenuReturn);
}

void ZamtoLearnedmenu::init(int courseId, QString courseName)
{
    m_courseId = courseId;
    m_caption->setText(courseName);
}
