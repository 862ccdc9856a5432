// What every model, structure and port type of the library shares: its description string and the
// derivation chain built on it, heap allocation through the host, residuals and derivatives left to
// the host, and the two halves of construction (build the base without registering, then register
// the base's properties before the type's own). A type derives from LibraryType<itself, its base>
// and adds its members, its TypeDescription and its RegisterProperties.
#pragma once
#include <concepts>

#include "host/baselib.h"
#include "host/text.h"
#include "types/heap.h"

namespace vorta3 {

// The host system library's bases register through Construct; library types through their own
// RegisterProperties.
template <class B>
concept HostGenericBase = std::same_as<B, QZ_GENERICMODEL> || std::same_as<B, QZ_GENERICSTRUCTURE> ||
    std::same_as<B, QZ_GENERICPORT>;

template <class Self, class Base>
class LibraryType : public LibraryBase<Base> {
 public:
  using BaseType = Base;

  const char* QZ_DefaultDESCRIPTION() const override { return Self::TypeDescription(); }
  // The whole description string, case-blind; any other name is the base's question.
  bool ContainerDerivesFrom(const char* name) const override {
    return (name && tekmo::equalFolded(name, Self::TypeDescription())) || Base::ContainerDerivesFrom(name);
  }
  // The host evaluates the stated expressions itself.
  int Residuals(double*, int, int) override { return 0; }
  int Jacobian(double*, int, int) override { return 0; }

 protected:
  // The base is built with registration off: the most derived type registers everything once its
  // members exist. Each level keeps the owner it was given.
  explicit LibraryType(QZ_Container* container) : LibraryBase<Base>(false, container), m_pOwner(container) {}

  // First step of every RegisterProperties: the base's registration.
  void RegisterBaseProperties() {
    if constexpr (HostGenericBase<Base>) {
      this->Construct();
    } else {
      Base::RegisterProperties();
    }
  }
  // Properties go to the owner when there is one, else to the object itself.
  QZ_Container* RegistrationContainer() { return m_pOwner ? m_pOwner : this; }

  QZ_Container* m_pOwner;
};

}  // namespace vorta3
