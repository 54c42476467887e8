/*
 * A drill-down browser of learned results: course → levels → units → lessons → parts, shown as a
 * grid of tiles three wide. init asks for a course's levels; clicking a tile stores its id and
 * name and asks for the next list, and each answer is drawn by showTiles with a breadcrumb and the
 * depth it stands for (1 to 4). Every request goes through track, which makes it m_latestReply,
 * and each success slot first drops a reply that isStale reports as superseded. The return button
 * steps back one depth by asking again for the parent list, or leaves the browser from depth 0 or
 * 1.
 */
#include "zamtolearnedmenu.h"

#include "entitynetworkreplyholder.h"
#include "logindetailsinfoentity.h"
#include "pupilsees.h"
#include "shelllog.h"
#include "supersededreply.h"
#include "zamtolearneditem.h"
#include "zamtowebhttpapi.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

struct ZamtoLearnedmenu::Form
{
    QWidget *widget = nullptr;
    QPushButton *pushButton_return = nullptr;
    QLabel *labelText = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QWidget *widgetBack = nullptr;
    QGridLayout *gridLayout = nullptr;
};

namespace {
// Tiles per grid row: grid positions, row counts and the width limit all divide by it.
const int kColumns = 3;
}

ZamtoLearnedmenu::ZamtoLearnedmenu(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    setupUi();
    retranslateUi();
    connect(ui->pushButton_return, &QPushButton::clicked, this, &ZamtoLearnedmenu::on_pushButton_return_clicked);
}

ZamtoLearnedmenu::~ZamtoLearnedmenu()
{
    delete ui;
}

void ZamtoLearnedmenu::setupUi()
{
    setObjectName(QStringLiteral("ZamtoLearnedmenu"));
    resize(694, 487);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    ui->widget = new QWidget(this);
    ui->widget->setObjectName(QStringLiteral("widget"));
    ui->widget->setAttribute(Qt::WA_StyledBackground, true);
    ui->widget->setStyleSheet(QStringLiteral("background-color:#ffffff;"));
    ui->widget->setMinimumHeight(60);
    ui->widget->setMaximumHeight(60);
    auto *bar = new QHBoxLayout(ui->widget);
    bar->setSpacing(10);
    bar->setContentsMargins(10, 0, 20, 0);
    ui->pushButton_return = new QPushButton(ui->widget);
    ui->pushButton_return->setObjectName(QStringLiteral("pushButton_return"));
    ui->pushButton_return->setMinimumSize(80, 32);
    ui->pushButton_return->setStyleSheet(QStringLiteral("color:#999999;\nborder:none;\nborder-radius:5px;"));
    QFont buttonFont = ui->pushButton_return->font();
    buttonFont.setPointSize(13);
    ui->pushButton_return->setFont(buttonFont);
    ui->labelText = new QLabel(ui->widget);
    ui->labelText->setObjectName(QStringLiteral("labelText"));
    ui->labelText->setStyleSheet(QStringLiteral("color: #999999;"));
    QFont textFont = ui->labelText->font();
    textFont.setPointSize(12);
    ui->labelText->setFont(textFont);
    bar->addWidget(ui->pushButton_return, 0);
    bar->addWidget(ui->labelText, 4);
    column->addWidget(ui->widget);

    ui->scrollArea = new QScrollArea(this);
    ui->scrollArea->setObjectName(QStringLiteral("scrollArea"));
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->scrollArea->setWidgetResizable(true);
    ui->scrollAreaWidgetContents = new QWidget;
    ui->scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contents = new QVBoxLayout(ui->scrollAreaWidgetContents);
    contents->setSpacing(0);
    contents->setContentsMargins(0, 0, 0, 0);
    ui->widgetBack = new QWidget(ui->scrollAreaWidgetContents);
    ui->widgetBack->setObjectName(QStringLiteral("widgetBack"));
    ui->widgetBack->setAttribute(Qt::WA_StyledBackground, true);
    ui->widgetBack->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    ui->gridLayout = new QGridLayout(ui->widgetBack);
    ui->gridLayout->setSpacing(0);
    ui->gridLayout->setContentsMargins(0, 0, 0, 0);
    ui->gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    contents->addWidget(ui->widgetBack);
    ui->scrollArea->setWidget(ui->scrollAreaWidgetContents);
    column->addWidget(ui->scrollArea);
}

void ZamtoLearnedmenu::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    ui->pushButton_return->setText(QStringLiteral("  < 返回"));
    ui->labelText->setText(QString());
}

void ZamtoLearnedmenu::init(int courseId, QString courseName)
{
    // Depth 0 until the level list arrives, so a return click in the meantime leaves the browser.
    m_depth = 0;
    m_courseName = courseName;
    m_courseId = courseId;
    requestLevelList(courseId);
    // The course name stands alone until showTiles writes the breadcrumb.
    ui->labelText->setText(courseName);
}

void ZamtoLearnedmenu::reset()
{
    if (m_latestReply) {
        disconnect(m_latestReply, nullptr, this, nullptr);
        // Disconnected first, so a reply that finishes after log-out cannot redraw tiles for the
        // account that left.
        m_latestReply->deleteLater();
    }
    m_latestReply = nullptr;
    clearLayout(ui->gridLayout);
    ui->labelText->clear();
    // Ids and names are cleared too, so no breadcrumb or return request can use those of the
    // previous account.
    m_courseId = m_levelId = m_unitId = 0;
    m_courseName.clear();
    m_levelName.clear();
    m_unitName.clear();
    m_lessonName.clear();
    m_depth = 0;
}

EntityNetworkReplyHolder *ZamtoLearnedmenu::track(EntityNetworkReplyHolder *reply)
{
    // Each new request replaces the one before; older replies stay connected, and their signals
    // are filtered by isStale and by the comparison in the failure handler below.
    m_latestReply = reply;
    // The tiles stay as they were: without a word the click would seem to do nothing.
    connect(reply, &EntityNetworkReplyHolder::signal_onFailure, this, [this, reply] {
        if (reply != m_latestReply)
            return;
        // A pupil who has left the browser would be told of tiles they no longer see.
        showLoadFailureWherePupilIs(isShownToPupil(this),
                                    QStringLiteral("learned browser: a list failed after the learner left it"));
    });
    return reply;
}

bool ZamtoLearnedmenu::isStale() const
{
    // Clicks and the way back can overlap with a reply in flight: only the answer to the newest
    // request matches the names and ids remembered for the breadcrumb.
    return isSupersededReply(sender(), m_latestReply);
}

void ZamtoLearnedmenu::requestLevelList(int courseId)
{
    ZamtoWebHttpApi::instance();
    // The reply is tracked before its success is connected, so the slot always compares against
    // this request.
    EntityNetworkReplyHolder *reply = track(ZamtoWebHttpApi::getKivrangetLevelList(this, courseId));
    connect(reply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZamtoLearnedmenu::slot_onGetKivrangetLevelListSuccess);
}

void ZamtoLearnedmenu::requestUnitList(int courseId, int levelId)
{
    ZamtoWebHttpApi::instance();
    EntityNetworkReplyHolder *reply = track(ZamtoWebHttpApi::getKivrangetUnitList(this, courseId, levelId));
    connect(reply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZamtoLearnedmenu::slot_onGetKivrangetUnitListSuccess);
}

void ZamtoLearnedmenu::requestLessonList(int unitId)
{
    ZamtoWebHttpApi::instance();
    EntityNetworkReplyHolder *reply = track(ZamtoWebHttpApi::getKivrangetLessonList(this, unitId));
    connect(reply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZamtoLearnedmenu::slot_onGetKivrangetLessonListSuccess);
}

void ZamtoLearnedmenu::upLoadKivranPart(int lessonId)
{
    qCDebug(lcShell) << "upLoadKivranPart _Part_id:" << lessonId;
    ZamtoWebHttpApi::instance();
    EntityNetworkReplyHolder *reply = track(ZamtoWebHttpApi::getKivrangetLessonpartList(this, lessonId));
    connect(reply, &EntityNetworkReplyHolder::signal_onSuccess, this,
            &ZamtoLearnedmenu::slot_onGetKivrangetPartListSuccess);
}

void ZamtoLearnedmenu::showTiles(const QVector<Tile> &tiles, int depth, const QStringList &crumbs,
                                 ClickSlot onClick, bool skipNonPositive)
{
    // {"English", "Level 1"} becomes "English > Level 1".
    ui->labelText->setText(crumbs.join(QStringLiteral(" > ")));
    // The depth is set with the tiles, so the return button always matches what the grid shows.
    m_depth = depth;
    clearLayout(ui->gridLayout);
    const int widthLimit = tileWidthLimit();
    for (int n = 0; n < tiles.size(); ++n) {
        const Tile &tile = tiles.at(n);
        // Only unit and lesson lists skip ids of 0 or below. n still advances, so a skipped tile
        // leaves its cell empty: ids 5, 0, 7 fill cells (0,0) and (0,2).
        if (skipNonPositive && tile.id <= 0) {
            qCInfo(lcShell) << "learned browser: no tile for id" << tile.id << tile.name;
            continue;
        }
        auto *item = new ZamtoLearnedItem(this);
        item->setData(tile.id, tile.accuracy, tile.completionRate, tile.name);
        // Scaled before it is measured: the unscaled height would cut the lower rows off.
        item->setWidthLimit(widthLimit);
        // The n-th tile goes to row n / 3, column n % 3: n = 4 lands in row 1, column 1.
        ui->gridLayout->addWidget(item, n / kColumns, n % kColumns);
        // Grows the content row by row to the rows used so far (n = 4 gives two tile heights), so
        // the scroll area can reach the last row.
        ui->widgetBack->setMinimumHeight((n / kColumns + 1) * item->height());
        // Part tiles get no click slot, so the parts list is the deepest level.
        if (onClick)
            connect(item, &ZamtoLearnedItem::signal_click, this, onClick);
    }
}

int ZamtoLearnedmenu::tileWidthLimit() const
{
    // Three tiles of the designed width take the whole window width; beside the window border
    // and the scroll bar they must give way a little.
    const int available = ui->scrollArea->width() - ui->scrollArea->verticalScrollBar()->sizeHint().width();
    // At least 1: a scroll area not yet laid out can be narrower than the bar, and a limit of 0
    // would mean no limit at all.
    return qMax(1, available / kColumns);
}

// Reapplies the width limit to the tiles already shown and resizes the content to their rows, for
// when the page changes size.
void ZamtoLearnedmenu::fitTiles()
{
    const int limit = tileWidthLimit();
    int height = 0;
    int lastRow = -1;
    for (int i = 0; i < ui->gridLayout->count(); ++i) {
        // Grid items that are not tiles, or hold no widget at all, are skipped.
        auto *item = qobject_cast<ZamtoLearnedItem *>(ui->gridLayout->itemAt(i)->widget());
        if (!item)
            continue;
        item->setWidthLimit(limit);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        ui->gridLayout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        lastRow = qMax(lastRow, row);
        // Every tile shares the scale and the limit, so the last tile's height serves for every
        // row.
        height = item->height();
    }
    // The last row comes from the grid positions, so cells left empty by skipped ids still count;
    // an empty grid gives −1 + 1 = 0.
    ui->widgetBack->setMinimumHeight((lastRow + 1) * height);
}

void ZamtoLearnedmenu::slot_onGetKivrangetLevelListSuccess(QString response)
{
    if (isStale())
        return;
    HttpEntity<QVector<kivrangetLevelInfo>> entity;
    fromJson(response, entity);
    if (entity.data.isEmpty())
        return;
    QVector<Tile> tiles;
    for (const kivrangetLevelInfo &level : qAsConst(entity.data))
        tiles.append({level.id, level.accuracy.toDouble(), level.completion_rate.toDouble(), level.name});
    showTiles(tiles, 1, {m_courseName}, &ZamtoLearnedmenu::slot_clickLevelInfo, false);
}

void ZamtoLearnedmenu::slot_onGetKivrangetUnitListSuccess(QString response)
{
    if (isStale())
        return;
    HttpEntity<QVector<kivrangetUnitInfo>> entity;
    fromJson(response, entity);
    if (entity.data.isEmpty())
        return;
    QVector<Tile> tiles;
    for (const kivrangetUnitInfo &unit : qAsConst(entity.data))
        tiles.append({unit.id, unit.accuracy, unit.completion_rate, unit.name});
    showTiles(tiles, 2, {m_courseName, m_levelName}, &ZamtoLearnedmenu::slot_clickUnitInfo, true);
}

void ZamtoLearnedmenu::slot_clickLevelInfo(int _id, QString _name)
{
    // The name is kept for the breadcrumb of the unit list; the id is kept for the return from the
    // lesson list.
    m_levelId = _id;
    m_levelName = _name;
    requestUnitList(m_courseId, _id);
}

void ZamtoLearnedmenu::slot_clickUnitInfo(int _id, QString _name)
{
    m_unitId = _id;
    m_unitName = _name;
    requestLessonList(_id);
}

void ZamtoLearnedmenu::slot_clickLessonInfo(int _id, QString _name)
{
    // The lesson id is not kept: the return from parts asks again by m_unitId.
    m_lessonName = _name;
    upLoadKivranPart(_id);
}

void ZamtoLearnedmenu::slot_onGetKivrangetPartListSuccess(QString response)
{
    if (isStale())
        return;
    HttpEntity<QVector<kivrangetPartInfo>> entity;
    fromJson(response, entity);
    if (entity.data.isEmpty())
        return;
    QVector<Tile> tiles;
    for (const kivrangetPartInfo &part : qAsConst(entity.data))
        tiles.append({part.id, part.accuracy, part.completion_rate, part.name});
    // Depth 4 with no click slot: part tiles lead nowhere further.
    showTiles(tiles, 4, {m_courseName, m_levelName, m_unitName, m_lessonName}, nullptr, false);
}

void ZamtoLearnedmenu::on_pushButton_return_clicked()
{
    // The step back is a new request, and the depth changes only when its answer arrives: at depth
    // 4 the lesson list of m_unitId is requested, and its answer sets depth 3.
    switch (m_depth) {
    case 2:
        requestLevelList(m_courseId);
        break;
    case 3:
        requestUnitList(m_courseId, m_levelId);
        break;
    case 4:
        requestLessonList(m_unitId);
        break;
    // Depth 0 or 1 (nothing shown yet, or the level list) leaves the browser.
    default:
        emit signal_learnedmenuReturn();
        break;
    }
}

void ZamtoLearnedmenu::slot_onGetKivrangetLessonListSuccess(QString response)
{
    if (isStale())
        return;
    HttpEntity<QVector<kivrangetLessonInfo>> entity;
    fromJson(response, entity);
    if (entity.data.isEmpty())
        return;
    QVector<Tile> tiles;
    for (const kivrangetLessonInfo &lesson : qAsConst(entity.data))
        tiles.append({lesson.id, lesson.accuracy, lesson.completion_rate, lesson.name});
    // Depth 3, with ids of 0 or below skipped like the units.
    showTiles(tiles, 3, {m_courseName, m_levelName, m_unitName}, &ZamtoLearnedmenu::slot_clickLessonInfo, true);
}

void ZamtoLearnedmenu::resizeEvent(QResizeEvent *event)
{
    const float f = getScaleFactor();
    setWidgetFont(ui->pushButton_return, 13);
    setWidgetFont(ui->labelText, 12);
    ui->pushButton_return->setFixedSize(static_cast<int>(80 * f), static_cast<int>(32 * f));
    ui->widget->setFixedHeight(static_cast<int>(f * 60));
    BaseWidget::resizeEvent(event);
    // Tiles are refitted last, after the header and the base class have taken the new size.
    fitTiles();
}
