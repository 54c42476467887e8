/*
 * Shows a score in a badge picture whose colour and background depend on whether the score reaches
 * AnswerRules::kPassMark. setScore records the pass state, sets the text and restyles the label.
 * Because the font size is fitted to the badge's width, the style is recomputed on every resize
 * once a score has been set. Until then, the label keeps the text and grey style from the
 * constructor.
 */
#include "zamtoscorewidget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "answerrules.h"
#include "basewidget.h"

namespace {
const char *const kFontFamily = ".SF NS Text";
const int kFontPoints = 20;
}

ZamtoScoreWidget::ZamtoScoreWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("ZamtoScoreWidget");
    setMaximumSize(210, 216);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scoreLabel = new QLabel(this);
    scoreLabel->setObjectName("scoreLabel");
    scoreLabel->setAlignment(Qt::AlignCenter);
    scoreLabel->setText(QString::fromUtf8("您的得分74分"));
    scoreLabel->setStyleSheet("border-image: url(:/images/score_under60_background.png);color: rgb(76, 187, 251);");
    layout->addWidget(scoreLabel);
}

void ZamtoScoreWidget::setScore(int score)
{
    m_scored = true;
    m_pass = score >= AnswerRules::kPassMark;
    scoreLabel->setText(QString::fromUtf8("您的得分%1分").arg(score));
    applyStyle();
}

void ZamtoScoreWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Before setScore the label keeps its constructor style, so resizing does not restyle it.
    if (m_scored)
        applyStyle();
}

void ZamtoScoreWidget::applyStyle()
{
    // The text keeps its 20 points (scaled with the window) unless that would run over the
    // picture's inner disc; then it takes the largest size that stays inside.
    const int room = int(width() * kDiscShare);
    // Example: at scale 1.0 and width 210, the text starts at 20 points and must fit in int(210 ×
    // 0.64) = 134 pixels. Each failing size is lowered by one point. At 1 point the loop stops
    // without measuring.
    int points = qMax(1, int(kFontPoints * BaseWidget::getScaleFactor()));
    QFont font(QString::fromLatin1(kFontFamily));
    for (; points > 1; --points) {
        font.setPointSize(points);
        if (QFontMetrics(font).horizontalAdvance(scoreLabel->text()) <= room)
            break;
    }
    scoreLabel->setStyleSheet(
        QString("border-image: url(%1);font: %2pt \"%3\";color: %4;")
            .arg(m_pass ? ":/images/total_score_background.png" : ":/images/score_under60_background.png")
            .arg(points)
            .arg(QString::fromLatin1(kFontFamily), m_pass ? "rgb(76, 187, 251)" : "rgb(153, 153, 153)"));
}
