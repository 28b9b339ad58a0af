#pragma once
// The mixed sound of a run as SDL's disk audio driver writes it
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=path): the game mixes in float,
// stereo, at 44100 Hz. Read back, with the figures the mix is judged by.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Measure.hpp"
#include "Pcm.hpp"

namespace diskaudio {

inline soundgen::Pcm Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    soundgen::Pcm pcm;
    pcm.channels = 2;
    const size_t frames = bytes.size() / (2 * sizeof(float));  // a run may end mid-frame
    pcm.samples.resize(frames * 2);
    std::memcpy(pcm.samples.data(), bytes.data(), pcm.samples.size() * sizeof(float));
    return pcm;
}

// Samples at or past full scale: what a 16-bit device would clip.
inline size_t Clipped(const soundgen::Pcm& pcm) {
    return static_cast<size_t>(std::count_if(pcm.samples.begin(), pcm.samples.end(),
                                             [](float x) { return std::fabs(x) >= 1.f; }));
}

inline double Db(double amplitude) {
    return amplitude > 1e-10 ? 20 * std::log10(amplitude) : soundgen::kSilenceDb;
}

// RMS level of the frames [from, to), in dBFS.
inline double RmsDb(const soundgen::Pcm& pcm, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, pcm.frames());
    double sum = 0;
    for (size_t i = from * 2; i < to * 2; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
    return to > from ? Db(std::sqrt(sum / double((to - from) * 2))) : -200;
}

// The loudest 100 ms, as an RMS level in dBFS.
inline double LoudestDb(const soundgen::Pcm& pcm) {
    const size_t window = static_cast<size_t>(pcm.rate) / 10;
    double loudest = -200;
    for (size_t at = 0; at + window <= pcm.frames(); at += window / 2)
        loudest = std::max(loudest, RmsDb(pcm, at, at + window));
    return loudest;
}

}  // namespace diskaudio
