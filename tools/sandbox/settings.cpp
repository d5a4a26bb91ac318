// The sandbox's stored settings: the ski program's flash backup of a device
// whose owner has turned the 3D window on.
#include "tools/sandbox/settings.h"
#include "tools/sandbox/sandbox.h"

#include "frontend/core/fe_settings.h"
#include "platform/sys_flash.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The ski program's pair of blocks: the first holds the backup. (The
// hiking program's first-boot page has chart details of its own.)
constexpr const char* kFirstBlock = "mnt/NAND/Backup_block_3";
constexpr const char* kSecondBlock = "mnt/NAND/Backup_block_4";

// The block's tag of the newest backup; the settings item follows it.
constexpr uint8_t kNewestTag[4] = {0xAA, 0xAA, 0x00, 0x00};
constexpr size_t kSettingsItem = sizeof kNewestTag;

} // namespace

std::string sandbox_WriteSettings(const std::string& root)
{
    std::vector<uint8_t> page(PCONST_SIZE);
    fe_SetConstPageDefaults(page.data());
    pc_SetInt(page.data(), PC_3D_WINDOW, SANDBOX_3D_WINDOW_ON);
    std::string block(FLASH_BLOCK_BYTES, static_cast<char>(FLASH_ERASED_BYTE));
    std::memcpy(block.data(), kNewestTag, sizeof kNewestTag);
    std::memcpy(block.data() + kSettingsItem, page.data(), page.size());
    const fs::path first = fs::path(root) / kFirstBlock;
    std::error_code error;
    if (fs::exists(first, error) || fs::exists(fs::path(root) / kSecondBlock, error)) {
        return "";  // the device's own backup
    }
    if (!sandbox_WriteFile(first.string(), block)) {
        return "cannot write " + first.string();
    }
    return "";
}
