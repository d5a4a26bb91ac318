// The sandbox's stored settings (the sandbox tool's; linked with the front
// end, whose first-boot settings page it stores).
#pragma once

#include <cstdint>
#include <string>

// The value of the settings' "3D Window" word when it is On.
constexpr int32_t SANDBOX_3D_WINDOW_ON = 2;

// On a fresh sandbox (neither block of the pair present), the ski
// program's first flash block "mnt/NAND/Backup_block_3" holds a newest
// backup of the first-boot settings page with the 3D window On, so that
// PAGE in NAV opens the 3D view; its other items are erased, and the
// program starts those pages empty. A backup the program has written is
// left as it is. "" or what failed.
std::string sandbox_WriteSettings(const std::string& root);
