// The base window: title-bar buttons, show-time work, keys, screen rule, owner rule, minimise,
// access windows and the standard dialogs.
#include <gtest/gtest.h>

#include "base/BaseRules.h"
#include "base/ufbase.h"
#include "base/ufrmAcesso2.h"
#include "base/ufrmAcesso3.h"
#include "framework/skin/Edits.h"
#include "tests/native/BaseFixture.h"

using namespace qev;

namespace {

// Tests of the base window TModelo, each run on a fresh FormWorld: setup resets the application,
// installs the in-memory os and a new BD and then creates the form, and teardown deletes the form
// before the world goes. A test sets BD fields such as ModeloCatraca, CatracaAtiva, LimitaTela or
// TipoAcesso, then drives the form through Show, SetBounds, WMMove, PreviewKeyDown or a button
// click, and reads back bounds, visibility and what the headless backend or the os recorded. No
// modal show blocks, because ws->ModalHandler answers each one.
class Base : public qevtest::FormWorld<TModelo> {
 protected:
};

}  // namespace

// The three title buttons share parent, cursor, width 21 and top 5, and of them only the turnstile
// button starts hidden.
TEST_F(Base, StoredSettings) {
  EXPECT_EQ(form->ClientWidth(), 628);
  EXPECT_EQ(form->ClientHeight(), 408);
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(form->Position(), TPosition::poScreenCenter);
  EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form->Font().Height(), -11);
  EXPECT_EQ(form->suiForm1->BoundsRect(), Bounds(3, 0, 622, 405));
  EXPECT_EQ(form->suiForm1->BorderColor(), ColorRGB(0, 44, 200));
  EXPECT_EQ(form->suiForm1->Color(), ColorRGB(239, 235, 222));
  EXPECT_FALSE(form->suiForm1->TitleBarDrawAppIcon());
  EXPECT_TRUE(form->suiForm1->Close.Visible);
  EXPECT_FALSE(form->suiForm1->Min.Visible || form->suiForm1->Max.Visible || form->suiForm1->ControlBox.Visible);
  struct {
    TsuiImageButton* button;
    const char* hint;
    bool visible;
  } buttons[] = {{form->btXMinimizarX, "Minimizar para a Área de Notificação", true},
                 {form->btYMinimizarY, "Minimizar o sistema", true},
                 {form->btZCatracaZ, "Abrir o Controle da Catraca", false}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.hint);
    EXPECT_EQ(b.button->Hint(), b.hint);
    EXPECT_EQ(b.button->Visible(), b.visible);
    EXPECT_EQ(b.button->Parent(), form->suiForm1);
    EXPECT_EQ(b.button->Cursor(), TCursor::crHandPoint);
    EXPECT_EQ(b.button->Width(), 21);
    EXPECT_EQ(b.button->Top(), 5);
  }
}

// On a 512-wide window the visible buttons sit 22 apart (width 21 plus one), the rightmost at 461,
// whose right edge 482 is 30 short of the window's. With the turnstile button hidden the other two
// each move up one place, to 461 and 439. Model 0 hides it even when active, and an inactive
// turnstile hides it with model 3.
TEST_F(Base, ShowDecidesTheTurnstileButtonAndPlacesTheTitleButtons) {
  struct {
    std::uint8_t modelo;
    bool ativa;
    bool visible;
    int z, y, x;
  } cases[] = {
      {3, true, true, 461, 439, 417},
      {25, true, true, 461, 439, 417},
      {0, true, false, -1, 461, 439},
      {3, false, false, -1, 461, 439},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ModeloCatraca " << int(c.modelo) << " CatracaAtiva " << c.ativa);
    BD->ModeloCatraca = c.modelo;
    BD->CatracaAtiva = c.ativa;
    form->SetBounds(0, 0, 512, 400);
    form->btZCatracaZ->SetLeft(7);
    form->Show();
    EXPECT_EQ(form->btZCatracaZ->Visible(), c.visible);
    // Left is set to 7 before each show so this shows whether Show moved a hidden button.
    EXPECT_EQ(form->btZCatracaZ->Left(), c.visible ? c.z : 7) << "a hidden turnstile button is not moved";
    EXPECT_EQ(form->btYMinimizarY->Left(), c.y);
    EXPECT_EQ(form->btXMinimizarX->Left(), c.x);
    form->Hide();
  }
}

// Widening from 512 to 600 moves each button by the same 88 (461 to 549, 439 to 527, 417 to 505),
// so all keep their distance from the right edge.
TEST_F(Base, ResizingMovesTheButtonsWithTheRightEdge) {
  BD->ModeloCatraca = 3;
  BD->CatracaAtiva = true;
  form->SetBounds(0, 0, 512, 400);
  form->Show();
  form->SetBounds(0, 0, 600, 400);
  EXPECT_EQ(form->btZCatracaZ->Left(), 549);
  EXPECT_EQ(form->btYMinimizarY->Left(), 527);
  EXPECT_EQ(form->btXMinimizarX->Left(), 505);
}

// Screen is 1024 x 768. First case: left -50 becomes 0 and 600 + 300 = 900 passes 768, so top is
// 768 - 300 = 468. Third: 900 + 400 passes 1024, giving 624, and top -20 becomes 0. Last: 1024 -
// 1100 = -76 and 768 - 800 = -32, so the right and bottom rule overrides the left and top one.
TEST(ScreenClamp, OnePassWithTheLastTestWinning) {
  struct {
    int left, top, width, height;
    TPoint expected;
  } cases[] = {
      {-50, 600, 400, 300, {0, 468}},    // dragged off the left and the bottom
      {100, 100, 400, 300, {100, 100}},  // inside: unchanged
      {900, -20, 400, 300, {624, 0}},    // off the right and the top
      {10, 10, 1100, 800, {-76, -32}},   // larger than the screen: right and bottom edges on the screen's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
    EXPECT_EQ(ClampToScreen(c.left, c.top, c.width, c.height, 1024, 768), c.expected);
  }
}

// WMMove clamps only while BD->LimitaTela is true, with the same numbers as the ScreenClamp cases.
TEST_F(Base, MoveHandlerKeepsTheWindowOnTheScreenOnlyWhenAsked) {
  form->SetBounds(-50, 600, 400, 300);
  form->WMMove();
  EXPECT_EQ(form->Left(), -50) << "LimitaTela false lets the window leave the screen";
  BD->LimitaTela = true;
  form->WMMove();
  EXPECT_EQ(form->BoundsRect(), Bounds(0, 468, 400, 300));

  // A window larger than the screen is placed once and then stays put.
  form->SetBounds(10, 10, 1100, 800);
  form->WMMove();
  TRect placed = form->BoundsRect();
  EXPECT_EQ(placed, Bounds(-76, -32, 1100, 800));
  // -76, -32 is already the clamped place, so a second move leaves an oversized window where it
  // is.
  form->WMMove();
  EXPECT_EQ(form->BoundsRect(), placed);
}

// The edits are parented to suiForm1 so the focus can be put in each. Esc (27) hides the shown
// window unless a date or currency edit has the focus, and key stays 27 every time, so
// PreviewKeyDown never swallows it.
TEST_F(Base, EscClosesUnlessTheFocusIsInADateOrNumericEdit) {
  auto* plain = new TsuiEdit(form);
  auto* date = new TDateEdit(form);
  auto* currency = new TCurrencyEdit(form);
  for (TWinControl* e :
       {static_cast<TWinControl*>(plain), static_cast<TWinControl*>(date), static_cast<TWinControl*>(currency)})
    e->SetParent(form->suiForm1);
  struct {
    const char* name;
    TWinControl* focus;
    bool closes;
  } cases[] = {{"plain edit", plain, true},
               {"date edit", date, false},
               {"currency edit", currency, false},
               {"no focus", nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form->Show();
    ws->SetFocus(c.focus);
    std::uint16_t key = 27;
    form->PreviewKeyDown(key, 0);
    EXPECT_EQ(form->Visible(), !c.closes);
    EXPECT_EQ(key, 27) << "the key goes on to the focused control";
    form->Hide();
  }
}

// The handler presses Esc inside the modal show and returns the ModalResult that left, mrCancel.
TEST_F(Base, EscEndsAModalShowWithCancel) {
  ws->ModalHandler = [](TCustomForm& f) {
    std::uint16_t key = 27;
    f.PreviewKeyDown(key, 0);
    return f.ModalResult();
  };
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

// Ctrl+Shift+C (key 67) alone brings up an open window of class scicalc (Show, then foreground,
// for handle 77); with none open it starts calc.exe by full path with that path quoted as the
// command line, but only if the file exists. Alt or a held mouse button stops it.
TEST_F(Base, CalculatorShortcut) {
  const std::string calc = "C:\\windows\\system32\\calc.exe";
  struct {
    const char* name;
    TShiftState shift;
    bool calcOpen;
    bool calcInstalled;
    int shows;
    int starts;
  } cases[] = {
      {"Ctrl+Shift+C, calculator open: brought up", ssCtrl | ssShift, true, true, 1, 0},
      {"Ctrl+Shift+C, none open: started by full path", ssCtrl | ssShift, false, true, 0, 1},
      {"Ctrl+Shift+C, no calculator at all: nothing", ssCtrl | ssShift, false, false, 0, 0},
      {"Ctrl+Alt+Shift+C: nothing", ssCtrl | ssShift | ssAlt, true, true, 0, 0},
      {"Ctrl+C: nothing", ssCtrl, false, true, 0, 0},
      {"Ctrl+Shift+C with a mouse button held: nothing", ssCtrl | ssShift | ssLeft, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The in-memory os lives for the whole test, so each case clears its windows, recorded calls
    // and files.
    os.windows.clear();
    os.shows.clear();
    os.foregrounds.clear();
    os.started.clear();
    os.files.clear();
    if (c.calcOpen) os.windows.push_back({77, "scicalc", "Calculadora"});
    if (c.calcInstalled) os.AddFile(calc, {1});
    form->Show();
    std::uint16_t key = 67;
    form->PreviewKeyDown(key, c.shift);
    EXPECT_EQ(key, 67);
    EXPECT_EQ(static_cast<int>(os.shows.size()), c.shows);
    if (c.shows) {
      EXPECT_EQ(os.shows[0], std::make_pair(os::TWindowHandle(77), os::TShowCommand::Show));
      EXPECT_EQ(os.foregrounds, std::vector<os::TWindowHandle>{77});
    }
    ASSERT_EQ(static_cast<int>(os.started.size()), c.starts);
    if (c.starts) {
      EXPECT_EQ(os.started[0].application, calc);
      EXPECT_EQ(os.started[0].commandLine, "\"" + calc + "\"");
    }
    EXPECT_TRUE(form->Visible());
  }
}

// BD->TipoAcesso picks the access window: 0 none, 1 frmAcesso2, 200 frmAcesso3. Each show shows it
// modally, owned by Application and at these bounds, then releases it and sets its global back to
// null, so two shows give two releases.
TEST_F(Base, AccessWindowsFollowEachShowAndAreReleased) {
  struct {
    std::uint8_t tipo;
    const char* caption;  // null: none shown
    TRect bounds;
  } cases[] = {
      {0, nullptr, {}}, {1, "frmAcesso2", Bounds(-2, 116, 332, 208)}, {200, "frmAcesso3", Bounds(-2, 116, 312, 177)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.tipo));
    BD->TipoAcesso = c.tipo;
    std::vector<std::string> shown;
    ws->ModalHandler = [&](TCustomForm& f) {
      shown.push_back(f.Caption());
      EXPECT_EQ(f.BoundsRect(), c.bounds);
      EXPECT_EQ(f.Owner(), Application);
      return mrOk;
    };
    for (int show = 0; show < 2; ++show) {
      form->Show();
      form->Hide();
    }
    EXPECT_EQ(frmAcesso2, nullptr);
    EXPECT_EQ(frmAcesso3, nullptr);
    if (c.caption) {
      EXPECT_EQ(shown, (std::vector<std::string>{c.caption, c.caption})) << "again at every show";
      EXPECT_EQ(ws->released.size(), 2u);
    } else {
      EXPECT_TRUE(shown.empty());
    }
    // Released windows are destroyed only when messages are processed, after which Application
    // owns nothing.
    ws->ProcessMessages();
    EXPECT_EQ(Application->ComponentCount(), 0) << "released access windows are destroyed";
  }
}

// The exception leaves Show, yet the access window is still released and frmAcesso2 cleared.
TEST_F(Base, AnAccessWindowThatFailsIsReleasedAndTheErrorGoesOn) {
  BD->TipoAcesso = 1;
  ws->ModalHandler = [](TCustomForm&) -> TModalResult { throw Exception("falhou"); };
  EXPECT_THROW(form->Show(), Exception);
  EXPECT_EQ(frmAcesso2, nullptr);
  EXPECT_EQ(ws->released.size(), 1u);
}

// A window of a derived program whose show-time work fails: as the main window it stays on the
// screen and working after the error box, and its access window came after it.
class DerivedBase : public qevtest::BaseWorld {};

// TDerived runs the base FormShow and then throws. CreateForm makes main and Run shows it; the
// modal handler records whether main was visible when frmAcesso2 came, and LoopScript, run by the
// message loop, checks main is still visible and closes the main form to end Run. The error
// reaches one error box instead of leaving Run.
TEST_F(DerivedBase, AFailingShowLeavesTheWindowShownAndTheAccessWindowComesAfterIt) {
  struct TDerived : TModelo {
    explicit TDerived(TComponent* owner) : TModelo(owner) {
      OnShow = [this](TObject* s) {
        FormShow(s);
        throw Exception("falha ao mostrar");
      };
    }
  };
  BD->TipoAcesso = 1;
  TDerived* main = nullptr;
  bool mainVisibleUnderAccess = false;
  ws->ModalHandler = [&](TCustomForm& f) {
    if (f.Caption() == "frmAcesso2") mainVisibleUnderAccess = main && main->Visible();
    return mrOk;
  };
  bool loopRan = false, visibleInLoop = false;
  ws->LoopScript = [&](TApplication& app) {
    loopRan = true;
    visibleInLoop = main->Visible();
    app.MainForm()->Close();
  };
  Application->CreateForm(main);
  Application->Run();
  EXPECT_TRUE(mainVisibleUnderAccess) << "the access window came before its base window";
  ASSERT_EQ(ws->errorBoxes.size(), 1u);
  EXPECT_EQ(ws->errorBoxes[0].second, "falha ao mostrar");
  EXPECT_TRUE(loopRan);
  EXPECT_TRUE(visibleInLoop) << "the window hid after its failing show";
  // Frees what CreateForm made under Application before teardown deletes BD.
  Application->DestroyComponents();
}

// OnMinimize records BD->MinimizaBandeja at each minimise: btXMinimizarX has it true during its
// minimise and false after, btYMinimizarY leaves it false, and both minimise.
TEST_F(Base, MinimiseButtonsSetTheTrayFlagOnlyDuringTheFirst) {
  std::vector<bool> during;
  Application->OnMinimize = [&](TObject*) { during.push_back(BD->MinimizaBandeja); };
  form->btXMinimizarX->UserClick();
  form->btYMinimizarY->UserClick();
  Application->OnMinimize = nullptr;
  EXPECT_EQ(during, (std::vector<bool>{true, false}));
  EXPECT_FALSE(BD->MinimizaBandeja);
  EXPECT_EQ(ws->minimizeCount, 2);
}

// WndParent stays null, meaning the application's window, when there is neither a windowed owner
// nor an active form; otherwise it is the active form or the owning control.
TEST_F(Base, OwnerWindowRule) {
  TCreateParams p;
  form->CreateParams(p);
  EXPECT_EQ(p.WndParent, nullptr) << "no windowed owner and no active form: the application's window";

  TForm other(nullptr);
  ws->activeForm = &other;
  p = {};
  form->CreateParams(p);
  EXPECT_EQ(p.WndParent, &other) << "the active form";

  TModelo owned(&other);
  p = {};
  owned.CreateParams(p);
  EXPECT_EQ(p.WndParent, &other) << "the owning windowed control";
  ws->activeForm = nullptr;
}

// "(Esc)" matches no button, so AnswerDialogsWith returns mrCancel. Frame captions differ in
// leading spaces: two for msg_info and msg_sn, one for msg_atencao.
TEST_F(Base, StandardDialogsShowTheTextSetByTheCallerAndReturnTheButtonPressed) {
  struct {
    TsuiMessageDialog* dialog;
    const char* caption;
    TsuiIconType icon;
    const char* press;
    TModalResult result;
  } cases[] = {
      {form->msg_info, "  Atenção", TsuiIconType::suiInformation, "OK", mrOk},
      {form->msg_sn, "  Atenção", TsuiIconType::suiHelp, "Sim", mrYes},
      {form->msg_sn, "  Atenção", TsuiIconType::suiHelp, "Não", mrNo},
      {form->msg_atencao, " Atenção", TsuiIconType::suiStop, "OK", mrOk},
      {form->msg_atencao, " Atenção", TsuiIconType::suiStop, "(Esc)", mrCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog->Name() + " " + c.press);
    shownTexts.clear();
    shownCaptions.clear();
    AnswerDialogsWith(c.press);
    c.dialog->Text = "mensagem de teste";
    EXPECT_EQ(c.dialog->ShowModal(), c.result);
    EXPECT_EQ(shownTexts, std::vector<std::string>{"mensagem de teste"});
    EXPECT_EQ(shownCaptions, std::vector<std::string>{c.caption});
    EXPECT_EQ(c.dialog->IconType, c.icon);
    EXPECT_EQ(c.dialog->Font.Name(), "Tahoma");
    EXPECT_EQ(c.dialog->Font.Height(), -12);
    EXPECT_EQ(c.dialog->Font.Style(), fsBold);
  }
}

// The first button confirms and the second is Cancelar; ValueText carries what the edit held when
// the dialog closed.
TEST_F(Base, SearchDialogReturnsWhatWasTyped) {
  ws->ModalHandler = [](TCustomForm& f) {
    auto& dlg = dynamic_cast<TsuiDialogForm&>(f);
    EXPECT_EQ(dlg.Text(), "Procurar por:");
    EXPECT_EQ(dlg.Frame->Caption(), "  Procurar");
    dlg.Edit->SetText("Maria");
    dlg.Buttons.at(0)->UserClick();
    EXPECT_EQ(dlg.Buttons.at(1)->Caption(), "Cancelar");
    return f.ModalResult();
  };
  EXPECT_EQ(form->msg_procura->ShowModal(), mrOk);
  EXPECT_EQ(form->msg_procura->ValueText, "Maria");
}
