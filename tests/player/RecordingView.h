/*
 * Provides RecordingView, a view-layer API that only logs the calls it gets, and
 * RecordingCharaView, a player view that only stores what it is given. RecordingView owns one
 * RecordingCharaView and hands it out from GetPlayerView. Direction, position and floor values set
 * by control code can then be read back from its public fields. The last map passed to SetMap is
 * kept in shownMap. The factory and the map view are always null.
 */
#pragma once
// A stand-in of the game-view layer that records every call the control layer makes of it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ZelvoAPI.h"
#include "player/ZLZelvoAPI.h"
#include "player/ZelvoCollisionableView.h"

namespace zelvo::test {

// Has no model and draws nothing. Every setter only stores its value for a test to read.
class RecordingCharaView final : public IZelvoCollisionableView {
 public:
  int32_t GetDirection() override { return direction; }
  void SetDirection(int32_t d) override {
    // Directions outside 0 to 9 are ignored: after SetDirection(10) the previous direction stays.
    if (d >= 0 && d <= 9) direction = d;
  }
  bool GetFlag() override { return flag; }
  void SetFlag(bool value) override { flag = value; }
  std::shared_ptr<IZelvoCollisionableModel> GetModel() override { return nullptr; }
  int32_t GetMapX() override { return mapX; }
  int32_t GetMapY() override { return mapY; }
  void SetMapX(int32_t x) override { mapX = x; }
  void SetMapY(int32_t y) override { mapY = y; }
  void SetFloorID(int32_t id) override { floorID = id; }
  int32_t GetFloorID() override { return floorID; }
  void SetDrawFloorID(int32_t id) override { drawFloorID = id; }
  int32_t GetDrawFloorID() override { return drawFloorID; }
  void DrawAt(int32_t, int32_t) override {}

  int32_t direction = 0, mapX = 0, mapY = 0, floorID = 0, drawFloorID = 0;
  bool flag = false;
};

// Calls are kept as texts such as "FillRect(0,0,640,480,7FFF0000)", in order.
class RecordingView final : public TZelvoAPI, public virtual IZLZelvoAPI {
 public:
  void Clear(uint8_t a, uint8_t r, uint8_t g, uint8_t b) override;
  // Calls without arguments are logged as their bare name.
  void Present() override { calls.push_back("Present"); }
  // No factory and no map view: the control layer's orders do without them.
  std::shared_ptr<IZLFactory> GetFactory() override { return nullptr; }
  void SetPlayer(const std::shared_ptr<IZelvoCollisionableModel>&) override { calls.push_back("SetPlayer"); }
  void SetMap(const std::shared_ptr<IZelvoMapModel>& map) override;
  // The same view object is returned on every call, made when the RecordingView is made, whether
  // or not SetPlayer was called.
  std::shared_ptr<IZelvoCollisionableView> GetPlayerView() override { return player; }
  std::shared_ptr<IZelvoMapView> GetMapView() override { return nullptr; }
  void DrawMap(int32_t x, int32_t y) override;
  void Redraw() override { calls.push_back("Redraw"); }
  void DrawWindowFrame(int32_t x, int32_t y, int32_t style) override;
  void SetTextFont(const std::shared_ptr<IZFont>&) override { calls.push_back("SetTextFont"); }
  void SetTextWidth(int32_t width) override;
  void SetTextHeight(int32_t height) override;
  void DrawText(int32_t x, int32_t y, const char* text) override;
  void DrawCommandWindow(int32_t x, int32_t y) override;
  void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb) override;

  std::vector<std::string> calls;
  std::shared_ptr<IZelvoMapModel> shownMap;
  std::shared_ptr<RecordingCharaView> player = std::make_shared<RecordingCharaView>();
};

}  // namespace zelvo::test
