/*
 * Checks the window placement functions against tables of rectangles given as left, top, width,
 * height. The functions convert between a frame and its client area through fixed margins, hold a
 * place inside an area, and test whether a title bar lies on some screen. Built on these are the
 * choices of where a stored, centred or side-by-side window opens, how margins are worked out from
 * a reported frame, and how far a window moves to leave room beside it. Many cases push int32
 * extremes, empty sizes and an empty screen list through to check clamping rather than overflow.
 */
#include "editor/core/ZEWindowPlace.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace zelvo {

// Both printers are in namespace zelvo so that argument-dependent lookup finds them when
// GoogleTest prints a failed place or margins, and when a case's place is streamed into a message.
std::ostream& operator<<(std::ostream& out, const ZEPlace& p) {
  return out << "(" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << ")";
}

std::ostream& operator<<(std::ostream& out, const ZEFrameMargins& m) {
  return out << "margins " << m.left << ", " << m.top << ", " << m.right << ", " << m.bottom;
}

namespace {

using namespace ZEWindowPlace;

// A title bar 20 pixels high, borders of 1 and 5 below, as a common window manager draws them.
constexpr ZEFrameMargins kMargins{1, 20, 1, 5};
constexpr int32_t kTitle = kMargins.top;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
const std::vector<ZEPlace> kOneScreen{{0, 0, 1280, 800}};
// A large screen with a smaller one to its right, their tops level: the area below the small one
// lies within both screens' bounding box but on neither.
const std::vector<ZEPlace> kTwoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 720}};

TEST(ZEWindowPlace, FrameAndClientAreaAreTheMarginsApart) {
  // The client's left is 100 + 1, its top 50 + 20, its width 722 - 1 - 1 and its height 545 - 20 -
  // 5.
  const ZEPlace frame{100, 50, 722, 545};
  const ZEPlace client{101, 70, 720, 520};
  EXPECT_EQ(ClientOf(frame, kMargins), client);
  EXPECT_EQ(FrameOf(client, kMargins), frame);
  EXPECT_EQ(ClientOf(FrameOf(client, kMargins), kMargins), client);
  // Growing the extreme rectangle by the margins is clamped to the int32 range instead of
  // wrapping.
  EXPECT_EQ(FrameOf({kMin, kMin, kMax, kMax}, kMargins), (ZEPlace{kMin, kMin, kMax, kMax})) << "held to int32";
}

TEST(ZEWindowPlace, FitIntoKeepsBoundsInsideTheArea) {
  const ZEPlace area{0, 0, 800, 600};
  struct Case {
    ZEPlace in;
    ZEPlace out;
  };
  // The third place is moved left and up, to 800 - 300 = 500 and 600 - 200 = 400. A size of 0 or
  // less becomes 1. A size larger than the area is cut to the area.
  const Case cases[] = {
      {{40, 50, 300, 200}, {40, 50, 300, 200}},
      {{-100, 50, 300, 200}, {0, 50, 300, 200}},
      {{700, 500, 300, 200}, {500, 400, 300, 200}},
      {{0, 0, 5000, 4000}, {0, 0, 800, 600}},
      {{10, 10, 0, -3}, {10, 10, 1, 1}},
      {{0, kMin, 300, 0}, {0, 0, 300, 1}},
      {{kMax, kMax, kMax, kMax}, {0, 0, 800, 600}},
      {{kMin, kMin, kMin, kMin}, {0, 0, 1, 1}},
      {{kMax, -1, 1, kMax}, {799, 0, 1, 600}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitInto(c.in, area), c.out) << c.in;
  // An area with a negative origin leaves a place already inside it unchanged.
  EXPECT_EQ(FitInto({-10, -10, 50, 50}, {-400, -300, 800, 600}), (ZEPlace{-10, -10, 50, 50}));
}

TEST(ZEWindowPlace, ATitleBarIsReachableWhereItLiesOnAScreen) {
  struct Case {
    const char* name;
    ZEPlace frame;
    const std::vector<ZEPlace>& screens;
    bool reachable;
  };
  // The whole 20-row title bar must lie on one screen vertically: one row above, or 790 + 20 past
  // 800 below, fails. Horizontally, at least kGrip pixels of it must be on a screen, unless the
  // frame is narrower.
  const Case cases[] = {
      {"on the screen", {100, 100, 400, 300}, kOneScreen, true},
      {"at the top edge", {100, 0, 400, 300}, kOneScreen, true},
      {"title bar above the screen", {100, -20, 400, 300}, kOneScreen, false},
      {"one row of the title bar above the screen", {100, -1, 400, 300}, kOneScreen, false},
      {"below the screen", {100, 790, 400, 300}, kOneScreen, false},
      {"partly off to the right, a grip left", {1280 - kGrip, 100, 400, 300}, kOneScreen, true},
      {"partly off to the right, less than a grip", {1281 - kGrip, 100, 400, 300}, kOneScreen, false},
      {"partly off to the left by its border", {-7, 100, 400, 300}, kOneScreen, true},
      {"narrower than a grip, wholly on", {0, 0, 10, 300}, kOneScreen, true},
      {"on the small screen", {2000, 100, 400, 300}, kTwoScreens, true},
      {"below the small screen, within the screens' box", {2000, 800, 400, 200}, kTwoScreens, false},
      {"far away", {-3000, -2000, 400, 300}, kOneScreen, false},
      {"no screen", {0, 0, 400, 300}, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleBarReachable(c.frame, kTitle, c.screens), c.reachable) << c.name;
}

TEST(ZEWindowPlace, AStoredPlaceIsKeptWhileReachableAndOtherwiseBroughtOntoAScreen) {
  struct Case {
    const char* name;
    ZEPlace stored;
    const std::vector<ZEPlace>& screens;
    ZEPlace opened;
  };
  // A place still reachable is kept even when partly off the screen. Otherwise it is moved by the
  // least that brings it on: for example 5000, 4000 becomes 1280 - 400 = 880 and 800 - 300 = 500,
  // and the place below the small screen rises to 720 - 200 = 520.
  const Case cases[] = {
      {"on the screen", {100, 100, 400, 300}, kOneScreen, {100, 100, 400, 300}},
      {"left partly off the screen by a person", {1100, 600, 400, 300}, kOneScreen, {1100, 600, 400, 300}},
      {"title bar above the screen: moved down", {100, -10, 400, 300}, kOneScreen, {100, 0, 400, 300}},
      {"far up and left, as a removed screen leaves it", {-3000, -2000, 400, 300}, kOneScreen, {0, 0, 400, 300}},
      {"beyond the bottom right", {5000, 4000, 400, 300}, kOneScreen, {880, 500, 400, 300}},
      {"larger than the screen: cut down", {-50, -50, 3000, 2000}, kOneScreen, {0, 0, 1280, 800}},
      {"below the small screen: onto it", {2000, 800, 400, 200}, kTwoScreens, {2000, 520, 400, 200}},
      {"on the small screen", {2000, 100, 400, 300}, kTwoScreens, {2000, 100, 400, 300}},
      {"spanning both screens", {1700, 100, 600, 300}, kTwoScreens, {1700, 100, 600, 300}},
      {"no size", {10, 10, 0, -3}, kOneScreen, {10, 10, 1, 1}},
      {"every edge of int32", {kMax, kMin, kMax, kMin}, kOneScreen, {0, 0, 1280, 1}},
      {"the other edges", {kMin, kMax, kMin, kMax}, kOneScreen, {0, 0, 1, 800}},
      {"no screen: only the size held", {kMin, kMax, 0, 0}, {}, {kMin, kMax, 1, 1}},
  };
  for (const Case& c : cases) {
    const ZEPlace opened = OntoScreens(c.stored, kTitle, c.screens);
    EXPECT_EQ(opened, c.opened) << c.name;
    // Whatever the case, the result must pass the same reachability check, whenever there is a
    // screen.
    if (!c.screens.empty()) {
      EXPECT_TRUE(TitleBarReachable(opened, kTitle, c.screens)) << c.name;
    }
  }
}

TEST(ZEWindowPlace, AWindowOpensCentredOnItsOwnerWhollyOnItsScreen) {
  struct Case {
    const char* name;
    ZEPlace owner;
    int32_t width, height;
    ZEPlace opened;
  };
  // The first case centres to 100 + (800 - 400) / 2 = 300 and 100 + (600 - 300) / 2 = 250. The
  // larger one gives 280 - 40 = 240 and 140 - 40 = 100. A centre off the screen is pushed back,
  // for example to 1280 - 600 = 680 and 800 - 400 = 400.
  const Case cases[] = {
      {"smaller than its owner", {100, 100, 800, 600}, 400, 300, {300, 250, 400, 300}},
      {"larger than its owner", {280, 140, 722, 545}, 802, 625, {240, 100, 802, 625}},
      {"owner at the top: the title bar stays on the screen", {0, 0, 400, 100}, 600, 400, {0, 0, 600, 400}},
      {"owner at the bottom right corner", {1000, 700, 280, 100}, 600, 400, {680, 400, 600, 400}},
      {"larger than the screen", {0, 0, 1280, 800}, 2000, 1000, {0, 0, 1280, 800}},
  };
  for (const Case& c : cases) EXPECT_EQ(CentredOn(c.width, c.height, c.owner, kOneScreen), c.opened) << c.name;
  // The owner is on the second screen, so the result is centred and held there: 2000 + 200 and 100
  // + 150.
  EXPECT_EQ(CentredOn(400, 300, {2000, 100, 800, 600}, kTwoScreens), (ZEPlace{2200, 250, 400, 300}))
      << "on the owner's screen";
}

TEST(ZEWindowPlace, AWindowBesideItsOwnerLeavesTheOwnersLeftSideClear) {
  struct Case {
    const char* name;
    ZEPlace owner;
    ZEPlace opened;
  };
  // A window of 242 x 345 beside its owner.
  const Case cases[] = {
      {"room on the right", {100, 100, 800, 600}, {900, 100, 242, 345}},
      {"room only on the left", {400, 100, 800, 600}, {158, 100, 242, 345}},
      {"no room on either side: at the screen's right edge", {100, 100, 1100, 600}, {1038, 100, 242, 345}},
      {"owner low on the screen: lifted onto it", {100, 600, 1100, 600}, {1038, 455, 242, 345}},
  };
  for (const Case& c : cases) EXPECT_EQ(Beside(242, 345, c.owner, kOneScreen), c.opened) << c.name;
  // The owner ends at 1920, where the second screen starts, so the window lies wholly on that
  // screen.
  EXPECT_EQ(Beside(242, 345, {1000, 100, 920, 600}, kTwoScreens), (ZEPlace{1920, 100, 242, 345}))
      << "onto the next screen, where it lies wholly";
}

// A frame is known only where a window manager could have drawn it; what a platform reports before
// the window manager framed the window is none.
TEST(ZEWindowPlace, MarginsAreKnownOnlyFromAFrameAWindowManagerDraws) {
  const ZEPlace client{101, 70, 720, 520};
  struct Case {
    const char* name;
    ZEPlace frame;
    std::optional<ZEFrameMargins> margins;
  };
  // Margins are the frame minus the client on each side. A frame equal to the client, a 1 x 1
  // frame, a frame not containing the client, or any side wider than kWidestMargin gives none.
  const Case cases[] = {
      {"a drawn frame", {100, 50, 722, 545}, kMargins},
      {"a title bar alone", {101, 50, 720, 540}, ZEFrameMargins{0, 20, 0, 0}},
      {"the widest margins drawn", {101 - kWidestMargin, 70, 720 + kWidestMargin, 520}, ZEFrameMargins{kWidestMargin, 0, 0, 0}},
      {"the client area itself", client, std::nullopt},
      {"a frame of 1 x 1 at the client's corner", {101, 70, 1, 1}, std::nullopt},
      {"a frame of 1 x 1 at the client's centre", {461, 330, 1, 1}, std::nullopt},
      {"one pixel short on the right and bottom", {101, 70, 719, 519}, std::nullopt},
      {"a negative left margin", {102, 50, 722, 545}, std::nullopt},
      {"a negative top margin", {100, 71, 722, 545}, std::nullopt},
      {"wider than any window manager draws", {101 - kWidestMargin - 1, 70, 721 + kWidestMargin, 520}, std::nullopt},
      {"beside the client area", {900, 50, 722, 545}, std::nullopt},
      {"no size", {kMin, kMin, kMax, kMax}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MarginsAround(c.frame, client), c.margins) << c.name;
  // A client area of no size never yields margins.
  EXPECT_EQ(MarginsAround({0, 0, 10, 10}, {5, 5, 0, 0}), std::nullopt) << "no client area";
  EXPECT_EQ(MarginsAround({kMin, kMin, kMax, kMax}, {0, 0, 10, 10}), std::nullopt) << "held to int32";
}

TEST(ZEWindowPlace, AWindowMovesAsLittleAsItTakesToLeaveRoomBesideIt) {
  struct Case {
    const char* name;
    ZEPlace frame;
    int32_t width;
    const std::vector<ZEPlace>& screens;
    ZEPlace placed;
  };
  // A window 796 wide centred on a 1280 screen, and one 282 wide to float beside it.
  const Case cases[] = {
      {"room on the right already", {100, 100, 796, 558}, 282, kOneScreen, {100, 100, 796, 558}},
      {"room on the left already", {400, 100, 796, 558}, 282, kOneScreen, {400, 100, 796, 558}},
      {"centred: along to the left", {242, 100, 796, 558}, 282, kOneScreen, {202, 100, 796, 558}},
      {"nearer the left edge: along to the left", {200, 100, 796, 558}, 300, kOneScreen, {184, 100, 796, 558}},
      {"nearer the right edge: along to the right", {290, 100, 796, 558}, 300, kOneScreen, {300, 100, 796, 558}},
      {"both ways as short: room on the right", {242, 100, 796, 558}, 484, kOneScreen, {0, 100, 796, 558}},
      {"just room for both", {100, 100, 796, 558}, 484, kOneScreen, {0, 100, 796, 558}},
      {"no room for both: as it is", {242, 100, 796, 558}, 485, kOneScreen, {242, 100, 796, 558}},
      {"on the small screen: along it", {2100, 100, 800, 500}, 400, kTwoScreens, {2000, 100, 800, 500}},
      {"no width", {242, 100, 796, 558}, -5, kOneScreen, {242, 100, 796, 558}},
      {"no screen", {242, 100, 796, 558}, 282, {}, {242, 100, 796, 558}},
  };
  for (const Case& c : cases) {
    const ZEPlace placed = LeavingRoomBeside(c.frame, c.width, c.screens);
    EXPECT_EQ(placed, c.placed) << c.name;
    // Whenever the window moved, a window placed with Beside must not overlap it horizontally.
    if (!(placed == c.frame)) {
      const ZEPlace beside = Beside(c.width, 300, placed, c.screens);
      EXPECT_TRUE(beside.left >= placed.left + placed.width || beside.left + beside.width <= placed.left)
          << c.name << ": " << beside << " beside " << placed;
    }
  }
}

}  // namespace
}  // namespace zelvo
