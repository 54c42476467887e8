/*
 * Shared pieces of the newer course pages: the judged-attempt rule, title colours by school type,
 * and fitting lesson pictures to their room in their own shape. PictureBox asks pictureFit for its
 * label's size whenever its picture or its own size changes.
 */
#include "newmiddlepage.h"

#include <QImageReader>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "measuredscrollarea.h"
#include "zodatamanager.h"

// The three cue and word pairs follow the order the class comment gives: right, first failure,
// second failure.
const AnswerRules::TwoStrikeRetry::Rule NewMiddlePage::kRetryRule{
    {27, QStringLiteral("yes")}, {26, QStringLiteral("again")}, {26, QStringLiteral("yes")}, true, true};

QString NewMiddlePage::titleStyle(int schoolType)
{
    // Types 4 and 5 share one background; any other value, including an unlisted one, takes the
    // default.
    switch (schoolType) {
    case 1:
        return QStringLiteral("background-color: #6baa3a;color: #ffffff;");
    case 4:
    case 5:
        return QStringLiteral("background-color: #113886;color: #ffffff;");
    default:
        return QStringLiteral("background-color: #3eafba;color: #ffffff;");
    }
}

int NewMiddlePage::schoolType()
{
    return int(ZoDataManager::instance()->getSchoolType());
}

void NewMiddlePage::styleTitles(const QList<QLabel *> &titles)
{
    const QString sheet = titleStyle(schoolType());
    for (QLabel *t : titles)
        if (t)
            t->setStyleSheet(sheet);
}

// A missing or unreadable file gives an invalid size and takes the fallback's shape. An 800 x 600
// picture in a 400 x 400 room comes out 400 x 300; a 0 x 0 room is first widened to 1 x 1, so the
// result is never below 1 x 1.
QSize NewMiddlePage::pictureFit(const QString &path, const QSize &room, const QSize &fallback)
{
    QSize shape = QImageReader(path).size();
    if (!shape.isValid() || shape.isEmpty())
        shape = fallback;
    return shape.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

NewMiddleColumn NewMiddleColumn::make(QWidget *parent, const QString &name, const QString &listName,
                                      const QString &title)
{
    NewMiddleColumn c;
    c.widget = new QWidget(parent);
    c.widget->setObjectName(name);
    auto *layout = new QVBoxLayout(c.widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    c.title = new QLabel(title, c.widget);
    // Child names take `name` less its first six characters, so "widgetLeft" gives "labelLeft" and
    // "scrollAreaLeft"; the caller places the returned widget.
    c.title->setObjectName(QStringLiteral("label") + name.mid(6));
    c.title->setFixedHeight(40);
    c.title->setAlignment(Qt::AlignCenter);
    c.title->setStyleSheet(QStringLiteral("background-color: #f3af3e;\ncolor: #ffffff;"));
    QFont f = c.title->font();
    f.setPointSize(16);
    c.title->setFont(f);
    layout->addWidget(c.title);
    c.scrollArea = new MeasuredScrollArea(c.widget);
    c.scrollArea->setObjectName(QStringLiteral("scrollArea") + name.mid(6));
    c.scrollArea->setWidgetResizable(true);
    c.scrollArea->setFrameShape(QFrame::NoFrame);
    c.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(c.scrollArea);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents") + name.mid(6));
    c.list = new QVBoxLayout(content);
    c.list->setObjectName(listName);
    c.list->setSpacing(4);
    c.list->setContentsMargins(4, 4, 4, 4);
    c.scrollArea->setWidget(content);
    layout->addWidget(c.scrollArea);
    return c;
}

PictureBox::PictureBox(QWidget *parent, const QString &labelName, Qt::Alignment vertical)
    : QWidget(parent), m_vertical(vertical)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_label = new QLabel(this);
    m_label->setObjectName(labelName);
}

void PictureBox::setPicture(const QString &path, const QString &styleSheet)
{
    m_path = path;
    m_label->setStyleSheet(styleSheet);
    fit();
}

// The label is in no layout: it is sized and centred across here. A 400 x 300 box with an 800 x
// 400 picture gives 400 x 200, at y 100 bottom-aligned or 50 centred.
void PictureBox::fit()
{
    const QSize s = NewMiddlePage::pictureFit(m_path, size());
    const int x = (width() - s.width()) / 2;
    const int y = m_vertical & Qt::AlignBottom ? height() - s.height() : (height() - s.height()) / 2;
    m_label->setGeometry(x, qMax(0, y), s.width(), s.height());
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}
