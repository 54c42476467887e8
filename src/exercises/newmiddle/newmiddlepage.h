#pragma once
#include <QList>
#include <QString>

#include "answerrules.h"
#include "exercisepage.h"

class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

// The pages of the newer junior-middle course on the shared exercise frame: the rule of their
// judged attempts (one retry; cue 27 "yes" when right, 26 "again" at the first failure, 26 "yes"
// and a row "0" at the second), and the colours of their column titles by school type.
class NewMiddlePage : public ExercisePage
{
    Q_OBJECT
public:
    explicit NewMiddlePage(QWidget *parent = nullptr) : ExercisePage(parent) {}

    static const AnswerRules::TwoStrikeRetry::Rule kRetryRule;
    // The style sheet of a column title for the school type.
    static QString titleStyle(int schoolType);

protected:
    static void styleTitles(const QList<QLabel *> &titles);

public:
    // The largest size of the picture's own proportions that fits the room (a lesson picture is
    // never stretched out of its shape); `fallback` gives the shape of a picture not found.
    static QSize pictureFit(const QString &path, const QSize &room, const QSize &fallback = QSize(4, 3));

protected:
    static int schoolType();
};

// The place of a lesson picture: the picture label inside keeps the picture's own shape, as large
// as the place allows, centred (bottom-aligned when asked), and never holds the page larger than
// its window.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    PictureBox(QWidget *parent, const QString &labelName, Qt::Alignment vertical = Qt::AlignVCenter);
    QLabel *label() const { return m_label; }
    // The picture's file (for its shape) and the style sheet that shows it.
    void setPicture(const QString &path, const QString &styleSheet);
    void fit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QString m_path;
    Qt::Alignment m_vertical;
};

// One titled column of the classification, vocabulary and match pages: a title above a list
// that scrolls when its words outgrow the column.
struct NewMiddleColumn
{
    QWidget *widget = nullptr;
    QLabel *title = nullptr;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *list = nullptr;

    static NewMiddleColumn make(QWidget *parent, const QString &name, const QString &listName, const QString &title);
};
