#pragma once
#include <QList>
#include <QPointer>
#include <QVector>

#include "basewidget.h"
#include "clickedlabel.h"
#include "logindetailsinfoentity.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// A lesson's parts, one label each, over the whole main window. Filled by the lesson guide when a
// lesson opens (loadData) and by the lesson menu after a part (loadCurrentPartList).
class ZamtoSelectLessonSubMenuWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoSelectLessonSubMenuWidget(QWidget *parent = nullptr);
    ~ZamtoSelectLessonSubMenuWidget() override;

    void loadData(const QVector<kivrangetPartInfo> parts);
    void openContinuePart();
    void loadCurrentPartList(QList<kivrangetPartInfo> parts);
    void setShowFlag(bool flag);

    bool showFlag() const { return m_showFlag; }
    ClickedLabel *continueLabel() const { return m_continueLabel; }
    QVector<ClickedLabel *> partLabels() const { return m_partLabels; }
    static bool isHighlighted(const ClickedLabel *label);

signals:
    void signal_currentCourseFinish(bool _flag);
    void signal_clickPartItem(ClickedLabel *_partItem);

public slots:
    void slot_clickPartItem(ClickedLabel *_partItem);

private slots:
    void on_pushButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Form;
    // Empties the label column; the old labels go with the next event-loop turn, unseen.
    void clearLabels();
    ClickedLabel *addLabel(const kivrangetPartInfo &part, int count, int index, bool highlighted);
    void sizeLabel(ClickedLabel *label);
    // The column scrolls only when the labels need more height than the menu has.
    void fitPartList();
    // Scrolls the column to the highlighted part once the menu's layout has settled: after a part
    // the next one may lie below the rows the menu shows.
    void revealHighlighted();

    Form *ui = nullptr;
    bool m_showFlag = false;
    QPointer<ClickedLabel> m_continueLabel;
    QVector<ClickedLabel *> m_partLabels;
};
