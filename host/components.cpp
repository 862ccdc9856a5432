#include "host/components.h"

#include "host/text.h"

QZ_ComponentListOption& QZ_ComponentListOptionArray::operator()(const char* name) {
  return m_options[tekmo::lowerAscii(name ? name : "")];
}

void QZ_COMPONENTLISTNAME::BeginPropertiesCall() { ++m_openCalls; }
void QZ_COMPONENTLISTNAME::EndPropertiesCall() { --m_openCalls; }
