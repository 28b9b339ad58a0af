#include "run/HeadlessRunner.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "ads/AdProvider.hpp"
#include "bot/BotProfile.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/DefaultDataFolder.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "run/EventLog.hpp"
#include "run/InputDriver.hpp"
#include "run/OutputFile.hpp"
#include "run/Replay.hpp"
#include "run/ScriptCommands.hpp"
#include "services/AppServices.hpp"
#include "shell/GameScene.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/ProgressPlace.hpp"
#include "shell/Screens.hpp"

namespace fs = std::filesystem;

namespace {

// How long the end menu may take to show after the win or lose event
// (a rating popup could stand before the win menu).
constexpr double kEndMenuGraceSeconds = 5;
// A run over the screens ends this long after its script is spent, when no
// level is being played.
constexpr double kScreenSettleSeconds = 2;

// How many frames pass between looks at the wall clock, for a run with a
// wall-time limit.
constexpr uint64_t kWallClockFrames = 64;

// The level must be one the data holds; the message names its file.
// A level that loaded plays even when a later file is broken.
bool CheckLevel(const GameSceneShell* data, const fs::path& folder, int level,
                std::string& message) {
    // A null shell fails here, so a caller that gets true may use the pointer it passed in.
    if (!data || !data->dataList) {
        message = "the game screen holds no level list";
        return false;
    }
    const int loaded = static_cast<int>(data->dataList->mapDataList.size());
    // Levels count from 1, so with 3 loaded, level 3 passes and level 4 goes on to the messages
    // below.
    if (level >= 1 && level <= loaded) return true;
    // A load failure is reported first because it can explain why the level is absent. Without
    // one, a number outside the game is told apart from a level that the folder lacks.
    if (!data->loadResult)
        message = data->loadResult.message;
    else if (level < 1 || level > MapDataList::LEVEL_COUNT)
        message = "level " + std::to_string(level) + " is not a level of the game (1 to " +
                  std::to_string(MapDataList::LEVEL_COUNT) + ")";
    else
        message = "level " + std::to_string(level) + " is not in " + folder.string() + " (" +
                  std::to_string(loaded) + (loaded == 1 ? " level" : " levels") + " there)";
    return false;
}

// The shots the player still has: the counter and the bubbles in the slots.
int ShotsInHand(const GameplayController* c, const GameManager* gm) {
    int shots = gm ? gm->RemainBubbleShoot : 0;
    if (c) {
        if (c->LoadedBubble()) ++shots;
        if (c->WaitingBubble() && c->WaitingBubble() != c->LoadedBubble()) ++shots;
        if (c->PostWaitingBubble()) ++shots;
    }
    return shots;
}

// Leaves `result`, score and times at their defaults. The calls below pass code 2, which
// RunHeadless does not replace when writing the events fails as well.
HeadlessResult Fail(int code, std::string message) {
    HeadlessResult r;
    r.exitCode = code;
    r.message = std::move(message);
    return r;
}

}  // namespace

HeadlessResult RunHeadlessGame(const HeadlessOptions& given, std::ostream& events) {
    HeadlessOptions o = given;
    InputTape tape;
    const bool replaying = !o.replayFile.empty();
    if (replaying) {
        std::string error;
        if (!InputTape::Load(o.replayFile, tape, error)) return Fail(2, error);
        o.seed = tape.header.seed;
        o.level = tape.header.level;
        o.dataFolder = tape.header.dataFolder;
        o.timeLimitSeconds = tape.header.timeLimitSeconds;
        o.scene = tape.header.scene;
        o.ads = tape.header.ads;
    }
    // The bot plays a level; the screens before one are a script's to walk
    // (a script's {"bot": true} hands the level it reaches to the bot).
    if (o.bot && !o.scene.empty() && o.scene != "GameScene")
        return Fail(kUsageExit, "--bot plays a level, not the screen " + o.scene +
                                    ": leave --scene out (or give GameScene), or walk the "
                                    "screens with a --script that ends in {\"bot\": true}");
    const BotProfile* skill = BotProfile::Named(o.botSkill);
    if (!skill) return Fail(2, "no bot profile named " + o.botSkill);
    std::error_code ec;
    const fs::path data =
        fs::absolute(o.dataFolder.empty() ? DefaultDataFolder() : o.dataFolder, ec);
    ParsedScript script;
    if (!o.scriptFile.empty()) {
        std::ifstream in(o.scriptFile);
        if (!in) return Fail(2, o.scriptFile.string() + ": cannot open the script");
        script = ParseScript(in);
        if (!in.eof()) return Fail(2, o.scriptFile.string() + ": cannot read the script");
        // A bad line stops the run before it starts, every bad line named.
        if (!script.errors.empty()) {
            std::string all;
            for (const std::string& e : script.errors) all += (all.empty() ? "" : "\n") + e;
            return Fail(2, all);
        }
    }

    // Without a store file the run keeps its player's store in memory.
    std::string storeProblem;
    hp::PreferenceStore store = [&] {
        if (o.prefsFile.empty()) return hp::PreferenceStore::OpenInMemory();
        hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(o.prefsFile);
        storeProblem = std::move(opened.problem);
        return std::move(opened.store);
    }();
    // A tape replays on the store it was recorded with, unless a store file
    // is named for the replay (then that file is the player's, as it is).
    if (replaying && o.prefsFile.empty())
        for (const auto& [key, value] : tape.header.store) store.SetInt(key, value);
    const std::vector<std::pair<std::string, int>> storeAtStart = store.Entries();

    HeadlessResult result;
    InputRecorder recorder;
    const bool recording = !o.recordFile.empty();
    {
        hp::Engine engine(o.seed);
        AppServices::UseStore(engine, &store);
        if (!AdProvider::Install(engine, o.ads))
            return Fail(2, "no advertising provider named " + o.ads);
        if (replaying) engine.viewport = tape.header.viewport;
        EventLog log(events, engine.clock);
        log.Attach(engine);
        if (!storeProblem.empty()) log.Error(storeProblem);

        InputDriver driver = replaying ? InputDriver::Tape(tape)
                             : o.bot   ? InputDriver::Bot(log, BotSetup{skill, o.seed})
                                       : InputDriver::Script(std::move(script.commands), log,
                                                             BotSetup{skill, o.seed});

        GlobalData& global = AppServices::Of(engine).globalData;
        global.SetCurrentLevel(o.level);
        global.gameMode = GlobalData::GameMode::PUZZLE_MODE;
        // Over the screens, the script plays the whole game and the run ends
        // when it is spent; straight into the level, the level's end ends it.
        const bool overScreens = !o.scene.empty() && !driver.bot();
        // With a store file, the progress file goes beside it, as in the window.
        if (!o.prefsFile.empty())
            AppServices::Of(engine).Shared<ProgressPlace>().BesideStore(o.prefsFile);
        ScreensOptions screens;
        screens.dataFolder = data;
        screens.readLevels = o.readLevels;
        RegisterScreens(engine, screens);
        engine.scenes.LoadScene(o.scene.empty() ? "GameScene" : o.scene);

        bool checked = o.scene != "" && o.scene != "GameScene";
        const auto wallDeadline =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(o.wallLimitSeconds));
        double endSeenAt = -1;
        double idleSince = -1;
        while (true) {
            OfferAnswer answer = OfferAnswer::None;
            const hp::InputSnapshot in = driver.Next(engine, answer);
            if (recording) {
                recorder.RecordAnswer(answer);
                recorder.Record(in);
            }
            GameReady::AnswerOffer(engine, answer);
            engine.Tick(in);

            if (!checked) {
                checked = true;
                std::string message;
                const GameSceneShell* shell = GameSceneShell::Of(engine.scene());
                if (!CheckLevel(shell, data, o.level, message)) {
                    log.Error(message);
                    return Fail(2, message);
                }
                // A broken later file does not keep this level from being played.
                if (!shell->loadResult) log.Error(shell->loadResult.message);
            }
            const EventLog::Seen& seen = log.seen();
            if (overScreens) {
                if (driver.spent() && !GameReady::LevelRunning(engine)) {
                    if (idleSince < 0) idleSince = engine.clock.time;
                    if (engine.clock.time - idleSince >= kScreenSettleSeconds) {
                        result.result = seen.won ? "win" : seen.lost ? "lose" : "done";
                        break;
                    }
                } else {
                    idleSince = -1;
                }
            } else if (seen.won || seen.lost) {
                if (endSeenAt < 0) endSeenAt = engine.clock.time;
                if (GameReady::EndMenuOpen(engine) ||
                    engine.clock.time - endSeenAt >= kEndMenuGraceSeconds) {
                    result.result = seen.won ? "win" : "lose";
                    break;
                }
            }
            if (engine.clock.time + hp::Clock::kEpsilon >= o.timeLimitSeconds) {
                result.result = "timeout";
                break;
            }
            if (o.wallLimitSeconds > 0 && engine.clock.frameCount % kWallClockFrames == 0 &&
                std::chrono::steady_clock::now() >= wallDeadline) {
                result.result = "timeout";
                result.overWallTime = true;
                break;
            }
        }

        const GameplayController* controller = GameReady::Controller(engine);
        const GameManager* gm =
            controller ? LevelContext::Of(*controller).gameManager : nullptr;
        result.score = gm ? gm->CurrentScore : 0;
        result.frames = engine.clock.frameCount;
        result.gameTime = engine.clock.time;
        // Something lost on the way (a write the store refused, a press of
        // a button that never came) fails the run, whatever its end.
        result.exitCode = log.seen().failures > 0 ? 1 : result.result == "timeout" ? 3 : 0;
        if (log.seen().failures > 0) result.message = log.seen().firstFailure;
        const int shotsLeft =
            result.result == "win" ? log.seen().shootUps : ShotsInHand(controller, gm);
        log.Emit("end", {{"score", result.score},
                         {"result", result.result},
                         {"target", gm ? gm->targetPanda : 0},
                         {"freed", gm ? gm->result : 0},
                         {"shotsLeft", shotsLeft},
                         {"frames", result.frames},
                         {"gameTime", result.gameTime}});
        log.Detach();
    }
    if (recording) {
        std::string error;
        TapeHeader header{o.seed,  o.level, data.string(), o.timeLimitSeconds, {},
                          o.scene, o.ads,   storeAtStart};
        if (!recorder.Save(o.recordFile, header, error)) {
            result.exitCode = 1;
            result.message = error;
        }
    }
    return result;
}

int RunHeadless(const HeadlessOptions& options) {
    std::unique_ptr<OutputFile> file;
    if (!options.eventsFile.empty()) {
        std::string error;
        file = OutputFile::Open(options.eventsFile, error);
        if (!file) {
            std::cerr << error << '\n';
            return 1;
        }
    } else {
        std::ios::sync_with_stdio(false);
    }
    std::ostream& out = file ? file->stream() : std::cout;
    HeadlessResult r = RunHeadlessGame(options, out);
    out.flush();
    if (!out && r.exitCode != 2) {
        const std::string where =
            options.eventsFile.empty() ? "standard output" : options.eventsFile.string();
        r.message = "cannot write the events to " + where + " (" + std::strerror(errno) + ")";
        r.exitCode = 1;
    }
    if (!r.message.empty()) std::cerr << r.message << '\n';
    return r.exitCode;
}
