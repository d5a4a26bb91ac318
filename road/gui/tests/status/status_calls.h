// What the battery indicator asks of the message box and the program
// hand-over, recorded: "wm_MsgBoxShowHide 1",
// "wm_MsgBoxShowText text x y width autoClose", "wm_HaltDevice".
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& status_Calls();
