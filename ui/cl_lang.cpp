// The installed language tables with the active-language switch, and the
// code table.
#include "ui/cl_lang.h"

// Keeps the installed language tables in order of installation, and one separate code table that
// needs no selection. Installing a language doesn't activate it: cl_SetLanguage must follow
// cl_AddLanguage before lookups find anything. The slots hold the callers' pointers, not copies,
// so the tables must outlive their use here.
LangArea LangAreas[CL_LANGUAGE_SLOTS];
uint8_t NumLangs;
uint8_t ActLangNum;
LangArea* ActLang;
LangArea CodeArea;

namespace {

const uint8_t* stringOf(const LangArea& area, int32_t code)
{
    if (!area.strings || code < 1 || code > area.count) {
        return nullptr;
    }
    const uint8_t* s = area.strings;
    for (int32_t i = 1; i < code; ++i) {
        // Steps over the length byte and the characters: after 2,'O','K' the next string starts 3
        // bytes on. The walk starts at code 1 each time, so high codes cost more.
        s += 1 + s[0];
    }
    return s;
}

} // namespace

const uint8_t* cl_GetLangString(int32_t code) { return ActLang ? stringOf(*ActLang, code) : nullptr; }

uint8_t cl_LangStringLen(const uint8_t* string) { return string[0]; }

KtxStatus cl_SetLanguage(uint8_t number)
{
    if (number >= NumLangs) {
        return WIN_ERR_RANGE;
    }
    ActLangNum = number;
    ActLang = &LangAreas[number];
    return KTX_SUCCESS;
}

uint8_t cl_GetLanguage() { return ActLangNum; }

KtxStatus cl_AddLanguage(const uint8_t* strings, int32_t count)
{
    if (NumLangs >= CL_LANGUAGE_SLOTS) {
        return WIN_ERR_RANGE;
    }
    LangAreas[NumLangs++] = {count, strings};
    return KTX_SUCCESS;
}

uint8_t cl_GetInstalledLangs() { return NumLangs; }

void cl_LangReset()
{
    ActLangNum = 0;
    // Lookups return null from here until a language is selected again, although cl_GetLanguage
    // reports 0.
    ActLang = nullptr;
    NumLangs = 0;
    for (LangArea& slot : LangAreas) {
        slot = {};
    }
}

void cl_CodeReset() { CodeArea = {}; }

void cl_Reset()
{
    cl_LangReset();
    cl_CodeReset();
}

KtxStatus cl_SetCodePointer(const uint8_t* strings, int32_t count)
{
    CodeArea = {count, strings};
    return KTX_SUCCESS;
}

const uint8_t* cl_GetCodeString(int32_t code) { return stringOf(CodeArea, code); }

uint8_t cl_CodeStringLen(const uint8_t* string) { return string[0]; }
