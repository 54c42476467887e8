#pragma once
// What the primary speaking tests share: the lit trophies of a top bar, -1 while its row is hidden.
#include <QLabel>
#include <QWidget>

#include "topcontrolwidget.h"

namespace primarytest {

inline int litTrophies(TopControlWidget &bar)
{
    auto *row = bar.findChild<QWidget *>(QStringLiteral("widget_trophy"));
    if (!row || row->isHidden())
        return -1;
    int lit = 0;
    for (const char *name : {"label_Flag_1", "label_Flag_2", "label_Flag_3"})
        lit += bar.findChild<QLabel *>(QLatin1String(name))->styleSheet().contains(QLatin1String("trophy_on")) ? 1 : 0;
    return lit;
}

} // namespace primarytest
