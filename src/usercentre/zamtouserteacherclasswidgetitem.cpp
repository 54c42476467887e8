/*
 * Builds, in code, one clickable card for a class. The card has a title row (class name, follower
 * count, school), a middle row of captioned figures of which only today's learner count stays
 * visible, and a bottom row of up to three of today's top learners. setupUi creates every widget
 * into m_ui through the usercentreform helpers, and retranslateUi must follow it because it writes
 * captions into those labels. bindData fills the labels from a kivrangetClassDataInfo and keeps a
 * copy, which mouseReleaseEvent emits through signal_clickclasss. Each resize reapplies the
 * BaseWidget scale to fonts, fixed heights and avatar sizes.
 */
#include "zamtouserteacherclasswidgetitem.h"

#include "downloadutil.h"
#include "usercentreforms.h"
#include "usercentrelog.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace usercentreform;

namespace {
// Scopes the style sheet to one label by its object name, so the default head picture and the
// rounding reach only that avatar and never the card's other labels; for "label_userOneAvatar" the
// selector is QLabel#label_userOneAvatar.
QString avatarStyle(const QString &labelName)
{
    // The 15 px radius is half of the 30 × 30 size that makeLearner fixes for each avatar.
    return QStringLiteral("QLabel#%1{border-image: url(:/images/userhead.png);border-radius:15px;}").arg(labelName);
}
} // namespace

zamtoUserTeacherClassWidgetItem::zamtoUserTeacherClassWidgetItem(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    // The widgetTime and widgetDay columns are built and laid out, then hidden, so only widget_3
    // shows between the two spacers; bindData still writes their values.
    m_ui.widgetTime.widget->hide();
    m_ui.widgetDay.widget->hide();
}

// Builds one captioned figure on a new named child of parent: a small grey caption over a large
// blue value in a plain column. The 25:55 stretches give the value about two thirds of the height
// until applyScale fixes the two heights at the scaled 25 and 50.
zamtoUserTeacherClassWidgetItem::Column zamtoUserTeacherClassWidgetItem::makeColumn(QWidget *parent,
                                                                                      const char *name,
                                                                                      const char *captionName,
                                                                                      const char *valueName)
{
    Column column;
    column.widget = namedWidget(parent, name);
    QVBoxLayout *layout = plainColumn(column.widget);
    column.caption = namedLabel(column.widget, captionName, 12, QStringLiteral("color: #999999;"));
    column.caption->setAlignment(Qt::AlignCenter);
    column.value = namedLabel(column.widget, valueName, 24, QStringLiteral("color:#5ac8fc;"));
    column.value->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(column.caption);
    layout->addWidget(column.value);
    layout->setStretch(0, 25);
    layout->setStretch(1, 55);
    return column;
}

// Builds one learner slot: a 30 × 30 avatar beside a column of study time over name, with
// stretches 35:115 leaving most of the width to the text. rightMargin pads only that text column;
// setupUi passes 12 to the slot laid out rightmost and 0 to the others.
zamtoUserTeacherClassWidgetItem::Learner zamtoUserTeacherClassWidgetItem::makeLearner(
    QWidget *parent, const char *name, const char *avatarName, const char *timeName, const char *nameName,
    int rightMargin)
{
    Learner learner;
    learner.widget = namedWidget(parent, name);
    QHBoxLayout *row = plainRow(learner.widget);
    learner.avatar = namedLabel(learner.widget, avatarName);
    learner.avatar->setFixedSize(30, 30);
    // The selector is the avatar's own object name, and bindData's download targets "QLabel#" +
    // objectName, so the two stay in step if a name changes.
    learner.avatar->setStyleSheet(avatarStyle(QLatin1String(avatarName)));
    auto *column = new QVBoxLayout();
    column->setSpacing(0);
    column->setContentsMargins(6, 0, rightMargin, 0);
    const QString grey = QStringLiteral("color:#999999;");
    learner.time = namedLabel(learner.widget, timeName, 12, grey);
    learner.name = namedLabel(learner.widget, nameName, 12, grey);
    column->addWidget(learner.time);
    column->addWidget(learner.name);
    row->addWidget(learner.avatar);
    row->addLayout(column);
    row->setStretch(0, 35);
    row->setStretch(1, 115);
    return learner;
}

void zamtoUserTeacherClassWidgetItem::setupUi()
{
    setObjectName(QStringLiteral("zamtoUserTeacherClassWidgetItem"));
    resize(729, 220);
    setFocusPolicy(Qt::StrongFocus);
    // The card and widget_bg get the same border image, each scoped by object name so that no
    // child widget inherits it.
    setStyleSheet(QStringLiteral("QWidget#zamtoUserTeacherClassWidgetItem{border-image: url(:/images/teacher_bg.png);}"));
    m_ui.verticalLayout = plainColumn(this);

    m_ui.widget_bg = namedWidget(this, "widget_bg");
    m_ui.widget_bg->setStyleSheet(QStringLiteral("QWidget#widget_bg{border-image: url(:/images/teacher_bg.png);}"));
    m_ui.verticalLayout_bg = plainColumn(m_ui.widget_bg);
    m_ui.verticalLayout->addWidget(m_ui.widget_bg);

    // Title row: display name, member count, school.
    m_ui.widgetTitle = namedWidget(m_ui.widget_bg, "widgetTitle");
    QHBoxLayout *title = plainRow(m_ui.widgetTitle);
    title->setContentsMargins(12, 12, 0, 0);
    m_ui.labelClassName = namedLabel(m_ui.widgetTitle, "labelClassName", 20, QStringLiteral("color:#000000;"));
    m_ui.label_Total_users = namedLabel(m_ui.widgetTitle, "label_Total_users", 14, QStringLiteral("color:#999999;"));
    m_ui.label_school = namedLabel(m_ui.widgetTitle, "label_school", 14, QStringLiteral("color: #666666;"));
    m_ui.label_school->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->addWidget(m_ui.labelClassName);
    title->addWidget(m_ui.label_Total_users);
    title->addWidget(m_ui.label_school);
    // The 150:70:670 stretches give most of the row to the school label, which is right-aligned so
    // it ends at the card's right edge.
    title->setStretch(0, 150);
    title->setStretch(1, 70);
    title->setStretch(2, 670);

    // Middle row: only today's learner count is shown.
    m_ui.widget_Middle = namedWidget(m_ui.widget_bg, "widget_Middle");
    // This is only the starting height; applyScale replaces it with getScaleValue(80) on each
    // resize.
    m_ui.widget_Middle->setFixedHeight(80);
    QHBoxLayout *middle = plainRow(m_ui.widget_Middle);
    m_ui.widgetTime = makeColumn(m_ui.widget_Middle, "widgetTime", "label_tilte2", "label_total_time");
    m_ui.widgetDay = makeColumn(m_ui.widget_Middle, "widgetDay", "label", "label_totalClassUser");
    m_ui.widget_3 = makeColumn(m_ui.widget_Middle, "widget_3", "label_2", "label_study_user_count");
    middle->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    middle->addWidget(m_ui.widgetTime.widget);
    middle->addWidget(m_ui.widgetDay.widget);
    middle->addWidget(m_ui.widget_3.widget);
    middle->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The five entries match the five items added above: spacer, three columns, spacer. The equal
    // 195 spacers keep the visible column centred, so adding or removing an item means changing
    // this array and the loop bound together.
    const int middleStretches[] = {195, 170, 170, 170, 195};
    for (int i = 0; i < 5; ++i)
        middle->setStretch(i, middleStretches[i]);

    // Bottom row: today's top learners, the first one rightmost.
    m_ui.widgetStudystar = namedWidget(m_ui.widget_bg, "widgetStudystar");
    m_ui.widgetStudystar->setStyleSheet(QStringLiteral("color:#5ac8fc;"));
    QHBoxLayout *stars = plainRow(m_ui.widgetStudystar);
    stars->setContentsMargins(12, 0, 0, 0);
    m_ui.label_3 = namedLabel(m_ui.widgetStudystar, "label_3", 12, QStringLiteral("color:#999999;"));
    m_ui.widget = namedWidget(m_ui.widgetStudystar, "widget");
    QHBoxLayout *learners = plainRow(m_ui.widget);
    // Slots are added left to right as widget_three, widget_two, widget_one, while bindData fills
    // widget_one first, so the first learner in the list stands rightmost.
    m_ui.widget_three = makeLearner(m_ui.widget, "widget_three", "label_userOneAvatar", "label_OneStudyTime",
                                    "label_OneUserName", 0);
    m_ui.widget_two = makeLearner(m_ui.widget, "widget_two", "label_userTwoAvatar", "label_TwoStudyTime",
                                  "label_TwoUserName", 0);
    m_ui.widget_one = makeLearner(m_ui.widget, "widget_one", "label_useThreeAvatar", "label_ThreeStudyTime",
                                  "label_THreeUserName", 12);
    learners->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    learners->addWidget(m_ui.widget_three.widget);
    learners->addWidget(m_ui.widget_two.widget);
    learners->addWidget(m_ui.widget_one.widget);
    // The leading spacer takes 160 and each slot 150, so the slots pack towards the right.
    const int learnerStretches[] = {160, 150, 150, 150};
    for (int i = 0; i < 4; ++i)
        learners->setStretch(i, learnerStretches[i]);
    stars->addWidget(m_ui.label_3);
    stars->addWidget(m_ui.widget);

    m_ui.verticalLayout_bg->addWidget(m_ui.widgetTitle);
    m_ui.verticalLayout_bg->addWidget(m_ui.widget_Middle);
    m_ui.verticalLayout_bg->addWidget(m_ui.widgetStudystar);
    // The 50:80:66 stretches share widget_bg's height among the title, middle and learner rows.
    m_ui.verticalLayout_bg->setStretch(0, 50);
    m_ui.verticalLayout_bg->setStretch(1, 80);
    m_ui.verticalLayout_bg->setStretch(2, 66);
}

// Sets only the fixed captions; every figure and name comes from bindData.
void zamtoUserTeacherClassWidgetItem::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_ui.widgetTime.caption->setText(QStringLiteral("学习得分"));
    m_ui.widgetDay.caption->setText(QStringLiteral("学习效果"));
    m_ui.widget_3.caption->setText(QStringLiteral("今天学习人数"));
    m_ui.label_3->setText(QStringLiteral("今日学习之星:"));
}

// Keeps a copy of info for the click signal, then writes each label; every value label gets a unit
// suffix through tr, and the follower count is wrapped around its number.
void zamtoUserTeacherClassWidgetItem::bindData(const kivrangetClassDataInfo info)
{
    m_classDataInfo = info;
    m_ui.labelClassName->setText(info.nickname);
    m_ui.label_school->setText(info.schoolName);
    m_ui.widget_3.value->setText(QString::number(info.per_day_study_user_count) + tr("人"));
    m_ui.widgetDay.value->setText(info.StudyReuslt + tr("分"));
    // The 'g' format with six significant digits shows 87.5 as "87.5" and 123.456789 as "123.457".
    m_ui.widgetTime.value->setText(QString::number(info.totalScores, 'g', 6) + tr("分"));
    m_ui.label_Total_users->setText(tr("(共") + QString::number(info.follower_count) + tr("人)"));

    // The array copies the slot structs in fill order, widget_one first; the copies hold the same
    // widget pointers, so writing through them changes the card's own labels.
    const Learner places[] = {m_ui.widget_one, m_ui.widget_two, m_ui.widget_three};
    // Every slot is hidden first, so a rebind with fewer learners leaves no learner of an earlier
    // class showing.
    for (const Learner &place : places)
        place.widget->hide();
    qCInfo(lcUserCentre) << "_wkivrangetUserDataInfoItem response:" << info.per_day_study_top_user.size();
    // At most three learners show. A list of five shows indices 0 to 2; a list of one shows only
    // widget_one; an empty list leaves all three hidden.
    for (int i = 0; i < info.per_day_study_top_user.size() && i < 3; ++i) {
        const kivranTopUserInfo &learner = info.per_day_study_top_user.at(i);
        const Learner &place = places[i];
        place.widget->show();
        place.name->setText(learner.name);
        // The study time is text with "H" appended, so "1.5" shows as "1.5H".
        place.time->setText(learner.studyTime + QStringLiteral("H"));
        // Without an address the default picture stays (an empty one would blank it).
        if (!learner.avatar_url.isEmpty())
            DownloadUtil::downloadImage(this, learner.avatar_url, place.avatar,
                                        QStringLiteral("QLabel#") + place.avatar->objectName(), false, QString(),
                                        QString());
    }
}

// Any mouse release on the card emits the stored data before the base class handles the event;
// before any bindData the data is default-constructed.
void zamtoUserTeacherClassWidgetItem::mouseReleaseEvent(QMouseEvent *event)
{
    emit signal_clickclasss(m_classDataInfo);
    BaseWidget::mouseReleaseEvent(event);
}

// getScaleFactor runs before any scaled font or value below. The design point sizes here repeat
// those in setupUi, so a size changed in one place must change in the other.
void zamtoUserTeacherClassWidgetItem::applyScale()
{
    getScaleFactor();
    setWidgetFont(m_ui.labelClassName, 20);
    setWidgetFont(m_ui.label_Total_users, 14);
    setWidgetFont(m_ui.label_school, 14);
    // The fixed heights and the avatars grow with the fonts, or larger windows cut the figures.
    m_ui.widget_Middle->setFixedHeight(getScaleValue(80));
    for (const Column &column : {m_ui.widgetTime, m_ui.widgetDay, m_ui.widget_3}) {
        setWidgetFont(column.caption, 12);
        setWidgetFont(column.value, 24);
        // The scaled caption and value heights add up to 75 design pixels, which fit inside the
        // scaled 80 of widget_Middle.
        column.caption->setFixedHeight(getScaleValue(25));
        column.value->setFixedHeight(getScaleValue(50));
    }
    setWidgetFont(m_ui.label_3, 12);
    for (const Learner &learner : {m_ui.widget_one, m_ui.widget_two, m_ui.widget_three}) {
        setWidgetFont(learner.time, 12);
        setWidgetFont(learner.name, 12);
        // Resizes each avatar from the same 30 × 30 design size that makeLearner fixes.
        setWidgetSize(30, 30, learner.avatar, true);
    }
}

void zamtoUserTeacherClassWidgetItem::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, then the card rescales so fonts and heights follow
    // each new size.
    BaseWidget::resizeEvent(event);
    applyScale();
}
