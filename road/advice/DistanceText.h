// Distances as instructions state them: the written form, a number and a
// unit word ("150m", "1.2km", "110Yards", "1.5Miles"), and the spoken form,
// the text ids of its words, each written in decimal and followed by a
// blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Appends the written form of a distance in metres: imperial for units 1,
// metric for any other value.
void FormatDistanceText(int32_t distance, std::string& text, int32_t units);

// Rounds in place to a multiple of ten (a remainder of 5 up), at least 5.
void RoundDistanceToTen(int32_t& value);

// Append the spoken form of a distance: in metres and kilometres, or in
// yards and miles (the value taken as yards, unconverted).
void DistanceToTextIdsMetric(int32_t distance, std::string& text);
void DistanceToTextIdsImperial(int32_t distance, std::string& text);

// Appends the word ids of a number; without hundreds for counts of
// kilometres and miles. No id 1 (a number without a word) is appended for
// any count from 1 up.
void NumberToWordIds(int32_t number, std::vector<int32_t>& ids, bool withHundreds);

// The word id of 0-20, 25-95 in steps of 5 and 100-900 in steps of 100;
// 1 for every other number.
int16_t NumberWordId(int16_t number);

// For 1 to 10, text becomes the decimal word id ("2000" to "2009"); any
// other number leaves text unchanged.
void NumberWordTextId(uint8_t number, std::string& text);
