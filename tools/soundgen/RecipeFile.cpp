/*
 * Reads the JSON text of the effect recipes into Recipe values and checks it on the way.
 * ParseRecipes walks the recipes in file order, and ReadLayer builds each layer with the help of
 * small readers for curves, envelopes, filters and notes. Each reader is passed a "what" text
 * saying where it is, which opens its error message. A reader that meets bad input throws, and
 * ParseRecipes turns that into false and a message, so the first mistake ends the reading.
 * Settings left out mostly keep the defaults of the structs.
 */
#include "RecipeFile.hpp"

#include <initializer_list>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Notes.hpp"

namespace soundgen {
namespace {

using Json = nlohmann::ordered_json;

// The length error message spells this number out, so the two have to change together.
constexpr double kLongestEffect = 20;  // s

// Thrown inside this file only, turned into the error message at the top.
struct BadRecipe : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Refuses keys it does not know, so a misspelt setting is an error instead of a silent default. It
// also proves the value is an object, which the lookups after it rely on. A new setting must be
// added to its caller's list as well as read.
void OnlyKeys(const Json& object, std::initializer_list<const char*> keys,
              const std::string& what) {
    if (!object.is_object()) throw BadRecipe(what + " must be an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) throw BadRecipe(what + ": unknown key \"" + key + "\"");
    }
}

// Only a missing key gets the fallback; one that is there with another type, null included, is an
// error.
double Number(const Json& object, const char* key, double fallback, const std::string& what) {
    if (!object.contains(key)) return fallback;
    if (!object[key].is_number()) throw BadRecipe(what + ": \"" + key + "\" must be a number");
    return object[key].get<double>();
}

double Pitch(const Json& value, const std::string& what) {
    // Numbers pass unrounded, so 60.5 is a pitch halfway between two keys. A string that is no
    // note name falls through to the throw.
    if (value.is_number()) return value.get<double>();
    if (value.is_string())
        if (auto midi = ParseNote(value.get<std::string>())) return *midi;
    throw BadRecipe(what + ": a note is a name such as \"c5\" or a MIDI number");
}

// A number (held) or a list of [seconds, value] points in time order.
Curve ReadCurve(const Json& value, bool exponential, const std::string& what) {
    Curve curve;
    curve.exponential = exponential;
    if (value.is_number()) {
        // A plain number becomes a single point at 0 s, which a curve holds for its whole life, so
        // users of a curve need no separate case for constants.
        curve.points.push_back({0, value.get<double>()});
    } else if (value.is_array()) {
        for (const Json& p : value) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw BadRecipe(what + ": a point is [seconds, value]");
            double t = p[0].get<double>();
            // Equal times are let through; only going backwards is refused.
            if (!curve.points.empty() && t < curve.points.back().first)
                throw BadRecipe(what + ": points must be in time order");
            curve.points.push_back({t, p[1].get<double>()});
        }
    } else {
        throw BadRecipe(what + ": a number or a list of [seconds, value] points");
    }
    if (curve.points.empty()) throw BadRecipe(what + ": no points");
    // An exponential glide works by ratios, so it has no way to start from, reach or cross 0.
    if (exponential)
        for (auto& [t, v] : curve.points)
            if (v <= 0) throw BadRecipe(what + ": frequencies must be above 0");
    return curve;
}

Wave ReadWave(const std::string& name, const std::string& what) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine},     {"triangle", Wave::Triangle},
        {"square", Wave::Square}, {"saw", Wave::Saw},
        {"noise", Wave::Noise},   {"crackle", Wave::Crackle},
        {"pluck", Wave::Pluck},   {"fm", Wave::Fm}};
    auto it = kWaves.find(name);
    if (it == kWaves.end()) throw BadRecipe(what + ": unknown wave \"" + name + "\"");
    return it->second;
}

Envelope ReadEnvelope(const Json& env, const std::string& what) {
    OnlyKeys(env, {"attack", "decay", "sustain", "release"}, what);
    Envelope e;
    e.attack = Number(env, "attack", e.attack, what);
    e.decay = Number(env, "decay", e.decay, what);
    // The fallback hangs on the decay read just above: with a decay the sound falls to 0, without
    // one it holds at 1. So {"decay": 0.2} gives sustain 0 and {} gives 1. Reading sustain before
    // decay would break this.
    e.sustain = Number(env, "sustain", e.decay > 0 ? 0 : 1, what);
    e.release = Number(env, "release", e.release, what);
    return e;
}

void ReadFilter(const Json& filter, Layer& layer, const std::string& what) {
    OnlyKeys(filter, {"type", "hz", "q"}, what);
    static const std::map<std::string, FilterType> kTypes = {{"lowpass", FilterType::LowPass},
                                                             {"highpass", FilterType::HighPass},
                                                             {"bandpass", FilterType::BandPass}};
    auto it = kTypes.find(filter.value("type", ""));
    if (it == kTypes.end()) throw BadRecipe(what + ": type is lowpass, highpass or bandpass");
    if (!filter.contains("hz")) throw BadRecipe(what + ": no \"hz\"");
    layer.filter = it->second;
    // Read as a frequency curve, so the cutoff glides exponentially and has to stay above 0.
    layer.cutoff = ReadCurve(filter["hz"], true, what + " hz");
    layer.resonance = Number(filter, "q", layer.resonance, what);
}

Layer ReadLayer(const Json& json, const std::string& what) {
    OnlyKeys(json,
             {"wave", "at", "length", "gain", "hz", "notes", "bend", "vibrato", "pulse", "fm",
              "density", "decay", "bright", "env", "filter", "drive", "about"},
             what);
    Layer layer;
    if (!json.contains("wave") || !json["wave"].is_string()) throw BadRecipe(what + ": no wave");
    layer.wave = ReadWave(json["wave"].get<std::string>(), what);
    layer.at = Number(json, "at", 0, what);
    layer.length = Number(json, "length", 0, what);
    if (layer.at < 0 || layer.length < 0) throw BadRecipe(what + ": times are 0 or more");
    layer.gainDb = Number(json, "gain", 0, what);
    if (json.contains("hz")) layer.hz = ReadCurve(json["hz"], true, what + " hz");
    if (json.contains("notes")) {
        if (!json["notes"].is_array()) throw BadRecipe(what + ": notes is a list");
        for (const Json& n : json["notes"]) {
            if (!n.is_array() || n.size() < 2 || n.size() > 4 || !n[0].is_number())
                throw BadRecipe(what + ": a note is [seconds, note, length?, gain?]");
            Note note;
            note.at = n[0].get<double>();
            if (note.at < 0) throw BadRecipe(what + ": times are 0 or more");
            note.midi = Pitch(n[1], what);
            // No type check here: get throws the library's own exception for a value that is not a
            // number, and ParseRecipes catches that as well.
            if (n.size() > 2) note.length = n[2].get<double>();
            if (n.size() > 3) note.gainDb = n[3].get<double>();
            layer.notes.push_back(note);
        }
    }
    // Noise and crackle are the two waves that may leave out both hz and notes. An empty notes
    // list counts as none.
    bool pitched = layer.wave != Wave::Noise && layer.wave != Wave::Crackle;
    if (pitched && layer.hz.empty() && layer.notes.empty())
        throw BadRecipe(what + ": a pitched wave needs hz or notes");
    // Linear, unlike hz, because semitones may be 0 or negative.
    if (json.contains("bend")) layer.bend = ReadCurve(json["bend"], false, what + " bend");
    if (json.contains("vibrato")) {
        const Json& v = json["vibrato"];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw BadRecipe(what + ": vibrato is [Hz, semitones]");
        layer.vibratoHz = v[0].get<double>();
        layer.vibratoSemitones = v[1].get<double>();
    }
    layer.pulseWidth = Number(json, "pulse", layer.pulseWidth, what);
    if (json.contains("fm")) {
        OnlyKeys(json["fm"], {"ratio", "index"}, what + " fm");
        layer.fmRatio = Number(json["fm"], "ratio", 1, what + " fm");
        // A missing index becomes the JSON number 1.0, so it passes through ReadCurve like a
        // written one and ends up as a held depth of 1.
        layer.fmIndex = ReadCurve(json["fm"].value("index", Json(1.0)), false, what + " fm index");
    }
    layer.density = Number(json, "density", layer.density, what);
    layer.pluckDecay = Number(json, "decay", layer.pluckDecay, what);
    layer.brightness = Number(json, "bright", layer.brightness, what);
    if (json.contains("env")) layer.envelope = ReadEnvelope(json["env"], what + " env");
    if (json.contains("filter")) ReadFilter(json["filter"], layer, what + " filter");
    layer.drive = Number(json, "drive", 0, what);
    return layer;
}

}  // namespace

// Appends to out without clearing it. On failure the recipes read before the bad one are still
// there, so the caller should go by the return value.
bool ParseRecipes(const std::string& text, std::vector<Recipe>& out, std::string& error) {
    // The last two arguments turn off exceptions, so bad syntax gives a discarded value tested
    // below, and allow comments in the JSON.
    Json doc = Json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object of recipes";
        return false;
    }
    try {
        for (const auto& [name, json] : doc.items()) {
            // Skipped before any check, so its value may be of any type.
            if (name.starts_with("//")) continue;  // a comment between recipes
            OnlyKeys(json, {"length", "level", "reverb", "room", "seed", "layers", "about"}, name);
            Recipe r;
            r.name = name;
            r.length = Number(json, "length", r.length, name);
            if (r.length <= 0 || r.length > kLongestEffect)
                throw BadRecipe(name + ": length is more than 0 and at most 20 s");
            r.levelDb = Number(json, "level", 0, name);
            r.reverb = Number(json, "reverb", 0, name);
            r.roomSize = Number(json, "room", r.roomSize, name);
            // The seed passes through a double: whole numbers are exact up to 2^53, and a fraction
            // is cut off.
            r.seed = static_cast<uint64_t>(Number(json, "seed", 1, name));
            if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty())
                throw BadRecipe(name + ": no layers");
            int i = 0;
            // Layers count from 1 in messages, so the second layer of "tap" is reported as "tap,
            // layer 2".
            for (const Json& layer : json["layers"])
                r.layers.push_back(ReadLayer(layer, name + ", layer " + std::to_string(++i)));
            // Reached only once every layer has been read, so out does not receive a half-built
            // recipe.
            out.push_back(std::move(r));
        }
    } catch (const BadRecipe& e) {
        error = e.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Library messages lack the recipe and layer name that the BadRecipe ones begin with.
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace soundgen
