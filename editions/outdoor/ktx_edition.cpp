// The outdoor editions' (ski and hiking) page table and draw-request body:
// 14 pages, the track information at 11, the settings at 12 and the extra
// backup item at 13, and a draw request of 396 bytes after its type.
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"

namespace {

constexpr int kPages = 14;

} // namespace

KtxPage KTX_Pages_Table[kPages];

extern const int KTX_PAGES = kPages;
extern const int KTX_PAGE_RTM_TRACK_INFO = 11;
extern const int KTX_PAGE_CONST = 12;
extern const int KTX_PAGE_EXTRA = 13;

extern const size_t KTX_BODY_DRAWCH = 396;
