#include "host/com.h"

#include "host/recorder.h"

HRESULT IUnknown::QueryInterface(const GUID&, void** out) {
  // Every object is its own IUnknown and IDispatch; nothing else is offered.
  if (out) *out = this;
  AddRef();
  return S_OK;
}

uint32_t IUnknown::AddRef() { return ++m_refs; }

uint32_t IUnknown::Release() {
  if (m_refs == 0) return 0;  // an embedded or unowned object: nothing to give back
  const uint32_t left = --m_refs;
  if (left == 0) {
    tekmo::settleRecording();  // while the object is still whole
    delete this;
  }
  return left;
}

HRESULT IDispatch::GetTypeInfoCount(uint32_t* count) {
  if (count) *count = 0;
  return S_OK;
}
HRESULT IDispatch::GetTypeInfo(uint32_t, uint32_t, void**) { return E_NOTIMPL; }
HRESULT IDispatch::GetIDsOfNames(const GUID&, const char**, uint32_t, uint32_t, int32_t*) { return E_NOTIMPL; }
HRESULT IDispatch::Invoke(int32_t, const GUID&, uint32_t, uint16_t, void*, void*, void*, uint32_t*) {
  return E_NOTIMPL;
}
