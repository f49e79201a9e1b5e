#include "framework/core/Application.h"

namespace qev {

namespace {
TApplication applicationInstance;
TScreen screenInstance;
}  // namespace

const char* const kUnknownErrorText = "An unexpected error occurred.";

TApplication* Application = &applicationInstance;
TScreen* Screen = &screenInstance;

void TApplication::Initialize() {
  if (TWidgetSet* ws = WidgetSet()) ws->Initialize();
}

void TApplication::SetTitle(const std::string& t) {
  title_ = t;
  if (TWidgetSet* ws = WidgetSet()) ws->SetApplicationTitle(t);
}

void TApplication::Run() {
  TWidgetSet* ws = WidgetSet();
  if (!ws || !mainForm_) return;
  try {
    mainForm_->Show();
  } catch (...) {
    HandleCurrentException();
  }
  if (!terminated_) ws->RunLoop(*this);
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  if (TWidgetSet* ws = WidgetSet()) ws->Terminate();
}

void TApplication::Minimize() {
  if (TWidgetSet* ws = WidgetSet()) ws->MinimizeApplication();
  if (OnMinimize) OnMinimize(this);
}

void TApplication::HandleException(const std::exception& e) { ShowException(e.what()); }

void TApplication::HandleCurrentException() noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      HandleException(e);
    } catch (...) {
      ShowException(kUnknownErrorText);
    }
  } catch (...) {
    // The error box itself failed (no memory left, say): there is nothing more to show.
  }
}

void TApplication::ShowException(const std::string& message) {
  if (TWidgetSet* ws = WidgetSet()) ws->ShowErrorBox(title_, message);
}

void TApplication::MessageBox(const std::string& message, bool error) {
  if (TWidgetSet* ws = WidgetSet()) ws->ShowMessageBox(title_, message, error);
}

void TApplication::Reset() {
  mainForm_ = nullptr;
  terminated_ = false;
}

TWinControl* TScreen::ActiveControl() const {
  TWidgetSet* ws = WidgetSet();
  return ws ? ws->FocusedControl() : nullptr;
}

TCustomForm* TScreen::ActiveForm() const {
  TWidgetSet* ws = WidgetSet();
  return ws ? ws->ActiveForm() : nullptr;
}

void TScreen::SetCursor(TCursor c) {
  cursor_ = c;
  if (TWidgetSet* ws = WidgetSet()) ws->SetCursor(c);
}

int TScreen::Width() const {
  TWidgetSet* ws = WidgetSet();
  return ws ? ws->ScreenSize().X : 0;
}

int TScreen::Height() const {
  TWidgetSet* ws = WidgetSet();
  return ws ? ws->ScreenSize().Y : 0;
}

}  // namespace qev
