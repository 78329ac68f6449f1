/*
 * Implements the five game states the form dispatches messages to: start shows a splash until a
 * key, field draws the map and moves the hero, event runs the current event's orders one per
 * message, command shows the command window, and end answers quit. A state answers by changing the
 * message code to a transition code and leaves it unchanged to stay. All take the view and control
 * APIs from the queue at construction, and the field hands the touched event to the event state
 * through the control API's current event.
 */
#include "player/ZelvoStateControls.h"

#include <cstdio>
#include <cstring>

#include "BasicLayer/PelmoraLog.h"
#include "model/ZelvoActionModel.h"
#include "model/ZelvoCharaModel.h"
#include "model/ZelvoCollisionableModel.h"
#include "model/ZelvoCommonTypes.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoOrderModel.h"
#include "model/ZelvoPartyModel.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/ClampedMath.h"
#include "platform/core/Errors.h"
#include "platform/core/GameGeometry.h"
#include "platform/core/TrueModulo.h"
#include "player/ZCEventOrder.h"
#include "player/ZCEventOrders.h"
#include "player/ZCZelvoAPI.h"
#include "player/ZLCharaView.h"
#include "player/ZLMapView.h"
#include "player/ZLZelvoAPIImpl.h"
#include "player/ZelvoMessageCodes.h"

namespace zelvo {

namespace {

// The key codes of the D, X and Z letters as they arrive in key-down messages.
constexpr int32_t kKeyD = 68, kKeyX = 88, kKeyZ = 90;

// The floor the party starts on. A start floor that is none of the start map's floors would leave
// the hero undrawn and unable to step: it is said, as a picture that cannot be loaded is, and
// the hero starts on the map's first floor.
int32_t startFloorID(const IZelvoMapTreeControl& tree, const IZelvoMapModel* startMap) {
  const int32_t id = tree.GetStartFloorID();
  // The stored ID is kept when there is no map, the map has no floors, or the map has that floor;
  // only a missing floor on a map with floors is replaced. Example: start floor 7 on a map whose
  // floors are 1 and 2 starts on floor 1 and logs the swap.
  if (!startMap || startMap->GetFloorCount() == 0 || startMap->FindFloor(id)) return id;
  const auto first = startMap->GetFloor(0);
  // A null first floor leaves the stored ID as it is.
  if (!first) return id;
  PelmoraLog::reportLoadError(
      PelmoraLog::format("開始位置のレイヤ ID%d は開始マップにありません。最初のレイヤ ID%d から始めます", id, first->GetID()),
      "");
  return first->GetID();
}

}  // namespace

TZelvoStateControl::TZelvoStateControl(IZelvoMessage& message)
    : view_(std::dynamic_pointer_cast<TZLZelvoAPI>(message.GetZLZelvoAPI())), control_(message.GetZCZelvoAPI()) {}

bool TZelvoStateControl::FromPlayer(IZelvoMessage& message) {
  const char* sender = message.GetSender();
  // A null sender counts as not from the player.
  return sender && std::strcmp(sender, msg::kPlayerSender) == 0;
}

TZelvoStartControl::TZelvoStartControl(IZelvoMessage& message) : TZelvoStateControl(message) {
  // Without a view there is no splash, and ProcessMessage only turns keys into the switch to the
  // field.
  if (!view_) return;
  splash_ = view_->GetViewFactory()->CreateImageView();
  splash_->SetVisible(true);
  const std::string path = GameBaseDir + GameFolder + "Graphics\\" + "Splash.bmp";
  splash_->SetImage(path.c_str(), nullptr);
  splash_->SetSrcX(0);
  splash_->SetWidth(kGameScreenWidth);
  splash_->SetHeight(kGameScreenHeight);
}

bool TZelvoStartControl::ProcessMessage(IZelvoMessage& message) {
  // Messages from other senders pass through unchanged.
  if (!FromPlayer(message)) return true;
  const uint32_t code = message.GetCode();
  if (msg::isKeyDown(code)) {
    // Any key-down leaves the splash for the field.
    message.SetCode(msg::kToField);
  } else if (code == msg::kFrameTick && view_) {
    // Drawn over the last frame: the screen is not cleared first.
    if (splash_ && splash_->GetWidth() > 0) splash_->Draw();
    view_->Present();
  }
  return true;
}

TZelvoFieldControl::TZelvoFieldControl(IZelvoMessage& message) : TZelvoStateControl(message) {
  // Without both APIs the field loads no map, hero or label, and ProcessMessage does nothing.
  if (!view_ || !control_) return;
  auto tree = control_->GetMapTree();
  std::shared_ptr<IZelvoMapModel> startMap;
  if (tree) {
    tree->LoadFromFolder(GameBaseDir + GameFolder + "Maps\\");
    if (auto node = tree->GetStartNode()) {
      // A start map whose file cannot be read was warned about by the load; the field goes on
      // without it, as without a start map.
      try {
        startMap = node->GetMap();
      } catch (const EZelvoError& e) {
        std::fprintf(stderr, "Zelvo: the start map cannot be read: %s\n", e.what());
      }
    }
  }
  auto party = control_->GetParty();
  // The hero is the party's first member; an empty party leaves none.
  hero_ = party && party->GetCount() > 0 ? party->GetItem(0) : nullptr;
  if (tree) {
    const auto start = tree->GetStartPosition();
    // The scroll puts the start position at the player's screen place; the clamped subtraction
    // keeps a start near the int32 limit from wrapping.
    control_->SetScrollX(ClampedSub(start.X, TZLZelvoAPI::kPlayerScreenX));
    control_->SetScrollY(ClampedSub(start.Y, TZLZelvoAPI::kPlayerScreenY));
    if (party) party->SetFloorID(startFloorID(*tree, startMap.get()));
  }
  if (party && startMap) party->SetMapID(startMap->GetID());
  // A hero that cannot stand on the map is left out; the field still shows the map.
  hasPlayer_ = startMap && hero_ && hero_->GetCollision() && hero_->GetDAnimation();
  if (hasPlayer_) view_->SetPlayer(hero_);
  if (!hasPlayer_ || !startMap)
    std::fprintf(stderr, "Zelvo: %s; the field is shown without a player\n",
                 !startMap ? "no start map" : "no hero with a collision and a direction animation");
  if (startMap) view_->SetMap(startMap);
  // The overlay label is always created here, so ProcessMessage draws it without a null check; D
  // toggles whether it shows.
  overlayLabel_ = view_->GetViewFactory()->CreateLabel(64);
  overlayLabel_->SetColor(0xFFFFFFFF);
  auto font = view_->CreateFont();
  font->SetColor(255, 255, 255, 255);
  overlayLabel_->SetFont(font);
}

void TZelvoFieldControl::StepPlayer(int32_t key) {
  // D toggles the overlay even with no player; the other keys need a player view.
  auto player = hasPlayer_ && view_ ? view_->GetPlayerView() : nullptr;
  if (key == kKeyD) {
    overlay_ = !overlay_;
    return;
  }
  if (!player) return;
  switch (key) {
    // Each step moves the scroll by kStep toward the key's side and turns the player; tryStep
    // moves it back when the step is blocked.
    case kKeyUp: scrollY_ = ClampedSub(scrollY_, kStep); player->SetDirection(0); break;
    case kKeyDown: scrollY_ = ClampedAdd(scrollY_, kStep); player->SetDirection(4); break;
    case kKeyLeft: scrollX_ = ClampedSub(scrollX_, kStep); player->SetDirection(6); break;
    case kKeyRight: scrollX_ = ClampedAdd(scrollX_, kStep); player->SetDirection(2); break;
    default: break;
  }
}

void TZelvoFieldControl::WrapPosition() {
  auto mapView = view_ ? view_->GetMapView() : nullptr;
  auto map = mapView ? mapView->GetMapModel() : nullptr;
  if (!map || map->GetWidth() < 1 || map->GetHeight() < 1) return;
  // Wrapping works in 64 bits on the map size times 32, so the product cannot overflow, and
  // TrueModulo keeps a negative scroll in 0 to w-1. Example: on a map 10 wide, w is 320 and a
  // scroll of -16 becomes 304.
  const int64_t w = int64_t(map->GetWidth()) * 32, h = int64_t(map->GetHeight()) * 32;
  scrollX_ = ClampToInt32(TrueModulo(scrollX_, w));
  scrollY_ = ClampToInt32(TrueModulo(scrollY_, h));
  auto player = view_->GetPlayerView();
  IZDrawable* d = AsDrawable(player.get());
  if (!d) return;
  // The player's map position is its screen position plus the scroll, wrapped the same way.
  player->SetMapX(ClampToInt32(TrueModulo(int64_t(d->GetX()) + scrollX_, w)));
  player->SetMapY(ClampToInt32(TrueModulo(int64_t(d->GetY()) + scrollY_, h)));
}

void TZelvoFieldControl::tryStep() {
  auto mapView = view_->GetMapView();
  auto player = view_->GetPlayerView();
  if (!mapView || !player || !hasPlayer_) return;
  // Wrapped first, so the move is checked at the position the map actually shows.
  WrapPosition();
  const bool blocked = mapView->CheckMove(heldKey_, *player);
  auto charas = mapView->GetCollisionableViewList();
  // touched_ is found anew on every step, so a step that touches nothing clears it and Z starts
  // only an event the hero touches now; touchedIn_ records on which map it was touched.
  touched_ = charas ? std::dynamic_pointer_cast<IZelvoEventView>(charas->FindCollision(player)) : nullptr;
  touchedIn_ = touched_ ? mapView : nullptr;
  // A blocked move or a touched event steps back by the opposite of the held key's move and wraps
  // again.
  if (!blocked && !touched_) return;
  switch (heldKey_) {
    case kKeyDown: scrollY_ = ClampedSub(scrollY_, kStep); break;
    case kKeyLeft: scrollX_ = ClampedAdd(scrollX_, kStep); break;
    case kKeyRight: scrollX_ = ClampedSub(scrollX_, kStep); break;
    case kKeyUp: scrollY_ = ClampedAdd(scrollY_, kStep); break;
    default: break;
  }
  WrapPosition();
}

bool TZelvoFieldControl::ProcessMessage(IZelvoMessage& message) {
  if (!view_ || !control_) return true;
  // The scroll lives in the control API between messages: it is read in first and written back
  // last, even for messages from other senders.
  scrollX_ = control_->GetScrollX();
  scrollY_ = control_->GetScrollY();
  if (FromPlayer(message)) {
    const uint32_t code = message.GetCode();
    // Any key-down becomes the held key, replacing the one before.
    if (msg::isKeyDown(code)) heldKey_ = static_cast<int32_t>(code);
    // An event of a map left behind is never run.
    if (touched_ && touchedIn_ != view_->GetMapView()) touched_ = nullptr;
    if (code == msg::kFrameTick) {
      StepPlayer(heldKey_);
      // Z by a touched event turns the event to face the player, makes it current and switches to
      // the event state; the held key is cleared so the return to the field does not start it
      // again.
      if (heldKey_ == kKeyZ && touched_) {
        if (auto player = view_->GetPlayerView())
          touched_->SetDirection(ZelvoCommonTypes::OppositeDirection(player->GetDirection()));
        control_->SetCurrentEvent(touched_);
        message.SetCode(msg::kToEvent);
        heldKey_ = 0;
      } else if (heldKey_ >= kKeyDown && heldKey_ <= kKeyUp) {
        tryStep();
      }
    }
    // A held X switches to the command state on any message from the player, not only on a tick.
    if (heldKey_ == kKeyX) {
      message.SetCode(msg::kToCommand);
      heldKey_ = 0;
    }
    // Only the held key's own key-up, its code plus kKeyUpOffset, clears it; releases of other
    // keys leave it held.
    if (heldKey_ != 0 && code == uint32_t(heldKey_) + msg::kKeyUpOffset) heldKey_ = 0;
    // The frame is drawn only while the code is still the tick, so a message that switches state
    // draws nothing here.
    if (message.GetCode() == msg::kFrameTick) {
      view_->Clear(255, 0, 0, 0);
      view_->DrawMap(scrollX_, scrollY_);
      overlayLabel_->SetVisible(overlay_);
      overlayLabel_->SetTransparent(true);
      overlayLabel_->Draw();
      view_->Present();
    }
  }
  control_->SetScrollX(scrollX_);
  control_->SetScrollY(scrollY_);
  return true;
}

bool TZelvoEventControl::ProcessMessage(IZelvoMessage& message) {
  if (!control_) return true;
  // The event is taken from the control API once, when the state begins, and kept until it ends.
  if (!event_) event_ = control_->GetCurrentEvent();
  auto page = event_ ? event_->GetCurrentPage() : nullptr;
  // The chain starts at the page's first order and is then walked one order per message.
  if (!order_) order_ = page ? page->GetOrder() : nullptr;
  control_->SetCurrentOrder(order_);
  // A page that no longer holds, or none at all, ends the event.
  if (!page) order_ = nullptr;
  if (order_) {
    auto executors = control_->GetEventOrders();
    // An order whose type has no executor is passed without effect.
    if (auto executor = executors ? executors->FindByType(order_->GetType()) : nullptr)
      executor->Execute(event_, message);
  }
  // The chain advances unless the control API reports the current order waiting for a key, so an
  // executor can hold one order across several messages.
  if (order_ && !control_->IsWaitingKey(message.GetCode())) order_ = order_->GetNext();
  // When the chain runs out the event is cleared and the field resumes, unless an order already
  // asked for the end state.
  if (!order_ && message.GetCode() != msg::kToEnd) {
    control_->SetCurrentOrder(nullptr);
    control_->SetCurrentEvent(nullptr);
    event_ = nullptr;
    message.SetCode(msg::kToField);
  }
  return true;
}

bool TZCCommandControl::ProcessMessage(IZelvoMessage& message) {
  if (!FromPlayer(message)) return true;
  // X switches back to the field, but the command window is still drawn this once.
  if (message.GetCode() == uint32_t(kKeyX)) message.SetCode(msg::kToField);
  if (!view_) return true;
  // The last frame is redrawn and the command window drawn over it before presenting.
  view_->Redraw();
  view_->DrawCommandWindow(150, 192);
  view_->Present();
  return true;
}

bool TZelvoEndControl::ProcessMessage(IZelvoMessage& message) {
  // Every message answers quit, so the form closes on the first dispatch after the end state is
  // entered.
  message.SetCode(msg::kQuit);
  return true;
}

}  // namespace zelvo
