#include "tests/scenarios/polymer_counts.h"

#include <string>
#include <vector>

#include "host/arrays.h"
#include "host/flowsheet.h"
#include "host/properties.h"
#include "host/text.h"

namespace scenarios {

namespace {

// The value of a set or parameter of a model; an empty set when it has none.
const VXValue& valueOf(QZ_ModelType& model, const char* name) {
  static const VXValue none{};
  const auto* p = dynamic_cast<const QZ_VarParamProp*>(model.FindRegistered(name));
  return p ? p->fv() : none;
}

int size(QZ_ModelType& model, const char* set) { return valueOf(model, set).SetSize(); }
bool has(QZ_ModelType& model, const char* set, const char* element) {
  return valueOf(model, set).Contains(element);
}

// The elements of a set.
std::vector<std::string> elements(const QZ_VarParamProp& set) {
  const VXValue& v = set.fv();
  std::vector<std::string> out;
  for (int i = 0; i < v.SetSize(); ++i) out.push_back(v.String(i));
  return out;
}

// The product of the sizes of the structure's sets a parenthesised list names: "(SITES, MONSET)".
int product(QZ_ModelType& structure, const std::string& list) {
  int out = 1;
  std::string name;
  for (char ch : list) {
    if (ch == '(' || ch == ' ') continue;
    if (ch == ',' || ch == ')') {
      out *= size(structure, name.c_str());
      name.clear();
    } else {
      name += ch;
    }
  }
  return out;
}

bool distributionOn() {
  const auto* d = dynamic_cast<const QZ_VarParamProp*>(tekmo::flowsheet().FindGlobal("DISTRIBUTION"));
  return d && tekmo::equalFolded(d->String(), "On");
}

}  // namespace

int freeRadicalCount(QZ_ModelType& structure) { return 2 + size(structure, "GELIDSET"); }

int mechanismCount(QZ_ModelType& fr, QZ_ModelType& m) {
  auto n = [&](const char* set) { return size(fr, set); };
  const int mon = n("MONSET"), pol = size(m, "POLYMER");
  const std::vector<std::string> components = elements(m.ComponentList);
  int withoutRole = 0, monomersThere = 0;
  for (const std::string& c : components) {
    bool role = has(m, "POLYMER", c.c_str());
    for (const char* set : {"INISET", "CINISET", "MONSET", "AGSET", "INHSET", "SOLSET"})
      role = role || has(fr, set, c.c_str());
    withoutRole += !role;
    monomersThere += has(fr, "MONSET", c.c_str());
  }
  const int comp = static_cast<int>(components.size());
  const int pairs = mon * mon;
  int count = comp + withoutRole;                            // concentrations, rates without a role
  count += n("INISET") * (1 + n("IDSET"));                   // initiators and their decomposition
  count += n("CINISET") * (1 + n("SISET") * n("MONSISET"));  // co-initiators, special initiation
  count += n("CISET") * mon;                                 // chain initiation
  count += (n("CPSET") + n("CTMSET") + n("TCSET") + n("TDSET") + n("CTPSET") + n("SCBSET")) * pairs;
  count += n("AGSET") * (1 + n("CTASET") * mon);  // agents and transfer to them
  count += n("INHSET") * (n("CXSET") == 0 ? 1 : n("CXSET") * mon + 1);
  count += n("IDCSET") * n("INISET") * n("CATSET");  // catalysed decomposition
  count += n("SOLSET") * (1 + n("CTSSET") * mon);    // solvents and transfer to them
  count += n("BSSET") * mon;                         // beta scission
  count += mon + 2 + pol + 1 + mon;  // monomer balances, polymer rate, correction, polymer, radicals, alpha
  if (n("CTPSET") > 0)
    count += mon * pol + (has(m, "ATTS", "SMOM") ? pol : 0) + (has(m, "ATTS", "TMOM") ? pol : 0) + mon;
  const int amon = has(fr, "MONSET", valueOf(fr, "AMON").String()) ? 1 : 0;
  count += has(m, "SEGATTS", "LEFLOW") ? mon * pol + 2 * mon
                                       : (mon - amon) * n("CPSET") + 1 + monomersThere + 1 + mon;
  count += has(m, "SEGATTS", "LSFLOW") ? mon * pol + mon + 1 : 1 + 2 * mon;
  if (has(m, "ATTS", "TMOM")) count += has(m, "ATTS", "LSMOM") ? pol + 1 : 1;
  count += 1 + mon;  // zeroth moment, segment flows
  for (const char* a : {"SMOM", "TMOM", "LCB", "SCB"}) count += has(m, "ATTS", a);
  count += comp;  // mass rates
  if (distributionOn()) count += 2;
  return count;
}

int zieglerNattaCount(QZ_ModelType& zn, QZ_ModelType& k) {
  const std::vector<std::string> components = elements(k.ComponentList);
  int withoutRole = 0;
  for (const std::string& c : components) {
    bool role = has(k, "POLYMER", c.c_str());
    for (const char* set : {"CATSET", "COCATSET", "MONSET", "H2SET", "POISET", "PRECATSET", "SOLSET", "AGSET",
                            "DONSET", "BYPSET"})
      role = role || has(zn, set, c.c_str());
    withoutRole += !role;
  }
  // Temperature, concentrations, rates without a role, and one rate constant per code in use and
  // combination of its index sets.
  int count = 1 + static_cast<int>(components.size()) + withoutRole;
#define ZN_CODE(k, code, type, set, first, ord, tdbf, hidden, rate, group, factors, dims) \
  count += size(zn, #set) * product(zn, #dims);
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
  // Rates by role (60-69), vacant-site totals, the polymer's mass rate, correction and rates, and the
  // vacant-site fractions (70-75).
  const int sites = size(k, "SITES"), cat = size(zn, "CATSET"), mon = size(zn, "MONSET"),
            pol = size(k, "POLYMER");
  for (const char* role : {"PRECATSET", "CATSET", "H2SET", "COCATSET", "DONSET", "AGSET", "SOLSET", "BYPSET",
                           "POISET", "MONSET"})
    count += size(zn, role);
  count += sites + 2 + pol + cat * sites;
  // Potential, dead and vacant sites (76-80), inhibited sites (81-83), active sites (84), zero segment
  // rates (85).
  count += cat * (3 + 2 * sites) + sites + size(k, "SEGLIST") * sites * size(k, "SITESEGATTS");
  if (has(k, "CATSITEATTS", "CISFLOW")) count += sites * (1 + 2 * cat);
  // Per site: live chains, moments and segment flows (86-95), the site attributes (96-100); the third
  // moment reads the live second moment and is skipped without it.
  count += sites * (4 * mon + 3 * mon * pol + 2 * pol + (has(k, "SITEATTS", "LSSMOM") ? pol : 0) +
                    (has(k, "SITEATTS", "STMOM") && has(k, "SITEATTS", "LSSMOM") ? pol : 0) +
                    has(k, "SITEATTS", "SATFLOW") + distributionOn() + has(k, "SITEATTS", "SLCB"));
  // Terminal double bonds (101-103) and the mass rates (104).
  const int tdbseg = size(zn, "TDBSEG");
  if (tdbseg > 0 && size(zn, "TDBSET") > 0)
    count += 1 + tdbseg * sites * (size(k, "SITESEGATTS") - has(k, "SITESEGATTS", "SSFLOW")) + sites * tdbseg;
  count += static_cast<int>(components.size());
  return count;
}

}  // namespace scenarios
