#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/definition_page.h"
#include "sample_record.h"

// A session file (".vandrel"): everything a user set up, so that reopening it and pressing
// Calculate repeats the run. It is JSON: the format name and version, every Definition-page
// field text by its control name, every radio button and check box, the reference model, the
// seed of the last run and the sample table with all nine fields. The window keeps its own
// settings (graph scales, the chart pages' legends and axes) in an object of its own that the
// runner carries along unread.
namespace vandrel {

inline constexpr std::string_view kSessionFormatName = "Vandrel session";
inline constexpr int kSessionFormatVersion = 1;

struct SessionState {
    std::map<std::string, std::string, std::less<>> fields;  // by control name
    std::map<std::string, bool, std::less<>> buttons;        // by control name
    std::optional<std::uint64_t> seed;                       // none when the run replayed draws
    std::vector<SampleRecord> samples;
    // The window's own object as JSON text, kept as read; empty when there is none.
    std::string window;

    bool operator==(const SessionState&) const = default;
};

// The file's text; equal states give equal bytes.
std::string SessionJson(const SessionState& state);
// Reads a whole file's text. A text that is not a session of a version this program knows, or
// that names an unknown control, throws a UserError naming the file; nothing is returned half.
SessionState ParseSession(std::string_view text, const std::string& fileName);

// Written whole or not at all.
void SaveSessionFile(const std::filesystem::path& target, const SessionState& state);
SessionState OpenSessionFile(const std::filesystem::path& source);

// The page's fields and buttons as they stand.
void CapturePage(const DefinitionPage& page, SessionState& state);
// Puts the page as the session holds it: the checked radio buttons are clicked as the user
// would click them (so that the start mode shows its group and the reference model is set),
// the check boxes set, then every field text typed, so that no click overwrites a text.
void RestorePage(const SessionState& state, DefinitionPage& page,
                 const std::function<void(std::string_view)>& click);

}  // namespace vandrel
