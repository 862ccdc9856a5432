// The host system library's bases: the generic model, structure and port every generated type
// derives from, the control port, and the multiport base. Constructed with (false, container) they
// register nothing; Construct is their registration step and registers nothing of its own. Each
// answers a description string of its own and ContainerDerivesFrom for that string only.
#pragma once
#include "host/model.h"

class QZ_GENERICMODEL : public QZ_ModelTypeEx2 {
 public:
  QZ_GENERICMODEL(bool withProperties, QZ_Container* container)
      : QZ_ModelTypeEx2(withProperties, container) {}
  const char* QZ_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) const override;
};

class QZ_GENERICSTRUCTURE : public QZ_StructureTypeEx {
 public:
  QZ_GENERICSTRUCTURE(bool withProperties, QZ_Container* container)
      : QZ_StructureTypeEx(withProperties, container) {}
  const char* QZ_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) const override;
};

class QZ_GENERICPORT : public QZ_PortTypeEx {
 public:
  QZ_GENERICPORT(bool withProperties, QZ_Container* container) : QZ_PortTypeEx(withProperties, container) {}
  const char* QZ_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) const override;
};

// A signal port of the host; it carries no properties of its own.
class QZ_CONTROLPORT : public QZ_GENERICPORT {
 public:
  QZ_CONTROLPORT(bool withProperties, QZ_Container* container) : QZ_GENERICPORT(withProperties, container) {}
  const char* QZ_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) const override;
};

// A port to which any number of streams connect: its connection set holds their names, and the
// library's multiport keeps one connection port per name in an array over that set.
class QZ_MULTIPORT_BaseType : public QZ_PortType {
 public:
  QZ_MULTIPORT_BaseType() = default;

  // The connection set (its operator* gives the set the connection array is dimensioned by).
  QZ_STRINGSET ConnectionSet{true};
  QZ_STRINGSET& operator*() { return ConnectionSet; }

  // Adds a connection of that name and returns its port (null when none could be made).
  virtual QZ_PortType* CreateConnectionPort(const char* name, unsigned u) = 0;
  // The connection port of that name, or null; changes nothing.
  virtual QZ_PortType* FindConnectionPort(const char* name) = 0;

  bool IsAMultiport() const override { return true; }
  const char* QZ_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) const override;
};
