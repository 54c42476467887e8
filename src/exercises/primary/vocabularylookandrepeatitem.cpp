/*
 * Builds a word card as a picture box with a row of three trophy labels, and keeps the bound word
 * and its grid index so that a press can report them. The row stays hidden until setTrophy first
 * shows it. bindData and the two style methods rebuild the box's stylesheet around the same
 * picture path, so whichever of them was called last sets the card's look.
 */
#include "vocabularylookandrepeatitem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "stylesheetutil.h"
#include "zoroutermanager.h"

namespace {
const char *const kTrophyOn = "border-image: url(:/images/game/trophy_on.png);background-color: rgba(255, 255, 255,0);";
const char *const kTrophyOff = "border-image: url(:/images/game/trophy_off.png);background-color: rgba(255, 255, 255,0);";
}

VocabularyLookAndRepeatItem::VocabularyLookAndRepeatItem(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // The trophy row and its labels start hidden, even though setupUi gives each label the lit
    // image.
    widget_Flag->hide();
    for (QLabel *flag : {labelFlag, labelFlag_3, labelFlag_4})
        flag->hide();
}

void VocabularyLookAndRepeatItem::setupUi()
{
    setObjectName(QStringLiteral("VocabularyLookAndRepeatItem"));
    resize(182, 173);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_4 = new QVBoxLayout(widget);
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    widgetBg = new QWidget(widget);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    widgetBg->setFixedSize(180, 126);
    verticalLayout_2 = new QVBoxLayout(widgetBg);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_Flag = new QWidget(widgetBg);
    widget_Flag->setObjectName(QStringLiteral("widget_Flag"));
    horizontalLayout = new QHBoxLayout(widget_Flag);
    horizontalLayout->setContentsMargins(0, 12, 0, 0);
    // With expanding spacers on both sides, the three fixed 24x18 labels sit centred along the top
    // of the picture box.
    horizontalLayout->addItem(new QSpacerItem(35, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const auto flag = [this](const char *name) {
        auto *l = new QLabel(widget_Flag);
        l->setObjectName(QLatin1String(name));
        l->setFixedSize(24, 18);
        l->setStyleSheet(QStringLiteral("border-image: url(:/images/game/trophy_on.png);"));
        horizontalLayout->addWidget(l);
        return l;
    };
    labelFlag = flag("labelFlag");
    labelFlag_3 = flag("labelFlag_3");
    labelFlag_4 = flag("labelFlag_4");
    horizontalLayout->addItem(new QSpacerItem(35, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(widget_Flag, 0, Qt::AlignTop);
    verticalLayout_2->addStretch(1);
    verticalLayout_4->addWidget(widgetBg, 0, Qt::AlignCenter);
    verticalLayout->addWidget(widget);
}

QString VocabularyLookAndRepeatItem::picturePath() const
{
    // The word's picture name is resolved to a resource file path and passed through
    // StyleSheetUtil::urlArgument before it goes into url(%1) in the style methods.
    return StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(m_itemData.picture));
}

void VocabularyLookAndRepeatItem::bindData(kivranevents data, int index)
{
    m_itemData = data;
    m_index = index;
    // A new binding always falls back to the normal look, so a card that was selected before loses
    // its border.
    setNormalStyle();
}

void VocabularyLookAndRepeatItem::setNormalStyle()
{
    // Replacing the whole stylesheet drops any selected border and background.
    widgetBg->setStyleSheet(QStringLiteral("QWidget#widgetBg{border-image: url(%1);}").arg(picturePath()));
}

void VocabularyLookAndRepeatItem::setSelectedStyle()
{
    widgetBg->setStyleSheet(
        QStringLiteral("QWidget#widgetBg{border:2px solid #986333;background-color:#d5c9a7;border-image: url(%1);}")
            .arg(picturePath()));
}

void VocabularyLookAndRepeatItem::setTrophy(int n)
{
    // The row is shown on every call, including when n is out of range. In that case the labels
    // keep whatever images they had, which at first is the lit image set in setupUi.
    widget_Flag->setAttribute(Qt::WA_TranslucentBackground, true);
    widget_Flag->show();
    const QList<QLabel *> flags{labelFlag, labelFlag_3, labelFlag_4};
    for (QLabel *f : flags)
        f->show();
    if (n < 0 || n > 3)
        return;
    // For example, n = 2 lights the first two labels and turns the third one off.
    for (int i = 0; i < flags.size(); ++i)
        flags.at(i)->setStyleSheet(QLatin1String(i < n ? kTrophyOn : kTrophyOff));
}

void VocabularyLookAndRepeatItem::setPictureSize(int w, int h)
{
    widgetBg->setFixedSize(w, h);
}

void VocabularyLookAndRepeatItem::mousePressEvent(QMouseEvent *event)
{
    // Only the stored word and index are reported; the grid decides whether the card should look
    // selected.
    emit signal_searchItem(m_itemData, m_index);
    BaseWidget::mousePressEvent(event);
}

void VocabularyLookAndRepeatItem::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    setWidgetSize(180, 126, widgetBg, true);
    for (QLabel *f : {labelFlag, labelFlag_3, labelFlag_4})
        setWidgetSize(24, 18, f, true);
}
