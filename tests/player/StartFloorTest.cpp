// The field's first frame when the game starts on a floor whose ID is not 0: the hero stands where
// it stands on floor 0, drawn over the start floor's chips, from the first frame on; and a start
// floor the start map does not have.

#include <gtest/gtest.h>

#include <Qt>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "BundledGameSuite.h"
#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoEventPositionList.h"
#include "model/ZelvoMapFloorModel.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapPicture.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "platform/gui/Bitmap.h"
#include "player/HeadlessPlayer.h"
#include "player/ZCZelvoAPIImpl.h"
#include "player/ZelvoForm.h"
#include "support/TempDir.h"
#include "tools/DefaultGame.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartFloorID = 77;
// The key leaves the splash at frame 3; frame 6 is a field frame, early enough that the walking
// animation still shows its first pattern.
constexpr int kKeyFrame = 3, kFieldFrame = 6;
constexpr int kHeroX = 288, kHeroY = 224, kCell = 32;

// How the start map's floors stand when the game is played.
enum class StartFloors {
  Floor0,                   // one floor, ID 0, as bundled
  OnlyFloor77,              // the same floor under ID 77: no floor 0 is left
  Floor77OverAnEmptyFloor0,  // an empty floor 0 drawn first, the village on floor 77 above it
  NoFloor77                  // floor 0 as bundled, while the start names floor 77
};

// The start map's floor 0 copied, cells and settings, to a new floor of the given ID.
std::shared_ptr<TZelvoMapFloorModel> renumbered(IZMLZelvoAPI& api, IZelvoMapModel& map, int32_t id) {
  auto source = std::dynamic_pointer_cast<TZelvoMapFloorModel>(map.GetFloor(0));
  EXPECT_TRUE(source);
  if (!source) return nullptr;
  auto floor = std::make_shared<TZelvoMapFloorModel>(id, &api);
  floor->SetSize(map.GetWidth(), map.GetHeight());
  std::copy(source->Cells().begin(), source->Cells().end(), floor->Cells().begin());
  floor->SetGameOpacity(source->GetGameOpacity());
  floor->SetEditorOpacity(source->GetEditorOpacity());
  floor->SetBaseHeight(source->GetBaseHeight());
  floor->SetLayerType(source->GetLayerType());
  // As the bundled game's floors: no single picture.
  floor->GetPicture()->SetImage(nullptr);
  return floor;
}

// Takes the start map's characters off it: with one below the hero on the party's floor, the hero
// is drawn before that one whatever its draw floor, and the start would look right by chance.
// Then lays out the floors as asked, the village and the start on floor 77.
void prepareStartMap(IZMLZelvoAPI& api, StartFloors floors) {
  auto tree = api.GetMapTree();
  auto node = tree->GetStartNode();
  ASSERT_TRUE(node);
  auto map = node->GetMap();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->GetFloorCount(), 1);
  auto positions = map->GetEventPositionList();
  while (positions->GetCount() > 0) positions->Delete(0);
  node->SetModified(true);
  if (floors == StartFloors::Floor0) return;
  if (floors == StartFloors::NoFloor77) {
    tree->SetStartFloorID(kStartFloorID);
    return;
  }
  map->AddFloor(renumbered(api, *map, kStartFloorID));
  if (floors == StartFloors::Floor77OverAnEmptyFloor0) {
    auto empty = std::dynamic_pointer_cast<TZelvoMapFloorModel>(map->GetFloor(0));
    std::fill(empty->Cells().begin(), empty->Cells().end(), TZelvoMapCell{});
  } else {
    map->DeleteFloor(0);
  }
  tree->SetStartFloorID(kStartFloorID);
}

class StartFloor : public test::BundledGameSuite {
 protected:
  fs::path game(const char* start) const { return dir_.path() / start / "Default"; }

  // The bundled game, its start map laid out as floors says, played up to the field frame; then,
  // when asked, Right held for a few frames, and how far that scrolled the field.
  std::optional<d3d9::Frame> fieldFrame(const char* start, StartFloors floors, int32_t* walked = nullptr) {
    fs::create_directories(dir_.path() / start);
    CopyDefaultGame(game(start));
    {
      tools::GameFolderScope scope(game(start));
      TZMLZelvoAPI api;
      api.Load();
      prepareStartMap(api, floors);
      api.Save();
    }
    THeadlessPlayer player;
    EXPECT_TRUE(player.Start(dir_.path() / start)) << player.Form().Failure();
    ScriptedInput script;
    script.Tap(kKeyFrame, Qt::Key_Return);
    std::optional<d3d9::Frame> shown;
    player.Run(script, kFieldFrame, [&shown](int frame, const d3d9::Frame& image) {
      if (frame == kFieldFrame) shown = image;
    });
    EXPECT_EQ(player.Form().CurrentState(), TZelvoForm::State::Field);
    if (walked) {
      const int32_t before = player.Form().ControlAPI()->GetScrollX();
      ScriptedInput walk;
      walk.Press(kFieldFrame + 1, Qt::Key_Right);
      player.Run(walk, 8);
      *walked = player.Form().ControlAPI()->GetScrollX() - before;
    }
    return shown;
  }

  test::TempDir dir_;
};

// Every pixel the hero's first cell (facing up, first pattern) does not key out, at the hero's place.
int heroPixelsMissing(const d3d9::Frame& frame, const fs::path& game, int* compared) {
  Bitmap sheet;
  EXPECT_TRUE(sheet.loadFromFile(game / "Graphics" / "Hero.bmp"));
  const uint32_t key = sheet.pixel(0, 0) & 0xFFFFFFu;
  int missing = 0;
  *compared = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const uint32_t hero = sheet.pixel(x, y) & 0xFFFFFFu;
      if (hero == key) continue;
      ++*compared;
      missing += (frame.at(kHeroX + x, kHeroY + y) & 0xFFFFFFu) != hero;
    }
  return missing;
}

int differingPixels(const d3d9::Frame& a, const d3d9::Frame& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int differ = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differ += (a.pixels[i] | 0xFF000000u) != (b.pixels[i] | 0xFF000000u);
  return differ;
}

TEST_F(StartFloor, TheHeroIsDrawnOverTheStartFloorFromTheFirstFieldFrame) {
  const std::optional<d3d9::Frame> onFloor0 = fieldFrame("floor0", StartFloors::Floor0);
  ASSERT_TRUE(onFloor0);
  int compared = 0;
  ASSERT_EQ(heroPixelsMissing(*onFloor0, game("floor0"), &compared), 0);
  ASSERT_GT(compared, 100);
  struct Case {
    const char* name;
    StartFloors floors;
  };
  for (const Case& c : {Case{"only77", StartFloors::OnlyFloor77}, Case{"over0", StartFloors::Floor77OverAnEmptyFloor0}}) {
    SCOPED_TRACE(c.name);
    const std::optional<d3d9::Frame> onFloor77 = fieldFrame(c.name, c.floors);
    ASSERT_TRUE(onFloor77);
    EXPECT_EQ(heroPixelsMissing(*onFloor77, game(c.name), &compared), 0);
    EXPECT_EQ(differingPixels(*onFloor77, *onFloor0), 0);
  }
}

// A start floor that names none of the start map's floors: the player says so where it says what
// it could not load, and the hero stands, is drawn and walks on the map's first floor.
TEST_F(StartFloor, AStartFloorTheMapDoesNotHaveIsSaidAndTheHeroStartsOnTheFirstFloor) {
  int32_t walkedOnFloor0 = 0, walked = 0;
  const std::optional<d3d9::Frame> onFloor0 = fieldFrame("floor0", StartFloors::Floor0, &walkedOnFloor0);
  ASSERT_TRUE(onFloor0);
  ASSERT_GT(walkedOnFloor0, 0);
  testing::internal::CaptureStderr();
  const std::optional<d3d9::Frame> shown = fieldFrame("none", StartFloors::NoFloor77, &walked);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(shown);
  int compared = 0;
  EXPECT_EQ(heroPixelsMissing(*shown, game("none"), &compared), 0);
  EXPECT_EQ(differingPixels(*shown, *onFloor0), 0);
  EXPECT_EQ(walked, walkedOnFloor0) << "the hero is not stuck";
  EXPECT_NE(said.find("RunZelvo3: 開始位置のレイヤ ID77 は開始マップにありません。最初のレイヤ ID0 から始めます"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace zelvo
