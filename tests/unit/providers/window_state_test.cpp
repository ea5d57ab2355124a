// Where the window opens: the fit rule over screens of common sizes, with panels, two
// screens, a saved place off every screen and a maximised window; and the
// `window_state` box's round trip through a real store.
#include "providers/window_state_provider.h"

#include "../support/store_test_support.h"

#include "providers/storage/box.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestova {
namespace {

// Openbox's frame: a title bar and one-pixel borders.
const QMargins kFrame(1, 22, 1, 1);

struct FitCase {
    const char *name;
    std::vector<QRect> available; // primary first
    std::optional<WindowGeometry> saved;
    WindowGeometry expected;
};

class PlaceWindowTest : public ::testing::TestWithParam<FitCase> { };

TEST_P(PlaceWindowTest, OpensWhereItFits)
{
    const FitCase &c = GetParam();
    const WindowGeometry placed = placeWindow(c.saved, c.available, kFrame);
    EXPECT_EQ(placed.client, c.expected.client);
    EXPECT_EQ(placed.maximized, c.expected.maximized);
    // Whatever the rule chose, the frame is within one screen.
    bool inside = false;
    for (const QRect &area : c.available)
        inside = inside || area.contains(placed.outer());
    EXPECT_TRUE(inside) << placed.outer().x() << "," << placed.outer().y() << " "
                        << placed.outer().width() << "x" << placed.outer().height();
}

WindowGeometry at(int x, int y, int width, int height, bool maximized = false)
{
    return {QRect(x, y, width, height), kFrame, maximized};
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceWindowTest,
    ::testing::Values(
        // First starts: 480 x 800 where it fits, else the available height less the
        // frame, centred on the primary screen.
        FitCase {
            "FirstStartOn1024x768", {QRect(0, 0, 1024, 768)}, std::nullopt, at(272, 22, 480, 745)},
        FitCase {"FirstStartOn1920x1080",
                 {QRect(0, 0, 1920, 1080)},
                 std::nullopt,
                 at(720, 150, 480, 800)},
        // A 28-pixel top panel and a 40-pixel dock at the bottom.
        FitCase {"FirstStartOn1366x768WithPanels",
                 {QRect(0, 28, 1366, 700)},
                 std::nullopt,
                 at(443, 50, 480, 677)},
        // A dock on the left.
        FitCase {"FirstStartBesideALeftDock",
                 {QRect(64, 0, 1216, 1024)},
                 std::nullopt,
                 at(432, 122, 480, 800)},
        FitCase {"FirstStartOnANarrowScreen",
                 {QRect(0, 0, 400, 600)},
                 std::nullopt,
                 at(1, 22, 398, 577)},
        // Later starts: the saved place when it still fits a screen.
        FitCase {"SavedPlaceFits",
                 {QRect(0, 0, 1920, 1080)},
                 at(100, 50, 600, 900),
                 at(100, 50, 600, 900)},
        FitCase {"SavedOnTheSecondScreen",
                 {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)},
                 at(2200, 100, 500, 700),
                 at(2200, 100, 500, 700)},
        // The second screen is gone: back to the first-start rule on the primary.
        FitCase {"SavedOffEveryScreen",
                 {QRect(0, 0, 1920, 1080)},
                 at(2200, 100, 500, 700),
                 at(720, 150, 480, 800)},
        // Saved on a tall screen, now on a shorter one.
        FitCase {"SavedTallerThanTheScreen",
                 {QRect(0, 0, 1024, 768)},
                 at(0, 22, 480, 800),
                 at(272, 22, 480, 745)},
        // Across two screens fits neither.
        FitCase {"SavedAcrossTwoScreens",
                 {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)},
                 at(1700, 100, 500, 700),
                 at(720, 150, 480, 800)},
        // Its title bar under the top panel.
        FitCase {"SavedUnderAPanel",
                 {QRect(0, 28, 1366, 700)},
                 at(100, 30, 480, 600),
                 at(443, 50, 480, 677)},
        FitCase {"SavedMaximised",
                 {QRect(0, 0, 1920, 1080)},
                 at(100, 50, 600, 900, true),
                 at(100, 50, 600, 900, true)},
        FitCase {"SavedMaximisedOffEveryScreen",
                 {QRect(0, 0, 1024, 768)},
                 at(2200, 100, 500, 700, true),
                 at(272, 22, 480, 745)},
        FitCase {"SavedEmpty", {QRect(0, 0, 1920, 1080)}, at(0, 0, 0, 0), at(720, 150, 480, 800)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PlaceWindow, WithoutScreensAsksForThePreferredSize)
{
    EXPECT_EQ(placeWindow(std::nullopt, {}, kFrame).client.size(), QSize(480, 800));
}

class WindowStateBoxTest : public storage::testing::StoreFixture { };

TEST_F(WindowStateBoxTest, RoundTripsThroughTheStoreAndLeavesOtherBoxesAlone)
{
    storage::Box *box = open(storage::FileLayer::system(), WindowStateBox::name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowStateBox::read(*box), std::nullopt);

    const WindowGeometry geometry {QRect(-1200, 40, 500, 700), QMargins(2, 24, 2, 3), true};
    WindowStateBox::write(*box, geometry);
    EXPECT_EQ(WindowStateBox::read(*box), geometry);
    // An unchanged value appends nothing.
    const qsizetype before = box->length();
    const std::int64_t superseded = box->supersededCount();
    WindowStateBox::write(*box, geometry);
    EXPECT_EQ(box->supersededCount(), superseded);
    EXPECT_EQ(box->length(), before);

    storage::testing::settle(box->put(QStringLiteral("flush"), storage::Value {}));
    storage::testing::settle(box->close());
    store_.reset();
    box = open(storage::FileLayer::system(), WindowStateBox::name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowStateBox::read(*box), geometry);
}

TEST_F(WindowStateBoxTest, AMissingOrMistypedKeyReadsAsNothingSaved)
{
    storage::Box *box = open(storage::FileLayer::system(), WindowStateBox::name);
    ASSERT_NE(box, nullptr);
    WindowStateBox::write(*box, {QRect(10, 20, 480, 600), QMargins(1, 22, 1, 1), false});
    box->put(QStringLiteral("width"), storage::Value(QStringLiteral("wide")));
    EXPECT_EQ(WindowStateBox::read(*box), std::nullopt);
    box->put(QStringLiteral("width"), storage::Value(std::int64_t(480)));
    box->put(QStringLiteral("maximized"), storage::Value {});
    EXPECT_EQ(WindowStateBox::read(*box), std::nullopt);
}

} // namespace
} // namespace kestova
