/*
 * Builds the plain layouts, named widgets and labels, and the icon-with-caption action that the
 * user-centre forms are made of. Each builder parents what it makes to the given widget.
 * IconAction::scale reapplies the design sizes that iconAction sets.
 */
#include "usercentreforms.h"

#include "basewidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace usercentreform {

// Shared by both box kinds; a null name leaves the object name unset.
template <typename Box>
static Box *plainBox(QWidget *owner, const char *name)
{
    auto *box = new Box(owner);
    if (name)
        box->setObjectName(QLatin1String(name));
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

QVBoxLayout *plainColumn(QWidget *owner, const char *name)
{
    return plainBox<QVBoxLayout>(owner, name);
}

QHBoxLayout *plainRow(QWidget *owner, const char *name)
{
    return plainBox<QHBoxLayout>(owner, name);
}

QWidget *namedWidget(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *namedLabel(QWidget *parent, const char *name, int pointSize, const QString &style)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Zero or a negative size keeps the inherited font untouched.
    if (pointSize > 0) {
        QFont font;
        font.setPointSize(pointSize);
        label->setFont(font);
    }
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

IconAction iconAction(QWidget *parent, const char *columnName, const char *buttonName, const char *captionName)
{
    IconAction action;
    action.column = new QWidget(parent);
    if (columnName)
        action.column->setObjectName(QLatin1String(columnName));
    QVBoxLayout *layout = plainColumn(action.column);
    action.button = new QPushButton(action.column);
    action.button->setObjectName(QLatin1String(buttonName));
    action.button->setFixedSize(80, 80);
    action.button->setCursor(Qt::PointingHandCursor);
    // The 140 x 40 box below is only a minimum, so a longer caption can take more room.
    action.caption = namedLabel(action.column, captionName, 20);
    action.caption->setMinimumSize(140, 40);
    action.caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(action.button, 0, Qt::AlignHCenter);
    layout->addWidget(action.caption, 0, Qt::AlignHCenter);
    return action;
}

void IconAction::scale() const
{
    // Mirrors the 80 x 80, 140 x 40 and 20 pt values of iconAction, so a scaled form keeps its
    // proportions.
    BaseWidget::setWidgetSize(80, 80, button, true);
    BaseWidget::setWidgetFont(caption, 20);
    BaseWidget::setWidgetSize(140, 40, caption, true);
}

} // namespace usercentreform
