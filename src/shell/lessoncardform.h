#pragma once
#include <QString>
#include <Qt>

#include "logindetailsinfoentity.h"

class QLabel;
class QRect;
class QProgressBar;
class QVBoxLayout;
class QWidget;

// The text column that the junior-middle and the primary lesson cards share: the name, the
// description, and the accuracy and completion rows, each a caption, a percentage and a bar.
namespace LessonCardForm {

struct Look
{
    int nameMinWidth = 0;
    int namePoints = 15;
    QString nameColour;
    int textPoints = 11; // captions and percentages
    Qt::Alignment percentAlignment = Qt::AlignCenter;
    QString accuracyChunk;
    QString completionChunk;
    int barRadius = 2;
};

struct Texts
{
    QVBoxLayout *column = nullptr; // not yet in any layout
    QLabel *label_name = nullptr;
    QLabel *label_description = nullptr;
    QWidget *widget = nullptr; // accuracy row
    QLabel *label_3 = nullptr;
    QLabel *label_accuracy = nullptr;
    QProgressBar *progressAccuracy = nullptr;
    QWidget *widget_2 = nullptr; // completion row
    QLabel *label_5 = nullptr;
    QLabel *label_completion = nullptr;
    QProgressBar *progressCompletion = nullptr;
};

Texts build(QWidget *panel, const Look &look);
// A plain panel that draws its own style rule ("QWidget#<name>{<rule>}"), at `geometry`.
QWidget *makePanel(QWidget *parent, const char *name, const QString &rule, const QRect &geometry);
// A locked card's lock panel at `place` (the card's rectangle) over everything the card shows; its
// picture is drawn for the card, a faint veil over the texts and the badge on the picture.
void layLockOver(QWidget *lock, const QRect &place);
// The card's own size, minimum and maximum, at its design size.
void fixCardSize(QWidget *card, const char *name, int width, int height);
// Shows `text` on one line cut with "…" to the label's width, again whenever the label's width or
// font changes; a cut text has the whole one as its tool tip.
void showElided(QLabel *label, const QString &text);
// Name, then the rates or the description.
void fill(const Texts &texts, const kivrangetLessonInfo &info, bool rates);
// Pixel fonts and bar heights of a sized card; the bars take the one look of a sized card.
void scaleTexts(const Texts &texts, int namePixels, int descriptionPixels, int textPixels, int barHeight);

} // namespace LessonCardForm
