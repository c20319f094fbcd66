// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include "user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <system_error>

#include "atomic_file.h"
#include "file_error.h"
#include "private_folder.h"
#include "read_file.h"

namespace vandrel {
namespace {

// Moves the user's settings between a Settings value and an INI document. One table of definitions
// gives the section, key, default and field of the main settings, and the default, read and write
// functions all loop over it; the window and the recent files have helpers of their own. Reading
// starts from the defaults and lays the keys found over them. The parsed document stays in the
// Settings value, so that a later write can carry along keys this code does not know.
std::string WithSeparator(std::string folder) {
    // Callers append names directly to the result, so exactly one slash is added where none ends
    // the text; an empty text becomes "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// Tries HOME, then the password database, then the root, so there is a result in every case. A
// relative HOME is passed over, as its meaning would change with the working directory.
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
    // Returns a reference, so one entry serves both reading and assigning. It takes a non-const
    // Settings, which is why WriteSettings works on a copy.
    std::string& (*field)(Settings&);
};

std::string DataFolder(const SettingsPaths& paths) {
    return paths.DefaultDataFolder();
}
// The lambda keeps the pointer and not the text, so the argument must outlive the static table, as
// string literals do.
auto Fixed(const char* value) {
    return [value](const SettingsPaths&) { return std::string(value); };
}
// The index is a template argument so that each column gets a plain function; a lambda that
// captured the index could not become the field pointer.
template <std::size_t I>
std::string& Column(Settings& s) {
    return s.sampleColumns[I];
}

// The array size must equal the number of entries: a spare slot would hold an empty default
// function and a null field pointer, which DefaultSettings calls. The order here is also the order
// in which WriteSettings puts the keys.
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

constexpr const char* kWindowSection = "Window";

// The [Window] keys and where each goes; numbers are whole, flags "1" or "0".
struct WindowNumberKey {
    const char* key;
    std::optional<int> WindowSettings::*member;
};
constexpr WindowNumberKey kWindowNumbers[] = {
    {"Left", &WindowSettings::left},
    {"Top", &WindowSettings::top},
    {"Width", &WindowSettings::width},
    {"Height", &WindowSettings::height},
};
struct WindowFlagKey {
    const char* key;
    std::optional<bool> WindowSettings::*member;
};
constexpr WindowFlagKey kWindowFlags[] = {
    {"Maximized", &WindowSettings::maximized},
    {"ColourBlindSafe", &WindowSettings::colourBlindSafe},
};

// The whole text must be one int, apart from blanks around it. " +120 " gives 120, while "12px",
// "1.5", blank text and a number too large for int give nothing.
std::optional<int> WholeNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, last - first + 1);
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? std::optional<int>(value)
                                                                 : std::nullopt;
}

WindowSettings ReadWindowSettings(const IniDocument& ini) {
    WindowSettings window;
    for (const WindowNumberKey& k : kWindowNumbers) {
        if (const auto text = ini.Get(kWindowSection, k.key)) {
            // Text that is not a whole number leaves the member absent, as if the key were
            // missing.
            window.*k.member = WholeNumber(*text);
        }
    }
    for (const WindowFlagKey& k : kWindowFlags) {
        if (const auto text = ini.Get(kWindowSection, k.key)) {
            // A key that is present always sets the flag: 1 gives true, and anything else, even
            // "true", gives false. Only a missing key leaves it absent.
            window.*k.member = WholeNumber(*text) == std::optional<int>(1);
        }
    }
    return window;
}

// The window's keys go where the file had them, new ones after them.
void PutWindowSettings(const WindowSettings& window, IniDocument& ini) {
    for (const WindowNumberKey& k : kWindowNumbers) {
        // An absent value sets nothing, so any text the document already holds for that key
        // remains.
        if (const std::optional<int>& value = window.*k.member) {
            ini.Set(kWindowSection, k.key, std::to_string(*value));
        }
    }
    for (const WindowFlagKey& k : kWindowFlags) {
        if (const std::optional<bool>& value = window.*k.member) {
            ini.Set(kWindowSection, k.key, *value ? "1" : "0");
        }
    }
}

constexpr const char* kRecentSection = "Recent Files";

std::string RecentKey(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

// Empty or missing keys are skipped and the gap closes: with File1 and File3 filled and File2
// empty, the list has two entries.
std::vector<std::string> ReadRecentFiles(const IniDocument& ini) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        if (auto file = ini.Get(kRecentSection, RecentKey(i)); file && !file->empty()) {
            files.push_back(std::move(*file));
        }
    }
    return files;
}

// Every key is written, the unused ones empty, so that an entry dropped from the list does not
// come back from the keys of the file as it was read.
void PutRecentFiles(const std::vector<std::string>& files, IniDocument& ini) {
    // A user without recent files gets no section of empty keys; once File1 exists, an empty list
    // must still be written to clear it.
    if (files.empty() && !ini.Get(kRecentSection, RecentKey(0))) {
        return;
    }
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        ini.Set(kRecentSection, RecentKey(i), i < files.size() ? files[i] : std::string());
    }
}

}  // namespace

// Erasing first keeps the path unique: a, b, c with b remembered becomes b, a, c. The path must
// not refer to an element of the list itself, because the erase shifts the elements before the
// path is inserted.
void RememberRecentFile(std::vector<std::string>& recentFiles, const std::string& path) {
    std::erase(recentFiles, path);
    recentFiles.insert(recentFiles.begin(), path);
    if (recentFiles.size() > kRecentFileCount) {
        recentFiles.resize(kRecentFileCount);
    }
}

// The INI name is built from m_commonFilePath, so that member must stay declared before
// m_iniFilename; members are initialised in declaration order.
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
        // A key that is present but empty replaces the default too, so an emptied folder or column
        // stays empty; only the style is put back below.
        if (auto value = settings.ini.Get(d.section, d.key)) {
            d.field(settings) = *value;
        }
    }
    if (settings.chosenStyle.empty()) {
        settings.chosenStyle = kDefaultStyle;
    }
    settings.window = ReadWindowSettings(settings.ini);
    settings.recentFiles = ReadRecentFiles(settings.ini);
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
    // Starts from the document as read, so the window and recent file keys keep their old places.
    IniDocument others = settings.ini;
    PutWindowSettings(settings.window, others);
    PutRecentFiles(settings.recentFiles, others);
    for (const IniDocument::Section& section : others.Sections()) {
        for (const IniDocument::Entry& entry : section.entries) {
            // Keys set from the current values win; without this test the older text from the file
            // would overwrite a changed setting.
            if (!ini.Get(section.name, entry.key)) {
                ini.Set(section.name, entry.key, entry.value);
            }
        }
    }
    try {
        // The folders come before the file that goes into them. This call reports no error, so a
        // folder that could not be made shows up as a failed write and reaches the caller as the
        // FileError below.
        CreatePrivateFolders(paths.CommonFilePath());
        WriteFileAtomically(paths.IniFilename(), ini.Serialize(), kPrivateFileMode);
    } catch (const FileError&) {
        throw FileError(VANDREL_TRANSLATABLE("vandrel::Messages", "Unable to write to %1"),
                        {paths.IniFilename()});
    }
}

std::filesystem::path SampleStorePath(const Settings& settings) {
    return std::filesystem::path(settings.sampleStoreFolder) / kSampleStoreFileName;
}

std::filesystem::path DefaultParameterFolder() {
    const std::filesystem::path home = HomeFolder();
    // With an error code is_directory returns false on failure instead of throwing, so an
    // unreadable folder simply leads to the next choice.
    std::error_code error;
    // The desktop's own name for the folder first ("Dokumente" on a German desktop).
    if (const std::optional<std::filesystem::path> documents = UserDir("DOCUMENTS", home);
        documents && std::filesystem::is_directory(*documents, error)) {
        return *documents;
    }
    // Also reached when the desktop names a documents folder that does not exist.
    if (std::filesystem::is_directory(home / "Documents", error)) {
        return home / "Documents";
    }
    return home;
}

}  // namespace vandrel
