// The map reader's tests link with the linker's wrap of malloc: a direct
// malloc of the code they build goes through here, and one of a chosen
// size can be made to fail.
#pragma once

#include <cstddef>

// The n-th (from 0) malloc of exactly that size from now on returns null;
// a size of 0 fails none.
void failing_malloc_Set(size_t size, int n = 0);
