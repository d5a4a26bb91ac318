// The chart writer's copy of the class attribute lists and of the
// attributes' storage types, generated from the same lists as the reader's
// built-in tables (tools/s57tables/make_s57_tables.py --writer).
#pragma once

#include <cstdint>
#include <string>

namespace chartwriter {

struct WriterAttribute {
    const char* acronym;
    uint16_t code;
    char storageType;
    uint16_t divisor;           // measured types: stored value = value x divisor
};

struct WriterClass {
    uint8_t code;
    const char* acronym;
    uint16_t attributes[64];    // in stored order, ended by 0
};

constexpr int kWriterAttributeCount = 257;
constexpr int kWriterClassCount = 177;
extern const WriterAttribute kWriterAttributes[kWriterAttributeCount];
extern const WriterClass kWriterClasses[kWriterClassCount];

const WriterAttribute* FindWriterAttribute(const std::string& acronym);
const WriterAttribute* FindWriterAttribute(uint16_t code);
const WriterClass* FindWriterClass(uint8_t code);
// 0 for an unknown acronym.
uint8_t WriterClassCode(const std::string& acronym);

} // namespace chartwriter
