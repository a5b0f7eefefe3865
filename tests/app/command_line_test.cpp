/*
 * Feeds argument lists to CommandLine::parse and checks the record it returns. One list sets many
 * options together and must fill the matching fields; a table of bad lists must each leave a
 * telling text in `error`, which stays empty on success.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine cl = CommandLine::parse({"--headless", "--frames", "120", "--seconds", "2.5", "--scene", "Spin Reward",
                                         "--data-dir", "/tmp/d", "--seed", "7", "--input-script", "in.json",
                                         "--screenshot", "out.png", "--screenshot-at", "30", "--assets", "/a"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_DOUBLE_EQ(*cl.seconds, 2.5);
    EXPECT_EQ(cl.scene, "Spin Reward");
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.inputScript, "in.json");
    EXPECT_EQ(cl.screenshot, "out.png");
    EXPECT_EQ(cl.screenshotAt, 30);
    EXPECT_EQ(cl.assetsDir, "/a");
}

TEST(CommandLineTest, RefusesBadArguments) {
    // `fragment` is only a part of the expected error, so the rest of the wording may change
    // freely.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The seed 99999999999 is all digits but exceeds 4294967295, the largest 32-bit unsigned
    // value, and must be refused instead of wrapping.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "0"}, "at least 1"},
        {{"--seconds", "x"}, "number"},
        {{"--seconds", "0"}, "above 0"},
        {{"--seconds", "Infinity"}, "above 0"},
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
        {{"--assets", ""}, "--assets needs a value, not an empty text"},
        {{"--input-script", ""}, "not an empty text"},
        {{"--seed", "99999999999"}, "whole number"},
        {{"--bogus"}, "unknown option"},
    };
    for (const auto& c : cases) {
        CommandLine cl = CommandLine::parse(c.args);
        // On failure the message shows the option and the error actually produced.
        EXPECT_NE(cl.error.find(c.fragment), std::string::npos) << c.args.front() << ": " << cl.error;
    }
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
}

} // namespace
