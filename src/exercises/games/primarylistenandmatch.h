#pragma once
#include <QList>
#include <QPoint>
#include <memory>

#include "listenandmatchform.h"
#include "pageneeds.h"
#include "primarygamepage.h"

class DragFilter;
class MyLabel;
class QLabel;

// Up to four pictures in a row, an empty answer field under each and their words below in a
// shuffled order. The game asks for the pictures one after the other; the pupil drags the word
// of the requested picture onto the field under it. Each request is decided by the two-strike
// rule; after the last one the bottom bar comes back and the next event follows.
class PrimaryListenAndMatch : public PrimaryGamePage
{
    Q_OBJECT
public:
    explicit PrimaryListenAndMatch(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    // The form has four columns: only the first four pictures and their words take part.
    static constexpr int kPlaces = ListenAndMatchForm::kPlaces;

    QList<QLabel *> pictureLabels() const { return m_form->pictures(); }
    QList<QLabel *> answerLabels() const { return m_form->answers(); }
    QList<MyLabel *> wordLabels() const { return m_form->words(); }
    int request() const { return m_itemNum; }
    // The answer field (0 to 3) the label's centre lies on, borders included; -1 for none.
    int fieldUnder(const QLabel *label) const;

public slots:
    void updateStyle();

protected:
    void loadGame(const kivranevents &_event, int _currentOperateNum) override;
    void playRequest() override;
    void requestDecided() override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void setBackGroundIamge();
    void chooseItemFinish(QLabel *label, const QPoint &takenFrom);
    int pairs() const;

    std::unique_ptr<ListenAndMatchForm> m_form;
    DragFilter *m_drag = nullptr;
    QPoint m_newPoint;
    int m_contentId = 0;
};
