/*
 * Records the input of a run tick by tick, writes it as one JSON document, and reads such a
 * document back to replay it. The recorder folds equal neighbouring snapshots into counted runs
 * and keeps offer answers in a separate list, each with its tick number. Loading checks the
 * document field by field and fills the runs and answers that InputTape::Next then steps through.
 * Both sides count ticks from 0, so an answer has to be recorded before the snapshot of its own
 * tick.
 */
#include "run/Replay.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace {

// FromJson accepts just this name and this version. Its error texts spell both out by hand, so a
// change here has to be made there too.
constexpr const char* kFormat = "hatchpop-tape";
constexpr int kVersion = 1;

const char* PhaseName(hp::TouchPhase p) {
    switch (p) {
        case hp::TouchPhase::Began:
            return "began";
        case hp::TouchPhase::Moved:
            return "moved";
        case hp::TouchPhase::Stationary:
            return "stationary";
        case hp::TouchPhase::Ended:
            return "ended";
        case hp::TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the five cases; the name given is still one PhaseFromName
    // can read.
    return "began";
}

// Finds the phase by comparing with PhaseName's own output, so the spellings live in one place. A
// new phase must be added to that switch and to this list, or tapes holding it will not load. With
// no match, p is left as it was.
bool PhaseFromName(const std::string& s, hp::TouchPhase& p) {
    for (hp::TouchPhase c :
         {hp::TouchPhase::Began, hp::TouchPhase::Moved, hp::TouchPhase::Stationary,
          hp::TouchPhase::Ended, hp::TouchPhase::Canceled})
        if (s == PhaseName(c)) {
            p = c;
            return true;
        }
    return false;
}

// Apart from the mouse position, a field is written only when it is set, which keeps tapes small.
// A button held at (3, 4) gives {"held":true,"mouse":[3.0,4.0]}; on reading, a missing key leaves
// the fresh snapshot's own value.
nlohmann::json SnapshotJson(const hp::InputSnapshot& in) {
    nlohmann::json j = nlohmann::json::object();
    j["mouse"] = {in.mousePosition.x, in.mousePosition.y};
    if (in.mouseDown) j["down"] = true;
    if (in.mouseHeld) j["held"] = true;
    if (in.mouseUp) j["up"] = true;
    if (!in.touches.empty()) {
        nlohmann::json touches = nlohmann::json::array();
        for (const hp::Touch& t : in.touches)
            touches.push_back({t.fingerId, t.position.x, t.position.y, PhaseName(t.phase)});
        j["touches"] = std::move(touches);
    }
    if (in.backPressed) j["back"] = true;
    if (in.quitRequested) j["quit"] = true;
    if (in.scroll != 0) j["scroll"] = in.scroll;
    return j;
}

// A missing key counts as success and leaves out alone, matching SnapshotJson, which drops flags
// that are false. Only a value of another type fails.
bool ReadFlag(const nlohmann::json& j, const char* key, bool& out, std::string& error,
              const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        error = where + "." + key + ": expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// The caller must have checked that the array holds first + 2 elements, as [] on a const array
// does not check. The mouse pair starts at 0, a touch's pair at 1, after the finger.
bool ReadPoint(const nlohmann::json& a, size_t first, hp::Vec2& out) {
    if (!a[first].is_number() || !a[first + 1].is_number()) return false;
    out = {a[first].get<float>(), a[first + 1].get<float>()};
    return true;
}

// Expects a fresh snapshot: keys that are missing keep what is in it, and touches are appended to
// its list.
bool SnapshotFromJson(const nlohmann::json& j, hp::InputSnapshot& in, std::string& error,
                      const std::string& where) {
    if (!j.is_object()) {
        error = where + ": expected an input object";
        return false;
    }
    if (auto it = j.find("mouse"); it != j.end())
        if (!it->is_array() || it->size() != 2 || !ReadPoint(*it, 0, in.mousePosition)) {
            error = where + ".mouse: expected [x, y]";
            return false;
        }
    // The chain stops at the first bad flag, so error names that one.
    if (!ReadFlag(j, "down", in.mouseDown, error, where) ||
        !ReadFlag(j, "held", in.mouseHeld, error, where) ||
        !ReadFlag(j, "up", in.mouseUp, error, where) ||
        !ReadFlag(j, "back", in.backPressed, error, where) ||
        !ReadFlag(j, "quit", in.quitRequested, error, where))
        return false;
    if (auto it = j.find("scroll"); it != j.end()) {
        if (!it->is_number()) {
            error = where + ".scroll: expected a number";
            return false;
        }
        in.scroll = it->get<float>();
    }
    if (auto it = j.find("touches"); it != j.end()) {
        if (!it->is_array()) {
            error = where + ".touches: expected a list";
            return false;
        }
        for (const nlohmann::json& t : *it) {
            hp::Touch touch;
            // The order of these tests matters: the size is known before any element is indexed,
            // and the phase is known to be a string before get, which would throw on another type.
            if (!t.is_array() || t.size() != 4 || !t[0].is_number_integer() ||
                !ReadPoint(t, 1, touch.position) || !t[3].is_string() ||
                !PhaseFromName(t[3].get<std::string>(), touch.phase)) {
                error = where + ".touches: expected [finger, x, y, phase]";
                return false;
            }
            touch.fingerId = t[0].get<int>();
            in.touches.push_back(touch);
        }
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------------ recording

void InputRecorder::RecordAnswer(OfferAnswer answer) {
    // Record has not yet counted this tick, so ticks_ is its number from 0: an answer given before
    // the first snapshot is stored with 0, the value played_ has when Next first runs.
    if (answer != OfferAnswer::None) answers_.emplace_back(ticks_, answer);
}

void InputRecorder::Record(const hp::InputSnapshot& in) {
    ++ticks_;
    // Only the last run is compared, which keeps the order of play. Snapshots A, A, B, A become
    // the counts 2, 1, 1 and ticks_ ends at 4.
    if (!runs_.empty() && runs_.back().snapshot == in) {
        ++runs_.back().count;
        return;
    }
    runs_.push_back(Run{in, 1});
}

// The counts in "input" add up to "ticks", since Record raises both together; FromJson relies on
// this to check a tape.
nlohmann::json InputRecorder::ToJson(const TapeHeader& header) const {
    nlohmann::json input = nlohmann::json::array();
    for (const Run& r : runs_) input.push_back({r.count, SnapshotJson(r.snapshot)});
    nlohmann::json answers = nlohmann::json::array();
    for (const auto& [tick, a] : answers_)
        answers.push_back({tick, a == OfferAnswer::Accept        ? "accept"
                                 : a == OfferAnswer::AcceptVideo ? "video"
                                                                 : "decline"});
    nlohmann::json j = {{"format", kFormat},
            {"version", kVersion},
            {"seed", header.seed},
            {"level", header.level},
            {"data", header.dataFolder},
            {"timeLimit", header.timeLimitSeconds},
            {"viewport",
             {header.viewport.x, header.viewport.y, header.viewport.width, header.viewport.height}},
            {"ticks", ticks_},
            {"input", std::move(input)},
            {"answers", std::move(answers)}};
    if (!header.scene.empty()) j["scene"] = header.scene;
    j["ads"] = header.ads;
    if (!header.store.empty()) {
        // The store becomes a JSON object keyed by name, so the order of the entries is not kept,
        // and of two entries with one key the later would win.
        nlohmann::json store = nlohmann::json::object();
        for (const auto& [key, value] : header.store) store[key] = value;
        j["store"] = std::move(store);
    }
    return j;
}

bool InputRecorder::Save(const std::filesystem::path& file, const TapeHeader& header,
                         std::string& error) const {
    // Opening empties an older tape of the same name before anything is written.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson(header).dump() << '\n';
    // A full disk shows only when the buffer goes out: at the flush or the close.
    if (out.is_open()) out.close();
    // A stream keeps its failed state, so this one test covers the open, the write and the close.
    if (!out) {
        error = file.string() + ": cannot write the tape (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ playing

bool InputTape::Load(const std::filesystem::path& file, InputTape& out, std::string& error) {
    // A folder or a pipe is no tape: a folder's read fails deep in the
    // stream, a pipe nobody writes to waits for ever.
    std::error_code ec;
    // With an error code, status does not throw. A path that does not exist passes both tests
    // below and is reported by the failed open. Links are followed, so a link to a folder counts
    // as a folder.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        error = file.string() + ": a folder, not a tape";
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = file.string() + ": not a plain file, not a tape";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the tape";
        return false;
    }
    // Read whole first: a failing read then stops the stream instead of
    // throwing out of the JSON reader.
    std::string text;
    // The last, short read fails and yet delivers bytes, so the loop also looks at gcount. A file
    // of 70000 bytes comes as 65536 and then 4464; the read after that gives 0 and ends the loop.
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, in.gcount());
    // The end-of-file and fail bits are set after any complete read, so only the bad bit tells of
    // a real read error.
    if (in.bad()) {
        error = file.string() + ": cannot read the tape";
        return false;
    }
    // The false turns exceptions off: text that does not parse gives a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + ": not a JSON document";
        return false;
    }
    if (!FromJson(j, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Starts from an empty tape, so nothing of an earlier load stays, the play position included. On
// failure out may be partly filled, and the caller must not play it.
bool InputTape::FromJson(const nlohmann::json& j, InputTape& out, std::string& error) {
    out = InputTape{};
    if (!j.is_object() || j.value("format", "") != kFormat) {
        error = "format: not a hatchpop-tape";
        return false;
    }
    // Indexing a const object with a missing key is undefined, so contains comes first here and
    // below.
    if (!j.contains("version") || j["version"] != kVersion) {
        error = "version: expected 1";
        return false;
    }
    // Passes ok through and sets the message when it is false. Joined by ||, the calls stop at the
    // first bad key, and error names that one.
    auto need = [&](const char* key, bool ok) {
        if (!ok) error = std::string(key) + ": missing or of the wrong kind";
        return ok;
    };
    // The parser stores whole numbers without a minus sign as unsigned, so a negative seed or tick
    // count is refused here, while the level may be any whole number.
    if (!need("seed", j.contains("seed") && j["seed"].is_number_unsigned()) ||
        !need("level", j.contains("level") && j["level"].is_number_integer()) ||
        !need("data", j.contains("data") && j["data"].is_string()) ||
        !need("timeLimit", j.contains("timeLimit") && j["timeLimit"].is_number()) ||
        !need("ticks", j.contains("ticks") && j["ticks"].is_number_unsigned()) ||
        !need("input", j.contains("input") && j["input"].is_array()) ||
        !need("answers", j.contains("answers") && j["answers"].is_array()))
        return false;
    out.header.seed = j["seed"].get<uint64_t>();
    out.header.level = j["level"].get<int>();
    out.header.dataFolder = j["data"].get<std::string>();
    out.header.timeLimitSeconds = j["timeLimit"].get<double>();
    // The scene, ads, store and viewport keys may be missing; the header then keeps its defaults.
    if (j.contains("scene")) {
        if (!j["scene"].is_string()) {
            error = "key \"scene\": a screen name expected";
            return false;
        }
        out.header.scene = j["scene"].get<std::string>();
    }
    if (j.contains("ads")) {
        if (!j["ads"].is_string()) {
            error = "key \"ads\": an advertising provider's name expected";
            return false;
        }
        out.header.ads = j["ads"].get<std::string>();
    }
    if (j.contains("store")) {
        const auto& store = j["store"];
        if (!store.is_object()) {
            error = "store: an object of the store's keys and their whole numbers expected";
            return false;
        }
        for (const auto& [key, value] : store.items()) {
            // The range is tested in 64 bits before the value is narrowed to int: 3000000000 is a
            // whole number but lies above 2147483647, so it is refused.
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                value.get<int64_t>() > INT32_MAX) {
                error = "store." + key + ": a whole number expected";
                return false;
            }
            out.header.store.emplace_back(key, value.get<int>());
        }
    }
    if (j.contains("viewport")) {
        const auto& v = j["viewport"];
        if (!v.is_array() || v.size() != 4 || !v[2].is_number() || !v[3].is_number() ||
            v[2].get<float>() <= 0 || v[3].get<float>() <= 0) {
            error = "key \"viewport\": four numbers with a positive width and height expected";
            return false;
        }
        out.header.viewport = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }
    uint64_t total = 0;
    const nlohmann::json& input = j["input"];
    for (size_t i = 0; i < input.size(); ++i) {
        const std::string where = "input[" + std::to_string(i) + "]";
        const nlohmann::json& e = input[i];
        // A count of 0 is refused because Next gives a run's snapshot once before it compares the
        // count, so an empty run would still take up a tick.
        if (!e.is_array() || e.size() != 2 || !e[0].is_number_unsigned() ||
            e[0].get<uint64_t>() == 0) {
            error = where + ": expected [count, input]";
            return false;
        }
        // A new Run for each entry, so no flag or touch carries over from the entry before.
        Run run;
        run.count = e[0].get<uint64_t>();
        if (!SnapshotFromJson(e[1], run.snapshot, error, where)) return false;
        total += run.count;
        out.runs_.push_back(std::move(run));
    }
    out.ticks_ = j["ticks"].get<uint64_t>();
    // Finds a tape whose input was cut or edited: counts of 2 and 3 need "ticks" to be 5.
    if (total != out.ticks_) {
        error = "ticks: " + std::to_string(out.ticks_) + " but the input holds " +
                std::to_string(total);
        return false;
    }
    const nlohmann::json& answers = j["answers"];
    for (size_t i = 0; i < answers.size(); ++i) {
        const nlohmann::json& a = answers[i];
        // Next compares only the front unplayed answer with the current tick. With ticks 9 and
        // then 4, the 4 would come to the front after its tick had passed and hold up the answers
        // behind it, so a falling tick is refused.
        const bool ok = a.is_array() && a.size() == 2 && a[0].is_number_unsigned() &&
                        (a[1] == "accept" || a[1] == "video" || a[1] == "decline") &&
                        (out.answers_.empty() || a[0].get<uint64_t>() >= out.answers_.back().first);
        if (!ok) {
            error = "answers[" + std::to_string(i) +
                    "]: expected [tick, \"accept\", \"video\" or \"decline\"] in tick order";
            return false;
        }
        // The words are those ToJson writes. The check above let just three through, so what is
        // left here is "decline".
        const OfferAnswer answer = a[1] == "accept"  ? OfferAnswer::Accept
                                   : a[1] == "video" ? OfferAnswer::AcceptVideo
                                                     : OfferAnswer::Decline;
        out.answers_.emplace_back(a[0].get<uint64_t>(), answer);
    }
    return true;
}

hp::InputSnapshot InputTape::Next(OfferAnswer& answer) {
    answer = OfferAnswer::None;
    // Looked up before played_ moves on, so the number matches the one RecordAnswer stored. As
    // played_ also advances past the end of the input, an answer with a later tick is still given.
    if (answer_ < answers_.size() && answers_[answer_].first == played_)
        answer = answers_[answer_++].second;
    if (done()) {
        ++played_;
        // Past the end the mouse rests where the tape left it.
        hp::InputSnapshot idle;
        if (!runs_.empty()) idle.mousePosition = runs_.back().snapshot.mousePosition;
        return idle;
    }
    const hp::InputSnapshot& s = runs_[run_].snapshot;
    ++played_;
    // With counts 2 and 1, the first call makes inRun_ 1 and returns run 0; the second makes it 2,
    // moves run_ to 1 and resets inRun_, so the snapshot just played is at run_ - 1; the third
    // call returns run 1.
    if (++inRun_ >= runs_[run_].count) {
        ++run_;
        inRun_ = 0;
        return runs_[run_ - 1].snapshot;
    }
    return s;
}
