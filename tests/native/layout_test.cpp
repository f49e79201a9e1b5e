// The builder that reads window tables: rows made in order, handlers bound before the sizing, and
// rows that cannot be built refused with their name.
#include <gtest/gtest.h>

#include "base/Layout.h"
#include "framework/skin/suiButton.h"

using namespace qev;

TEST(Layout, RowsAreMadeInOrderAndTheWindowIsSizedOnceBound) {
  TForm window(nullptr);
  // Rows use designated fields; any field a row leaves out keeps the control's own default.
  const TLayoutRow rows[] = {
      {.Name = "strip", .Kind = TKind::Panel, .Bounds = Bounds(1, 2, 30, 40), .Color = ColorRGB(1, 2, 3)},
      {.Name = "ok",
       .Kind = TKind::Button,
       .Parent = "strip",
       .Bounds = Bounds(5, 6, 70, 20),
       .Caption = "OK",
       .Font = TFontSettings{"Tahoma", -12, fsBold, clBlack}},
  };
  std::string resizedWith;
  // The callback runs after every row is made and before the window is sized, so the resize caused
  // by ClientSize reaches the handler it binds.
  BuildLayout(window, {.Name = "w", .ClientSize = TClientSize{300, 200}}, rows, [&] {
    window.OnResize = [&](TObject*) { resizedWith = LayoutComponent<TsuiButton>(window, "ok")->Caption(); };
  });
  // Components appear in row order.
  ASSERT_EQ(window.ComponentCount(), 2);
  EXPECT_EQ(window.Components(0)->Name(), "strip");
  EXPECT_EQ(window.Components(1)->Name(), "ok");
  auto* ok = LayoutComponent<TsuiButton>(window, "ok");
  // The parent is named by a string and resolved to the panel made earlier.
  EXPECT_EQ(ok->Parent(), LayoutComponent<TPanel>(window, "strip"));
  EXPECT_EQ(ok->BoundsRect(), Bounds(5, 6, 70, 20));
  EXPECT_EQ(ok->Font().Style(), fsBold);
  EXPECT_EQ(ok->Cursor(), TsuiButton(nullptr).Cursor()) << "what a row leaves out keeps the control's own value";
  EXPECT_EQ(window.ClientWidth(), 300);
  EXPECT_EQ(resizedWith, "OK") << "the resize of the sizing reaches the handler bound after the rows";
  // Asking for a name with the wrong type throws instead of returning the button.
  EXPECT_THROW(LayoutComponent<TPanel>(window, "ok"), Exception);
}

TEST(Layout, ARowThatCannotBeBuiltIsRefusedWithItsName) {
  struct {
    const char* name;
    TLayoutRow row;
  } cases[] = {
      {"settings of another kind", {.Name = "bad", .Kind = TKind::Panel, .Settings = TBevelSettings{}}},
      {"a parent not made before it", {.Name = "bad", .Kind = TKind::Button, .Parent = "later"}},
      {"a windowless parent", {.Name = "bad", .Kind = TKind::Button, .Parent = "line"}},
      {"an inherited component the window does not have", {.Name = "bad", .Kind = TKind::Inherited}},
      {"a dialog placed like a control",
       {.Name = "bad",
        .Kind = TKind::MessageDialog,
        .Bounds = Bounds(0, 0, 1, 1),
        .Settings = TMessageDialogSettings{}}},
      {"a dialog without its own settings", {.Name = "bad", .Kind = TKind::MessageDialog}},
      {"a label naming a windowless control",
       {.Name = "bad", .Kind = TKind::Label3d, .Settings = TLabel3dSettings{.FocusControl = "line"}}},
      {"a label naming nothing the window has",
       {.Name = "bad", .Kind = TKind::Label3d, .Settings = TLabel3dSettings{.FocusControl = "nothing"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TForm window(nullptr);
    // A bevel named "line" comes first, so cases can name a control that exists but has no window.
    const TLayoutRow rows[] = {{.Name = "line", .Kind = TKind::Bevel}, c.row};
    try {
      // Empty window settings, so only the rows are under test.
      BuildLayout(window, {}, rows);
      ADD_FAILURE() << "built";
    } catch (const Exception& e) {
      // rfind at position 0 only matches at the start, so the message must begin with the row's
      // name.
      EXPECT_EQ(e.Message().rfind("Layout row bad: ", 0), 0u) << e.Message();
    }
  }
}
