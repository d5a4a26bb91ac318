// The stage runner of cdt_DrawAll, shared with the edition's port stages
// (cdm_ports.cpp; the marine edition links its own).
#pragma once

#include "chart/cdt.h"
#include "chart/cdt_neighbours.h"
#include "chart/dam_icons.h"
#include "ui/ui_neighbours.h"

#include <cstdint>
#include <cstdio>

class CdtStages {
public:
    explicit CdtStages(FrontEndDBase* db) : db_(db) {}

    // Runs stage k when the redraw status is below k: ship and cursor
    // removed, the status set, the work done, ship and cursor placed.
    template <typename Work>
    KtxStatus run(int32_t k, bool* ran, Work work)
    {
        if (ran) {
            *ran = false;
        }
        if (REDRAW_GetStatus() >= k) {
            return KTX_SUCCESS;
        }
        KtxStatus result = REDRAW_CancelShipAndCursor(db_);
        if (ktx_IsFatal(result)) {
            return result;
        }
        REDRAW_SetStatus(k);
        result = work();
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (ran) {
            *ran = true;
        }
        return REDRAW_PlaceShipAndCursor(db_);
    }

    // The suspend check: false (and *event the stopping event) unless the
    // redraw goes on.
    KtxStatus goesOn(bool* on, int32_t* event)
    {
        int32_t code = EV_NONE;
        const KtxStatus result = fe_SUB_DrawSuspend(&code, db_);
        *on = code == EV_NONE;
        if (!*on) {
            *event = code;
        }
        return result;
    }

    KtxStatus coordinateWindows()
    {
        int32_t shown = 0;
        const KtxStatus result = fe_SUB_DrawCursor(db_, &shown);
        if (ktx_IsFatal(result) || shown != 1) {
            return result;
        }
        return fe_EnableCoordsWindows(db_);
    }

private:
    FrontEndDBase* db_;
};

// The ports of one port stage drawn into the list under the site filter,
// with the icon prepared in its table; a damaged port table of the chart
// (one that refuses the filter, or fails while the ports are read) ends the
// stage, with the ports drawn so far kept, and the redraw goes on.
inline KtxStatus cdt_DrawStagePorts(FrontEndDBase* db, int32_t filter, DaBitmap* icon, FePortIconList* list)
{
    BPContext* ports = &db->portServicesContext;
    KtxStatus result = bp_SetFilterQualifier(ports, filter);
    if (ktx_IsFatal(result)) {
        list->count = 0;
        result = DAM_PORTS_UNREADABLE;
    } else {
        result = fe_SUB_DrawPorts(&ChRotWin, icon, ports, list);
    }
    if (result == DAM_PORTS_UNREADABLE) {
        std::printf("Chart view: ports stopped by the chart's port table\n");
        return KTX_SUCCESS;
    }
    return result;
}

// The port stages at the view range: the outdoor editions' three (resorts,
// parks, huts into the three icon lists), the marine edition's one (the
// chart's ports into the first list). *lastRan: the last port stage ran.
KtxStatus cdt_DrawPortStages(FrontEndDBase* db, CdtStages& stages, double range, bool* lastRan);
