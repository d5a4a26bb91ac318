// The reader and writer of the road program's configuration files: INI text
// of "[section]" header lines and "key=value" lines, held as ordered
// sections of ordered keys. Loads and saves of every object take turns under
// one process-wide lock; an object itself is used by one thread at a time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CIniFile {
public:
    // Stores the path and loads the file at once; a file that cannot be
    // opened for reading and writing gives an object without sections.
    explicit CIniFile(const std::string& fileName);
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // 1 with the value in *out (at most 255 characters; a palette index of a
    // key naming "Color" or "Colour" as its RGB565 number, unless the value
    // holds "-1"). 0 with *out = " " when the section lacks the key; 0 with
    // *out untouched without sections, section, key set or out.
    int GetValue(const std::string& section, const std::string& key, std::string* out) const;
    // GetValue without the colour rule: a colour key's value as written (for
    // values that hold several palette indexes).
    int GetRawValue(const std::string& section, const std::string& key, std::string* out) const;

    // 1 when the key was added or replaced in a section with keys. A missing
    // section is added without keys and the value dropped: 0.
    int SetValue(const std::string& section, const std::string& key, const std::string& value);

    // Writes every section and key in name order to the path given at
    // construction: into a temporary file beside it, renamed over the file
    // once complete. 0 when the file may not be written or any step fails;
    // the old file then stays as it was.
    int Save();

    // Append the names in order; 1, or 0 (nothing appended) for a section
    // that is missing or has no key set.
    int GetSectionNames(std::vector<std::string>& names) const;
    int GetKeyNames(const std::string& section, std::vector<std::string>& names) const;

private:
    using KeySet = std::map<std::string, std::string>;

    // The stored value of the lookup, or null with *out as GetValue leaves it.
    const std::string* Find(const std::string& section, const std::string& key, std::string* out) const;
    void Parse(const std::string& fileName);
    void Clear();

    std::string m_fileName;
    // Byte order of the names, a shorter name before the longer one it
    // begins; a null key set is a section added by SetValue.
    std::map<std::string, std::unique_ptr<KeySet>> m_sections;
};

// The RGB565 colour of a 256-colour palette index (reduced to its low eight
// bits), from palette 0 or 1 as nPresentation chooses; 0..65535.
int palette_index_to_rgb565(int index);
