/*
 * Builds and wires the editor's whole set of windows once, around a main window that already
 * exists. The constructor creates each window and gives most of them an object name through named.
 * It links the event editor, the map editor and their companions, registers the set with the main
 * window's mediator and skin dialog, hands out icon sources, and at the end applies the stored
 * skin if that skin is valid. SkinUsers lists the windows whose skin pictures must be read again,
 * and the skin settings' reloader walks that list. The destructor unregisters the set from the
 * main window, which outlives it.
 */
#include "editor/ZEEditorWindows.h"

#include <QPixmap>
#include <QWidget>

#include "editor/MapChipSetEditorForm.h"
#include "editor/MapChipSetPropertyForm.h"
#include "editor/MapEditorForm.h"
#include "editor/MapEditorLayersForm.h"
#include "editor/MapLayerPropertyForm.h"
#include "editor/MapPropertyView.h"
#include "editor/MoveTypeView.h"
#include "editor/ZEAnimeEditorView.h"
#include "editor/ZEAttributeView.h"
#include "editor/ZECapabilityEditor.h"
#include "editor/ZECharaView.h"
#include "editor/ZECollisionView.h"
#include "editor/ZEEditorIcons.h"
#include "editor/ZEConditionDetailView.h"
#include "editor/ZEConditionView.h"
#include "editor/ZEDAnimeView.h"
#include "editor/ZEEventDirectionView.h"
#include "editor/ZEEventEditorView.h"
#include "editor/ZEEventEditorView2.h"
#include "editor/ZEFView.h"
#include "editor/ZEGrossaryEditor.h"
#include "editor/ZEJobView.h"
#include "editor/ZEMaterialView.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEOrdersMapEditor.h"
#include "editor/ZEOrdersView.h"
#include "editor/ZEPartyView.h"
#include "editor/ZEPopupTreeView.h"
#include "editor/ZESkinView.h"
#include "editor/ZEStatusView.h"
#include "editor/ZEStyleEditorView.h"
#include "editor/ZEView.h"
#include "editor/core/ZEMoveTypeEditor.h"
#include "editor/core/ZESkinSettings.h"
#include "model/ZelvoPrivateTypes.h"

namespace zelvo {

namespace {

// The section of "Editor\Desktop.INI" a window keeps its place in is its class name without "T".
template <class Window>
std::unique_ptr<Window> named(std::unique_ptr<Window> window, const char* name) {
  // Latin-1 is enough because every name passed here is plain ASCII. The same window is returned,
  // so the call can wrap make_unique directly.
  window->setObjectName(QString::fromLatin1(name));
  return window;
}

}  // namespace

// skinSettings is made in the initializer list because the skin dialog built later in the body
// takes it by reference.
TZEEditorWindows::TZEEditorWindows(TZEView& mainWindow)
    : main(mainWindow), skinSettings(std::make_unique<ZESkinSettings>()) {
  folderView = named(std::make_unique<TZEFView>(), "ZEFView");
  collisionView = named(std::make_unique<TZECollisionView>(), "ZECollisionView");
  dAnimeView = named(std::make_unique<TZEDAnimeView>(), "ZEDAnimeView");
  statusView = named(std::make_unique<TZEStatusView>(), "ZEStatusView");
  styleEditorView = named(std::make_unique<TZEStyleEditorView>(), "ZEStyleEditorView");
  charaView = named(std::make_unique<TZECharaView>(), "ZECharaView");
  materialView = named(std::make_unique<TZEMaterialView>(), "ZEMaterialView");
  partyView = named(std::make_unique<TZEPartyView>(), "ZEPartyView");
  // The map editor holds the one edit engine; its layer and property windows are the table's.
  mapEditor = std::make_unique<TMapEditorForm>();
  chipSetEditor = std::make_unique<TMapChipSetEditorForm>();
  // layers, and below it the two property views, are raw pointers into the map editor. They can
  // only be read after the map editor is made, and this set never deletes them.
  layers = mapEditor->LayersForm();
  // Built on the single global move type editor.
  moveTypeView = std::make_unique<TMoveTypeView>(TZEMoveTypeEditor::Global(), nullptr);
  mapPropertyView = mapEditor->PropertyView();
  layerProperty = layers->PropertyForm();
  chipSetProperty = std::make_unique<TMapChipSetPropertyForm>();
  // The map editor only borrows the chip set editor; this set keeps ownership of it.
  mapEditor->SetChipSetEditor(chipSetEditor.get());
  // A skin chosen in the skin dialog, and the one it applies as it is made, reaches every
  // window that draws skin pictures at once.
  skinSettings->SetReloaders({[this] {
    // SkinUsers is rebuilt on every reload, so windows made after this reloader was set are still
    // reached on later reloads.
    for (const SkinUser& user : SkinUsers()) user.load();
  }});
  // Made after the reloader is set, because it applies the stored skin as it is built. At that
  // moment only the map editor, chip set editor, layers and move type view are made, so only they
  // are reloaded.
  skinView = named(std::make_unique<ZESkinView>(*skinSettings), "ZESkinView");
  animeEditorView = named(std::make_unique<TZEAnimeEditorView>(), "ZEAnimeEditorView");
  popupTreeView = named(std::make_unique<TZEPopupTreeView>(), "ZEPopupTreeView");
  // A window made without named keeps whatever object name its own constructor gives it.
  eventDirectionView = std::make_unique<TZEEventDirectionView>();
  jobView = named(std::make_unique<TZEJobView>(), "ZEJobView");
  capabilityEditor = named(std::make_unique<TZECapabilityEditor>(), "ZECapabilityEditor");
  attributeView = named(std::make_unique<TZEAttributeView>(), "ZEAttributeView");
  conditionView = named(std::make_unique<TZEConditionView>(), "ZEConditionView");
  conditionDetailView = named(std::make_unique<TZEConditionDetailView>(), "ZEConditionDetailView");
  grossaryEditor = named(std::make_unique<TZEGrossaryEditor>(), "ZEGrossaryEditor");
  ordersMapEditor = named(std::make_unique<TZEOrdersMapEditor>(), "ZEOrdersMapEditor");
  eventEditorView = named(std::make_unique<TZEEventEditorView>(), "ZEEventEditorView");
  ordersView = named(std::make_unique<TZEOrdersView>(), "ZEOrdersView");
  eventEditorView2 = std::make_unique<TZEEventEditorView2>();
  orderLView = std::make_unique<TZEOrderLView>();

  // One event editing window, with one order list, order view and pop-up, whichever window
  // opens it: each keeps its own place and pictures.
  eventEditorView2->SetCompanions(orderLView.get(), ordersView.get(), popupTreeView.get());
  // Goes through the main window's mediator, so the detail view opens with the same checks and
  // modal handling as it does from the condition view.
  eventEditorView2->SetConditionEditor([this](const std::shared_ptr<IZelvoConditionModel>& condition) {
    main.Mediator().OpenConditionDetail(condition);
  });
  // Both this view and the map editor are given the same event editing window, so only one exists
  // whichever window opens it.
  eventEditorView->SetEventEditor(eventEditorView2.get());
  mapEditor->SetEventEditor(eventEditorView2.get());
  mapEditor->SetSharedEventEditor(eventEditorView.get());
  ordersView->SetPickerWindow(ordersMapEditor.get());
  main.SetSkinDialog(skinView.get());
  // From here on the mediator can open windows; the destructor clears this registration again.
  main.Mediator().setWindows(this);
  // The windows that show model nodes outside the mediator's hand-over take the main window's
  // image lists here: the editors' pictures, and the order groups' for order nodes.
  std::vector<QIcon> icons;
  // The editor icons are copied into a vector for the two chip set windows, which take a list
  // rather than a source.
  for (int32_t i = 0; i < kEditorIconCount; ++i) icons.push_back(EditorIcon(i));
  chipSetEditor->SetMainIconList(icons);
  chipSetProperty->SetIconList(icons);
  eventEditorView2->SetIconSources(OrderIconSource(), EditorIconSource());
  popupTreeView->SetIconSource(EditorIconSource());
  orderLView->SetIconSource(OrderIconSource());
  conditionDetailView->setImageList(EditorIconSource());
  animeEditorView->SetPickerIconSource(EditorIconSource());
  // MapEditorIconSource reads the map editor's tree icons at every call, so these trees show the
  // current skin's icons after a reload.
  animeEditorView->SetIconSource(MapEditorIconSource());
  moveTypeView->SetIconSource(MapEditorIconSource());
  ordersMapEditor->SetIconSource(MapEditorIconSource());
  // The windows made after the skin dialog take the skin it applied.
  if (skinSettings->IsValidSkin(SkinFolder)) skinSettings->ApplySkin();
}

TZEEditorWindows::~TZEEditorWindows() {
  // The main window outlives this set: nothing of it is opened from there any more.
  main.Mediator().setWindows(nullptr);
  // Both registrations point into this set, so they are cleared before its member windows are
  // destroyed.
  main.SetSkinDialog(nullptr);
}

std::vector<TZEEditorWindows::SkinUser> TZEEditorWindows::SkinUsers() const {
  std::vector<SkinUser> users;
  const auto add = [&users](QWidget* window, std::function<void()> load) {
    // The null check makes this callable during construction. At the skin dialog's first apply,
    // the anime editor and the orders map editor are still null, so they are left out.
    if (window) users.push_back({window, std::move(load)});
  };
  add(mapEditor.get(), [this] { mapEditor->LoadSkin(); });
  add(chipSetEditor.get(), [this] { chipSetEditor->LoadSkin(); });
  add(layers, [this] { layers->LoadIcons(); });
  add(moveTypeView.get(), [this] { moveTypeView->LoadSkin(); });
  add(animeEditorView.get(), [this] { animeEditorView->LoadSkin(); });
  add(ordersMapEditor.get(), [this] { ordersMapEditor->LoadSkin(); });
  return users;
}

std::function<QIcon(int32_t)> TZEEditorWindows::MapEditorIconSource() const {
  return [this](int32_t index) {
    const std::vector<QImage>& icons = mapEditor->TreeIcons();
    // Any index outside the list, a negative one included, gives an empty icon. For example, with
    // 10 tree icons, index 10 or -1 yields QIcon().
    return index >= 0 && size_t(index) < icons.size() ? QIcon(QPixmap::fromImage(icons[size_t(index)])) : QIcon();
  };
}

// Follows the order of construction, with the main window first. Owned windows and the three
// windows borrowed from the map editor are listed alike.
std::vector<QWidget*> TZEEditorWindows::All() const {
  return {&main,
          folderView.get(),
          collisionView.get(),
          dAnimeView.get(),
          statusView.get(),
          styleEditorView.get(),
          charaView.get(),
          materialView.get(),
          partyView.get(),
          mapEditor.get(),
          chipSetEditor.get(),
          layers,
          moveTypeView.get(),
          mapPropertyView,
          layerProperty,
          chipSetProperty.get(),
          skinView.get(),
          animeEditorView.get(),
          popupTreeView.get(),
          eventDirectionView.get(),
          jobView.get(),
          capabilityEditor.get(),
          attributeView.get(),
          conditionView.get(),
          conditionDetailView.get(),
          grossaryEditor.get(),
          ordersMapEditor.get(),
          eventEditorView.get(),
          ordersView.get(),
          eventEditorView2.get(),
          orderLView.get()};
}

}  // namespace zelvo
