/*
 * Checks that platform::parseDecimalInteger accepts an optional sign followed by ASCII digits that
 * fit in qint32, and throws platform::Error with a message naming the text for anything else. It
 * also checks that platform::fileExists and platform::deleteFile act on files but not on folders.
 * A table of cases drives one parameterized parse test.
 */
#include "platform/ui/Conversion.h"
#include "StationFixture.h"
#include "platform/ui/Error.h"
#include "platform/ui/FileSystem.h"

#include <QDir>
#include <optional>

namespace {

struct ParseCase {
    const char* text;
    std::optional<qint32> expected; // nothing: raises
};

class ParseDecimal : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ParseDecimal, AcceptsOnlySignAndDigitsIn32Bits)
{
    const ParseCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(platform::parseDecimalInteger(QString::fromUtf8(c.text)), *c.expected);
    } else {
        EXPECT_THROW(platform::parseDecimalInteger(QString::fromUtf8(c.text)), platform::Error);
    }
}

// Edge cases: both qint32 limits parse, one past either limit fails, and leading zeros stay
// decimal ("0035" is 35). Surrounding spaces, a lone sign, hex forms, fractions and a non-ASCII
// digit all fail.
INSTANTIATE_TEST_SUITE_P(Table, ParseDecimal,
    ::testing::Values(ParseCase {"20", 20}, ParseCase {"0", 0}, ParseCase {"-4", -4},
        ParseCase {"+7", 7}, ParseCase {"0035", 35}, ParseCase {"2147483647", 2147483647},
        ParseCase {"-2147483648", std::numeric_limits<qint32>::min()},
        ParseCase {"2147483648", std::nullopt}, ParseCase {"-2147483649", std::nullopt},
        ParseCase {"99999999999999999999", std::nullopt}, ParseCase {"", std::nullopt},
        ParseCase {"-", std::nullopt}, ParseCase {" 5", std::nullopt},
        ParseCase {"5 ", std::nullopt}, ParseCase {"1a", std::nullopt},
        ParseCase {"$1F", std::nullopt}, ParseCase {"0x10", std::nullopt},
        ParseCase {"1.5", std::nullopt}, ParseCase {"٣", std::nullopt}));

TEST(ParseDecimalText, NamesTheValueInItsError)
{
    try {
        platform::parseDecimalInteger("abc");
        // FAIL() is reached only if nothing was thrown, so a parse that wrongly succeeds cannot
        // pass.
        FAIL();
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.text(), "'abc' is not a valid integer value");
    }
}

class FileHelpers : public StationFixture { };

TEST_F(FileHelpers, FilesButNotFolders)
{
    writeFile("a.wav", "x");
    ASSERT_TRUE(QDir().mkdir("folder"));
    EXPECT_TRUE(platform::fileExists("a.wav"));
    EXPECT_FALSE(platform::fileExists("folder"));
    EXPECT_FALSE(platform::fileExists("missing.wav"));
    // A folder is neither reported as a file nor removed, and the next check proves it still
    // exists.
    EXPECT_FALSE(platform::deleteFile("folder"));
    EXPECT_TRUE(QDir("folder").exists());
    EXPECT_TRUE(platform::deleteFile("a.wav"));
    EXPECT_FALSE(platform::fileExists("a.wav"));
    // Deleting a file that is already gone reports false.
    EXPECT_FALSE(platform::deleteFile("a.wav"));
}

} // namespace
