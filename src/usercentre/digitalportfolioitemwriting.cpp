/*
 * Builds one portfolio row for written work: the shared header and picture label from
 * PortfolioRowParts, plus a 200 by 150 thumbnail. setData fills them and stores on the thumbnail
 * the path to open. A click on the thumbnail emits signal_showImage with that path for the page's
 * viewer.
 */
#include "digitalportfolioitemwriting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "mylabel.h"
#include "pathutil.h"
#include "portfoliodatalist.h"

DigitalPortfolioItemWriting::DigitalPortfolioItemWriting(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    // The label passes itself, so the path sent is whatever setData last stored on it.
    connect(m_ui.labelPic, &MyLabel::signal_clickWidgetItem, this,
            [this](MyLabel *label) { emit signal_showImage(label->getData()); });
}

void DigitalPortfolioItemWriting::setupUi()
{
    setObjectName(QStringLiteral("DigitalPortfolioItemWriting"));
    resize(761, 373);
    setMinimumHeight(280);

    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setContentsMargins(20, 0, 20, 1);
    m_ui.widgetBack = PortfolioRowParts::makeBack(this);
    m_ui.widgetBack->setMinimumHeight(170);
    m_ui.verticalLayout->addWidget(m_ui.widgetBack);

    m_ui.verticalLayout_2 = new QVBoxLayout(m_ui.widgetBack);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setContentsMargins(0, 0, 0, 10);
    m_ui.header = PortfolioRowParts::makeHeader(m_ui.widgetBack);
    m_ui.verticalLayout_2->addWidget(m_ui.header.widget_2);

    m_ui.horizontalLayout = new QHBoxLayout();
    m_ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui.labelPic = new MyLabel(m_ui.widgetBack);
    m_ui.labelPic->setObjectName(QStringLiteral("labelPic"));
    m_ui.labelPic->setFixedSize(200, 150);
    m_ui.labelPic->setCursor(Qt::PointingHandCursor);
    m_ui.horizontalLayout->addWidget(m_ui.labelPic);
    // The spacer keeps the thumbnail at the left edge.
    m_ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui.verticalLayout_2->addLayout(m_ui.horizontalLayout);

    m_ui.pcitureLable = PortfolioRowParts::makePictureLabel(m_ui.widgetBack);
    m_ui.verticalLayout_2->addWidget(m_ui.pcitureLable);
}

void DigitalPortfolioItemWriting::setData(const portfolioRecordItem &record)
{
    PortfolioRowParts::fill(m_ui.header, m_ui.pcitureLable, record, this);
    // The thumbnail is filled first; the data stored below is only the path used when it is
    // clicked.
    PortfolioRowParts::showPicture(this, record.fileurl, m_ui.labelPic, QStringLiteral("QLabel#labelPic"));
    // A downloaded picture is stored under a name made from its address; a local file is shown
    // (and opened) where it is.
    const bool remote = record.fileurl.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
    // An address that begins with HTTPS also counts as remote, since the test ignores case and
    // "https" starts with "http".
    m_ui.labelPic->setData(remote ? PathUtil::getImageFilePath(record.fileurl) : record.fileurl);
}

void DigitalPortfolioItemWriting::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    getScaleFactor();
    // Both minimums follow the scale factor; the row itself may grow taller than them.
    setMinimumHeight(getScaleValue(280));
    m_ui.widgetBack->setMinimumHeight(getScaleValue(170));
    PortfolioRowParts::scale(m_ui.header, m_ui.pcitureLable);
    setWidgetSize(200, 150, m_ui.labelPic, true);
}
