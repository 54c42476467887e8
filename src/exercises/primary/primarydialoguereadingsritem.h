#pragma once
#include <QWidget>

class ClickedLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One speaker's turn of a read dialogue: the head picture and a bubble with the turn's
// sentences, on the left or the right. The page recolours a sentence by swapping its span.
class PrimaryDialogueReadingSrItem : public QWidget
{
    Q_OBJECT
public:
    explicit PrimaryDialogueReadingSrItem(QWidget *parent = nullptr);

    void setData(const QString &text, const QString &headPicture, const QString &side);
    // Swaps every `before` in the bubble for `after`. A left bubble that shows `after` already
    // keeps its text.
    void replaceText(const QString &before, const QString &after);

    QString side() const { return m_side; }
    QLabel *textLabel() const;
    // The heads, the type and the bubbles at the window's scale (the design is for 960 x 600).
    void fitScale();

private:
    void setupUi();
    void fitText(QLabel *label);

    QString m_side;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetLeft = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    ClickedLabel *labelHeadLeft = nullptr;
    QLabel *labelTextLeft = nullptr;
    QWidget *widgetRight = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *labelTextRight = nullptr;
    ClickedLabel *labelHeadRight = nullptr;
};
