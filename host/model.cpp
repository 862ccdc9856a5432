#include "host/model.h"

#include "host/recorder.h"

int QZ_ModelType::m_stLastGroup = 0;

QZ_ModelType::QZ_ModelType() = default;
QZ_ModelType::~QZ_ModelType() = default;

void QZ_ModelType::SetDims() {}
qz_long QZ_ModelType::ExecuteAssignments(int, int) { return 0; }
int QZ_ModelType::SetUpEquations() { return 0; }
int QZ_ModelType::JacPattern(int64_t*&, int64_t*&, QZ_EquationType**) { return 0; }
int QZ_ModelType::Residuals(double*, int, int) { return 0; }
int QZ_ModelType::Jacobian(double*, int, int) { return 0; }
const char16_t* QZ_ModelType::Script(const char16_t*, int) { return nullptr; }

QZ_AssignStatus QZ_StructureType::Assign(QZ_Value* value) { return QZ_VarParamProp::Assign(value); }

int QZ_PortType::HostPortType(int code) {
  if (code != 0) m_hostPortType = code;
  return m_hostPortType;
}

void QZ_PortType::UnsetIsToBeExported() { m_toBeExported = false; }
