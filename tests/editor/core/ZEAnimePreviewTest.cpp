/*
 * Checks the animation preview in three ways. Start and Compose advance playback by wall-clock
 * milliseconds, and a frame without a display time joins the next timed frame in one step.
 * DrawFrame places and clips a frame's source rectangle around the preview's origin, and the
 * background tile and centre cross are painted under it. The playback tests give the preview a
 * lambda that maps image indexes to three solid pictures, then read single pixels of the composed
 * picture to learn which frames were drawn. The static helpers StepEnd, NextFrame,
 * StepMilliseconds and CycleMilliseconds are tested on their own, and the draw tests compare
 * pixels with a gradient whose colour encodes its coordinates.
 */
#include "editor/core/ZEAnimePreview.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "editor/core/ZEAnimeEditorTesting.h"
#include "platform/core/Clock.h"

namespace zelvo {
namespace {

using test::Over;
using test::FrameSetup;
using test::MakeAnime;

// With no background tile the preview is filled with this colour, so every pixel no frame covers
// reads as kBlack.
constexpr uint32_t kBlack = TZEAnimePreview::kNoTileColor;
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// The default 64 x 64 size is large enough for any 16 x 16 source rectangle taken from (0, 0).
TBitmap32 solid(uint32_t argb, int32_t w = 64, int32_t h = 64) {
  TBitmap32 picture;
  picture.SetSize(w, h, 32);
  picture.GetBitmap().fill(argb);
  return picture;
}

// Frame n shows picture n: a 16 x 16 square whose top-left corner sits at the preview point given.
FrameSetup square(int32_t picture, int32_t x, int32_t y, int32_t displayTime) {
  // Offsets are measured from kOrigin (128 on both axes, as the draw tests show), so the wanted
  // point is turned into an offset: x = 20 gives 20 - 128 = -108.
  return {{0, 0, 16, 16}, {x - TZEAnimePreview::kOrigin, y - TZEAnimePreview::kOrigin}, displayTime, picture};
}

class AnimePreviewTest : public ::testing::Test {
 protected:
  AnimePreviewTest() : pictures_{solid(kRed), solid(kGreen), solid(kBlue)} {}

  // Indexes outside the three pictures give nullptr rather than reading past the vector.
  TZEAnimePreview::TPictureSource source() const {
    return [this](int32_t index) -> const TBitmap32* {
      return index >= 0 && index < int32_t(pictures_.size()) ? &pictures_[size_t(index)] : nullptr;
    };
  }
  uint32_t at(int32_t x, int32_t y) const { return preview_.Picture().GetPixel(x, y); }
  // current matters only while the preview is not playing; the playing tests pass -1 and still see
  // their frames.
  const TBitmap32& compose(const IZelvoAnimeModel& anime, uint32_t now, int32_t current = -1) {
    return preview_.Compose(&anime, current, source(), now);
  }
  // Whether picture n's colour covers the point (over the black background).
  bool shows(int32_t picture, int32_t x, int32_t y) const {
    // The solid pictures are opaque, so their colour put over black with test::Over is exactly
    // what a drawn pixel must read.
    return at(x, y) == Over(pictures_[size_t(picture)].GetPixel(0, 0), kBlack);
  }

  std::vector<TBitmap32> pictures_;
  TZEAnimePreview preview_;
};

// Three frames in three places, so every composed picture says which frames it shows.
constexpr int32_t kAX = 20, kBX = 60, kCX = 180, kY = 40;

TEST_F(AnimePreviewTest, EachFrameIsShownForItsDisplayTimeAtTheBaseSpeed) {
  // 10 ticks at speed 60 last 10 * 1000 / 60 = 166 ms after truncation, so the steps end at 1166
  // and 1332.
  auto anime = MakeAnime({square(0, kAX, kY, 10), square(1, kBX, kY, 10)});  // 166 ms each at 60
  // Playback is timed from the clock reading given to Start, not from the first Compose.
  preview_.Start(1000);
  struct Step {
    uint32_t now;
    bool first, second;
  };
  // The compose at which a frame's time is up still shows it; the next one shows its successor.
  for (const Step& s : std::vector<Step>{{1000, true, false},
                                         {1165, true, false},
                                         {1166, true, false},
                                         {1167, false, true},
                                         {1331, false, true},
                                         {1332, false, true},
                                         {1333, true, false}}) {
    compose(*anime, s.now);
    EXPECT_EQ(shows(0, kAX + 1, kY + 1), s.first) << s.now;
    EXPECT_EQ(shows(1, kBX + 1, kY + 1), s.second) << s.now;
  }
}

TEST_F(AnimePreviewTest, AFrameWithoutTimeIsDrawnTogetherWithTheNextForThatOnesTime) {
  // 0 then 5 ticks: both for 83 ms; then the third for 166 ms.
  auto anime = MakeAnime({square(0, kAX, kY, 0), square(1, kBX, kY, 5), square(2, kCX, kY, 10)});
  preview_.Start(0);
  compose(*anime, 0);
  EXPECT_TRUE(shows(0, kAX + 1, kY + 1));
  EXPECT_TRUE(shows(1, kBX + 1, kY + 1));
  EXPECT_FALSE(shows(2, kCX + 1, kY + 1));
  compose(*anime, 82);
  EXPECT_EQ(preview_.PlayingFrame(), 0);
  // At 83 the step's time is up: PlayingFrame has already moved to 2, the next step's first frame,
  // while the picture composed at 83 still showed the old step, and only the compose at 84 draws
  // frame 2.
  compose(*anime, 83);
  EXPECT_EQ(preview_.PlayingFrame(), 2);
  compose(*anime, 84);
  EXPECT_FALSE(shows(0, kAX + 1, kY + 1));
  EXPECT_FALSE(shows(1, kBX + 1, kY + 1));
  EXPECT_TRUE(shows(2, kCX + 1, kY + 1));
  // The third step ends at 83 + 166 = 249; the compose at 250 draws the wrapped first step, frames
  // 0 and 1 together.
  compose(*anime, 83 + 166);
  compose(*anime, 83 + 167);
  EXPECT_TRUE(shows(0, kAX + 1, kY + 1));
  EXPECT_TRUE(shows(1, kBX + 1, kY + 1));
}

TEST_F(AnimePreviewTest, TheFramesAfterTheLastThatHaveNoTimeJoinTheFirstStep) {
  // Frame 0 joins frame 1 for 6 ticks = 100 ms; frame 2 has no timed frame after it, so its step
  // wraps round as 2, 0, 1 and also lasts frame 1's 100 ms.
  auto anime = MakeAnime({square(0, kAX, kY, 0), square(1, kBX, kY, 6), square(2, kCX, kY, 0)});
  preview_.Start(0);
  compose(*anime, 100);  // the first step's 100 ms are up: frame 2 starts the next step
  EXPECT_EQ(preview_.PlayingFrame(), 2);
  // The compose after the switch draws the whole wrapped step, all three squares.
  compose(*anime, 101);
  EXPECT_TRUE(shows(2, kCX + 1, kY + 1));
  EXPECT_TRUE(shows(0, kAX + 1, kY + 1));
  EXPECT_TRUE(shows(1, kBX + 1, kY + 1));
}

TEST_F(AnimePreviewTest, AShortFrameAfterALongOneIsNotSkipped) {
  auto anime = MakeAnime({square(0, kAX, kY, 60), square(1, kBX, kY, 6)});  // 1000 ms, then 100 ms
  preview_.Start(0);
  // The long frame's time is up here; the switch lands on frame 1 even though its 100 ms are far
  // shorter than the step just ended.
  compose(*anime, 1000);
  compose(*anime, 1001);
  EXPECT_TRUE(shows(1, kBX + 1, kY + 1));
  EXPECT_EQ(preview_.PlayingFrame(), 1);
}

TEST_F(AnimePreviewTest, LateComposesCatchUpAndKeepTheTimeLeftOver) {
  auto anime = MakeAnime({square(0, kAX, kY, 6), square(1, kBX, kY, 6), square(2, kCX, kY, 6)});  // 100 ms each
  preview_.Start(0);
  compose(*anime, 0);
  compose(*anime, 250);  // frame 0 ended at 100, frame 1 at 200
  EXPECT_EQ(preview_.PlayingFrame(), 2);
  // The switch time moves on by whole step lengths, 0 to 100 to 200, rather than to 250, so the 50
  // ms already spent in frame 2 count and it ends at 300.
  EXPECT_EQ(preview_.LastSwitchTime(), 200u);
  compose(*anime, 299);
  EXPECT_EQ(preview_.PlayingFrame(), 2);
  compose(*anime, 300);
  EXPECT_EQ(preview_.PlayingFrame(), 0);
}

TEST_F(AnimePreviewTest, TimeRunsOnAcrossTheClockWrapping) {
  auto anime = MakeAnime({square(0, kAX, kY, 6), square(1, kBX, kY, 6), square(2, kCX, kY, 6)});
  preview_.Start(0xFFFFFF00u);
  // The elapsed time is unsigned: 0x10 - 0xFFFFFF00 wraps to 0x110, past the 100 ms and 200 ms
  // ends of frames 0 and 1.
  compose(*anime, 0x10u);  // 272 ms later
  EXPECT_EQ(preview_.PlayingFrame(), 2);
  EXPECT_EQ(preview_.LastSwitchTime(), 0xFFFFFF00u + 200u);
}

TEST_F(AnimePreviewTest, APauseOfDaysCostsOnePassAtMost) {
  // Speed 1000 makes each 1-tick frame last 1 * 1000 / 1000 = 1 ms, so one cycle is 3 ms.
  auto anime = MakeAnime({square(0, kAX, kY, 1), square(1, kBX, kY, 1), square(2, kCX, kY, 1)}, 1000);  // 1 ms each
  preview_.Start(0);
  compose(*anime, 0xFFFFFFF0u);
  // Nearly 2^32 ms have passed; whole 3 ms cycles drop out and the remainder picks the frame.
  EXPECT_EQ(preview_.PlayingFrame(), int32_t(0xFFFFFFF0u % 3));
}

TEST_F(AnimePreviewTest, AnAnimeThatCannotBeTimedStaysOnItsFirstStep) {
  struct Case {
    const char* name;
    std::shared_ptr<TZelvoAnimeModel> anime;
    bool second;  // the second frame is part of the first step
  };
  // Each case has a cycle time of 0, so playback never advances. With no timed frame the single
  // step holds both frames. With a speed of 0 or below, frame 0's step stops before frame 1, so
  // frame 1 stays hidden.
  for (const Case& c : std::vector<Case>{
           {"no frame has a time", MakeAnime({square(0, kAX, kY, 0), square(1, kBX, kY, 0)}), true},
           {"base speed 0", MakeAnime({square(0, kAX, kY, 10), square(1, kBX, kY, 10)}, 0), false},
           {"negative base speed", MakeAnime({square(0, kAX, kY, 10), square(1, kBX, kY, 10)}, -60), false}}) {
    preview_.Start(0);
    // 0xFFFFFFFF as now gives the largest elapsed time the clock can express.
    for (uint32_t now : {0u, 1000u, 1000000u, 0xFFFFFFFFu}) {
      compose(*c.anime, now);
      EXPECT_EQ(preview_.PlayingFrame(), 0) << c.name;
      EXPECT_TRUE(shows(0, kAX + 1, kY + 1)) << c.name;
      EXPECT_EQ(shows(1, kBX + 1, kY + 1), c.second) << c.name;
    }
  }
}

TEST_F(AnimePreviewTest, PlayingSurvivesFramesDeletedUnderIt) {
  auto anime = MakeAnime({square(0, kAX, kY, 6), square(1, kBX, kY, 6), square(2, kCX, kY, 6)});
  preview_.Start(0);
  compose(*anime, 0);
  compose(*anime, 200);
  ASSERT_EQ(preview_.PlayingFrame(), 2);
  // After these deletions PlayingFrame still points past the end, yet the next compose draws frame
  // 0.
  anime->DeleteFrame(2);
  anime->DeleteFrame(1);
  compose(*anime, 201);
  EXPECT_TRUE(shows(0, kAX + 1, kY + 1));
  anime->DeleteFrame(0);
  // With no frames left only the background remains; a null anime gives the same.
  compose(*anime, 202);
  EXPECT_EQ(at(kAX + 1, kY + 1), kBlack);
  preview_.Compose(nullptr, 0, source(), 203);
  EXPECT_EQ(at(kAX + 1, kY + 1), kBlack);
}

TEST_F(AnimePreviewTest, NotPlayingShowsTheCurrentFrameOnly) {
  auto anime = MakeAnime({square(0, kAX, kY, 10), square(1, kBX, kY, 0)});
  // Without Start the preview is not playing, so frame 1 is drawn alone, although when playing its
  // time of 0 would put it in one step with frame 0.
  compose(*anime, 0, 1);
  EXPECT_FALSE(shows(0, kAX + 1, kY + 1));
  EXPECT_TRUE(shows(1, kBX + 1, kY + 1));
  // Indexes below 0 or at and past the frame count draw no frame.
  for (int32_t none : {-1, 2, std::numeric_limits<int32_t>::max()}) {
    compose(*anime, 0, none);
    EXPECT_EQ(at(kAX + 1, kY + 1), kBlack);
    EXPECT_EQ(at(kBX + 1, kY + 1), kBlack);
  }
}

TEST(AnimePreviewSteps, StepsEndAtTheFirstFrameWithATimeAndWrap) {
  struct Case {
    std::vector<int32_t> times;
    int32_t index, end;
  };
  // StepEnd gives the step's last frame, the first from index with a time above 0, wrapping past
  // the end ({5, 0} from 1 ends at 0). A negative time counts as none ({0, -3, 4} ends at 2). With
  // no timed frame the step goes once round and ends just before its start ({0, 0, 0} from 1 ends
  // at 0).
  for (const Case& c : std::vector<Case>{{{10, 10}, 0, 0},
                                         {{0, 0, 10}, 0, 2},
                                         {{10, 0, 5}, 1, 2},
                                         {{5, 0}, 1, 0},
                                         {{0, 0, 0}, 1, 0},
                                         {{0, -3, 4}, 0, 2}}) {
    auto anime = std::make_shared<TZelvoAnimeModel>(0);
    for (int32_t t : c.times) anime->AddFrame(test::MakeFrame({{}, {}, t, 0}));
    EXPECT_EQ(TZEAnimePreview::StepEnd(*anime, c.index), c.end) << c.times.size() << " frames from " << c.index;
  }
  // NextFrame steps one on and wraps to 0; with a count of 0 it returns 0.
  EXPECT_EQ(TZEAnimePreview::NextFrame(2, 3), 0);
  EXPECT_EQ(TZEAnimePreview::NextFrame(1, 3), 2);
  EXPECT_EQ(TZEAnimePreview::NextFrame(0, 0), 0);
}

TEST(AnimePreviewSteps, StepAndCycleTimes) {
  struct Case {
    std::vector<int32_t> times;
    int32_t speed;
    int64_t firstStep, cycle;
  };
  // A step lasts its timed frame's ticks * 1000 / speed, truncated: 10 at 60 gives 166, 30 at 30
  // gives 1000. A cycle adds the steps, so {0, 5, 10} gives 83 + 166. No timed frame, or a speed
  // of 0, gives 0.
  for (const Case& c : std::vector<Case>{{{10}, 60, 166, 166},
                                         {{30}, 60, 500, 500},
                                         {{30}, 30, 1000, 1000},
                                         {{0, 5, 10}, 60, 83, 83 + 166},
                                         {{0, 0}, 60, 0, 0},
                                         {{10, 10}, 0, 0, 0}}) {
    auto anime = std::make_shared<TZelvoAnimeModel>(0);
    anime->SetBaseSpeed(c.speed);
    for (int32_t t : c.times) anime->AddFrame(test::MakeFrame({{}, {}, t, 0}));
    EXPECT_EQ(TZEAnimePreview::StepMilliseconds(*anime, 0), c.firstStep);
    EXPECT_EQ(TZEAnimePreview::CycleMilliseconds(*anime), c.cycle);
  }
  // An anime with no frames has zero step and cycle time.
  TZelvoAnimeModel empty(0);
  EXPECT_EQ(TZEAnimePreview::StepMilliseconds(empty, 0), 0);
  EXPECT_EQ(TZEAnimePreview::CycleMilliseconds(empty), 0);
}

class AnimePreviewDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pixel (x, y) of the gradient is RGB (x, y, 0x40), so a colour read back tells which source
    // pixel it came from.
    gradient_.SetSize(64, 64, 32);
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) gradient_.GetBitmap().setPixel(x, y, 0xFF000040u | uint32_t(x) << 16 | uint32_t(y) << 8);
    // Without a tile, FillBackground paints kBlack, so any other colour was drawn by the frame
    // under test.
    preview_.FillBackground();
  }
  void draw(const FrameSetup& setup, const TBitmap32* picture) { preview_.DrawFrame(*test::MakeFrame(setup), picture); }
  uint32_t at(int32_t x, int32_t y) const { return preview_.Picture().GetPixel(x, y); }
  // The preview pixel shows the gradient's pixel (sx, sy).
  bool from(int32_t x, int32_t y, int32_t sx, int32_t sy) const {
    return at(x, y) == Over(gradient_.GetPixel(sx, sy), kBlack);
  }

  TBitmap32 gradient_;
  TZEAnimePreview preview_;
};

TEST_F(AnimePreviewDrawTest, TheSourceIsPlacedAtTheOriginPlusTheOffset) {
  draw({{8, 4, 24, 20}, {10, -20}, 10, 0}, &gradient_);  // 16 x 16 at (138, 108)
  EXPECT_TRUE(from(138, 108, 8, 4));
  // Source right and bottom are exclusive: the rectangle to (24, 20) ends at source pixel (23,
  // 19), drawn at (153, 123).
  EXPECT_TRUE(from(153, 123, 23, 19));
  EXPECT_EQ(at(137, 108), kBlack);
  EXPECT_EQ(at(154, 108), kBlack);
  EXPECT_EQ(at(138, 124), kBlack);
}

TEST_F(AnimePreviewDrawTest, ClippingCutsTheSourceByAsMuch) {
  draw({{0, 0, 32, 32}, {-140, -140}, 10, 0}, &gradient_);  // from (-12, -12)
  // 128 - 140 = -12, so the 12 clipped columns and rows are cut from the source too, and preview
  // (0, 0) shows source (12, 12).
  EXPECT_TRUE(from(0, 0, 12, 12));
  EXPECT_TRUE(from(19, 19, 31, 31));
  EXPECT_EQ(at(20, 0), kBlack);
  draw({{0, 0, 32, 32}, {110, 110}, 10, 0}, &gradient_);  // from (238, 238)
  EXPECT_TRUE(from(238, 238, 0, 0));
  // The 256-pixel picture ends at 255, so of the 32 source columns only 0 to 17 are drawn.
  EXPECT_TRUE(from(255, 255, 17, 17));
}

TEST_F(AnimePreviewDrawTest, AClippedWidthOfOnePixelOrLessDrawsNothing) {
  struct Case {
    FrameSetup setup;
    bool drawn;
    int32_t x, y;  // a pixel the frame would cover
  };
  // Offset 127 puts x at 255, leaving one column after clipping, so nothing is drawn; 126 leaves
  // two. -159 starts at -31 and again leaves one column. A source 1 wide is skipped, one 2 wide
  // but 1 high is drawn, and a right below the left draws nothing.
  for (const Case& c : std::vector<Case>{{{{0, 0, 32, 8}, {127, 0}, 10, 0}, false, 255, 128},
                                         {{{0, 0, 32, 8}, {126, 0}, 10, 0}, true, 255, 128},
                                         {{{0, 0, 32, 8}, {-159, 0}, 10, 0}, false, 0, 128},
                                         {{{0, 0, 1, 8}, {0, 0}, 10, 0}, false, 128, 129},
                                         {{{0, 0, 2, 1}, {0, 0}, 10, 0}, true, 129, 128},
                                         {{{20, 0, 10, 8}, {0, 0}, 10, 0}, false, 130, 130}}) {
    preview_.FillBackground();
    draw(c.setup, &gradient_);
    EXPECT_EQ(at(c.x, c.y) != kBlack, c.drawn) << c.setup.offset.X << " " << c.setup.source.Right;
  }
}

TEST_F(AnimePreviewDrawTest, ValuesAtTheEndsOfTheirRangeDrawNothingAndNeverOverflow) {
  constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  struct Case {
    FrameSetup setup;
    bool dark;  // the part in the preview, drawn without its picture
  };
  // The first two push the frame past either end of int32 placement, and the last adds a source
  // left near int32 max to an offset of int32 min; none may reach (200, 200).
  for (const Case& c : std::vector<Case>{{{{0, 0, 16, 16}, {hi, hi}, 10, 0}, false},
                                         {{{0, 0, 16, 16}, {lo, lo}, 10, 0}, false},
                                         {{{lo, lo, hi, hi}, {0, 0}, 10, 0}, true},
                                         {{{hi - 4, 0, hi, 16}, {lo, 0}, 10, 0}, false}}) {
    preview_.FillBackground();
    // The source of the third lies far outside the picture: with it, nothing is drawn.
    draw(c.setup, &gradient_);
    EXPECT_EQ(at(200, 200), kBlack);
    draw(c.setup, nullptr);
    // Without a picture only the third case, whose rectangle spans the whole preview, leaves a
    // dark pixel.
    EXPECT_EQ(at(200, 200), c.dark ? test::Fill(kBlack, TZEAnimePreview::kMissingPicture) : kBlack);
  }
}

TEST_F(AnimePreviewDrawTest, AMissingPictureIsADarkRectangle) {
  // A 10 x 6 frame at (128 - 2, 128 - 3) covers x 126 to 135 and y 125 to 130; both corners and
  // one pixel past each are checked.
  draw({{0, 0, 10, 6}, {-2, -3}, 10, 0}, nullptr);
  const uint32_t dark = test::Fill(kBlack, TZEAnimePreview::kMissingPicture);
  // kMissingPicture must change black, or the dark rectangle could not be told from background.
  EXPECT_NE(dark, kBlack);
  EXPECT_EQ(at(126, 125), dark);
  EXPECT_EQ(at(135, 130), dark);
  EXPECT_EQ(at(136, 130), kBlack);
  EXPECT_EQ(at(126, 131), kBlack);
}

TEST(AnimePreviewBackground, TheTileRepeatsEightByEightAndTheCrossDarkensTheCentre) {
  TBitmap32 tile;
  // A 32 x 32 tile fills the 256-pixel preview in 8 x 8 copies; two marked corners show where each
  // copy lies.
  tile.SetSize(32, 32, 32);
  tile.GetBitmap().fill(0xFF808080u);
  tile.GetBitmap().setPixel(0, 0, 0xFF102030u);
  tile.GetBitmap().setPixel(31, 31, 0xFF405060u);
  TZEAnimePreview preview;
  preview.SetBackgroundTile(&tile);
  preview.Compose(nullptr, -1, {}, 0);
  const TBitmap32& p = preview.Picture();
  // Every copy's corners, but those the cross runs through.
  for (int32_t j = 0; j < 8; ++j)
    for (int32_t i = 0; i < 8; ++i) {
      // Column and row 128 carry the cross, so the copies with i or j of 4 have their top-left
      // corner darkened.
      if (i != 4 && j != 4) {
        EXPECT_EQ(p.GetPixel(32 * i, 32 * j), 0xFF102030u) << i << "," << j;
      }
      // Copies with index 3 end at 32 * 3 + 31 = 127, the cross's other line.
      if (i != 3 && j != 3) {
        EXPECT_EQ(p.GetPixel(32 * i + 31, 32 * j + 31), 0xFF405060u) << i << "," << j;
      }
    }
  const uint32_t crossed = test::Fill(0xFF808080u, TZEAnimePreview::kCrossColor);
  EXPECT_EQ(p.GetPixel(127, 10), crossed);
  EXPECT_EQ(p.GetPixel(128, 200), crossed);
  EXPECT_EQ(p.GetPixel(10, 127), crossed);
  EXPECT_EQ(p.GetPixel(250, 128), crossed);
  // Where the two lines meet the colour is applied twice.
  EXPECT_EQ(p.GetPixel(127, 128), test::Fill(crossed, TZEAnimePreview::kCrossColor));
  // Columns 126 and 129 and row 129 keep the tile, so the cross is no wider than two pixels.
  EXPECT_EQ(p.GetPixel(126, 10), 0xFF808080u);
  EXPECT_EQ(p.GetPixel(129, 10), 0xFF808080u);
  EXPECT_EQ(p.GetPixel(10, 129), 0xFF808080u);
}

TEST(AnimePreviewBackground, WithoutATileOrWithASmallOneTheRestIsBlack) {
  TZEAnimePreview preview;
  preview.Compose(nullptr, -1, {}, 0);
  EXPECT_EQ(preview.Picture().GetPixel(5, 5), kBlack);
  // A 16 x 16 tile is still placed every 32 pixels, and the rest of each cell stays black: (47,
  // 15) lies in the copy at x 32, (48, 15) just past it.
  TBitmap32 small = solid(0xFF123456u, 16, 16);
  preview.SetBackgroundTile(&small);
  preview.Compose(nullptr, -1, {}, 0);
  EXPECT_EQ(preview.Picture().GetPixel(32 + 15, 15), 0xFF123456u);
  EXPECT_EQ(preview.Picture().GetPixel(32 + 16, 15), kBlack);
  EXPECT_EQ(preview.Picture().GetPixel(15, 32 + 16), kBlack);
  TBitmap32 empty;
  // A tile never given a size draws nothing.
  preview.SetBackgroundTile(&empty);
  preview.Compose(nullptr, -1, {}, 0);
  EXPECT_EQ(preview.Picture().GetPixel(32 + 15, 15), kBlack);
}

}  // namespace
}  // namespace zelvo
