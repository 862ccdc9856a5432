// Multiports: ports to which any number of streams connect. QZ_MULTIPORT<P> keeps one connection port
// of type P per connected stream in its array "CONNECTION", indexed by the connection set (the
// connection names); the array makes each port, which registers its properties on itself.
#pragma once
#include "host/baselib.h"
#include "types/arrays/arrays.h"
#include "types/heap.h"
#include "types/ports/heatport.h"
#include "types/ports/materialportrprev.h"

template <class P>
class QZ_MULTIPORT : public vorta3::Heap<QZ_MULTIPORT_BaseType> {
 public:
  QZ_MULTIPORT();

  QZ_ARRAY_S<P> CONNECTION;

  void DumpStructure() override { QZ_PortType::DumpStructure(); }
  // The multiport itself, then the ports of its connections.
  int PortCount(bool) override { return 1 + CONNECTION.PortCount(false); }
  // Position 0 is the multiport; the count-down goes on into the connections.
  QZ_Type* GetPort(int& index, bool) override;
  // Adds the name to the connection set and returns the port the array made for it (null when it made
  // none). The array first takes the multiport's current direction and export state, so that the new
  // port gets them. A name that is empty or already connected is refused with an error event and
  // null, and changes nothing.
  QZ_PortType* CreateConnectionPort(const char* name, unsigned u) override;
  // The port of a connection, or null when there is no connection of that name.
  QZ_PortType* FindConnectionPort(const char* name) override;
};

extern template class QZ_MULTIPORT<QZ_HEATPORT>;
extern template class QZ_MULTIPORT<QZ_MATERIALPORTRPREV>;

// Named multiports: the same operations under classes of their own.
class QZ_QZ_MIHEATPORT : public QZ_MULTIPORT<QZ_HEATPORT> {};
class QZ_QZ_MIMATERIALPORTRPREV : public QZ_MULTIPORT<QZ_MATERIALPORTRPREV> {};
class QZ_QZ_MOMATERIALPORTRPREV : public QZ_MULTIPORT<QZ_MATERIALPORTRPREV> {};
