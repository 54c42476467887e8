#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "basewidget.h"
#include "logindetailsinfoentity.h"

class ClickedLabel;
class QPushButton;

// Part menu of a lesson whose parts come in named groups: a tab per group over a dimmed main
// window, the selected group's parts under the tabs.
class ZamtoSelectVokLessonMenuItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoSelectVokLessonMenuItem(QWidget *parent = nullptr);
    ~ZamtoSelectVokLessonMenuItem() override;

    void loadData(QMap<QString, QList<kivrangetPartInfo>> groups, const QList<QString> &keys);
    QList<kivrangetPartInfo> getPartList() const { return m_partList; }

    QList<QPushButton *> tabButtons() const { return m_tabButtons; }
    QList<ClickedLabel *> partLabels() const;
    static bool isSelectedTab(const QPushButton *button);

signals:
    void signal_currentCourseFinish(bool);

private slots:
    void slot_clickPartItem(ClickedLabel *_partItem);
    void slot_clickTitleBtn();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Form;
    void styleTab(QPushButton *button, bool selected);
    void buildPartLabels();
    void resetRouterCounters();

    Form *ui = nullptr;
    QMap<QString, QList<kivrangetPartInfo>> m_partGroups;
    QList<QString> m_groupKeys;
    QList<kivrangetPartInfo> m_partList;
    QList<QPushButton *> m_tabButtons;
    int m_fontSize = 12;
};
