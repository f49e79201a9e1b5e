#pragma once

#include <exception>
#include <string>

#include "framework/core/Form.h"

namespace qev {

// A container for non-visual components.
class TDataModule : public TComponent {
 public:
  using TComponent::TComponent;
};

class TApplication : public TComponent {
 public:
  TApplication() : TComponent(nullptr) {}

  void Initialize();
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& t);

  // Creates a component owned by the application; the first form becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    T* instance = new T(this);
    reference = instance;
    if (!mainForm_)
      if (auto* f = dynamic_cast<TCustomForm*>(instance)) mainForm_ = f;
  }

  TCustomForm* MainForm() const { return mainForm_; }
  // Shows the main form and handles messages until the application is told to end.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void Minimize();
  TNotifyEvent OnMinimize;

  // The error box for an error that no handler caught.
  void HandleException(const std::exception& e);
  void ShowException(const std::string& message);
  // The error box for the exception being handled, of whatever type; call it inside a catch
  // block. Nothing leaves it, so it may stand where a message enters the program from the system.
  void HandleCurrentException() noexcept;
  // A message box captioned with the title, for a run without a window.
  void MessageBox(const std::string& message, bool error);

  // Forgets the main form and the end state, for a new run in the same process (tests).
  void Reset();

 private:
  std::string title_;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

extern TApplication* Application;
// The error box's text for an error that carries no message of its own.
extern const char* const kUnknownErrorText;

class TScreen {
 public:
  TWinControl* ActiveControl() const;
  TCustomForm* ActiveForm() const;
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  int Width() const;
  int Height() const;

 private:
  TCursor cursor_ = TCursor::crDefault;
};

extern TScreen* Screen;

}  // namespace qev
