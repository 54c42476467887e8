#pragma once
#include <QList>
#include <QPointer>
#include <QRect>

#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "zamtoselectlessonsubmenuwidget.h"


// Brings the part menu back after a part, with the part that follows highlighted. Its own window
// is never shown; what the user sees is its part menu over the main window.
class ZamtoSelectLessonMenuWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoSelectLessonMenuWidget(QWidget *parent = nullptr);
    ~ZamtoSelectLessonMenuWidget() override;

    void showPartMenu(QList<kivrangetPartInfo> parts, QRect rect);
    ZamtoSelectLessonSubMenuWidget *subMenu() const { return m_subMenu; }

signals:
    void signal_currentCourseFinish(bool _flag);

public slots:
    void slot_didSelectItemWithPartInfoList(QList<kivrangetPartInfo> partInfoList);

private slots:
    void on_pushButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Form;
    Form *ui = nullptr;
    QPointer<ZamtoSelectLessonSubMenuWidget> m_subMenu;
};
