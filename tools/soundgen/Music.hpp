#pragma once
// Renders a score through FluidSynth with a General MIDI soundfont, offline
// (no audio device), at a fixed rate, into a stereo loop: what rings on past
// the last bar is added onto the first bars, so the end runs straight into
// the start when the track repeats. The file starts at the quietest point
// of the last beat before bar one (those samples are the loop's last ones):
// the join falls there, away from loud notes and attacks.
#include <string>

#include "Pcm.hpp"
#include "Score.hpp"

namespace soundgen {

// The one soundfont the music may be rendered with: FluidR3 (MIT licence).
inline constexpr const char* kSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

bool RenderMusic(const Score& score, const std::string& soundfont, int rate, Pcm& out,
                 std::string& error);

}  // namespace soundgen
