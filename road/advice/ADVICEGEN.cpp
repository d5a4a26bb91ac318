/*
 * Plain functions forward to one heap-allocated generator owned by a global pointer, turning
 * checked output pointers into references so that results land directly in the caller's variables.
 * Creation replaces the instance and destruction resets the pointer to null, which is the state
 * the other functions test before forwarding. No state is kept here beyond that pointer.
 */
#include "road/advice/ADVICEGEN.h"

CAdviceGenerator* g_adviceGenerator = nullptr;

int32_t ADVICEGEN_Create(std::string settingsPath, const std::string& routingTheme)
{
    const std::string path = settingsPath;
    // The new generator stands before the old one goes, so that a failed
    // construction leaves the old one in place.
    auto* created = new CAdviceGenerator(path, routingTheme);
    // Deleting null does nothing, so the first creation needs no separate case.
    delete g_adviceGenerator;
    g_adviceGenerator = created;
    return 1;
}

int32_t ADVICEGEN_Destroy()
{
    delete g_adviceGenerator;
    g_adviceGenerator = nullptr;
    return 1;
}

int32_t ADVICEGEN_InitPathPlans(const PATHPLAN* route)
{
    return g_adviceGenerator ? g_adviceGenerator->InitPathPlans(route) : 0;
}

int32_t ADVICEGEN_GenerateAdvices(const ROUTESECTION* records, int16_t* count, uint8_t keepCurrent)
{
    if (!g_adviceGenerator || !count) {
        return 0;
    }
    // The count goes in by reference, so a new length written by the generator reaches the caller.
    return g_adviceGenerator->GenerateAdvices(records, *count, keepCurrent != 0) ? 1 : 0;
}

int32_t ADVICEGEN_GetStaticInstructions(const ROUTESECTION* records, int16_t* count, std::vector<MYSTRING>* list)
{
    if (!g_adviceGenerator) {
        return 0;
    }
    // Tested before the outputs, so null records give 1 even when count or list is null too.
    if (!records) {
        return 1;
    }
    if (!count || !list) {
        return 0;
    }
    return g_adviceGenerator->GetStaticInstructions(records, *count, *list);
}

int32_t ADVICEGEN_GetDynamicAdvice(const tagGPSMATCHEDINFO* position, ADVICEINFO* advice, std::string* text,
                                   int16_t* adviceIndex, int32_t* announcementKind)
{
    if (!g_adviceGenerator) {
        return 0;
    }
    if (!position) {
        return 1;
    }
    if (!advice || !text || !adviceIndex || !announcementKind) {
        return 0;
    }
    return g_adviceGenerator->GetDynamicAdvice(*position, *advice, *text, *adviceIndex, *announcementKind);
}

int32_t ADVICEGEN_GetDistanceText(const int32_t* distance, std::string* text)
{
    if (!g_adviceGenerator || !distance || !text) {
        return 0;
    }
    return g_adviceGenerator->GetDistanceText(*distance, *text);
}

int32_t ADVICEGEN_GetAdviceValues(int16_t index, int16_t* first, int16_t* last)
{
    if (!g_adviceGenerator || !first || !last) {
        return 0;
    }
    // The cast turns an index of -1 into 65535, so a negative index fails the upper bound check
    // alone.
    return g_adviceGenerator->GetAdviceValues(static_cast<uint16_t>(index), *first, *last) ? 1 : 0;
}

int32_t ADVICEGEN_SetUnits(int16_t units)
{
    return g_adviceGenerator ? g_adviceGenerator->SetUnits(units) : 0;
}

int32_t ADVICEGEN_HasNextAdvice(std::string& /*text1*/, std::string& /*text2*/)
{
    return g_adviceGenerator && g_adviceGenerator->HasNextAdvice() ? 1 : 0;
}
