/*
 * Reads a level's JSON, offers its moves and three star thresholds as integers, and writes the
 * document back with the other keys in place. Load hands the file's text to Parse, which checks
 * the tuned keys; SetMoves and SetStars then change the integers and the JSON together, and Save
 * writes the JSON as Text lays it out. Facts counts what is on the board, using the families named
 * in the leveldata tables. The setters and Facts rely on Parse having found the Level object.
 */
#include "levelcheck/LevelDocument.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <vector>
#include <fstream>
#include <sstream>

#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

namespace levelcheck {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kMoves = "@remainingBubble";
// The order matters: Parse and SetStars pair these by index with star1, star2 and star3.
constexpr const char* kStars[3] = {"@star1", "@star2", "@star3"};

// Numbers are kept as strings, and the whole string must be the number: "25" gives 25 and "-1"
// gives -1, while "+25", "2.5", "25 ", an empty string, a value too large for int or a bare JSON
// number gives none.
std::optional<int> Integer(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A bubble key's integer; a bubble the game could not read counts as 0.
int BubbleInt(const Json& bubble, const char* key) {
    return Integer(bubble, key).value_or(0);
}

// The special families a bubble's kind or figure belongs to (their rows
// name them), in the order the report lists them: these first, as the
// report has always listed them, then any other family of the rows in the
// rows' order.
constexpr std::string_view kFamilyOrder[] = {
    "metal",       "ice",     "lock",   "chain",   "spike",        "cloud",
    "question",    "element", "bumper", "plus",    "gift",         "smoke",
    "lanternfill", "death",   "random", "badboon", "lanterndrain", "cannon",
};

// Built on the first call and shared afterwards. Rows with a null family are skipped and a family
// already listed is not added again, so Facts can keep one flag per position.
const std::vector<std::string_view>& Families() {
    static const std::vector<std::string_view> families = [] {
        std::vector<std::string_view> list(std::begin(kFamilyOrder), std::end(kFamilyOrder));
        const auto add = [&list](const char* family) {
            if (family && std::find(list.begin(), list.end(), family) == list.end())
                list.emplace_back(family);
        };
        for (const leveldata::BubbleKind& kind : leveldata::kBubbleKinds) add(kind.reportFamily);
        for (const leveldata::FigureKind& figure : leveldata::kFigureKinds)
            add(figure.reportFamily);
        return list;
    }();
    return families;
}

// A bubble can belong to two families, one through its type and one through its sub-type. The null
// tests come first because comparing a string_view with a null pointer is undefined.
bool InFamily(std::string_view family, int type, int sub) {
    const char* ofType = leveldata::KindOf(type).reportFamily;
    const char* ofFigure = leveldata::FigureOf(sub).reportFamily;
    return (ofType && family == ofType) || (ofFigure && family == ofFigure);
}

}  // namespace

std::optional<LevelDocument> LevelDocument::Parse(std::string_view text, std::string& error) {
    LevelDocument d;
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    d.doc_ = Json::parse(text, nullptr, false);
    if (d.doc_.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    // Text such as [] is valid JSON but not an object; end() stands in for it, so the next test
    // rejects it like a missing key.
    const auto level = d.doc_.is_object() ? d.doc_.find("Level") : d.doc_.end();
    if (level == d.doc_.end() || !level->is_object()) {
        error = "no \"Level\" object";
        return std::nullopt;
    }
    // Keys and targets run in step. The first key that fails ends the parse and is the one named
    // in the error.
    const char* const keys[4] = {kMoves, kStars[0], kStars[1], kStars[2]};
    int* const values[4] = {&d.moves_, &d.stars_.star1, &d.stars_.star2, &d.stars_.star3};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = Integer(*level, keys[i]);
        if (!value) {
            const bool missing = level->find(keys[i]) == level->end();
            error = std::string("\"") + keys[i] +
                    (missing ? "\" is missing" : "\" is not a decimal integer");
            return std::nullopt;
        }
        *values[i] = *value;
    }
    return d;
}

std::optional<LevelDocument> LevelDocument::Load(const std::filesystem::path& file,
                                                 std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse turns down as not JSON.
    text << in.rdbuf();
    std::optional<LevelDocument> d = Parse(text.str(), error);
    if (!d) error = file.string() + ": " + error;
    return d;
}

void LevelDocument::SetMoves(int moves) {
    moves_ = moves;
    // Stored as a string, the form Integer reads. Parse has made sure the key exists, so the
    // assignment keeps its place in the ordered object.
    doc_["Level"][kMoves] = std::to_string(moves);
}

void LevelDocument::SetStars(const StarThresholds& stars) {
    stars_ = stars;
    Json& level = doc_["Level"];
    level[kStars[0]] = std::to_string(stars.star1);
    level[kStars[1]] = std::to_string(stars.star2);
    level[kStars[2]] = std::to_string(stars.star3);
}

LevelFacts LevelDocument::Facts() const {
    LevelFacts facts;
    // On a const document, [] with an absent key is undefined, so this needs the object Parse
    // checked for.
    const Json& level = doc_["Level"];
    const auto list = level.find("Bubble");
    if (list == level.end() || !list->is_array()) return facts;
    std::vector<int> colours;
    const std::vector<std::string_view>& families = Families();
    std::vector<bool> present(families.size(), false);
    const auto addColour = [&colours](int id) {
        if (Const::isNormal(id) && std::find(colours.begin(), colours.end(), id) == colours.end())
            colours.push_back(id);
    };
    for (const Json& bubble : *list) {
        if (!bubble.is_object()) continue;
        ++facts.bubbles;
        const int type = BubbleInt(bubble, "@typeID");
        const int sub = BubbleInt(bubble, "@normalBubbleSubType");
        if (sub == Const::Baby) ++facts.babies;
        addColour(type);
        // A missing or unreadable inner value becomes -1, not the 0 BubbleInt would give, so it is
        // not taken for id 0.
        addColour(Integer(bubble, "@dataValue").value_or(-1));
        // Flags are set and not cleared, so the kinds follow the order of Families, not that of
        // the board.
        for (size_t i = 0; i < families.size(); ++i)
            present[i] = present[i] || InFamily(families[i], type, sub);
    }
    facts.colours = static_cast<int>(colours.size());
    for (size_t i = 0; i < families.size(); ++i)
        if (present[i]) facts.kinds.emplace_back(families[i]);
    return facts;
}

std::string LevelDocument::Text() const {
    return doc_.dump(2) + "\n";
}

bool LevelDocument::Save(const std::filesystem::path& file, std::string& error) const {
    // The process id keeps two running checkers from sharing a temporary file. Staying in the same
    // folder keeps the rename within one file system.
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(getpid());
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Text();
        out.flush();
        if (!out) {
            error = temp.string() + ": cannot write";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        // This reuses ec, so the message has to be built first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace levelcheck
