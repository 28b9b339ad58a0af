// Links every library of the web build and uses each once, the way the game
// does, then prints OK. Built (by em++ alone and through CMake's packages) and
// run under node by scripts/web-libs.sh; /data holds one of our pictures, one
// of our sounds and the font.
#include <cstdint>  // tweeny's header needs it first

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <tweeny/easing.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Counts the failed checks; it alone decides the last line printed and the exit code.
int failures = 0;

// A failure is counted but stops nothing, so one run reports on every library. The detail is
// printed after a colon, and only when it is not empty.
void Check(bool ok, const char* what, const std::string& detail = {}) {
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what, detail.empty() ? "" : ": ",
                detail.c_str());
    if (!ok) ++failures;
}

// Runs before the other checks, because it selects the dummy video driver and starts the audio
// subsystem that the mixer uses.
void CheckSdl() {
    // Node has no canvas: the dummy video driver stands in for the page's.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    const bool init = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0;
    Check(init, "SDL_Init video+audio+events", init ? SDL_GetCurrentAudioDriver() : SDL_GetError());
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    // Starting SDL may have queued events of its own, so the queue is drained to its end and ours
    // may be anywhere in it.
    bool got = false;
    while (SDL_PollEvent(&event)) got = got || event.type == SDL_USEREVENT;
    Check(got, "SDL event queue");
}

void CheckMixer() {
    // 44100 Hz, signed 16-bit samples in native byte order, stereo, 1024 sample frames to a
    // buffer.
    const bool open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    Check(open, "Mix_OpenAudio", open ? "" : Mix_GetError());
    // Mix_Init returns a mask of the formats that are ready, so the Ogg bit is tested rather than
    // the whole value.
    Check((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, "Mix_Init Ogg");
    Mix_Chunk* sound = Mix_LoadWAV("/data/sound.ogg");
    Check(sound != nullptr, "Mix_LoadWAV of an Ogg sound",
          sound ? std::to_string(sound->alen) + " bytes" : Mix_GetError());
    if (!open || !sound) return;
    Mix_PlayChannel(-1, sound, 0);
    // Pulls one buffer through SDL's audio callback, as the browser does.
    const double peak = EM_ASM_DOUBLE({ return smokePullAudio(); });
    // Opening the device and decoding the file would succeed even if nothing were mixed; a peak
    // above 0 shows that samples came through.
    Check(peak > 0, "mixed sound reaches the audio buffer", "peak " + std::to_string(peak));
    // The channel is stopped first so that nothing plays the chunk when it is freed.
    Mix_HaltChannel(-1);
    Mix_FreeChunk(sound);
    Mix_CloseAudio();
}

void CheckImage() {
    Check((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0, "IMG_Init PNG");
    // The sized SVG loader leaves its stream open, so the stream is closed here whether or not the
    // picture loaded.
    SDL_RWops* file = SDL_RWFromFile("/data/picture.svg", "rb");
    SDL_Surface* picture = file ? IMG_LoadSizedSVG_RW(file, 96, 96) : nullptr;
    if (file) SDL_RWclose(file);
    Check(picture && picture->w == 96 && picture->h == 96, "IMG_LoadSizedSVG_RW 96x96",
          picture ? "" : IMG_GetError());
    if (!picture) return;
    // Counts every pixel that is not fully transparent, faint edge pixels included.
    int opaque = 0;
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; ++y) {
        // The pitch is a row's length in bytes and may exceed its pixels, so the row is found in
        // bytes before it is read as 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], picture->format, &r, &g, &b, &a);
            opaque += a > 0;
        }
    }
    SDL_UnlockSurface(picture);
    // A surface of the right size can still be blank, which the size check above would not notice.
    Check(opaque > 0, "the SVG draws something", std::to_string(opaque) + " pixels");
    const bool saved = IMG_SavePNG(picture, "/tmp/picture.png") == 0;
    Check(saved, "IMG_SavePNG", saved ? "" : IMG_GetError());
    // Reading the file back tests the PNG decoder as well as the encoder, through emscripten's
    // file system.
    SDL_Surface* back = IMG_Load("/tmp/picture.png");
    Check(back && back->w == 96 && back->h == 96, "IMG_Load of the saved PNG",
          back ? "" : IMG_GetError());
    // SDL_FreeSurface ignores null, so a failed load needs no branch here.
    SDL_FreeSurface(back);
    SDL_FreeSurface(picture);
}

void CheckTtf() {
    Check(TTF_Init() == 0, "TTF_Init");
    TTF_Font* font = TTF_OpenFont("/data/font.ttf", 32);
    Check(font != nullptr, "TTF_OpenFont Comfortaa", font ? "" : TTF_GetError());
    if (!font) return;
    // The exact size depends on the font, so only a positive width is asked for.
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Hatchpop", SDL_Color{255, 255, 255, 255});
    Check(text && text->w > 0, "TTF_RenderUTF8_Blended",
          text ? std::to_string(text->w) + "x" + std::to_string(text->h) : TTF_GetError());
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
}

// Drops a ball for one second with no ground below. Box2D updates speed before position, so the
// fall is 10/3600 * (1 + ... + 60), about 5.08, and y ends near 4.92, well inside the accepted
// range of 0 to 10.
void CheckBox2d() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 10.0f);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
    const float y = body->GetPosition().y;
    Check(y < 10.0f && y > 0.0f, "Box2D world step", "fell to y=" + std::to_string(y));
}

// Runs one statement; returns the first column of its first row, or "".
std::string Query(sqlite3* db, const char* sql) {
    // Stays null if the statement does not compile, and sqlite3_finalize accepts null, so the one
    // call below serves every path.
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // An SQL NULL comes back as a null pointer. The text belongs to the statement, so it is
        // copied before the statement is finalized.
        const auto* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return result;
}

void CheckSqlite() {
    sqlite3* db = nullptr;
    Check(sqlite3_open(":memory:", &db) == SQLITE_OK, "sqlite3_open :memory:");
    // sqlite3_exec runs both statements of the string in order and stops at the first error.
    const bool made = sqlite3_exec(db,
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                                   "INSERT INTO prefs VALUES('coins','120')",
                                   nullptr, nullptr, nullptr) == SQLITE_OK;
    Check(made, "SQLite create and insert", made ? "" : sqlite3_errmsg(db));
    Check(Query(db, "SELECT value FROM prefs WHERE key='coins'") == "120", "SQLite select");
    sqlite3_close(db);

    // The player's store is a file in write-ahead-log mode: it must survive a
    // reopen on emscripten's file system too.
    db = nullptr;
    sqlite3_open("/tmp/prefs.sqlite3", &db);
    const std::string mode = Query(db, "PRAGMA journal_mode=WAL");
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO prefs VALUES('stars','3')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
    // A fresh connection can only find the row in what the first one left on the file system.
    sqlite3_open("/tmp/prefs.sqlite3", &db);
    Check(mode == "wal" && Query(db, "SELECT value FROM prefs") == "3",
          "SQLite file store in WAL mode, reopened", "journal_mode " + mode);
    sqlite3_close(db);
}

void CheckSimdjson() {
    simdjson::dom::parser parser;
    // simdjson may read a little past the end of its input; padded_string provides the room for
    // that.
    simdjson::padded_string json(std::string(R"({"level": 12, "rows": [1, 2, 3]})"));
    simdjson::dom::element doc;
    const auto error = parser.parse(json).get(doc);
    int64_t level = 0;
    // get returns an error code, 0 for success. The order matters: the document is looked into
    // only after a successful parse.
    const bool ok = !error && !doc["level"].get(level) && level == 12;
    Check(ok, "simdjson parse",
          std::string(simdjson::get_active_implementation()->name()) + " kernel");
}

// The header-only ones, on their paths that throw nothing.
void CheckHeaderOnly() {
    // The false turns exceptions off: bad text gives a discarded value, which is tested before any
    // lookup.
    const auto j = nlohmann::json::parse(R"({"stars": 3})", nullptr, false);
    Check(!j.is_discarded() && j.value("stars", 0) == 3, "nlohmann-json parse");
    CLI::App app("smoke");
    int level = 0;
    app.add_option("--level", level);
    // The first entry is the program name, which CLI11 skips, so the count passed is 3.
    const char* argv[] = {"smoke", "--level", "12"};
    app.parse(3, argv);
    Check(level == 12, "CLI11 parse");
    // Halfway from 0 to 1 on a straight line is 0.5; the narrow band allows for float rounding.
    const float half = tweeny::easing::linear.run(0.5f, 0.f, 1.f);
    Check(half > 0.49f && half < 0.51f, "tweeny easing");
}

}  // namespace

int main() {
    CheckSdl();
    CheckMixer();
    CheckImage();
    CheckTtf();
    CheckBox2d();
    CheckSqlite();
    CheckSimdjson();
    CheckHeaderOnly();
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
    std::puts(failures == 0 ? "OK" : "FAILED");
    // The exit code repeats the verdict for a calling script.
    return failures == 0 ? 0 : 1;
}
