#include "zamtoscorewidget.h"

#include <QLabel>
#include <QVBoxLayout>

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
    const bool pass = score >= 60;
    scoreLabel->setStyleSheet(
        QString("border-image: url(%1);font: 20pt \".SF NS Text\";color: %2;")
            .arg(pass ? ":/images/total_score_background.png" : ":/images/score_under60_background.png",
                 pass ? "rgb(76, 187, 251)" : "rgb(153, 153, 153)"));
    scoreLabel->setText(QString::fromUtf8("您的得分%1分").arg(score));
}
