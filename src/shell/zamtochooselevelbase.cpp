/*
 * Builds the form that both level tile kinds share and holds the level that a tile shows. A
 * subclass calls setupTile in its constructor, storeLevel from its setData override and scaleTile
 * from its resizeEvent. A mouse release anywhere on the tile emits the stored index.
 */
#include "zamtochooselevelbase.h"

#include <QHBoxLayout>
#include <QLabel>

ZamtoChooseLevelBase::ZamtoChooseLevelBase(QWidget *parent) : BaseWidget(parent) {}

// The base version ignores its arguments; the tile kinds override it and call storeLevel.
void ZamtoChooseLevelBase::setData(kivrangetLevelInfo level, int index)
{
    Q_UNUSED(level)
    Q_UNUSED(index)
}

void ZamtoChooseLevelBase::setupTile(const QString &objectName, const QString &widgetStyle)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 60);
    setMinimumSize(0, 60);
    setMaximumHeight(60);
    // Selected by object name, so only the outer tile is transparent and the inner bar's own sheet
    // is not overridden.
    setStyleSheet(QStringLiteral("QWidget#%1\n{\nbackground-color: rgba(255, 255, 255, 0);\n}").arg(objectName));
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setStyleSheet(widgetStyle);
    auto *inner = new QHBoxLayout(widget);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    label_name = new QLabel(QStringLiteral("TextLabel"), widget);
    label_name->setObjectName(QStringLiteral("label_name"));
    QFont font = label_name->font();
    font.setPointSize(18);
    label_name->setFont(font);
    label_name->setStyleSheet(QStringLiteral("color: #F99033;"));
    label_name->setAlignment(Qt::AlignCenter);
    inner->addWidget(label_name);
    outer->addWidget(widget);
}

void ZamtoChooseLevelBase::storeLevel(const kivrangetLevelInfo &level, int index)
{
    m_id = level.id;
    m_accuracy = level.accuracy;
    m_completion_rate = level.completion_rate;
    m_name = level.name;
    m_index = index;
    // Needs label_name, so setupTile must have run before this.
    label_name->setText(level.name);
}

void ZamtoChooseLevelBase::scaleTile()
{
    const float f = getScaleFactor();
    // Truncates: a factor of 1.5 gives 90, and 1.33 gives 79.
    const int height = static_cast<int>(60.0f * f);
    setMaximumHeight(height);
    setMinimumHeight(height);
    setWidgetFont(label_name, 18);
}

void ZamtoChooseLevelBase::mouseReleaseEvent(QMouseEvent *event)
{
    // Sends the position in the list, not the level's id.
    emit signal_clickZamtoChooseLevelItem(m_index);
    BaseWidget::mouseReleaseEvent(event);
}
