#include "underdevelopmentwidget.h"

#include <QTimer>

#include "mesgboxwidhget.h"

UnderDevelopmentWidget::UnderDevelopmentWidget(QWidget *parent) : ZamtoCourseWidgetBase(parent)
{
    setObjectName("UnderDevelopmentWidget");
    resize(752, 399);
    setWindowTitle("Form");
}

void UnderDevelopmentWidget::loadData(const kivranevents _event, const int _step)
{
    Q_UNUSED(_event)
    Q_UNUSED(_step)
    // The page's own steps: a stop, the next event or closing the page cancels them, so a notice
    // left behind never ends a later part.
    later(20, [this] {
        QPointer<UnderDevelopmentWidget> self(this);
        MesgBoxWidhget::showMessageBox(this, QString::fromUtf8("提示"),
                                       QString::fromUtf8("该课程暂未开放学习，请点击退出继续学习其他课程，谢谢！"),
                                       QString::fromUtf8("确定"), QString(), false, 0);
        if (self)
            delayPartFinish(2000);
    });
}
