#pragma once
#include <QList>
#include <QVector>

#include "answerrules.h"
#include "exercisepage.h"
#include "pageneeds.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class VocabularyLookAndRepeatItem;

// What the three vocabulary grids share: the part's words as picture cards, two a row, in a
// scroll area beside a panel; the panel's colour by school type; the word's sound on a click,
// alternating with its second sound on repeated clicks of one card; the child steps of the
// current word (the word spoken for a score, its sound heard again); and the cards' size with the
// window. Each grid has its own step machine on top.
class VocabularyGridPage : public ExercisePage
{
    Q_OBJECT
public:
    explicit VocabularyGridPage(QWidget *parent = nullptr);

    // Which of a word's steps the grid runs: every one, or those after the first, whose place the
    // learner's own recording takes (look-and-listen: each recording's end runs the next step).
    enum class WordSteps { All, AfterHerRecording };
    // What every grid needs: its cards are the words of the part's dataList, from the first to the
    // last, after which it ends the part; the grids state the rest of their needs on this. A grid
    // of no word shows nothing and waits, blank; one that goes through its words by itself
    // (`goesThroughWords`) goes through none after the part's introduction, if it plays one, and
    // ends the part. A word is said for a score where a step it runs is "sr".
    static PageNeeds wordNeeds(bool goesThroughWords = false, WordSteps steps = WordSteps::All);

    QList<VocabularyLookAndRepeatItem *> items() const { return m_itemList; }

public slots:
    virtual void slot_searchItem(kivranevents _data, int _num) = 0;
    void updateStyle();

protected:
    // The two forms of the grids: the plain panel of look-and-repeat (a video and the word), and
    // the coloured one with a large picture above the word.
    struct Form
    {
        QString pageStyle;
        QList<int> stretches;     // spacer, panel, spacer, grid, spacer
        bool picture = false;     // the panel's large picture, under the video
        QString panelStyle;       // empty: the school type's colour (updateStyle)
        QString textStyle;
        int textPoints = 15;
        int partFinishMs = 200;   // after the last word's steps, before the part ends
    };
    void setupGrid(const Form &form);

    // Takes the event and the part's words: the first word current with its steps, its own
    // retry, the prompts taken, the grid filled (cardMinHeight > 0 gives every card that height of
    // the 960 x 600 design, scaled with the window).
    void loadWords(const kivranevents &event, int step, int cardMinHeight);
    // The current card's index: the first card while none is current, -1 for an empty grid.
    int currentCard() const;
    const kivranevents *currentWord() const;
    VocabularyLookAndRepeatItem *currentItem() const;
    // Makes card i current with its own steps from the first and a retry of its own; whatever
    // was awaited for the word before no longer acts.
    void turnToWord(int i);
    // The same without moving the current card (the click rule moves it).
    void prepareWord(int i);
    // The next card's sound, or the end of the part after the last card (from no current card,
    // -1, the next is the first).
    void nextItem();

    // The panel beside each media step (a video is in its place by then).
    void mediaShown(StepMedia what, const QString &) override { showPanel(what); }
    virtual void showPanel(StepMedia what) = 0;
    void showWordInPanel(bool picture);
    void playSound(const kivranchildEventsItem &sound);
    // "sr" speaks the current word for a score; "repeat" hears its first sound again ("end");
    // "record" and "replay" as every page; any other step does nothing.
    void operaterchildEvents(const kivranchildEventsItem &item);
    // Runs the current word's step at m_childIndex; false when there is none.
    bool runCurrentStep();
    // The click sound of card _num, with the selected look: click_1, or click_2 on a repeated
    // click when the card has one. Returns true when the second sound played.
    bool playClickSound(int _num);
    // The judged attempt as the primary rule answers it (one retry per word).
    struct Judged
    {
        bool scored;
        int score;
        bool right;
        AnswerRules::TwoStrikeRetry::Outcome outcome;
    };
    Judged judgeWord(const QString &json);
    // The cards follow the window's scale; the panel picture its height.
    void zoom();
    void resizeEvent(QResizeEvent *event) override;

    QWidget *widgetBg = nullptr;
    QWidget *widgetVideoBg = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetVideo = nullptr;
    QVBoxLayout *verticalLayout_Video = nullptr;
    QLabel *labelPic = nullptr;
    QLabel *labelText = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QGridLayout *gridLayout = nullptr;

    QVector<kivranevents> m_dataList;
    QVector<kivranchildEventsItem> m_childEvents;
    int m_currentIndex = 0;
    int m_childIndex = 0;
    bool m_isSecondClick = false;
    QList<VocabularyLookAndRepeatItem *> m_itemList;
    AnswerRules::TwoStrikeRetry m_retry;
    int m_textPoints = 15;
    int m_partFinishMs = 200;
    int m_cardMinHeight = 0;
    bool m_coloursBySchool = false;
};
