/*
 * Checks how TZETreeDesigner fills TZEPlainTree trees from a TZMLZelvoAPI data set and keeps the
 * models in step when nodes are added, inserted, dropped or deleted. The trees covered are the
 * editor tree, order trees, event packages, materials, color changes, charas, the party, the
 * database lists and the chip-set list. Captions are CP932 in both models and nodes, so sj and u8
 * let the tests be written with UTF-8 literals. dump renders a whole tree as indented "caption
 * [icon]" lines for one-shot comparison. Each node carries its model in GetData, and deletes must
 * find that model rather than trust the node's row, which the stale-node tests check.
 */
#include "editor/core/ZETreeDesigner.h"

#include <gtest/gtest.h>

#include "editor/core/ZEPlainTree.h"
#include "model/ZMLFactory.h"
#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoAnimeModel.h"
#include "model/ZelvoAttributeModel.h"
#include "model/ZelvoChangeColorModel.h"
#include "model/ZelvoCharaModel.h"
#include "model/ZelvoCharaModelList.h"
#include "model/ZelvoCollisionModel.h"
#include "model/ZelvoCollisionModelList.h"
#include "model/ZelvoConditionModel.h"
#include "model/ZelvoConditionModelList.h"
#include "model/ZelvoDAnimationModel.h"
#include "model/ZelvoDAnimationModelList.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoEventPackageList.h"
#include "model/ZelvoEventPackageModel.h"
#include "model/ZelvoJobModel.h"
#include "model/ZelvoMapChipSetListControl.h"
#include "model/ZelvoMapChipSetModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoMoveTypeList.h"
#include "model/ZelvoMoveTypeModel.h"
#include "model/ZelvoOrderModel.h"
#include "model/ZelvoPartyModel.h"
#include "model/ZelvoStylePackage.h"
#include "platform/core/Cp932.h"
#include "support/TestGameData.h"
#include "tools/DefaultGame.h"

namespace zelvo {
namespace {

// Converts a UTF-8 literal to the CP932 bytes the models and trees store.
std::string sj(const std::string& utf8) { return Cp932::fromUtf8(utf8); }
std::string u8(const std::string& cp932) { return Cp932::toUtf8(cp932); }

// One line per node: two spaces per level, the caption in UTF-8, then the icon.
void dump(const IZETreeNode& node, int depth, std::vector<std::string>& out) {
  // Depth 2 yields four leading spaces; the caption is turned back into UTF-8 and the icon index
  // follows in brackets.
  out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + u8(node.GetCaption()) + " [" +
                std::to_string(node.GetIcon()) + "]");
  // Recurses depth-first, so children are listed right under their parent.
  for (int32_t i = 0; i < node.GetChildCount(); ++i) dump(*node.GetChild(i), depth + 1, out);
}

std::vector<std::string> dump(const IZETree& tree) {
  std::vector<std::string> out;
  // Every top-level node starts at depth 0, with its subtree following it.
  for (int32_t i = 0; i < tree.GetTopLevelCount(); ++i) dump(*tree.GetTopLevel(i), 0, out);
  return out;
}

class TreeDesignerTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the api exists before factory and designer
  // are taken from it.
  std::shared_ptr<TZMLZelvoAPI> api = std::make_shared<TZMLZelvoAPI>();
  IZMLFactory& factory = *api->GetFactory();
  TZETreeDesigner designer{api};
  TZEPlainTree tree;

  template <class M>
  std::shared_ptr<M> named(std::shared_ptr<M> model, const std::string& utf8) {
    model->SetName(sj(utf8).c_str());
    return model;
  }
  // The tests count on CreateOrderModel(parent) to attach the new order under parent, as the child
  // counts and IndexOfChild lookups below show.
  std::shared_ptr<IZelvoOrderModel> order(const std::shared_ptr<IZelvoOrderModel>& parent, int32_t type,
                                          const std::string& name) {
    auto o = named(factory.CreateOrderModel(parent), name);
    o->SetType(type);
    return o;
  }
  // Registers the package in the api's event package list after filling it with named events.
  std::shared_ptr<IZelvoEventPackageModel> package(const std::string& name, std::vector<std::string> events) {
    auto p = named(factory.CreateEventPackageModel(), name);
    for (const std::string& e : events) p->Add(named(factory.CreateEventModel(), e));
    api->GetEventPackageList()->Add(p);
    return p;
  }
  // A template node as the order list window holds them.
  IZETreeNode& templateNode(TZEPlainTree& templates, const std::string& caption, int32_t icon) {
    IZETreeNode* node = templates.AddChild(nullptr, sj(caption));
    node->SetIcon(icon);
    return *node;
  }
};

TEST_F(TreeDesignerTest, MainTreeListsEveryEditorWithItsCode) {
  // This leftover node must be gone after BuildEditorTree, which shows that the tree is cleared
  // first.
  tree.AddChild(nullptr, "stale");
  designer.BuildEditorTree(tree);
  EXPECT_EQ(dump(tree), (std::vector<std::string>{
                            "テストプレー [20]", "シナリオ [0]", "マップ [1]", "  移動タイプの設定 [22]",
                            "マップチップ [32]", "共有イベント [2]", "キャラ [3]", "  職業エディタ [21]",
                            "  属性タイプエディタ [24]", "パーティ [19]", "条件エディタ [25]", "アイテム [4]",
                            "スキル [5]", "アニメ [6]", "戦闘シーン [7]", "方向付きアニメーション [8]",
                            "あたり判定 [9]", "素材管理エディタ [18]", "その他 [10]", "  ステータス画面 [11]",
                            "  作業フォルダの編集 [12]", "  プラグインの追加削除 [13]", "  用語エディタ [26]"}));
  // BuildMapRootNode appends one "マップ [1]" node with no children at the end.
  designer.BuildMapRootNode(tree);
  EXPECT_EQ(dump(tree).back(), "マップ [1]");
}

TEST(OrderCodeFromNameTest, FirstContainedTemplateTextGivesTheType) {
  // The caption is matched against the template texts, and the first one contained in it sets the
  // type. When a caption contains both the game-end text and the text-display text, the game-end
  // code 1 wins; a caption with no match, or an empty one, gives 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"ゲームの終了", 1},          {"文章の表示", 2},         {"場所の移動", 4000},
      {"フェードイン", 5100},       {"画面のフェードアウト", 5101}, {"スイッチオン", 1010},
      {"スイッチオフ", 1011},       {"変数値の設定", 1012},    {"フェードアウト後フェードイン", 5100},
      {"文章の表示とゲームの終了", 1}, {"ウェイト", 0},          {"", 0},
  };
  for (const auto& [caption, code] : cases) EXPECT_EQ(OrderCodeFromName(sj(caption)), code) << caption;
}

TEST_F(TreeDesignerTest, OrderCaptionsFollowTheType) {
  auto mapNode = named(factory.CreateMapTreeNode(), "はじまりの村");
  api->GetMapTree()->GetRootNode()->AddTopLevelNode(mapNode);
  // A map node with no name, used to check the ID form of the move caption.
  auto unnamed = factory.CreateMapTreeNode();
  api->GetMapTree()->GetRootNode()->AddTopLevelNode(unnamed);
  // This named map is expected to show in the ID form as well, not by its name.
  auto lower = named(factory.CreateMapTreeNode(), "my object map");
  api->GetMapTree()->GetRootNode()->AddTopLevelNode(lower);

  auto root = factory.CreateOrderModel(nullptr);
  auto text = order(root, 2, "文章");
  text->SetText(sj("こんにちは").c_str());
  auto move = [&](int32_t mapID) {
    auto o = order(root, 4000, "移動");
    o->SetMapID(mapID);
    o->SetFloorID(2);
    o->SetX(64);
    o->SetY(-16);
    return o;
  };
  // Most types show only the name. Type 2 appends its text after a space. Type 4000 gets the
  // "<テスト中>" prefix and shows the map name, the map ID or "無効なマップ", then the layer and
  // coordinates. An unknown type gets the "<未実装>" prefix.
  const std::pair<std::shared_ptr<IZelvoOrderModel>, std::string> cases[] = {
      {order(root, 1, "終了"), "終了"},
      {order(root, 1010, "オン"), "オン"},
      {order(root, 5101, "暗く"), "暗く"},
      {text, "文章 こんにちは"},
      {move(mapNode->GetID()), "<テスト中>移動 はじまりの村 ID2のレイヤ X64 Y-16"},
      {move(unnamed->GetID()), "<テスト中>移動 ID" + std::to_string(unnamed->GetID()) + "のマップ ID2のレイヤ X64 Y-16"},
      {move(lower->GetID()), "<テスト中>移動 ID" + std::to_string(lower->GetID()) + "のマップ ID2のレイヤ X64 Y-16"},
      {move(9999), "<テスト中>移動 無効なマップ ID2のレイヤ X64 Y-16"},
      {order(root, 150000, "新規"), "<未実装>新規"},
  };
  for (const auto& [o, caption] : cases) EXPECT_EQ(u8(designer.DescribeOrder(*o)), caption);

  designer.FillOrderTree(tree, nullptr, root);
  ASSERT_EQ(tree.GetTopLevelCount(), root->GetChildCount());
  // Every pair fits icon = type / 1000 in integer division: for example, 5101 gives 5 and 150000
  // gives 150.
  const std::pair<int32_t, int32_t> typeIcons[] = {{1, 0}, {2, 0}, {1010, 1}, {4000, 4}, {5101, 5}, {150000, 150}};
  for (const auto& [o, caption] : cases) {
    // FillOrderTree adds one top-level node per child of root, in order, so a model's index in
    // root is also its row.
    IZETreeNode* node = tree.GetTopLevel(root->IndexOfChild(o.get()));
    EXPECT_EQ(u8(node->GetCaption()), caption);
    EXPECT_EQ(node->GetData().As<IZelvoOrderModel>(), o);
    for (const auto& [type, icon] : typeIcons)
      if (o->GetType() == type) {
        EXPECT_EQ(node->GetIcon(), icon) << type;
      }
  }
}

TEST_F(TreeDesignerTest, OrderTreeIsFilledRecursivelyAndWithoutAMapTree) {
  auto root = factory.CreateOrderModel(nullptr);
  auto outer = order(root, 5100, "明るく");
  order(outer, 2, "中");
  order(root, 4000, "外");
  TZETreeDesigner noGame;
  // A designer with no data set still describes orders, and a move then always reads "無効なマップ". The
  // empty text of "中" leaves a trailing space, hence the two spaces before "[0]".
  noGame.FillOrderTree(tree, nullptr, root);
  EXPECT_EQ(dump(tree), (std::vector<std::string>{"明るく [5]", "  中  [0]", "<テスト中>外 無効なマップ ID0のレイヤ X0 Y0 [4]"}));
}

TEST_F(TreeDesignerTest, OrdersFromTemplatesTakeTypeNameAndIcon) {
  auto root = factory.CreateOrderModel(nullptr);
  tree.SetTag(root);
  TZEPlainTree templates;
  // The type comes from OrderCodeFromName applied to the template caption. The name is the
  // caption, the icon is copied from the template, and the new order goes under the tree's tag,
  // the root order.
  auto first = designer.AddOrderFromTemplate(tree, nullptr, templateNode(templates, "ゲームの終了", 7));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetType(), 1);
  EXPECT_EQ(root->GetChild(0), first);
  EXPECT_EQ(dump(tree), std::vector<std::string>{"ゲームの終了 [7]"});

  IZETreeNode* firstNode = tree.GetTopLevel(0);
  // Given a node, the new order becomes a child of that node's order.
  auto variable = designer.AddOrderFromTemplate(tree, firstNode, templateNode(templates, "変数値の設定", 1));
  EXPECT_EQ(variable->GetType(), 1012);
  EXPECT_EQ(first->GetChild(0), variable);
  // A caption that matches no template text gets type 0, and its node shows the "<未実装>" prefix.
  auto odd = designer.AddOrderFromTemplate(tree, nullptr, templateNode(templates, "待つ", 3));
  EXPECT_EQ(odd->GetType(), 0);
  EXPECT_EQ(u8(tree.GetTopLevel(1)->GetCaption()), "<未実装>待つ");

  // A refill describes from the model: icons follow the type.
  TZEPlainTree refilled;
  // On a refill the icons come from the type instead of the template: 1 gives 0, 1012 gives 1 and
  // 0 gives 0.
  designer.FillOrderTree(refilled, nullptr, root);
  EXPECT_EQ(dump(refilled), (std::vector<std::string>{"ゲームの終了 [0]", "  変数値の設定 [1]", "<未実装>待つ [0]"}));
}

TEST_F(TreeDesignerTest, DescribingAgainBuildsFromTheModelNotTheCaption) {
  auto root = factory.CreateOrderModel(nullptr);
  tree.SetTag(root);
  TZEPlainTree templates;
  auto text = designer.AddOrderFromTemplate(tree, nullptr, templateNode(templates, "文章の表示", 0));
  text->SetText(sj("よろしく").c_str());
  IZETreeNode* node = tree.GetTopLevel(0);
  // Describing the node twice must not stack the text onto the caption again.
  designer.DescribeOrderNode(*node);
  designer.DescribeOrderNode(*node);
  TZEPlainTree fresh;
  designer.FillOrderTree(fresh, nullptr, root);
  EXPECT_EQ(node->GetCaption(), fresh.GetTopLevel(0)->GetCaption());
  EXPECT_EQ(u8(node->GetCaption()), "文章の表示 よろしく");
}

TEST_F(TreeDesignerTest, InsertedOrdersGoRightAfterTheNode) {
  auto root = factory.CreateOrderModel(nullptr);
  auto a = order(root, 1, "A");
  auto b = order(root, 1, "B");
  tree.SetTag(root);
  designer.FillOrderTree(tree, nullptr, root);
  TZEPlainTree templates;
  IZETreeNode& fadeIn = templateNode(templates, "フェードイン", 5);

  // The new order goes right after the given node's order as a sibling, and its node is selected.
  auto middle = designer.InsertOrderFromTemplate(tree, tree.GetTopLevel(0), fadeIn);
  ASSERT_TRUE(middle);
  EXPECT_EQ(root->GetChild(1), middle);
  EXPECT_EQ(middle->GetParent(), root);
  EXPECT_EQ(tree.GetSelected(), tree.GetTopLevel(1));
  auto last = designer.InsertOrderFromTemplate(tree, tree.GetTopLevel(2), fadeIn);
  EXPECT_EQ(root->GetChild(3), last);
  EXPECT_EQ(dump(tree), (std::vector<std::string>{"A [0]", "フェードイン [5]", "B [0]", "フェードイン [5]"}));

  // With no node given, the order is appended at the end of the root.
  auto top = designer.InsertOrderFromTemplate(tree, nullptr, fadeIn);
  EXPECT_EQ(root->GetChildCount(), 5);
  EXPECT_EQ(root->GetChild(4), top);

  // Deletes both the node and its model; the later order "B" moves up to row 1.
  designer.DeleteOrderNode(tree, tree.GetTopLevel(1));
  EXPECT_EQ(root->GetChildCount(), 4);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(u8(tree.GetTopLevel(1)->GetCaption()), "B");
  EXPECT_EQ(root->GetChild(0), a);
}

TEST_F(TreeDesignerTest, OrderRoutinesWithoutATagOrWithAStaleNodeChangeNothing) {
  TZEPlainTree templates;
  // With no tag on the tree there is no root order, so nothing is made or shown.
  EXPECT_EQ(designer.AddOrderFromTemplate(tree, nullptr, templateNode(templates, "文章の表示", 0)), nullptr);
  EXPECT_EQ(tree.GetTopLevelCount(), 0);

  auto root = factory.CreateOrderModel(nullptr);
  order(root, 1, "A");
  order(root, 1, "B");
  tree.SetTag(root);
  designer.FillOrderTree(tree, nullptr, root);
  root->DeleteChild(0);  // changed elsewhere: the first node no longer matches
  // Node 0's model is no longer root's child at that row, so the delete is refused and both the
  // model and the tree stay unchanged.
  designer.DeleteOrderNode(tree, tree.GetTopLevel(0));
  EXPECT_EQ(root->GetChildCount(), 1);
  EXPECT_EQ(tree.GetTopLevelCount(), 2);
  // Reads the first template node made above through the returned pointer; an insert after a stale
  // node is refused the same way.
  EXPECT_EQ(designer.InsertOrderFromTemplate(tree, tree.GetTopLevel(0), templates.GetTopLevel(0)[0]), nullptr);
  EXPECT_EQ(root->GetChildCount(), 1);
}

TEST_F(TreeDesignerTest, EventTreeShowsPackagesAndTheirEvents) {
  package("村", {"村人", "長老"});
  package("迷子", {"犬"});
  auto looseModel = std::make_shared<TZelvoEventPackageModel>(-1, api.get());
  looseModel->SetName(sj("ローカル").c_str());
  api->GetEventPackageList()->Add(looseModel);
  designer.FillEventTree(tree);
  // Packages show icon 15 and events icon 2. A package whose ID is -1 shows icon 31 even though it
  // is in the list.
  EXPECT_EQ(dump(tree), (std::vector<std::string>{"村 [15]", "  村人 [2]", "  長老 [2]", "迷子 [15]", "  犬 [2]",
                                                  "ローカル [31]"}));
  // The node data is the event model itself, not a copy.
  EXPECT_EQ(tree.GetTopLevel(0)->GetChild(1)->GetData().As<IZelvoEventModel>(),
            api->GetEventPackageList()->GetItem(0)->GetItem(1));
}

TEST_F(TreeDesignerTest, NewEventGoesIntoThePackageOfTheSelection) {
  auto village = package("村", {"村人"});
  auto local = std::make_shared<TZelvoEventPackageModel>(-1, api.get());
  api->GetEventPackageList()->Add(local);
  designer.FillEventTree(tree);

  // With nothing selected, NewEvent adds no event.
  designer.NewEvent(tree);  // nothing selected
  EXPECT_EQ(village->GetCount(), 1);

  // With an event selected, the new event goes into that event's package.
  tree.SetSelected(tree.GetTopLevel(0)->GetChild(0));
  designer.NewEvent(tree);
  ASSERT_EQ(village->GetCount(), 2);
  EXPECT_EQ(u8(tree.GetSelected()->GetCaption()), "新規イベント");
  EXPECT_EQ(tree.GetSelected()->GetParent(), tree.GetTopLevel(0));
  EXPECT_EQ(tree.GetSelected()->GetData().As<IZelvoEventModel>(), village->GetItem(1));

  // With a package node selected, the new event goes into that package; this also works for the
  // package whose ID is -1.
  tree.SetSelected(tree.GetTopLevel(1));
  designer.NewEvent(tree);
  EXPECT_EQ(local->GetCount(), 1);
  EXPECT_EQ(tree.GetTopLevel(1)->GetChildCount(), 1);
}

TEST_F(TreeDesignerTest, PackageNodeDependsOnTheListGiven) {
  auto listed = package("村", {"村人"});
  auto other = named(factory.CreateEventPackageModel(), "外");
  other->Add(factory.CreateEventModel());
  auto list = api->GetEventPackageList();
  // A package from the given list gets icon 15. One missing from that list gets icon -1 and no
  // event nodes, and with no list at all it gets icon 31. A null package adds no node.
  EXPECT_EQ(designer.AddEventPackageNode(tree, nullptr, list, listed)->GetIcon(), 15);
  EXPECT_EQ(designer.AddEventPackageNode(tree, nullptr, list, other)->GetIcon(), -1);
  EXPECT_EQ(designer.AddEventPackageNode(tree, nullptr, nullptr, other)->GetIcon(), 31);
  EXPECT_EQ(designer.AddEventPackageNode(tree, nullptr, list, nullptr), nullptr);
  EXPECT_EQ(tree.GetTopLevel(0)->GetChildCount(), 1);
  EXPECT_EQ(tree.GetTopLevel(1)->GetChildCount(), 0);
  EXPECT_EQ(tree.GetTopLevel(2)->GetChildCount(), 1);
}

TEST_F(TreeDesignerTest, EventsAndPackagesAreCreatedAndDeletedWithTheirNodes) {
  auto village = package("村", {"村人", "長老"});
  designer.FillEventTree(tree);
  // The new package is appended to the list and its node is selected.
  designer.NewEventPackage(tree);
  auto list = api->GetEventPackageList();
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(tree.GetSelected(), tree.GetTopLevel(1));
  EXPECT_EQ(dump(tree).back(), "新規パッケージ [15]");
  EXPECT_EQ(u8(list->GetItem(1)->GetNameBytes()), "新規パッケージ") << "the model is named as its node";

  // Removes the first event from both the package and its node.
  designer.DeleteEvent(tree, tree.GetTopLevel(0)->GetChild(0));
  ASSERT_EQ(village->GetCount(), 1);
  EXPECT_EQ(u8(village->GetItem(0)->GetNameBytes()), "長老");
  EXPECT_EQ(tree.GetTopLevel(0)->GetChildCount(), 1);

  designer.DeleteEventPackage(tree, tree.GetTopLevel(0));
  EXPECT_EQ(list->GetCount(), 1);
  // After the first package is deleted, the remaining node still refers to the package left in the
  // list.
  EXPECT_EQ(list->GetItem(0)->GetID(), tree.GetTopLevel(0)->GetData().model->GetID());
  // Null nodes are ignored by both deletes.
  designer.DeleteEventPackage(tree, nullptr);
  designer.DeleteEvent(tree, nullptr);
  EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(TreeDesignerTest, StaleNodesNeverDeleteAnotherModel) {
  package("一", {});
  package("二", {});
  designer.FillEventTree(tree);
  api->GetEventPackageList()->Delete(0);  // the list moved on; node 0 stands for a gone package
  // Node 0's package is gone from the list, so the delete is refused and the tree keeps both rows.
  designer.DeleteEventPackage(tree, tree.GetTopLevel(0));
  EXPECT_EQ(api->GetEventPackageList()->GetCount(), 1);
  EXPECT_EQ(tree.GetTopLevelCount(), 2);
  // Its row is past the list's end, but its package is still listed: that is the one deleted.
  designer.DeleteEventPackage(tree, tree.GetTopLevel(1));
  EXPECT_EQ(api->GetEventPackageList()->GetCount(), 0);
  EXPECT_EQ(tree.GetTopLevelCount(), 1);
}

TEST_F(TreeDesignerTest, DeletesFindTheirModelWhenTheRowsDoNotFollowTheList) {
  // As the map editor shows them: the map's own package first, then the shared ones.
  auto village = package("村", {"村人", "長老"});
  auto woods = package("森", {"熊"});
  auto local = named(factory.CreateEventPackageModel(), "ローカル");
  local->Add(named(factory.CreateEventModel(), "宝箱"));
  auto list = api->GetEventPackageList();
  // The map's own package sits at row 0 and is in no list, so the tree's rows are one ahead of the
  // list's.
  designer.AddEventPackageNode(tree, nullptr, nullptr, local);
  designer.AddEventPackageNode(tree, nullptr, list, village);
  designer.AddEventPackageNode(tree, nullptr, list, woods);
  ASSERT_EQ(tree.GetTopLevel(1)->GetChildCount(), 2);

  // Deletes the second event of the village package, found through the node's model rather than
  // its row.
  designer.DeleteEvent(tree, tree.GetTopLevel(1)->GetChild(1));
  ASSERT_EQ(village->GetCount(), 1);
  EXPECT_EQ(u8(village->GetItem(0)->GetNameBytes()), "村人");
  designer.DeleteEvent(tree, tree.GetTopLevel(0)->GetChild(0));
  EXPECT_EQ(local->GetCount(), 0);
  EXPECT_EQ(tree.GetTopLevel(0)->GetChildCount(), 0);

  // Row 2 holds the woods package, which is list entry 1; it is the one removed, and the village
  // package stays.
  designer.DeleteEventPackage(tree, tree.GetTopLevel(2));
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetItem(0), village);
  designer.DeleteEventPackage(tree, tree.GetTopLevel(0));  // the map's own package is in no list
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(tree.GetTopLevelCount(), 2);
}

TEST_F(TreeDesignerTest, MaterialTreeMarksLostAndNewItems) {
  auto root = api->GetMaterialRoot();
  auto pictures = named(api->GetImageMaterials(), "画像素材");
  auto lost = named(factory.CreateStyleModel(1001), "a.bmp");
  lost->SetMissingFlag(true);
  auto both = named(factory.CreateStyleModel(1001), "b.bmp");
  both->SetMissingFlag(true);
  both->SetNewFlag(true);
  auto fresh = named(factory.CreateStyleModel(4001), "c.avi");
  fresh->SetNewFlag(true);
  auto inner = named(factory.CreateStylePackage(), "中");
  inner->Add(named(factory.CreateStyleModel(1001), "d.bmp"));
  pictures->Add(lost);
  pictures->Add(both);
  pictures->Add(fresh);
  pictures->Add(inner);
  designer.FillMaterialTree(tree, nullptr);
  // Packages show icon 18 and items icon 16. A missing item gets "<迷子>" and a new one "<New!>", in
  // that order when both flags are set; nested packages are filled recursively.
  EXPECT_EQ(dump(tree), (std::vector<std::string>{"画像素材 [18]", "  a.bmp<迷子> [16]", "  b.bmp<迷子><New!> [16]",
                                                  "  c.avi<New!> [16]", "  中 [18]", "    d.bmp [16]"}));
  // Removes the item from its parent package, so "c.avi" moves up to index 1.
  designer.DeleteChildNode(tree, tree.GetTopLevel(0)->GetChild(1));
  EXPECT_EQ(pictures->GetCount(), 3);
  EXPECT_EQ(pictures->GetItem(1), fresh);
  // A top-level node has no parent package, so the material root keeps its one entry.
  designer.DeleteChildNode(tree, tree.GetTopLevel(0));  // no parent: nothing to take it from
  EXPECT_EQ(root->GetCount(), 1);
}

TEST_F(TreeDesignerTest, ColorChangeCaptions) {
  struct Case {
    bool topLeft, ignoreAlpha;
    uint32_t source, target;
    const char* caption;
  };
  // Using the top-left color overrides everything else. Ignoring the source alpha shows "@@"
  // instead of its top two hex digits. A target of exactly 0 reads "透明", and any other value is
  // printed as eight uppercase hex digits, so 1 becomes 00000001.
  const Case cases[] = {
      {true, true, 0x12345678, 0, "左上の色を透明に"},
      {false, true, 0xFF00ABCD, 0x80FFFFFF, "@@00ABCDを80FFFFFFに"},
      {false, false, 0x0000ABCD, 0xFF000000, "0000ABCDをFF000000に"},
      {false, false, 0xFFFFFFFF, 1, "FFFFFFFFを00000001に"},
  };
  for (const Case& c : cases) {
    TZelvoChangeColorModel entry(-1);
    entry.SetUseTopLeftColor(c.topLeft);
    entry.SetIgnoreSourceAlpha(c.ignoreAlpha);
    entry.SetSourceColor(static_cast<int32_t>(c.source));
    entry.SetTargetColor(static_cast<int32_t>(c.target));
    EXPECT_EQ(u8(TZETreeDesigner::ChangeColorCaption(entry)), c.caption);
  }
}

TEST_F(TreeDesignerTest, ColorChangesAreAddedAndDeleted) {
  auto material = factory.CreateStyleModel(4001);
  // A color change starts with the alpha ignored and a source and target of 0, which the caption
  // of the one added through the designer shows.
  material->AddColorChange()->SetTargetColor(0x11);
  designer.FillColorChangeList(tree, material);
  designer.AddColorChange(tree, material);
  ASSERT_EQ(material->GetColorChangeCount(), 2);
  EXPECT_EQ(dump(tree), (std::vector<std::string>{"@@000000を00000011に [-1]", "@@000000を透明に [-1]"}));
  // With nothing selected, no color change is deleted.
  designer.DeleteColorChange(tree, material);  // nothing selected
  tree.SetSelected(tree.GetTopLevel(0));
  // Deletes the selected first entry, which leaves the one added by the designer, whose target is
  // 0.
  designer.DeleteColorChange(tree, material);
  EXPECT_EQ(material->GetColorChangeCount(), 1);
  EXPECT_EQ(material->GetColorChange(0)->GetTargetColor(), 0);
  EXPECT_EQ(tree.GetTopLevelCount(), 1);
}

class CharaTreeTest : public TreeDesignerTest {
 protected:
  // Two collisions, one direction animation and a picture, so a chara can be given the first of
  // each list and later a second choice.
  void SetUp() override {
    api->GetCollisionList()->Add(named(factory.CreateCollisionModel(), "箱"));
    api->GetCollisionList()->Add(named(factory.CreateCollisionModel(), "小箱"));
    api->GetDAnimationList()->Add(named(factory.CreateDAnimationModel(), "歩き"));
    named(api->GetImageMaterials(), "画像素材");
    picture = named(factory.CreateStyleModel(1001), "hero.bmp");
    api->GetMaterialRoot()->Add(picture);
  }
  std::shared_ptr<IZelvoMaterialModel> picture;
};

TEST_F(CharaTreeTest, CharaWithoutPartsGetsTheFirstOfEachList) {
  auto hero = named(factory.CreateCharaModel(), "勇者");
  api->GetCharaList()->Add(hero);
  designer.FillCharaTree(tree, nullptr);
  // Detail nodes come in a fixed order: collision, direction animation, material and capability.
  // The first entry of the material root is the image package named here, so the material shows
  // its name.
  EXPECT_EQ(dump(tree), (std::vector<std::string>{"勇者 [3]", "  箱 [9]", "  歩き [8]", "  画像素材 [16]", "  能力 [23]"}));
  EXPECT_EQ(hero->GetCollision(), api->GetCollisionList()->GetItem(0));
  EXPECT_EQ(hero->GetDAnimation(), api->GetDAnimationList()->GetItem(0));
  EXPECT_EQ(hero->GetMaterial(), api->GetMaterialRoot()->GetItem(0));
  EXPECT_EQ(tree.GetTopLevel(0)->GetChild(3)->GetData().As<IZelvoCapabilityModel>(), hero->GetCapability());
}

TEST_F(CharaTreeTest, EmptyListsGiveNoPartNodes) {
  auto empty = std::make_shared<test::TestGameData>();  // its lists and material root are empty
  TZETreeDesigner bare(empty);
  auto chara = factory.CreateCharaModel();
  IZETreeNode* node = tree.AddChild(nullptr, "x");
  // With empty lists there is nothing to link, so no detail node is added and the chara keeps a
  // null collision.
  bare.FillCharaDetails(tree, node, chara);
  EXPECT_EQ(node->GetChildCount(), 0);
  EXPECT_EQ(chara->GetCollision(), nullptr);
}

TEST_F(CharaTreeTest, DroppedPartsAreLinkedToTheChara) {
  auto hero = named(factory.CreateCharaModel(), "勇者");
  api->GetCharaList()->Add(hero);
  designer.FillCharaTree(tree, nullptr);
  TZEPlainTree parts;
  designer.FillCollisionTree(parts, nullptr);
  // The parts tree holds the two collisions at rows 0 and 1, then the material root's entries,
  // with the picture at row 3.
  designer.FillMaterialPackageTree(parts, api->GetMaterialRoot(), nullptr);

  IZETreeNode* heroNode = tree.GetTopLevel(0);
  // Dropping onto a detail node works like dropping onto the chara node. The collision detail's
  // caption is updated in place, so the node count stays four.
  designer.DropChildNode(tree, heroNode->GetChild(1), parts.GetTopLevel(1));  // onto a detail node
  EXPECT_EQ(hero->GetCollision(), api->GetCollisionList()->GetItem(1));
  EXPECT_EQ(u8(heroNode->GetChild(0)->GetCaption()), "小箱");
  EXPECT_EQ(heroNode->GetChildCount(), 4);

  designer.DropChildNode(tree, heroNode, parts.GetTopLevel(3));  // the picture
  EXPECT_EQ(hero->GetMaterial(), picture);
  EXPECT_EQ(u8(heroNode->GetChild(2)->GetCaption()), "hero.bmp");

  IZETreeNode* capability = heroNode->GetChild(3);
  // None of these drops changes anything: the capability is not a part a chara holds, the target
  // is not a chara, or there is no target.
  designer.DropChildNode(tree, heroNode, capability);  // not a part a chara holds
  designer.DropChildNode(tree, parts.GetTopLevel(0), parts.GetTopLevel(1));  // not a chara
  designer.DropChildNode(tree, nullptr, parts.GetTopLevel(1));
  EXPECT_EQ(heroNode->GetChildCount(), 4);
  EXPECT_EQ(hero->GetCollision(), api->GetCollisionList()->GetItem(1));
}

TEST_F(CharaTreeTest, CharasAreCreatedAndDeletedFromAnyOfTheirNodes) {
  api->GetCharaList()->Add(named(factory.CreateCharaModel(), "勇者"));
  designer.FillCharaTree(tree, nullptr);
  // The new chara is appended to the list and gets its four detail nodes at once.
  auto made = designer.NewChara(tree);
  ASSERT_TRUE(made);
  EXPECT_EQ(api->GetCharaList()->GetCount(), 2);
  EXPECT_EQ(tree.GetTopLevel(1)->GetData().As<IZelvoCharaModel>(), made);
  EXPECT_EQ(tree.GetTopLevel(1)->GetChildCount(), 4);

  // Selecting one of a chara's detail nodes is enough to delete that chara.
  tree.SetSelected(tree.GetTopLevel(0)->GetChild(3));
  designer.DeleteSelectedChara(tree);
  ASSERT_EQ(api->GetCharaList()->GetCount(), 1);
  EXPECT_EQ(api->GetCharaList()->GetItem(0), made);
  EXPECT_EQ(tree.GetSelected(), nullptr);
  EXPECT_EQ(tree.GetTopLevelCount(), 1);
  // The selection was cleared by the delete before, so this call deletes nothing.
  designer.DeleteSelectedChara(tree);
  EXPECT_EQ(api->GetCharaList()->GetCount(), 1);
}

TEST_F(CharaTreeTest, PartyMembersAreAddedAndRemoved) {
  auto hero = named(factory.CreateCharaModel(), "勇者");
  auto mage = named(factory.CreateCharaModel(), "魔法使い");
  api->GetCharaList()->Add(hero);
  api->GetCharaList()->Add(mage);
  TZEPlainTree charas;
  designer.FillPartyCharaList(charas, nullptr);
  EXPECT_EQ(dump(charas), (std::vector<std::string>{"勇者 [3]", "魔法使い [3]"}));
  // Members are appended in call order, so the mage comes first; a null node is ignored.
  designer.AddPartyMember(tree, charas.GetTopLevel(1));
  designer.AddPartyMember(tree, charas.GetTopLevel(0));
  designer.AddPartyMember(tree, nullptr);
  auto party = api->GetParty();
  ASSERT_EQ(party->GetCount(), 2);
  EXPECT_EQ(party->GetItem(0), mage);
  TZEPlainTree refilled;
  designer.FillPartyTree(refilled, nullptr);
  // A refill from the party must match the tree the adds built node for node.
  EXPECT_EQ(dump(refilled), dump(tree));

  tree.SetSelected(tree.GetTopLevel(0));
  // Removes the selected member from the party and the tree, then clears the selection.
  designer.RemoveSelectedPartyMember(tree);
  ASSERT_EQ(party->GetCount(), 1);
  EXPECT_EQ(party->GetItem(0), hero);
  EXPECT_EQ(dump(tree), std::vector<std::string>{"勇者 [3]"});
  EXPECT_EQ(tree.GetSelected(), nullptr);
}

TEST_F(TreeDesignerTest, DatabaseListsAreCreatedAndDeleted) {
  struct Case {
    std::function<void(IZETree&)> create, remove, fill;
    std::function<int32_t()> count;
    const char* caption;
    int32_t icon;
  };
  const Case cases[] = {
      {[&](IZETree& t) { designer.NewAttribute(t); }, [&](IZETree& t) { designer.DeleteAttribute(t); },
       [&](IZETree& t) { designer.FillAttributeTree(t, nullptr); }, [&] { return api->GetAttributeList()->GetCount(); },
       "新規属性タイプ", 24},
      {[&](IZETree& t) { designer.NewJob(t); }, [&](IZETree& t) { designer.DeleteJob(t); },
       [&](IZETree& t) { designer.FillJobTree(t, nullptr); }, [&] { return api->GetJobList()->GetCount(); }, "新規職業",
       21},
      {[&](IZETree& t) { designer.NewCondition(t); }, [&](IZETree& t) { designer.DeleteCondition(t); },
       [&](IZETree& t) { designer.FillConditionTree(t, nullptr); }, [&] { return api->GetConditionList()->GetCount(); },
       "新規条件", 25},
  };
  for (const Case& c : cases) {
    TZEPlainTree t;
    // Each New call appends an entry named with the case's caption and selects its node.
    c.create(t);
    c.create(t);
    EXPECT_EQ(c.count(), 2) << c.caption;
    TZEPlainTree refilled;
    c.fill(refilled);
    EXPECT_EQ(dump(refilled), dump(t)) << c.caption;
    EXPECT_EQ(dump(t).front(), std::string(c.caption) + " [" + std::to_string(c.icon) + "]");
    c.remove(t);  // the second is selected
    EXPECT_EQ(c.count(), 1) << c.caption;
    // The delete before cleared the selection, so this one removes nothing.
    c.remove(t);  // nothing selected any more
    EXPECT_EQ(c.count(), 1) << c.caption;
    EXPECT_EQ(t.GetTopLevelCount(), 1) << c.caption;
  }
}

TEST_F(TreeDesignerTest, ConditionItemsComeFromTheSelectedTemplate) {
  auto condition = factory.CreateConditionModel();
  TZEPlainTree templates;
  templateNode(templates, "スイッチ", 25);
  templateNode(templates, "変数", 25);
  // With no template selected, no condition item is added.
  designer.AddConditionItem(tree, templates, condition);  // no template selected
  EXPECT_EQ(condition->GetCount(), 0);
  templates.SetSelected(templates.GetTopLevel(1));
  designer.AddConditionItem(tree, templates, condition);
  templates.SetSelected(templates.GetTopLevel(0));
  designer.AddConditionItem(tree, templates, condition);
  ASSERT_EQ(condition->GetCount(), 2);
  // The kind matches the selected template's row in both calls (row 1 gives 1, row 0 gives 0), and
  // the name is the template's caption.
  EXPECT_EQ(condition->GetItem(0)->GetKind(), 1);
  EXPECT_EQ(u8(condition->GetItem(0)->GetName()), "変数");
  EXPECT_EQ(condition->GetItem(1)->GetKind(), 0);
  TZEPlainTree refilled;
  designer.FillConditionNodes(refilled, nullptr, condition);
  EXPECT_EQ(dump(refilled), dump(tree));

  tree.SetSelected(tree.GetTopLevel(0));
  // Removes the selected first item, which leaves the one with kind 0.
  designer.DeleteConditionItem(tree, condition);
  ASSERT_EQ(condition->GetCount(), 1);
  EXPECT_EQ(condition->GetItem(0)->GetKind(), 0);
  EXPECT_EQ(dump(tree), std::vector<std::string>{"スイッチ [25]"});
}

TEST_F(TreeDesignerTest, CollisionsDirectionAnimationsAndSharedOrders) {
  // The new collision's node is added at the top level and selected.
  designer.NewCollision(tree);
  EXPECT_EQ(tree.GetSelected(), tree.GetTopLevel(0));
  IZETreeNode* holder = tree.AddChild(nullptr, "holder");
  // The new direction animation's node goes under the given node and is selected.
  designer.NewDAnimation(tree, holder);
  EXPECT_EQ(tree.GetSelected(), holder->GetChild(0));
  EXPECT_EQ(dump(tree), (std::vector<std::string>{"新規あたり判定 [9]", "holder [-1]", "  新規方向付きアニメ [8]"}));
  EXPECT_EQ(api->GetCollisionList()->GetCount(), 1);
  EXPECT_EQ(u8(api->GetDAnimationList()->GetItem(0)->GetNameBytes()), "新規方向付きアニメ");

  TZEPlainTree orders;
  // Creates shared orders in the api's shared order root, each with icon 17 and the same caption.
  auto first = designer.NewSharedOrder(orders, nullptr);
  auto second = designer.NewSharedOrder(orders, orders.GetTopLevel(0));
  auto shared = api->GetSharedOrders();
  ASSERT_EQ(shared->GetChildCount(), 2);
  EXPECT_EQ(shared->GetChild(1), second);
  EXPECT_EQ(dump(orders), (std::vector<std::string>{"新規処理 [17]", "新規処理 [17]"}));
  // Deleting the first node removes its order, so the second one moves to index 0.
  designer.DeleteSharedOrder(orders, orders.GetTopLevel(0));
  EXPECT_EQ(shared->GetChildCount(), 1);
  EXPECT_EQ(shared->GetChild(0), second);
  TZEPlainTree refilled;
  designer.FillSharedOrderTree(refilled, nullptr);
  EXPECT_EQ(dump(refilled), dump(orders));
  // Each new shared order gets its own ID.
  EXPECT_NE(first->GetID(), second->GetID());
}

TEST_F(TreeDesignerTest, EntryListsUseTheEntryIcons) {
  auto animes = api->GetAnimeList();
  animes->Add(named(std::make_shared<TZelvoAnimeModel>(1), "炎"));
  api->GetMoveTypeList()->Add(named(std::make_shared<TZelvoMoveTypeModel>(2), "歩く"));
  IZETreeNode* top = tree.AddChild(nullptr, "top");
  IZETreeNode* anchor = tree.AddChild(top, "anchor");
  // The anime nodes are added after the anchor under the anchor's parent, each with icon 0 and
  // selected icon 1.
  designer.FillAnimeTree(tree, anchor);
  ASSERT_EQ(top->GetChildCount(), 2);
  EXPECT_EQ(top->GetChild(1)->GetIcon(), 0);
  EXPECT_EQ(top->GetChild(1)->GetSelectedIcon(), 1);
  // FillMoveTypeTree takes no parent and appends its nodes at the top level.
  designer.FillMoveTypeTree(tree);
  EXPECT_EQ(dump(tree).back(), "歩く [0]");

  auto chipSets = std::make_shared<TZelvoMapChipSetListControl>();
  chipSets->Add(named(std::make_shared<TZelvoMapChipSetModel>(3), "草原"));
  auto gone = named(std::make_shared<TZelvoMapChipSetModel>(4), "旧");
  gone->SetDeleted(true);
  chipSets->Add(gone);
  TZEPlainTree sets;
  IZETreeNode* parent = sets.AddChild(nullptr, "マップチップ");
  sets.SetSelected(parent);
  // The chip sets are filled under the selected node. A live set has selected icon 1, while a
  // deleted one uses icon 5 for both states.
  designer.FillChipSetList(sets, chipSets);
  ASSERT_EQ(parent->GetChildCount(), 2);
  EXPECT_EQ(parent->GetChild(0)->GetSelectedIcon(), 1);
  EXPECT_EQ(parent->GetChild(1)->GetIcon(), 5);
  EXPECT_EQ(parent->GetChild(1)->GetSelectedIcon(), 5);
}

TEST_F(TreeDesignerTest, WithoutADataSetNothingIsFilledOrMade) {
  // A designer with no data set fills no tree, and its New calls make nothing.
  TZETreeDesigner none;
  none.FillCollisionTree(tree, nullptr);
  none.FillCharaTree(tree, nullptr);
  none.FillEventTree(tree);
  none.FillMaterialTree(tree, nullptr);
  none.NewCollision(tree);
  EXPECT_EQ(none.NewChara(tree), nullptr);
  EXPECT_EQ(none.NewSharedOrder(tree, nullptr), nullptr);
  EXPECT_EQ(tree.GetTopLevelCount(), 0);
  // Once a data set is given, the same call adds a collision to it.
  none.setZMLZelvoAPI(api);
  none.NewCollision(tree);
  EXPECT_EQ(api->GetCollisionList()->GetCount(), 1);
}

TEST(TreeDesignerDefaultGameTest, EveryTreeOfTheBundledGameMatchesItsList) {
  auto api = std::make_shared<TZMLZelvoAPI>();
  // Fills the api with the bundled game data.
  tools::buildDefaultGame(*api);
  TZETreeDesigner designer(api);
  TZEPlainTree charas, events, collisions;
  designer.FillCharaTree(charas, nullptr);
  designer.FillEventTree(events);
  designer.FillCollisionTree(collisions, nullptr);
  ASSERT_GT(api->GetCharaList()->GetCount(), 0);
  EXPECT_EQ(charas.GetTopLevelCount(), api->GetCharaList()->GetCount());
  EXPECT_EQ(events.GetTopLevelCount(), api->GetEventPackageList()->GetCount());
  EXPECT_EQ(collisions.GetTopLevelCount(), api->GetCollisionList()->GetCount());
  // The chara tree lists the charas in the same order as the chara list.
  for (int32_t i = 0; i < charas.GetTopLevelCount(); ++i)
    EXPECT_EQ(charas.GetTopLevel(i)->GetData().As<IZelvoCharaModel>(), api->GetCharaList()->GetItem(i));
}

}  // namespace
}  // namespace zelvo
