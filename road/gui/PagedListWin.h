// Window 26: a pop-up list of texts shown a page at a time with two scroll
// bars; the user's choices go to the caller's callback, which also decides
// when the window closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WglRect;

// Called with the item of the highlighted row, the key (28, 47, 83 on
// their release, 75 and 77) and an int32 that holds -1; the result is not
// read.
using WIN26CALLBACK = uint32_t (*)(int32_t item, int32_t key, int32_t* answer);

// While non-zero the window swallows the first key release after an opening
// by the confirm key. The goto menu writes it (0 when it opens, -1 when it
// closes), so do the street windows when they finish.
extern int32_t g_nPagedListReleaseGuard;

// Closes a shown window first, copies the texts and shows them at the
// screen rectangle (x, y, width, height) from the first page, rows per
// page (at most 15) of characters per row; the toolkit's result.
uint32_t wm_Win26Build(const WglRect* rectangle, int32_t rowsPerPage, int32_t charsPerRow,
                       const std::vector<std::string>* texts, WIN26CALLBACK callback);
// Makes the built window current: 0 when none is pending, else 1.
uint32_t wm_Win26Open();
uint32_t wm_Win26ProcessKey(int32_t key);
uint32_t wm_Win26Close();
bool wm_Win26IsPending();
int32_t wm_Win26GetPageMode();
