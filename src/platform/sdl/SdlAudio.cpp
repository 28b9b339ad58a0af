#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/AssetName.hpp"
#include "platform/Log.hpp"
#include "platform/Vec.hpp"

namespace hp {
namespace {
// A volume (1: the clip's own level) as the mixer's, the headroom taken off.
int ToMixVolume(float v) {
    return static_cast<int>(std::lround(Clamp01(v * SdlAudio::kHeadroom) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("No sound: ") + SDL_GetError());
        return;
    }
    // Mixed in float, so that the headroom costs no resolution; SDL turns it
    // into whatever the device takes.
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Log(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    MixLimiter::Settings settings;
    settings.rate = rate;
    settings.channels = channels;
    limiter_ = std::make_unique<MixLimiter>(settings);
    Mix_SetPostMix(&SdlAudio::PostMix, this);
    Mix_VolumeMusic(ToMixVolume(musicVolume_));
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, m] : music_) Free(m);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PostMix(void* self, uint8_t* stream, int bytes) {
    MixLimiter& limiter = *static_cast<SdlAudio*>(self)->limiter_;
    const size_t frames = static_cast<size_t>(bytes) / sizeof(float) /
                          static_cast<size_t>(limiter.settings().channels);
    limiter.Process(reinterpret_cast<float*>(stream), frames, 1 / kHeadroom);
}

void SdlAudio::AddClip(std::string name, std::vector<uint8_t> bytes) {
    missing_.erase(name);
    // What was loaded from the old bytes goes first: music streams from them.
    if (auto it = music_.find(name); it != music_.end()) {
        if (it->second.music && it->second.music == playing_) {
            Mix_HaltMusic();
            playing_ = nullptr;
        }
        Free(it->second);
        music_.erase(it);
    }
    if (auto it = chunks_.find(name); it != chunks_.end()) {
        if (it->second) Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
    bytes_[std::move(name)] = std::move(bytes);
}

void SdlAudio::Missing(const std::string& clip) {
    if (missing_.insert(clip).second) Log("Sound clip not found: " + clip);
}

const std::vector<uint8_t>* SdlAudio::Bytes(const std::string& clip) {
    if (auto it = bytes_.find(clip); it != bytes_.end()) return &it->second;
    if (missing_.count(clip)) return nullptr;
    // Clip names are names, never paths out of the sound folder.
    if (!IsSafeAssetName(clip) || clip.find('/') != std::string::npos) {
        Missing(clip);
        return nullptr;
    }
    for (const char* ext : {".wav", ".ogg"}) {
        std::error_code ec;
        std::filesystem::path path = folder_ / (clip + ext);
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), {}};
        if (data.empty()) continue;
        return &(bytes_[clip] = std::move(data));
    }
    Missing(clip);
    return nullptr;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    const std::vector<uint8_t>* data = Bytes(clip);
    if (!data) return nullptr;
    // The RWops is ours to close: SDL_mixer does not on every failure.
    SDL_RWops* source = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source) SDL_RWclose(source);
    if (!chunk) Log("Sound clip " + clip + " could not be read: " + Mix_GetError());
    chunks_[clip] = chunk;
    return chunk;
}

void SdlAudio::Free(Music& m) {
    if (m.music) Mix_FreeMusic(m.music);
    if (m.source) SDL_RWclose(m.source);
    m = {};
}

_Mix_Music* SdlAudio::LoadMusic(const std::string& clip) {
    if (auto it = music_.find(clip); it != music_.end()) return it->second.music;
    const std::vector<uint8_t>* data = Bytes(clip);
    if (!data) return nullptr;
    // The music streams from these bytes (kept in bytes_) through its RWops
    // while it plays; both are let go when the music is.
    Music m;
    m.source = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    m.music = m.source ? Mix_LoadMUS_RW(m.source, 0) : nullptr;
    if (!m.music) {
        Log("Music clip " + clip + " could not be read: " + Mix_GetError());
        Free(m);
    }
    music_[clip] = m;
    return m.music;
}

void SdlAudio::PlayMusic(std::string_view clip, bool loop) {
    if (!open_) return;
    if (Mix_Music* m = LoadMusic(std::string(clip))) {
        Mix_VolumeMusic(ToMixVolume(musicVolume_));
        // A loop's file may begin in the middle of its last bar's ring (that
        // is where the loop joins), so the very first start fades in briefly
        // rather than click; the repeats run on without a fade.
        if (Mix_FadeInMusic(m, loop ? -1 : 1, kMusicFadeInMs) == 0) playing_ = m;
        if (away_) Mix_PauseMusic();
    }
}

void SdlAudio::SetAway(bool away) {
    if (away == away_) return;
    away_ = away;
    if (!open_) return;
    if (away)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

bool SdlAudio::MusicPaused() const { return open_ && Mix_PausedMusic() == 1; }

void SdlAudio::StopMusic() {
    if (open_) Mix_HaltMusic();
    playing_ = nullptr;
}

std::vector<int> SdlAudio::ChannelsPlaying(const Mix_Chunk* chunk) const {
    std::vector<int> channels;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk && Mix_FadingChannel(ch) != MIX_FADING_OUT)
            channels.push_back(ch);
    std::sort(channels.begin(), channels.end(),
              [this](int a, int b) { return started_[a] < started_[b]; });
    return channels;
}

void SdlAudio::PlayOneShot(std::string_view clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(std::string(clip));
    if (!chunk) return;
    // A free channel, given its volume before it starts; with all busy the
    // effect is skipped.
    int idle = -1;
    for (int ch = 0; ch < kChannels && idle < 0; ++ch)
        if (!Mix_Playing(ch)) idle = ch;
    lastChannel_.erase(std::string(clip));
    if (idle < 0) return;
    // A cascade of pops would pile dozens of copies on top of each other and
    // clip: past a few of one clip, the oldest fades out quickly (a cut
    // would click) and the newest plays.
    std::vector<int> same = ChannelsPlaying(chunk);
    for (size_t i = 0; i + kMaxCopiesOfAClip <= same.size(); ++i)
        Mix_FadeOutChannel(same[i], kMakeRoomFadeMs);
    Mix_Volume(idle, ToMixVolume(volume));
    if (Mix_PlayChannel(idle, chunk, 0) == idle) {
        started_[idle] = ++playCount_;
        lastChannel_[std::string(clip)] = idle;
    }
}

void SdlAudio::SetLastOneShotVolume(std::string_view clip, float volume) {
    if (!open_) return;
    auto it = lastChannel_.find(clip);
    if (it == lastChannel_.end()) return;
    // Still that clip's copy (the mixer has not handed the channel on). The
    // copies of a frame come within one tick, so the louder level is nearly
    // always set before the mixer's next block takes its first samples.
    auto chunk = chunks_.find(std::string(clip));
    if (chunk != chunks_.end() && Mix_Playing(it->second) &&
        Mix_GetChunk(it->second) == chunk->second)
        Mix_Volume(it->second, ToMixVolume(volume));
}

int SdlAudio::CopiesPlaying(std::string_view clip) const {
    auto it = chunks_.find(std::string(clip));
    return open_ && it != chunks_.end() && it->second
               ? static_cast<int>(ChannelsPlaying(it->second).size())
               : 0;
}

void SdlAudio::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
    if (open_) Mix_VolumeMusic(ToMixVolume(musicVolume_));
}

int SdlAudio::PlayingChannels() const {
    return open_ ? Mix_Playing(-1) : 0;
}

bool SdlAudio::MusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

}  // namespace hp
