// The trip logs of the outdoor travel modes, in the profile's trip-log
// folder (base folder + "user/autolog/").
#pragma once

// Takes the folder (at most 127 characters; it ends with "/").
void TRIPLOG_SetFolder(const char* folder);
