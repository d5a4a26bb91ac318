// The plain-function interface of the turn-instruction generator: one
// global instance, created and destroyed by the navigator. The functions
// take no lock; callers serialise their calls.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/advice/ADVICEINFO.h"
#include "road/advice/AdviceResults.h"
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/PATHPLAN.h"
#include "road/router/ROUTESECTION.h"

#include <cstdint>
#include <string>
#include <vector>

// Null while no generator exists.
extern CAdviceGenerator* g_adviceGenerator;

// Every function but ADVICEGEN_Create and ADVICEGEN_Destroy returns 0
// without an instance.
extern "C" {
// Creates the generator from its settings file (a second call destroys the
// first generator once the new one stands); returns 1.
int32_t ADVICEGEN_Create(std::string settingsPath, const std::string& routingTheme);
// Destroys the generator; 1, also without one.
int32_t ADVICEGEN_Destroy();
int32_t ADVICEGEN_InitPathPlans(const PATHPLAN* route);
// *count: the records given; on the append path it receives the list's
// new length. 1 when the list changed.
int32_t ADVICEGEN_GenerateAdvices(const ROUTESECTION* records, int16_t* count, uint8_t keepCurrent);
// 1 with nothing done for null records.
int32_t ADVICEGEN_GetStaticInstructions(const ROUTESECTION* records, int16_t* count, std::vector<MYSTRING>* list);
// The advice for a matched position (its speed field the float bits of
// km/h): 1 with nothing done for a null position, else the dynamic
// advice's result (AdviceResults.h). text receives a phrase and
// announcementKind its kind when one is due; adviceIndex is written on the
// paths that hand one out.
int32_t ADVICEGEN_GetDynamicAdvice(const tagGPSMATCHEDINFO* position, ADVICEINFO* advice, std::string* text,
                                   int16_t* adviceIndex, int32_t* announcementKind);
int32_t ADVICEGEN_GetDistanceText(const int32_t* distance, std::string* text);
// The index is taken as unsigned 16-bit: 0 for one not below the records'
// count, the outputs untouched.
int32_t ADVICEGEN_GetAdviceValues(int16_t index, int16_t* first, int16_t* last);
int32_t ADVICEGEN_SetUnits(int16_t units);
// 1 when the way descriptions hold a record after the current one (any
// record while there is none); the two texts are left as they are.
int32_t ADVICEGEN_HasNextAdvice(std::string& text1, std::string& text2);
}
