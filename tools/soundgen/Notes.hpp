#pragma once
// Note names as the recipes and scores write them: a letter, an optional
// sharp (#) or flat (b), and an octave, "c4" being middle C (MIDI 60).
#include <optional>
#include <string_view>

namespace soundgen {

// MIDI note number of a name, or nothing when it is not one.
std::optional<int> ParseNote(std::string_view name);
double NoteHz(double midi);

}  // namespace soundgen
