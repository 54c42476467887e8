#pragma once
#include <QWidget>

#include "juniorpage.h"
#include "kivrangetclassinfo.h"

class QLabel;
class QTimer;
class QVBoxLayout;

// One picture of the vocabulary picture quiz. A press shows a right or wrong mark for a moment,
// then reports the choice with the tile's own count of wrong presses (0, 1, 0, 1, ...); what the
// press came to, cue included, is its outcome() until the next press.
class VocabularyQuizPictureItem : public QWidget
{
    Q_OBJECT
public:
    explicit VocabularyQuizPictureItem(QWidget *parent = nullptr);
    ~VocabularyQuizPictureItem() override;

    void setImage(QString, kivranDataListItem item);
    // The tile's size on its page, and its mark's.
    void fitTo(const QSize &size, int markSide);

    // How long the mark shows before the report; the program keeps 100 ms.
    static void setMarkDelay(int ms);

    // The last press judged by the tile's own two-strike count, with the quiz's first cues.
    const AnswerRules::TwoStrikeRetry::Outcome &outcome() const { return m_outcome; }

signals:
    // `errorNum`: 0 for a right press or a first wrong one, 1 for the wrong one that settles.
    void signal_selectFinish(bool _isCorrect, int errorNum, int id);

private slots:
    void slot_selectFinish();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setupUi();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetPic = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QLabel *labelType = nullptr;

    bool m_isCorrect = false;
    AnswerRules::TwoStrikeRetry m_retry{JuniorPage::retryRule(JuniorPage::kFirstCues, QString(), QString(), QString())};
    AnswerRules::TwoStrikeRetry::Outcome m_outcome{};
    int m_id = 0;
};
