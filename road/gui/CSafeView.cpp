// The voice guidance and the next-instruction page.
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/core/trace_log.h"
#include "road/gui/GuidancePanels.h"
#include "road/gui/GuidanceTexts.h"
#include "road/navigator/CNavigator.h"
#include "road/views/RoadViews.h"

namespace {

constexpr const char* kDeviationPrompt = "1092";
constexpr const char* kFollowRoadPrompt = "1048";
constexpr const char* kClearText = "1095";
constexpr const char* kArrivedText = "1046:";
constexpr float kFarLimit = 3.0f;
constexpr int32_t kRoundingThreshold = 50;
constexpr int32_t kRoundFrom = 101;
constexpr int32_t kRoundTo = 999;
constexpr int32_t kRepeatKey = 28;
constexpr int32_t kNavigationComplete = 410;
constexpr int16_t kFarIcon = 6;
constexpr double kMetresPerYard = FMT_METRES_PER_YARD;

constexpr size_t kTextSize = 64;

// The token splitting of an instruction text: runs of ':' are one
// separator, no token is empty.
std::vector<std::string> tokensOf(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < text.size()) {
        // Skipping the separators first is what keeps tokens from being empty: ":11::12" gives
        // "11" and "12", and a text of colons alone gives none.
        const size_t start = text.find_first_not_of(':', at);
        if (start == std::string::npos) {
            break;
        }
        const size_t end = text.find(':', start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? text.size() : end;
    }
    return tokens;
}

// The position of the distance token's bracket: '<', else '(', else '{';
// npos for a prompt id.
size_t bracketOf(const std::string& token)
{
    // The kind of bracket decides, not its place: in "a(b<c" the result is 3, the '<', although
    // the '(' comes earlier.
    for (char bracket : {'<', '(', '{'}) {
        const size_t at = token.find(bracket);
        if (at != std::string::npos) {
            return at;
        }
    }
    return std::string::npos;
}

} // namespace

CSafeView::CSafeView() = default;

CSafeView::~CSafeView() = default;

void CSafeView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CSafeView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_pModel = model;
    m_pController = controller;
    m_active = false;
}

void CSafeView::InitialiseSpeech(const std::string& audioFolder)
{
    trace_function("void CSafeView::InitialiseSpeech(std::string)");
    m_speech.SPEECH_Initialise(audioFolder);
}

void CSafeView::PlayPrompt(const std::string& prompt)
{
    trace_function("void CSafeView::PlayPrompt(std::string)");
    // Goes straight to the speech queue and leaves the three prompt lists alone, so the
    // instruction kept for the repeat key is not lost.
    m_speech.SPEECH_QueuePrompt({prompt}, {}, {});
}

void CSafeView::SetActiveStatus(bool active)
{
    trace_function("void CSafeView::SetActiveStatus(bool)");
    // Set before Update, which refreshes the panel only while the view is active.
    m_active = active;
    IView* self = this;
    if (active) {
        self->Update(REDRAW);
        wm_SafePanelShow(0);
    } else {
        wm_SafePanelShow(1);
    }
}

bool CSafeView::GetActiveStatus() { return m_active; }

// GetNextAdvice also fills two texts, which are dropped here; Update fetches the texts to be
// spoken through GetAdviceTexts.
ADVICEINFO CSafeView::NextAdvice()
{
    ADVICEINFO advice;
    std::string first;
    std::string second;
    m_pModel->GetDynRouteInfo()->GetNextAdvice(&advice, first, second);
    return advice;
}

// Serves two outputs: the panel, only while the view is active, and the voice, whether it is
// active or not. The result is 1 when the panel was refreshed or an instruction text was handled.
uint32_t CSafeView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CSafeView::Update(enumWHATCHANGED)");
    if (!m_pModel) {
        return 0;
    }
    const ADVICEINFO advice = NextAdvice();
    std::string text;
    std::string second;
    m_pModel->GetDynRouteInfo()->GetAdviceTexts(text, second);

    uint32_t result = 0;
    IView* self = this;
    if (self->GetActiveStatus()) {
        // With both distances at 0, or no links in the route, there is nothing to guide to and the
        // page closes itself.
        const bool guiding = (advice.distance != 0 || advice.remainingDistance != 0) &&
                             m_pModel->GetRouteLinkCount() != 0;
        if (!guiding) {
            self->SetActiveStatus(false);
        }
    }
    if (m_active && (what == POSITION_UPDATED || what == ROUTE_CHANGED || what == REDRAW || what == UNITS_CHANGED)) {
        RefreshPanel(advice);
        result = 1;
    }
    // A deviation takes precedence: an instruction text arriving with it is neither stored nor
    // spoken.
    if (what == ROUTE_DEVIATION) {
        AnnounceDeviation();
    } else if (!text.empty()) {
        // Kept as a member so that the repeat key can parse it again later with the distance of
        // that moment.
        m_instruction = text;
        AnnounceInstruction();
        if (text == kClearText) {
            ClearPrompt();
        }
        // The whole text must match, its closing colon included; a text with further tokens does
        // not end the navigation. The lists are cleared only now, after AnnounceInstruction has
        // passed them to the speech queue.
        if (text == kArrivedText && m_pController) {
            ClearPrompt();
            m_pController->ProcessKey(kNavigationComplete);
        }
        result = 1;
    }
    return result;
}

float CSafeView::NextDistanceInThousands(const ADVICEINFO& advice)
{
    return guidance_Thousands(advice.distance, m_pModel->GetDistanceUnits());
}

void CSafeView::RefreshPanel(const ADVICEINFO& advice)
{
    const GuidanceDistances distances =
        guidance_Distances(advice, static_cast<uint16_t>(m_pModel->GetDistanceUnits()));
    int32_t seconds = advice.remainingTime;
    // In a simulation the time left comes from the trip's mean speed instead of the advice: at 36
    // km/h, which is 10 m/s, a remaining 5000 m gives 500 s. Arrival time and duration both follow
    // from this value.
    if (m_pController && m_pController->getAppMode() == APPMODE_SIMULATION) {
        // A trip speed of 0 or less gives no time rather than a division by
        // zero.
        const float kmh = m_pModel->tripSummary.GetValues().meanSpeed;
        const double metresPerSecond = static_cast<double>(kmh) * 1000.0 / 3600.0;
        seconds = metresPerSecond > 0.0 ? fmt_ToInt32(advice.remainingDistance / metresPerSecond) : 0;
    }
    char arrival[kTextSize] = "";
    guidance_Arrival(m_pController, seconds, arrival, sizeof arrival);
    char duration[kTextSize] = "";
    fmt_DurationHM(seconds, duration, sizeof duration);

    const std::string current = guidance_RoadName(advice.roadName);
    // When the route totals count 1, the current road's name is shown as the next one too, without
    // a lookup.
    const std::string nextRoad =
        guidance_RouteTotals(m_pModel).count == 1 ? current : guidance_NextRoadName(m_pModel, advice);
    ROUTEPOINT destination;
    m_pModel->GetRoutePoint(static_cast<uint16_t>(m_pModel->GetRoutePointCount() - 1), &destination);

    wm_SafePanelUpdate(current.c_str(), distances.next, distances.nextUnit, nextRoad.c_str(),
                       destination.name.c_str(), arrival, distances.remaining, distances.remainingUnit, duration);
    // Beyond the far limit the general icon stands in for the manoeuvre's own, matching the
    // follow-road prompt of the voice.
    const int32_t icon = NextDistanceInThousands(advice) > kFarLimit ? kFarIcon : advice.adviceCode;
    wm_SafePanelSetIcon(icon);
}

// Turns the stored instruction into speech. The long stretch is tested first and replaces the
// instruction by the follow-road prompt, which is queued without asking MayQueuePrompt.
void CSafeView::AnnounceInstruction()
{
    if (IsLongStretch()) {
        SetFollowRoadPrompt();
        QueuePrompt();
        return;
    }
    if (m_instruction.empty()) {
        return;
    }
    ParseInstruction(m_instruction);
    // The lists are filled even when the prompt may not be spoken, so the repeat key still has
    // something to say.
    if (MayQueuePrompt()) {
        QueuePrompt();
    }
}

bool CSafeView::IsLongStretch()
{
    // The advice state counts here as well as the distance; ReparseInstruction goes by the
    // distance alone.
    return m_pModel->GetDynRouteInfo()->GetAdviceState() == 0 && IsManoeuvreFartherThan(kFarLimit);
}

bool CSafeView::MayQueuePrompt()
{
    if (!m_pController || !m_pModel) {
        return true;
    }
    const int32_t state = m_pModel->GetDynRouteInfo()->GetAdviceState();
    // States 1 and 4 stay silent unless EnableA1 is set; the other states may always speak.
    return m_pController->GetAppVariables()->EnableA1 || (state != 1 && state != 4);
}

bool CSafeView::IsManoeuvreFartherThan(float limit) { return NextDistanceInThousands(NextAdvice()) > limit; }

// Sorts an instruction into three lists: ids before the distance, the distance's words, ids after
// it. When the distance needs no rounding, "11:<21 22 >:12" gives "11", then "21" and "22", then
// "12".
void CSafeView::ParseInstruction(const std::string& text)
{
    ClearPrompt();
    bool afterDistance = false;
    for (const std::string& token : tokensOf(text)) {
        const size_t bracket = bracketOf(token);
        // The flag turns true only once a distance phrase has added words, so ids after a distance
        // that added none still join the first list.
        if (bracket == std::string::npos) {
            (afterDistance ? m_prompt3 : m_prompt1).push_back(token);
            continue;
        }
        // Takes off the opening and the closing bracket, on the premise that the token starts with
        // its bracket. The size test matters for a lone "<", where 1 - 2 would wrap round to a
        // huge length.
        const std::string phrase = token.substr(bracket + 1, token.size() >= 2 ? token.size() - 2 : 0);
        int32_t distance = NextAdvice().distance;
        // False means the distance was not rounded, so the phrase written in the instruction is
        // used. A rounded distance needs the phrase for its new value, and if there is none the
        // prompt goes without a distance.
        if (!RoundDistance(distance, kRoundingThreshold)) {
            afterDistance = AddDistancePhrase(phrase);
            continue;
        }
        std::string spoken;
        if (m_pModel->GetDynRouteInfo()->GetDistancePhrase(distance, spoken)) {
            afterDistance = AddDistancePhrase(spoken);
        }
    }
}

// Every word has to end with a blank: "21 22 " adds "21" and "22", while anything after the last
// blank is not taken. The result tells whether a word was added.
bool CSafeView::AddDistancePhrase(const std::string& phrase)
{
    bool added = false;
    size_t at = 0;
    for (size_t blank = phrase.find(' '); blank != std::string::npos; blank = phrase.find(' ', at)) {
        m_prompt2.push_back(phrase.substr(at, blank - at));
        added = true;
        at = blank + 1;
    }
    return added;
}

// Rounds 101 to 999 to the nearest hundred and returns true only if it did so. With threshold 50,
// 350 becomes 300, 351 becomes 400 and 951 becomes 1000; 300 is already even and gives false.
bool CSafeView::RoundDistance(int32_t& distance, int32_t threshold)
{
    if (m_pModel && m_pModel->GetDistanceUnits() == UNITS_IMPERIAL) {
        // The caller's value is turned into yards even when the result is false, so callers pass a
        // copy and use it only after true. 400 m is about 437 yards and is spoken as 400.
        distance = fmt_ToInt32(distance / kMetresPerYard);
    }
    const int32_t remainder = distance % 100;
    if (distance < kRoundFrom || distance > kRoundTo || remainder == 0) {
        return false;
    }
    distance -= remainder;
    if (remainder > threshold) {
        distance += 100;
    }
    return true;
}

// The lists are kept after queueing, so the same prompt can be repeated. False means there was
// nothing to say, which ProcessKey passes on as 0.
bool CSafeView::QueuePrompt()
{
    if (m_prompt1.empty() && m_prompt2.empty() && m_prompt3.empty()) {
        return false;
    }
    m_speech.SPEECH_QueuePrompt(m_prompt1, m_prompt2, m_prompt3);
    return true;
}

void CSafeView::AnnounceDeviation() { m_speech.SPEECH_QueuePrompt({kDeviationPrompt}, {}, {}); }

void CSafeView::SetFollowRoadPrompt()
{
    ClearPrompt();
    m_prompt1.push_back(kFollowRoadPrompt);
}

void CSafeView::ClearPrompt()
{
    m_prompt1.clear();
    m_prompt2.clear();
    m_prompt3.clear();
}

void CSafeView::SetAlertFlag(uint8_t flag) { m_alertFlag = flag; }

uint32_t CSafeView::ProcessKey(int32_t key)
{
    trace_function("UINT32 CSafeView::ProcessKey(int)");
    if (key != kRepeatKey || !m_pModel) {
        return 0;
    }
    // The distance is brought up to date before repeating. MayQueuePrompt is not asked, so a
    // prompt held back in state 1 or 4 can still be heard on request.
    RefreshPrompt();
    return QueuePrompt() ? 1 : 0;
}

void CSafeView::ReparseInstruction()
{
    if (IsManoeuvreFartherThan(kFarLimit)) {
        SetFollowRoadPrompt();
        return;
    }
    const int32_t state = m_pModel->GetDynRouteInfo()->GetAdviceState();
    // In other states, or without an instruction, the lists stay as they were and the last prompt
    // is repeated.
    if (!m_instruction.empty() && (state == 0 || state == 1)) {
        ParseInstruction(m_instruction);
    }
}

void CSafeView::RefreshPrompt()
{
    const ADVICEINFO advice = NextAdvice();
    ReparseInstruction();
    // An empty second list means the prompt has no distance, so none is put into it.
    if (m_prompt2.empty()) {
        return;
    }
    m_prompt2.clear();
    int32_t distance = advice.distance;
    if (!RoundDistance(distance, kRoundingThreshold)) {
        // Unlike ParseInstruction, this takes the current advice's own distance text, as the one
        // in the stored instruction may be out of date by now.
        AddDistancePhrase(advice.distanceText);
        return;
    }
    std::string spoken;
    if (m_pModel->GetDynRouteInfo()->GetDistancePhrase(distance, spoken)) {
        AddDistancePhrase(spoken);
    }
}
