// Plausibility test of a fix.
#include "mapmatch/signal_validator.h"

#include "mapmatch/mm_geometry.h"
#include "mapmatch/mm_limits.h"
#include "mapmatch/mm_result.h"

namespace {

// Headings are host words: their difference is taken in 64 bits.
int64_t HeadingJump(int32_t a, int32_t b)
{
    // Widening one operand makes the whole subtraction 64-bit, so extreme words cannot overflow.
    // Headings 350 and 10 give 340.
    const int64_t d = int64_t{a} - b;
    return d < 0 ? -d : d;
}

} // namespace

int32_t CSignalValidator::Initialise(const tagGPSSIGNAL& fix, const tagMAPRECT& extent)
{
    m_fix = fix;
    // The extent must outlive the validator's use of it, as only its address is kept.
    m_extent = &extent;
    return MM_DONE;
}

int32_t CSignalValidator::ValidateSignal(const tagGPSSIGNAL* previous)
{
    if (previous == nullptr || previous->heading == 0) {
        return MM_DONE;
    }
    if (m_extent != nullptr && !IsPtInExtent(tagVERTEX{m_fix.x, m_fix.y}, *m_extent)) {
        return MM_NOT_DONE;
    }
    // The two helpers answer MM_DONE when they find the disqualifying condition, so the sense is
    // inverted here. The outlier test runs first, so a stationary fix still updates the suspect.
    if (ValidateOutlier(previous) == MM_DONE) {
        return MM_NOT_DONE;
    }
    if (ValidateIfStationary() == MM_DONE) {
        return MM_NOT_DONE;
    }
    return MM_DONE;
}

int32_t CSignalValidator::ValidateOutlier(const tagGPSSIGNAL* previous)
{
    if (previous == nullptr) {
        return MM_NOT_DONE;
    }
    const int64_t fromPrevious = HeadingJump(previous->heading, m_fix.heading);
    // With a limit of 45 and a previous heading of 10, a fix at 100 is rejected and held; a next
    // one at 105 is accepted, being only 5 from the suspect.
    const bool jumps = m_isSuspect ? fromPrevious > MM_HEADING_LIMIT &&
                                         HeadingJump(m_suspect.heading, m_fix.heading) > MM_HEADING_LIMIT
                                   : fromPrevious > MM_HEADING_LIMIT;
    if (jumps) {
        m_suspect = m_fix;
        m_isSuspect = true;
        return MM_DONE;
    }
    m_suspect = tagGPSSIGNAL{};
    m_isSuspect = false;
    return MM_NOT_DONE;
}

int32_t CSignalValidator::ValidateIfStationary() const { return m_fix.speed <= 0 ? MM_DONE : MM_NOT_DONE; }
