// Plausibility test of a fix against the last accepted one.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

class CSignalValidator {
public:
    CSignalValidator() = default;
    virtual ~CSignalValidator() = default;

    // Takes the fix to test and keeps the extent's address. Answers 1.
    int32_t Initialise(const tagGPSSIGNAL& fix, const tagMAPRECT& extent);
    // 1 when the fix may be used. A previous fix that is null or has heading
    // 0 disables the tests; otherwise the fix must lie in the extent, must
    // not be an outlier and must move.
    int32_t ValidateSignal(const tagGPSSIGNAL* previous);
    // 1 when the fix's heading jumps by more than MM_HEADING_LIMIT from the
    // previous one (plain difference, no folding at 360) and, while a suspect
    // is held, from the suspect's too; such a fix becomes the suspect.
    int32_t ValidateOutlier(const tagGPSSIGNAL* previous);
    // 1 when the fix's speed is 0 or less.
    int32_t ValidateIfStationary() const;

    bool HasSuspect() const { return m_isSuspect; }
    const tagGPSSIGNAL& GetSuspect() const { return m_suspect; }

private:
    tagGPSSIGNAL m_fix{};
    tagGPSSIGNAL m_suspect{};
    bool m_isSuspect = false;
    const tagMAPRECT* m_extent = nullptr;
};
