// The value conversions of the road program's configuration readers: each
// reads the text an INI lookup handed out and never fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CIniFile;

// The value of a key looked up into a fresh text: " " for a key its
// section lacks, empty for a missing section or file, so a key never takes
// the text of a lookup before it.
std::string config_Value(const CIniFile& ini, const std::string& section, const std::string& key);

// A decimal integer: leading white space, an optional sign, then digits up
// to the first other character; 0 without digits. Values beyond 64 bits
// are held at the nearest end; callers truncate to their member's width.
int64_t config_Integer(const std::string& text);

// A decimal floating-point number: leading white space, an optional sign,
// digits with an optional fraction and an optional exponent, up to the
// first character that does not fit; 0 when nothing converts. Magnitudes
// beyond the float range give an infinity of their sign.
float config_Real(const std::string& text);

// The pieces of a text split at single blanks (code 32), without the empty
// pieces that repeated blanks leave.
std::vector<std::string> config_Pieces(const std::string& text);
