/*
 * Runs a mastery test in one window. A home page shows the rules while the first part's questions
 * are drawn, and its start opens a database group, starts the clocks and shows the first question.
 * Each question is placed by PartSteps, built by the registry from the class PartSteps names, and
 * loaded by the MtRow of its type; that row says which setters go before and after loadData, which
 * key_rand score the page carries and what extra time it gets. A page's next request, or the
 * countdown running out, adds the page's score in goOn and shows the next question; after the last
 * question goOn emits signal_MTCourseFinish, and each part is set up by initMTCourseData.
 * finishTest shows the group's score and records the test, while endTestEarly and leaveTest stop
 * everything; m_currentWidget, m_questionSerial and m_partDone make late reports from a replaced
 * page or a finished part do nothing.
 */
#include "masterytestmainwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "exercisefactory.h"
#include "masterytesthomepage.h"
#include "masterytestselection.h"
#include "partsteps.h"
#include "playerlog.h"
#include "playerservices.h"
#include "qroundprogressbar.h"
#include "speechrecognitioninfo.h"
#include "sqlutlity.h"
#include "stringutility.h"
#include "userinfomgr.h"
#include "zamtocoursewidgetbase.h"
#include "zamtomainwindow.h"
#include "zamtoscorewidget.h"
#include "zoroutermanager.h"

#if __has_include("speechrecognitionmanage.h")
#include "speechrecognitionmanage.h"
// Set only when the speech header is present. Without it, the record-state, sound-level and
// record-finish connections are not made, and the record box, hidden in setupUi, stays hidden.
#define YELT_HAVE_SPEECH 1
#endif

namespace {

using Op = ExerciseOp;

// Time added to a question's countdown: none, the length of the event's timeRange, or that length
// plus the length of mt_text's timeRange.
enum class Extra { None, Range, RangeAndText };

// One row of the mastery-test table: the types that one page class serves, and the work
// loadQuestion does around that page's loadData.
struct MtRow {
    QStringList types;
    QString className;
    // A value from 0 to 3 picks the item in keyRandItem and marks the page as a mastery test; -1
    // leaves the page unmarked.
    int quizKey = -1;           // key_rand item giving the quiz score
    QVector<Op> before;         // setters before loadData, on the selection
    QVector<Op> after;          // setters after loadData, on the selection
    Extra extra = Extra::None;
    bool readingList = false;   // setKivranEvents with the reading questions and their index
};

// Builds the table anew on each call. A type is looked up in row order and the first row naming it
// wins; one class may serve several rows with different extras.
QVector<MtRow> masteryRows()
{
    // A bare row: no setters, quizKey -1, no extra time and no reading list.
    auto r = [](QStringList types, const char *cls) {
        MtRow row;
        row.types = std::move(types);
        row.className = QString::fromLatin1(cls);
        return row;
    };
    QVector<MtRow> rows;
    // Each quizKey below matches the keyRandItem case for its own type: 0
    // vocabulary_quiz_sentence, 1 reading_sr, 2 read_and_click_fill_in, 3
    // read_and_speak_sentence_formation_sr.
    MtRow fill = r({"read_and_click_fill_in"}, "MreadAndClickFillInWidget");
    fill.quizKey = 2;
    MtRow formation = r({"read_and_speak_sentence_formation_sr"}, "MReadAndSpeakSentenceFormationSrWidget");
    formation.quizKey = 3;
    MtRow reading = r({"reading_sr"}, "MReadingSrWidget");
    reading.quizKey = 1;
    reading.readingList = true;
    MtRow recap = r({"recap_passage_reading_sr"}, "MRecapPassageReadingSrWidget");
    recap.before = {Op::SetAllEventList};
    MtRow dialogue = r({"dialogue_reading_sr", "primary_dialogue_reading_sr"}, "PrimaryDialogueReadingSr");
    dialogue.before = {Op::SetChildEvents};
    MtRow vocListening = r({"vocabulary_listening"}, "MVocabularyListeningWidget");
    vocListening.after = {Op::SetAllEventList};
    MtRow vocReading = r({"vocabulary_reading_sr"}, "MVocabularyReadingSrWidget");
    vocReading.after = {Op::SetAllEventList};
    MtRow vocSentence = r({"vocabulary_quiz_sentence"}, "MVocabularyQuizSentenceWidget");
    vocSentence.quizKey = 0;
    MtRow srReading = r({"sr_reading"}, "HeighSchoolSrReaing");
    srReading.after = {Op::SetKivranEvents};
    // The same class serves MTmultipleChoices, timed by its own range, and MTmultipleChoice, with
    // the text's range added; the next two rows do likewise for one other class.
    MtRow mtChoices = r({"MTmultipleChoices"}, "HighSchoolMTmultipleChoicesWidget");
    mtChoices.extra = Extra::Range;
    MtRow mtChoice = r({"MTmultipleChoice"}, "HighSchoolMTmultipleChoicesWidget");
    mtChoice.extra = Extra::RangeAndText;
    MtRow srChoice = r({"SRmultipleChoice"}, "HighSchoolMTSRMultipleChoiceWidget");
    srChoice.extra = Extra::RangeAndText;
    MtRow srRepetition = r({"sr_repetition"}, "HighSchoolMTSRMultipleChoiceWidget");
    srRepetition.extra = Extra::Range;

    rows << fill << r({"read_and_speak_fill_in_sr"}, "MReadAndSpeakFillInSrWidget") << formation
         << r({"read_and_click_sentence_formation"}, "MReadAndClickSentenceFormationWidget")
         << r({"read_and_click_cloze"}, "MReadAndClickClozeWidget")
         << r({"read_and_speak_cloze_sr"}, "MReadAndSpeakClozeSrWidget")
         << r({"read_and_speak_sentence_formation"}, "MReadAndSpeakSentenceFormationWidget")
         << r({"passage_listening", "look_and_listen", "text"}, "ZoListeningWidget")
         << r({"middle_multipleChoices", "review_multipleChoices_click", "multipleChoices"}, "ZamtoComprehensionWidget")
         << reading << r({"recap_passage_repetition_sr"}, "MRecapPassageRepetitionSrWidget") << recap << dialogue
         << vocListening << vocReading << vocSentence << r({"vocabulary_quiz_picture"}, "MVocabularyQuizPictureWidget")
         << r({"vocabulary_quiz_sentence_sr", "review_multipleChoices_speak", "dialogue_interaction_sr"},
              "MVocabularyQuizSentenceSrWidget")
         << srReading << r({"primary_select_school_bag"}, "PrimarySelectSchoolBag")
         << r({"primary_task_school_bag"}, "PrimaryTaskSchoolBag")
         << r({"primary_listen_and_match"}, "PrimaryListenAndMatch")
         << r({"primary_color_to_trash"}, "PrimaryColorToTrash")
         << r({"primary_garbage_bin_classification"}, "PrimaryGarbageBinClassification")
         << r({"primary_feed_an_animal"}, "PrimaryFeedAnAnimal") << r({"look_listen_record"}, "LookListenRecord")
         << r({"primary_sr_reading"}, "PrimaryReadingSRWidget") << r({"sentence_by_sentence"}, "SentenceBySentenceWidget")
         << r({"role_listen_and_repeat_sr", "sentence_repetition"}, "RoleListenAndRepeatSr")
         << r({"vocabulary_look_and_repeat"}, "VocabularyLookAndRepeat")
         << r({"vocabulary_look_listen"}, "VocabularyLookListen") << r({"word_repetition_sr"}, "WordRepetitionSr")
         << r({"primary_vocabulary_quiz_sentence"}, "PrimaryVocabularyQuizSentence")
         << r({"question_and_answer_sr"}, "QuestionAndAnswerSr") << r({"primary_pet_shop"}, "PrimaryPetShop")
         << r({"fill_in"}, "heighSchoolFill_in") << r({"click_ordering"}, "heightSchoolFillOrderWidget")
         << r({"sr_ordering", "sr_conjunction_clause"}, "HeightSchoolSenteceSRWeight")
         << r({"sr_readings"}, "KivranSRReadingsWidget") << mtChoices << mtChoice << srChoice << srRepetition;
    return rows;
}

} // namespace

// Distinct class names in table order; a class that serves several rows, such as
// HighSchoolMTmultipleChoicesWidget, appears once.
QStringList masteryTestClassNames()
{
    QStringList names;
    for (const MtRow &row : masteryRows())
        if (!names.contains(row.className))
            names << row.className;
    return names;
}

// Every type of every row, in table order, with no repeats removed.
QStringList masteryTestTypes()
{
    QStringList types;
    for (const MtRow &row : masteryRows())
        types += row.types;
    return types;
}

// Every (class, op) pair that loadQuestion can pass to the registry: each row's before and after
// setters, plus SetKivranEventsStep for a row with a reading list. A pair repeats once for each
// row that names it.
QVector<QPair<QString, ExerciseOp>> masteryTestSetterCalls()
{
    QVector<QPair<QString, ExerciseOp>> calls;
    for (const MtRow &row : masteryRows()) {
        QVector<Op> ops = row.before + row.after;
        if (row.readingList)
            ops << Op::SetKivranEventsStep;
        for (Op op : ops)
            calls << qMakePair(row.className, op);
    }
    return calls;
}

namespace {

// The table is built on the first call and kept in a function-local static, so the returned
// pointer stays valid for the rest of the run; an unknown type gives nullptr.
const MtRow *findMtRow(const QString &type)
{
    static const QVector<MtRow> rows = masteryRows();
    for (const MtRow &row : rows) {
        if (row.types.contains(type))
            return &row;
    }
    return nullptr;
}

} // namespace

// Returns an empty string when no row serves the type.
QString masteryTestClassOf(const QString &type)
{
    const MtRow *row = findMtRow(type);
    return row ? row->className : QString();
}

namespace {

// Length of a time range parsed by StringUtility::stringToTime. It is 0 when the range does not
// parse or ends before it starts; for example, start 2000 and end 5500 give 3500, which
// configOperaArea adds to its millisecond limit.
int rangeLength(const QString &range)
{
    int start = 0;
    int end = 0;
    if (!StringUtility::stringToTime(range, start, end))
        return 0;
    return qMax(0, end - start);
}

// Maps a quizKey to its key_rand item; any value other than 0, 1 or 2 gives the sentence-formation
// item. The returned reference points into k.
const kivranKeyRandItem &keyRandItem(const kivranKeyRand &k, int i)
{
    switch (i) {
    case 0: return k.vocabulary_quiz_sentence;
    case 1: return k.reading_sr;
    case 2: return k.read_and_click_fill_in;
    default: return k.read_and_speak_sentence_formation_sr;
    }
}

// Shared by every instance: it counts sound-level reports so that only every third one moves the
// bar.
int levelReportCounter = 0;

} // namespace

MasteryTestMainWidget::MasteryTestMainWidget(QWidget *parent) : BaseWidget(parent)
{
    setupUi();
    retranslateUi();
    // Ticks once a second, and slot_totleDownTime counts the test time down on each tick.
    m_totleTimer = new QTimer(this);
    m_totleTimer->setInterval(1000);
    connect(m_totleTimer, &QTimer::timeout, this, &MasteryTestMainWidget::slot_totleDownTime);
    // No interval is set here: startCountDown sets one for each question.
    m_countDownTimer = new QTimer(this);
    connect(m_countDownTimer, &QTimer::timeout, this, &MasteryTestMainWidget::slot_setCountDownValue);
    // Counts the seconds spent, which saveTestRecord writes into the summary row.
    m_keepTimer = new QTimer(this);
    m_keepTimer->setInterval(1000);
    connect(m_keepTimer, &QTimer::timeout, this, &MasteryTestMainWidget::slot_keepTimerOut);
    // The score stays a while before the test page goes; a session that ends meanwhile has left
    // the page already, and its leave must not make a page of the old account current again.
    m_leaveTimer = new QTimer(this);
    m_leaveTimer->setSingleShot(true);
    connect(m_leaveTimer, &QTimer::timeout, this, &MasteryTestMainWidget::signal_currentCourseFinish);

    // Hidden until finishTest shows the group's score over the content area.
    m_scoreWidget = new ZamtoScoreWidget(ui.content);
    m_scoreWidget->setGeometry(0, 0, 219, 219);
    m_scoreWidget->hide();
    // Called after the score widget exists, because applySizes sizes it too.
    applySizes();
#ifdef YELT_HAVE_SPEECH
    SpeechRecognitionManage *speech = SpeechRecognitionManage::instance();
    connect(speech, &SpeechRecognitionManage::signal_recordFinish, this, &MasteryTestMainWidget::slot_recordFinish);
    connect(speech, &SpeechRecognitionManage::signal_updataRecordState, this,
            [this](auto type) { slot_updataRecordState(int(type)); });
    connect(speech, &SpeechRecognitionManage::signal_recordSoundIntensity, this,
            &MasteryTestMainWidget::slot_recordStrength);
#endif
    moveToScreenCenter();
}

// Builds the window by hand: a header with the title, the time box and the window buttons; the
// content area that pages are put in; and a bottom bar with the progress label, page number,
// record box and countdown ring. Each item that applySizes resizes is kept in ui.
void MasteryTestMainWidget::setupUi()
{
    setObjectName("MasteryTestMainWidget");
    resize(960, 600);
    setStyleSheet("QWidget#MasteryTestMainWidget{background-color: #212f37; border: 1px solid #999999;}"
                  "QLabel{color: white;}");
    auto *column = ui.column = new QVBoxLayout(this);
    auto *header = ui.header = new QHBoxLayout;
    ui.labelTitle = new QLabel(this);
    header->addWidget(ui.labelTitle);
    header->addStretch();
    ui.widget_time = new QWidget(this);
    ui.widget_time->setObjectName("widget_time");
    ui.widget_time->setFixedSize(150, 39);
    ui.widget_time->setStyleSheet("QWidget#widget_time{border-radius: 12px; background-color: #141e23;}");
    auto *timeRow = ui.timeRow = new QHBoxLayout(ui.widget_time);
    auto *clock = ui.clock = new QLabel(ui.widget_time);
    clock->setFixedSize(16, 16);
    clock->setStyleSheet("border-image: url(:/images/game/timePic.png);");
    ui.labelTotleTime = new QLabel(ui.widget_time);
    ui.labelTotleTime->setObjectName("labelTotleTime");
    timeRow->addWidget(clock);
    timeRow->addWidget(ui.labelTotleTime);
    header->addWidget(ui.widget_time);
    header->addStretch();
    // Each window button is a 20 x 20 image button, added to the header in call order.
    auto button = [this, header](const char *name, const char *image) {
        auto *b = new QPushButton(this);
        b->setObjectName(name);
        b->setFixedSize(20, 20);
        b->setStyleSheet(QString("border-image: url(%1);").arg(image));
        header->addWidget(b);
        return b;
    };
    ui.pushButtonMin = button("pushButtonMin", ":/images/btn_min.png");
    ui.pushButton_max = button("pushButton_max", ":/images/btn_max.png");
    ui.pushButton_close = button("pushButton_close", ":/images/btn_close.png");
    connect(ui.pushButtonMin, &QPushButton::clicked, this, &MasteryTestMainWidget::on_pushButtonMin_clicked);
    connect(ui.pushButton_max, &QPushButton::clicked, this, &MasteryTestMainWidget::on_pushButton_max_clicked);
    connect(ui.pushButton_close, &QPushButton::clicked, this, &MasteryTestMainWidget::on_pushButton_close_clicked);
    column->addLayout(header);

    ui.content = new QWidget(this);
    ui.horizontalLayout_middle = new QHBoxLayout(ui.content);
    ui.horizontalLayout_middle->setObjectName("horizontalLayout_middle");
    column->addWidget(ui.content, 1);

    ui.widgetBottom = new QWidget(this);
    ui.widgetBottom->setObjectName("widgetBottom");
    ui.widgetBottom->setFixedHeight(50);
    auto *bottom = ui.bottom = new QHBoxLayout(ui.widgetBottom);
    ui.labelProgress = new QLabel(ui.widgetBottom);
    ui.label_page = new QLabel(ui.widgetBottom);
    ui.label_page->setObjectName("label_page");
    ui.label_page->setStyleSheet("color: #A8CBDF;");
    bottom->addWidget(ui.labelProgress);
    bottom->addWidget(ui.label_page);
    bottom->addStretch();
    ui.widgetRecord = new QWidget(ui.widgetBottom);
    ui.widgetRecord->setObjectName("widgetRecord");
    ui.widgetRecord->setStyleSheet("QWidget#widgetRecord{background-color: #5ac8fc; border-radius: 2px;}");
    auto *record = ui.record = new QHBoxLayout(ui.widgetRecord);
    auto *mic = ui.mic = new QLabel(ui.widgetRecord);
    mic->setFixedSize(25, 25);
    mic->setStyleSheet("border-image: url(:/images/game/M_recordImg.png);");
    ui.progressBar = new QProgressBar(ui.widgetRecord);
    ui.progressBar->setMinimumHeight(22);
    ui.progressBar->setTextVisible(false);
    ui.progressBar->setStyleSheet("QProgressBar::chunk{background-color: #eeeeee;}");
    ui.pushButtonRecordFinish = new QPushButton(ui.widgetRecord);
    ui.pushButtonRecordFinish->setFixedSize(60, 30);
    connect(ui.pushButtonRecordFinish, &QPushButton::clicked, this,
            &MasteryTestMainWidget::on_pushButtonRecordFinish_clicked);
    record->addWidget(mic);
    record->addWidget(ui.progressBar);
    record->addWidget(ui.pushButtonRecordFinish);
    ui.widgetRecord->hide();
    bottom->addWidget(ui.widgetRecord);
    ui.widgetCountDown = new QRoundProgressBar(ui.widgetBottom);
    ui.widgetCountDown->setObjectName("widgetCountDown");
    ui.widgetCountDown->setFixedSize(45, 45);
    // The ring fills its square with its window colour before drawing the circle; on this dark
    // page that colour must be the page's own, or the ring stands on a light square.
    QPalette ring = ui.widgetCountDown->palette();
    ring.setColor(QPalette::Window, QColor(0x21, 0x2f, 0x37));
    ui.widgetCountDown->setPalette(ring);
    bottom->addWidget(ui.widgetCountDown);
    column->addWidget(ui.widgetBottom);
}

void MasteryTestMainWidget::applySizes()
{
    // Sizes of the 960 x 600 design, scaled like every page; the margins are explicit because
    // the style's defaults would push the 45 px ring out of its 50 px bar.
    getScaleFactor();
    const int gap = getScaleValue(9);
    ui.column->setContentsMargins(gap, gap, gap, 0);
    ui.bottom->setContentsMargins(gap, 0, gap, 0);
    ui.record->setContentsMargins(gap, 0, gap, 0);
    ui.timeRow->setContentsMargins(getScaleValue(12), 0, getScaleValue(12), 0);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.labelTitle, ui.labelTotleTime, ui.labelProgress,
                                                       ui.label_page, ui.pushButtonRecordFinish})
        setWidgetFont(w, 12);
    for (QPushButton *b : {ui.pushButtonMin, ui.pushButton_max, ui.pushButton_close})
        setWidgetSize(20, 20, b, true);
    setWidgetSize(150, 39, ui.widget_time, true);
    setWidgetSize(16, 16, ui.clock, true);
    ui.widgetBottom->setFixedHeight(getScaleValue(50));
    setWidgetSize(25, 25, ui.mic, true);
    ui.progressBar->setMinimumHeight(getScaleValue(22));
    setWidgetSize(60, 30, ui.pushButtonRecordFinish, true);
    setWidgetSize(45, 45, ui.widgetCountDown, true);
    m_scoreWidget->setMaximumSize(getScaleSize(210, 216));
    m_scoreWidget->setGeometry(QRect(QPoint(0, 0), getScaleSize(219, 219)));
}

void MasteryTestMainWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    applySizes();
}

void MasteryTestMainWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("英语教学测试版"));
    ui.labelProgress->setText(QStringLiteral("Progress"));
    ui.pushButtonRecordFinish->setText(QStringLiteral("完成"));
}

// Replaces any earlier home page with a new one. It hides the score, the bottom bar and the time
// box until the test starts, and reloads the whole test time from the user's mt_time. The home
// page's start leads to slot_currentCourseStart, and its finish is forwarded as this page's own.
void MasteryTestMainWidget::showHomePage()
{
    if (m_homePage) {
        ui.horizontalLayout_middle->removeWidget(m_homePage);
        m_homePage->close();
    }
    m_scoreWidget->hide();
    show();
    ZoRouterManager::instance()->setStopMediaFlag(false);
    m_totleTime = userInfoMgr::instance()->getUserInfo().mt_time;
    // Any question still on the page goes before the home page takes the content area.
    freeCurrentWidget();
    m_homePage = new MasteryTestHomePage(this);
    ui.horizontalLayout_middle->addWidget(m_homePage);
    ui.widgetBottom->hide();
    ui.widget_time->hide();
    connect(m_homePage, &MasteryTestHomePage::signal_currentCourseStart, this,
            &MasteryTestMainWidget::slot_currentCourseStart);
    connect(m_homePage, &MasteryTestHomePage::signal_currentCourseFinish, this,
            &MasteryTestMainWidget::signal_currentCourseFinish);
}

// Sets up one part: clears the score and the question index, and draws the part's questions with
// the player's random source. Before the test has started it only gives the home page the question
// types and returns. After that, an empty draw ends the part, and a non-empty draw shows its first
// question.
void MasteryTestMainWidget::initMTCourseData(const kivrangetClassInfo &classInfo)
{
    PlayerServices::instance().engineInit();
    m_totalScore = 0;
    m_classInfo = classInfo;
    m_selection.clear();
    m_crrentOperateNum = 0;
    m_partDone = false;
    ZoRouterManager::instance()->setStopMediaFlag(false);
    qCDebug(lcPlayer) << "initMTCourseData part_script_type:" << classInfo.part_script_type;
    m_selection = drawMasteryTestSelection(classInfo, [] { return playerRandom(); });
    if (!m_started) {
        // The test's first part, loaded while its rules are read: they name its question types.
        if (m_homePage)
            m_homePage->setQuestionTypes(masteryTestTypeTitles(classInfo, m_selection));
        return;
    }
    if (m_selection.isEmpty()) {
        // Nothing to ask in this part: it is done, and the test goes on with the next one.
        m_partDone = true;
        // Zero delay: the finish is emitted from the event loop after this call returns, not
        // inside the caller that is loading this part.
        QTimer::singleShot(0, this, &MasteryTestMainWidget::signal_MTCourseFinish);
        return;
    }
    configOperaArea();
}

// Loads one question into its page and returns false when the question ended during the load.
// event.type must be a type the table serves.
bool MasteryTestMainWidget::loadQuestion(ZamtoCourseWidgetBase *w, const kivranevents &event, int index)
{
    const MtRow *row = findMtRow(event.type);
    const ExerciseClassRegistry &registry = ExerciseClassRegistry::instance();
    // A row with a quiz score marks the page as a mastery test and hands it the score of its
    // key_rand item.
    if (row->quizKey >= 0) {
        w->m_isMasteryTest = 1;
        w->m_masteryTestScore = keyRandItem(m_classInfo.key_rand, row->quizKey).score;
    }
    ExerciseArgs args;
    args.events = &m_selection;
    args.step = index;
    args.event = &event;
    args.displayArticle = m_classInfo.display_article;
    int loadIndex = index;
    QVector<kivranevents> readings;
    // For example, with the selection [vocabulary, vocabulary, reading, reading] at index 3, one
    // reading lies before the question, so the page gets index 1 of a two-reading list.
    if (row->readingList) {
        // Its place among the reading questions: with every quota filled this is the index
        // less the vocabulary quota, and it stays right when a quota could not be filled.
        loadIndex = 0;
        for (int i = 0; i < m_selection.size(); ++i) {
            if (m_selection.at(i).type != QLatin1String("reading_sr"))
                continue;
            if (i < index)
                ++loadIndex;
            readings << m_selection.at(i);
        }
        // From here on, args hold the reading list and its index, for the setters below as well;
        // the list lives until this call returns.
        args.events = &readings;
        args.step = loadIndex;
        registry.call(w, Op::SetKivranEventsStep, args);
    }
    for (Op op : row->before)
        registry.call(w, op, args);
    // A question may be done inside its load (nothing to ask): the test has then gone on.
    const int question = m_questionSerial;
    w->loadData(event, loadIndex);
    // The load ended this question if the page is no longer current, a later question has begun or
    // the part is over. The page may then be queued for deletion, so no setter is called on it.
    if (m_currentWidget != w || m_questionSerial != question || m_partDone)
        return false;
    for (Op op : row->after)
        registry.call(w, op, args);
    // Only rows with an extra set m_extraTime; configOperaArea has already cleared it to 0.
    if (row->extra == Extra::Range)
        m_extraTime = rangeLength(event.timeRange);
    else if (row->extra == Extra::RangeAndText)
        m_extraTime = rangeLength(event.timeRange) + rangeLength(event.mt_text.timeRange);
    return true;
}

// Shows the question at m_crrentOperateNum: frees the old page, places the event, and then ends
// the test, passes over the question, or builds, loads and times its page. An index out of range
// does nothing.
void MasteryTestMainWidget::configOperaArea()
{
    if (m_crrentOperateNum < 0 || m_crrentOperateNum >= m_selection.size())
        return;
    // A copy, because the load below may end the part, and initMTCourseData for the next part then
    // replaces m_selection.
    const kivranevents event = m_selection.at(m_crrentOperateNum);
    freeCurrentWidget();
    m_extraTime = 0;
    // Each question shown gets a new serial, so loadQuestion can tell that a later question began
    // during this one's load.
    ++m_questionSerial;
    qCDebug(lcPlayer) << "MasteryTestMainWidget type:" << event.type;
    PartSteps::Stand stand;
    stand.list = &m_selection;
    stand.step = m_crrentOperateNum;
    // True when the router's class info has any systems.
    stand.introductionLeft = !ZoRouterManager::instance()->getClassInfo().systems.isEmpty();
    const PartSteps::Placing placed = PartSteps::placeEvent(m_classInfo, PartFileCheck::Player::MasteryTest, stand);
    const int question = m_crrentOperateNum;
    // Reports the question's index to the optional eventPlaced hook. It runs on every way out
    // below: when the question is shown, passed over, ended in its load, or ends the test.
    const auto tellPlaced = [question] {
        if (PlayerServices::instance().eventPlaced)
            PlayerServices::instance().eventPlaced(question);
    };
    // Any placing other than a new page ends the whole test with the answers given so far.
    if (placed.kind != PartSteps::Placing::NewPage) {
        qCInfo(lcPlayer) << "no mastery-test page asks" << event.type << "; the test ends here";
        tellPlaced();
        endTestEarly();
        return;
    }
    // Question before total: "1/10" on the first of ten questions.
    ui.label_page->setText(QString("%1/%2").arg(m_crrentOperateNum + 1).arg(m_selection.size()));
    // A question its page passes over gets no page: the next one follows at once, and it counts
    // nothing.
    const PageNeeds::Verdict verdict =
        PartSteps::verdict(placed, QStringLiteral("selection[%1]").arg(m_crrentOperateNum));
    // A verdict that has a problem still gets its page.
    if (verdict.problem.isEmpty() && verdict.way == PageNeeds::Way::PassesOver) {
        qCDebug(lcPlayer) << "question" << m_crrentOperateNum << "is passed over:" << verdict.reason;
        tellPlaced();
        goOn();
        return;
    }
    // An unregistered class gives the placeholder page; if that page reports itself finished,
    // slot_currentCourseFinish ends the test early.
    ZamtoCourseWidgetBase *w = ExerciseClassRegistry::instance().create(placed.page);
    m_currentWidget = w;
    // Connected before its load: a question may be done at once.
    connect(w, &ZamtoCourseWidgetBase::signal_playNext, this, &MasteryTestMainWidget::slot_playNext);
    connect(w, &ZamtoCourseWidgetBase::signal_currentCourseFinish, this,
            &MasteryTestMainWidget::slot_currentCourseFinish);
    if (!loadQuestion(w, event, m_crrentOperateNum)) {
        // Done inside its load: the next question has been shown meanwhile.
        tellPlaced();
        return;
    }
    w->setStyleSheet("background-color: #212f37; color: white;");
    // For example, click_time 30 and an extra of 3500 give 33500 ms. The sum is taken in 64 bits
    // and bounded to 0..INT_MAX before it becomes an int.
    const qint64 limit = qint64(userInfoMgr::instance()->getUserInfo().click_time) * 1000 + m_extraTime;
    startCountDown(int(qBound<qint64>(0, limit, INT_MAX)), 0);
    ui.horizontalLayout_middle->addWidget(w);
    w->show();
    tellPlaced();
}

// Sets the ring to run from limitMs down to minimum, ticking every masteryCountDownStep(limitMs).
// Any countdown still running is stopped first.
void MasteryTestMainWidget::startCountDown(int limitMs, int minimum)
{
    m_countDownTimer->stop();
    ui.widgetCountDown->setRange(minimum, limitMs);
    ui.widgetCountDown->setValue(limitMs);
    m_countDownLimit = limitMs;
    m_countDownValue = limitMs;
    m_countDownTimer->start(masteryCountDownStep(limitMs));
}

// The running tick interval, or -1 when no countdown is running.
int MasteryTestMainWidget::countDownInterval() const
{
    return m_countDownTimer->isActive() ? m_countDownTimer->interval() : -1;
}

void MasteryTestMainWidget::slot_setCountDownValue()
{
    // Each tick takes off the same step the timer was started with, since m_countDownLimit does
    // not change until the next startCountDown.
    m_countDownValue -= masteryCountDownStep(m_countDownLimit);
    ui.widgetCountDown->setValue(m_countDownValue);
    if (m_countDownValue <= 0) {
        m_countDownTimer->stop();
        // Called directly like this, sender() inside slot_playNext is the countdown timer, which
        // is no page, so the call passes on to goOn.
        slot_playNext();
    }
}

void MasteryTestMainWidget::slot_playNext()
{
    // Late or repeated requests: from a widget already replaced, or after the part's end.
    auto *fromWidget = qobject_cast<ZamtoCourseWidgetBase *>(sender());
    // A call whose sender is no page, such as the countdown's, always passes on to goOn.
    if (fromWidget && fromWidget != m_currentWidget)
        return;
    goOn();
}

// Moves to the next question after adding the current page's score: the page's own score when it
// is above 0, otherwise the event's scores when the page set its correct flag. For example, score
// 0 with the flag set and scores 5 adds 5. After the last question it stops the page's media,
// marks the part done and emits signal_MTCourseFinish.
void MasteryTestMainWidget::goOn()
{
    // Once the part is done, or had no questions, further requests do nothing.
    if (m_partDone || m_selection.isEmpty())
        return;
    m_countDownTimer->stop();
    if (m_currentWidget && (m_currentWidget->getCorrectFlag() || m_currentWidget->getScore() > 0)) {
        if (m_currentWidget->getScore() > 0) {
            m_totalScore += m_currentWidget->getScore();
            qCDebug(lcPlayer) << "current score is :" << m_totalScore;
        } else {
            m_totalScore += m_selection.value(m_crrentOperateNum).scores;
            qCDebug(lcPlayer) << "pass score is :" << m_totalScore;
        }
    }
    ++m_crrentOperateNum;
    if (m_crrentOperateNum < m_selection.size()) {
        configOperaArea();
    } else {
        if (m_currentWidget)
            m_currentWidget->stopPlayMedia(true);
        m_partDone = true;
        // Reset before the report: the next part is loaded inside it and may already have moved on.
        m_crrentOperateNum = 0;
        emit signal_MTCourseFinish();
    }
    qCDebug(lcPlayer) << " m_totalScore:" << m_totalScore;
    qCDebug(lcPlayer) << " ZamtoCourseMainWidget m_crrentOperateNum:" << m_crrentOperateNum;
}

// Ends a taken test: shows the score the database holds for its group, records the test, and
// leaves after masteryLeaveDelayMs through signal_currentCourseFinish. Clearing m_groupId first
// makes any second call take the no-test path.
void MasteryTestMainWidget::finishTest()
{
    // A test left from its home page was never taken, and a test ends once: either way there
    // is no score to show and no row to write (the group id in the router is someone else's).
    const int group = m_groupId;
    m_groupId = 0;
    if (group <= 0) {
        qCInfo(lcPlayer) << "no mastery test taken on this page; nothing to finish";
        m_countDownTimer->stop();
        m_keepTimer->stop();
        m_totleTimer->stop();
        return;
    }
    if (m_currentWidget) {
        m_currentWidget->stopIdleTimer();
        m_currentWidget->hide();
    }
    m_countDownTimer->stop();
    // The score shown is the group's stored score, not m_totalScore.
    const int score = SqlUtlity::instance()->selectGroupCorrectScores(group);
    m_scoreWidget->setScore(score);
    m_scoreWidget->show();
    m_scoreWidget->raise();

    saveTestRecord(group);
    m_leaveTimer->start(PlayerServices::instance().masteryLeaveDelayMs);
    freeCurrentWidget();
}

// Writes the part's summary row with the seconds kept and the group id, starts the upload, zeroes
// the router's counters, and stops the keep and total clocks.
void MasteryTestMainWidget::saveTestRecord(int group)
{
    ZoRouterManager *router = ZoRouterManager::instance();
    QMap<QString, QString> row = partSummaryRow(m_classInfo, m_keepTime);
    row.insert(QStringLiteral("group_id"), QString::number(group));
    keepPartSummaryRow(row);
    PlayerServices::instance().startUpload(this);
    router->updateRepeatCount(0);
    router->updateMicCount(0);
    router->updateHeadCount(0);
    router->updateAbcCount(0);
    m_keepTime = 0;
    m_keepTimer->stop();
    m_totleTimer->stop();
}

// Ends the test at once, without a score. It stops the page and the countdown, marks the part
// done, records the answers of a taken test, and emits signal_currentCourseFinish with no leave
// delay.
void MasteryTestMainWidget::endTestEarly()
{
    if (m_currentWidget)
        m_currentWidget->stopPlayMedia(true);
    m_countDownTimer->stop();
    m_started = false;
    // Nothing the old widget reports later may ask another question on the hidden page, and
    // the widget goes now: kept, it would still wake its idle question.
    m_partDone = true;
    freeCurrentWidget();
    // The answers given so far are the test's result: they are recorded and sent now, not
    // left in the store for the upload after the next log-in. A later finish has nothing to add.
    const int group = m_groupId;
    m_groupId = 0;
    if (group > 0)
        saveTestRecord(group);
    emit signal_currentCourseFinish();
}

// Drops the test without recording it or sending any signal: every clock stops, including a
// pending leave, and any later finish sees no group.
void MasteryTestMainWidget::leaveTest()
{
    // Its answers stay in the group; the clocks must not run on and ask the next question.
    if (m_currentWidget)
        m_currentWidget->stopPlayMedia(true);
    m_countDownTimer->stop();
    m_keepTimer->stop();
    m_totleTimer->stop();
    m_leaveTimer->stop();
    m_started = false;
    m_partDone = true;
    // Nor may a later finish write its summary row or show its score.
    m_groupId = 0;
    freeCurrentWidget();
}

// Starts the test: creates a new database group and gives it to the router with the start time,
// starts the keep and total clocks, and shows the bottom bar and the time box.
void MasteryTestMainWidget::slot_currentCourseStart()
{
    ZoRouterManager *router = ZoRouterManager::instance();
    m_groupId = SqlUtlity::instance()->createGroupId();
    router->setGroupId(m_groupId);
    router->setStartTime(SqlUtlity::getTimestamp());
    m_keepTimer->start();
    m_started = true;
    m_totleTimer->start(1000);
    // The box shows the whole test time from the start, not an empty box until the first tick.
    ui.labelTotleTime->setText(StringUtility::getTimeText(m_totleTime));
    ui.widgetBottom->show();
    ui.widget_time->show();
    // Last: a first question that no page asks ends the test here, and its clocks with it.
    if (!m_selection.isEmpty())
        configOperaArea();
}

void MasteryTestMainWidget::slot_totleDownTime()
{
    --m_totleTime;
    ui.labelTotleTime->setText(StringUtility::getTimeText(m_totleTime));
}

void MasteryTestMainWidget::slot_keepTimerOut()
{
    ++m_keepTime;
}

void MasteryTestMainWidget::slot_updataRecordState(int _type)
{
    // Only state 0 shows the record box; any other state hides it.
    ui.widgetRecord->setVisible(_type == 0);
}

void MasteryTestMainWidget::slot_recordStrength(QString _str)
{
    // Reports that do not parse are dropped. Of those that do, only every third one moves the bar:
    // the third, the sixth, the ninth and so on.
    soundIntensity level;
    if (!fromJson(_str, level))
        return;
    if (++levelReportCounter >= 3) {
        levelReportCounter = 0;
        ui.progressBar->setValue(int(level.sound_intensity));
    }
}

void MasteryTestMainWidget::on_pushButtonRecordFinish_clicked()
{
    PlayerServices::instance().recordStop();
}

// A finish from a replaced page is ignored. A finish from the current page, or from any sender
// that is no page, ends the test early.
void MasteryTestMainWidget::slot_currentCourseFinish()
{
    auto *fromWidget = qobject_cast<ZamtoCourseWidgetBase *>(sender());
    if (fromWidget && fromWidget != m_currentWidget)
        return;
    endTestEarly();
}

void MasteryTestMainWidget::on_pushButtonBack_clicked()
{
    // Only forwards the request as signal_currentCourseFinish.
    emit signal_currentCourseFinish();
}

// Removes the current page. m_currentWidget is cleared first, so a report the page sends while
// closing counts as coming from a replaced page. Deletion is deferred, so a page whose own signal
// led here is not deleted while it is still emitting.
void MasteryTestMainWidget::freeCurrentWidget()
{
    if (!m_currentWidget)
        return;
    ZamtoCourseWidgetBase *w = m_currentWidget;
    m_currentWidget = nullptr;
    ui.horizontalLayout_middle->removeWidget(w);
    w->close();
    w->deleteLater();
}

void MasteryTestMainWidget::on_pushButton_close_clicked()
{
    PlayerServices &services = PlayerServices::instance();
    // Only a reply of 1 exits the application, with code 0.
    if (services.ask(this, QStringLiteral("提示"), QStringLiteral("您确定要退出吗?"), QStringLiteral("确定"),
                     QStringLiteral("取消"))
        == 1)
        services.exitApplication(0);
}

// Minimizing and maximizing act on the main window, not on this widget.
void MasteryTestMainWidget::on_pushButtonMin_clicked()
{
    ZamtoMainWindow::instance()->showMinimized();
}

void MasteryTestMainWidget::on_pushButton_max_clicked()
{
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

// Returns the page number as shown, such as "1/10" on the first of ten questions.
QString MasteryTestMainWidget::pageText() const
{
    return ui.label_page->text();
}

QString MasteryTestMainWidget::totalTimeText() const
{
    return ui.labelTotleTime->text();
}
