/*
 * A square picture tile for a word strip. A styled frame widget holds three absolutely placed
 * labels: a half-white mask, the picture inset by 3 px, and a finished tag at the lower right.
 * renderWithImagePathAndFinished resolves a lesson resource, hides the mask and tag, and colours
 * the frame by finished state. renderWithItemInfo stores the item, shows its picture and toggles
 * the mask. updateItemGeometry places everything by the window's scale, or at scale 1 once
 * keepDesignSize has run, and resizeEvent calls it each time. A press emits the stored item after
 * the base handling.
 */
#include "mvocabularyreadsritemwidget.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "courselog.h"
#include "stylesheetutil.h"
#include "zoroutermanager.h"

MVocabularyReadSRItemWidget::MVocabularyReadSRItemWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
}

MVocabularyReadSRItemWidget::~MVocabularyReadSRItemWidget() = default;

void MVocabularyReadSRItemWidget::setupUi()
{
    setObjectName(QStringLiteral("MVocabularyReadSRItemWidget"));
    setWindowTitle(QStringLiteral("Form"));
    // These are the design sizes; updateItemGeometry replaces all of them with scaled ones.
    setFixedSize(106, 106);
    setStyleSheet(QStringLiteral("QWidget#MVocabularyReadSRItemWidget\n{\nbackground-color:  #fecd52;\n}"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setStyleSheet(QStringLiteral("QWidget#widget\n{\nbackground-color:  #fecd52;\n}"));
    verticalLayout->addWidget(widget);

    maskView = new QLabel(widget);
    maskView->setObjectName(QStringLiteral("maskView"));
    // This 100 x 100 mask is widened by updateItemGeometry to cover the whole tile, frame
    // included.
    maskView->setGeometry(0, 0, 100, 100);
    maskView->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 128);"));
    imageView = new QLabel(widget);
    imageView->setObjectName(QStringLiteral("imageView"));
    imageView->setGeometry(3, 3, 100, 100);
    imageView->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    finishTag = new QLabel(widget);
    finishTag->setObjectName(QStringLiteral("finishTag"));
    finishTag->setGeometry(70, 80, 30, 20);
    finishTag->setStyleSheet(QStringLiteral("border-image: url(:/images/read_finished.png);"));
    finishTag->setScaledContents(true);
}

void MVocabularyReadSRItemWidget::renderWithImagePathAndFinished(QString imagePath, bool finished)
{
    const QString path = ZoRouterManager::instance()->getResourceFilePath(imagePath);
    // Mask and tag are hidden on every call; finished changes only the frame colour and the
    // picture's margin.
    finishTag->hide();
    maskView->hide();
    if (finished) {
        widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color: #fecd52;}"));
        imageView->setStyleSheet(QStringLiteral("border-color: #143a84;margin:0px;border-image: url(%1);")
                                     .arg(StyleSheetUtil::urlArgument(path)));
    } else {
        widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color: #ffffff;}"));
        imageView->setStyleSheet(
            QStringLiteral("border-color: #143a84;border-image: url(%1);").arg(StyleSheetUtil::urlArgument(path)));
    }
    qCDebug(lcCourse) << "renderWithImagePathAndFinished finished:" << finished << size();
}

void MVocabularyReadSRItemWidget::renderWithItemInfo(kivranDataListItem item, bool masked)
{
    // Only this method sets the item a press emits; a tile rendered only by path emits a
    // default-constructed item.
    m_itemInfo = item;
    imageView->setStyleSheet(
        QStringLiteral("border-image: url(%1)")
            .arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(item.picture))));
    finishTag->hide();
    maskView->setVisible(masked);
}

void MVocabularyReadSRItemWidget::keepDesignSize()
{
    // The flag must be set before updateItemGeometry, which reads it, and nothing here resets it.
    m_designSize = true;
    setProperty("layoutCheckFixedSize", QStringLiteral("the vocabulary reading strip's tiles are 106 x 106 pixels"));
    updateItemGeometry();
}

void MVocabularyReadSRItemWidget::updateItemGeometry()
{
    const float f = m_designSize ? 1.0f : getScaleFactor();
    // For example, with f = 1.5 the tile becomes 159 px, the inset 4 (4.5 truncated) and the
    // picture 150 px.
    const auto s = [f](int v) { return int(float(v) * f); };
    setFixedSize(s(106), s(106));
    imageView->setGeometry(s(3), s(3), s(100), s(100));
    maskView->setGeometry(0, 0, s(106), s(106));
    finishTag->setGeometry(s(70), s(80), s(30), s(20));
}

void MVocabularyReadSRItemWidget::mousePressEvent(QMouseEvent *event)
{
    // The signal is emitted after the base handler has seen the press.
    BaseWidget::mousePressEvent(event);
    emit signal_selectFinishWithItemInfo(m_itemInfo);
}

void MVocabularyReadSRItemWidget::resizeEvent(QResizeEvent *event)
{
    // Geometry is set before the base handler so that it sees the final sizes.
    updateItemGeometry();
    BaseWidget::resizeEvent(event);
}
