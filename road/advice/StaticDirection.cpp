// The static direction advice: a phrase template filled in as a coded
// instruction text, items each followed by ':', names in braces, numbers in
// parentheses and written distances in angle brackets.
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/DistanceText.h"

#include <strings.h>

#include <cstdio>

namespace {

bool isPlaceholder(const std::string& word, const char* placeholder)
{
    return strcasecmp(word.c_str(), placeholder) == 0;
}

} // namespace

int32_t CAdviceGenerator::GetStaticDirection(const ROUTESECTION* record, std::string& text) const
{
    const std::string name = "{" + RoadNameOf(*record) + "}";
    std::printf(" Getting static direction for advice %s \n", text.c_str());

    std::string result;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end;

        // Each test sees the word as the tests before it left it.
        if (isPlaceholder(word, "<Distance>")) {
            word = "<";
            FormatDistanceText(record->length, word, units);
            word += ">";
        }
        if (isPlaceholder(word, "<LocationPrefix>")) {
            word = locationPrefix;
        }
        if (isPlaceholder(word, "<LocationPostfix>")) {
            word = (locationPostfix.empty() ? std::string(":1008") : locationPostfix + ":1024") + ":" + name;
        }
        if (isPlaceholder(word, "<road>")) {
            word = roadName;
            if (actionName == "ROADCHANGE") {
                word += ":" + name;
            }
        }
        if (isPlaceholder(word, "<direction>")) {
            word = directionText;
            if (actionName == "T-STREET") {
                word += ":1088:" + name;
            } else if (actionName == "LEAVEHIGHWAY") {
                word += ":1024:" + name;
            }
        }
        if (isPlaceholder(word, "<ExitNo>")) {
            word = ":(" + std::to_string(record->qualifier) + ")";
        }
        if (isPlaceholder(word, "<Number>")) {
            word = ":(" + std::to_string(record->direction) + ")";
        }
        result += word;
        result += ':';
    }
    text = result;
    return 1;
}
