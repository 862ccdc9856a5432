// `tekmo properties TYPE`: the properties an object of TYPE registers, in registration order, with
// the default each starts with, its bounds and its valid values.
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "host/arrays.h"
#include "host/container.h"
#include "host/print.h"
#include "host/recorder.h"
#include "tools/tekmo/cli.h"

namespace {

// What a user can know of a property before setting it; empty texts where it has none.
struct Facts {
  std::string value, lower, upper, valid;
};

std::string textOf(const VXValue& v) {
  return v.ValueType() == vt::Real ? tekmo::formatReal(v.Real()) : v.Describe();
}

Facts factsOf(const QZ_Containable& p) {
  Facts f;
  auto* value = dynamic_cast<const QZ_VarParamProp*>(&p);
  if (!value || dynamic_cast<const QZ_Container*>(&p) || dynamic_cast<const QZ_Matrix*>(&p)) return f;
  f.value = textOf(value->fv());
  if (auto* owner = dynamic_cast<QZ_VarParam*>(const_cast<QZ_VarParamProp*>(value))) {
    auto facet = [&](const char* name) {
      auto* x = dynamic_cast<const QZ_VarParamProp*>(owner->FindProperty(name));
      return x ? textOf(x->fv()) : std::string();
    };
    f.lower = facet("LOWER");
    f.upper = facet("UPPER");
    if (auto* valid = dynamic_cast<const QZ_VarParamProp*>(owner->FindProperty("VALID"));
        valid && valid->fv().SetSize() > 0)
      f.valid = valid->fv().Describe();
  }
  return f;
}

}  // namespace

int runPropertiesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  const auto common = tekmo::cli::parseCommon(args);
  if (common.help) {
    out << "usage: tekmo properties TYPE [--json] [--library PATH]\n\n"
           "The properties an object of TYPE registers: position, name, class, direction (- in out) and\n"
           "description, or (none) when it has none; then, for a property with a value, the default it\n"
           "starts with (= VALUE), its bounds (LOWER..UPPER) and its valid values (valid {...}). The\n"
           "assignments may change them when the object runs.\n";
    return 0;
  }
  std::string type;
  bool json = false;
  for (const auto& w : common.words) {
    if (w == "--json")
      json = true;
    else if (w.rfind("--", 0) == 0 || !type.empty())
      throw tekmo::cli::UsageError("properties: unexpected \"" + w + "\"");
    else
      type = w;
  }
  if (type.empty()) throw tekmo::cli::UsageError("properties needs a TYPE");

  const auto library = tekmo::cli::loadLibrary(common.library);
  tekmo::Session session(*library);
  std::string error;
  if (!session.create(type, &error)) throw std::runtime_error(error);
  const QZ_ModelType& root = *session.root();
  if (!json) {
    std::ostringstream table;
    tekmo::printProperties(table, root);
    std::istringstream lines(table.str());
    std::string line;
    for (const QZ_Containable* p : root.Properties()) {
      std::getline(lines, line);
      const Facts f = factsOf(*p);
      out << line;
      if (!f.value.empty()) out << " = " << f.value;
      if (!f.lower.empty() || !f.upper.empty()) out << " " << f.lower << ".." << f.upper;
      if (!f.valid.empty()) out << " valid " << f.valid;
      out << '\n';
    }
    return 0;
  }
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  int position = 0;
  for (const QZ_Containable* p : root.Properties()) {
    const Facts f = factsOf(*p);
    Json item;
    item["position"] = ++position;
    item["name"] = p->PropertyName();
    item["class"] = tekmo::className(typeid(*p));
    item["direction"] = p->RegisteredDirection();
    item["description"] = p->Description() ? Json(*p->Description()) : Json();
    auto optional = [](const std::string& s) { return s.empty() ? Json() : Json(s); };
    item["default"] = optional(f.value);
    item["lower"] = optional(f.lower);
    item["upper"] = optional(f.upper);
    item["valid"] = optional(f.valid);
    list.push_back(std::move(item));
  }
  out << list.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return 0;
}
