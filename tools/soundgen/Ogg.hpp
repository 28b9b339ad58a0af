#pragma once
// Ogg Vorbis in memory. Encoding has no time stamps nor random serial in it:
// the same samples and quality always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "Pcm.hpp"

namespace soundgen {

// Encodes at a Vorbis VBR quality (-0.1 .. 1) into one logical stream with a
// fixed serial number and a TITLE comment. Nothing (no bytes) for no
// samples, or a rate or channel count Vorbis cannot take.
std::vector<uint8_t> EncodeOgg(const Pcm& pcm, float quality, const std::string& title);

// Decodes a whole file; false with a message when it is not Ogg Vorbis.
bool DecodeOgg(const std::vector<uint8_t>& bytes, Pcm& out, std::string& error);

}  // namespace soundgen
