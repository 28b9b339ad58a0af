// The event writer never throws on the texts it is given: a byte that is not
// UTF-8 (a cut multi-byte character, a stray byte, a file name in another
// encoding) is written as U+FFFD and the line stays valid JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "run/EventLog.hpp"
#include "services/AppServices.hpp"

namespace {

TEST(EventLog, TextsThatAreNotUtf8AreReplacedNotThrownOn) {
    const std::string bad[] = {
        "caf\xc3",            // cut inside a two-byte character
        "\xff\xfe level",     // bytes that never start a character
        "\xe2\x82 and more",  // a three-byte character missing its last byte
        "\xed\xa0\x80",       // an encoded surrogate
        std::string("nul\0inside", 10),
    };
    std::ostringstream out;
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    hp::Engine engine;
    AppServices::UseStore(engine, &store);
    {
        EventLog log(out, engine.clock);
        log.Attach(engine);
        for (const std::string& text : bad) {
            log.Error("cannot read " + text);
            log.Emit(text, {{"path", text}, {text, 1}, {"list", {text}}});
            store.SetInt(text, 2);
        }
    }
    std::istringstream lines(out.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        SCOPED_TRACE(line);
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);  // strict UTF-8
        ASSERT_FALSE(parsed.is_discarded());
        EXPECT_TRUE(parsed.contains("event"));
    }
    EXPECT_EQ(count, 3 * static_cast<int>(std::size(bad)));
    EXPECT_NE(out.str().find("caf\xef\xbf\xbd"), std::string::npos);  // U+FFFD in its place
    EXPECT_NE(out.str().find("nul\\u0000inside"), std::string::npos);
}

}  // namespace
