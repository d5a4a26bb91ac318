// The marine edition's page table and draw-request body: 13 pages, the
// settings at 11 and the extra backup item at 12, no track-information
// page (the pages' sizes and their backup items: marine_pages.h), and a
// draw request of 392 bytes after its type (no contour word).
#include "editions/marine/marine_pages.h"
#include "editions/marine/marine_request.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"

namespace {

constexpr int kPages = 13;

} // namespace

KtxPage KTX_Pages_Table[kPages];

extern const int KTX_PAGES = kPages;
extern const int KTX_PAGE_RTM_TRACK_INFO = KTX_NO_PAGE;
extern const int KTX_PAGE_CONST = 11;
extern const int KTX_PAGE_EXTRA = 12;

extern const size_t KTX_BODY_DRAWCH = MARINE_REQUEST_BYTES - sizeof(int32_t);
static_assert(MARINE_REQUEST_BYTES - sizeof(int32_t) == 392);
