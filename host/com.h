// The host's reference-counted object base, shaped like IUnknown/IDispatch. Only AddRef and Release
// are used by the model library; the rest exists so the interface reads like the host's.
#pragma once
#include <cstdint>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);

struct GUID {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const GUID& iid, void** out);
  virtual uint32_t AddRef();
  // Deletes the object when the count falls to zero. Objects embedded in their owner are never
  // released to zero: nobody holds a reference to them.
  virtual uint32_t Release();
  virtual ~IUnknown() = default;
  uint32_t RefCount() const { return m_refs; }

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = delete;
  IUnknown& operator=(const IUnknown&) = delete;

 private:
  uint32_t m_refs = 0;  // a new object has no reference; its factory adds the first
};

class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(uint32_t* count);
  virtual HRESULT GetTypeInfo(uint32_t index, uint32_t locale, void** info);
  virtual HRESULT GetIDsOfNames(const GUID& iid, const char** names, uint32_t count, uint32_t locale,
                                int32_t* ids);
  virtual HRESULT Invoke(int32_t id, const GUID& iid, uint32_t locale, uint16_t flags, void* params,
                         void* result, void* exception, uint32_t* argError);
};

class QZ_PtrVectorObject : public IDispatch {
 public:
  virtual void Destroy() {}
  virtual const char* Name() const { return ""; }
};

class QZ_Update : public QZ_PtrVectorObject {};
