// The pilot book's message window when the port has no pilot book.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_windesc.h"

#include "ui/wn_api.h"

namespace {

using namespace fe_windesc;

constexpr int32_t kTextNoPilotBooks = 513;

uint32_t PSG3PilotMsgPixels[240 * 24 / 2];
const WnInit PSG3PilotMsgWn = window(0, 233, 240, 24, 0, kLight);
const LabelInit PSG3PilotMsgLLi[] = {label(16, 4, 207, 15, kLeft, kLight, kNavy, 4, kTextNoPilotBooks)};
Widgets<0, 1, 0, 0, 0, 0, 0, 0, 0, 0> PSG3PilotMsgWidgets;

} // namespace

WD PSG3PilotMsg;
const WinInitInfo PSG3PilotMsgInfo = describe(PSG3PilotMsgPixels, &PSG3PilotMsgWn, {.ll = PSG3PilotMsgLLi},
                                              PSG3PilotMsgWidgets);
