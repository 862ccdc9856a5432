/*
 * Connects streams by growing the connection set: CreateConnectionPort assigns an enlarged
 * ConnectionSet, then looks up in CONNECTION the port the array made for the new name. The
 * constructor links the two through SetDim, and creation and lookup by name both rely on that
 * link.
 */
#include "types/multiports/multiport.h"

#include <string>

#include "host/recorder.h"

namespace {

QZ_PortType* refuse(const QZ_VarParamProp& multiport, const char* name, const char* why) {
  tekmo::recorder().error("CreateConnectionPort", multiport.DisplayName() + ": connection \"" +
                                                      std::string(name ? name : "") + "\" " + why);
  return nullptr;
}

}  // namespace

template <class P>
QZ_MULTIPORT<P>::QZ_MULTIPORT() {
  CONNECTION.AddProperty(this, "CONNECTION", "Active Multiport connections", 0, false);
  CONNECTION.SetDim(ConnectionSet);
}

template <class P>
QZ_Type* QZ_MULTIPORT<P>::GetPort(int& index, bool) {
  // The caller's index is used up on the way: 0 becomes -1 and gives the multiport, 3 becomes 2
  // and is then looked for among the connections.
  --index;
  if (index < 0) return this;
  return CONNECTION.GetPort(index, false);
}

template <class P>
QZ_PortType* QZ_MULTIPORT<P>::CreateConnectionPort(const char* name, unsigned u) {
  // Two streams under one name would share one port.
  if (!name || !*name) return refuse(*this, name, "has no name");
  if (ConnectionSet.fv().Contains(name)) return refuse(*this, name, "is already connected");

  CONNECTION.SetDirection(Direction());
  if (IsToBeExported())
    CONNECTION.HostPortType(HostPortType());
  else
    CONNECTION.UnsetIsToBeExported();

  QZ_StrSetValue names(ConnectionSet.fv());
  names += name;
  QZ_Value value(names, u);
  ConnectionSet.Assign(&value);
  return dynamic_cast<QZ_PortType*>(CONNECTION.Find(name));
}

template <class P>
QZ_PortType* QZ_MULTIPORT<P>::FindConnectionPort(const char* name) {
  // Asking for a name that is not connected is a question, not an error.
  if (!name || !ConnectionSet.fv().Contains(name)) return nullptr;
  return dynamic_cast<QZ_PortType*>(CONNECTION.Find(name));
}

// The bodies are only here, so another P needs an instantiation here and an extern line in the
// header.
template class QZ_MULTIPORT<QZ_HEATPORT>;
template class QZ_MULTIPORT<QZ_MATERIALPORTRPREV>;
