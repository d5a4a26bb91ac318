// Writers of INI text as the road program's configuration files hold it:
// "[name]" header lines, each followed by its "key=value" lines, written
// from the file format (no comments, no quoting, names and values as they
// are). Samples of the program's files go with them; the layouts give the
// forms other writers leave (CR LF, no last line end).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct IniKey {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniKey> keys;
};

// How the lines are laid out: the line end, a blank line in front of every
// header (as the library's own saves have it), and whether the last line
// ends.
struct IniLayout {
    std::string lineEnd = "\n";
    bool blankLineBeforeHeader = false;
    bool lastLineEnd = true;
};

// The sections and keys in the order given.
std::string inifiles_Text(const std::vector<IniSection>& sections, const IniLayout& layout = {});

// Samples of the road program's files:
// "charts.ini": the current chart, the setup file, the voice files and the
// three log folders;
std::vector<IniSection> inifiles_ChartsIni();
// "rvx.ini": the program's tunable constants, every section and key it
// reads;
std::vector<IniSection> inifiles_RvxIni();
// a map project ("map.prj.EU"): the default themes, the theme list, the
// view settings and the colours, palette indexes and "-1" for none;
std::vector<IniSection> inifiles_MapProject();
// "categorynames.ini": per theme a section of category numbers and names,
// `themes` sections of `codes` keys.
std::vector<IniSection> inifiles_CategoryNames(int themes, int codes);
// "rg_configuresettings.ini": the instruction distances of the 15 speed
// bands, the combined-action distance, the driving side and the "A1", "A2"
// and "A3" phrase templates of every manoeuvre kind.
std::vector<IniSection> inifiles_ConfigureSettings();

// "/mnt/SD/LogSetting.txt", not INI text: one keyword a line (TRACELOG,
// GPSLOG, PLAYLOG, ERRORLOG, or any other line) in the layout's line ends.
std::string inifiles_LogSettings(const std::vector<std::string>& lines, const IniLayout& layout = {});

// "categories.ini" of a map's data folder, not INI text either: the icon
// number of category n as a decimal number on line n, in the layout's line
// ends; numbers beyond 32 bits make the damaged forms.
std::string inifiles_CategoryIcons(const std::vector<long long>& icons, const IniLayout& layout = {});
