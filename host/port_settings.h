// What a port, or an array of ports, carries for the flowsheet: its direction, its host port type
// (1 material, 2 heat) and whether the host exports it. Ports and port arrays share it, and an array
// hands its settings on to the ports it makes.
#pragma once

class QZ_Containable;
class QZ_PortType;

namespace tekmo {

class PortSettings {
 public:
  void setDirection(int direction) { m_direction = direction; }
  // The direction set here, else the one the owner was registered with.
  int direction(int registered) const { return m_direction ? m_direction : registered; }
  // Sets the type when code != 0 and records the call; returns the type.
  int setHostPortType(const QZ_Containable& owner, int code);
  int hostPortType() const { return m_hostPortType; }
  // Records the call.
  void unsetExported(const QZ_Containable& owner);
  bool exported() const { return m_exported; }
  // Gives a new port the settings made here.
  void passOn(QZ_PortType& port) const;

 private:
  int m_direction = 0;
  int m_hostPortType = 0;
  bool m_exported = true;
};

}  // namespace tekmo
