// Card presence, system halt and reboot.
#include "platform/host.h"
#include "platform/sys_devices.h"

#include <fcntl.h>
#include <sys/reboot.h>
#include <unistd.h>

namespace {

constexpr const char* kCardId = "/sys/block/mmcblk0/device/cid";

} // namespace

int sys_Removable_Card_Presence()
{
    // Being able to open the card's identification attribute is the whole test; nothing is read
    // from it.
    int fd = host_Open(kCardId, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return 0;
    }
    return close(fd) == 0 ? 1 : 0;
}

int sys_Get_Removable_Card_Status() { return SYS_CARD_STATUS; }

void sys_SystemHalt()
{
    // The reboot call does not flush file data itself, so unsaved writes would be lost without
    // this.
    sync();
    host_Reboot(RB_HALT_SYSTEM);
}

void sys_SystemReboot()
{
    sync();
    host_Reboot(RB_AUTOBOOT);
}
