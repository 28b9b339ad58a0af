// The sound tool's sources: scores expand into the notes they mean, recipes
// render the same samples every time, and a mistake in either is reported
// with where it is rather than heard as a wrong note.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RecipeFile.hpp"
#include "Score.hpp"
#include "Synth.hpp"

namespace {

using soundgen::Score;

const char* kHeader =
    "tempo 120\n"
    "meter 4\n"
    "key f major\n"
    "part lead program 73\n"
    "part bass program 32 octave 2 velocity 70\n"
    "part kit drums\n";

Score Parse(const std::string& body) {
    Score score;
    std::string error;
    EXPECT_TRUE(soundgen::ParseScore(kHeader + body, "test.score", score, error)) << error;
    return score;
}

// The notes of one part as (beat, MIDI number) pairs.
std::vector<std::pair<double, int>> NotesOf(const Score& score, int part) {
    std::vector<std::pair<double, int>> out;
    for (const soundgen::ScoreNote& n : score.notes)
        if (n.part == part) out.push_back({n.beat, n.midi});
    return out;
}

TEST(ScoreTest, NotesAndChordTonesExpandAsWritten) {
    Score score = Parse(
        "pattern walk 1/1 3 5 8\n"
        "section a\n"
        "chords F | Dm C7\n"
        "bass: *walk:all\n"
        "lead: -5/1 c5+a4/1 f5/0.5 a5 bb5!110 r/0.5 | r/2 7/1 chord/1  # a comment\n"
        "form a a\n");
    EXPECT_EQ(score.totalBeats, 16);
    EXPECT_DOUBLE_EQ(score.Seconds(score.totalBeats), 8);
    // The walk runs on through the chord changes: F2 A2 C3 F3 over F, then
    // D2 F2 over Dm and G2 C3 over C7; the second time round the same.
    std::vector<std::pair<double, int>> bar = {{0, 41}, {1, 45}, {2, 48}, {3, 53},
                                               {4, 38}, {5, 41}, {6, 43}, {7, 48}};
    std::vector<std::pair<double, int>> bass = NotesOf(score, 1);
    ASSERT_EQ(bass.size(), 16u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(bass[i], bar[i]) << i;
        EXPECT_EQ(bass[i + 8], std::make_pair(bar[i].first + 8, bar[i].second)) << i;
    }
    // A fifth under F4 is C4; lengths carry to the next note; C7's seventh
    // is Bb and "chord" sounds all four of its notes.
    std::vector<std::pair<double, int>> lead = NotesOf(score, 0);
    std::vector<std::pair<double, int>> first(lead.begin(), lead.begin() + 10);
    EXPECT_EQ(first, (std::vector<std::pair<double, int>>{{0, 60},
                                                          {1, 72},
                                                          {1, 69},
                                                          {2, 77},
                                                          {2.5, 81},
                                                          {3, 82},
                                                          {6, 70},
                                                          {7, 60},
                                                          {7, 64},
                                                          {7, 67}}));
    for (const soundgen::ScoreNote& n : score.notes) {
        // A velocity mark or the part's own, a little stronger on the first
        // beat of a bar, lighter between beats, and uneven as a hand is.
        if (n.part == 0 && n.midi == 82) {
            EXPECT_NEAR(n.velocity, 110, 3);
        } else if (n.part == 0 && n.beat == 2.5) {
            EXPECT_NEAR(n.velocity, 90 - 5, 3);
        } else if (n.part == 1) {
            EXPECT_NEAR(n.velocity, std::fmod(n.beat, 4) == 0 ? 70 + 6 : 70, 3) << n.beat;
        }
    }
}

TEST(ScoreTest, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"section a\nchords F\nlead: c#5/4\nform a\n", "test.score:9: note 73"},
        {"section a\nchords F | F\nlead: f5/3 | f5/1\nform a\n", "inside a bar"},
        {"section a\nchords F\nlead: f5/4 f5/1\nform a\n", "runs 5 beats"},
        {"section a\nchords F\nflute: f5/4\nform a\n", "unknown part \"flute\""},
        {"section a\nchords Fdim\nlead: f5/4\nform a\n", "unknown chord quality"},
        {"section a\nchords F\nlead: 7/4\nform a\n", "needs a seventh chord"},
        {"section a\nchords F\nlead: *nope\nform a\n", "unknown pattern"},
        {"section a\nchords F\nkit: boom/4\nform a\n", "unknown drum"},
        {"section a\nchords F\nlead: f5/0\nform a\n", "more than 0 beats"},
        {"section a\nchords F\nlead: f5/4\nform a b\n", "unknown section \"b\""},
        {"section a\nchords F\nlead: f5/4\n", "no form line"},
        {"tempo fast\n", "\"fast\" is not a number"},
    };
    for (const Case& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(
            soundgen::ParseScore(kHeader + std::string(c.body), "test.score", score, error))
            << c.body;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.body << " gave: " << error;
    }
}

TEST(RecipeTest, MistakesAreReportedByClipAndLayer) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"a": {"layers": [{"wave": "sine", "hz": 440, "colour": 1}]}})",
         "a, layer 1: unknown key \"colour\""},
        {R"({"a": {"layers": [{"wave": "sine"}]}})", "needs hz or notes"},
        {R"({"a": {"layers": [{"wave": "sine", "hz": [[0.2, 400], [0.1, 500]]}]}})", "time order"},
        {R"({"a": {"layers": [{"wave": "sine", "hz": [[0, 0]]}]}})", "above 0"},
        {R"({"a": {"layers": [{"wave": "organ", "hz": 440}]}})", "unknown wave \"organ\""},
        {R"({"a": {"layers": [{"wave": "sine", "notes": [[0, "h5"]]}]}})", "a note is a name"},
        {R"({"a": {"layers": [{"wave": "noise", "filter": {"type": "comb", "hz": 9}}]}})",
         "lowpass, highpass or bandpass"},
        {R"({"a": {"length": 1}})", "a: no layers"},
        {R"({"a": {"length": 0, "layers": [{"wave": "noise"}]}})", "a: length is more than 0"},
        {R"({"a": {"layers": [{"wave": "noise", "at": -1}]}})", "times are 0 or more"},
        {R"({"a": {"length": "long", "layers": [{"wave": "noise"}]}})", "must be a number"},
        {"[1, 2]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::vector<soundgen::Recipe> recipes;
        std::string error;
        EXPECT_FALSE(soundgen::ParseRecipes(c.json, recipes, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(RecipeTest, ARecipeRendersTheSameSamplesEveryTimeAndFadesAtBothEnds) {
    const char* json = R"({
        "// note": "comments are skipped",
        "hit": {"length": 0.5, "reverb": 0.2, "seed": 5, "layers": [
            {"wave": "noise", "filter": {"type": "bandpass", "hz": [[0, 3000], [0.2, 800]], "q": 2},
             "env": {"attack": 0.0, "decay": 0.05}},
            {"wave": "saw", "notes": [[0, "c5", 0.2], [0.1, 79]], "drive": 2}]}})";
    std::vector<soundgen::Recipe> recipes;
    std::string error;
    ASSERT_TRUE(soundgen::ParseRecipes(json, recipes, error)) << error;
    ASSERT_EQ(recipes.size(), 1u);
    soundgen::Pcm a = soundgen::RenderRecipe(recipes[0], 44100);
    soundgen::Pcm b = soundgen::RenderRecipe(recipes[0], 44100);
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_LE(a.seconds(), 0.5);
    float peak = 0;
    for (float x : a.samples) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.01f);
    EXPECT_EQ(a.samples.front(), 0.0f);  // even with no attack asked for
    EXPECT_LT(std::fabs(a.samples.back()), peak * 1e-3f);
    // The noise comes from the recipe's seed: another seed, other samples.
    recipes[0].seed = 6;
    EXPECT_NE(soundgen::RenderRecipe(recipes[0], 44100).samples, a.samples);
}

}  // namespace
