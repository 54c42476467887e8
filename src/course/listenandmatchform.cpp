/*
 * Builds and fills the widgets of a listen-and-match page: a top row of pictures, a row of answer
 * fields under them and a bottom row of draggable words, one of each per column. deal() shows as
 * many columns as there are items and shuffled words, puts pictures in item order and words in
 * shuffled order, and hands each shown word to the DragFilter. placeWordInField() moves a dropped
 * word's text into a field and takes the word out of dragging. colour(), fit() and fitFonts() only
 * restyle or resize what the constructor made.
 */
#include "listenandmatchform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "basewidget.h"
#include "dragfilter.h"
#include "mylabel.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

// The page's needs: items that show both a text and a picture in the option role, with the refusal
// for items that lack them and for an item only partly shown, each with its reason as text.
PageNeeds ListenAndMatchForm::pageNeeds()
{
    return PageNeeds()
        .passesOverTooFewThings()
        .items(PageNeeds::ItemShows::TextAndPicture, PageNeeds::ItemRole::Option, 0, Refusal::Failure::Blank,
               QStringLiteral("a picture is matched with its word, and each thing needs both"))
        .itemsPartlyShown(Refusal::Failure::Stands,
                          QStringLiteral("a word without its picture, or a picture without its word, has nothing to "
                                         "be matched with: the learner matches nothing, and the page stands"));
}

ListenAndMatchForm::ListenAndMatchForm(QWidget *panel)
{
    auto *verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    for (QHBoxLayout *l : {horizontalLayout_2, horizontalLayout_3, horizontalLayout_4})
        l->setSpacing(30);
    // Each column gets a picture, an answer field and a word; the pictures and fields go straight
    // into their rows, the words only after the loop.
    for (int n = 1; n <= kPlaces; ++n) {
        auto *pic = new QLabel(panel);
        pic->setObjectName(QStringLiteral("labelPic_%1").arg(n));
        pic->setStyleSheet(QStringLiteral("border-image: url(:/images/game/gameBagBg.png);\nborder:2px solid #986333;"));
        horizontalLayout_2->addWidget(pic);
        m_pictures << pic;
        auto *answer = new QLabel(panel);
        answer->setObjectName(QStringLiteral("labelAnswer_%1").arg(n));
        answer->setAlignment(Qt::AlignCenter);
        answer->setWordWrap(true);
        answer->setStyleSheet(QStringLiteral("background-color: #e0b261;"));
        horizontalLayout_3->addWidget(answer);
        m_answers << answer;
        auto *word = new MyLabel(panel);
        word->setObjectName(QStringLiteral("labelSelect_%1").arg(n));
        word->setAlignment(Qt::AlignCenter);
        word->setWordWrap(true);
        word->setCursor(Qt::OpenHandCursor);
        QFont f = word->font();
        f.setPointSize(15);
        word->setFont(f);
        word->setStyleSheet(QStringLiteral("background-color: #986333;"));
        m_words << word;
    }
    // The bottom row shows the words of columns 3, 1, 4 and 2 from left to right, so a word never
    // starts under its own column; this reads m_words up to index 3.
    for (int n : {3, 1, 4, 2})
        horizontalLayout_4->addWidget(m_words.at(n - 1));
    // Made one column at a time, a word would lie under the fields of the later columns.
    for (MyLabel *w : m_words)
        w->raise();
    verticalLayout->addLayout(horizontalLayout_2);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addLayout(horizontalLayout_3);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addLayout(horizontalLayout_4);
    // Stretch indices follow the items added: pictures 6, spacer 1, fields 2, spacer 1, words 3.
    verticalLayout->setStretch(0, 6);
    verticalLayout->setStretch(1, 1);
    verticalLayout->setStretch(2, 2);
    verticalLayout->setStretch(3, 1);
    verticalLayout->setStretch(4, 3);
}

void ListenAndMatchForm::colour(int schoolType) const
{
    const ListenAndMatchColours c = listenAndMatchColours(schoolType);
    for (QLabel *a : m_answers)
        a->setStyleSheet(c.answers);
    for (MyLabel *w : m_words)
        w->setStyleSheet(c.words);
}

void ListenAndMatchForm::deal(const QVector<kivranDataListItem> &items, const QVector<kivranDataListItem> &shuffled,
                              DragFilter *drag) const
{
    // With 3 items and 5 shuffled words, n is 3: columns 0 to 2 show and every later column hides.
    const int n = qMin(qMin(items.size(), shuffled.size()), int(kPlaces));
    for (int i = 0; i < kPlaces; ++i) {
        const bool shown = i < n;
        MyLabel *word = m_words.at(i);
        m_pictures.at(i)->setVisible(shown);
        m_answers.at(i)->setVisible(shown);
        word->setVisible(shown);
        // Every field is emptied, so a word placed during an earlier deal does not stay in it.
        m_answers.at(i)->clear();
        if (!shown) {
            // A hidden word can no longer be dragged and loses its id, so no stale id is left on
            // it.
            drag->unwatch(word);
            word->setData(QVariant());
            continue;
        }
        // The picture of column i comes from items while the word comes from shuffled, so the two
        // usually differ; the word's id is what a match is checked by.
        const QString path = ZoRouterManager::instance()->getResourceFilePath(items.at(i).picture);
        m_pictures.at(i)->setStyleSheet(QStringLiteral("border-image: url(%1);background-color: rgba(255, 255, 255,0);")
                                            .arg(StyleSheetUtil::urlArgument(path)));
        // Watched again on each deal, including a word that placeWordInField() stopped watching.
        drag->watch(word);
        word->setText(shuffled.at(i).text.trimmed());
        word->setData(QVariant(shuffled.at(i).id));
    }
}

void ListenAndMatchForm::fit(int width, int pairs) const
{
    QList<QWidget *> pictures;
    for (QLabel *p : m_pictures)
        pictures << p;
    fitListenAndMatchPictures(pictures, width, pairs);
}

void ListenAndMatchForm::fitFonts(int wordPoints, int answerPoints) const
{
    for (MyLabel *w : m_words)
        BaseWidget::setWidgetFont(w, wordPoints);
    for (QLabel *a : m_answers)
        BaseWidget::setWidgetFont(a, answerPoints);
}

void ListenAndMatchForm::placeWordInField(int field, MyLabel *word, DragFilter *drag) const
{
    // The word keeps its id but loses its text and style and can no longer be dragged, leaving an
    // empty slot in the bottom row.
    m_answers.at(field)->setText(word->text());
    drag->unwatch(word);
    word->setText(QString());
    word->setStyleSheet(QString());
}
