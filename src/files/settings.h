// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ini_document.h"

// The user's settings, kept in one INI file in the maker's folder under the per-user
// application-data folder, read at start-up and written by the Exit command.
namespace vandrel {

// Where the settings and the default data live. Every folder text ends with "/".
class SettingsPaths {
  public:
    // appDataFolder is the per-user application-data folder; tests pass a folder of their own.
    explicit SettingsPaths(std::filesystem::path appDataFolder);

    // $XDG_DATA_HOME when it is set to an absolute path, otherwise ~/.local/share.
    static SettingsPaths ForCurrentUser();

    const std::string& CommonFilePath() const { return m_commonFilePath; }  // ".../Quembry/"
    const std::string& IniFilename() const { return m_iniFilename; }        // ".../Vandrel.INI"
    std::string DefaultDataFolder() const;                                  // ".../Vandrel/Data/"

  private:
    std::string m_commonFilePath;
    std::string m_iniFilename;
};

inline constexpr std::size_t kSampleColumnCount = 9;
inline constexpr const char* kDefaultStyle = "Windows";
inline constexpr const char* kSampleStoreFileName = "QUORVEL.XML";

// The window's place on the screen and the charts' palette, section [Window]. A key the file
// does not hold stays absent and is not written.
struct WindowSettings {
    std::optional<int> left, top, width, height;  // the frame's place, in pixels
    std::optional<bool> maximized;                // "Maximized": 1 or 0
    std::optional<bool> colourBlindSafe;          // "ColourBlindSafe": 1 for those colours

    bool operator==(const WindowSettings&) const = default;
};

// File > Open Recent: parameter files and sessions, the latest first, section [Recent Files].
inline constexpr std::size_t kRecentFileCount = 10;

struct Settings {
    std::string sampleStoreFolder;  // FilePath/XMLfile
    std::string spreadsheetFolder;  // FilePath/Sample file
    std::string chosenStyle;        // Styles/Chosen style
    // Sample Spreadsheet Columns: the spreadsheet column of each sample field, in field order.
    std::array<std::string, kSampleColumnCount> sampleColumns;
    WindowSettings window;
    std::vector<std::string> recentFiles;  // absolute paths, at most kRecentFileCount
    // The file as it was read. Keys of other sections live here and are written back as they
    // stand.
    IniDocument ini;
};

// Puts `path` at the head of the recent files, once, keeping the kRecentFileCount latest.
void RememberRecentFile(std::vector<std::string>& recentFiles, const std::string& path);

// Every setting at its default (what a missing file gives).
Settings DefaultSettings(const SettingsPaths& paths);

// Reads the file; a missing or unreadable file, or a missing key, gives the defaults without a
// message. An empty Chosen style gives "Windows"; other values are taken as they stand.
Settings ReadSettings(const SettingsPaths& paths);

// Writes every setting and the other keys of settings.ini, replacing the file only when it is
// complete. Creates CommonFilePath if it is missing (a new user has no such folder yet). On
// failure throws FileError "Unable to write to <IniFilename>".
void WriteSettings(const SettingsPaths& paths, const Settings& settings);

// The sample store: QUORVEL.XML in sampleStoreFolder.
std::filesystem::path SampleStorePath(const Settings& settings);

// The folder the parameter file dialogs start in: the user's documents folder when it exists (as
// the desktop names it in user-dirs.dirs, else ~/Documents), otherwise the home folder.
std::filesystem::path DefaultParameterFolder();

}  // namespace vandrel
