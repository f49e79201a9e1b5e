// The shared settings record: one container, created before any window, read by every base window.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Application.h"

namespace qev {

class TBD : public TDataModule {
 public:
  using TDataModule::TDataModule;
  ~TBD() override;

  bool LimitaTela = false;
  bool MinimizaBandeja = false;
  TColor CorFoco = 0;
  std::uint8_t TipoAcesso = 0;
  std::int32_t TipoPublico = 0;
  std::uint8_t ModeloCatraca = 0;
  bool CatracaAtiva = false;
  std::string ParametroCatraca;
};

extern TBD* BD;

}  // namespace qev
