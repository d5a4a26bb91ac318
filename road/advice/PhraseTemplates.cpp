// The phrases of the dynamic advice: a manoeuvre kind's "A1", "A2" or "A3"
// template with its placeholders filled in, and the joined phrase of two
// manoeuvres announced together.
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/DistanceText.h"

#include <vector>

namespace {

constexpr const char* kVariantKeys[] = {"A1", "A2", "A3"};
constexpr uint16_t kFinalVariant = 2;
// Already in the colon-ended form of an expanded phrase, so it can stand between two of them
// without further joining.
constexpr const char* kThen = "1010:1009:";

// Several blanks in a row separate like one, so no token is empty. After the last token the
// position becomes npos, from which the next search finds nothing and the loop ends.
std::vector<std::string> tokensOf(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const size_t end = text.find(' ', at);
        tokens.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return tokens;
}

} // namespace

// Works from actionName and the other members and not from the record, so callers run BuildAdvice
// for the record first. The phrase replaces what text held; for "START" text stays as it is.
int32_t CAdviceGenerator::ExpandPhraseTemplate(const ROUTESECTION& /*record*/, std::string& text,
                                               const uint16_t& variant, int32_t distance)
{
    if (actionName == "START") {
        return 1;
    }
    // A missing section or key leaves the template empty.
    std::string pattern;
    if (variant < 3) {
        settingsFile->GetValue(actionName, kVariantKeys[variant], &pattern);
    }
    std::vector<std::string> tokens = tokensOf(pattern);

    const std::pair<const char*, const std::string*> members[] = {
        {"<LocationPrefix>", &locationPrefix}, {"<LocationPostfix>", &locationPostfix},
        {"<road>", &roadName},                 {"<direction>", &directionText},
        {"<ExitNo>", &exitNumber},             {"<Number>", &numberText},
    };
    // The token count stands for no distance placeholder found. A single position is kept, so a
    // template has room for one distance.
    size_t distanceAt = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Each comparison sees the token as the ones before it left it.
        if (tokens[i] == "<Distance>") {
            distanceAt = i;
        }
        // A placeholder is matched as a whole token, so the template must set it off with blanks.
        for (const auto& [placeholder, member] : members) {
            if (tokens[i] == placeholder) {
                tokens[i] = *member;
            }
        }
    }
    if (distanceAt < tokens.size()) {
        std::string spoken;
        AppendDistanceTextIds(distance, spoken);
        tokens[distanceAt] = "<" + spoken + ">";
    }

    std::string phrase;
    for (const std::string& token : tokens) {
        // Members that are empty drop out together with their colon: tokens "12", "" and "34" give
        // "12:34:".
        if (!token.empty()) {
            phrase += token;
            phrase += ':';
        }
    }
    text = phrase;
    return 1;
}

// The first manoeuvre takes the variant and distance asked for; the second takes the final
// template with distance 0. Afterwards the members filled by BuildAdvice belong to the second
// record, and adviceCode holds the combined code.
void CAdviceGenerator::BuildCombinedText(uint16_t variant, std::string& text, int32_t distance)
{
    if (currentAdviceIndex < 0 || static_cast<size_t>(currentAdviceIndex) >= wayDescriptions.size()) {
        return;
    }
    const size_t current = static_cast<size_t>(currentAdviceIndex);
    const ROUTESECTION first = wayDescriptions[current];
    BuildAdvice(first, text, false);
    ExpandPhraseTemplate(first, text, variant, distance);
    if (current + 1 >= wayDescriptions.size()) {
        // No second manoeuvre to join: the first one's phrase alone.
        return;
    }
    // Saved now because the second BuildAdvice works on the same member, and CombineActionCodes
    // needs both codes.
    const int16_t firstCode = adviceCode;
    const std::string joined = text + kThen;

    const ROUTESECTION second = wayDescriptions[current + 1];
    BuildAdvice(second, text, false);
    ExpandPhraseTemplate(second, text, kFinalVariant, 0);
    CombineActionCodes(firstCode, adviceCode, adviceCode);
    text = joined + text;
}

void CAdviceGenerator::BuildCombinedFinalText(const uint16_t& variant, std::string& text)
{
    BuildCombinedText(variant, text, 0);
}

void CAdviceGenerator::BuildCombinedMiddleText(const uint16_t& variant, std::string& text, const ADVICEINFO& advice)
{
    BuildCombinedText(variant, text, advice.distance);
}
