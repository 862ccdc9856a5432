#include "host/container.h"

#include "host/text.h"

QZ_Containable* QZ_Container::FindRegistered(const char* name) const {
  if (!name) return nullptr;
  for (QZ_Containable* p : m_properties)
    if (tekmo::equalFolded(p->PropertyName(), name)) return p;
  return nullptr;
}
