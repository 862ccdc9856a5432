#include "tools/tekmo/case_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/print.h"

namespace tekmo::cli {

namespace {
using Json = nlohmann::ordered_json;

[[noreturn]] void bad(const std::string& path, const std::string& why) {
  throw std::runtime_error("case file " + path + ": " + why);
}

std::string textOf(const Json& v, const std::string& path, const std::string& where) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number_float()) return formatReal(v.get<double>());
  bad(path, where + " must be a text, a number or true/false");
}

const Json& objectAt(const Json& doc, const char* key, const std::string& path) {
  const Json& v = doc.at(key);
  if (!v.is_object()) bad(path, std::string("\"") + key + "\" must be an object");
  return v;
}

std::vector<Settings::Value> valuesOf(const Json& object, const std::string& path, const std::string& where) {
  std::vector<Settings::Value> out;
  for (const auto& [name, value] : object.items())
    out.push_back({name, textOf(value, path, where + "." + name)});
  return out;
}

std::vector<std::string> textsOf(const Json& v, const std::string& path, const std::string& where) {
  std::vector<std::string> out;
  if (!v.is_array()) return {textOf(v, path, where)};
  for (const auto& item : v) out.push_back(textOf(item, path, where));
  return out;
}
}  // namespace

Settings readCaseFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) bad(path, "cannot be read");
  Json doc;
  try {
    doc = Json::parse(in);
  } catch (const Json::parse_error& e) {
    bad(path, std::string("not valid JSON: ") + e.what());
  }
  if (!doc.is_object()) bad(path, "must hold one JSON object");

  Settings s;
  for (const auto& [key, value] : doc.items()) {
    if (key == "components") {
      if (!value.is_array()) bad(path, "\"components\" must be a list");
      s.components = textsOf(value, path, "components");
    } else if (key == "componentOptions") {
      for (const auto& [name, v] : objectAt(doc, "componentOptions", path).items())
        s.componentOptions.emplace_back(name, textsOf(v, path, "componentOptions." + name));
    } else if (key == "set") {
      s.values = valuesOf(objectAt(doc, "set", path), path, "set");
    } else if (key == "globals") {
      s.globals = valuesOf(objectAt(doc, "globals", path), path, "globals");
    } else if (key == "globalStructures") {
      if (!value.is_array()) bad(path, "\"globalStructures\" must be a list");
      for (const auto& g : value) {
        if (!g.is_object() || !g.contains("name") || !g.contains("type") || !g["name"].is_string() ||
            !g["type"].is_string())
          bad(path, "every global structure needs a \"name\" and a \"type\"");
        Settings::GlobalStructure structure{g["name"].get<std::string>(), g["type"].get<std::string>(), {}};
        if (g.contains("set")) {
          if (!g["set"].is_object()) bad(path, "the \"set\" of a global structure must be an object");
          structure.values = valuesOf(g["set"], path, "globalStructures.set");
        }
        s.globalStructures.push_back(std::move(structure));
      }
    } else if (key == "connect") {
      for (const auto& [port, names] : objectAt(doc, "connect", path).items())
        for (auto& name : textsOf(names, path, "connect." + port)) s.connections.push_back({port, name});
    } else {
      bad(path, "unknown key \"" + key + "\"");
    }
  }
  return s;
}

}  // namespace tekmo::cli
