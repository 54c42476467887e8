#pragma once
#include <QList>
#include <QPointer>

#include "juniorpage.h"
#include "pageneeds.h"

class MVocabularyReadSRItemWidget;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

// A word browser: the current word's picture and text, its items played one after the other,
// and every word of the part in a strip of picture tiles with the current one framed. The
// learner goes on with the page's own "NEXT" or a tile; "NEXT" on the last word ends the part.
// Nothing is scored.
class MVocabularyListeningWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit MVocabularyListeningWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    static bool passesOver(const kivranevents &event);

    void setAllEventList(kivranevents_t _events);
    void loadData(const kivranevents _event, const int _step) override;

    int currentOperateNum() const { return m_currentOperateNum; }

private slots:
    void operaterMedia(kivranDataListItem _itemInfo);
    void slot_playOverThenNext(QString _invoker) override;
    void slot_currentRowChanged(QListWidgetItem *item);
    void on_pushButton_next_clicked();

protected:
    using JuniorPage::operaterMedia;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void showCover(const kivranevents &event);
    // Plays item n of the current word with its title; false when the word has no such item.
    bool playItem(int n);
    void renderTile(int row, bool framed);

    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetBackPic = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *coverImageView = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *pushButton_next = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *subTitleLabel = nullptr;
    QListWidget *listWidget = nullptr;

    int m_currentOperateNum = 0;
    int m_itemNum = 0;
    kivranevents_t m_allEventsList;
    QList<QPointer<MVocabularyReadSRItemWidget>> m_itemWidgetList;
};
