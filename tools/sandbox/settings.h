// The sandbox's stored settings, written by the sandbox tool for the ski
// program, by k5_sandbox_marine_settings for the marine program and by
// k5_sandbox_hike_settings for the hiking one: each links its edition's
// first-boot settings page, page layout and backup block pair with the
// front end.
#pragma once

#include <cstdint>
#include <string>

// The value of the settings' "3D Window" word when it is On.
constexpr int32_t SANDBOX_3D_WINDOW_ON = 2;

// On a sandbox where neither block of the edition's pair holds a backup
// (absent, or erased as every program's flash start lays out all six), the
// pair's first flash block ("mnt/NAND/Backup_block_3" for the ski program,
// "mnt/NAND/Backup_block_1" for the marine one, "mnt/NAND/Backup_block_5"
// for the hiking one) holds a newest backup of
// the edition's first-boot settings page with the 3D window On, so that
// PAGE in NAV reaches the 3D view; its other items are erased, and the
// program starts those pages empty. A backup the program has written is
// left as it is. "" or what failed.
std::string sandbox_WriteSettings(const std::string& root);
