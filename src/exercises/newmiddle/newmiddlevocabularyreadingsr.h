#pragma once
#include <QVector>

#include "newmiddlepage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

// Words read aloud one after the other: the word's picture, the word with its marked letters and
// its translation, its audio, then the learner's reading scored word by word. The page walks the
// part's words itself: "NEXT" or a tile of the strip moves to another word, and "NEXT" on the last
// word ends the part.
class NewMiddleVocabularyReadingSr : public NewMiddlePage
{
    Q_OBJECT
public:
    explicit NewMiddleVocabularyReadingSr(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void setKivranEvents(const QVector<kivranevents> &events);
    void loadData(const kivranevents event, const int step) override;

    // The answer with every occurrence of the marked letters in red, or the answer as it is when
    // they do not occur in it.
    static QString markedText(const kivranevents &word);

public slots:
    void slot_playSystemFinished(QString _str);
    void slot_playSystemMedia(int _index, QString _flag);
    void slot_operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange);
    void slot_playerFinished();
    void slot_showSR();
    void slot_finishedSR(QString jsonStr);
    void on_pushButton_next_clicked();
    void slot_currentRowChanged(QListWidgetItem *item);
    void updateText();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void operaterMedia(QString _mediaType, QString _mediaFile, QString _timeRange) override;
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;
    void slot_recordFinish(QString _jsonStr) override;

private:
    void setupUi();
    void renderTile(int row, bool finished);
    void showCover();
    // The word strip's cells and height at the window's scale.
    static QSize stripCell();
    void fitStrip();

    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widgetPic = nullptr;
    PictureBox *coverBox = nullptr;
    QLabel *coverImageView = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButton_next = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *labelText = nullptr;
    QListWidget *listWidget = nullptr;

    kivranevents m_kivranevents;
    QVector<kivranevents> m_events;
    int m_currentRow = 0;
    QString m_srText;
    AnswerRules::TwoStrikeRetry m_retry{{{27, QStringLiteral("playNext")},
                                         {26, QStringLiteral("playAgain")},
                                         {26, QStringLiteral("playNext")},
                                         true,
                                         true}};
};
