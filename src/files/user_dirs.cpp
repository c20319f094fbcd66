// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_dirs.h"

#include <cstdlib>
#include <string>

#include "file_error.h"
#include "read_file.h"

namespace vandrel {
namespace {

// A real user-dirs.dirs holds a dozen short lines.
constexpr std::size_t kMaxUserDirsBytes = 64u << 10;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    // A first non-blank exists here, so the last one does too: "  ab " gives first 2 and last 3,
    // hence length 2. The result is a view into the caller's text.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The shell-quoted value: inside double quotes a backslash escapes the next character.
std::optional<std::string> Unquoted(std::string_view value) {
    // The length test comes first: front() needs a character, and a lone quote would pass as both
    // ends and make size() - 2 wrap around.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::nullopt;
    }
    value = value.substr(1, value.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Skipping the backslash copies the next character as it is, so a\"b becomes a"b; a
        // backslash at the very end has nothing to escape and is kept.
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
        }
        text += value[i];
    }
    return text;
}

// "/home/u/Dokumente/" and "/home/u/Dokumente" are one folder.
std::filesystem::path Normal(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // Normalizing keeps a trailing slash as an empty file name, which parent_path() removes; the
    // root is left alone.
    if (!normal.has_filename() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

}  // namespace

std::optional<std::filesystem::path> UserDirFromFile(const std::filesystem::path& file,
                                                     std::string_view name,
                                                     const std::filesystem::path& home) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(file.string(), kMaxUserDirsBytes);
    } catch (const FileError&) {
        return std::nullopt;
    }
    const std::string key = "XDG_" + std::string(name) + "_DIR";
    std::optional<std::filesystem::path> found;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // Without a final newline, end is npos and substr takes all that is left; rest then
        // becomes empty and the loop ends.
        const auto end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos ||
            Trimmed(line.substr(0, equals)) != key) {
            continue;
        }
        const std::optional<std::string> value = Unquoted(Trimmed(line.substr(equals + 1)));
        if (!value) {
            // An unusable later line also cancels a good earlier one, because the last line
            // decides.
            found.reset();
        } else if (value->starts_with("$HOME/") || *value == "$HOME") {
            // Dropping the five characters of "$HOME" leaves "/Dokumente", and appending an
            // absolute path would replace home, hence relative_path(). A bare "$HOME" leaves an
            // empty path, which yields home itself.
            found = home / std::filesystem::path(value->substr(5)).relative_path();
        } else if (value->starts_with('/')) {
            found = std::filesystem::path(*value);
        } else {
            found.reset();
        }
        // The last line of the key wins, as when the shell sources the file.
    }
    // Both sides are normalized, so "$HOME/" and "$HOME" alike count as the home folder.
    if (!found || Normal(*found) == Normal(home)) {
        return std::nullopt;
    }
    return Normal(*found);
}

std::optional<std::filesystem::path> UserDir(std::string_view name,
                                             const std::filesystem::path& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative XDG_CONFIG_HOME falls back to .config under home.
    const std::filesystem::path folder =
        config != nullptr && config[0] == '/' ? std::filesystem::path(config) : home / ".config";
    return UserDirFromFile(folder / "user-dirs.dirs", name, home);
}

}  // namespace vandrel
