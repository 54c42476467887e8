#include "primarylistenandmatch.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "dragfilter.h"
#include "mylabel.h"
#include "zodatamanager.h"
#include "zoroutermanager.h"

namespace {
const char *const kPictureStyle = "border-image: url(%1);background-color: rgba(255, 255, 255,0);";
// The pause between the last decided request and the next event.
constexpr int kHandOverMs = 1000;
} // namespace

PrimaryListenAndMatch::PrimaryListenAndMatch(QWidget *parent)
    : PrimaryGamePage(QStringLiteral("PrimaryListenAndMatch"), parent)
{
    setupUi();
    m_drag = new DragFilter(this, [this](QLabel *label, const QPoint &takenFrom) { chooseItemFinish(label, takenFrom); });
    setBackGroundIamge();
    qDebug() << "PrimaryListenAndMatch creat";
}

void PrimaryListenAndMatch::setupUi()
{
    setStyleSheet(QStringLiteral("QWidget#PrimaryListenAndMatch\n{\nbackground-color: #ffffff;\n}\n"));
    setAttribute(Qt::WA_StyledBackground, true);
    resize(714, 385);
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->addItem(new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    widgetBg->setStyleSheet(QStringLiteral("border-radius:5px;"));
    horizontalLayout->addWidget(widgetBg);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(1, 9);
    horizontalLayout->setStretch(2, 1);
    verticalLayout_2->addLayout(horizontalLayout);
    verticalLayout_2->addItem(new QSpacerItem(20, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->setStretch(0, 1);
    verticalLayout_2->setStretch(1, 9);
    verticalLayout_2->setStretch(2, 1);

    auto *verticalLayout = new QVBoxLayout(widgetBg);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    for (QHBoxLayout *l : {horizontalLayout_2, horizontalLayout_3, horizontalLayout_4})
        l->setSpacing(30);
    for (int n = 1; n <= kPlaces; ++n) {
        auto *pic = new QLabel(widgetBg);
        pic->setObjectName(QStringLiteral("labelPic_%1").arg(n));
        pic->setStyleSheet(QStringLiteral("border-image: url(:/images/game/gameBagBg.png);\nborder:2px solid #986333;"));
        horizontalLayout_2->addWidget(pic);
        m_pictures << pic;
        auto *answer = new QLabel(widgetBg);
        answer->setObjectName(QStringLiteral("labelAnswer_%1").arg(n));
        answer->setAlignment(Qt::AlignCenter);
        answer->setWordWrap(true);
        answer->setStyleSheet(QStringLiteral("background-color: #e0b261;"));
        horizontalLayout_3->addWidget(answer);
        m_answers << answer;
        auto *select = new MyLabel(widgetBg);
        select->setObjectName(QStringLiteral("labelSelect_%1").arg(n));
        select->setAlignment(Qt::AlignCenter);
        select->setWordWrap(true);
        select->setCursor(Qt::OpenHandCursor);
        QFont f = select->font();
        f.setPointSize(15);
        select->setFont(f);
        select->setStyleSheet(QStringLiteral("background-color: #986333;"));
        m_selects << select;
    }
    // The words lie out of step with the pictures, so that no word starts under its own picture
    // by the order alone.
    for (int n : {3, 1, 4, 2})
        horizontalLayout_4->addWidget(m_selects.at(n - 1));
    // The words are made after the fields, so that a dragged word passes over them.
    for (MyLabel *s : m_selects)
        s->raise();
    verticalLayout->addLayout(horizontalLayout_2);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addLayout(horizontalLayout_3);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addLayout(horizontalLayout_4);
    verticalLayout->setStretch(0, 6);
    verticalLayout->setStretch(1, 1);
    verticalLayout->setStretch(2, 2);
    verticalLayout->setStretch(3, 1);
    verticalLayout->setStretch(4, 3);
}

void PrimaryListenAndMatch::setBackGroundIamge()
{
    const QString sheet = AnswerRules::partBackgroundStyle();
    if (!sheet.isEmpty())
        widgetBg->setStyleSheet(sheet);
}

void PrimaryListenAndMatch::updateStyle()
{
    const ListenAndMatchColours c = listenAndMatchColours(int(ZoDataManager::instance()->getSchoolType()));
    for (QLabel *a : m_answers)
        a->setStyleSheet(c.answers);
    for (MyLabel *s : m_selects)
        s->setStyleSheet(c.words);
}

int PrimaryListenAndMatch::pairs() const
{
    return qMin(m_eventData.items.size(), int(kPlaces));
}

void PrimaryListenAndMatch::loadData(const kivranevents _event, const int _currentOperateNum)
{
    updateStyle();
    if (skipShortEvent(_event))
        return;
    qDebug() << "PrimaryListenAndMatch _currentOperateNum:" << _currentOperateNum;
    beginGameEvent(_event, _currentOperateNum);
    m_itemNum = 0;
    const int n = pairs();
    // Words of pictures that are not shown could never be placed, and pictures without a word
    // could never be answered: both sides are the first four items.
    const QVector<kivranDataListItem> shuffledItems = randomSortDataList(_event.items.mid(0, n));
    for (int i = 0; i < kPlaces; ++i) {
        const bool shown = i < n;
        m_pictures.at(i)->setVisible(shown);
        m_answers.at(i)->setVisible(shown);
        m_selects.at(i)->setVisible(shown);
        m_answers.at(i)->clear();
        if (!shown) {
            m_drag->unwatch(m_selects.at(i));
            m_selects.at(i)->setData(QVariant());
            continue;
        }
        showPicture(m_pictures.at(i), QString::fromLatin1(kPictureStyle), _event.items.at(i).picture);
        MyLabel *word = m_selects.at(i);
        m_drag->watch(word);
        word->setText(shuffledItems.at(i).text.trimmed());
        word->setData(QVariant(shuffledItems.at(i).id));
    }
    m_drag->setActive(true);
    adjustItemSize();
    startChain(ZoRouterManager::instance()->takeSystemsData());
}

void PrimaryListenAndMatch::playRequest()
{
    if (m_itemNum < 0 || m_itemNum >= m_eventData.items.size())
        return;
    const kivranDataListItem &item = m_eventData.items.at(m_itemNum);
    playRequestOf(item.media_type, item.media_filename, item.timeRange);
}

int PrimaryListenAndMatch::fieldUnder(const QLabel *label) const
{
    const QPoint c(label->x() + label->width() / 2, label->y() + label->height() / 2);
    for (int i = 0; i < pairs(); ++i) {
        const QRect f = m_answers.at(i)->geometry();
        if (c.x() >= f.x() && c.x() <= f.x() + f.width() && c.y() >= f.y() && c.y() <= f.y() + f.height())
            return i;
    }
    return -1;
}

void PrimaryListenAndMatch::chooseItemFinish(QLabel *label, const QPoint &takenFrom)
{
    auto *word = qobject_cast<MyLabel *>(label);
    if (!word)
        return;
    const int hit = fieldUnder(label);
    if (hit >= 0)
        m_newPoint = m_answers.at(hit)->pos();
    qDebug() << "chooseItemFinish m_newPoint: _label:" << m_newPoint << label->pos();
    // A drop beside the fields counts nothing; so does one while a cue plays or once the
    // request is decided (the guard of the pick says which).
    if (hit < 0 || m_itemNum >= pairs()) {
        label->move(takenFrom);
        return;
    }
    m_contentId = word->getData().toInt();
    const bool right = hit == m_itemNum && m_contentId == m_eventData.items.at(m_itemNum).id;
    const Pick pick = judgePick(right, m_contentId);
    if (pick != Pick::Right) {
        label->move(takenFrom);
        return;
    }
    m_answers.at(hit)->setText(word->text());
    word->setText(QString());
    word->setStyleSheet(QString());
    // The emptied word stays where it fell, out of the game: an invisible label must not be
    // picked up again and counted as a wrong answer to a later request.
    m_drag->unwatch(word);
}

void PrimaryListenAndMatch::requestDecided()
{
    ++m_itemNum;
    qDebug() << "nextEvent m_itemNum:" << m_itemNum;
    if (m_itemNum >= pairs()) {
        m_drag->setActive(false);
        emit signal_hideButtomWidget(false);
        handOverAfter(kHandOverMs);
        return;
    }
    openAnswers();
    playRequest();
}

void PrimaryListenAndMatch::adjustItemSize()
{
    QList<QWidget *> pictures;
    for (QLabel *p : m_pictures)
        pictures << p;
    fitListenAndMatchPictures(pictures, width(), pairs());
}

void PrimaryListenAndMatch::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    adjustItemSize();
    for (MyLabel *s : m_selects)
        setWidgetFont(s, 15);
    for (QLabel *a : m_answers)
        setWidgetFont(a, 13);
}

void PrimaryListenAndMatch::closeEvent(QCloseEvent *event)
{
    m_drag->setActive(false);
    PrimaryGamePage::closeEvent(event);
}
