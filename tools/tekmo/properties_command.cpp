// `tekmo properties TYPE`: the properties an object of TYPE registers, in registration order, with
// the default each starts with, its bounds and its valid values.
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "host/arrays.h"
#include "host/container.h"
#include "host/print.h"
#include "host/recorder.h"
#include "host/text.h"
#include "tools/tekmo/cli.h"

namespace {

using Json = nlohmann::ordered_json;

// What a user can know of a property before setting it: nothing where it has none.
struct Facts {
  const VXValue* value = nullptr;
  const VXValue* lower = nullptr;
  const VXValue* upper = nullptr;
  const VXValue* valid = nullptr;
};

std::string textOf(const VXValue& v) {
  return v.ValueType() == vt::Real ? tekmo::formatReal(v.Real()) : v.Describe();
}

// A value as JSON: a number, a boolean, a text (a SPEC by its name) or an array of a set's elements.
// A set's array is filled where it stands in the document: one made apart would be taken apart
// when memory runs out, which needs memory.
void putJson(Json& at, const VXValue& v) {
  if (v.IsSet()) {
    at = Json::array();
    for (int i = 0; i < v.SetSize(); ++i) {
      if (v.IsStringSet())
        at.push_back(v.String(i));
      else
        at.push_back(v.Integer(i));
    }
    return;
  }
  switch (v.ValueType()) {
    case vt::Real:
      at = v.Real();
      return;
    case vt::Integer:
      at = v.Integer();
      return;
    case vt::Logical:
      at = v.Logical();
      return;
    case vt::String:
      at = v.String();
      return;
    case vt::Spec:
      if (const char* word = specWord(v.Integer()); *word)
        at = word;
      else
        at = v.Integer();
      return;
    default:
      return;
  }
}

Facts factsOf(const QZ_Containable& p) {
  Facts f;
  auto* value = dynamic_cast<const QZ_VarParamProp*>(&p);
  if (!value || dynamic_cast<const QZ_Container*>(&p) || dynamic_cast<const QZ_Matrix*>(&p)) return f;
  f.value = &value->fv();
  if (auto* owner = dynamic_cast<QZ_VarParam*>(const_cast<QZ_VarParamProp*>(value))) {
    auto facet = [&](const char* name) -> const VXValue* {
      auto* x = dynamic_cast<const QZ_VarParamProp*>(owner->FindProperty(name));
      return x ? &x->fv() : nullptr;
    };
    f.lower = facet("LOWER");
    f.upper = facet("UPPER");
    f.valid = facet("VALID");
    if (f.valid && f.valid->SetSize() == 0) f.valid = nullptr;
  }
  return f;
}

// What the values of an option of type do where they change no equation; null for the others.
const char* optionNote(const std::string& type, const std::string& option) {
  struct Row {
    const char *type, *option, *note;
  };
  static constexpr Row kRows[] = {
#define OPTION_NOTE(TYPE, OPTION, NOTE) {#TYPE, #OPTION, NOTE},
#include "tools/tekmo/option_notes.def"
#undef OPTION_NOTE
  };
  for (const Row& row : kRows)
    if (tekmo::equalFolded(row.type, type) && tekmo::equalFolded(row.option, option)) return row.note;
  return nullptr;
}

}  // namespace

int runPropertiesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto common = tekmo::cli::parse("properties", args, {{"--json"}});
  if (common.help) {
    out << "usage: tekmo properties TYPE [--json] [--library PATH]\n\n"
           "The properties an object of TYPE registers: position, name, class, direction (- in out) and\n"
           "description, or (none) when it has none; then, for a property with a value, its default (=\n"
           "VALUE), its bounds (LOWER..UPPER) and its valid values (valid {...}), as a run without\n"
           "settings leaves them once its assignments have run. Settings may change them. An option\n"
           "whose value changes no equation says so after \" -- \" (in --json, \"note\").\n";
    return 0;
  }
  if (common.words.empty()) throw tekmo::cli::UsageError("properties needs a TYPE");
  if (common.words.size() > 1) tekmo::cli::noMoreWords("properties", common.words, 1, "one TYPE");
  const std::string& type = common.words[0];
  const bool json = common.has("--json");

  const auto library = tekmo::cli::loadLibrary(common.library);
  // Memory run out ends the process where it is caught, so what the handler reaches lives outside
  // the try: the object and the document, filled in place (neither is taken apart).
  std::optional<tekmo::Session> session;
  Json list = Json::array();
  const char* stage = "creating the object";
  try {
    tekmo::cli::createObject(session, *library, type);
    // What a user meets is what a run without settings leaves: the assignments give options their
    // values and valid lists (VALIDPHASES has its phase cases only from them).
    stage = "running the assignments";
    std::vector<std::string> ignored;
    tekmo::prepare(*session->root(), ignored);
    const QZ_ModelType& root = *session->root();
    stage = "writing the output";
    if (!json) {
      std::ostringstream table;
      tekmo::printProperties(table, root);
      // A string stream that cannot grow only sets its bad bit: the table would be cut short.
      if (!table) throw std::bad_alloc();
      // A type of no properties (a structure kept for its name) says so, not an empty table.
      if (root.Properties().empty()) out << type << " registers no properties\n";
      std::istringstream lines(table.str());
      std::string line;
      for (const QZ_Containable* p : root.Properties()) {
        std::getline(lines, line);
        const Facts f = factsOf(*p);
        out << line;
        if (f.value) out << " = " << textOf(*f.value);
        if (f.lower || f.upper)
          out << " " << (f.lower ? textOf(*f.lower) : "") << ".." << (f.upper ? textOf(*f.upper) : "");
        if (f.valid) out << " valid " << f.valid->Describe();
        if (const char* note = optionNote(type, p->PropertyName())) out << " -- " << note;
        out << '\n';
      }
      return 0;
    }
    int position = 0;
    for (const QZ_Containable* p : root.Properties()) {
      const Facts f = factsOf(*p);
      Json& item = list.emplace_back(Json::object());
      item["position"] = ++position;
      item["name"] = p->PropertyName();
      item["class"] = tekmo::className(typeid(*p));
      item["direction"] = tekmo::directionName(p->RegisteredDirection());
      item["description"] = p->Description() ? Json(*p->Description()) : Json();
      const auto optional = [&item](const char* key, const VXValue* v) {
        Json& at = item[key];
        if (v) putJson(at, *v);
      };
      optional("default", f.value);
      optional("lower", f.lower);
      optional("upper", f.upper);
      optional("valid", f.valid);
      if (const char* note = optionNote(type, p->PropertyName())) item["note"] = note;
    }
    out << list.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
  } catch (const std::bad_alloc&) {
    tekmo::cli::quitOutOfMemory(out, err, stage);
  }
}
