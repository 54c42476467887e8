#pragma once
#include <QPointer>
#include <QString>
#include <QVector>

#include "basewidget.h"

class EntityNetworkReplyHolder;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ZamtoLearnedItem;

// The learned-course browser of the home page: one course's levels, a level's units, a unit's
// lessons and a lesson's parts as tiles with their rates, under a breadcrumb of the path walked.
// Every list is asked of the server again; a failed or empty reply leaves the page as it is.
class ZamtoLearnedmenu : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoLearnedmenu(QWidget *parent = nullptr);
    ~ZamtoLearnedmenu() override;

    void init(int courseId, QString courseName);
    // Back to its start (at log-out): no tiles, no path, no request of the account left.
    void reset();

    int courseId() const { return m_courseId; }
    // 0 after init, then 1 levels, 2 units, 3 lessons, 4 parts shown.
    int depth() const { return m_depth; }

signals:
    void signal_learnedmenuReturn();

public slots:
    void slot_onGetKivrangetLevelListSuccess(QString response);
    void slot_onGetKivrangetUnitListSuccess(QString response);
    void slot_clickLevelInfo(int _id, QString _name);
    void slot_clickUnitInfo(int _id, QString _name);
    void slot_clickLessonInfo(int _id, QString _name);
    void slot_onGetKivrangetPartListSuccess(QString response);
    void on_pushButton_return_clicked();
    void slot_onGetKivrangetLessonListSuccess(QString response);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Form;
    struct Tile
    {
        int id = 0;
        double accuracy = 0;
        double completionRate = 0;
        QString name;
    };
    using ClickSlot = void (ZamtoLearnedmenu::*)(int, QString);

    void setupUi();
    void retranslateUi();
    void requestLevelList(int courseId);
    void requestUnitList(int courseId, int levelId);
    void requestLessonList(int unitId);
    void upLoadKivranPart(int lessonId);
    EntityNetworkReplyHolder *track(EntityNetworkReplyHolder *reply);
    bool isStale() const;
    // Replaces the grid; `onClick` null leaves the tiles unconnected. Elements whose id is 0 or
    // less get no tile when `skipNonPositive` is set, and their cell stays empty.
    void showTiles(const QVector<Tile> &tiles, int depth, const QStringList &crumbs, ClickSlot onClick,
                   bool skipNonPositive);
    int tileWidthLimit() const;
    // Follows the window's size: tile widths and the grid's height.
    void fitTiles();

    Form *ui = nullptr;
    // The last request of any kind: only its reply may change the page.
    QPointer<EntityNetworkReplyHolder> m_latestReply;
    int m_courseId = 0;
    int m_levelId = 0;
    int m_unitId = 0;
    QString m_courseName;
    QString m_levelName;
    QString m_unitName;
    QString m_lessonName;
    int m_depth = 0;
};
