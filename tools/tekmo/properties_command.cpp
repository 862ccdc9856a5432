// `tekmo properties TYPE`: the properties an object of TYPE registers, in registration order.
#include <nlohmann/json.hpp>
#include <ostream>

#include "host/print.h"
#include "host/recorder.h"
#include "tools/tekmo/cli.h"

int runPropertiesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  const auto common = tekmo::cli::parseCommon(args);
  if (common.help) {
    out << "usage: tekmo properties TYPE [--json] [--library PATH]\n\n"
           "The properties an object of TYPE registers: position, name, class, direction (- in out) and\n"
           "description, or (none) when it has none.\n";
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
    tekmo::printProperties(out, root);
    return 0;
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  int position = 0;
  for (const QZ_Containable* p : root.Properties()) {
    nlohmann::ordered_json item;
    item["position"] = ++position;
    item["name"] = p->PropertyName();
    item["class"] = tekmo::className(typeid(*p));
    item["direction"] = p->RegisteredDirection();
    item["description"] =
        p->Description() ? nlohmann::ordered_json(*p->Description()) : nlohmann::ordered_json();
    list.push_back(std::move(item));
  }
  out << list.dump(2) << '\n';
  return 0;
}
