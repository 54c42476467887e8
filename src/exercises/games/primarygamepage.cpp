/*
 * Provides the shared flow of the primary click games. It builds the scene, a background widget
 * holding a GameStage of the design size, unless a game lays out its own form. It plays an event's
 * spoken prompts before the request, judges picks with the shared two-strike retry and hands over
 * to the next event. Each event must begin with beginGameEvent, which closes any finish panel,
 * counts a new event serial and resets the retry; startChain then plays the prompts one after
 * another until the request. The cue hints decide what follows a judged pick: "no" opens answers
 * again and "yes" calls requestDecided.
 */
#include "primarygamepage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "fittedpicture.h"
#include "gamestage.h"
#include "primarygamefinish.h"
#include "stylesheetutil.h"
#include "widgetlabel.h"
#include "zoroutermanager.h"

PrimaryGamePage::PrimaryGamePage(const QString &objectName, const QString &formBackground, const QSize &design,
                                 QWidget *parent)
    : ExercisePage(parent),
      m_retry({{27, QStringLiteral("yes")}, {26, QStringLiteral("no")}, {26, QStringLiteral("yes")}, true, true})
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    // The scene shows through every piece that has no picture of its own.
    setStyleSheet(QStringLiteral("QWidget#%1{background-color: rgba(255, 255, 255,0);}").arg(objectName));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBg = new QWidget(this);
    widgetBg->setObjectName(QStringLiteral("widgetBg"));
    widgetBg->setAttribute(Qt::WA_StyledBackground, true);
    verticalLayout->addWidget(widgetBg);
    auto *bgLayout = new QVBoxLayout(widgetBg);
    bgLayout->setContentsMargins(0, 0, 0, 0);
    m_stage = new GameStage(design, widgetBg);
    m_stage->setObjectName(QStringLiteral("gameStage"));
    bgLayout->addWidget(m_stage);
    // The part's background is read once, when the game is built: a reused game keeps it.
    const QString partBackground = AnswerRules::partBackgroundStyle();
    // An empty part style falls back to the game's own picture, for example
    // ":/images/game/gameShopBg.png" for the pet shop.
    widgetBg->setStyleSheet(partBackground.isEmpty()
                                ? QStringLiteral("QWidget#widgetBg\n{\nborder-image: url(%1);\n}").arg(formBackground)
                                : partBackground);
}

// This constructor leaves widgetBg and m_stage null. The game creates widgetBg itself and must not
// use the stage.
PrimaryGamePage::PrimaryGamePage(const QString &objectName, QWidget *parent)
    : ExercisePage(parent),
      m_retry({{27, QStringLiteral("yes")}, {26, QStringLiteral("no")}, {26, QStringLiteral("yes")}, true, true})
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
}

PrimaryGamePage::~PrimaryGamePage()
{
    // The panel is disconnected and closed first, so its buttons cannot reach a page that no
    // longer exists.
    closeFinishPanel();
}

PageNeeds PrimaryGamePage::pageNeeds(const QString &)
{
    return PageNeeds().passesOverTooFewThings().items(PageNeeds::ItemShows::Picture, PageNeeds::ItemRole::Option, 0,
                                                      Refusal::Failure::Blank,
                                                      QStringLiteral("a thing of the game shows its picture"));
}

void PrimaryGamePage::loadData(const kivranevents _event, const int _step)
{
    loadGame(_event, _step);
}

void PrimaryGamePage::beginGameEvent(const kivranevents &event, int step)
{
    // The old panel closes before the serial changes. The new serial then makes any press on a
    // panel of the last event do nothing.
    closeFinishPanel();
    beginEvent(event, step);
    ++m_eventSerial;
    // m_eventData is the event that playRequest, judgePick and the games read until the next load.
    m_eventData = event;
    // One retry per question: a wrong pick left open by the last event does not count here.
    m_retry.reset();
}

void PrimaryGamePage::startChain(const QVector<kivranevents> &prompts)
{
    m_systemsList = prompts;
    m_systemIndex = 0;
    // The chain always starts at the first prompt; with no prompts the request plays at once.
    openAnswers();
    if (!m_systemsList.isEmpty()) {
        // The "system" invoker marks a prompt. When it ends, slot_playOverThenNext advances the
        // index. With two prompts, the ends at index 0 and 1 raise it to 2, which equals the size,
        // so the request plays.
        m_invokerStr = QStringLiteral("system");
        const kivranevents &p = m_systemsList.first();
        operaterMedia(p.media_type, p.media_filename, p.timeRange);
    } else {
        playRequest();
    }
}

void PrimaryGamePage::playRequest()
{
    playRequestOf(m_eventData.media_type, m_eventData.media_filename, m_eventData.timeRange);
}

void PrimaryGamePage::playRequestOf(const QString &mediaType, const QString &file, const QString &timeRange)
{
    // A cleared invoker marks the request's own media, whose end the base slot ignores.
    m_invokerStr.clear();
    operaterMedia(mediaType, file, timeRange);
}

void PrimaryGamePage::slot_playOverThenNext(QString invoker)
{
    // The request's own end asks nothing: the game waits for a pick.
    if (invoker != QLatin1String("system"))
        return;
    ++m_systemIndex;
    if (m_systemIndex < m_systemsList.size()) {
        m_invokerStr = QStringLiteral("system");
        const kivranevents &p = m_systemsList.at(m_systemIndex);
        operaterMedia(p.media_type, p.media_filename, p.timeRange);
        return;
    }
    playRequest();
}

PrimaryGamePage::Pick PrimaryGamePage::judgePick(bool right, int contentId, bool withRows)
{
    // A pick that takeAnswer refuses gets no cue and no row.
    if (!takeAnswer())
        return Pick::Ignored;
    AnswerRules::TwoStrikeRetry::Outcome o = m_retry.judge(right, m_eventData.scores);
    // With withRows false no row is written, even when the retry asks for one.
    o.writesRow = withRows && o.writesRow;
    answer(o, QString::number(contentId), RowOrder::OnceCueAsked);
    // Only a right pick sets the correct flag. A settled wrong pick leaves the switch and returns
    // Settled.
    switch (o.verdict) {
    case AnswerRules::TwoStrikeRetry::Right:
        setCorrectFlag(true);
        return Pick::Right;
    case AnswerRules::TwoStrikeRetry::TryAgain:
        return Pick::TryAgain;
    case AnswerRules::TwoStrikeRetry::SettledWrong:
        break;
    }
    return Pick::Settled;
}

void PrimaryGamePage::slot_playSystemFinish(QString hint)
{
    // Other hints do nothing here; a game can override this slot to handle its own hints.
    if (hint == QLatin1String("no"))
        openAnswers();
    else if (hint == QLatin1String("yes"))
        requestDecided();
}

void PrimaryGamePage::handOverAfter(int ms)
{
    delayPlayNext(ms);
}

void PrimaryGamePage::showGameFinish(bool success)
{
    closeFinishPanel();
    PrimaryGameFinish *panel = PrimaryGameFinish::show(success, ZoRouterManager::instance()->getMainWidgetRect());
    m_finish = panel;
    // The serial is captured when the panel opens. Each button handler compares it with the
    // current serial, so it acts only while the same event is shown.
    const int serial = m_eventSerial;
    connect(panel, &PrimaryGameFinish::signal_gameFinish, this, [this, serial] {
        if (serial == m_eventSerial)
            emit signal_playNext();
    });
    connect(panel, &PrimaryGameFinish::signal_ganmePlayAgain, this, [this, serial] {
        if (serial == m_eventSerial)
            slot_ganmePlayAgain();
    });
}

void PrimaryGamePage::closeFinishPanel()
{
    if (m_finish) {
        PrimaryGameFinish *panel = m_finish;
        // The pointer is cleared before close(), so code run during the close finds no panel to
        // close again.
        m_finish = nullptr;
        // Cutting every connection from the panel to this page stops a press that arrives during
        // the close from reaching the page.
        panel->disconnect(this);
        panel->close();
    }
}

void PrimaryGamePage::closeEvent(QCloseEvent *event)
{
    // Leaving the part takes the panel with it.
    closeFinishPanel();
    ExercisePage::closeEvent(event);
}

widgetLabel *PrimaryGamePage::makeTile(QWidget *parent, const QString &name)
{
    auto *tile = new widgetLabel(parent);
    tile->setObjectName(name);
    tile->setAttribute(Qt::WA_StyledBackground, true);
    tile->setCursor(Qt::PointingHandCursor);
    // The tile shows its picture itself; its inner label would repeat it.
    tile->label()->hide();
    return tile;
}

void PrimaryGamePage::showPicture(QWidget *w, const QString &styleText, const QString &file)
{
    // The file is resolved to a resource path and escaped into the %1 of the style text, as in
    // "QWidget#widgetBack{border-image: url(%1);}".
    w->setStyleSheet(styleText.arg(StyleSheetUtil::urlArgument(ZoRouterManager::instance()->getResourceFilePath(file))));
}

void PrimaryGamePage::showFittedPicture(QWidget *w, const QString &file)
{
    // An empty name passes an empty path without resolving it, which takes the picture away.
    FittedPicture::showOn(w, file.isEmpty() ? QString() : ZoRouterManager::instance()->getResourceFilePath(file));
}
