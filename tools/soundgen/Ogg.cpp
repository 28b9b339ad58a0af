/*
 * Encodes samples to Ogg Vorbis bytes and decodes them back, all in memory. Encoding feeds the
 * samples in chunks through Vorbis analysis into packets, the packets into an Ogg stream, and the
 * finished pages into the output vector, with the headers ahead of any audio. Decoding hands
 * vorbisfile a read callback over the byte vector and interleaves the floats it returns.
 */
#include "Ogg.hpp"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace soundgen {
namespace {

// Every file is one stream with this serial ("Hatc"): a random one would
// change the bytes from run to run.
constexpr int kSerial = 0x48617463;

// The page only points into memory the Ogg stream owns, so its bytes are copied out before the
// next call on that stream.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// Follows fread: it returns whole items read, and 0 at the end of the bytes. Since at moves only
// by what was copied, it cannot pass the size and the subtraction cannot wrap.
size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    size_t n = std::min(size * count, f->bytes->size() - f->at);
    std::memcpy(into, f->bytes->data() + f->at, n);
    f->at += n;
    return size > 0 ? n / size : 0;
}

}  // namespace

std::vector<uint8_t> EncodeOgg(const Pcm& pcm, float quality, const std::string& title) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (pcm.samples.empty() ||
        vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<uint8_t> out;
    ogg_packet header, commentPacket, codebooks;
    // A Vorbis decoder needs these three packets first and in this order: identification, comment,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing here, rather than waiting for full pages, ends the header pages so that the first
    // audio packet begins a new one, as the Vorbis mapping requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Moves on whatever analysis has ready: blocks to packets, packets to pages. It must run after
    // each write, and stops when the encoder wants more samples.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
            }
        }
    };
    const size_t frames = pcm.frames(), chunk = 4096;
    // Chunks keep the encoder's buffer small: 10000 frames go in as 4096, 4096 and 1808.
    for (size_t start = 0; start < frames; start += chunk) {
        size_t n = std::min(chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int ch = 0; ch < pcm.channels; ++ch)
                buffer[ch][i] = pcm.samples[(start + i) * pcm.channels + ch];
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Writing 0 frames tells the encoder the sound is over. The drain after it collects the last
    // blocks, and the flush writes the page still part filled.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Torn down from the users to the used: the block and dsp state refer to info, so info goes
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool DecodeOgg(const std::vector<uint8_t>& bytes, Pcm& out, std::string& error) {
    MemoryFile file{&bytes};
    // With no seek callback, vorbisfile treats the bytes as a plain stream read front to back.
    // With no close callback, the vector stays the caller's.
    ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels = info->channels;
    out.samples.clear();
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Gives up to 4096 frames, one array per channel, in memory vf owns; 0 is the end and a
        // negative number an error. Samples decoded before an error stay in out.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            error = "damaged Ogg Vorbis data";
            ok = false;
            break;
        }
        for (long i = 0; i < n; ++i)
            for (int ch = 0; ch < out.channels; ++ch) out.samples.push_back(pcm[ch][i]);
    }
    ov_clear(&vf);
    return ok;
}

}  // namespace soundgen
