/*
 * Synthesises the demo's sounds as complete WAV files in memory. Wav renders the tones one after
 * another into 16-bit samples, then writes the header and the data; Pop and Music only supply tone
 * lists. The Put helpers write the low byte first, as WAV requires, whatever the machine's own
 * byte order.
 */
#include "DemoSounds.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace hp {
namespace {
constexpr int kRate = 22050;

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> DemoSounds::Wav(const std::vector<Tone>& tones) {
    std::vector<int16_t> samples;
    for (const Tone& t : tones) {
        // Fractions are cut off: 0.25 s is 5512 samples.
        const int n = static_cast<int>(t.seconds * kRate);
        double phase = 0;
        for (int i = 0; i < n; ++i) {
            const double u = static_cast<double>(i) / n;
            const double hz = t.startHz + (t.endHz - t.startHz) * u;
            // Adding up the phase step by step keeps the wave continuous while the pitch glides.
            phase += 2 * 3.14159265358979 * hz / kRate;
            // A rise over 10 ms and a fade to nearly zero avoid clicks where tones meet.
            const double attack = std::min(1.0, i / (0.01 * kRate));
            const double envelope = attack * std::pow(1 - u, 2);
            // A little of the octave above makes it rounder than a bare sine.
            const double v = (std::sin(phase) + 0.25 * std::sin(2 * phase)) / 1.25;
            // The peak of 30000 stays within 16 bits as long as volume is at most 1.
            samples.push_back(static_cast<int16_t>(v * envelope * t.volume * 30000));
        }
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The size leaves out the first 8 of the header's 44 bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> DemoSounds::Pop() {
    return Wav({{900, 420, 0.12f, 0.8f}});
}

std::vector<uint8_t> DemoSounds::Music() {
    // C major arpeggios, two bars.
    const float notes[] = {523.3f, 659.3f,  784.0f, 1046.5f, 784.0f, 659.3f, 587.3f, 740.0f,
                           880.0f, 1174.7f, 880.0f, 740.0f,  523.3f, 659.3f, 784.0f, 659.3f};
    std::vector<Tone> tones;
    // Equal start and end pitch means no glide; 16 notes last 4 seconds.
    for (float hz : notes) tones.push_back({hz, hz, 0.25f, 0.25f});
    return Wav(tones);
}

}  // namespace hp
