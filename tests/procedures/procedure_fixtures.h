// Procedure classes made from test rows, a calling model that owns named variables, and an argument
// list that a test writes once and hands to a procedure object as often as a call site does.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/alloc.h"
#include "host/baselib.h"
#include "host/equations.h"
#include "host/procedure.h"
#include "host/recorder.h"
#include "procedures/procedure_class.h"

namespace proctest {

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "tests/procedures/test_procedures.def"
#undef QZ_PROCEDURE

// A calling model whose variables and parameters are registered on itself; array elements print as
// NAME("label").
class Caller : public QZ_GENERICMODEL {
 public:
  Caller() : QZ_GENERICMODEL(false, nullptr) { Construct(); }

  QZ_REALVARIABLE* var(const char* name) { return add(std::make_unique<QZ_REALVARIABLE>(true), name); }
  QZ_REALPARAMETER* param(const char* name) { return add(std::make_unique<QZ_REALPARAMETER>(true), name); }
  QZ_STRINGPARAMETER* textParam(const char* name) {
    return add(std::make_unique<QZ_STRINGPARAMETER>(true), name);
  }

  // Elements of an array over labels, in label order ("\"A\"", "1, \"A\"").
  std::vector<QZ_VarParamProp*> vars(const char* array, const std::vector<std::string>& labels) {
    return elements(array, labels, [] { return std::make_unique<QZ_REALVARIABLE>(true); });
  }
  std::vector<QZ_VarParamProp*> texts(const char* array, const std::vector<std::string>& labels) {
    return elements(array, labels, [] { return std::make_unique<QZ_STRINGPARAMETER>(true); });
  }

 private:
  template <class T>
  T* add(std::unique_ptr<T> p, const char* name) {
    p->AddProperty(this, name, nullptr, 0, false);
    T* raw = p.get();
    m_owned.push_back(std::move(p));
    return raw;
  }
  template <class Make>
  std::vector<QZ_VarParamProp*> elements(const char* array, const std::vector<std::string>& labels,
                                         Make make) {
    QZ_Containable* holder = param(array);
    std::vector<QZ_VarParamProp*> out;
    for (const auto& label : labels) {
      auto p = make();
      p->setElementLabel(holder, label);
      out.push_back(p.get());
      m_owned.push_back(std::move(p));
    }
    return out;
  }
  std::vector<std::unique_ptr<QZ_VarParamProp>> m_owned;
};

// One argument of a call site.
struct Arg {
  enum class Kind { Real, Integer, Text, Scalar, Array } kind = Kind::Real;
  double real = 0.0;
  int integer = 0;
  std::string text{};
  QZ_VarParamProp* var = nullptr;
  std::vector<int> sizes{};
  std::vector<QZ_VarParamProp*> elements{};
};
using Args = std::vector<Arg>;

inline Arg real(double x) { return {.kind = Arg::Kind::Real, .real = x}; }
inline Arg integer(int x) { return {.kind = Arg::Kind::Integer, .integer = x}; }
inline Arg text(const char* s) { return {.kind = Arg::Kind::Text, .text = s}; }
inline Arg scalar(QZ_VarParamProp* v) { return {.kind = Arg::Kind::Scalar, .var = v}; }
inline Arg array(std::vector<int> sizes, std::vector<QZ_VarParamProp*> elements) {
  return {.kind = Arg::Kind::Array, .sizes = std::move(sizes), .elements = std::move(elements)};
}

// One pass over the argument list, as a calling model makes it.
inline void pass(QZ_DynamicProcExtensions& proc, const Args& args) {
  for (const Arg& a : args) {
    switch (a.kind) {
      case Arg::Kind::Real:
        proc.AddConstantArgument(a.real);
        break;
      case Arg::Kind::Integer:
        proc.AddConstantArgument(a.integer);
        break;
      case Arg::Kind::Text:
        proc.AddConstantArgument(a.text.c_str());
        break;
      case Arg::Kind::Scalar:
        proc.AddVariableArgument(a.var);
        break;
      case Arg::Kind::Array:
        proc.BeginArrayArgument();
        for (int size : a.sizes) proc.AddArrayDimension(size);
        for (QZ_VarParamProp* e : a.elements) proc.AddArrayElement(e);
        break;
    }
  }
}

// The equation object's two passes, each closed as JacPattern closes them.
inline void passTwice(QZ_DynamicProcExtensions& proc, const Args& args) {
  pass(proc, args);
  proc.EndArgumentPass();
  pass(proc, args);
  proc.EndArgumentPass();
}

inline std::vector<std::string> labels(std::initializer_list<const char*> texts) {
  std::vector<std::string> out;
  for (const char* t : texts) out.push_back(std::string("\"") + t + "\"");
  return out;
}

inline size_t errorCount() { return tekmo::recorder().errorCount(); }

class ProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    tekmo::recorder().clear();
    tekmo::clearRoutineLanguages();
    tekmo::failAllocationNumber(0);
    QZ_ModelType::m_stLastGroup = 0;
  }
};

}  // namespace proctest
