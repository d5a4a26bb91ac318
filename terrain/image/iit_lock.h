// The toolkit's file lock: a reader holds it while it has a file open, and
// iitForceFileClose takes it, so that the card's removal never closes a file
// under a decoder. It is not FED_SEM, which a 3D run holds throughout.
#pragma once

#include <mutex>

std::mutex& iit_FileLock();
