/*
 * Drives the database editor windows through simulated clicks, keys and retyping, then checks what
 * reached the models behind them. Each test fills lists through the fixture's api with models made
 * by factory and named with named(). It then builds a view, hands it the fixture's designer, shows
 * it, acts as a person would, and reads the models back. Names go in as CP932 text via sj() and
 * come back through u8(). Message boxes land in boxes.shown, so a test can count warnings and read
 * their text and caption. Model lists live in the shared api, so a window sees whatever earlier
 * steps of the same test added.
 */
#include <QApplication>
#include <QDialog>
#include <functional>
#include <QLineEdit>
#include <QRadioButton>

#include "editor/ZEAttributeView.h"
#include "editor/ZECapabilityEditor.h"
#include "editor/ZECharaView.h"
#include "editor/ZEConditionDetailView.h"
#include "editor/ZEConditionView.h"
#include "editor/ZEDAnimeView.h"
#include "editor/ZEDatabaseViewFixture.h"
#include "editor/DoubleClickOnChosenItem.h"
#include "editor/ZEGrossaryEditor.h"
#include "editor/ZEJobView.h"
#include "editor/ZEPartyView.h"
#include "editor/ZEStatusView.h"
#include "editor/ZEStyleEditorView.h"
#include "input/UserInput.h"
#include "model/ZelvoAttributeModel.h"
#include "model/ZelvoCapabilityModel.h"
#include "model/ZelvoCharaModel.h"
#include "model/ZelvoCharaModelList.h"
#include "model/ZelvoCollisionModel.h"
#include "model/ZelvoCollisionModelList.h"
#include "model/ZelvoConditionModel.h"
#include "model/ZelvoConditionModelList.h"
#include "model/ZelvoDAnimationModel.h"
#include "model/ZelvoDAnimationModelList.h"
#include "model/ZelvoGrossaryModel.h"
#include "model/ZelvoJobModel.h"
#include "model/ZelvoPartyModel.h"

namespace zelvo::test {
namespace {

// Renames a node in place as a person does: a click on it, F2, the new name and Return.
void renameInPlace(QTreeWidget* tree, QTreeWidgetItem* item, const QString& name) {
  // The helper clicks only when the item is not already current, so F2 acts on the right node
  // without a second click on a node that is already chosen.
  if (tree->currentItem() != item) input::click(tree, item);
  input::key(tree, Qt::Key_F2);
  // The in-place editor takes focus when it opens, so the window's focus widget is that editor; if
  // focus stays on the tree, no editor opened.
  QWidget* editor = tree->window()->focusWidget();
  // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
  // failure here.
  ASSERT_NE(editor, tree) << "no editor opened";
  input::retype(editor, name);
  // Return commits the edit, and this is the point at which the view accepts or refuses the new
  // name.
  input::key(editor, Qt::Key_Return);
}

// The editor lists values first and growths after: field 16 carries growth 0, and field 2 shows
// value 2 under the object name "Edit3".
TEST_F(DatabaseViewTest, CapabilityEditorStoresNonNumbersAsOne) {
  auto capability = factory.CreateCapabilityModel();
  capability->SetValue(2, 30);
  TZECapabilityEditor editor;
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("能力エディタ"));
  editor.setModel(capability);
  editor.show();
  EXPECT_EQ(editor.field(2)->text(), QStringLiteral("30"));
  EXPECT_EQ(editor.field(2)->objectName(), QStringLiteral("Edit3"));
  // "abc" is no number, and the check below shows it is stored as 1.
  input::retype(editor.field(0), QStringLiteral("abc"));
  input::retype(editor.field(16), QStringLiteral("9"));
  // Escape hides the editor and writes every field to the model in that one step; field 2 was
  // never touched, so it keeps 30.
  input::key(editor.field(16), Qt::Key_Escape);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(capability->GetValue(0), 1);
  EXPECT_EQ(capability->GetGrowth(0), 9);
  EXPECT_EQ(capability->GetValue(2), 30);

  editor.setModel(nullptr);  // closes at once, writing nothing
  // exec() comes back Rejected instead of blocking, and the growth written earlier stays 9 because
  // nothing is written without a model.
  EXPECT_EQ(editor.exec(), QDialog::Rejected);
  EXPECT_EQ(capability->GetGrowth(0), 9);
}

TEST_F(DatabaseViewTest, AttributeViewWritesOnSelectionChangeAndRenames) {
  api->GetAttributeList()->Add(named(factory.CreateAttributeModel(), "炎"));
  api->GetAttributeList()->Add(named(factory.CreateAttributeModel(), "氷"));
  TZEAttributeView view;
  // Each database view here gets the designer before show(), which is the order every test in this
  // file keeps.
  view.setTreeDesigner(&designer);
  view.show();
  QTreeWidget* tree = view.tree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  input::click(tree, tree->topLevelItem(0));
  // Typed fields reach the model only when the selection moves on, so the click on node 1 below is
  // what writes node 0.
  input::retype(view.field(0), QStringLiteral("x"));
  input::retype(view.field(16), QStringLiteral("12"));
  input::click(tree, tree->topLevelItem(1));
  auto fire = api->GetAttributeList()->GetItem(0);
  // After "x" was typed into field 0, attack 0 of the first node reads 100, and field 16 maps to
  // defence 0.
  EXPECT_EQ(fire->GetAttack(0), 100);
  EXPECT_EQ(fire->GetDefence(0), 12);
  renameInPlace(tree, tree->topLevelItem(1), QStringLiteral("雷"));
  EXPECT_EQ(u8(api->GetAttributeList()->GetItem(1)->GetName()), "雷");
  input::click(view.newButton());
  EXPECT_EQ(api->GetAttributeList()->GetCount(), 3);
  // Delete removes the chosen node, so node 0 is chosen first: the count goes 2, then 3 after New,
  // then 2 again.
  input::click(tree, tree->topLevelItem(0));
  input::click(view.deleteButton());
  EXPECT_EQ(api->GetAttributeList()->GetCount(), 2);
  // Escape on the tree hides the whole view.
  input::key(tree, Qt::Key_Escape);
  EXPECT_FALSE(view.isVisible());
}

TEST_F(DatabaseViewTest, ConditionViewOpensTheDetailOnDoubleClick) {
  auto condition = named(factory.CreateConditionModel(), "扉");
  api->GetConditionList()->Add(condition);
  TZEConditionView view;
  std::vector<std::shared_ptr<IZelvoConditionModel>> opened;
  // The opener records the models it is given, so the test can check that a double click passes
  // the very shared_ptr that sits in the list.
  view.setDetailOpener([&](const std::shared_ptr<IZelvoConditionModel>& c) { opened.push_back(c); });
  view.setTreeDesigner(&designer);
  view.show();
  ASSERT_EQ(view.tree()->topLevelItemCount(), 1);
  input::doubleClick(view.tree(), view.tree()->topLevelItem(0));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], condition);
  input::click(view.newButton());
  EXPECT_EQ(api->GetConditionList()->GetCount(), 2);
}

TEST_F(DatabaseViewTest, ConditionDetailWritesFieldsAndDeletesByKey) {
  auto condition = factory.CreateConditionModel();
  // Two items are added, kind 1 first and then kind 0, each with number 3 and value 7, so the one
  // field can show a different member for each kind.
  for (int kind : {1, 0}) {
    auto item = factory.CreateConditionModelItem();
    item->SetKind(kind);
    item->SetNumber(3);
    item->SetValue(7);
    condition->Add(item);
  }
  TZEConditionDetailView view;
  view.setCondition(condition);
  view.setTreeDesigner(&designer);
  view.show();
  // On show, the first item is chosen, and its kind 1 is listed as "変数".
  EXPECT_EQ(view.itemTree()->currentItem(), view.itemTree()->topLevelItem(0));
  EXPECT_EQ(view.kindList()->currentText(), QStringLiteral("変数"));
  // For the kind-1 item the field shows the value (7); after the switch to the kind-0 item it
  // shows the number (3).
  EXPECT_EQ(view.firstField()->text(), QStringLiteral("7"));
  input::retype(view.firstField(), QStringLiteral("5"));
  // Choosing another item writes the typed 5 into the item left behind.
  input::click(view.itemTree(), view.itemTree()->topLevelItem(1));
  EXPECT_EQ(condition->GetItem(0)->GetValue(), 5);
  EXPECT_EQ(condition->GetItem(0)->GetNumber(), 5);  // the one field stands for both
  EXPECT_EQ(view.firstField()->text(), QStringLiteral("3"));

  // A double click on template 0 appends a new kind-0 item, so the count goes from 2 to 3.
  input::doubleClick(view.templateTree(), view.templateTree()->topLevelItem(0));
  ASSERT_EQ(condition->GetCount(), 3);
  EXPECT_EQ(condition->GetItem(2)->GetKind(), 0);
  // Delete on the item tree removes one item, leaving 2, with a kind-0 item at index 1.
  input::key(view.itemTree(), Qt::Key_Delete);
  ASSERT_EQ(condition->GetCount(), 2);
  EXPECT_EQ(condition->GetItem(1)->GetKind(), 0);
  input::key(view.itemTree(), Qt::Key_Escape);
  EXPECT_FALSE(view.isVisible());
}

TEST_F(DatabaseViewTest, GrossaryEditorShowsAndWritesItsLists) {
  TZEGrossaryEditor fresh;
  // A window with no API set still shows its built-in terms in list 2, one per line.
  EXPECT_EQ(fresh.list(2)->toPlainText(), QStringLiteral("アイテム\nスキル\nステータス\nセーブ\nロード\n終了"));
  auto grossary = api->GetGrossary();
  // List 1 shows text slot 20, which is stored as CP932 with CRLF line ends.
  grossary->SetText(20, sj("斬る\r\n守る\r\n").c_str());
  TZEGrossaryEditor editor;
  editor.setZMLZelvoAPI(api);
  editor.show();
  // The CRLF ends become plain newlines, and the final line end adds no empty line.
  EXPECT_EQ(editor.list(1)->toPlainText(), QStringLiteral("斬る\n守る"));
  // The trailing newline typed here also adds no empty entry, so exactly 2 lines are stored.
  input::retype(editor.list(1), QStringLiteral("突く\n逃げる\n"));
  input::key(editor.list(1), Qt::Key_Escape);
  EXPECT_FALSE(editor.isVisible());
  const auto& lines = grossary->GetLines(20);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(u8(lines[1].c_str()), "逃げる");
}

// One line CP932 cannot hold keeps the window open with the warning and the list as typed, so no
// edit of the list is lost; mended, every line of it is written.
TEST_F(DatabaseViewTest, GrossaryEditorRefusesALineTheFileCannotHold) {
  auto grossary = api->GetGrossary();
  grossary->SetText(20, sj("斬る\r\n守る\r\n").c_str());
  TZEGrossaryEditor editor;
  editor.setZMLZelvoAPI(api);
  editor.show();
  // "€" has no CP932 form, so this text cannot be stored.
  input::retype(editor.list(1), QString::fromUtf8("突く\n€\n逃げる"));
  input::key(editor.list(1), Qt::Key_Escape);
  // The window stays open, which keeps the typed list on screen for mending.
  EXPECT_TRUE(editor.isVisible());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "この名前には使えない文字が含まれています");
  EXPECT_EQ(boxes.shown[0].caption, "用語エディタ");
  EXPECT_EQ(editor.list(1)->toPlainText(), QString::fromUtf8("突く\n€\n逃げる"));
  // Slot 20 still holds the old two lines, so a refused list writes none of its lines.
  ASSERT_EQ(grossary->GetLines(20).size(), 2u);
  EXPECT_EQ(u8(grossary->GetLines(20)[0].c_str()), "斬る");

  // With "€" replaced by "円", all three lines can be stored, and Escape now closes the window and
  // writes them.
  input::retype(editor.list(1), QString::fromUtf8("突く\n円\n逃げる"));
  input::key(editor.list(1), Qt::Key_Escape);
  EXPECT_FALSE(editor.isVisible());
  const auto& lines = grossary->GetLines(20);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(u8(lines[1].c_str()), "円");
}

TEST_F(DatabaseViewTest, DAnimeViewFillsOnShowAndSkipsBadNumbers) {
  auto anime = named(factory.CreateDAnimationModel(), "歩行");
  anime->SetPatternCount(4);
  api->GetDAnimationList()->Add(anime);
  TZEDAnimeView view;
  view.setZMLZelvoAPI(api);
  view.setTreeDesigner(&designer);
  // The tree is filled on show, not on construction, so it is empty here.
  EXPECT_EQ(view.tree()->topLevelItemCount(), 0);
  view.show();
  ASSERT_EQ(view.tree()->topLevelItemCount(), 1);
  // Direction 8 has no toggle, while direction 10 has one and is used below.
  EXPECT_EQ(view.directionToggle(8), nullptr);
  input::click(view.tree(), view.tree()->topLevelItem(0));
  EXPECT_EQ(view.patternCountEdit()->text(), QStringLiteral("4"));
  EXPECT_EQ(view.nameEdit()->text(), QString::fromUtf8("歩行"));
  // "abc" is skipped when the fields are written, so the pattern count stays 4, while 9 frames per
  // step and direction 10 are stored.
  input::retype(view.patternCountEdit(), QStringLiteral("abc"));
  input::retype(view.framesPerStepEdit(), QStringLiteral("9"));
  input::click(view.directionToggle(10));
  // Escape on the frames field writes the edits to the model.
  input::key(view.framesPerStepEdit(), Qt::Key_Escape);
  EXPECT_EQ(anime->GetPatternCount(), 4);
  EXPECT_EQ(anime->GetFramesPerStep(), 9);
  EXPECT_TRUE(anime->GetDirectionEnabled(10));
}

TEST_F(DatabaseViewTest, JobViewLinksTheSelectedConditionAndAttribute) {
  api->GetJobList()->Add(named(factory.CreateJobModel(), "戦士"));
  api->GetJobList()->Add(named(factory.CreateJobModel(), "僧侶"));
  api->GetConditionList()->Add(named(factory.CreateConditionModel(), "昼"));
  api->GetAttributeList()->Add(named(factory.CreateAttributeModel(), "炎"));
  TZEJobView view;
  view.setTreeDesigner(&designer);
  view.show();
  input::click(view.jobTree(), view.jobTree()->topLevelItem(0));
  // Clicks on the condition and attribute trees link the chosen condition and attribute to the job
  // chosen at that moment.
  input::click(view.conditionTree(), view.conditionTree()->topLevelItem(0));
  input::click(view.attributeTree(), view.attributeTree()->topLevelItem(0));
  // Switching to job 1 and back makes the labels reload from job 0, so they show what was stored
  // and not what was last clicked.
  input::click(view.jobTree(), view.jobTree()->topLevelItem(1));
  input::click(view.jobTree(), view.jobTree()->topLevelItem(0));
  EXPECT_EQ(view.conditionName()->text(), QStringLiteral("昼"));
  EXPECT_EQ(view.attributeName()->text(), QStringLiteral("炎"));
  renameInPlace(view.jobTree(), view.jobTree()->topLevelItem(1), QStringLiteral("賢者"));
  EXPECT_EQ(u8(api->GetJobList()->GetItem(1)->GetName()), "賢者");
}

TEST_F(DatabaseViewTest, PartyViewAddsByDropAndRemovesByDeleteKey) {
  api->GetCharaList()->Add(named(factory.CreateCharaModel(), "勇者"));
  TZEPartyView view;
  view.setTreeDesigner(&designer);
  // Unlike the animation view, the character tree is filled before show().
  ASSERT_EQ(view.charaTree()->topLevelItemCount(), 1);
  // The offscreen platform runs no drag between two widgets (QDrag::exec returns at once), so the
  // drop is handed over as the tree's drop handler hands it.
  view.dropChara(view.charaTree()->topLevelItem(0));
  ASSERT_EQ(api->GetParty()->GetCount(), 1);
  ASSERT_EQ(view.partyTree()->topLevelItemCount(), 1);
  view.show();
  // Delete removes the chosen party member, so the member is clicked first; the model and the tree
  // both end empty.
  input::click(view.partyTree(), view.partyTree()->topLevelItem(0));
  input::key(view.partyTree(), Qt::Key_Delete);
  EXPECT_EQ(api->GetParty()->GetCount(), 0);
  EXPECT_EQ(view.partyTree()->topLevelItemCount(), 0);
}

TEST_F(DatabaseViewTest, CharaViewLinksDroppedPartsAndOpensEditors) {
  api->GetCollisionList()->Add(named(factory.CreateCollisionModel(), "人"));
  api->GetCollisionList()->Add(named(factory.CreateCollisionModel(), "大"));
  api->GetCharaList()->Add(named(factory.CreateCharaModel(), "勇者"));
  TZECharaView view;
  std::vector<uint32_t> codes;
  std::vector<std::shared_ptr<IZelvoCapabilityModel>> capabilities;
  // The openers record their arguments, so the test sees which editors a double click would open
  // without any window being made.
  view.setEditorOpener([&](uint32_t code) { codes.push_back(code); });
  view.setCapabilityOpener([&](const std::shared_ptr<IZelvoCapabilityModel>& c) { capabilities.push_back(c); });
  view.setTreeDesigner(&designer);
  view.show();
  // Choice 0 is checked at start, and choice 1 lists the two collision models in the part tree.
  EXPECT_TRUE(view.partsChoice(0)->isChecked());
  input::click(view.partsChoice(1));
  ASSERT_EQ(view.partTree()->topLevelItemCount(), 2);
  QTreeWidgetItem* hero = view.charaTree()->topLevelItem(0);
  // The offscreen platform runs no drag between two widgets (QDrag::exec returns at once), so the
  // drop is handed over as the tree's drop handler hands it.
  view.dropPart(hero, view.partTree()->topLevelItem(1));
  auto chara = api->GetCharaList()->GetItem(0);
  EXPECT_EQ(chara->GetCollision(), api->GetCollisionList()->GetItem(1));

  input::doubleClick(view.partTree(), view.partTree()->topLevelItem(0));
  // Part node 0 asks for the editor with code 9.
  EXPECT_EQ(codes, (std::vector<uint32_t>{9}));
  hero->setExpanded(true);
  // Every child of the hero is double-clicked, and only one of them, the capability node, calls
  // the capability opener, with the character's own capability.
  for (int i = 0; i < hero->childCount(); ++i) input::doubleClick(view.charaTree(), hero->child(i));
  ASSERT_EQ(capabilities.size(), 1u);
  EXPECT_EQ(capabilities[0], chara->GetCapability());

  renameInPlace(view.charaTree(), hero, QStringLiteral("王"));
  EXPECT_EQ(u8(chara->GetName()), "王");
  input::click(view.newButton());
  EXPECT_EQ(api->GetCharaList()->GetCount(), 2);
}

// A double click on the chosen node of the condition and character trees opens its window and
// leaves the node's name alone.
TEST_F(DatabaseViewTest, ADoubleClickOnTheChosenNodeOpensItsWindowWithoutARename) {
  api->GetConditionList()->Add(named(factory.CreateConditionModel(), "扉"));
  api->GetCharaList()->Add(named(factory.CreateCharaModel(), "勇者"));
  TZEConditionView conditions;
  TZECharaView charas;
  // The opener runs a modal dialog, so a double click opens a real window for the shared check to
  // find and close.
  conditions.setDetailOpener([&](const std::shared_ptr<IZelvoConditionModel>&) {
    QDialog detail(&conditions);
    detail.exec();
  });
  // Each case names the editor for the trace, builds its tree, and picks the node and tree that
  // are checked.
  struct Case {
    const char* editor;
    QWidget* view;
    std::function<void()> build;
    std::function<QTreeWidgetItem*()> item;
    std::function<QTreeWidget*()> tree;
  };
  const Case cases[] = {
      {"conditions", &conditions, [&] { conditions.setTreeDesigner(&designer); },
       [&] { return conditions.tree()->topLevelItem(0); }, [&] { return conditions.tree(); }},
      {"characters", &charas, [&] { charas.setTreeDesigner(&designer); },
       [&]() -> QTreeWidgetItem* {
         // The hero's capability node, which opens the capability editor.
         QTreeWidgetItem* hero = charas.charaTree()->topLevelItem(0);
         // Children are looked for only after the hero node is expanded.
         hero->setExpanded(true);
         for (int i = 0; i < hero->childCount(); ++i)
           if (hero->child(i)->data(0, TZETreeWidgetItem::kIconRole).toInt() == ZEIcon::Capability)
             return hero->child(i);
         // Without a capability child this returns null, which the shared check receives as it is.
         return nullptr;
       },
       [&] { return charas.charaTree(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    c.build();
    c.view->show();
    // The callback closes the window that opened so that the check can return; the view is hidden
    // before the next case.
    ExpectADoubleClickOnTheChosenItemOnlyOpensItsWindow(c.tree(), c.item(), [](QWidget* window) { input::closeWindow(window); });
    c.view->hide();
  }
  // Both names are unchanged after the double clicks, so neither one started a rename.
  EXPECT_EQ(u8(api->GetConditionList()->GetItem(0)->GetName()), "扉");
  EXPECT_EQ(u8(api->GetCharaList()->GetItem(0)->GetName()), "勇者");
}

TEST_F(DatabaseViewTest, StatusAndStyleWindowsHaveTheirCaptions) {
  TZEStatusView status;
  EXPECT_EQ(status.windowTitle(), QStringLiteral("ステータス画面の編集"));
  status.show();
  // OK accepts the status dialog and hides it.
  input::click(status.okButton());
  EXPECT_FALSE(status.isVisible());
  EXPECT_EQ(status.result(), QDialog::Accepted);
  TZEStyleEditorView style;
  EXPECT_EQ(style.windowTitle(), QStringLiteral("スタイルエディタ"));
}

// A name typed in place that CP932 cannot hold is refused in every database tree: one warning,
// the model keeps its name, and the node shows it again.
TEST_F(DatabaseViewTest, ANameTypedInPlaceThatTheFilesCannotHoldIsRefusedInEveryTree) {
  api->GetAttributeList()->Add(named(factory.CreateAttributeModel(), "炎"));
  api->GetJobList()->Add(named(factory.CreateJobModel(), "戦士"));
  api->GetCharaList()->Add(named(factory.CreateCharaModel(), "勇者"));
  api->GetConditionList()->Add(named(factory.CreateConditionModel(), "扉"));
  TZEAttributeView attributes;
  TZEJobView jobs;
  TZECharaView charas;
  TZEConditionView conditions;
  struct Case {
    const char* editor;
    QWidget* view;
    std::function<void()> build;
    std::function<QTreeWidget*()> tree;
    std::function<std::string()> name;
  };
  const Case cases[] = {
      {"attributes", &attributes, [&] { attributes.setTreeDesigner(&designer); }, [&] { return attributes.tree(); },
       [&] { return u8(api->GetAttributeList()->GetItem(0)->GetName()); }},
      {"jobs", &jobs, [&] { jobs.setTreeDesigner(&designer); }, [&] { return jobs.jobTree(); },
       [&] { return u8(api->GetJobList()->GetItem(0)->GetName()); }},
      {"characters", &charas, [&] { charas.setTreeDesigner(&designer); }, [&] { return charas.charaTree(); },
       [&] { return u8(api->GetCharaList()->GetItem(0)->GetName()); }},
      {"conditions", &conditions, [&] { conditions.setTreeDesigner(&designer); }, [&] { return conditions.tree(); },
       [&] { return u8(api->GetConditionList()->GetItem(0)->GetName()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    // The box list is cleared for each case, so each tree must show exactly one warning on its
    // own.
    boxes.shown.clear();
    c.build();
    c.view->show();
    QTreeWidget* tree = c.tree();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* item = tree->topLevelItem(0);
    // The name is read before the rename, so both the model and the node can be checked against it
    // afterwards.
    const std::string before = c.name();
    renameInPlace(tree, item, QString::fromUtf8("村€"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "この名前には使えない文字が含まれています");
    EXPECT_EQ(c.name(), before);
    EXPECT_EQ(item->text(0).toStdString(), before);
    // A name that CP932 can hold goes through, and no second warning appears.
    renameInPlace(tree, item, QString::fromUtf8("村"));
    EXPECT_EQ(c.name(), "村");
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Each view is hidden before the next case shows its own.
    c.view->hide();
  }
}

}  // namespace
}  // namespace zelvo::test
