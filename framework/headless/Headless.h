// A backend without a screen, for native tests: no native windows, a recording canvas,
// modal shows answered by a script.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/Application.h"
#include "framework/core/Canvas.h"
#include "framework/core/WidgetSet.h"

namespace qev::headless {

struct TDrawOp {
  enum Kind { Fill, Rect, Line, Focus, Gradient, Text, Image } kind = Fill;
  TRect rect;        // in the coordinates of the canvas's root, after child origins
  TColor color = 0;  // fill colour, or text colour for Text
  std::string text;
  unsigned flags = 0;
  std::string fontName;
  int fontHeight = 0;
  TFontStyles fontStyle = 0;
  TRect clip;           // the clip in force
  bool opaque = false;  // Text: background filled
};

class TRecordingCanvas : public TCanvas {
 public:
  explicit TRecordingCanvas(TRect clip = {0, 0, 10000, 10000});
  std::vector<TDrawOp> Ops;

  void FillRect(const TRect& r) override;
  void Rectangle(const TRect& r) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void FocusRect(const TRect& r) override;
  void GradientFillV(const TRect& r, TColor top, TColor bottom) override;
  void DrawText(const std::string& text, TRect& r, unsigned flags) override;
  TPoint TextExtent(const std::string& text) override;
  void Draw(int x, int y, const TPixelImage& image) override;
  void StretchDraw(const TRect& r, const TPixelImage& image) override;
  void PushClip(const TRect& r) override;
  void PopClip() override;

  std::vector<TDrawOp> TextOps() const;

 private:
  TDrawOp Make(TDrawOp::Kind k, const TRect& r, TColor c) const;
  struct State {
    TPoint origin;
    TRect clip;
  };
  std::vector<State> stack_;
};

// Text metrics without a screen: every character is half the font height wide.
TPoint MeasureHeadless(const TFont& font, const std::string& text, int maxWidth, unsigned flags);

class THeadlessWidgetSet : public TWidgetSet {
 public:
  THeadlessWidgetSet();

  std::unique_ptr<TWinPeer> CreatePeer(TWinControl& control) override;
  void Invalidate(TControl& control, const TRect& r) override;
  void ControlDestroyed(TControl* control) override;
  TModalResult RunModal(TCustomForm& form) override;
  void RunLoop(TApplication& app) override;
  void Terminate() override { terminated = true; }
  void MinimizeApplication() override { ++minimizeCount; }
  void SetApplicationTitle(const std::string& title) override { applicationTitle = title; }
  void ShowErrorBox(const std::string& caption, const std::string& message) override;
  void ShowMessageBox(const std::string& caption, const std::string& message, bool error) override {
    messageBoxes.push_back({caption, message, error});
  }
  void PostRelease(TComponent* c) override { released.push_back(c); }
  TColor ColorToRGB(TColor c) override;
  TPoint ScreenSize() override { return screen; }
  TWinControl* FocusedControl() override { return focused; }
  TCustomForm* ActiveForm() override { return activeForm; }
  void SetFocus(TWinControl* c) override;
  void SetCursor(TCursor c) override { cursors.push_back(c); }
  void SetCapture(TControl* c) override { capture = c; }
  TControl* GetCapture() override { return capture; }
  TPoint MeasureText(const TFont& font, const std::string& text, int maxWidth, unsigned flags) override;

  void SetRoundRegion(TCustomForm& form, int radius) override { roundRegions[&form] = radius; }
  void BeginMoveDrag(TCustomForm&) override { ++moveDrags; }
  // Destroys what Release queued, as the message loop would.
  void ProcessMessages() override;
  int Invalidations(const TControl* c) const;
  void ResetCounters();

  // Answers a modal show: gets the form (its texts are readable) and returns a result.
  // Without one, a modal show returns mrCancel.
  std::function<TModalResult(TCustomForm&)> ModalHandler;
  // Run by RunLoop, standing in for the operator.
  std::function<void(TApplication&)> LoopScript;

  std::vector<TCustomForm*> modalForms;
  std::vector<std::pair<std::string, std::string>> errorBoxes;
  struct TMessageBox {
    std::string Caption, Message;
    bool Error;
  };
  std::vector<TMessageBox> messageBoxes;
  std::vector<TComponent*> released;
  std::vector<TCursor> cursors;
  std::map<const TControl*, int> invalidations;
  TPoint screen{1024, 768};
  TWinControl* focused = nullptr;
  TCustomForm* activeForm = nullptr;
  TControl* capture = nullptr;
  std::string applicationTitle;
  int minimizeCount = 0;
  int moveDrags = 0;
  std::map<const TCustomForm*, int> roundRegions;
  bool terminated = false;
};

// Installs a fresh headless backend for the lifetime of the object.
class TScopedHeadless {
 public:
  TScopedHeadless();
  ~TScopedHeadless();
  THeadlessWidgetSet& operator*() { return ws_; }
  THeadlessWidgetSet* operator->() { return &ws_; }

 private:
  THeadlessWidgetSet ws_;
  TWidgetSet* previous_;
};

}  // namespace qev::headless
