// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>

#include "files/atomic_file.h"
#include "files/file_error.h"
#include "files/ini_document.h"
#include "files/read_file.h"
#include "files/user_dirs.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// Checks the INI text layer, then the Settings kept in it, then the lookup of a user folder in
// user-dirs.dirs. IniDocument::Parse turns text into sections that Get searches without regard to
// letter case and Serialize writes out again. ReadSettings fills in defaults for what is missing
// and keeps the parsed document in the ini member, from which WriteSettings carries over keys that
// are not its own. The tests that change the environment or the umask, which the whole process
// shares, put them back at the end.
TEST(IniDocument, ParsesTheUsualForms) {
    const IniDocument ini = IniDocument::Parse(
        "; comment\r\nstray=ignored\r\n[FilePath]\r\nXMLfile = /data/x/ \r\nSample file=\r\n"
        "[styles]\nChosen style=Carbon\nno equals sign\n=no key\n[FILEPATH]\nxmlfile=second\n"
        "[Open");
    // Blanks around the key and the value are dropped, and the later "xmlfile=second" loses to the
    // first value.
    EXPECT_EQ(ini.Get("filepath", "XMLFILE"), "/data/x/");
    // A key without a value gives an empty string, which differs from the nullopt of a missing
    // key.
    EXPECT_EQ(ini.Get("FilePath", "Sample file"), "");
    EXPECT_EQ(ini.Get("Styles", "chosen STYLE"), "Carbon");
    EXPECT_EQ(ini.Get("Styles", "stray"), std::nullopt);
    EXPECT_EQ(ini.Get("Missing", "XMLfile"), std::nullopt);
    // FilePath and styles are two; the third is "[Open", which counts although its bracket is
    // never closed.
    EXPECT_EQ(ini.Sections().size(), 3u);  // the repeated section joins the first
}

TEST(IniDocument, ManyKeysAndSectionsAreReadInProportionToTheFile) {
    // 200,000 keys in one section and 20,000 sections: a lookup per key of the keys before it
    // took minutes; the first spelling of a repeated key still wins.
    std::string text = "[Big]\n";
    for (int i = 0; i < 200000; ++i) {
        text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }
    text += "KEY7=repeated\n";
    for (int i = 0; i < 20000; ++i) {
        text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    }
    text += "[S5]\nk=again\nother=1\n";
    // Parsing on another thread lets the test report a slow parse as a failure. The lambda refers
    // to text, which must stay unchanged until get() returns.
    auto parsed = std::async(std::launch::async, [&] { return IniDocument::Parse(text); });
    ASSERT_EQ(parsed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const IniDocument ini = parsed.get();
    EXPECT_EQ(ini.Get("big", "key7"), "7");
    EXPECT_EQ(ini.Get("Big", "key199999"), "199999");
    // The later [S5] joins s5: its k does not replace the first value, but its new key is added.
    EXPECT_EQ(ini.Get("s5", "k"), "5");
    EXPECT_EQ(ini.Get("s5", "other"), "1");
    // Big and the 20,000 numbered sections; [S5] adds none of its own.
    EXPECT_EQ(ini.Sections().size(), 20001u);
}

TEST(IniDocument, SetKeepsOrderSpellingAndOtherKeys) {
    IniDocument ini = IniDocument::Parse("[Window]\nLeft=10\n[Styles]\nChosen Style=Old\n");
    // The key is found despite its other spelling. Only the value changes; the name stays "Chosen
    // Style" as first written.
    ini.Set("styles", "chosen style", "New");
    ini.Set("Window", "Top", "20");
    // The line break becomes a blank, since an INI value ends with its line: written as it is, the
    // "b" would be read back as a line of its own.
    ini.Set("Extra", "Key with blanks", "a\nb");
    EXPECT_EQ(ini.Serialize(),
              "[Window]\nLeft=10\nTop=20\n\n[Styles]\nChosen Style=New\n\n"
              "[Extra]\nKey with blanks=a b\n\n");
    // Text the document wrote itself must come out the same after another parse, so repeated saves
    // do not change the file.
    EXPECT_EQ(IniDocument::Parse(ini.Serialize()).Serialize(), ini.Serialize());
}

TEST(Settings, PathsUnderTheApplicationDataFolder) {
    const SettingsPaths paths("/home/u/.local/share");
    EXPECT_EQ(paths.CommonFilePath(), "/home/u/.local/share/Quembry/");
    EXPECT_EQ(paths.IniFilename(), "/home/u/.local/share/Quembry/Vandrel.INI");
    EXPECT_EQ(paths.DefaultDataFolder(), "/home/u/.local/share/Quembry/Vandrel/Data/");

    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because getenv returns a pointer into the environment, which the setenv calls below
    // may overwrite.
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(SettingsPaths::ForCurrentUser().CommonFilePath(), "/xdg/data/Quembry/");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and the folder under the home directory is used. The
    // home differs between users, so only the tail of the path is looked for.
    EXPECT_EQ(SettingsPaths::ForCurrentUser().CommonFilePath().find("/.local/share/Quembry/") !=
                  std::string::npos,
              true);
    // A variable that was not set has to be removed again, not set to an empty string. The checks
    // above are EXPECT and not ASSERT, so a failed one still reaches this point.
    if (saved) {
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST(Settings, MissingFileGivesTheDefaults) {
    TempFolder folder;
    const SettingsPaths paths(folder.Path());
    const Settings s = ReadSettings(paths);
    EXPECT_EQ(s.sampleStoreFolder, paths.DefaultDataFolder());
    EXPECT_EQ(s.spreadsheetFolder, paths.DefaultDataFolder());
    EXPECT_EQ(s.chosenStyle, "Windows");
    const std::array<std::string, 9> letters{"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    EXPECT_EQ(s.sampleColumns, letters);
    EXPECT_EQ(SampleStorePath(s), std::filesystem::path(paths.DefaultDataFolder()) / "QUORVEL.XML");
}

TEST(Settings, ReadsWhatIsThereAndDefaultsTheRest) {
    TempFolder folder;
    const SettingsPaths paths(folder.Path());
    // WriteSettings, which makes this folder when needed, has not run here, so the test makes it
    // before writing the file.
    std::filesystem::create_directories(paths.CommonFilePath());
    WriteFileAtomically(paths.IniFilename(),
                        "[FILEPATH]\r\nxmlfile=/samples/\r\n[Styles]\r\nChosen style=\r\n"
                        "[Sample Spreadsheet Columns]\r\n207Pb206Pb=z\r\nSampleNo=\r\n");
    const Settings s = ReadSettings(paths);
    EXPECT_EQ(s.sampleStoreFolder, "/samples/");
    EXPECT_EQ(s.spreadsheetFolder, paths.DefaultDataFolder());
    EXPECT_EQ(s.chosenStyle, "Windows");  // an empty style is the default one
    // Index 7 is the eighth column key, 207Pb206Pb. The lower-case z is not changed to match the
    // default letters.
    EXPECT_EQ(s.sampleColumns[7], "z");   // taken as it stands
    EXPECT_EQ(s.sampleColumns[0], "");    // other empty values stay empty
    EXPECT_EQ(s.sampleColumns[8], "I");
}

TEST(Settings, WriteCreatesTheFileInOrderAndKeepsOtherKeys) {
    TempFolder folder;
    const SettingsPaths paths(folder.Path());
    Settings s = ReadSettings(paths);
    s.chosenStyle = "Carbon";
    s.sampleColumns[2] = "AB";
    // Set while the document holds none of the settings' sections, so Window would come first if
    // WriteSettings kept the order in which sections were added.
    s.ini.Set("Window", "Width", "800");
    WriteSettings(paths, s);  // also creates the missing folder
    // The settings' own sections first, in their order; the window's placement after them.
    EXPECT_EQ(ReadFileBytes(paths.IniFilename()),
              "[FilePath]\nXMLfile=" + paths.DefaultDataFolder() +
                  "\nSample file=" + paths.DefaultDataFolder() +
                  "\n\n[Styles]\nChosen style=Carbon\n\n[Sample Spreadsheet Columns]\n"
                  "SampleNo=A\nShowData=B\n238U204Pb=AB\n232Th238U=D\n206Pb204Pb=E\n"
                  "207Pb204Pb=F\n208Pb204Pb=G\n207Pb206Pb=H\n208Pb206Pb=I\n\n"
                  "[Window]\nWidth=800\n\n");
    const Settings back = ReadSettings(paths);
    EXPECT_EQ(back.chosenStyle, "Carbon");
    EXPECT_EQ(back.sampleColumns[2], "AB");
    EXPECT_EQ(back.ini.Get("window", "width"), "800");
}

TEST(Settings, AFileInAnotherOrderIsWrittenInTheSettingsOrder) {
    TempFolder folder;
    const SettingsPaths paths(folder.Path());
    // This first write serves to create the folder, so that the file can be replaced by hand
    // below.
    WriteSettings(paths, ReadSettings(paths));
    WriteFileAtomically(paths.IniFilename(),
                        "[Window]\nLeft=5\n[sample spreadsheet columns]\nshowdata=Q\nExtra=1\n"
                        "SampleNo=P\n[Styles]\nChosen style=Carbon\n[FILEPATH]\n"
                        "Sample file=/books/\nXMLfile=/store/\n");
    WriteSettings(paths, ReadSettings(paths));
    // Names take the settings' own spelling, so showdata becomes ShowData, and missing column keys
    // are added with their defaults. Extra, which is no setting, follows the known keys of its
    // section, and Window follows the known sections.
    EXPECT_EQ(ReadFileBytes(paths.IniFilename()),
              "[FilePath]\nXMLfile=/store/\nSample file=/books/\n\n"
              "[Styles]\nChosen style=Carbon\n\n[Sample Spreadsheet Columns]\n"
              "SampleNo=P\nShowData=Q\n238U204Pb=C\n232Th238U=D\n206Pb204Pb=E\n"
              "207Pb204Pb=F\n208Pb204Pb=G\n207Pb206Pb=H\n208Pb206Pb=I\nExtra=1\n\n"
              "[Window]\nLeft=5\n\n");
}

// The mask keeps the set-id and sticky bits along with the usual nine, so comparing with ==  also
// notices one of those being set.
std::filesystem::perms ModeOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

TEST(Settings, NewFoldersAndFileAreTheUsersOnly) {
    TempFolder folder;
    const auto owner = std::filesystem::perms::owner_all;
    const auto ownerReadWrite =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    // umask returns the mask it replaces, which is kept to be put back at the end. Under 022 a
    // folder made in the plain way would get mode 0755, so the owner-only mode has to come from
    // WriteSettings.
    const mode_t umask = ::umask(022);  // the usual mask, which would leave others reading
    // Two levels are missing below the temporary folder, so the parents made on the way are
    // checked as well as the last folder.
    const SettingsPaths paths(folder / "data" / "home");
    WriteSettings(paths, ReadSettings(paths));
    EXPECT_EQ(ModeOf(folder / "data"), owner);
    EXPECT_EQ(ModeOf(folder / "data" / "home"), owner);
    EXPECT_EQ(ModeOf(paths.CommonFilePath()), owner);
    EXPECT_EQ(ModeOf(paths.IniFilename()), ownerReadWrite);
    // A file that exists keeps the mode its user gave it.
    std::filesystem::permissions(paths.IniFilename(), std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    WriteSettings(paths, ReadSettings(paths));
    // The added bit makes the mode 0640; a write that set 0600 each time would lose it.
    EXPECT_EQ(ModeOf(paths.IniFilename()), ownerReadWrite | std::filesystem::perms::group_read);
    ::umask(umask);
}

TEST(Settings, UnwritableFolderReportsTheFileName) {
    TempFolder folder;
    // The application-data folder is a file, so CommonFilePath can never be made.
    std::ofstream(folder / "blocked") << "x";
    const SettingsPaths paths(folder / "blocked");
    const Settings s = ReadSettings(paths);  // reading still works, with the defaults
    EXPECT_EQ(s.chosenStyle, "Windows");
    try {
        WriteSettings(paths, s);
        ADD_FAILURE() << "settings written";
    } catch (const FileError& e) {
        // The message names the INI file the user would look for, not the folder that could not be
        // made.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + paths.IniFilename());
    }
}

TEST(Settings, DefaultParameterFolderIsAnExistingFolder) {
    // Which folder this is depends on the user's system, so the test asks only that it exists.
    EXPECT_TRUE(std::filesystem::is_directory(DefaultParameterFolder()));
}

// The recent files keep the latest first, each once, ten at most, and a list that shrinks does
// not get its old entries back from the file as it was read.
TEST(Settings, RecentFilesAreKeptLatestFirstAndWrittenWhole) {
    std::vector<std::string> recent;
    for (int i = 0; i < 12; ++i) {
        RememberRecentFile(recent, "/data/f" + std::to_string(i) + ".PRM");
    }
    // Twelve files leave f11 down to f2, as f1 and f0 have dropped out. Opening f5 again moves it
    // to the front instead of adding it twice, so f11 is now second and f2 is still last.
    RememberRecentFile(recent, "/data/f5.PRM");
    ASSERT_EQ(recent.size(), kRecentFileCount);
    EXPECT_EQ(recent.front(), "/data/f5.PRM");
    EXPECT_EQ(recent[1], "/data/f11.PRM");
    EXPECT_EQ(recent.back(), "/data/f2.PRM");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "/data/f5.PRM"), 1);

    TempFolder folder;
    const SettingsPaths paths(folder.Path());
    Settings s = ReadSettings(paths);
    EXPECT_TRUE(s.recentFiles.empty());
    s.recentFiles = recent;
    WriteSettings(paths, s);
    Settings back = ReadSettings(paths);
    EXPECT_EQ(back.recentFiles, recent);
    // The document inside back still holds all ten entries as read from the file. WriteSettings
    // must remove the eight that are gone, or the next read would bring them back.
    back.recentFiles.resize(2);
    WriteSettings(paths, back);
    EXPECT_EQ(ReadSettings(paths).recentFiles,
              std::vector<std::string>(recent.begin(), recent.begin() + 2));
}

// The documents folder as the desktop names it in its language, read as xdg-user-dir reads it.
TEST(UserDirs, TheDocumentsFolderIsReadFromUserDirsDirs) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "user-dirs.dirs";
    const std::filesystem::path home = "/home/anna";
    struct Case {
        const char* text;
        std::optional<std::filesystem::path> documents;
    };
    // When the name is set twice the last line wins, unlike in the INI files. A closing slash and
    // a CR are dropped, and \" inside the quotes stands for a plain quote. Only $HOME/ and
    // absolute paths are taken, and $HOME/ with nothing after it counts as no folder.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/anna/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers/\"\r\n", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Meine \\\"Akten\\\"\"\n", "/home/anna/Meine \"Akten\""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/anna/b"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", std::nullopt},  // switched off
        {"XDG_DOCUMENTS_DIR=relative/path\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"Dokumente\"\n", std::nullopt},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Musik\"\n", std::nullopt},
    };
    for (const Case& c : cases) {
        WriteFileAtomically(file.string(), c.text);
        EXPECT_EQ(UserDirFromFile(file, "DOCUMENTS", home), c.documents) << c.text;
    }
    // A missing file gives the same nullopt as a name that is not set, so callers need not tell
    // the two apart.
    EXPECT_EQ(UserDirFromFile(folder.Path() / "missing", "DOCUMENTS", home), std::nullopt);
}

}  // namespace
}  // namespace vandrel::test
