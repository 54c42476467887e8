/*
 * Lays a page out as an optional back button above a grey, centred, word-wrapped caption, and
 * returns both so the caller can connect the button.
 */
#include "standinpage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StandInPage::Parts StandInPage::build(QWidget *page, const QString &caption, bool withBack)
{
    Parts parts;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    // Without a back button, parts.back stays null.
    if (withBack) {
        parts.back = new QPushButton(QStringLiteral("返回"), page);
        parts.back->setObjectName(QStringLiteral("pushButton_return"));
        parts.back->setMinimumSize(100, 32);
        layout->addWidget(parts.back, 0, Qt::AlignLeft);
    }
    parts.caption = new QLabel(caption, page);
    parts.caption->setObjectName(QStringLiteral("labelStandIn"));
    parts.caption->setAlignment(Qt::AlignCenter);
    parts.caption->setWordWrap(true);
    parts.caption->setStyleSheet(QStringLiteral("color: #999999;"));
    // Stretch 1 lets the caption take all the height left under the button.
    layout->addWidget(parts.caption, 1);
    return parts;
}
