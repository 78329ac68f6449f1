#pragma once
// The game-view layer's API object as the message queue, the controls, the order executors and
// a plug-in reach it: the factory of the layer's objects, the map shown, the player's view, and
// drawing the map, window frames, text, the command window and filled rectangles. The order of
// the operations is the order of the interface's slots; a new one goes at the end.

#include <cstdint>
#include <memory>

#include "model/ZelvoAPI.h"

namespace zelvo {

class IZLFactory;
class IZelvoMapModel;
class IZelvoMapView;
class IZelvoCollisionableModel;
class IZelvoCollisionableView;

class IZLZelvoAPI : public virtual IZelvoAPI {
 public:
  // The game-view factory, which makes every object of this layer.
  virtual std::shared_ptr<IZLFactory> GetFactory() = 0;
  // The player's view becomes a view of Chara, visible at its fixed place on the screen, and
  // the map view shown gets it. Null is ignored.
  virtual void SetPlayer(const std::shared_ptr<IZelvoCollisionableModel>& chara) = 0;
  // Builds a new map view of Map and puts the player's view into it.
  virtual void SetMap(const std::shared_ptr<IZelvoMapModel>& map) = 0;
  virtual std::shared_ptr<IZelvoCollisionableView> GetPlayerView() = 0;
  virtual std::shared_ptr<IZelvoMapView> GetMapView() = 0;
  // Draws the map with the screen's top-left corner at map pixel (X, Y), and remembers (X, Y).
  virtual void DrawMap(int32_t x, int32_t y) = 0;
  // Draws the map at the scroll position last drawn.
  virtual void Redraw() = 0;
  // Style 0..3 of the frame picture, 384 x 128, top-left corner at (X, Y); other styles draw nothing.
  virtual void DrawWindowFrame(int32_t x, int32_t y, int32_t style) = 0;
  // The text's colour, size and face from now on; null is ignored.
  virtual void SetTextFont(const std::shared_ptr<IZFont>& font) = 0;
  // The text's box; it keeps the last size given.
  virtual void SetTextWidth(int32_t width) = 0;
  virtual void SetTextHeight(int32_t height) = 0;
  virtual void DrawText(int32_t x, int32_t y, const char* text) = 0;
  // 96 x 128 with a 2-pixel black border and the glossary's command lines.
  virtual void DrawCommandWindow(int32_t x, int32_t y) = 0;
  // Alpha-blended; Right and Bottom exclusive.
  virtual void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb) = 0;
};

}  // namespace zelvo
