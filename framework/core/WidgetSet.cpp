#include "framework/core/WidgetSet.h"

#include "framework/core/Control.h"

namespace qev {

namespace {
TWidgetSet* current = nullptr;
}

TWidgetSet* WidgetSet() { return current; }
void SetWidgetSet(TWidgetSet* ws) { current = ws; }

void TWidgetSet::Invalidate(TControl& control, const TRect& r) {
  // A windowless control is repainted by the window it is hosted in.
  TWinControl* host = control.Host();
  if (!host || !host->Peer()) return;
  TPoint o = control.OriginInHost();
  host->Peer()->Invalidate(r.Offset(o.X, o.Y));
}

}  // namespace qev
