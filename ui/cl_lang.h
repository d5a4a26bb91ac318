// Language and code string tables: counted strings (a length byte, then the
// characters) looked up by their 1-based code.
#pragma once

#include "ui/ui_status.h"

#include <cstdint>

constexpr int CL_LANGUAGE_SLOTS = 15;

struct LangArea {
    int32_t count;
    const uint8_t* strings;     // the first string
};

extern LangArea LangAreas[CL_LANGUAGE_SLOTS];
extern uint8_t NumLangs;
extern uint8_t ActLangNum;
extern LangArea* ActLang;       // null while no language is active
extern LangArea CodeArea;

// String code of the active language, null outside 1..count or with none active.
const uint8_t* cl_GetLangString(int32_t code);
uint8_t cl_LangStringLen(const uint8_t* string);
// Makes an installed language active; WIN_ERR_RANGE for a number that names
// no installed table (nothing changes).
KtxStatus cl_SetLanguage(uint8_t number);
uint8_t cl_GetLanguage();
// Installs the next language; WIN_ERR_RANGE when all slots are in use.
KtxStatus cl_AddLanguage(const uint8_t* strings, int32_t count);
uint8_t cl_GetInstalledLangs();
void cl_LangReset();
void cl_CodeReset();
void cl_Reset();

KtxStatus cl_SetCodePointer(const uint8_t* strings, int32_t count);
const uint8_t* cl_GetCodeString(int32_t code);
uint8_t cl_CodeStringLen(const uint8_t* string);
