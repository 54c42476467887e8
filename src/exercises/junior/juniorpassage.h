#pragma once
#include <QString>
#include <QVector>

#include "kivrangetclassinfo.h"

class QLabel;
class QRichText;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The reading passage that a question page can show in place of its question: a title line
// above the passage text, in a frameless scroll area.
struct JuniorPassage
{
    QScrollArea *scrollArea = nullptr;
    QWidget *contents = nullptr;
    QVBoxLayout *column = nullptr;
    QLabel *title_label = nullptr;
    QRichText *contentLabel = nullptr;

    // Builds it into the layout of holder; the stretches share the height between title and text.
    static JuniorPassage build(QWidget *holder, QVBoxLayout *holderLayout, const QString &scrollName,
                               int titleStretch, int textStretch);

    // The whole passage of the part's events; the first event is the title line when it is
    // marked as one and more follow. titleSize is the font size of the title's markup ("20px").
    void fill(const QVector<kivranevents> &events, const QString &titleSize);
    // The title line's markup again at another font size (the window changed its size).
    void setTitleSize(const QString &titleSize);
    void setFonts(int titlePoints, int textPoints);

    QString title; // the title line's text, without its markup; empty without a title
};
