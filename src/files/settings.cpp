#include "settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <system_error>

#include "atomic_file.h"
#include "file_error.h"
#include "private_folder.h"
#include "read_file.h"

namespace vandrel {
namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/";
}

// Each setting once: where it lives in the file, its default, and where it is held.
struct SettingDefinition {
    const char* section;
    const char* key;
    std::function<std::string(const SettingsPaths&)> defaultValue;
    std::string& (*field)(Settings&);
};

std::string DataFolder(const SettingsPaths& paths) {
    return paths.DefaultDataFolder();
}
auto Fixed(const char* value) {
    return [value](const SettingsPaths&) { return std::string(value); };
}
template <std::size_t I>
std::string& Column(Settings& s) {
    return s.sampleColumns[I];
}

const std::array<SettingDefinition, 12>& Definitions() {
    static const std::array<SettingDefinition, 12> definitions{{
        {"FilePath", "XMLfile", DataFolder,
         [](Settings& s) -> std::string& { return s.sampleStoreFolder; }},
        {"FilePath", "Sample file", DataFolder,
         [](Settings& s) -> std::string& { return s.spreadsheetFolder; }},
        {"Styles", "Chosen style", Fixed(kDefaultStyle),
         [](Settings& s) -> std::string& { return s.chosenStyle; }},
        {"Sample Spreadsheet Columns", "SampleNo", Fixed("A"), Column<0>},
        {"Sample Spreadsheet Columns", "ShowData", Fixed("B"), Column<1>},
        {"Sample Spreadsheet Columns", "238U204Pb", Fixed("C"), Column<2>},
        {"Sample Spreadsheet Columns", "232Th238U", Fixed("D"), Column<3>},
        {"Sample Spreadsheet Columns", "206Pb204Pb", Fixed("E"), Column<4>},
        {"Sample Spreadsheet Columns", "207Pb204Pb", Fixed("F"), Column<5>},
        {"Sample Spreadsheet Columns", "208Pb204Pb", Fixed("G"), Column<6>},
        {"Sample Spreadsheet Columns", "207Pb206Pb", Fixed("H"), Column<7>},
        {"Sample Spreadsheet Columns", "208Pb206Pb", Fixed("I"), Column<8>},
    }};
    return definitions;
}

}  // namespace

SettingsPaths::SettingsPaths(std::filesystem::path appDataFolder)
    : m_commonFilePath(WithSeparator(appDataFolder.string()) + "Quembry/"),
      m_iniFilename(m_commonFilePath + "Vandrel.INI") {}

SettingsPaths SettingsPaths::ForCurrentUser() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && dataHome[0] == '/') {
        return SettingsPaths(dataHome);
    }
    return SettingsPaths(HomeFolder() / ".local" / "share");
}

std::string SettingsPaths::DefaultDataFolder() const {
    return m_commonFilePath + "Vandrel/Data/";
}

Settings DefaultSettings(const SettingsPaths& paths) {
    Settings settings;
    for (const SettingDefinition& d : Definitions()) {
        d.field(settings) = d.defaultValue(paths);
    }
    return settings;
}

Settings ReadSettings(const SettingsPaths& paths) {
    Settings settings = DefaultSettings(paths);
    try {
        settings.ini = IniDocument::Parse(ReadFileBytes(paths.IniFilename()));
    } catch (const FileError&) {
        return settings;  // no settings yet: every setting has its default
    }
    for (const SettingDefinition& d : Definitions()) {
        if (auto value = settings.ini.Get(d.section, d.key)) {
            d.field(settings) = *value;
        }
    }
    if (settings.chosenStyle.empty()) {
        settings.chosenStyle = kDefaultStyle;
    }
    return settings;
}

void WriteSettings(const SettingsPaths& paths, const Settings& settings) {
    // The settings' own sections come first, in their order and each with its keys in the
    // order of the settings, whatever order the file had; keys and sections the settings do not
    // know (the window's placement, say) follow in the order they stood.
    IniDocument ini;
    Settings values = settings;
    for (const SettingDefinition& d : Definitions()) {
        ini.Set(d.section, d.key, d.field(values));
    }
    for (const IniDocument::Section& section : settings.ini.Sections()) {
        for (const IniDocument::Entry& entry : section.entries) {
            if (!ini.Get(section.name, entry.key)) {
                ini.Set(section.name, entry.key, entry.value);
            }
        }
    }
    try {
        CreatePrivateFolders(paths.CommonFilePath());
        WriteFileAtomically(paths.IniFilename(), ini.Serialize(), kPrivateFileMode);
    } catch (const FileError&) {
        throw FileError("Unable to write to " + paths.IniFilename());
    }
}

std::filesystem::path SampleStorePath(const Settings& settings) {
    return std::filesystem::path(settings.sampleStoreFolder) / kSampleStoreFileName;
}

std::filesystem::path DefaultParameterFolder() {
    const std::filesystem::path home = HomeFolder();
    std::error_code error;
    if (std::filesystem::is_directory(home / "Documents", error)) {
        return home / "Documents";
    }
    return home;
}

}  // namespace vandrel
