#include "pageneeds.h"

#include <algorithm>

#include "answerrules.h"
#include "courselog.h"
#include "stringutility.h"

namespace {

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool hasText(const kivranDataListItem &item)
{
    return !blank(item.text);
}

// A segment that plays and ends by itself, or a picture; anything else a page counts as heard at
// once, having shown nothing.
bool playable(const QString &type, const QString &file, const QString &timeRange)
{
    if (file.isEmpty())
        return false;
    if (type == QLatin1String("image"))
        return true;
    if (type != QLatin1String("audio") && type != QLatin1String("video"))
        return false;
    int start = 0;
    int end = 0;
    return StringUtility::stringToTime(timeRange, start, end) && end > start;
}

bool playable(const kivranevents &event)
{
    return playable(event.media_type, event.media_filename, event.timeRange);
}

bool soundPlays(const QString &type, const QString &file, const QString &timeRange)
{
    return type == QLatin1String("audio") && playable(type, file, timeRange);
}

bool itemShows(const kivranDataListItem &item, PageNeeds::ItemShows shows)
{
    switch (shows) {
    case PageNeeds::ItemShows::Text:
        return !blank(item.text);
    case PageNeeds::ItemShows::Picture:
        return !blank(item.picture);
    case PageNeeds::ItemShows::TextAndPicture:
        return !blank(item.text) && !blank(item.picture);
    case PageNeeds::ItemShows::TextOrPicture:
        return !blank(item.text) || !blank(item.picture);
    case PageNeeds::ItemShows::TextOrFile:
        return !blank(item.text) || !blank(item.media_filename);
    }
    return true;
}

// The field by its name in the part file, for the log; empty when the event has it.
QString missingField(const kivranevents &event, PageNeeds::Field field, const PageNeeds::Context &context)
{
    switch (field) {
    case PageNeeds::Text:
        return blank(event.text) ? QStringLiteral("text") : QString();
    case PageNeeds::Answer:
        return blank(event.answer) ? QStringLiteral("answer") : QString();
    case PageNeeds::TextOrAnswer:
        return blank(event.text) && blank(event.html_text) && blank(event.answer) ? QStringLiteral("text or answer")
                                                                                  : QString();
    case PageNeeds::Passage:
        return blank(event.content) && blank(event.html_text) ? QStringLiteral("content") : QString();
    case PageNeeds::PassageOrSound:
        return blank(event.content) && blank(event.html_text) && !PageNeeds::playsSound(event)
                   ? QStringLiteral("content or sound")
                   : QString();
    case PageNeeds::ClozeAnswer:
        return blank(QString(event.cloze_answer).remove(QLatin1Char(','))) ? QStringLiteral("cloze_answer") : QString();
    case PageNeeds::Picture:
        return blank(event.picture) ? QStringLiteral("picture") : QString();
    case PageNeeds::Shown:
        return PageNeeds::hasOwnContent(event) ? QString() : QStringLiteral("text, picture or media segment");
    case PageNeeds::Sound:
        return PageNeeds::playsSound(event) ? QString() : QStringLiteral("sound");
    case PageNeeds::TextOrSound:
        return blank(event.text) && !PageNeeds::playsSound(event) ? QStringLiteral("text or sound") : QString();
    case PageNeeds::OtherTexts:
        return event.items_other.isEmpty() || std::any_of(event.items_other.begin(), event.items_other.end(), blank)
                   ? QStringLiteral("items_other")
                   : QString();
    case PageNeeds::Answers:
        return std::none_of(event.answers.begin(), event.answers.end(), hasText) ? QStringLiteral("answers") : QString();
    case PageNeeds::MtTextOrSound:
        return blank(event.mt_text.text) && !PageNeeds::playsSound(event)
                       && !soundPlays(event.mt_text.media_type, event.mt_text.media_filename, event.mt_text.timeRange)
                   ? QStringLiteral("mt_text or sound")
                   : QString();
    case PageNeeds::AnswerOrText:
        return blank(spokenSentence(event)) ? QStringLiteral("answer or text") : QString();
    case PageNeeds::ShownOrIntroduction:
        return PageNeeds::hasOwnContent(event) || context.introductionLeft
                   ? QString()
                   : QStringLiteral("text, picture or media segment, nor the part's introduction before it");
    }
    return QString();
}

} // namespace

PageNeeds PageNeeds::nothing()
{
    PageNeeds n;
    n.m_stated = true;
    return n;
}

PageNeeds PageNeeds::listenAndRepeat(Test mediaStepPlays)
{
    const auto shows = [mediaStepPlays](const kivranevents &e, const Context &) { return mediaStepPlays(e); };
    return PageNeeds()
        .passesOverNothingShown()
        .needsShownBeforeRecording()
        .needsSentenceSaidWhenSpoken(Text)
        .needsShownBeforeRecording(shows, mediaStepPlays);
}

namespace {
const char *const kSentenceSaid =
    "what the learner says is scored against it: without it she is asked to say a sentence the page never gave";
}

PageNeeds &PageNeeds::needsSentenceSaid(Field field)
{
    needs(field, Refusal::Failure::Unasked, QString::fromLatin1(kSentenceSaid));
    m_demands.last().sentenceSaid = true;
    return *this;
}

PageNeeds &PageNeeds::needsSentenceSaidWhenSpoken(Field field)
{
    needsWhenSpoken(field, Refusal::Failure::Unasked, QString::fromLatin1(kSentenceSaid));
    m_demands.last().sentenceSaid = true;
    return *this;
}

void PageNeeds::setFault(const QString &fault)
{
    qCCritical(lcCourse) << "page needs stated wrongly:" << fault;
    if (m_fault.isEmpty())
        m_fault = fault;
}

PageNeeds &PageNeeds::needs(Field field, Refusal::Failure failure, const QString &reason)
{
    m_stated = true;
    m_demands.append({field, ContextTest(), QString(), false, failure, reason});
    return *this;
}

PageNeeds &PageNeeds::needs(Test has, const QString &field, Refusal::Failure failure, const QString &reason)
{
    m_stated = true;
    m_demands.append({Text, [has = std::move(has)](const kivranevents &e, const Context &) { return has(e); }, field,
                      false, failure, reason});
    return *this;
}

PageNeeds &PageNeeds::evenOfNothing()
{
    if (m_demands.isEmpty())
        setFault(QStringLiteral("a demand's failure is said to hold of an event of nothing before any demand"));
    else
        m_demands.last().holdsOfNothing = true;
    return *this;
}

PageNeeds &PageNeeds::needsWhenSpoken(Field field, Refusal::Failure failure, const QString &reason)
{
    m_stated = true;
    m_demands.append({field, ContextTest(), QString(), true, failure, reason});
    return *this;
}

PageNeeds &PageNeeds::needsQuestionOfOptions(Field field, const QString &reason)
{
    const QString name = missingField(kivranevents(), field, Context());
    return needs(
        [field](const kivranevents &e) { return e.items.isEmpty() || missingField(e, field, Context()).isEmpty(); },
        name, Refusal::Failure::Unasked, reason);
}

PageNeeds &PageNeeds::items(ItemShows shows, ItemRole role, int fewest, Refusal::Failure failure, const QString &reason)
{
    m_stated = true;
    if (m_hasItems)
        setFault(QStringLiteral("the items are stated twice (\"%1\", then \"%2\")").arg(m_itemsReason, reason));
    m_hasItems = true;
    m_itemShows = shows;
    m_itemRole = role;
    m_fewestItems = fewest;
    m_itemsFailure = failure;
    m_itemsReason = reason;
    return *this;
}

PageNeeds &PageNeeds::optionsOfEachQuestion(ItemShows shows, int fewest, Refusal::Failure failure, const QString &reason)
{
    items(shows, ItemRole::Option, fewest, failure, reason);
    m_itemsOfQuestions = true;
    return *this;
}

PageNeeds &PageNeeds::passesOver(Test test, const QString &what)
{
    return passesOver(ContextTest([test = std::move(test)](const kivranevents &e, const Context &) { return test(e); }),
                      what);
}

PageNeeds &PageNeeds::passesOver(ContextTest test, const QString &what)
{
    m_stated = true;
    m_passesOver.append({std::move(test), what});
    return *this;
}

PageNeeds &PageNeeds::playsAndGoesOn(ContextTest test, const QString &what)
{
    m_stated = true;
    m_playsAndGoesOn.append({std::move(test), what});
    return *this;
}

PageNeeds &PageNeeds::passesOverUnlessIntroduction(Test test, const QString &what)
{
    passesOver([test](const kivranevents &e, const Context &c) { return !c.introductionLeft && test(e); },
               what + QStringLiteral(", with no introduction of the part left for it: it is passed over"));
    return playsAndGoesOn([test](const kivranevents &e, const Context &c) { return c.introductionLeft && test(e); },
                          what + QStringLiteral(": the page plays the part's introduction for it and goes on"));
}

PageNeeds &PageNeeds::passesOverNothingShown()
{
    return passesOverUnlessIntroduction(&PageNeeds::endsWithNothingShown,
                                        QStringLiteral("an event with nothing of its own to show, play or ask"));
}

PageNeeds &PageNeeds::needsShownBeforeRecording()
{
    m_saysStepSentences = true;
    // A step that has her say something asks for the event's sentence, and there is none; one that
    // records has her record with the page blank.
    needs([](const kivranevents &e) { return hasOwnContent(e) || !asksToSpeak(e); },
          QStringLiteral("text, picture or media segment"), Refusal::Failure::Unasked,
          QStringLiteral("its steps would have the learner say a sentence never given"))
        .needs(Shown, Refusal::Failure::Blank,
               QStringLiteral("its steps would have the learner record and hear back nothing given"));
    // The steps run all the same of an event of nothing: she records with the page blank, and
    // goes on.
    return evenOfNothing();
}

PageNeeds &PageNeeds::needsShownBeforeRecording(ContextTest shows, Test says)
{
    m_stated = true;
    const auto records = [](const kivranevents &e) {
        return std::any_of(e.childEvents.begin(), e.childEvents.end(),
                           [](const kivranchildEventsItem &step) { return step.type == QLatin1String("record"); });
    };
    // Asked first: she is asked for the sentence whether or not she recorded before it.
    m_demands.append({Text, [says](const kivranevents &e, const Context &) { return !asksToSpeak(e) || says(e); },
                      QStringLiteral("sentence the page shows or plays"), false, Refusal::Failure::Unasked,
                      QStringLiteral("its steps would have the learner say a sentence the page neither shows nor "
                                     "plays")});
    m_demands.append({Text,
                      [shows, records](const kivranevents &e, const Context &c) {
                          return !records(e) || c.introductionLeft || shows(e, c);
                      },
                      QStringLiteral("text, picture or media segment the page shows or plays"), false,
                      Refusal::Failure::Blank,
                      QStringLiteral("its steps would have the learner record with nothing of it shown or heard")});
    // The steps run all the same of an event of nothing: she is asked for an empty sentence, or
    // records with the page blank.
    m_demands[m_demands.size() - 2].holdsOfNothing = true;
    return evenOfNothing();
}

PageNeeds &PageNeeds::passesOverTooFewThings()
{
    return passesOver(&PageNeeds::tooFewThings,
                      QStringLiteral("a game of fewer than %1 things is passed over").arg(AnswerRules::kFewestGameThings));
}

PageNeeds &PageNeeds::showsNothingWithout(Field field, Refusal::Failure alone, const QString &what)
{
    return showsNothingWithout(
        [field](const kivranevents &e, const Context &c) { return missingField(e, field, c).isEmpty(); }, alone, what);
}

PageNeeds &PageNeeds::showsNothingWithout(ContextTest shows, Refusal::Failure alone, const QString &what)
{
    m_stated = true;
    m_showsNothing.append({std::move(shows), what, alone});
    return *this;
}

bool PageNeeds::saysSentence(const kivranevents &event) const
{
    const bool spoken = asksToSpeak(event);
    return (m_saysStepSentences && spoken) || std::any_of(m_demands.begin(), m_demands.end(), [spoken](const Demand &d) {
               return d.sentenceSaid && (!d.whenSpoken || spoken);
           });
}

PageNeeds &PageNeeds::decides(std::function<Decision(const kivranevents &, const Context &)> decide)
{
    m_stated = true;
    if (m_decide)
        setFault(QStringLiteral("the page's own decision is stated twice"));
    m_decide = std::move(decide);
    return *this;
}

PageNeeds &PageNeeds::leavesIntroduction()
{
    m_stated = true;
    m_leavesIntroduction = true;
    return *this;
}

PageNeeds &PageNeeds::playsIntroductionEachTime()
{
    m_stated = true;
    m_leavesIntroduction = true;
    m_playsIntroductionEachTime = true;
    return *this;
}

PageNeeds &PageNeeds::silencesIntroduction()
{
    m_stated = true;
    m_silencesIntroduction = true;
    return *this;
}

PageNeeds &PageNeeds::takesWholeList(Whole whole)
{
    m_stated = true;
    m_takesWholeList = true;
    m_whole = whole;
    return *this;
}

PageNeeds &PageNeeds::handsBackAtPassedOver()
{
    m_stated = true;
    m_handsBack = true;
    return *this;
}

PageNeeds &PageNeeds::laysOutFromItsEvent()
{
    m_stated = true;
    m_laysOutFromItsEvent = true;
    return *this;
}

PageNeeds &PageNeeds::itemsPartlyShown(Refusal::Failure failure, const QString &reason)
{
    m_stated = true;
    m_hasPartlyShown = true;
    m_partlyShownFailure = failure;
    m_partlyShownReason = reason;
    return *this;
}

PageNeeds &PageNeeds::leftThroughTopBar()
{
    m_stated = true;
    m_leftThroughTopBar = true;
    return *this;
}

PageNeeds &PageNeeds::takesRunOfItsType()
{
    m_stated = true;
    m_takesRunOfItsType = true;
    return *this;
}

PageNeeds &PageNeeds::keepsAccuracySummary()
{
    m_stated = true;
    m_keepsSummary = true;
    return *this;
}

QString PageNeeds::cardsShowNothing(const Context &grid, Refusal::Failure *alone) const
{
    const kivrangetClassInfo &part = *grid.part;
    QString what;
    for (int i = 0; i < part.dataList.size(); ++i) {
        Context card;
        card.index = i;
        card.count = part.dataList.size();
        card.introductionLeft = grid.introductionLeft;
        card.list = &part.dataList;
        card.part = &part;
        card.laidOut = true;
        const auto blankRule = std::find_if(m_showsNothing.begin(), m_showsNothing.end(),
                                            [&](const Rule &rule) { return !rule.test(part.dataList.at(i), card); });
        if (blankRule == m_showsNothing.end())
            return QString();
        if (what.isEmpty()) {
            what = blankRule->what;
            *alone = blankRule->alone;
        }
    }
    return QStringLiteral("no card of the part's dataList shows anything: %1").arg(what);
}

bool PageNeeds::passesOver(const kivranevents &event, const Context &context) const
{
    return std::any_of(m_passesOver.begin(), m_passesOver.end(),
                       [&](const Rule &rule) { return rule.test(event, context); });
}

bool PageNeeds::hasOwnContent(const kivranevents &event)
{
    return !blank(event.text) || !blank(event.html_text) || !blank(event.content) || !blank(event.picture)
           || playable(event);
}

bool PageNeeds::playsSegment(const kivranevents &event)
{
    return event.media_type != QLatin1String("image") && playable(event);
}

bool PageNeeds::segmentPlays(const QString &mediaType, const QString &file, const QString &timeRange)
{
    return mediaType != QLatin1String("image") && playable(mediaType, file, timeRange);
}

bool PageNeeds::playsSound(const kivranevents &event)
{
    return soundPlays(event.media_type, event.media_filename, event.timeRange);
}

bool PageNeeds::holdsNothing(const kivranevents &event)
{
    return !hasOwnContent(event) && blank(event.answer) && event.items.isEmpty() && event.multipleChoicesList.isEmpty()
           && event.items_other.isEmpty() && event.answers.isEmpty() && blank(event.mt_text.text)
           && blank(event.cloze_answer);
}

bool PageNeeds::endsWithNothingShown(const kivranevents &event)
{
    return !hasOwnContent(event) && event.childEvents.isEmpty();
}

bool PageNeeds::tooFewThings(const kivranevents &event)
{
    return event.items.size() < AnswerRules::kFewestGameThings;
}

bool PageNeeds::asksToSpeak(const kivranevents &event)
{
    return std::any_of(event.childEvents.begin(), event.childEvents.end(),
                       [](const kivranchildEventsItem &step) { return step.type == QLatin1String("sr"); });
}

Refusal PageNeeds::missing(const kivranevents &event, const Context &context, const Demand **demand) const
{
    const bool spoken = asksToSpeak(event);
    for (const Demand &d : m_demands) {
        if (d.whenSpoken && !spoken)
            continue;
        const QString name = d.has ? (d.has(event, context) ? QString() : d.name) : missingField(event, d.field, context);
        if (!name.isEmpty()) {
            if (demand)
                *demand = &d;
            return Refusal(d.failure, QStringLiteral("%1: %2").arg(name, d.reason));
        }
    }
    return Refusal();
}

Refusal PageNeeds::takeOutBlank(QVector<kivranDataListItem> &items, const QString &where, bool log) const
{
    const auto shows = [this](const kivranDataListItem &item) { return itemShows(item, m_itemShows); };
    // Options none of which shows: the page shows none to pick from, a right one among them or
    // not, and the learner meets what the page shows without them.
    if (m_itemRole == ItemRole::Option && !items.isEmpty() && std::none_of(items.begin(), items.end(), shows)) {
        // Shown in part (a word without its picture), they are on the page all the same.
        if (m_hasPartlyShown && std::any_of(items.begin(), items.end(), [](const kivranDataListItem &item) {
                return itemShows(item, ItemShows::TextOrPicture);
            }))
            return Refusal(m_partlyShownFailure,
                           QStringLiteral("none of the %1 items at %2 shows whole, and some show part of it: %3")
                               .arg(items.size())
                               .arg(where, m_partlyShownReason));
        return countProblem(items.size(), 0, where);
    }
    // The one she says, unseen (none shows, or it does not): she may still hear it, and the page's
    // own decision tells what she meets; nothing goes.
    if (m_itemRole == ItemRole::Said && std::any_of(items.begin(), items.end(), [&](const kivranDataListItem &item) {
            return !shows(item) && (item.isCorrect || std::none_of(items.begin(), items.end(), shows));
        }))
        return Refusal();
    QVector<kivranDataListItem> kept;
    kept.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const kivranDataListItem &item = items.at(i);
        if (shows(item)) {
            kept << item;
            continue;
        }
        // The answer is made of it: the learner finds no place for the answer she knows, and the page
        // stands on it; a pick of what showed nothing is judged right.
        if (m_itemRole == ItemRole::Piece)
            return Refusal(Refusal::Failure::Stands,
                           QStringLiteral("%1[%2] shows nothing, and the answer needs it: the learner cannot put it in "
                                          "its place, and the page stands (a pick of the piece that shows nothing is "
                                          "taken as right)")
                               .arg(where)
                               .arg(i));
        if (item.isCorrect)
            return Refusal(Refusal::Failure::Stands,
                           QStringLiteral("%1[%2] is the right option and shows nothing: the learner cannot find it, "
                                          "and the page stands (a pick of the option that shows nothing is taken as "
                                          "right)")
                               .arg(where)
                               .arg(i));
        if (log)
            qCWarning(lcCourse) << "part file:" << where + QStringLiteral("[%1]").arg(i)
                                << "shows nothing and is passed over";
    }
    if (kept.size() != items.size())
        items = kept;
    return Refusal();
}

Refusal PageNeeds::takeOutBlankOptions(kivranevents &event, const QString &where, bool log) const
{
    if (!m_hasItems)
        return Refusal();
    if (!m_itemsOfQuestions)
        return takeOutBlank(event.items, where + QStringLiteral(".items"), log);
    for (int q = 0; q < event.multipleChoicesList.size(); ++q) {
        const QString at = where + QStringLiteral(".multipleChoicesList[%1].items").arg(q);
        const Refusal problem = takeOutBlank(event.multipleChoicesList[q].items, at, log);
        if (!problem.isEmpty())
            return problem;
    }
    return Refusal();
}

void PageNeeds::dropBlankOptions(kivranevents &event, const QString &where) const
{
    // What cannot go is the judge's to refuse; a part refused is never given to a page.
    takeOutBlankOptions(event, where, true);
}

// Whether the items left are enough for the page; `given` is how many the file held.
Refusal PageNeeds::countProblem(int given, int kept, const QString &where) const
{
    // A list the file gave but of which nothing can be shown was meant to be asked with.
    if (kept == 0 && given > 0)
        return Refusal(m_itemsFailure,
                       QStringLiteral("none of the %1 items at %2 can be shown: %3").arg(given).arg(where, m_itemsReason));
    if (kept < m_fewestItems)
        return Refusal(m_itemsFailure, QStringLiteral("%1 hold %2 that can be shown, fewer than %3: %4")
                                           .arg(where)
                                           .arg(kept)
                                           .arg(m_fewestItems)
                                           .arg(m_itemsReason));
    return Refusal();
}

namespace {

PageNeeds::Verdict &goes(PageNeeds::Verdict &v, PageNeeds::Way way, const QString &reason)
{
    v.way = way;
    v.reason = reason;
    return v;
}

} // namespace

PageNeeds::Verdict PageNeeds::judge(const kivranevents &given, const QString &where, const Context &context) const
{
    Verdict v = statedWays();
    if (statementFault(v, given, where))
        return v;
    // Judged as the page's player gets it: without the options that show nothing, where they may go
    // (the part is given to its players only after dropBlankOptions, which takes them out alike).
    kivranevents event = given;
    const Refusal blankProblem = takeOutBlankOptions(event, where, false);
    // An event a page lays out as its own is there as its player gave it, not as this page's
    // player would have it: what this page does without among its options is not taken out of it.
    // An event the page passes over is never shown, whatever its options.
    if (passedOver(v, context.laidOut ? given : event, context) || laidOutWithoutAsking(v, given, context))
        return v;
    if (blankOptions(v, blankProblem, event.type) || goesOnAfterPlaying(v, event, context)
        || ownDecision(v, event, where, context) || unmetDemand(v, event, where, context))
        return v;
    showsNothing(v, event, context);
    if (m_itemsOfQuestions)
        questionsProblem(v, given, event, where);
    else if (m_hasItems)
        itemsProblem(v, given, event, where);
    return v;
}

PageNeeds::Verdict PageNeeds::statedWays() const
{
    Verdict v;
    v.takesIntroduction = !m_leavesIntroduction;
    v.playsIntroduction = (!m_leavesIntroduction && !m_silencesIntroduction) || m_playsIntroductionEachTime;
    v.takesWholeList = m_takesWholeList;
    v.handsBack = m_handsBack;
    v.laysOutFromItsEvent = m_laysOutFromItsEvent;
    v.whole = m_whole;
    v.takesRunOfItsType = m_takesRunOfItsType;
    return v;
}

bool PageNeeds::statementFault(Verdict &v, const kivranevents &given, const QString &where) const
{
    if (m_fault.isEmpty())
        return false;
    // Whatever the learner would meet, a part of it is none she should: the registration test
    // names the fault, and a comparison that plays the refusal finds no such failure.
    v.problem = Refusal(Refusal::Failure::NothingAsked,
                        QStringLiteral("%1 (%2): its page states its needs wrongly: %3").arg(where, given.type, m_fault));
    return true;
}

bool PageNeeds::passedOver(Verdict &v, const kivranevents &event, const Context &context) const
{
    for (const Rule &rule : m_passesOver) {
        if (rule.test(event, context)) {
            goes(v, Way::PassesOver, rule.what);
            return true;
        }
    }
    return false;
}

bool PageNeeds::laidOutWithoutAsking(Verdict &v, const kivranevents &given, const Context &context) const
{
    // Nor are the options put of one it lays out and plays and goes on from, or that shows and asks
    // nothing there. A grid of the part's words shows its cards, not the event it is given: what a
    // word needs is asked of each card as the page lays it out (the walk judges them), and the grid
    // shows something where a card of it does, whatever the event holds of its own. A card a grid
    // lays out that shows nothing is never clicked: what it lacks to be said is never asked; nor is
    // a sentence of a passage without a blank ever given its options.
    return context.laidOut && (goesOnAfterPlaying(v, given, context) || showsNothingByRule(v, given, context));
}

bool PageNeeds::blankOptions(Verdict &v, const Refusal &problem, const QString &type) const
{
    if (problem.isEmpty())
        return false;
    v.problem = problem.told(problem.reason + QStringLiteral(" (%1)").arg(type));
    return true;
}

bool PageNeeds::goesOnAfterPlaying(Verdict &v, const kivranevents &event, const Context &context) const
{
    for (const Rule &rule : m_playsAndGoesOn) {
        if (rule.test(event, context)) {
            goes(v, Way::PlaysAndGoesOn, rule.what);
            return true;
        }
    }
    return false;
}

bool PageNeeds::ownDecision(Verdict &v, const kivranevents &event, const QString &where, const Context &context) const
{
    if (!m_decide)
        return false;
    const Decision d = m_decide(event, context);
    if (!d.problem.isEmpty()) {
        v.problem = d.problem.told(QStringLiteral("%1 (%2): %3").arg(where, event.type, d.problem.reason));
        return true;
    }
    if (d.way == Way::Shows)
        return false;
    goes(v, d.way, d.reason);
    return true;
}

bool PageNeeds::judgedByCards(const Context &context) const
{
    return m_takesWholeList && m_whole == Whole::PartDataList && context.part && !context.laidOut;
}

bool PageNeeds::unmetDemand(Verdict &v, const kivranevents &event, const QString &where, const Context &context) const
{
    if (judgedByCards(context))
        return false;
    const Demand *unmet = nullptr;
    const Refusal name = missing(event, context, &unmet);
    if (name.isEmpty())
        return false;
    v.problem = name.told(QStringLiteral("%1 (%2) has no %3").arg(where, event.type, name.reason));
    // Of an event of nothing at all the learner has nothing to give, whatever it lacks first: its
    // page has nothing she can answer (it shows nothing, or only itself), and stands on it. A
    // sentence the page has her say is asked for all the same, empty.
    if (holdsNothing(event) && !unmet->holdsOfNothing)
        v.problem = saysSentence(event)
                        ? Refusal(Refusal::Failure::Unasked,
                                  v.problem.reason
                                      + QStringLiteral("; and it holds nothing else: its page asks the "
                                                       "learner to say a sentence it never gave"))
                        : Refusal(Refusal::Failure::Stands,
                                  v.problem.reason
                                      + QStringLiteral("; and it holds nothing else: its page has "
                                                       "nothing the learner can answer, and stands on it"));
    return true;
}

bool PageNeeds::showsNothingByRule(Verdict &v, const kivranevents &event, const Context &context) const
{
    for (const Rule &rule : m_showsNothing) {
        if (!rule.test(event, context)) {
            goes(v, Way::ShowsNothing, rule.what);
            v.alone = rule.alone;
            return true;
        }
    }
    return false;
}

void PageNeeds::showsNothing(Verdict &v, const kivranevents &event, const Context &context) const
{
    if (!judgedByCards(context)) {
        showsNothingByRule(v, event, context);
        return;
    }
    Refusal::Failure alone = Refusal::Failure::NothingAsked;
    const QString blankCards = cardsShowNothing(context, &alone);
    if (!blankCards.isEmpty()) {
        goes(v, Way::ShowsNothing, blankCards);
        v.alone = alone;
    }
}

void PageNeeds::itemsProblem(Verdict &v, const kivranevents &given, const kivranevents &event, const QString &where) const
{
    const Refusal problem = countProblem(given.items.size(), event.items.size(), where + QStringLiteral(".items"));
    if (!problem.isEmpty())
        v.problem = problem.told(problem.reason + QStringLiteral(" (%1)").arg(event.type));
}

void PageNeeds::questionsProblem(Verdict &v, const kivranevents &given, const kivranevents &event,
                                 const QString &where) const
{
    for (int q = 0; q < event.multipleChoicesList.size(); ++q) {
        const kivranMultipleChoicesItem &question = event.multipleChoicesList.at(q);
        const QString at = where + QStringLiteral(".multipleChoicesList[%1]").arg(q);
        v.problem = countProblem(given.multipleChoicesList.at(q).items.size(), question.items.size(),
                                 at + QStringLiteral(".items"));
        if (!v.problem.isEmpty()) {
            v.problem.reason += QStringLiteral(" (%1)").arg(event.type);
            return;
        }
        // A question that neither says, shows nor plays anything asks nothing.
        if (question.items.isEmpty() && blank(question.text.text) && blank(question.media_filename)) {
            v.problem = Refusal(Refusal::Failure::Stands, QStringLiteral("%1 (%2) asks nothing").arg(at, event.type));
            return;
        }
    }
}
