// `tekmo procedures [--json]`: every procedure class of the model library with the columns of its
// row: routine, library, input and output counts, dimension count, interface level, hooks, SetMode
// integer and argument words.
#include <algorithm>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>

#include "host/text.h"
#include "procedures/procedure_catalogue.h"
#include "tools/tekmo/cli.h"

namespace {

// Lists the procedure rows built into tekmo, as a JSON array or an aligned table.
// runProceduresCommand answers help before it opens a library, then loads one and compares its
// exported types with the list compiled in. The rows come from the catalogue and not from the
// library, so that check has to pass before either printer runs. Both printers keep the
// catalogue's order; the table walks it twice, because the column widths must be known before the
// first line.
const char kUsage[] =
    "usage: tekmo procedures [--json] [--library PATH]\n"
    "\n"
    "The procedure classes of the model library, one per line: class, routine, library, inputs,\n"
    "outputs, array dimensions, interface level, hooks, SetMode integer and arguments (inputs, \";\",\n"
    "outputs; i integer, r real, s text, a rank digit, \"*\" an input that may be written back).\n"
    "The table is the one tekmo was built with; the library must be a build of the same reactor\n"
    "library (it exports the same types).\n";

// The library exports no table of its procedure classes: tekmo knows the reactor library's, and
// shows it only for a library that exports that library's types.
void checkIsTheReactorLibrary(const tekmo::Library& library) {
  // Each entry of the included list becomes its Export argument in quotes and a comma, so the list
  // file supplies the elements of this initialiser.
  static const std::set<std::string> kTypes = {
#define EXPORTED_TYPE(Name, Export, Kind, Base) #Export,
#include "frame/exported_types.def"
  };
  // The main type goes by the library's file name; its exports carry no name ("").
  std::set<std::string> types;
  // Giving the main type the empty name lets a renamed library pass: with main type X, the types X
  // and A become "" and A.
  for (const std::string& t : library.types()) types.insert(t == library.mainType() ? std::string() : t);
  // The sets must be equal, so one type too many is refused just as one too few; the order of the
  // exports plays no part.
  if (types != kTypes)
    throw tekmo::cli::UsageError("procedures: " + tekmo::shownPath(library.path()) +
                                 " is not the reactor library whose procedure classes tekmo knows");
}

void printJson(std::ostream& out) {
  // ordered_json keeps the keys as listed below, where plain json would sort them. Starting from
  // array() makes an empty catalogue print [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const QZ_ProcedureRow& r : qz_procedure_catalogue::rows())
    list.push_back({{"class", r.className},
                    {"routine", r.routine},
                    {"library", r.library},
                    {"inputs", r.inputs},
                    {"outputs", r.outputs},
                    {"dimensions", r.dimensions},
                    {"level", r.level},
                    {"hooks", r.hooks},
                    {"mode", r.mode},
                    {"arguments", r.arguments}});
  // dump makes the whole text before any of it is written, and throws on text that is not UTF-8.
  out << list.dump(2) << '\n';
}

void printTable(std::ostream& out) {
  // The starting widths are the lengths of the headings CLASS, ROUTINE, LIBRARY and HOOKS, so no
  // column gets narrower than its heading.
  size_t name = 5, routine = 7, library = 7, hooks = 5;
  for (const QZ_ProcedureRow& r : qz_procedure_catalogue::rows()) {
    name = std::max(name, std::string(r.className).size());
    routine = std::max(routine, std::string(r.routine).size());
    library = std::max(library, std::string(r.library).size());
    hooks = std::max(hooks, std::string(r.hooks).size());
  }
  // setw holds for the next item only, while left and right stay set, so both helpers name their
  // side on each call.
  auto text = [&out](const std::string& s, size_t width) {
    out << std::left << std::setw(static_cast<int>(width)) << s << "  ";
  };
  auto number = [&out](const std::string& s, int width) {
    out << std::right << std::setw(width) << s << "  ";
  };
  text("CLASS", name);
  text("ROUTINE", routine);
  text("LIBRARY", library);
  // The number columns are as wide as their headings, and the rows below must repeat the same
  // widths. A width is a minimum: 100 under IN is written in full and shifts the rest of its row
  // by one.
  number("IN", 2);
  number("OUT", 3);
  number("DIMS", 4);
  number("LEVEL", 5);
  text("HOOKS", hooks);
  number("MODE", 4);
  out << "ARGUMENTS\n";
  for (const QZ_ProcedureRow& r : qz_procedure_catalogue::rows()) {
    text(r.className, name);
    text(r.routine, routine);
    text(r.library, library);
    number(std::to_string(r.inputs), 2);
    number(std::to_string(r.outputs), 3);
    number(std::to_string(r.dimensions), 4);
    number(std::to_string(r.level), 5);
    text(r.hooks, hooks);
    number(std::to_string(r.mode), 4);
    // The last column needs no padding, so rows do not end in blanks.
    out << r.arguments << '\n';
  }
}

}  // namespace

int runProceduresCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  const auto common = tekmo::cli::parse("procedures", args, {{"--json"}});
  if (common.help) {
    out << kUsage;
    return 0;
  }
  if (!common.words.empty()) tekmo::cli::noMoreWords("procedures", common.words, 0, "no words");
  // This is the one use of the library; the printers need only the catalogue.
  checkIsTheReactorLibrary(*tekmo::cli::loadLibrary(common.library));
  if (common.has("--json"))
    printJson(out);
  else
    printTable(out);
  return 0;
}
