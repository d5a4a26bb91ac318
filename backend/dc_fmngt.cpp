// Simulation file routines: files on the card.
#include "backend/be_status.h"
#include "platform/cfapi.h"
#include "platform/neighbours.h"
#include "platform/sys_devices.h"

#include <fcntl.h>

KtxStatus dc_Check_File(const char* path)
{
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    int fd = po_open(path, O_RDONLY, 0);
    if (fd < 0) {
        return DC_FILE_NOT_OPENED;
    }
    return po_close(fd) == 0 ? KTX_SUCCESS : DC_FILE_NOT_OPENED;
}

KtxStatus dc_Delete_File(const char* path)
{
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    return pc_unlink(path) ? KTX_SUCCESS : DC_DELETE_FAILED;
}
