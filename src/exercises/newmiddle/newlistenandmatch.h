#pragma once
#include <QMap>
#include <QPoint>
#include <QVector>

#include <memory>

#include "listenandmatchform.h"
#include "newmiddlepage.h"
#include "pageneeds.h"

class DragFilter;
class MyLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// Three or four pictures in a row, an answer slot under each and the matching words below in
// shuffled order: the learner drags each word onto the slot under its picture. A wrong drop sends
// the word back; a word released before (after a drop or a plain click) is retired by its next
// wrong drop. Each finished word's own audio follows its cue.
class NewListenAndMatch : public NewMiddlePage
{
    Q_OBJECT
public:
    explicit NewListenAndMatch(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void loadData(const kivranevents event, const int step) override;
    // Only four pairs have a place on the page.
    static constexpr int kPlaces = ListenAndMatchForm::kPlaces;

public slots:
    void slot_playOverThenNext(QString _str) override;
    void slot_playSystemFinish(QString _str) override;
    void updateStyle();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void setBackGroundIamge();
    void chooseItemFinish(QLabel *label, const QPoint &takenFrom);
    void clearMatchedItems();
    void finishCheck();
    int pairs() const;

    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetBg = nullptr;
    std::unique_ptr<ListenAndMatchForm> m_form;

    kivranevents m_kivranevents;
    int m_matchIndex = 0;
    QPoint m_newPoint;
    QList<QLabel *> m_doneLabels;
    QMap<QLabel *, QLabel *> m_matchedLabels;
    int m_droppedPayload = 0;
    DragFilter *m_drag = nullptr;
};
