// Answers of the navigation engine as the front end's receive buffer holds
// them, and ship data with the valid values given.
#pragma once

#include "backend/ne_messages.h"
#include "frontend/core/fe_task.h"

#include <cmath>
#include <cstdint>

namespace answer_fixture {

// An answer message as the front end's receive buffer holds it.
class Answer {
public:
    explicit Answer(int32_t kind)
    {
        message_.type = 1;
        ne_Write<int32_t>(message_.body, NE_ANSWER_KIND, kind);
    }
    template <class T>
    Answer& set(size_t offset, T value)
    {
        ne_Write<T>(message_.body, NE_ANSWER_DATA + offset, value);
        return *this;
    }
    Answer& valid(size_t validity) { return set<int32_t>(validity, NE_VALID); }
    Answer& time(size_t offset, int32_t hours, int8_t minutes, uint8_t seconds)
    {
        ne_WriteTime(message_.body + NE_ANSWER_DATA, offset, UtHmsTime{hours, minutes, seconds});
        return *this;
    }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(&message_); }
    const KtxFeqBuffer* buffer() const { return &message_; }

private:
    KtxFeqBuffer message_{};
};

// Ship data with the valid values given.
struct Ship {
    double latitude = NAN, longitude = NAN, course = NAN, speed = NAN, variation = NAN, altitude = NAN;

    Answer answer() const
    {
        Answer a(NE_KIND_SHIP);
        const struct {
            double value;
            size_t offset, validity;
        } values[] = {{latitude, NE_SHIP_LATITUDE, NE_SHIP_VALID_LATITUDE},
                      {longitude, NE_SHIP_LONGITUDE, NE_SHIP_VALID_LONGITUDE},
                      {course, NE_SHIP_COG, NE_SHIP_VALID_COG},
                      {speed, NE_SHIP_SOG, NE_SHIP_VALID_SOG},
                      {variation, NE_SHIP_VARIATION, NE_SHIP_VALID_VARIATION},
                      {altitude, NE_SHIP_ALTITUDE, NE_SHIP_VALID_ALTITUDE}};
        for (const auto& v : values) {
            if (!std::isnan(v.value)) {
                a.set(v.offset, v.value).valid(v.validity);
            }
        }
        return a;
    }
};

} // namespace answer_fixture
