// Helpers that lock, clear or close what a component owns, and the focus colours of edits.
#include "base/uBD.h"
#include "base/ufbase.h"
#include "framework/data/ADODB.h"
#include "framework/skin/Edits.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"

namespace qev {

namespace {

// Visits only what the component owns directly, counted once before the first visit.
template <class F>
void ForEachOwned(TComponent* component, F&& visit) {
  if (!component) return;
  int n = component->ComponentCount();
  for (int i = 0; i < n && i < component->ComponentCount(); ++i) visit(component->Components(i));
}

// The edit kinds, each tested on its own.
template <class F>
void ForEachEditKind(TComponent* c, F&& act) {
  if (auto* e = dynamic_cast<TsuiEdit*>(c)) act(*e);
  if (auto* e = dynamic_cast<TsuiMaskEdit*>(c)) act(*e);
  if (auto* e = dynamic_cast<TsuiMemo*>(c)) act(*e);
  if (auto* e = dynamic_cast<TCurrencyEdit*>(c)) act(*e);
  if (auto* e = dynamic_cast<TDateEdit*>(c)) act(*e);
}

}  // namespace

void TModelo::BloqueiaComponentes(TComponent* component) {
  ForEachOwned(component, [](TComponent* c) {
    ForEachEditKind(c, [](TCustomEdit& e) { e.SetReadOnly(true); });
    if (auto* cb = dynamic_cast<TsuiComboBox*>(c)) cb->SetEnabled(false);
    if (auto* ck = dynamic_cast<TsuiCheckBox*>(c)) ck->SetEnabled(false);
  });
}

void TModelo::LimpaEdits(TComponent* component) {
  ForEachOwned(component, [](TComponent* c) { ForEachEditKind(c, [](TCustomEdit& e) { e.Clear(); }); });
}

void TModelo::FechaQuerys(TComponent* component) {
  ForEachOwned(component, [](TComponent* c) {
    if (auto* q = dynamic_cast<TADOQuery*>(c)) q->Close();
  });
}

void TModelo::focus(TObject* sender) {
  if (auto* c = dynamic_cast<TControl*>(sender)) c->SetColor(BD->CorFoco);
}

void TModelo::semfocus(TObject* sender) {
  if (auto* c = dynamic_cast<TControl*>(sender)) c->SetColor(clWhite);
}

}  // namespace qev
