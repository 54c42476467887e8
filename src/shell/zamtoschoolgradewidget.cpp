#include "zamtoschoolgradewidget.h"

#include "standinpage.h"
#include "zamtomainwindow.h"

#include <QLabel>
#include <QPushButton>

ZamtoSchoolGradeWidget::ZamtoSchoolGradeWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ZamtoSchoolGradeWidget"));
    const StandInPage::Parts parts = StandInPage::build(this, QString(), true);
    m_caption = parts.caption;
    connect(parts.back, &QPushButton::clicked, this, &ZamtoSchoolGradeWidget::signal_clickeBack);
}

void ZamtoSchoolGradeWidget::setUnitName(const QString &name)
{
    m_caption->setText(name);
}

QString ZamtoSchoolGradeWidget::unitName() const
{
    return m_caption->text();
}

void ZamtoSchoolGradeWidget::updateVokLessonWidget(const kivrangetVokLessonInfoList &lists,
                                                   LESSON_ZAMTOSCHOOL_TYPE type)
{
    m_lessonType = type;
    if (lists.LETS_START_LIST.isEmpty() && lists.MOVE_ON_LIST.isEmpty())
        return;
    m_lists = lists;
    ++m_updates;
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_GRADE);
}
