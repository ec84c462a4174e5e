/*
 * Checks BarValue and SegmentTextValue. BarValue clamps to a range that starts at 0..100 and is
 * replaced by each delivered level's range. Once a delivered level is older than staleAfterMs on
 * the installed clock, BarValue reads the range minimum, while values written by code never age.
 * SegmentTextValue shows whichever came last of code text and delivered level, with levels in
 * general number format and the default locale's decimal separator. The fixture installs a
 * VirtualClock, so time moves only when a test advances it.
 */
#include "VirtualClock.h"
#include "platform/ui/BarValue.h"
#include "platform/ui/SegmentTextValue.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Range bounds passed with every delivery; silence is also what a stale bar reads.
constexpr double silence = -90.30873362283398;
constexpr double fullScale = 6.020599913279624;

// A meter's delivery is stamped with the program's clock.
class BarValue : public ::testing::Test {
protected:
    void SetUp() override { platform::Clocks::install(&clock); }
    // Uninstalling ensures no later test reaches this fixture's clock after it is destroyed.
    void TearDown() override { platform::Clocks::install(nullptr); }

    VirtualClock clock;
    platform::BarValue bar;
};

TEST_F(BarValue, ClampsToTheRangeItHasAtTheMoment)
{
    bar.setValue(-100);
    EXPECT_EQ(bar.value(), 0.0) << "before any level the range is 0..100";
    bar.setValue(150);
    EXPECT_EQ(bar.value(), 100.0);
    // The delivery replaces the range with silence..fullScale, so the following -100 clamps up to
    // silence.
    bar.deliverLevel(-20.0, silence, fullScale);
    EXPECT_EQ(bar.value(), -20.0);
    bar.setValue(-100);
    EXPECT_EQ(bar.value(), silence);
    bar.setMaximum(3.0);
    bar.setValue(5.0);
    EXPECT_EQ(bar.value(), 3.0);
}

// A capture that stops delivering leaves its meter's last level behind: after a while without a
// delivery the bar reads silence, until the next delivery.
TEST_F(BarValue, ADeliveredLevelFallsSilentWhenDeliveriesStop)
{
    bar.deliverLevel(-20.0, silence, fullScale);
    // A delivery exactly staleAfterMs old still counts as fresh, and one more millisecond makes it
    // stale.
    clock.advance(platform::BarValue::staleAfterMs);
    EXPECT_EQ(bar.value(), -20.0) << "still within a delivery's lifetime";
    clock.advance(1);
    EXPECT_EQ(bar.value(), silence);
    bar.deliverLevel(-30.0, silence, fullScale);
    EXPECT_EQ(bar.value(), -30.0) << "the next delivery shows again";
    // After 5000 ms the delivery is stale, and setMaximum does not renew it, so the bar still
    // reads silence.
    clock.advance(5000);
    bar.setMaximum(0.0);
    EXPECT_EQ(bar.value(), silence) << "a new range by code keeps the delivery's age";
    bar.setValue(-50.0);
    clock.advance(5000);
    EXPECT_EQ(bar.value(), -50.0) << "what code writes is no meter's and never goes stale";
}

TEST(SegmentTextValue, ShowsTheNewerOfCodeTextAndMeterLevel)
{
    platform::SegmentTextValue text;
    EXPECT_EQ(text.text(), "");
    text.setText("-000");
    EXPECT_EQ(text.text(), "-000");
    // The level text is a full general-format number, so only its first five characters are
    // compared.
    text.deliverLevel(-6.020599913279624, silence, fullScale);
    EXPECT_EQ(text.text().left(5), "-6.02");
    text.setText("-000");
    EXPECT_EQ(text.text(), "-000");
    text.deliverLevel(0.0, silence, fullScale);
    EXPECT_EQ(text.text(), "0");
}

TEST(SegmentTextValue, LevelsInGeneralNumberFormat)
{
    // Up to 15 significant digits with trailing zeros dropped: -90.30873362283398 rounds to
    // -90.3087336228340 and prints as -90.308733622834.
    EXPECT_EQ(platform::SegmentTextValue::formatLevel(silence), "-90.308733622834");
    EXPECT_EQ(platform::SegmentTextValue::formatLevel(fullScale), "6.02059991327962");
    EXPECT_EQ(platform::SegmentTextValue::formatLevel(-84.28), "-84.28");
}

TEST(SegmentTextValue, DecimalSeparatorOfTheOperatorsLocale)
{
    // The default locale is saved and restored so later tests keep their own formatting.
    const QLocale saved;
    for (const QLocale::Language language : {QLocale::German, QLocale::Swedish}) {
        QLocale::setDefault(QLocale(language));
        EXPECT_EQ(platform::SegmentTextValue::formatLevel(-84.28), "-84,28");
    }
    QLocale::setDefault(saved);
}

} // namespace
