/*
 * Writes a host port type call and an unset-export call to the recorder, and copies the gathered
 * settings onto another port.
 */
#include "host/port_settings.h"

#include "host/model.h"
#include "host/recorder.h"

namespace tekmo {

int PortSettings::setHostPortType(const QZ_Containable& owner, int code) {
  // A code of 0 keeps the stored type, yet the event below still records the 0.
  if (code != 0) m_hostPortType = code;
  Event e;
  e.kind = EventKind::HostPortType;
  e.object = &owner;
  e.name = owner.PropertyName();
  e.number = code;
  recorder().record(std::move(e));
  return m_hostPortType;
}

void PortSettings::unsetExported(const QZ_Containable& owner) {
  m_exported = false;
  Event e;
  e.kind = EventKind::UnsetIsToBeExported;
  e.object = &owner;
  e.name = owner.PropertyName();
  recorder().record(std::move(e));
}

void PortSettings::passOn(QZ_PortType& port) const {
  if (m_direction) port.SetDirection(m_direction);
  if (m_hostPortType) port.HostPortType(m_hostPortType);
  if (!m_exported) port.UnsetIsToBeExported();
}

}  // namespace tekmo
