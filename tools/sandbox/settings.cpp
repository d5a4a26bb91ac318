// The sandbox's stored settings: the flash backup of a device whose owner
// has turned the 3D window on, for the edition the writer is linked with
// (its first-boot settings page, page layout and backup block pair).
#include "tools/sandbox/settings.h"
#include "tools/sandbox/sandbox.h"

#include "backend/be_edition.h"
#include "frontend/core/fe_settings.h"
#include "platform/sys_flash.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The block's tag of the newest backup; the settings item follows it.
constexpr uint8_t kNewestTag[4] = {0xAA, 0xAA, 0x00, 0x00};
constexpr size_t kSettingsItem = sizeof kNewestTag;

fs::path blockFile(const std::string& root, int32_t block)
{
    return fs::path(root) / ("mnt/NAND/Backup_block_" + std::to_string(block + 1));
}

// A block holds a backup once a byte of it is no longer erased: every
// program's flash start lays out all six blocks erased, its pair and the
// other programs' alike.
bool holdsBackup(const fs::path& block)
{
    std::ifstream in(block, std::ios::binary);
    return in && std::find_if(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), [](char c) {
               return static_cast<uint8_t>(c) != FLASH_ERASED_BYTE;
           }) != std::istreambuf_iterator<char>();
}

} // namespace

std::string sandbox_WriteSettings(const std::string& root)
{
    std::vector<uint8_t> page(PCONST_SIZE);
    fe_SetConstPageDefaults(page.data());
    pc_SetInt(page.data(), PC_3D_WINDOW, SANDBOX_3D_WINDOW_ON);
    std::string block(FLASH_BLOCK_BYTES, static_cast<char>(FLASH_ERASED_BYTE));
    std::memcpy(block.data(), kNewestTag, sizeof kNewestTag);
    std::memcpy(block.data() + kSettingsItem, page.data(), page.size());
    const fs::path first = blockFile(root, be_Edition.backupBlocks[0]);
    if (holdsBackup(first) || holdsBackup(blockFile(root, be_Edition.backupBlocks[1]))) {
        return "";  // the device's own backup
    }
    std::error_code error;
    fs::create_directories(first.parent_path(), error);
    if (!sandbox_WriteFile(first.string(), block)) {
        return "cannot write " + first.string();
    }
    return "";
}
