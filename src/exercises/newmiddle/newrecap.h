#pragma once
#include <QPoint>
#include <QVector>

#include "newmiddlepage.h"
#include "pageneeds.h"

class MyLabel;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ReadingSrItem;

// The sentences of a recap, shuffled, as a list the learner puts in order by dragging; "完成"
// checks the order against the event's own. Behind "查看原文" the part's passage.
class NewRecap : public NewMiddlePage
{
    Q_OBJECT
public:
    explicit NewRecap(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void setKivranEvents(const QVector<kivranevents> &events, int displayArticle);
    void loadData(const kivranevents _event, const int _step) override;

    // Two answer texts are the same sentence: trimmed, without the punctuation marks.
    static QString comparable(const QString &text);

public slots:
    void on_pushButton_finish_clicked();
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void on_pushButtonText_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange) override;
    void dropLabel(MyLabel *label);
    bool rightAt(int i) const;

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QWidget *widget_2 = nullptr;
    QPushButton *pushButtonText = nullptr;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *verticalLayout_Items = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButton_finish = nullptr;
    QWidget *widget_readingSr = nullptr;
    ReadingSrItem *m_readingSrItem = nullptr;

    kivranevents m_kivranevents;
    QVector<kivranDataListItem> m_randomItems;
    QList<MyLabel *> m_itemLabels;
    QList<MyLabel *> m_labels;
    MyLabel *m_moveLabel = nullptr;
    MyLabel *m_dragged = nullptr;
    QPoint m_pressPos;
    bool m_isPlaying = false;
    bool m_settled = false;
    // Its own cues: "chooseAgain" at the first wrong order, "end" at the second.
    AnswerRules::TwoStrikeRetry m_retry{{{27, QStringLiteral("yes")},
                                         {26, QStringLiteral("chooseAgain")},
                                         {26, QStringLiteral("end")},
                                         true,
                                         true}};
};
